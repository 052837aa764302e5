/*
 * Finds the pay rate and gross wages in force on a date, as the main window's settings ask for
 * them. GetCurrentPayRateAndGross reads the settings first and opens just the queries they call
 * for. Both queries stay open together with the values they were opened for, so repeated calls for
 * the same member, job class and date do not go back to the database.
 */
#include "shell/factories/PayRates.h"

#include "db/connection/tvnDatabase.h"
#include "shell/datamodule/MainFormSettings.h"
#include "shell/datamodule/ShellContext.h"

TPayRates::TPayRates(TShellContext& context) : context_(context) {
    const QString alias = context.Database().DatabaseName;
    GetCurrentJobClassRateQuery.SetName(QStringLiteral("GetCurrentJobClassRateQuery"));
    GetCurrentJobClassRateQuery.SetDatabaseName(alias);
    // Descending order with First 1 picks the newest rate not later than the date. With rates from
    // 1 January and 1 March, a target of 15 February gives the January rate.
    GetCurrentJobClassRateQuery.SetSQLText(QStringLiteral(
        "Select First 1 RATE from JOB_CLASS_Rate where JOB_CLASS_CODE = :JOB_CLASS_CODE and "
        "EFFECTIVE_DATE <= :Target_Date order by EFFECTIVE_DATE DESC"));
    GetCurrentMemberRateQuery.SetName(QStringLiteral("GetCurrentMemberRateQuery"));
    GetCurrentMemberRateQuery.SetDatabaseName(alias);
    GetCurrentMemberRateQuery.SetSQLText(QStringLiteral(
        "Select First 1 RATE, GROSS from MEMBER_Rate where MEMBER_TABLE_ID = :MTID AND "
        "EFFECTIVE_DATE <= :Target_Date order by EFFECTIVE_DATE DESC"));
}

bool TPayRates::GetDefaultGrossWages() {
    return context_.MainFormSettings().DefaultGrossWagesOnNewCharge;
}

void TPayRates::OpenMemberRateQuery(int MTID, const QDateTime& TargetDate) {
    TQuery& query = GetCurrentMemberRateQuery;
    // The Active test comes first because the remembered values mean nothing while the query is
    // closed. A rate saved meanwhile is not seen for the same member and date unless the query is
    // closed first.
    if (query.Active() && openMember_ == MTID && memberDate_ == TargetDate)
        return;
    query.Close();
    query.ParamByName(QStringLiteral("MTID")).SetAsInteger(MTID);
    query.ParamByName(QStringLiteral("Target_Date")).SetAsDateTime(TargetDate);
    query.Open();
    // Remembered after Open, so a failed open does not pass for a usable result.
    openMember_ = MTID;
    memberDate_ = TargetDate;
}

TRateAndGrossRec TPayRates::GetCurrentPayRateAndGross(int MemberTableID, const QString& JobClassCode,
                                                      const QDateTime& TargetDate, bool ForceGrossWages) {
    TRateAndGrossRec result;
    const TMainFormSettings& main = context_.MainFormSettings();
    const bool defaultGross = GetDefaultGrossWages();
    const bool defaultRate = main.DefaultPayrateOnNewCharge;
    // With nothing asked for, no query runs and both amounts stay at their defaults.
    if (!defaultGross && !ForceGrossWages && !defaultRate)
        return result;
    // Source 2 takes the rate from the job class and source 1, below, from the member; with
    // another source no rate is filled in.
    if (defaultRate && main.PayRateSource == 2) {
        TQuery& query = GetCurrentJobClassRateQuery;
        if (!query.Active() || openJobClass_ != JobClassCode || jobClassDate_ != TargetDate) {
            query.Close();
            query.ParamByName(QStringLiteral("JOB_CLASS_CODE")).SetAsString(JobClassCode);
            query.ParamByName(QStringLiteral("Target_Date")).SetAsDateTime(TargetDate);
            query.Open();
            openJobClass_ = JobClassCode;
            jobClassDate_ = TargetDate;
        }
        if (!query.IsEmpty())
            result.MyRate = query.FieldByName(QStringLiteral("RATE"))->AsCurrency();
    }
    const bool memberRate = main.PayRateSource == 1 && defaultRate;
    // A caller that forces gross wages gets them whatever the defaults say.
    if (!memberRate && !defaultGross && !ForceGrossWages)
        return result;
    OpenMemberRateQuery(MemberTableID, TargetDate);
    TQuery& member = GetCurrentMemberRateQuery;
    if (member.IsEmpty())
        return result;
    // The one member row serves both amounts, but each is copied only when wanted: forced gross
    // with source 2 keeps the job class's rate and adds the member's gross.
    if (memberRate)
        result.MyRate = member.FieldByName(QStringLiteral("RATE"))->AsCurrency();
    if (ForceGrossWages || defaultGross)
        result.MyGross = member.FieldByName(QStringLiteral("GROSS"))->AsCurrency();
    return result;
}
