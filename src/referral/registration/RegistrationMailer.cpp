/*
 * Holds the one installed mail sender in a function-local static, null until something is
 * installed, and hands callers shared ownership of it.
 */
#include "referral/registration/RegistrationMailer.h"

namespace {
std::shared_ptr<IRegistrationMailer>& Installed() {
    static std::shared_ptr<IRegistrationMailer> mailer;
    return mailer;
}
}  // namespace

IRegistrationMailer::~IRegistrationMailer() = default;
void InstallRegistrationMailer(std::shared_ptr<IRegistrationMailer> mailer) { Installed() = std::move(mailer); }
std::shared_ptr<IRegistrationMailer> RegistrationMailer() { return Installed(); }
