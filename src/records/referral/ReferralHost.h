#pragma once
// What the member screen's referral rules ask of a person. The rules never open a window; the
// member screen answers through message dialogs and the referral dialogs, a batch caller through
// the defaults here, which change nothing unasked: every question is answered No, every choice
// dialog is cancelled and messages go nowhere.
#include "records/RecordsExport.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QDateTime>
#include <QString>
#include <vector>

// The choice of the strike dialog: add one strike, remove one, or remove them all.
enum class TStrikeAction { Add, Remove, RemoveAll };

struct OSTRIVO_RECORDS_EXPORT TStrikeChoice {
    TStrikeAction Action = TStrikeAction::Add;
    QString Comment;
};

// The values the registration editor leaves: the active flag ("T"/"F"), the registration's date and
// number, and the comment of the edit.
struct OSTRIVO_RECORDS_EXPORT TRegistrationEdit {
    QString Active;
    QDateTime RegistrationDate;
    int RegistrationNumber = 0;
    QString Comment;
};

// The follow-up dialog after a history row was deleted ("Adjust Registration and Job Request"): which
// of its parts it shows, and what the person ticked.
struct OSTRIVO_RECORDS_EXPORT TAfterDeleteChoice {
    bool ShowRequest = false, ShowRegistration = false, ShowStatus = false, ShowClearEmployer = false;
    bool AdjustRequest = false, ActivateRegistration = false, ChangeStatus = false, ClearCurrentEmployer = false;
    QString Comment = QStringLiteral("Remove dispatch");
};

// A book the member could still be qualified for.
struct OSTRIVO_RECORDS_EXPORT TBookChoice {
    QString BookName;
    int BookPriorityNumber = 0;
    int Flags = 0;
    // BOOK_NAME + " [" + BOOK_PRIORITY_NUMBER + "]"
    QString CalcName() const { return BookName + QStringLiteral(" [") + QString::number(BookPriorityNumber) + u']'; }
};

class OSTRIVO_RECORDS_EXPORT IReferralHost {
public:
    virtual ~IReferralHost();
    // A Yes/No question of the given kind; true for Yes. Default: No.
    virtual bool Ask(const QString& text, TMsgDlgType type);
    // A message (information, warning or error). Default: not shown.
    virtual void Tell(const QString& text, TMsgDlgType type);
    // The strike dialog with the registration's total; false when it was not left with OK. Default: false.
    virtual bool ChooseStrike(int total, TStrikeChoice& choice);
    // The referral subsystem's screens for the member: registration ("Register Applicants to Books"),
    // re-registration and the status change; true when left with OK. Default: false.
    virtual bool RegisterApplicant(int memberTableID);
    virtual bool ReregisterApplicant(int memberTableID);
    virtual bool ChangeApplicantStatus(int memberTableID);

    // The employer search, positioned on `code`; true with the chosen employer. Default: false.
    virtual bool ChooseEmployer(QString& code, QString& name);
    // The follow-up dialog of a deleted history row; false when closed without OK. Default: false.
    virtual bool AdjustAfterDeletion(TAfterDeleteChoice& choice);
    // The referral subsystem's termination dialog, the new-dispatch screen (a copy of the history
    // row starting on `startDate`) and the job slip; true when something was written. Default: false.
    virtual bool TerminateJob(int memberTableID, int employmentHistoryID, const QString& fullName);
    virtual bool RecordNewDispatch(int memberTableID, int copiedHistoryID, const QDate& startDate);
    virtual void PrintJobSlip(int employmentHistoryID, int jobRequestID, int memberTableID);
    // The worksites of the employer, positioned on `worksiteCode`; true with the one chosen. Default: false.
    virtual bool ChooseWorksite(const QString& employerCode, QString& worksiteCode);
    // The books offered for a new qualification; true with the index chosen. Default: false.
    virtual bool ChooseQualifiedBook(const std::vector<TBookChoice>& books, int& chosen);
};

// The member screen's host: message dialogs, and the strike dialog TAddCheckDlg.
class OSTRIVO_RECORDS_EXPORT TDialogReferralHost : public IReferralHost {
public:
    bool Ask(const QString& text, TMsgDlgType type) override;
    void Tell(const QString& text, TMsgDlgType type) override;
    bool ChooseStrike(int total, TStrikeChoice& choice) override;
    // Not in this build yet: each says so.
    bool RegisterApplicant(int memberTableID) override;
    bool ReregisterApplicant(int memberTableID) override;
    bool ChangeApplicantStatus(int memberTableID) override;
    // The employer search dialog of the component library.
    bool ChooseEmployer(QString& code, QString& name) override;
    // TAfterDeleteEmploymentDlg.
    bool AdjustAfterDeletion(TAfterDeleteChoice& choice) override;
    bool TerminateJob(int memberTableID, int employmentHistoryID, const QString& fullName) override;
    bool RecordNewDispatch(int memberTableID, int copiedHistoryID, const QDate& startDate) override;
    void PrintJobSlip(int employmentHistoryID, int jobRequestID, int memberTableID) override;
    // TWorksiteLookupDlg.
    bool ChooseWorksite(const QString& employerCode, QString& worksiteCode) override;
    // The lookup dialog QualBookLookup.
    bool ChooseQualifiedBook(const std::vector<TBookChoice>& books, int& chosen) override;
};
