/*
 * Collects the rights of the logged-in user into one value object. ForCurrentUser opens the
 * security levels under the upper-cased user name, copies six of them and adds the result of
 * CheckedSysdbaLogin. The object is a snapshot, so a later change of login or levels shows only in
 * a newly built one.
 */
#include "records/helper/MemberRights.h"

#include "db/connection/tvnDatabase.h"
#include "db/login/ServiceAccount.h"
#include "shell/datamodule/data.h"

TMemberRights::TMemberRights(int member, int reports, int referral, int activity, int system, int grievance,
                             bool sysdba)
    : member_(member), reports_(reports), referral_(referral), activity_(activity), system_(system),
      grievance_(grievance), sysdba_(sysdba) {}

TMemberRights TMemberRights::ForCurrentUser() {
    TDataForm* data = DataForm();
    if (!data || !data->DatabaseOV())
        return {};
    TStaffSecurity& security = data->Security();
    const QString user = data->CurrentUserID();
    // STAFF keeps the login in capitals, as the login compares it.
    if (!user.isEmpty())
        security.Open(user.toUpper());
    return TMemberRights(security.Level(TSecurityArea::Member), security.Level(TSecurityArea::Reports),
                         security.Level(TSecurityArea::Referral), security.Level(TSecurityArea::Activity),
                         security.Level(TSecurityArea::System), security.Level(TSecurityArea::Grievance),
                         CheckedSysdbaLogin(*data->DatabaseOV()));
}

int TMemberRights::Level(TSecurityArea area) const {
    switch (area) {
    case TSecurityArea::Member: return member_;
    case TSecurityArea::Reports: return reports_;
    case TSecurityArea::Referral: return referral_;
    case TSecurityArea::Activity: return activity_;
    case TSecurityArea::System: return system_;
    case TSecurityArea::Grievance: return grievance_;
    // An area without a member here counts as no access, so Full and AtLeastView refuse it to all
    // but SYSDBA.
    default: return 0;
    }
}

bool CheckedSysdbaLogin(const TtvnDatabase& database) {
    // The name alone proves nothing; without the new login and its success the answer is false.
    return database.UseNewLogin && database.LoginOK() &&
           IsDatabaseAdminUser(database.CurrentUserID());
}
