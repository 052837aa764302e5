#pragma once
// The client alert: a short notice posted to the maker's support service as a form-encoded body. The
// validation constant is a setting of the owner-only settings file, enciphered with the application
// key at each send; the acknowledgement is the first reply line, form-decoded and deciphered, which
// must contain "GOT IT". Every failure is raised as EClientAlertError with the firewall message.
#include "shell/ShellExport.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <stdexcept>

class OSTRIVO_SHELL_EXPORT EClientAlertError : public std::runtime_error {
public:
    explicit EClientAlertError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// Letters, digits and ! $ ' ( ) * - . @ _ stay, a space becomes "+", every other byte of the value's
// Latin-1 form "%" and two lower-case hexadecimal digits.
OSTRIVO_SHELL_EXPORT QByteArray FormEncode(const QString& value);
// "+" to a space, "%" and two hexadecimal digits to that byte (read as Latin-1).
OSTRIVO_SHELL_EXPORT QString FormDecode(const QByteArray& text);

class OSTRIVO_SHELL_EXPORT TTVNAlerter {
public:
    QString AppName;
    QString Localcode;
    QString UnionCode;

    // Sends one alert; `replyLines` receives the deciphered acknowledgement.
    void SendAlert(const QString& code, const QString& subCode, const QString& data, QStringList& replyLines);
    void SendAlert(const QString& code, const QString& subCode, const QString& data);

    // The form body of one alert (the fields in the service's order), for the given local time.
    QByteArray AlertBody(const QString& code, const QString& subCode, const QString& data,
                         const QDateTime& localTime) const;

    const QStringList& ResultStrings() const { return resultStrings_; }

private:
    QStringList resultStrings_;
};

OSTRIVO_SHELL_EXPORT void SendClientAlert(const QString& appName, const QString& localCode, const QString& unionCode,
                     const QString& code, const QString& subCode, const QString& data,
                     QStringList* replyLines = nullptr);
