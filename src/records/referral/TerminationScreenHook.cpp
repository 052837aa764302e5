/*
 * Keeps four callbacks, one for each screen, in function-local statics that an Install function
 * overwrites and a getter hands out by const reference. Until something is installed the getter
 * returns an empty std::function, so a caller has to test it before calling it.
 */
#include "records/referral/TerminationScreenHook.h"

namespace {
TTerminationScreen& Installed() {
    // Built on the first call, so it exists even when an installer runs during static
    // initialisation.
    static TTerminationScreen open;
    return open;
}
}  // namespace

void InstallTerminationScreen(TTerminationScreen open) { Installed() = std::move(open); }
const TTerminationScreen& TerminationScreen() { return Installed(); }

namespace {
TNewDispatchScreen& InstalledNewDispatch() {
    static TNewDispatchScreen open;
    return open;
}
}  // namespace

void InstallNewDispatchScreen(TNewDispatchScreen open) { InstalledNewDispatch() = std::move(open); }
const TNewDispatchScreen& NewDispatchScreen() { return InstalledNewDispatch(); }

namespace {
TMemberScreen& InstalledResign() {
    static TMemberScreen open;
    return open;
}
TMemberScreen& InstalledStatusChange() {
    static TMemberScreen open;
    return open;
}
}  // namespace

void InstallResignScreen(TMemberScreen open) { InstalledResign() = std::move(open); }
const TMemberScreen& ResignScreen() { return InstalledResign(); }
void InstallStatusChangeScreen(TMemberScreen open) { InstalledStatusChange() = std::move(open); }
const TMemberScreen& StatusChangeScreen() { return InstalledStatusChange(); }
