// The module's reading of the period options and what the batch rules are told of the user and the
// periods.
#include "dues/activity/CustDuesActivityDataForm.h"

#include "framework/options/OptionDates.h"
#include "platform/data/DatabaseError.h"

namespace {

// A batch id option as a number; -5 (no default batch) when it holds none.
int BatchIdOf(const QString& text) {
    bool ok = false;
    const int id = text.trimmed().toInt(&ok);
    return ok ? id : -5;
}

}  // namespace

QDate TCustDuesActivityDataForm::OptionPeriod(const QString& name) {
    const QString text = OptionValue ? OptionValue(name).trimmed() : QString();
    if (text.isEmpty())
        return QDate();
    QString typeText = GlobalPeriodTypeString.trimmed();
    if (typeText.isEmpty() && OptionValue)
        typeText = OptionValue(QStringLiteral("PeriodTypeStr")).trimmed();
    const TtvnPeriodType type = PeriodTypeFromString(typeText.isEmpty() ? QStringLiteral("M") : typeText);
    // The options write a period option as a date; older values and some callers give the period text.
    QString error;
    const QDateTime asDate = ParseOptionDate(text, error);
    if (error.isEmpty())
        return asDate.isValid() ? PeriodEndDate(type, asDate.date()) : QDate();
    try {
        return PeriodEndDate(type, StringToPeriod(text, type));
    } catch (const std::exception&) {
        throw EDatabaseError(QStringLiteral("The option %1 holds \"%2\", which is neither a date nor a period. "
                                            "Please correct it in the options.")
                                 .arg(name, text));
    }
}

QDate TCustDuesActivityDataForm::WorkingPeriodDate() {
    const QDate first = OptionPeriod(QStringLiteral("FirstOpenPeriod"));
    const QDate working = OptionPeriod(QStringLiteral("WorkingPeriod"));
    if (!working.isValid() || (first.isValid() && working < first))
        return first;
    return working;
}

TBatchSelectionSettings TCustDuesActivityDataForm::BatchSelectionSettings() {
    TBatchSelectionSettings settings;
    settings.Owner = CurrentUser ? CurrentUser() : QString();
    settings.WorkingPeriod = WorkingPeriodDate();
    QString typeText = GlobalPeriodTypeString.trimmed();
    if (typeText.isEmpty() && OptionValue)
        typeText = OptionValue(QStringLiteral("PeriodTypeStr")).trimmed();
    settings.PeriodType = PeriodTypeFromString(typeText.isEmpty() ? QStringLiteral("M") : typeText);
    settings.Now = QDateTime(Today ? Today() : QDate::currentDate(), QTime::currentTime());
    settings.NameCode = OptionValue ? OptionValue(QStringLiteral("DefaultBatchNameCode")) : QString();
    settings.DefaultBatchID = OptionValue ? BatchIdOf(OptionValue(QStringLiteral("LastBatchID"))) : -5;
    settings.BeforeRetry = BatchLockRetry;
    settings.StoreDefaultBatch = OnLastBatchChosen;
    return settings;
}
