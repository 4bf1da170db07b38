#pragma once
// Makes file permissions hold for root too, on the calling thread, while the object lives.
//
//   kvtest::PermissionsHoldForRoot strict;   // chmod 0555 on a folder now stops our writes
//
// CI runs the tests as root, and root's CAP_DAC_OVERRIDE lets it write into read-only folders
// and files: a test of a read-only folder would pass there without proving anything. The
// capability leaves the thread's effective set (it stays permitted, so it comes back when the
// object goes); for anyone else this changes nothing.
namespace kvtest {

class PermissionsHoldForRoot {
public:
    PermissionsHoldForRoot();
    ~PermissionsHoldForRoot();
    PermissionsHoldForRoot(const PermissionsHoldForRoot &) = delete;
    PermissionsHoldForRoot &operator=(const PermissionsHoldForRoot &) = delete;

private:
    bool dropped_ = false;
};

} // namespace kvtest
