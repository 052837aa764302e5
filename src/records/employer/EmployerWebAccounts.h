#pragma once
// The portal accounts (WEB_USER) of an employer or of one of its primary contacts, by the option
// "WebEmployerAccountType": their default names and passwords, their creation and the password reset.
// Default passwords keep their forms but draw their digits from the system's cryptographic generator;
// they are stored as digests and an account made or reset must change its password at the first
// login. No stored password is ever read back for showing.
#include "records/RecordsExport.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class TDatabase;

enum class TWebAccountKind { Employer = 1, EmployerContact = 2 };

// "Employer", "EmployerContact" (trimmed, any case), or none (no Web page).
OSTRIVO_RECORDS_EXPORT bool WebAccountKindFromOption(const QString& option, TWebAccountKind& kind);

// Employer accounts: the employer's code; the first four characters of the name, "-", and four digits.
OSTRIVO_RECORDS_EXPORT QString DefaultEmployerUserName(const QString& employerCode);
OSTRIVO_RECORDS_EXPORT QString DefaultEmployerPassword(const QString& employerName);
// Contact accounts: the e-mail in upper case, or without one a number from 0 to 99999; a number from
// 0 to 9999999 as password.
OSTRIVO_RECORDS_EXPORT QString DefaultContactUserName(const QString& email);
OSTRIVO_RECORDS_EXPORT QString DefaultContactPassword();

// One account as the editor saves it. OwnerCode is the employer's code, OwnerContactID the contact's
// EMPLOYER_CONTACT_TABLE_ID (invalid when none was chosen).
struct OSTRIVO_RECORDS_EXPORT TWebAccount {
    TWebAccountKind Kind = TWebAccountKind::Employer;
    QString UserName;
    QString Password;
    QString OwnerCode;
    QVariant OwnerContactID;
};

// The refusal of an account about to be saved, or empty: blank name or password, a name too long or
// already used by another account, a contact account without its contact.
OSTRIVO_RECORDS_EXPORT QString WebAccountRefusal(TDatabase& database, const TWebAccount& account);

// Where a password comes from: typed by a clerk, or one of the default passwords above.
enum class TWebPasswordSource { Typed, Generated };

// The refusal of a password a clerk typed, or empty. A typed password has at least
// kTypedWebPasswordLength characters, is not only blanks, is none of `ownNames` (the account's name,
// the employer's name and code; any case, blanks around ignored) and is no commonly used password.
inline constexpr int kTypedWebPasswordLength = 8;
OSTRIVO_RECORDS_EXPORT QString TypedWebPasswordRefusal(const QString& password, const QStringList& ownNames);

// Creates the account (refused with EEmployerRefused and the text above, and a typed password also as
// TypedWebPasswordRefusal says). The password is stored as its digest, with the flags "hashed",
// "case-sensitive" and "change the password at the next login". The digest keeps the unsalted form
// the portal server checks logins against (it reads the same WEB_USER rows).
OSTRIVO_RECORDS_EXPORT void CreateWebAccount(TDatabase& database, const TWebAccount& account,
                                             TWebPasswordSource source = TWebPasswordSource::Typed);

// Gives the account a new password (stored and refused as above) that must be changed at the next
// login.
OSTRIVO_RECORDS_EXPORT void ResetWebPassword(TDatabase& database, const QString& userName, const QString& newPassword,
                                             TWebPasswordSource source = TWebPasswordSource::Typed);
