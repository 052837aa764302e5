/*
 * Holds one process-wide mailer; ReceiptMailer returns a pointer it still owns, null until
 * InstallReceiptMailer sets one.
 */
#include "entry/receipts/ReceiptMailer.h"

namespace {
std::shared_ptr<IReceiptMailer>& Installed() {
    static std::shared_ptr<IReceiptMailer> mailer;
    return mailer;
}
}  // namespace

void InstallReceiptMailer(std::shared_ptr<IReceiptMailer> mailer) { Installed() = std::move(mailer); }

IReceiptMailer* ReceiptMailer() { return Installed().get(); }
