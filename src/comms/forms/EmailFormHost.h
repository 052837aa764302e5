#pragma once
// What an e-mail form asks of a person while it sends: editing the mail before it goes out, whether to
// set the e-mail options now, and the messages it gives. The screen host (the default of every form)
// asks with the compose dialog and message boxes; a batch caller installs TBatchEmailFormHost, which
// sends the mail as given, never offers the settings and keeps the messages to itself.
#include "comms/CommsExport.h"

#include <QString>
#include <QStringList>

// The parts of a mail the compose dialog edits.
struct OSTRIVO_COMMS_EXPORT TComposedMail {
    QString to;
    bool toIsBcc = false;  // the To memo is labelled "BCC:"
    QString from;
    QString cc;
    QString subject;
    QString body;
    QStringList attachments;
};

class OSTRIVO_COMMS_EXPORT IEmailFormHost {
public:
    virtual ~IEmailFormHost() = default;
    // True when the person sent the mail (possibly changed); false when they cancelled.
    virtual bool EditMail(TComposedMail& mail) = 0;
    // "Email configuration cannot be set." ... "Would you like to set the email options now?": true for Yes.
    virtual bool OfferSettings(const QString& text) = 0;
    virtual void Inform(const QString& text) = 0;
    virtual void ShowError(const QString& text) = 0;
};

class OSTRIVO_COMMS_EXPORT TScreenEmailFormHost : public IEmailFormHost {
public:
    bool EditMail(TComposedMail& mail) override;
    bool OfferSettings(const QString& text) override;
    void Inform(const QString& text) override;
    void ShowError(const QString& text) override;
};

class OSTRIVO_COMMS_EXPORT TBatchEmailFormHost : public IEmailFormHost {
public:
    bool EditMail(TComposedMail&) override { return true; }
    bool OfferSettings(const QString&) override { return false; }
    void Inform(const QString&) override {}
    void ShowError(const QString&) override {}
};
