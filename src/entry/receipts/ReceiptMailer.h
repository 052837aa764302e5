#pragma once
// The mail routine the e-receipt is sent through. The entry library does not reach the mail component
// itself: the program installs it here in one call (the application's start), and tests install their
// own. Without one, e-receipts are refused, saying so.
#include "entry/EntryExport.h"

#include <QString>
#include <memory>

class OSTRIVO_ENTRY_EXPORT IReceiptMailer {
public:
    virtual ~IReceiptMailer() = default;
    // Sends one mail with one attached file; a failure raises with its reason.
    virtual void SendEmailWithAttachment(const QString& sendTo, const QString& sendFrom, const QString& subject,
                                         const QString& body, const QString& attachment) = 0;
    virtual bool EmailAddressIsValid(const QString& address) = 0;
};

// Installs the mailer (null removes it).
OSTRIVO_ENTRY_EXPORT void InstallReceiptMailer(std::shared_ptr<IReceiptMailer> mailer);
OSTRIVO_ENTRY_EXPORT IReceiptMailer* ReceiptMailer();
