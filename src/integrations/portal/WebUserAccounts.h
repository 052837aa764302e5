#pragma once
// The rules of a member's portal account (WEB_USER), without a window: a unique user name from the
// default, new and reset passwords, the override flags, and the office's own creation procedure.
//
// Every new or reset password is 12 characters drawn by the operating system's cryptographic source
// from an alphabet without look-alike characters, and is stored only as its digest (flag 0x10000,
// with 0x8000 when passwords are case-sensitive). A reset keeps the account's other flags. A change
// finds the stored password as it was read; when another workstation changed it meanwhile, nothing is
// written and the change is refused as a conflict.
#include "integrations/IntegrationsExport.h"

#include <QString>
#include <QVariant>
#include <stdexcept>

class TDatabase;

// OVERRIDE_FLAGS bits as the desktop writes them.
enum TWebUserFlag : int {
    wufDisableAccess = 0x1,
    wufAdminView = 0x2,
    wufChangePassword = 0x4,
    wufOfficeStaff = 0x40,
    wufBusinessRep = 0x80,
    wufEarlyAccess = 0x200,
    wufDisableBidding = 0x1000,
    wufDisableDues = 0x2000,
    wufCaseSensitive = 0x8000,
    wufHashed = 0x10000,
};

class OSTRIVO_INTEGRATIONS_EXPORT EWebUserRefused : public std::runtime_error {
public:
    explicit EWebUserRefused(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// Another workstation changed the account's password since it was read.
class OSTRIVO_INTEGRATIONS_EXPORT EWebUserConflict : public EWebUserRefused {
public:
    using EWebUserRefused::EWebUserRefused;
};

inline constexpr int kWebPasswordLength = 12;

// Each character drawn uniformly from "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789"
// when case-sensitive, else from "ABCDEFGHJKLMNPQRSTUVWXYZ23456789".
OSTRIVO_INTEGRATIONS_EXPORT QString GenerateRandomPassword(int length, bool caseSensitive);
OSTRIVO_INTEGRATIONS_EXPORT QString WebPasswordAlphabet(bool caseSensitive);
// 0x10000, plus 0x8000 when case-sensitive.
OSTRIVO_INTEGRATIONS_EXPORT int PasswordStorageFlags(bool caseSensitive);
// A new account's flags: change the password at the next login, plus the storage flags.
OSTRIVO_INTEGRATIONS_EXPORT int InitialOverrideFlags(bool caseSensitive);
// The flags after a reset: every other bit kept, bit 4 and the storage flags set.
OSTRIVO_INTEGRATIONS_EXPORT int ResetOverrideFlags(int flags, bool caseSensitive);

struct OSTRIVO_INTEGRATIONS_EXPORT TNewWebAccount {
    QString userName;
    QString password;  // the plain text, for the mail to the owner only
    QString notice;    // the message naming the alternative name, when one was needed
};

class OSTRIVO_INTEGRATIONS_EXPORT TWebUserAccounts {
public:
    TWebUserAccounts(TDatabase& database, bool caseSensitive) : database_(database), caseSensitive_(caseSensitive) {}

    // The default name, else the first free of name + "_1" ... "_99"; `notice` then says which was
    // used. All taken raises EWebUserRefused "A unique valid user name could not be generated.  Please
    // call for support.".
    QString MakeUniqueUserName(const QString& defaultName, QString& notice) const;
    bool UserNameIsFree(const QString& name) const;

    // Writes the member's account (refused when the member has one or the name is too long).
    TNewWebAccount CreateMemberAccount(int memberTableID, const QString& defaultName) const;
    // A new password for the account, answered in plain text; `storedPassword` is the stored value as
    // it was read (EWebUserConflict when it changed since).
    QString ResetPassword(const QString& userName, const QVariant& storedPassword) const;
    // Writes the flags set at the screen, with the same conflict check.
    void SaveFlags(const QString& userName, const QVariant& storedPassword, int flags) const;

    // The office's own creation procedure WEB_USER_CREATE_RECORD, when the database has one.
    bool CreateRecordProcedureExists() const;
    // Runs it for the member; a row it answers is its refusal (EWebUserRefused with the first column).
    void RunCreateRecordProcedure(int memberTableID) const;

private:
    TDatabase& database_;
    bool caseSensitive_;
};
