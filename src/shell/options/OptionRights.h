#pragma once
// The rights rows the option form reads from TVN_ROLE_DATA: the rows of the object "OPTION" (sub-objects
// "$PERIOD", "$BATCH", "$SHUTDOWN") and the main window's menu rows (object "TMAINFORM", sub-object the
// menu item's name). A right is looked up for the role "DEFAULT", then the user's master role, then the
// current role; each row found replaces the flags found before, so the most specific row wins. A right
// without a row reads as 0 (no rights), and so does every right when the login may not read the table.
#include "shell/ShellExport.h"

#include <QString>
#include <QStringList>
#include <vector>

class TDatabase;

class OSTRIVO_SHELL_EXPORT TOptionRights {
public:
    // Reads through `database`'s name; the roles as the login left them (the master role may be empty).
    TOptionRights(TDatabase& database, const QString& currentRole, const QString& masterRole);

    // Reads the rows again, so that rights changed since the last read apply.
    void ReopenOptionRights();
    void ReopenMenuRights();

    // The flags of a sub-object of "OPTION" for "DEFAULT", the master role and the current role.
    int OptionFlags(const QString& subObject) const;
    // The same for the roles given, in order (the last row found wins).
    int OptionFlags(const QString& subObject, const QStringList& roles) const;
    // The flags of a main-menu item.
    int MenuFlags(const QString& itemName) const;

    QStringList LookupRoles() const;
    static bool BitIsSet(int flags, int bit) { return (flags >> bit) & 1; }

private:
    struct TRow {
        QString role;
        QString subObject;
        int flags;
    };
    std::vector<TRow> Read(const QString& sql) const;
    static int Lookup(const std::vector<TRow>& rows, const QString& subObject, const QStringList& roles);

    TDatabase& database_;
    QString currentRole_;
    QString masterRole_;
    std::vector<TRow> optionRows_;
    std::vector<TRow> menuRows_;
};
