/*
 * Loads the automatic e-mail settings from OPTION_VALUE rows and saves them back, one row per
 * option. Save turns each setting into a TOptionWrite, checks all lengths, then passes them to
 * Write inside one transaction; Load gathers the rows into a map and converts them, using factory
 * values where a number is missing or unreadable. The password is sealed on the way in and opened
 * on the way out, so the other code here handles its stored form as ordinary text.
 */
#include "comms/forms/AutoEmailOptions.h"

#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/crypto/InstallationCipher.h"
#include "platform/data/DatabaseError.h"
#include "shell/administration/AdminSql.h"

#include <QMap>

namespace {

// The codes as the option catalogue spells them; rows are found whatever their case.
const QString kMethod = QStringLiteral("AutoEmailMethod");
const QString kUserName = QStringLiteral("AutoEmailUserName");
const QString kPassword = QStringLiteral("AutoEmailPassword");
const QString kHost = QStringLiteral("AutoEmailHost");
const QString kHeloName = QStringLiteral("AutoEmailHeloName");
const QString kFrom = QStringLiteral("AutoEmailFrom");
const QString kPort = QStringLiteral("AutoEmailPort");
const QString kUseEncryption = QStringLiteral("AutoEmailUseEncryption");
const QString kTimes = QStringLiteral("AutoEmailTimes");

// Compared with QString::size(), which counts UTF-16 units: 255 passes, 256 is refused.
constexpr int kValueColumnLength = 255;

enum class TKind { Text, Integer, Boolean };

struct TOptionWrite {
    QString code;
    TKind kind;
    // The value as stored, and whether it equals the option's factory default.
    QString stored;
    // A default needs no new row, but an existing row is still updated to it.
    bool isDefault;
    // What the refusal of a value too long names.
    QString caption;
};

TOptionWrite Text(const QString& code, const QString& value, const QString& caption) {
    return {code, TKind::Text, value, value.isEmpty(), caption};
}
// Zero stands for "not set" and is replaced by the factory value: port 0 is stored as "25" and
// counts as default, while port 587 is stored as "587" and does not.
TOptionWrite Integer(const QString& code, int value, int factory) {
    const int stored = value == 0 ? factory : value;
    return {code, TKind::Integer, QString::number(stored), stored == factory, code};
}
TOptionWrite Boolean(const QString& code, bool value) {
    return {code, TKind::Boolean, value ? QStringLiteral("True") : QStringLiteral("False"), !value, code};
}

void Write(TDatabase& database, const TOptionWrite& option) {
    // This test must stay ahead of the statements: Save calls Write with an over-long value
    // outside its transaction just to raise this refusal.
    if (option.stored.size() > kValueColumnLength)
        throw EAutoEmailOptionsError(QStringLiteral("The %1 is too long: at most %2 characters are kept; nothing was saved.")
                                         .arg(option.caption)
                                         .arg(kValueColumnLength));
    // Update first, insert only when no row matched. The upper-case comparison finds a row
    // whatever its spelling, so a differently cased code does not get a second row.
    // USER_CAN_OVERRIDE of an existing row is left as it is.
    const int updated = ExecOne(database,
                                QStringLiteral("update OPTION_VALUE set OPTION_VALUE = :VALUE where UPPER(OPTION_CODE) = :CODE"),
                                {{QStringLiteral("VALUE"), option.stored}, {QStringLiteral("CODE"), option.code.toUpper()}});
    // Example: with no port row, 25 ends here and Load falls back to 25 by itself; 587 goes on to
    // the insert.
    if (updated > 0 || option.isDefault)
        return;
    try {
        ExecOne(database,
                QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE, USER_CAN_OVERRIDE) values (:CODE, :VALUE, 'F')"),
                {{QStringLiteral("CODE"), option.code}, {QStringLiteral("VALUE"), option.stored}});
    } catch (const std::exception& e) {
        // Names the option that failed, which the database message alone may not do. A failure of
        // the update above is passed on unchanged.
        throw EAutoEmailOptionsError(QStringLiteral("The option %1 could not be stored: %2\nNothing was saved.")
                                         .arg(option.code, ExceptionMessage(e)));
    }
}

}  // namespace

