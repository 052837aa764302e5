/*
 * Carries mail settings between the mail component and two stores, with TMailSettings as the
 * common form. ApplyTo and From copy between the struct and the component, while each namespace
 * has a Load and a Save for its own store. A new setting therefore has to be added to both copies
 * and to the Load and Save of each store, or it is lost on one of the ways. The TLS switch differs
 * from the other values: it is static in the component class, so applying one form's settings
 * changes it for the whole process.
 */
#include "comms/forms/MailSettings.h"

#include "comms/mail/MailMsg.h"
#include "db/crypto/HashUtils.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "platform/data/DatabaseError.h"
#include "platform/settings/SecretSettings.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

void TMailSettings::ApplyTo(TtvnMailMsg& mail) const {
    mail.SetMailMethod(mailMethod);
    mail.UserName = userName;
    mail.Password = password;
    mail.MailHost = mailHost;
    mail.HeloName = heloName;
    mail.SetFrom(from);
    mail.ReplyToName = replyToName;
    mail.SetReplyToEmail(replyToEmail);
    mail.Port = port;
    mail.UseEncryption = useEncryption;
    // The TLS switch is the process's: it gates the mail workers of every component.
    TtvnMailMsg::SetUseOpenSsl(useOpenSsl);
}

// The counterpart of ApplyTo: it reads back the values the component now holds, which may differ
// from those applied where a setter adjusts them. The TLS switch comes from the process-wide
// setting, not from this component.
TMailSettings TMailSettings::From(TtvnMailMsg& mail) {
    TMailSettings settings;
    settings.userName = mail.UserName;
    settings.password = mail.Password;
    settings.mailHost = mail.MailHost;
    settings.heloName = mail.HeloName;
    settings.from = mail.From();
    settings.port = mail.Port;
    settings.useEncryption = mail.UseEncryption;
    settings.mailMethod = mail.MailMethod();
    settings.replyToName = mail.ReplyToName;
    settings.replyToEmail = mail.ReplyToEmail();
    settings.useOpenSsl = TtvnMailMsg::UseOpenSsl();
    return settings;
}

namespace {

QString TrueFalse(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
// Case and surrounding blanks do not matter, so " true " counts as true. Any other text, an empty
// one included, is false, which is also what a missing key gives.
bool IsTrueText(const QString& text) { return text.trimmed().compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) == 0; }

}  // namespace

namespace mail_info_file {

QString DefaultFileName() { return QDir(TSecretSettings::Folder()).filePath(QStringLiteral("tvnMailInfo.ini")); }

// Reads all lines into a table first, so the order of the keys in the file does not matter and
// unknown keys are ignored. Only the method is required; a missing text value reads as empty.
TMailSettings Load(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EMailSettingsError(QStringLiteral("The mail settings file %1 cannot be read.").arg(fileName));
    QHash<QString, QString> values;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        // Only the first equals sign separates, so "Password=ab==" gives the key "Password" and
        // the value "ab==". Lines without a sign, or with nothing before it, are skipped. If a key
        // occurs twice, the later line wins.
        if (equals > 0)
            values.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    bool numeric = false;
    // A missing key yields an empty string, which toInt also reports as not numeric, so one check
    // covers both cases.
    const int method = values.value(QStringLiteral("MailMethod")).toInt(&numeric);
    if (!numeric)
        throw EMailSettingsError(QStringLiteral("The mail settings file %1 names no mail method.").arg(fileName));
    TMailSettings settings;
    settings.mailMethod = method;
    settings.userName = values.value(QStringLiteral("UserName"));
    try {
        settings.password = DecryptWithAppKeyIfNotEmpty(values.value(QStringLiteral("Password")));
    } catch (const std::exception&) {
        // An unreadable password does not stop the load; the other settings stay usable and the
        // password can be entered again.
        settings.password.clear();
    }
    settings.mailHost = values.value(QStringLiteral("MailHost"));
    settings.heloName = values.value(QStringLiteral("HeloName"));
    settings.from = values.value(QStringLiteral("EMailFrom"));
    const QString port = values.value(QStringLiteral("Port"));
    // A missing or empty port means 25; "Port=587" gives 587.
    settings.port = port.isEmpty() ? 25 : port.toInt();
    settings.useEncryption = IsTrueText(values.value(QStringLiteral("Encrypted")));
    settings.replyToName = values.value(QStringLiteral("ReplyToName"));
    settings.replyToEmail = values.value(QStringLiteral("ReplyToEmail"));
    settings.useOpenSsl = IsTrueText(values.value(QStringLiteral("UseOpenSsl")));
    return settings;
}

void Save(const QString& fileName, const TMailSettings& s) {
    // The key names must match those Load looks up. An empty password is written as an empty value
    // without being enciphered, the case that DecryptWithAppKeyIfNotEmpty allows for on reading.
    const QStringList lines = {
        QStringLiteral("UserName=") + s.userName,
        QStringLiteral("Password=") + (s.password.isEmpty() ? QString() : EncryptWithAppKey(s.password)),
        QStringLiteral("MailHost=") + s.mailHost,
        QStringLiteral("HeloName=") + s.heloName,
        QStringLiteral("EMailFrom=") + s.from,
        QStringLiteral("Port=") + QString::number(s.port),
        QStringLiteral("Encrypted=") + TrueFalse(s.useEncryption),
        QStringLiteral("MailMethod=") + QString::number(s.mailMethod),
        QStringLiteral("ReplyToName=") + s.replyToName,
        QStringLiteral("ReplyToEmail=") + s.replyToEmail,
        QStringLiteral("UseOpenSsl=") + TrueFalse(s.useOpenSsl),
    };
    try {
        // Made owner-only before anything is written into it.
        TSecretSettings::MakeOwnerOnlyFile(fileName);
    } catch (const std::exception& e) {
        // Turned into the settings error so that callers have one exception type to handle for a
        // failed save.
        throw EMailSettingsError(ExceptionMessage(e));
    }
    // QSaveFile writes to a temporary file and puts it in place of the old one at commit, so a
    // failed write leaves the previous settings intact.
    QSaveFile file(fileName);
    file.setDirectWriteFallback(false);
    // The steps run in this order and stop at the first failure. The permissions are set before
    // commit because the temporary file becomes the settings file, so its access rights are the
    // ones that remain.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write((lines.join(u'\n') + u'\n').toUtf8()) < 0 ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || !file.commit())
        throw EMailSettingsError(QStringLiteral("The mail settings file %1 cannot be written.").arg(fileName));
}

}  // namespace mail_info_file

