/*
 * Hands one mail to the e-mail form, with the subject text serving as the body too.
 */
#include "reports/delivery/ReportMailing.h"

#include "comms/forms/CustOVEmail.h"

void SendReportEmail(const QString& to, const QString& from, const QString& subject, const QString& attachment,
                     std::shared_ptr<IEmailFormHost> host, const TReportMailError& onError) {
    // The form gets a pointer to this local list, and the callback holds `onError` by reference;
    // both are valid only until this function returns.
    const QStringList attachments{attachment};
    TtvnEmailForm form;
    form.SetHost(std::move(host));
    form.UseBCCMode = false;
    form.tvnSendEmail(to, from, subject, subject, QString(), QString(), &attachments,
                      [&onError](const QString& address, const QString& message, const QString& status, const QString& name) {
                          if (onError)
                              onError(address, message, status, name);
                      },
                      true, false, false);
}
