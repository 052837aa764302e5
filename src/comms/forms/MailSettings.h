#pragma once
// The mail settings one e-mail form keeps for its mail component, and the two stores the forms keep
// them in: the settings file "tvnMailInfo.ini" of the plain form (owner-only, in the user's settings
// folder) and the user's EMail options of the program's form.
#include "comms/CommsExport.h"

#include <QString>
#include <stdexcept>

class TtvnMailMsg;

struct OSTRIVO_COMMS_EXPORT TMailSettings {
    QString userName;
    QString password;
    QString mailHost;
    QString heloName;
    QString from;
    int port = 25;
    bool useEncryption = false;
    int mailMethod = 4;
    QString replyToName;
    QString replyToEmail;
    bool useOpenSsl = false;

    bool operator==(const TMailSettings&) const = default;

    // Method first, so that the component cleans the sender up for it.
    void ApplyTo(TtvnMailMsg& mail) const;
    static TMailSettings From(TtvnMailMsg& mail);
};

// Settings that cannot be read: the send offers the settings screen with this message.
class OSTRIVO_COMMS_EXPORT EMailSettingsError : public std::runtime_error {
public:
    explicit EMailSettingsError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// "tvnMailInfo.ini": one "key=value" line per setting, in a fixed order; the password in the
// program's protected form.
namespace mail_info_file {
// The user's settings folder + "tvnMailInfo.ini".
OSTRIVO_COMMS_EXPORT QString DefaultFileName();
// Raises EMailSettingsError for a missing file or a missing or non-numeric MailMethod. A password
// that cannot be decoded reads as empty.
OSTRIVO_COMMS_EXPORT TMailSettings Load(const QString& fileName);
// Written owner-only (0600); raises EMailSettingsError when it cannot be.
OSTRIVO_COMMS_EXPORT void Save(const QString& fileName, const TMailSettings& settings);
}  // namespace mail_info_file

// The user's EMail options through the option accessor. The password option is a secret of the option
// store: its shared value is kept enciphered, a personal one only in the owner-only secret file.
namespace email_options {
// A password that cannot be read gives an empty one; an unreadable MailUseOpenSSL gives false.
OSTRIVO_COMMS_EXPORT TMailSettings Load();
// Writes every option; MailUseOpenSSL only where the user may set it (a refusal there is ignored).
// Other failures of the store pass to the caller.
OSTRIVO_COMMS_EXPORT void Save(const TMailSettings& settings);
}  // namespace email_options
