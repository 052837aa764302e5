/*
 * Reads and writes options by name through up to three places: the option form's items when the
 * option exists there, values kept in memory for this session, and the OPTION_VALUE table. Reading
 * falls back to a built-in factory default when none of them has the option. The typed readers all
 * go through Value and convert its text, so they follow the same order. Secret options are sealed
 * on their way into the table and opened on their way out.
 */
#include "shell/options/ShellOptions.h"

#include "db/access/NoBDE.h"
#include "db/access/TransactionScope.h"
#include "db/crypto/InstallationCipher.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "platform/crypto/Crypto.h"
#include "shell/options/OptionAccessor.h"
#include "shell/options/OptionCatalogue.h"

#include <QDateTime>

namespace {

struct TKnownOption {
    const char* name;
    const char* factoryDefault;
    bool personal;
};

// The options the shell's services use, with their factory defaults and whether users keep personal
// values of them.
const TKnownOption kKnownOptions[] = {
    {"BatchAddressEnabled", "False", false},
    {"BatchDivisionEnabled", "False", false},
    {"FirstOpenPeriod", "2/28/2001", false},
    {"GrievanceEnabled", "False", false},
    {"LastBatchID", "0", true},
    {"LastBookReorder", "", false},
    {"ReregMethod", "3", false},
    {"UseObjectAccessSecurity", "False", false},
    {"UseOldBadBalanceCalculation", "False", false},
    {"WorkingPeriod", "3/31/2001", true},
};

// Names match without regard to case; null means the option is not in the table above, which
// callers treat as no default and not personal.
const TKnownOption* Known(const QString& name) {
    for (const TKnownOption& option : kKnownOptions)
        if (name.compare(QLatin1String(option.name), Qt::CaseInsensitive) == 0)
            return &option;
    return nullptr;
}

// Whole seconds only: milliseconds are dropped when a time is stored. DateTimeValue tries this
// format first, so what SetDateTimeValue writes reads back.
const QString kDateTimeFormat = QStringLiteral("MM/dd/yyyy hh:mm:ss");

// A secret's row holds it enciphered under the installation's key, as the option store keeps it.
bool IsSecret(const QString& name) {
    // An option without a declaration counts as not secret and is stored as plain text.
    const TOptionDeclaration* declaration = EffectiveDeclaration(name);
    return declaration && declaration->Has(ofSecret);
}

}  // namespace

TShellOptions::TShellOptions(TDatabase& database) : database_(database) {}

QString TShellOptions::FactoryDefault(const QString& name) {
    const TKnownOption* option = Known(name);
    return option ? QString::fromLatin1(option->factoryDefault) : QString();
}

bool TShellOptions::IsPersonal(const QString& name) const {
    const TKnownOption* option = Known(name);
    return option && option->personal;
}

// `found` tells a missing row from a row with an empty value; Value uses the factory default for
// the first and returns the empty text for the second.
QString TShellOptions::StoredValue(const QString& name, bool& found) {
    TQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQLText(QStringLiteral("select OPTION_VALUE from OPTION_VALUE where UPPER(OPTION_CODE) = :CODE"));
    query.ParamByName(QStringLiteral("CODE")).SetAsString(name.toUpper());
    query.Open();
    found = !query.IsEmpty();
    QString value = found ? query.Fields()[0]->AsString() : QString();
    query.Close();
    if (found && IsSecret(name)) {
        try {
            return OpenSealedText(value);
        } catch (const ECryptoError& e) {
            // The error is raised again with the option's name, so that the reader learns which
            // value cannot be opened.
            throw EtvnOptionError(QStringLiteral("The value of option %1 cannot be read: %2").arg(name, e.Message()));
        }
    }
    return value;
}

