/*
 * Sends one mail through a form that lives only for that call. The public routines differ in how
 * they take attachments and in the few switches they fix; they all end in
 * SendThroughTemporaryForm, which sets up the form, sends and translates failures. The form loads
 * its own settings, so callers pass only the mail itself and, in one routine, the method.
 */
#include "comms/forms/SendEmailRoutines.h"

#include "comms/forms/CustOVEmail.h"
#include "comms/mail/MailMsg.h"
#include "platform/data/DatabaseError.h"

#include <QApplication>

namespace {

// An empty path must give an empty list, not a list holding one empty name, which would count as
// an attachment.
QStringList OneAttachment(const QString& attachment) {
    return attachment.isEmpty() ? QStringList() : QStringList{attachment};
}

// The form is a local inside the try block, so it is destroyed before a handler runs, and the
// exception passed on does not depend on it.
void SendThroughTemporaryForm(const QString& SendTo, const QString& SendFrom, const QString& SendSubject,
                              const QString& SendBody, const QString& SendCC, const QString& SendBCC,
                              const QStringList& AttachmentList, bool AllowUserEdit, bool HTMLFormat,
                              const QString& ReplyToName, const QString& ReplyToEmail, bool useBCCMode, bool handleErrors,
                              int EmailMethod, std::shared_ptr<IEmailFormHost> host) {
    try {
        TtvnEmailForm form(QApplication::activeWindow());
        // Set only when given, because SetHost would replace the form's default screen host with a
        // null pointer.
        if (host)
            form.SetHost(std::move(host));
        form.UseBCCMode = useBCCMode;
        form.HandleErrors = handleErrors;
        // The list is passed by address and belongs to the caller, who keeps it alive for the
        // whole call. No status event is given, and neither a read nor a delivery receipt is
        // requested.
        form.tvnSendEmail(SendTo, SendFrom, SendSubject, SendBody, SendCC, SendBCC, &AttachmentList, nullptr, AllowUserEdit,
                          false, false, HTMLFormat, ReplyToName, ReplyToEmail, EmailMethod);
    } catch (const EAbort&) {
        // This handler stands before the general one so that an abort keeps its type and gets no
        // failure text.
        throw;
    } catch (const std::exception& e) {
        // The original type is given up and its message kept: "Host not found" becomes "Error:
        // Email failed due to: Host not found".
        throw EtvnMailException(QString::fromLatin1(kEmailFailedPrefix) + ExceptionMessage(e));
    }
}

}  // namespace

void SendEmailWithAttachment(const QString& SendTo, const QString& SendFrom, const QString& SendSubject,
                             const QString& SendBody, const QString& SendCC, const QString& SendBCC,
                             const QString& Attachment, bool AllowUserEdit, bool HTMLFormat, const QString& ReplyToName,
                             const QString& ReplyToEmail, bool UseBCCMode, std::shared_ptr<IEmailFormHost> host) {
    // The -1 leaves the configured mail method in force.
    SendEmailThroughForm(SendTo, SendFrom, SendSubject, SendBody, SendCC, SendBCC, OneAttachment(Attachment), AllowUserEdit,
                         HTMLFormat, ReplyToName, ReplyToEmail, UseBCCMode, -1, std::move(host));
}

void SendEmailThroughForm(const QString& SendTo, const QString& SendFrom, const QString& SendSubject,
                          const QString& SendBody, const QString& SendCC, const QString& SendBCC,
                          const QStringList& AttachmentList, bool AllowUserEdit, bool HTMLFormat,
                          const QString& ReplyToName, const QString& ReplyToEmail, bool UseBCCMode, int EmailMethod,
                          std::shared_ptr<IEmailFormHost> host) {
    // The fixed true is HandleErrors, which makes the form show desktop-client problems instead of
    // raising them.
    SendThroughTemporaryForm(SendTo, SendFrom, SendSubject, SendBody, SendCC, SendBCC, AttachmentList, AllowUserEdit,
                             HTMLFormat, ReplyToName, ReplyToEmail, UseBCCMode, true, EmailMethod, std::move(host));
}

void SendEmailQuietly(const QString& SendTo, const QString& SendFrom, const QString& SendSubject, const QString& SendBody,
                      const QString& SendCC, const QString& SendBCC, const QString& Attachment, bool AllowUserEdit,
                      bool HTMLFormat, const QString& ReplyToName, const QString& ReplyToEmail,
                      std::shared_ptr<IEmailFormHost> host) {
    SendEmailQuietlyThroughForm(SendTo, SendFrom, SendSubject, SendBody, SendCC, SendBCC, OneAttachment(Attachment),
                                AllowUserEdit, HTMLFormat, ReplyToName, ReplyToEmail, std::move(host));
}

void SendEmailQuietlyThroughForm(const QString& SendTo, const QString& SendFrom, const QString& SendSubject,
                                 const QString& SendBody, const QString& SendCC, const QString& SendBCC,
                                 const QStringList& AttachmentList, bool AllowUserEdit, bool HTMLFormat,
                                 const QString& ReplyToName, const QString& ReplyToEmail,
                                 std::shared_ptr<IEmailFormHost> host) {
    // The two false values are Bcc mode and HandleErrors, followed by -1 for the configured
    // method. Quiet concerns only those problems: AllowUserEdit is still passed on, so the host
    // may be asked to edit the mail.
    SendThroughTemporaryForm(SendTo, SendFrom, SendSubject, SendBody, SendCC, SendBCC, AttachmentList, AllowUserEdit,
                             HTMLFormat, ReplyToName, ReplyToEmail, false, false, -1, std::move(host));
}