// Reads all options with one query. A password that cannot be opened does not stop the load: the
// reason is kept in passwordProblem_ and the remaining settings are still filled in.
TAutoEmailSettings TAutoEmailOptionStore::Load() {
    QMap<QString, QString> rows;
    for (const QVariantMap& row :
         SelectRows(database_, QStringLiteral("select OPTION_CODE, OPTION_VALUE from OPTION_VALUE "
                                              "where UPPER(OPTION_CODE) starting with 'AUTOEMAIL'")))
        rows.insert(row.value(QStringLiteral("OPTION_CODE")).toString().toUpper(),
                    row.value(QStringLiteral("OPTION_VALUE")).toString());
    // Keys were put in upper case above, so each lookup must do the same. A missing row gives
    // empty text.
    const auto text = [&](const QString& code) { return rows.value(code.toUpper()); };
    // Missing, empty or non-numeric text gives the factory value: " 587 " reads as 587, "abc" as
    // the factory number. A stored "0" is a valid number and is returned as 0.
    const auto integer = [&](const QString& code, int factory) {
        if (!rows.contains(code.toUpper()))
            return factory;
        bool ok = false;
        const int value = rows.value(code.toUpper()).trimmed().toInt(&ok);
        return ok ? value : factory;
    };
    // Anything but "true", in any case and with outer blanks ignored, is false, including a
    // missing row.
    const auto boolean = [&](const QString& code) { return text(code).trimmed().toUpper() == QLatin1String("TRUE"); };

    TAutoEmailSettings settings;
    settings.mailMethod = integer(kMethod, 4);
    settings.userName = text(kUserName);
    // Cleared on each load so that an earlier failure is not reported for a password that now
    // opens or is absent.
    passwordProblem_.clear();
    const QString storedPassword = text(kPassword);
    if (!storedPassword.isEmpty()) {
        try {
            settings.password = OpenSealedText(storedPassword);
        } catch (const std::exception& e) {
            passwordProblem_ = QStringLiteral("The stored password cannot be read (%1); please enter it again.")
                                   .arg(ExceptionMessage(e));
        }
    }
    settings.mailHost = text(kHost);
    settings.heloName = text(kHeloName);
    settings.from = text(kFrom);
    settings.port = integer(kPort, 25);
    settings.useEncryption = boolean(kUseEncryption);
    settings.times = text(kTimes);
    return settings;
}

// An empty password is written as empty text, unsealed, and replaces the one in an existing row.
void TAutoEmailOptionStore::Save(const TAutoEmailSettings& settings) {
    TOptionWrite password = Text(kPassword, QString(), QStringLiteral("password"));
    if (!settings.password.isEmpty()) {
        // The length check therefore applies to the sealed text, not to what was typed. The
        // password entry must be complete before the array below copies it.
        password.stored = SealWithInstallationKey(settings.password);
        password.isDefault = false;
    }
    const TOptionWrite writes[] = {
        Text(kUserName, settings.userName, QStringLiteral("user name")),
        password,
        Text(kHost, settings.mailHost, QStringLiteral("mail server")),
        Text(kHeloName, settings.heloName, QStringLiteral("internet address")),
        Integer(kMethod, settings.mailMethod, 4),
        Text(kFrom, settings.from, QStringLiteral("\"Email From:\" address")),
        Text(kTimes, settings.times, QStringLiteral("trigger time list")),
        Integer(kPort, settings.port, 25),
        Boolean(kUseEncryption, settings.useEncryption),
    };
    // Checked before the first write, so that a refusal says so without a rollback to explain.
    for (const TOptionWrite& option : writes)
        if (option.stored.size() > kValueColumnLength)
            Write(database_, option);
    // All nine writes share this scope. An exception from any of them leaves before Commit, so the
    // options are stored together or not at all.
    TTransactionScope scope(database_);
    for (const TOptionWrite& option : writes)
        Write(database_, option);
    scope.Commit();
}
