/*
 * Runs the statements that list, create, drop, grant and revoke database roles and that keep the
 * sub-role table. Names that become statement text first pass through CheckedRoleName or
 * CheckedUserName, while names in ordinary queries are bound as parameters. One database role can
 * be registered in TVN_APP_ROLE for several application types, so AddRole and DeleteRole treat the
 * role and its registration as separate steps. An empty application type skips the registration
 * altogether. Changes to the program's own tables run inside a TTransactionScope that is committed
 * as its last step.
 */
#include "shell/security/RoleAdministration.h"

#include "db/access/NoBDE.h"
#include "db/access/SqlIdentifier.h"
#include "db/login/ServiceAccount.h"
#include "shell/administration/AdminSql.h"
#include "shell/users/DatabaseUsers.h"

namespace {

const QString kIllegalRole = QStringLiteral(
    "Illegal role name. Roles cannot be larger than 31 characters and cannot contain spaces or special characters.");

}  // namespace

QString CheckedRoleName(const QString& name) {
    // Trimming comes first, so blanks around the name are neither refused nor counted: 31
    // characters plus a trailing blank pass, 32 characters do not. The upper-case result also
    // serves as the bound value for TVN_APP_ROLE, so both places use the same spelling.
    const QString trimmed = name.trimmed();
    if (!IsPlainSqlIdentifier(trimmed) || trimmed.size() > 31)
        throw EDatabaseError(kIllegalRole);
    return trimmed.toUpper();
}

QString CheckedUserName(const QString& name) {
    // The check reports a bad name only by raising, as no result is used here, so it has to stay
    // ahead of the return.
    CheckDatabaseUserName(name);
    return name.trimmed().toUpper();
}

QString TRoleMember::GrantorText() const {
    return IsDatabaseAdminUser(grantor) ? DatabaseAdminUserName() : QStringLiteral("ADM user");
}

TRoleAdministration::TRoleAdministration(TDatabase& database, const QString& applicationType, const QString& currentUser)
    : database_(database), applicationType_(applicationType), currentUser_(currentUser) {}

QString TRoleAdministration::AdministrationAccount() { return ServiceUserName(); }

bool TRoleAdministration::CurrentUserIsSysdba() const {
    return IsDatabaseAdminUser(currentUser_);
}

QStringList TRoleAdministration::Roles() {
    if (applicationType_.isEmpty())
        return SelectTexts(database_, QStringLiteral("SELECT R.RDB$Role_Name FROM RDB$Roles R\nORDER BY RDB$Role_Name"));
    // The join lists a registered role only while the database still has it; a registration
    // without a role is left out.
    return SelectTexts(database_, QStringLiteral("SELECT R.RDB$Role_Name FROM RDB$Roles R\nJOIN TVN_APP_Role A \n"
                                                 "on A.Role_Name=R.RDB$Role_Name\nWhere Application_Type=:TYPE\n"
                                                 "ORDER BY RDB$Role_Name"),
                       {{QStringLiteral("TYPE"), applicationType_}});
}

QList<TRoleMember> TRoleAdministration::Members(const QString& role) {
    QList<TRoleMember> members;
    // In Firebird's privilege table 'M' marks role membership, and the relation name then holds
    // the role. The names there are stored in upper case and padded with blanks, hence the folding
    // of the argument and the trimming of the results. There is one entry for each grant, with the
    // grantor that DeleteUserFromRole needs.
    for (const QVariantMap& row :
         SelectRows(database_, QStringLiteral("select RDB$USER, RDB$GRANTOR from RDB$USER_PRIVILEGES where RDB$PRIVILEGE = 'M' "
                                              "and RDB$RELATION_NAME = :ROLE order by RDB$USER"),
                    {{QStringLiteral("ROLE"), role.trimmed().toUpper()}}))
        members << TRoleMember{row.value(QStringLiteral("RDB$USER")).toString().trimmed(),
                               row.value(QStringLiteral("RDB$GRANTOR")).toString().trimmed()};
    return members;
}

QStringList TRoleAdministration::SubRoles(const QString& role) {
    return SelectTexts(database_, QStringLiteral("SELECT Sub_Role_Name from Sub_Role where\nRole_Name=:Role_Name\nOrder by Sub_Role_Name"),
                       {{QStringLiteral("Role_Name"), role.trimmed()}});
}

QString TRoleAdministration::ParentOf(const QString& subRole) {
    const QStringList parents = SelectTexts(database_, QStringLiteral("Select Role_Name from Sub_Role\nwhere Sub_role_Name = :Sub_Role_Name"),
                                            {{QStringLiteral("Sub_Role_Name"), subRole.trimmed()}});
    // Only a single parent counts: a role listed under two parents gives empty text, just like one
    // without a parent.
    return parents.size() == 1 ? parents.front() : QString();
}

void TRoleAdministration::AddSubRole(const QString& role, const QString& subRole) {
    const QString parent = role.trimmed(), child = subRole.trimmed();
    // Checked before the transaction opens. Case is ignored, so "Clerk" is refused under "CLERK",
    // and "default" is refused under any role.
    if (child.isEmpty() || child.compare(parent, Qt::CaseInsensitive) == 0 || child.toUpper() == QStringLiteral("DEFAULT"))
        throw EDatabaseError(QStringLiteral("Choose another role as the sub-role."));
    TTransactionScope scope(database_);
    ExecOne(database_, QStringLiteral("insert into SUB_ROLE (ROLE_NAME, SUB_ROLE_NAME) values (:ROLE, :SUB_ROLE)"),
            {{QStringLiteral("ROLE"), parent}, {QStringLiteral("SUB_ROLE"), child}});
    scope.Commit();
}

