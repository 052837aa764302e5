/*
 * Writes and reads report values by a trimmed, upper-cased control name. Storing runs every check
 * before its transaction opens, then tries an update and inserts only when no row was changed.
 * Reading builds its key in the same way, so differences in case or outer blanks still lead to the
 * same row.
 */
#include "reports/catalogue/ReportValueChange.h"

#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "framework/options/CustMainOption.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "shell/options/OptionCatalogue.h"

namespace {
// Both limits are compared with QString::size, which counts UTF-16 units: a value of 255 passes,
// one of 256 is refused.
constexpr int kCodeLength = 64;
constexpr int kValueLength = 255;
}  // namespace

// Asks three sources in turn and stops at the first match: the declarations, the generic defaults,
// then the options held by the global option form.
bool IsProgramOptionName(const QString& name) {
    if (EffectiveDeclaration(name))
        return true;
    for (const TGenericOptionDefault& generic : GenericOptionDefaults())
        if (QString::fromLatin1(generic.name).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    // The form may be absent, and then the first two sources alone decide.
    TCustomMainOptionForm* form = GlobalOptionForm();
    if (!form || !form->Options)
        return false;
    for (int i = 0; i < form->Options->OptionCount(); ++i)
        if (auto* item = form->Options->OptionAt(i); item && item->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void StoreReportValue(TDatabase& database, const QString& controlName, const QString& value) {
    // " edFrom " becomes "EDFROM". The checks and both statements use this form, so outer blanks
    // don't count towards the length, while the messages quote the name as it was given.
    const QString code = controlName.trimmed().toUpper();
    if (code.isEmpty())
        throw EReportValueRefused(QStringLiteral("This control has no name, so its value cannot be kept."));
    if (IsProgramOptionName(code))
        throw EReportValueRefused(QStringLiteral("\"") + controlName +
                                  QStringLiteral("\" is the name of an option of the program; a report value cannot "
                                                 "be kept under it."));
    if (code.size() > kCodeLength)
        throw EReportValueRefused(QStringLiteral("The name \"") + controlName + QStringLiteral("\" is longer than ") +
                                  QString::number(kCodeLength) + QStringLiteral(" characters."));
    if (value.size() > kValueLength)
        throw EReportValueRefused(QStringLiteral("The report value is longer than ") + QString::number(kValueLength) +
                                  QStringLiteral(" characters."));
    // Update and insert share this scope, and an exception from either leaves before Commit is
    // reached.
    TTransactionScope scope(database);
    const TSqlParamValues values{{QStringLiteral("OPTION_CODE"), code}, {QStringLiteral("OPTION_VALUE"), value}};
    const int changed = ExecOne(database,
                                QStringLiteral("update OPTION_VALUE set OPTION_VALUE = :OPTION_VALUE "
                                               "where upper(OPTION_CODE) = :OPTION_CODE"),
                                values);
    // The update compares upper(OPTION_CODE), so a row stored in mixed case is changed in place
    // and keeps its spelling; only a code with no row at all is inserted, in capitals.
    if (changed == 0)
        ExecOne(database,
                QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values (:OPTION_CODE, :OPTION_VALUE)"),
                values);
    scope.Commit();
}

QString StoredReportValue(TDatabase& database, const QString& controlName) {
    return SelectOne(database,
                     QStringLiteral("select first 1 OPTION_VALUE from OPTION_VALUE where upper(OPTION_CODE) = :OPTION_CODE"),
                     {{QStringLiteral("OPTION_CODE"), controlName.trimmed().toUpper()}})
        .toString();
}
