#include "shell/rights/StaffSecurity.h"

namespace {

struct TAreaColumn {
    TSecurityArea area;
    const char* word;
    const char* column;
};

const TAreaColumn kAreas[] = {
    {TSecurityArea::Member, "MEMBER", "MEMBER_SECURITY_LEVEL"},
    {TSecurityArea::Balance, "BALANCE", "BALANCE_SECURITY_LEVEL"},
    {TSecurityArea::System, "SYSTEM", "SYSTEM_SECURITY_LEVEL"},
    {TSecurityArea::Code, "CODE", "CODE_SECURITY_LEVEL"},
    {TSecurityArea::Grievance, "GRIEVANCE", "GRIEVANCE_SECURITY_LEVEL"},
    {TSecurityArea::Reports, "REPORTS", "REPORTS_SECURITY_LEVEL"},
    {TSecurityArea::Referral, "REFERRAL", "REFERRAL_SECURITY_LEVEL"},
    {TSecurityArea::Activity, "ACTIVITY", "ACTIVITY_SECURITY_LEVEL"},
    {TSecurityArea::Employer, "EMPLOYER", "EMPLOYER_SECURITY_LEVEL"},
    {TSecurityArea::Communications, "COMMUNICATIONS", "COMMUNICATIONS_SECURITY_LEVEL"},
};

}  // namespace

TStaffSecurity::TStaffSecurity(const QString& databaseName) {
    SecurityQuery.SetName(QStringLiteral("SecurityQuery"));
    SecurityQuery.SetDatabaseName(databaseName);
    SecurityQuery.SetSQLText(QStringLiteral("Select * from Staff where UserName = :UserName"));
}

QString TStaffSecurity::ColumnOf(TSecurityArea area) {
    return QString::fromLatin1(kAreas[int(area)].column);
}

bool TStaffSecurity::AreaOfWord(const QString& word, TSecurityArea& area) {
    for (const TAreaColumn& entry : kAreas)
        if (word == QLatin1String(entry.word)) {
            area = entry.area;
            return true;
        }
    return false;
}

void TStaffSecurity::Open(const QString& userID) {
    SecurityQuery.Close();
    SecurityQuery.ParamByName(QStringLiteral("UserName")).SetAsString(userID);
    SecurityQuery.Open();
    for (const TAreaColumn& entry : kAreas)
        levels_[int(entry.area)] = SecurityQuery.FindField(QString::fromLatin1(entry.column));
    USERNAME = SecurityQuery.FindField(QStringLiteral("USERNAME"));
    UNRESTRICTEDSSN = SecurityQuery.FindField(QStringLiteral("UNRESTRICTEDSSN"));
}

TField* TStaffSecurity::LevelField(TSecurityArea area) const {
    return levels_[int(area)];
}

int TStaffSecurity::Level(TSecurityArea area) {
    TField* field = levels_[int(area)];
    if (!field || !SecurityQuery.Active() || SecurityQuery.IsEmpty() || field->IsNull())
        return 0;
    return field->AsInteger();
}
