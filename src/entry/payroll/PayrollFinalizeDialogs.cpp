/*
 * Puts the questions and results of a payroll finalize or delete run on screen and hands the
 * answers back to the caller. A yes/no question comes back as the returned bool, while larger
 * answers go into a reference argument. Those references are written only after the dialog was
 * accepted, so a caller has to test the bool before using them. The progress call asks nothing; it
 * passes the percentage on and lets Qt handle waiting events.
 */
#include "entry/payroll/PayrollFinalizeDialogs.h"

#include "components/dialogs/GetMeAGenericDatasetRecord.h"
#include "entry/payroll/ORVUEXPConfirmBatchForm.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString Dollars(TMoney amount) { return QStringLiteral("$") + amount.ToDisplayString(2); }

}  // namespace

TDeletePRDConfirmationDlg::TDeletePRDConfirmationDlg(bool rowCurrent, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DeletePRDConfirmationDlg"));
    setWindowTitle(QStringLiteral("Delete Payment(s)"));
    auto* layout = new QVBoxLayout(this);
    rbSingle = new QRadioButton(QStringLiteral("Delete Single Payment"), this);
    rbSingle->setObjectName(QStringLiteral("rbSingle"));
    rbAll = new QRadioButton(QStringLiteral("Delete All Payments in Batch"), this);
    rbAll->setObjectName(QStringLiteral("rbAll"));
    // Without a current row there is no single payment to delete, so that choice is disabled and
    // the dialog starts on all payments instead.
    rbSingle->setEnabled(rowCurrent);
    (rowCurrent ? rbSingle : rbAll)->setChecked(true);
    layout->addWidget(rbSingle);
    layout->addWidget(rbAll);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

TPayrollFinalizeDialogs::TPayrollFinalizeDialogs(QWidget* parent, TDataSet& batch, const QString& alias)
    : parent_(parent), batch_(batch), alias_(alias) {}

void TPayrollFinalizeDialogs::ShowError(const QString& message) { MessageDlg(message, mtError, mbOK); }

void TPayrollFinalizeDialogs::ShowInformation(const QString& message) { MessageDlg(message, mtInformation, mbOK); }

// Copies the notes into an in-memory dataset, because the record dialog takes a dataset and not a
// vector. AppendRecord matches its values to the fields by position, so a field added or moved
// here needs the same change in the loop below.
void TPayrollFinalizeDialogs::ShowNotes(const QString& caption, const QString& prompt,
                                        const std::vector<TPayrollFinalizeNote>& notes) {
    TClientDataSet list;
    list.SetName(QStringLiteral("ErrorCDS"));
    // Hidden from the person, yet it still takes the first value of every appended record.
    list.AddField<TIntegerField>(QStringLiteral("Member_Table_ID"))->SetVisible(false);
    auto* name = list.AddField<TStringField>(QStringLiteral("Member_Name"));
    name->SetSize(87);
    name->SetDisplayLabel(QStringLiteral("Name"));
    auto* code = list.AddField<TStringField>(QStringLiteral("Charge_Code"));
    code->SetSize(35);
    code->SetDisplayLabel(QStringLiteral("Charge"));
    auto* message = list.AddField<TStringField>(QStringLiteral("Error_Message"));
    message->SetSize(100);
    message->SetDisplayLabel(QStringLiteral("Note"));
    list.AddField<TCurrencyField>(QStringLiteral("Calced_Amount"))->SetDisplayLabel(QStringLiteral("Spreadsheet Amount"));
    list.AddField<TCurrencyField>(QStringLiteral("Actual_Amount"))->SetDisplayLabel(QStringLiteral("Final Amount"));
    list.CreateDataSet();
    for (const TPayrollFinalizeNote& note : notes)
        list.AppendRecord({note.MemberTableID, note.MemberName, note.ChargeCode, note.ErrorMessage,
                           QVariant::fromValue(note.CalcedAmount), QVariant::fromValue(note.ActualAmount)});
    // Appending leaves the cursor on the last note, so it is moved back for the list to open on
    // the first.
    list.First();
    GetMeADatasetRecord(caption, prompt, list, 0, 0);
}

// Any answer but Yes counts as No, however the box was closed.
bool TPayrollFinalizeDialogs::ConfirmMixedSigns(const QString& question) {
    return MessageDlg(question, mtConfirmation, mbYesNo) == mrYes;
}

// Fills the form from the totals, runs it, and copies the choices into the options only on
// acceptance. After a cancel the options still hold what the caller put in.
bool TPayrollFinalizeDialogs::ConfirmFinalize(const TPayrollFinalizeTotals& totals, TPayrollFinalizeOptions& options) {
    TConfirmBatchForm form(batch_, alias_, parent_);
    form.TargetEmployerCode = totals.EmployerCode;
    form.TargetEmployerName = totals.EmployerName;
    form.SetEmployerToEdit->setText(totals.EmployerName);
    // An empty bank code leaves the edit with whatever text the form gave it.
    if (!totals.BankCode.isEmpty())
        form.BankCodeEdit->setText(totals.BankCode);
    form.cbUnpaidChargesOnlyIfNoDeduction->setVisible(totals.OfferUnpaidChargesOnly);
    form.CountLabel->setText(QString::number(totals.RowCount));
    form.TotalChargeLabel->setText(Dollars(totals.ChargeTotal));
    form.TotalDeductionLabel->setText(Dollars(totals.DeductionTotal));
    form.PaymentNoDeductionChargeLabel->setText(QString::number(totals.NoMoneyCount));
    if (form.exec() != QDialog::Accepted)
        return false;
    // The code is read back from the form, not from the totals, so a change made while the form
    // was open counts. An unticked box gives an empty string, which means no employer is set; the
    // bank code below works the same way.
    options.SetEmployerTo = form.cbUpdateEmployer->isChecked() ? form.TargetEmployerCode : QString();
    const QString bank = form.BankCodeEdit->text().trimmed();
    options.SetBankCodeTo = form.cbUpdateBankCode->isChecked() ? bank : QString();
    options.DeleteNonPayments = form.cbDeleteNonPayments->isChecked();
    options.AlwaysRecordHoursWorked = form.cbAlwaysRecordHoursWorked->isChecked();
    // The offer is tested again because a hidden check box can still be checked, and a choice the
    // person could not see must not take effect.
    options.UnpaidChargesOnZeroDeduction =
            totals.OfferUnpaidChargesOnly && form.cbUnpaidChargesOnlyIfNoDeduction->isChecked();
    return true;
}

void TPayrollFinalizeDialogs::ShowProgress(int percent) {
    if (OnProgress)
        OnProgress(percent);
    // The run keeps the event loop busy, so without this the gauge would not repaint between rows.
    // Waiting input is handled here too, so handlers of the screen can run in the middle of a run.
    QCoreApplication::processEvents();
}

bool TPayrollFinalizeDialogs::ChooseDeletion(bool rowCurrent, bool& all) {
    TDeletePRDConfirmationDlg dialog(rowCurrent, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Both radio buttons share one parent and so exclude each other; reading one of them is
    // enough.
    all = dialog.rbAll->isChecked();
    return true;
}

bool TPayrollFinalizeDialogs::ConfirmYesNo(const QString& question) {
    return MessageDlg(question, mtConfirmation, mbYesNo) == mrYes;
}
