/*
 * Gives the process scan its window side: a short-lived form that runs one scan over the program's
 * database, and a host that turns the scan's reminders and questions into message boxes. The
 * caller sets NotifyIfNothing before ScanProcesses; the form deletes itself afterwards.
 */
#include "activities/scheduler/ProcessForm.h"

#include "db/connection/tvnDatabase.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/datamodule/data.h"

#include <stdexcept>

namespace {
constexpr int kHelpContext = 83751;
}

TModalResult TProcessDialogHost::Remind(const QString& text) {
    return MessageDlg(text, mtInformation, TMsgDlgButtons(mbOK) | mbCancel | mbIgnore, kHelpContext);
}

TModalResult TProcessDialogHost::Ask(const QString& text) {
    return MessageDlg(text, mtConfirmation, TMsgDlgButtons(mbYes) | mbNo | mbCancel | mbIgnore, kHelpContext);
}

TProcessForm::TProcessForm(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("ProcessForm"));
    setWindowTitle(QStringLiteral("Processes"));
}

void TProcessForm::ScanProcesses() {
    // The form is freed once the scan ends, however it ends.
    struct TFree {
        TProcessForm* form;
        // deleteLater waits for the event loop, so the form's members can still be used until this
        // method returns. A plain delete would destroy the object while its own method is running.
        ~TFree() { form->deleteLater(); }
    } free{this};
    TDataForm* data = DataForm();
    if (!data)
        throw std::runtime_error("The data module is not open.");
    TProcessDialogHost host;
    activities::TProcessScan scan(data->Database(), host);
    scan.Role = data->Database().CurrentRole();
    try {
        scan.ScanProcesses();
    } catch (const EAbort&) {
        // A cancelled scan ends quietly: HasProcesses keeps its old value and the closing message
        // is skipped.
        return;
    }
    HasProcesses = scan.HasProcesses;
    if (NotifyIfNothing && !HasProcesses)
        MessageDlg(QStringLiteral("No scheduled processes to run at this time."), mtInformation, mbOK, kHelpContext);
}
