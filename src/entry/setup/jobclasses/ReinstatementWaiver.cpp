/*
 * Records one employer's waiver for a month, or refuses it with EWaiverRefused. Generate reduces
 * the date to its month, looks for an existing row, inserts and commits, and only then builds the
 * message.
 */
#include "entry/setup/jobclasses/ReinstatementWaiver.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"

#include <QLocale>

const QString TReinstatementWaiver::kEmployerRequired = QStringLiteral("Employer name is required");

namespace {

// The C locale keeps the month name in English whatever the workstation's settings.
QString AlreadyWaived(const QString& employer, const QDate& reportDate) {
    return QStringLiteral("Employer %1 already has a reinstatement waiver for the report period of %2.")
            .arg(employer, QLocale::c().toString(reportDate, QStringLiteral("MMMM yyyy")));
}

}  // namespace

TReinstatementWaiver::TReinstatementWaiver(TDatabase& database) : database_(database) {}

// 31 March and 15 March both become 1 March, so the check and the insert use one key per month.
QDate TReinstatementWaiver::ReportDate(const QDate& periodDate) { return QDate(periodDate.year(), periodDate.month(), 1); }

QString TReinstatementWaiver::Generate(const QString& employerCode, const QDate& periodDate) {
    if (employerCode.trimmed().isEmpty())
        throw EWaiverRefused(kEmployerRequired);
    const QDate reportDate = ReportDate(periodDate);
    // Each refusal below is thrown before Commit is reached.
    TTransactionScope scope(database_);
    if (SelectOne(database_, QStringLiteral("select 1 from EMPLOYER_AUTH where EMPLOYER_CODE = :E and AUTH_DATE = :D"),
                  {{"E", employerCode}, {"D", reportDate}})
                .isValid())
        throw EWaiverRefused(AlreadyWaived(employerCode, reportDate));
    try {
        ExecOne(database_, QStringLiteral("insert into EMPLOYER_AUTH (EMPLOYER_CODE, AUTH_DATE) values (:E, :D)"),
                {{"E", employerCode}, {"D", reportDate}});
    } catch (const std::exception& e) {
        // Another workstation wrote the same waiver after the check.
        if (IsKeyViolation(e) || IsLockConflict(e))
            throw EWaiverRefused(AlreadyWaived(employerCode, reportDate));
        throw;
    }
    scope.Commit();
    // Read after the commit because it serves only the message; an employer without a row gives an
    // empty name.
    const QString name =
            SelectOne(database_, QStringLiteral("select EMPLOYER_NAME from EMPLOYER where EMPLOYER_CODE = :E"), {{"E", employerCode}})
                    .toString();
    return QStringLiteral("Reinstatement fees can now be waived for all members working for employer: ") + name +
           QStringLiteral(" for the report period of ") + QLocale::c().toString(reportDate, QStringLiteral("MMMM yyyy"));
}
