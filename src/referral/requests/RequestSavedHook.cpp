/*
 * Keeps the one hook in a function-local static, built on first use, so installing works even
 * during static initialisation.
 */
#include "referral/requests/RequestSavedHook.h"

namespace {

TRequestSavedHook& Installed() {
    static TRequestSavedHook hook;
    return hook;
}

}  // namespace

void InstallRequestSavedHook(TRequestSavedHook hook) { Installed() = std::move(hook); }

void NotifyRequestSaved(const QString& bookName, const QString& bookBefore) {
    if (Installed())
        Installed()(bookName, bookBefore);
}
