#include "records/referral/TerminationScreenHook.h"

namespace {
TTerminationScreen& Installed() {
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
