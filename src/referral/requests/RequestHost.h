#pragma once
// What the job request rules ask of a person. The request screen answers through message dialogs and
// the shared search dialogs; a batch caller gets the defaults, which change nothing unasked: every
// question is answered No, every search is cancelled and messages go nowhere.
#include "referral/ReferralExport.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QDate>
#include <QString>
#include <vector>

class TShellContext;

// The employer chosen for a new request.
struct OSTRIVO_REFERRAL_EXPORT TChosenEmployer {
    QString Code;
    QString Name;
    bool Inactive = false;
    // Asked of the search: only employers with a contract (the search's contract-required choice).
    bool ContractRequired = false;
};

// An employer contact to report to.
struct OSTRIVO_REFERRAL_EXPORT TRequestContact {
    int ContactID = 0;
    QString Person, Phone, Email, WorksiteCode;
    bool operator==(const TRequestContact&) const = default;
};

class OSTRIVO_REFERRAL_EXPORT IRequestHost {
public:
    virtual ~IRequestHost();
    // A Yes/No question; true for Yes. Default: No.
    virtual bool Ask(const QString& text, TMsgDlgType type);
    // A message. Default: not shown.
    virtual void Tell(const QString& text, TMsgDlgType type);
    // "Employer Search" (no alias search; contracts required as `chosen` asks); true with the employer
    // chosen. Default: false.
    virtual bool ChooseEmployer(TChosenEmployer& chosen);
    // "Member Search"; true with the MEMBER_TABLE_ID chosen. Default: false.
    virtual bool ChooseMember(int& memberTableID);
    // "Request Search"; true with the JOB_REQUEST_TABLE_ID chosen, or kNewRequest when its New button
    // was pressed. Default: false.
    static constexpr int kNewRequest = -2;
    virtual bool ChooseRequest(int& jobRequestTableID);
    // "Enter Date Range"; true with both dates. Default: false.
    virtual bool ChooseDateRange(QDate& start, QDate& end);
    // The worksite editor for one WORKSITE row of the employer (a new one when `insert`); true when it
    // was saved, with the row's code. Default: false.
    virtual bool EditWorksite(const QString& employerCode, const QString& employerName, QString& worksiteCode, bool insert);
    // A one-line prompt; true with the text entered. Default: false.
    virtual bool InputText(const QString& caption, const QString& prompt, QString& value);
    // "Contact Lookup" (CONTACT NAME, CONTACT PHONE, and a NEW button): the index of the contact
    // chosen, kNewContact for NEW, -1 when cancelled. Default: -1.
    static constexpr int kNewContact = -2;
    virtual int ChooseContact(const std::vector<TRequestContact>& contacts);
};

// The request screen's host: message dialogs, the shared search dialogs and the worksite editor.
class OSTRIVO_REFERRAL_EXPORT TDialogRequestHost : public IRequestHost {
public:
    // The worksite editor runs on the context's data module.
    explicit TDialogRequestHost(TShellContext* context = nullptr) : context_(context) {}
    bool Ask(const QString& text, TMsgDlgType type) override;
    void Tell(const QString& text, TMsgDlgType type) override;
    bool ChooseEmployer(TChosenEmployer& chosen) override;
    bool ChooseMember(int& memberTableID) override;
    bool ChooseRequest(int& jobRequestTableID) override;
    bool ChooseDateRange(QDate& start, QDate& end) override;
    bool EditWorksite(const QString& employerCode, const QString& employerName, QString& worksiteCode, bool insert) override;
    bool InputText(const QString& caption, const QString& prompt, QString& value) override;
    int ChooseContact(const std::vector<TRequestContact>& contacts) override;

private:
    TShellContext* context_;
};
