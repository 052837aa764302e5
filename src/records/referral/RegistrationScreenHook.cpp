/*
 * Keeps the installed screen opener in a function-local static, built on first use, so static
 * initialisers elsewhere can install it.
 */
#include "records/referral/RegistrationScreenHook.h"

namespace {
std::function<bool(int)>& Installed() {
    static std::function<bool(int)> open;
    return open;
}
}  // namespace

void InstallRegistrationScreen(std::function<bool(int memberTableID)> open) { Installed() = std::move(open); }
const std::function<bool(int memberTableID)>& RegistrationScreen() { return Installed(); }