QString TShellOptions::Value(const QString& name) {
    if (OptionExists(name))
        return FindOption(name)->AsString();
    // Session values are keyed by the upper-case name, as SetValue stores them, and come before
    // the table row: a personal value set in this session hides the stored one.
    auto session = sessionValues_.find(name.toUpper());
    if (session != sessionValues_.end())
        return session->second;
    bool found = false;
    QString value = StoredValue(name, found);
    return found ? value : FactoryDefault(name);
}

// The empty check must come before value[0]. "True" and "yes" are on; "1" and "False" are off.
bool TShellOptions::IsOn(const QString& name) {
    const QString value = Value(name).trimmed();
    return !value.isEmpty() && QStringLiteral("TtYy").contains(value[0]);
}

QDate TShellOptions::DateValue(const QString& name) {
    return DateTimeValue(name).date();
}

QDateTime TShellOptions::DateTimeValue(const QString& name) {
    const QString value = Value(name).trimmed();
    // The first format that fits wins, so month first goes before day first: 03/04/2001 is March
    // 4, while 13/04/2001 fails as a month and is read as April 13. Formats without a time give
    // midnight.
    for (const QString& format : {kDateTimeFormat, QStringLiteral("M/d/yyyy h:mm:ss"), QStringLiteral("M/d/yyyy"),
                                  QStringLiteral("d/M/yyyy"), QStringLiteral("M-d-yyyy")}) {
        const QDateTime read = QDateTime::fromString(value, format);
        // The date and time are relabelled as UTC, not converted: 14:30:00 stays 14:30:00.
        if (read.isValid())
            return QDateTime(read.date(), read.time(), Qt::UTC);
    }
    return QDateTime();
}

// Text such as "12a", an empty value and a number too large for int all give 0.
int TShellOptions::IntValue(const QString& name) {
    bool ok = false;
    const int value = Value(name).trimmed().toInt(&ok);
    return ok ? value : 0;
}

void TShellOptions::SetValue(const QString& name, const QString& value) {
    if (OptionExists(name)) {
        TtvnOptionItem* item = FindOption(name);
        // An office-wide value is written as the administrator's; set in the personal mode the store is
        // in, it would live in memory only.
        if (item->OptionType() != otPersonalOverrideOK && GlobalMainOptionForm()) {
            ::SetOptionValue(value, name, false, &database_);
            return;
        }
        item->SetAsString(value);
        return;
    }
    // Without the option form a personal value lives in sessionValues_ and is gone with this
    // object; other options go to their row.
    if (IsPersonal(name)) {
        sessionValues_[name.toUpper()] = value;
        return;
    }
    WriteRow(name, value);
}

void TShellOptions::SetAdministratorValue(const QString& name, const QString& value) {
    if (OptionExists(name) && GlobalMainOptionForm()) {
        SetOptionValue(value, name, true, &database_);
        return;
    }
    WriteRow(name, value);
}

void TShellOptions::WriteRow(const QString& name, const QString& value) {
    TTransactionScope scope(database_);
    TQuery update;
    update.SetDatabaseName(database_.DatabaseName);
    update.SetSQLText(QStringLiteral("update or insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values (:CODE, :VALUE) "
                                     "matching (OPTION_CODE)"));
    const TKnownOption* known = Known(name);
    // MATCHING compares the code exactly, so a known option is written under its listed spelling:
    // "workingperiod" and "WorkingPeriod" reach the same row. Other names are written as given.
    update.ParamByName(QStringLiteral("CODE")).SetAsString(known ? QString::fromLatin1(known->name) : name);
    // Must stay the counterpart of StoredValue, which opens the sealed text of the same options.
    update.ParamByName(QStringLiteral("VALUE")).SetAsString(IsSecret(name) ? SealWithInstallationKey(value) : value);
    update.ExecSQL();
    scope.Commit();
}

// An invalid time becomes empty text, which DateTimeValue reads back as a null time.
void TShellOptions::SetDateTimeValue(const QString& name, const QDateTime& value) {
    SetValue(name, value.toString(kDateTimeFormat));
}
