#pragma once
// What the registration rules ask of a person. The registration screen answers through message
// dialogs and the next-number dialog; a batch caller gets the defaults, which change nothing unasked:
// every question is answered No, messages go nowhere, and the next-number question keeps the number
// the book expects.
#include "referral/ReferralExport.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QString>
#include <QStringList>

class OSTRIVO_REFERRAL_EXPORT IRegistrationHost {
public:
    virtual ~IRegistrationHost();
    // A Yes/No question; true for Yes. Default: No.
    virtual bool Ask(const QString& text, TMsgDlgType type);
    // A message. Default: not shown.
    virtual void Tell(const QString& text, TMsgDlgType type);
    // "Next Registration Number": the number the book should give out next, preset to `expected`.
    // Default: `expected`.
    virtual int NextRegistrationNumber(const QString& text, int expected);
    // "Select Book Name and Number": one of the offered books ("BOOK NAME AND NUMBER"); true with the
    // index chosen. Default: false.
    virtual bool ChooseBook(const QStringList& books, int& chosen);
    // "Select Applicant" (the member search); true with the MEMBER_TABLE_ID chosen. Default: false.
    virtual bool ChooseMember(int& memberTableID);
};
