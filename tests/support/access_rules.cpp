#include "support/access_rules.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kvtest {

namespace {

// Writing past a mode, and reading or searching past one: a file with no read permission must
// stay unreadable too.
constexpr unsigned kOverride = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// The calling thread's capability sets (pid 0 is the caller); false when they cannot be read.
bool ReadCapabilities(__user_cap_header_struct &header, __user_cap_data_struct (&data)[2]) {
    header = {_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data) == 0;
}

void SetOverride(bool on) {
    __user_cap_header_struct header;
    __user_cap_data_struct data[2];
    if (!ReadCapabilities(header, data)) {
        return;
    }
    data[0].effective = on ? (data[0].effective | kOverride) : (data[0].effective & ~kOverride);
    syscall(SYS_capset, &header, data);
}

} // namespace

PermissionsHoldForRoot::PermissionsHoldForRoot() {
    __user_cap_header_struct header;
    __user_cap_data_struct data[2];
    if (ReadCapabilities(header, data) && (data[0].effective & kOverride) == kOverride) {
        SetOverride(false);
        dropped_ = true;
    }
}

PermissionsHoldForRoot::~PermissionsHoldForRoot() {
    if (dropped_) {
        SetOverride(true);
    }
}

} // namespace kvtest
