#pragma once
// The member screen's rules on one registration of an out-of-work book: strikes (add, remove, remove
// all, with the strike limit's de-activation and re-activation and the roll to the bottom of the book)
// and the manual edit of a registration with its activities.
//
// Each change is one database transaction, joined to the caller's when one is open (then only the
// caller commits): the penalty, the strike count, the activities, the de- or re-activation and the new
// registration of a roll, or the registration row and its edit activities, are written together or not
// at all. The questions are asked before the transaction starts. A strike re-reads the registration
// under a row lock before it writes: when another workstation changed its strikes or its active flag
// after the total was shown, nothing is written and the person is told to try again.
#include "records/RecordsExport.h"
#include "records/referral/ReferralHost.h"

#include <QDateTime>
#include <QString>
#include <optional>

class TDatabase;
class TRegistrationServices;

// One JOB_REFERRAL_REGISTRATION row as these rules read it.
struct OSTRIVO_RECORDS_EXPORT TRegistrationRow {
    int RegistrationTableID = 0;
    int MemberTableID = 0;
    QString BookName;
    int BookPriorityNumber = 0;
    QString Active;
    QDateTime RegistrationDate;
    int RegistrationNumber = 0;
    int CheckmarkTotal = 0;
    // BOOK_NAME + " (" + BOOK_PRIORITY_NUMBER + ")"
    QString BookTitle() const;
};

class OSTRIVO_RECORDS_EXPORT TMemberRegistrationRules {
public:
    TMemberRegistrationRules(TDatabase& database, TRegistrationServices& services, IReferralHost& host);
    virtual ~TMemberRegistrationRules() = default;

    static std::optional<TRegistrationRow> ReadRegistration(TDatabase& database, int registrationTableID);

    // "Strike" of the registration navigator; true when something was written.
    bool Strike(int registrationTableID);
    // Writes the editor's values; true when the registration changed (a comment alone is no change).
    // A re-activation without a qualified book is refused with a message and writes nothing.
    bool EditRegistration(int registrationTableID, const TRegistrationEdit& edit);
    // Whether the editor may re-activate the registration: always with multiple active registrations
    // allowed, otherwise unless the member has another active registration and this one is inactive.
    bool MayReactivateInEditor(int registrationTableID);

    // "Add" of the registration navigator: the one-active-registration rule, the applicant row
    // ("UNEMPLOYED" when new), the status question and the applicant-note warning, then the
    // registration screen. True when that screen was left with OK.
    bool AddRegistration(int memberTableID);
    // "Rereg": refused without an active registration; then the re-registration screen.
    bool Reregister(int memberTableID);
    // The status edit's button: the applicant row made when missing, then the status-change dialog.
    bool ChangeStatus(int memberTableID);
    // The member has an active registration.
    bool ApplicantIsCurrentlyRegistered(int memberTableID);
    // The member's applicant notes to show at registration, newest first, joined by carriage returns.
    QString RegistrationNotes(int memberTableID);

    // The books the member could still be qualified for: active book names the member has no
    // qualification on, book numbers other than 0, by name and number.
    std::vector<TBookChoice> BooksToQualify(int memberTableID);
    // A new qualified book chosen among BooksToQualify (refused when none is left); true when added.
    bool AddQualifiedBook(int memberTableID);
    // Refused while the member's registration on the book name is active; true when deleted.
    bool DeleteQualifiedBook(int memberTableID, const QString& bookName, int bookPriorityNumber);
    // Whether the book may be added (an edition may refuse one); true here.
    virtual bool LocalConfirmQualBookOK(const QString& BookName, int BookNumber, int BookFlags);

    // The strike term of the messages and activities.
    static QString StrikeTerm() { return QStringLiteral("Strike"); }

private:
    // Inserts the applicant row when the member has none; true when it did.
    bool EnsureApplicant(int memberTableID, const QString& status);
    void WriteStrike(const TRegistrationRow& reg, int total, const TStrikeChoice& choice, bool deactivate,
                     bool reactivate, bool rollToBottom);
    TDatabase& database_;
    TRegistrationServices& services_;
    IReferralHost& host_;
};