void TRoleAdministration::DeleteSubRole(const QString& role, const QString& subRole) {
    TTransactionScope scope(database_);
    ExecOne(database_, QStringLiteral("delete from SUB_ROLE where ROLE_NAME = :ROLE and SUB_ROLE_NAME = :SUB_ROLE"),
            {{QStringLiteral("ROLE"), role.trimmed()}, {QStringLiteral("SUB_ROLE"), subRole.trimmed()}});
    scope.Commit();
}

QString TRoleAdministration::AddRole(const QString& name) {
    const QString role = CheckedRoleName(name);
    // A role that exists already is not an error here, because the same role may still have to be
    // registered for this application type.
    try {
        ExecOne(database_, QStringLiteral("CREATE ROLE ") + role);
    } catch (const std::exception& e) {
        // The server's own text is not shown: only whether the role was there already matters.
        if (!ExceptionMessage(e).contains(QStringLiteral("already exists"), Qt::CaseInsensitive))
            throw EDatabaseError(kIllegalRole);
    }
    // Without a type there is nothing to register, so an existing role gives no warning either.
    if (applicationType_.isEmpty())
        return {};
    try {
        TTransactionScope scope(database_);
        ExecOne(database_, QStringLiteral("INSERT INTO TVN_APP_ROLE (APPLICATION_TYPE,ROLE_NAME) VALUES(:TYPE,:ROLE)"),
                {{QStringLiteral("TYPE"), applicationType_}, {QStringLiteral("ROLE"), role}});
        scope.Commit();
    } catch (const std::exception& e) {
        const QString message = ExceptionMessage(e).toUpper();
        // A duplicate registration is recognised by the key violation or by either message text
        // and becomes a returned warning. Any other error goes on to the caller, with the database
        // role already in place.
        if (IsKeyViolation(e) || message.contains(QStringLiteral("KEY VIOLATION")) ||
            message.contains(QStringLiteral("CONFLICTING ID")))
            return QStringLiteral("This role already exists.");
        throw;
    }
    return {};
}

QString TRoleAdministration::DeleteRoleQuestion(const QString& role, int memberCount) {
    QString text = QStringLiteral("Warning: You are about to permanently delete an entire Role \"") + role + u'"';
    if (memberCount >= 2)
        text += QStringLiteral(" and ") + QString::number(memberCount) +
                QStringLiteral(" associated users.  If these users are not assigned to any other roles, they will no "
                               "longer be able to log into the program.");
    else
        text += u'.';
    text += QStringLiteral("  Please note, a different button on this panel (\"Delete user from role\") should be used for "
                           "removing a single user.  Continue?");
    return text;
}

bool TRoleAdministration::DeleteRole(const QString& role) {
    const QString name = CheckedRoleName(role);
    if (!applicationType_.isEmpty()) {
        {
            // The inner block ends the transaction before the count below, which must no longer
            // see this type's registration.
            TTransactionScope scope(database_);
            ExecOne(database_, QStringLiteral("DELETE FROM TVN_APP_ROLE  WHERE ROLE_NAME=:ROLE and APPLICATION_TYPE=:TYPE"),
                    {{QStringLiteral("ROLE"), name}, {QStringLiteral("TYPE"), applicationType_}});
            scope.Commit();
        }
        const int remaining = SelectOne(database_, QStringLiteral("Select Count(*) from TVN_APP_ROLE  WHERE ROLE_NAME=:ROLE"),
                                        {{QStringLiteral("ROLE"), name}})
                                  .toInt();
        // For a role registered for DUES and REFERRAL, deleting it under DUES leaves a count of 1,
        // so the role stays and the result is false. Deleting it under REFERRAL then leaves 0, and
        // the role is dropped.
        if (remaining > 0)
            return false;
    }
    ExecOne(database_, QStringLiteral("DROP ROLE ") + name);
    return true;
}

void TRoleAdministration::AddUserToRole(const QString& role, const QString& user) {
    const QString roleName = CheckedRoleName(role);
    const QString userName = CheckedUserName(user);
    QString statement = QStringLiteral("Grant ") + roleName + QStringLiteral(" to ") + userName;
    // When SYSDBA is logged in, the grant is recorded under the administration account, and
    // DeleteUserFromRole has to name the same grantor to take it back.
    if (CurrentUserIsSysdba())
        statement += QStringLiteral(" GRANTED BY ") + AdministrationAccount();
    ExecOne(database_, statement);
}

void TRoleAdministration::DeleteUserFromRole(const QString& role, const QString& user, const QString& grantor) {
    const QString roleName = CheckedRoleName(role);
    const QString userName = CheckedUserName(user);
    QString statement = QStringLiteral("Revoke ") + roleName + QStringLiteral(" from ") + userName;
    // Firebird revokes a grant on behalf of its grantor. A grant that SYSDBA made itself is
    // revoked without the clause; otherwise SYSDBA revokes in the name of the administration
    // account, mirroring AddUserToRole.
    if (CurrentUserIsSysdba() && !IsDatabaseAdminUser(grantor))
        statement += QStringLiteral(" GRANTED BY ") + AdministrationAccount();
    ExecOne(database_, statement);
}
