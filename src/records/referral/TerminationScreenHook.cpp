#include "records/referral/TerminationScreenHook.h"

namespace {
TTerminationScreen& Installed() {
    static TTerminationScreen open;
    return open;
}
}  // namespace

void InstallTerminationScreen(TTerminationScreen open) { Installed() = std::move(open); }
const TTerminationScreen& TerminationScreen() { return Installed(); }
