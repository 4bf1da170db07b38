#include "startup/shutdown.h"

#include "online/online.h"
#include "startup/gadget_binding.h"
#include "startup/wiring.h"

std::vector<audio::SoundRef> radioqueue;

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
