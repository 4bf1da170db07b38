/*
 * Sets up the online module before installing its hooks and checking gadgets, and at the end
 * disconnects peers if myhost is set.
 */
#include "startup/shutdown.h"

#include "online/online.h"
#include "race/session/radio.h"
#include "startup/gadget_check.h"
#include "startup/wiring.h"

int FinishStartup() {
    radioqueue.clear();
    TOnline::SetUpOnline();
    InstallHooksAfterOnline();
    return CheckGadgetReferences();
}

int ShutDown() {
    if (TOnline::myhost) {
        TOnline::DisconnectPeersAll();
    }
    return 0;
}
