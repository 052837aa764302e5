#pragma once
// The rules of the program's own staff users (table STAFF): their access levels as the users form
// shows them, the rule that keeps member access when another area needs it, the password rules of
// the default staff user, the own-password rules, and the meaning of the errors a post can raise.
#include "shell/ShellExport.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The administrator account of the program's own login, in capitals, as the installation's
// settings name it.
OSTRIVO_SHELL_EXPORT QString DefaultStaffLogin();

// One radio group of the users form: its caption, its column and its choices (caption, value).
struct OSTRIVO_SHELL_EXPORT TAccessLevelGroup {
    QString caption;
    QString column;
    QList<QPair<QString, QVariant>> choices;
};
// In the form's order: System, Lookup Tables and Codes, Reports, Member, Job Referral, Grievance,
// Payments and Activities, Employer, Bulk Email && Text (a group title, shown with one ampersand),
// and SSN (column UNRESTRICTEDSSN, 'F' / 'T').
OSTRIVO_SHELL_EXPORT const QList<TAccessLevelGroup>& StaffAccessLevelGroups();
// The level columns (SSN excluded); a new user gets 0 in every one, BALANCE_SECURITY_LEVEL included.
OSTRIVO_SHELL_EXPORT QStringList StaffLevelColumns();

// The level a stored value stands for in its group: the value when it is one of the group's choices,
// otherwise the most restrictive choice (None, or "Last 4 Only" for SSN), so that a value the program
// cannot read never grants more than nothing.
OSTRIVO_SHELL_EXPORT QVariant ReadableLevel(const TAccessLevelGroup& group, const QVariant& stored);

// Member access None cannot go with Job Referral, Grievance or Payments and Activities access: when it
// does, the message names the first of those (in that order) and member access must become Read Only
// (1). Empty when nothing needs to change.
OSTRIVO_SHELL_EXPORT QString MemberAccessConflict(int member, int referral, int grievance, int activity);

// Why the users form cannot save this password for the login; empty when it can. Only the default
// staff user has rules: not its factory password (in any letter case), at least 8 characters; on the
// developer's machine it has none.
OSTRIVO_SHELL_EXPORT QString StaffPasswordRefusal(const QString& userName, const QString& password, bool developerMachine);

// Why a user cannot take this password as the own one; empty when the user can. Every user: the two
// entries equal, at least 8 characters; the default staff user also no quote characters and not the
// initial password of the settings (compared in capitals; the refusal names it). No other password
// ever appears in a message.
OSTRIVO_SHELL_EXPORT QString OwnPasswordRefusal(const QString& currentUser, const QString& password, const QString& confirmation);

// The question the users form asks when a post fails with `message` for the login `login`; empty for
// errors it does not explain (which reach the general error display).
OSTRIVO_SHELL_EXPORT QString StaffPostErrorQuestion(const QString& message, const QString& login);
