#pragma once
// The member screen's rights: the logged-in user's STAFF security levels per area (0 no access, 1
// view, 2 full). The database administrator "SYSDBA" passes every test, but only after the
// program's own checked login (a user name taken at login whose password the program verified);
// a connection that merely names SYSDBA passes nothing.
#include "records/RecordsExport.h"
#include "shell/rights/StaffSecurity.h"

class TtvnDatabase;

class OSTRIVO_RECORDS_EXPORT TMemberRights {
public:
    TMemberRights() = default;
    TMemberRights(int member, int reports, int referral, int activity, int system, int grievance, bool sysdba);
    // The levels of the data module's logged-in user; all 0 without a data module.
    static TMemberRights ForCurrentUser();

    int Level(TSecurityArea area) const;
    bool IsSysdba() const { return sysdba_; }
    // Level 2, or SYSDBA.
    bool Full(TSecurityArea area) const { return sysdba_ || Level(area) == 2; }
    // Level 1 or 2, or SYSDBA.
    bool AtLeastView(TSecurityArea area) const { return sysdba_ || Level(area) >= 1; }
    // MEMBER_SECURITY_LEVEL 1 and not SYSDBA.
    bool ViewOnlyMember() const { return !sysdba_ && member_ == 1; }
    // MEMBER_SECURITY_LEVEL 0 and not SYSDBA: the member records are closed to the user.
    bool NoMemberAccess() const { return !sysdba_ && member_ == 0; }

private:
    int member_ = 0, reports_ = 0, referral_ = 0, activity_ = 0, system_ = 0, grievance_ = 0;
    bool sysdba_ = false;
};

// The user logged in as the database administrator through the program's checked login.
OSTRIVO_RECORDS_EXPORT bool CheckedSysdbaLogin(const TtvnDatabase& database);
