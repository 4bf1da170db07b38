#pragma once
// Makes file permissions hold for root too, on the calling thread, while the object lives.
//
//   kvtest::PermissionsHoldForRoot strict;   // chmod 0555 on a folder now stops our writes
//
// CI runs the tests as root, and root's CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH let it write
// into read-only folders and files and read unreadable ones: a test of either would pass there
// without proving anything. The capabilities leave the thread's effective set (they stay
// permitted, so they come back when the object goes); for anyone else this changes nothing.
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
