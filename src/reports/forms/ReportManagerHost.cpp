/*
 * Puts a report run's questions to the user through modal dialogs and hands the answers back. The
 * three file name questions share one helper, which differs only by dialog kind and carries the
 * display choice over to later runs. A cancelled name comes back as an empty string, and a
 * cancelled e-mail dialog as false.
 */
#include "reports/forms/ReportManagerHost.h"

#include "platform/dialogs/MessageDialogs.h"
#include "reports/forms/ReportEmailDlg.h"
#include "reports/forms/ReportOutputNameDlg.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QUrl>

TReportManagerHost::TReportManagerHost(std::function<QString()> startFolder, std::function<bool()> directoryAllowed)
    : startFolder_(std::move(startFolder)), directoryAllowed_(std::move(directoryAllowed)) {}

QString TReportManagerHost::Ask(int kind, const QString& proposed) {
    // The kind travels as an int because the header only forward-declares the dialog; without a
    // folder callback the start folder is empty.
    TReportOutputNameDlg dialog(TOutputNameKind(kind), startFolder_ ? startFolder_() : QString());
    dialog.NameEdit->setText(proposed);
    if (dialog.DisplayCheck)
        dialog.DisplayCheck->setChecked(display_);
    const int result = RunNameDialog ? RunNameDialog(dialog) : dialog.exec();
    // Read back even after Cancel, so a changed tick survives; a dialog without the box leaves the
    // remembered value alone.
    if (dialog.DisplayCheck)
        display_ = dialog.DisplayCheck->isChecked();
    return result == QDialog::Accepted ? dialog.Name() : QString();
}

QString TReportManagerHost::AskArchiveFileName(const QString& proposed) { return Ask(int(TOutputNameKind::Archive), proposed); }
QString TReportManagerHost::AskTextFileName(const QString& proposed) { return Ask(int(TOutputNameKind::Text), proposed); }
QString TReportManagerHost::AskPDFFileName(const QString& proposed) { return Ask(int(TOutputNameKind::PDF), proposed); }

void TReportManagerHost::Inform(const QString& message) { MessageDlg(message, mtInformation, TMsgDlgButtons(mbOK)); }

void TReportManagerHost::OpenWithDesktop(const QString& file) { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); }

bool TReportManagerHost::AskEmailOptions(TReportEmailRequest& request, const std::vector<TReportEmailFileType>& types) {
    TReportEmailDlg dialog(types, directoryAllowed_ && directoryAllowed_());
    dialog.SelectFileType(request.FileType.Stored);
    const int result = RunEmailDialog ? RunEmailDialog(dialog) : dialog.exec();
    // On Cancel the caller's request stays exactly as it was passed in.
    if (result != QDialog::Accepted)
        return false;
    request = dialog.Request();
    return true;
}

std::shared_ptr<IEmailFormHost> TReportManagerHost::EmailFormHost() {
    // Without a preset host, each call creates a fresh one.
    return MailHost ? MailHost : std::make_shared<TScreenEmailFormHost>();
}

void TReportManagerHost::ShowError(const QString& message) { MessageDlg(message, mtError, TMsgDlgButtons(mbOK)); }