namespace email_options {

namespace {
TtvnOptionItem* Option(const char* name) { return GetOption(QString::fromLatin1(name), false); }
}  // namespace

// Reads option by option; apart from the password and the TLS switch, a failing option ends the
// load with the store's own exception.
TMailSettings Load() {
    TMailSettings settings;
    settings.mailMethod = Option("EMailMethod")->AsInteger();
    settings.userName = Option("EMailUserName")->AsString();
    // The option store deciphers the secret; one it cannot read has no value.
    try {
        settings.password = Option("EMailPassword")->AsString();
    } catch (const std::exception&) {
        settings.password.clear();
    }
    settings.mailHost = Option("EMailHost")->AsString();
    settings.heloName = Option("EMailHeloName")->AsString();
    settings.from = Option("EMailFrom")->AsString();
    settings.port = Option("EMailPort")->AsInteger();
    settings.useEncryption = Option("EMailUseEncryption")->AsBoolean();
    settings.replyToName = Option("EMailReplyToName")->AsString();
    settings.replyToEmail = Option("EMailReplyToEmail")->AsString();
    try {
        settings.useOpenSsl = Option("MailUseOpenSSL")->AsBoolean();
    } catch (const std::exception&) {
        settings.useOpenSsl = false;
    }
    return settings;
}

// The options are written one after another, so an exception partway leaves the earlier ones
// already set.
void Save(const TMailSettings& settings) {
    Option("EMailUserName")->SetAsString(settings.userName);
    Option("EMailPassword")->SetAsString(settings.password);
    Option("EMailHost")->SetAsString(settings.mailHost);
    Option("EMailHeloName")->SetAsString(settings.heloName);
    Option("EMailMethod")->SetAsInteger(settings.mailMethod);
    Option("EMailFrom")->SetAsString(settings.from);
    Option("EMailPort")->SetAsInteger(settings.port);
    Option("EMailUseEncryption")->SetAsBoolean(settings.useEncryption);
    Option("EMailReplyToName")->SetAsString(settings.replyToName);
    Option("EMailReplyToEmail")->SetAsString(settings.replyToEmail);
    try {
        // Only an administrator's value is kept; for anyone else it stays this session's.
        TtvnOptionItem* openSsl = Option("MailUseOpenSSL");
        // Writing only a changed value keeps an ordinary save from asking for a right the user may
        // not have.
        if (openSsl->AsBoolean() != settings.useOpenSsl)
            openSsl->SetAsBoolean(settings.useOpenSsl);
    } catch (const std::exception&) {
    }
}

}  // namespace email_options
