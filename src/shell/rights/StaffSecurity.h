#pragma once
// The logged-in user's security levels, one per area of the program, from the user's STAFF row: 0 no
// access, 1 view only, 2 full access. A level the table has no column for, like the levels of a user
// without a STAFF row, reads as 0: what it governs stays hidden.
#include "shell/ShellExport.h"
#include "db/access/NoBDE.h"

#include <QString>

enum class TSecurityArea { Member, Balance, System, Code, Grievance, Reports, Referral, Activity, Employer, Communications };

class OSTRIVO_SHELL_EXPORT TStaffSecurity {
public:
    explicit TStaffSecurity(const QString& databaseName);

    // Reads the user's row again and binds the level fields (null for a column the table lacks).
    void Open(const QString& userID);
    bool IsOpen() { return SecurityQuery.Active(); }

    // The bound field of an area's level; null when STAFF has no such column.
    TField* LevelField(TSecurityArea area) const;
    // The level, 0 when unbound, without a row, or empty.
    int Level(TSecurityArea area);
    // The area word of the screens' table ("MEMBER", "ACTIVITY", ...) to its area; false for others.
    static bool AreaOfWord(const QString& word, TSecurityArea& area);
    static QString ColumnOf(TSecurityArea area);

    // "Select * from Staff where UserName = :UserName"
    TQuery SecurityQuery;
    TField* USERNAME = nullptr;
    TField* UNRESTRICTEDSSN = nullptr;

private:
    TField* levels_[10] = {};
};
