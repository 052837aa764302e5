#pragma once
// One mail from any screen, through a temporary TtvnEmailForm made for it and freed afterwards. A
// failure reaches the caller as EtvnMailException "Error: Email failed due to: " + its message; the
// silent abort of a cancelled compose dialog or of settings that cannot be loaded passes on as EAbort.
// The quiet routines raise the mail component's problems instead of showing them and never use Bcc
// mode. `host` answers the form's questions (the screen when none is given).
#include "comms/CommsExport.h"
#include "comms/forms/EmailFormHost.h"

#include <QString>
#include <QStringList>
#include <memory>

// Attachment is one file path or empty.
OSTRIVO_COMMS_EXPORT void SendEmailWithAttachment(const QString& SendTo, const QString& SendFrom, const QString& SendSubject,
                                                  const QString& SendBody, const QString& SendCC, const QString& SendBCC,
                                                  const QString& Attachment, bool AllowUserEdit, bool HTMLFormat,
                                                  const QString& ReplyToName, const QString& ReplyToEmail, bool UseBCCMode,
                                                  std::shared_ptr<IEmailFormHost> host = nullptr);
OSTRIVO_COMMS_EXPORT void SendEmailThroughForm(const QString& SendTo, const QString& SendFrom, const QString& SendSubject,
                                               const QString& SendBody, const QString& SendCC, const QString& SendBCC,
                                               const QStringList& AttachmentList, bool AllowUserEdit, bool HTMLFormat,
                                               const QString& ReplyToName, const QString& ReplyToEmail, bool UseBCCMode,
                                               int EmailMethod, std::shared_ptr<IEmailFormHost> host = nullptr);
OSTRIVO_COMMS_EXPORT void SendEmailQuietly(const QString& SendTo, const QString& SendFrom, const QString& SendSubject,
                                           const QString& SendBody, const QString& SendCC, const QString& SendBCC,
                                           const QString& Attachment, bool AllowUserEdit, bool HTMLFormat,
                                           const QString& ReplyToName, const QString& ReplyToEmail,
                                           std::shared_ptr<IEmailFormHost> host = nullptr);
OSTRIVO_COMMS_EXPORT void SendEmailQuietlyThroughForm(const QString& SendTo, const QString& SendFrom,
                                                      const QString& SendSubject, const QString& SendBody,
                                                      const QString& SendCC, const QString& SendBCC,
                                                      const QStringList& AttachmentList, bool AllowUserEdit,
                                                      bool HTMLFormat, const QString& ReplyToName,
                                                      const QString& ReplyToEmail,
                                                      std::shared_ptr<IEmailFormHost> host = nullptr);

// The prefix of every failure the routines pass on.
inline constexpr const char* kEmailFailedPrefix = "Error: Email failed due to: ";
