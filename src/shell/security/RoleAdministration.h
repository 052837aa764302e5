#pragma once
// The database roles of the program's application type, the users granted each role and the
// sub-roles of a role: what the security form's Roles page does, without the window.
//
// Firebird 3 keeps its system tables read-only: roles are created and dropped with CREATE ROLE and
// DROP ROLE, memberships granted and revoked with GRANT and REVOKE; nothing writes RDB$ROLES or
// RDB$USER_PRIVILEGES directly. Role and user names become statement text (the statements take no
// parameters there), so a name that is not a plain identifier of at most 31 characters is refused
// before any statement runs.
#include "shell/ShellExport.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDatabase;

struct OSTRIVO_SHELL_EXPORT TRoleMember {
    QString user;
    QString grantor;
    // "SYSDBA" for a grant SYSDBA made, "ADM user" otherwise.
    QString GrantorText() const;
};

class OSTRIVO_SHELL_EXPORT TRoleAdministration {
public:
    // `applicationType` is the type's text ("DUES", ...), empty for an unknown type (then nothing is
    // restricted by type); `currentUser` the program's current user id.
    TRoleAdministration(TDatabase& database, const QString& applicationType, const QString& currentUser);

    const QString& ApplicationType() const { return applicationType_; }

    // The roles the form lists: every role of the database, or only those registered for the type.
    QStringList Roles();
    QList<TRoleMember> Members(const QString& role);
    QStringList SubRoles(const QString& role);
    // The parent of a sub-role; empty when the role is no sub-role.
    QString ParentOf(const QString& subRole);
    void AddSubRole(const QString& role, const QString& subRole);
    void DeleteSubRole(const QString& role, const QString& subRole);

    // Creates the role (an existing one is taken as it is) and registers it for the type. Returns the
    // warning "This role already exists." when the registration was there already, else empty.
    // Raises "Illegal role name. ..." for a name the check or the server refuses.
    QString AddRole(const QString& name);
    // The confirmation of Delete Role for a role with `memberCount` users.
    static QString DeleteRoleQuestion(const QString& role, int memberCount);
    // Removes the type's registration and drops the role only when no other type still has it (or
    // at once without a type). True when the role was dropped.
    bool DeleteRole(const QString& role);
    void AddUserToRole(const QString& role, const QString& user);
    void DeleteUserFromRole(const QString& role, const QString& user, const QString& grantor);

    // The account made the grantor of grants made while SYSDBA is logged in.
    static QString AdministrationAccount();   // "DIZA"

private:
    bool CurrentUserIsSysdba() const;

    TDatabase& database_;
    QString applicationType_;
    QString currentUser_;
};

// "Illegal role name. ..." unless the name is a plain identifier of at most 31 characters; returns
// the name in upper case as the server keeps it.
OSTRIVO_SHELL_EXPORT QString CheckedRoleName(const QString& name);
// The same for a user name ("Illegal user name. ...").
OSTRIVO_SHELL_EXPORT QString CheckedUserName(const QString& name);
