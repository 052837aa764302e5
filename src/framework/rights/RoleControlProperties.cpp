/*
 * Reads a form's rows from TVN_ROLE_DATA and turns each into property writes on the component it
 * names. One query object serves two runs that differ only in ROLE_NAME; ApplyRows opens and
 * closes it each time and ApplyRoleControlSetting does the writing. No earlier value is
 * remembered, so only a row with setting 0 undoes what a previous row did.
 */
#include "framework/rights/RoleControlProperties.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/connection/tvnDatabase.h"
#include "framework/rights/ControlBoolProperties.h"
#include "framework/rights/TableRoleRights.h"
#include "platform/data/Field.h"

#include <QWidget>

namespace {

QObject* FindFormComponent(QWidget* form, const QString& name) {
    // An unset objectName is empty, so an empty name would otherwise match the first unnamed
    // child.
    if (name.isEmpty())
        return nullptr;
    // The search covers all levels below the form but not the form itself, and the first match is
    // taken.
    for (QObject* child : form->findChildren<QObject*>())
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    return nullptr;
}

void ApplyRows(TLiteQuery& query, QWidget* form) {
    query.Open();
    TField* subObject = query.FindField(QStringLiteral("SUBOBJECT_NAME"));
    TField* flags = query.FindField(QStringLiteral("FLAGS"));
    for (; !query.Eof(); query.Next()) {
        if (!subObject)
            continue;
        // A row whose setting cannot be read hides what it names rather than leaving it open.
        if (QObject* component = FindFormComponent(form, subObject->AsString()))
            ApplyRoleControlSetting(component, flags && !flags->IsNull() ? flags->AsInteger() : -1);
    }
    query.Close();
}

}  // namespace

void ApplyRoleControlSetting(QObject* component, int setting) {
    // Settings 1 to 5 each write one property and leave the others alone. If a DEFAULT row hides a
    // control (1) and the user's row disables it (3), it ends up hidden and disabled; a user row
    // of 0 shows and enables it again.
    switch (setting) {
    case 0:
        WriteBoolProperty(component, QStringLiteral("Visible"), true);
        WriteBoolProperty(component, QStringLiteral("ReadOnly"), false);
        WriteBoolProperty(component, QStringLiteral("Enabled"), true);
        WriteBoolProperty(component, QStringLiteral("TabVisible"), true);
        WriteBoolProperty(component, QStringLiteral("TabEnabled"), true);
        break;
    case 1:
    default:  // a setting this program does not know hides the component
        WriteBoolProperty(component, QStringLiteral("Visible"), false);
        break;
    case 2:
        WriteBoolProperty(component, QStringLiteral("ReadOnly"), true);
        break;
    case 3:
        WriteBoolProperty(component, QStringLiteral("Enabled"), false);
        break;
    case 4:
        WriteBoolProperty(component, QStringLiteral("TabVisible"), false);
        break;
    case 5:
        WriteBoolProperty(component, QStringLiteral("TabEnabled"), false);
        break;
    }
}

void ApplyRoleControlProperties(TtvnDatabase& connection, QWidget* form) {
    if (!form)
        return;
    TLiteQuery query;
    query.SetDatabaseName(connection.DatabaseName);
    query.SetSQLText(QStringLiteral("Select SubObject_Name, Flags From TVN_ROLE_DATA Where upper(Role_name) = :ROLE_NAME\n"
                                    "   and upper(OBJECT_NAME) = :OBJECT_NAME"));
    // The SQL compares upper-cased columns, so the bound values must be upper case too, or no row
    // would match.
    const QString objectName = FormClassName(form).toUpper();
    for (const QString& role : {QStringLiteral("DEFAULT"), connection.CurrentUserID().toUpper()}) {
        query.ParamByName(QStringLiteral("ROLE_NAME")).SetValue(role);
        query.ParamByName(QStringLiteral("OBJECT_NAME")).SetValue(objectName);
        ApplyRows(query, form);
    }
}
