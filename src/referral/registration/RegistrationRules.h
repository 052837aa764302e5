#pragma once
// Registering one member on out-of-work books: the applicant with his current registrations and the
// books he is qualified for (each free one with its registration moment, the book's next number and
// the estimated place), and the save of the chosen books.
//
// The save is one transaction: for each new registration, in book-name order, the book is locked
// (TBookLock) before its place, its expected number and the member's active registrations on the book
// name are read, so a second workstation registering on the same book waits and then reads past the
// first one. Registrations, book numbers, "REGISTER" activities, the "UNEMPLOYED" status and the
// re-sign deadline are committed together or not at all.
#include "referral/ReferralExport.h"

#include <QDateTime>
#include <QString>
#include <vector>

class IRegistrationHost;
class TRegistrationServices;
class TShellContext;

// A book the member is qualified for, with the working values of a free one (AutoSign "T").
struct OSTRIVO_REFERRAL_EXPORT TQualifiedBook {
    QString BookName;
    int BookNumber = 0;
    // "T": may still be chosen; "F": the member is registered on the book name or has chosen it.
    QString AutoSign;
    QDateTime RegistrationDate;
    // The number to issue (the person may type another one) and the one the book gave at load.
    int RegistrationNumber = 0;
    int LoadedNumber = 0;
    int EstimatedPosition = 0;
    // Active registrations on the book at load whose place is at or after this registration's moment:
    // those saved beyond them by another workstation meanwhile stand ahead of this one.
    int LaterAtLoad = 0;
    // BOOK_NAME + " [" + number + "]"
    QString Title() const;
};

// An active registration of the member.
struct OSTRIVO_REFERRAL_EXPORT TCurrentRegistration {
    int RegistrationTableID = 0;
    QString BookName;
    int BookNumber = 0;
    QDateTime RegistrationDate;
    int RegistrationNumber = 0;
    int Position = 0;
};

struct OSTRIVO_REFERRAL_EXPORT TApplicant {
    int MemberTableID = 0;
    QString FullName;
    QString Status;
    QString HomeEmail;
    std::vector<TCurrentRegistration> Registered;
    std::vector<TQualifiedBook> Qualified;
};

class OSTRIVO_REFERRAL_EXPORT TRegistrationRules {
public:
    TRegistrationRules(TShellContext& context, TRegistrationServices& services, IRegistrationHost& host);

    // Numbers are neither computed nor written (option DisableRegNumbers).
    bool DisableRegNumbers = false;

    // The member with his applicant row (made with "UNEMPLOYED" when missing); false when there is no
    // such member.
    bool LoadApplicant(int memberTableID, TApplicant& applicant);
    // The working values of a free qualified row, computed now.
    void ComputeQualifiedRow(TQualifiedBook& book);
    // The person typed another registration moment for a free row: it is kept to the second and the
    // estimated place is counted again for it.
    void ChangeRegistrationDate(TQualifiedBook& book, const QDateTime& moment);
    // The book's next registration number from its row: last + 1 below the range end, else the
    // range's beginning. Raises "Cannot determine next assigned book number" without a row.
    int NextNumber(const QString& bookName, int bookNumber);

    // "Add Qualification": the books of active names other than book number 0 that the member is
    // neither qualified for nor prevented from, by name and number, offered through the host; the
    // chosen one is added to the applicant's qualified books, computed as at load, and written in a
    // transaction of its own. True when one was added.
    bool AddQualification(TApplicant& applicant);
    // Deleting a row of the qualified grid: its QUALIFIED_BOOKS row goes in a transaction of its own,
    // then the row leaves the applicant's list. On failure "Problem completing transaction, please
    // try again." is told, the row stays, and the error goes on.
    void RemoveQualification(TApplicant& applicant, int index);
    // Whether the book may be added; true in this system.
    virtual bool LocalConfirmQualBookOK(const QString& bookName, int bookNumber, int flags);

    // Saves the chosen books as new registrations of the applicant. With none chosen asks first and
    // writes nothing either way. Returns the keys written (empty when nothing was saved); an error is
    // told to the person and leaves nothing in the database.
    std::vector<int> Save(const TApplicant& applicant, std::vector<TQualifiedBook> chosen);
    // The deadline of the last save (invalid when none was set).
    QDateTime NewResignDeadline;

    // Would skip the re-sign deadline; false in this system.
    virtual bool LocalResignRulesPreventThis() { return false; }
    virtual ~TRegistrationRules() = default;

    // The registration e-mail's subject and body for the books registered on.
    static QString EmailSubject(const QString& localNumber);
    static QString EmailBody(const std::vector<TQualifiedBook>& books);

private:
    int WriteRegistration(const TApplicant& applicant, const TQualifiedBook& book);
    int ConfirmNumber(const TQualifiedBook& book);
    void MakeUnemployed(const TApplicant& applicant, bool asked);

    TShellContext& context_;
    TRegistrationServices& services_;
    IRegistrationHost& host_;
};
