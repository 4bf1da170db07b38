#include "startup/gadget_check.h"

#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/log.h"
#include "zel/gadget_binding.h"

int CheckGadgetReferences() {
    const std::vector<std::string> missing = MissingGadgetReferences();
    if (missing.empty()) {
        return -1;
    }
    // The screens write through these references without a test, so a skin that lacks one
    // would fail later, somewhere far from the cause; stop here and name what is missing. The
    // log may not be on yet this early, and a broken skin is worth a log of its own.
    if (!sys::LoggingOn()) {
        sys::SetLogging(true);
    }
    std::string message = "The GUI skin is incomplete. Missing or wrong-kind gadgets:\n";
    for (const std::string &line : missing) {
        sys::LogLine("ERROR! >>>>>>>>>>>>>> Skin gadget missing: " + line);
        message += line + "\n";
    }
    sys::Notify(message, true);
    return 1;
}
