/*
 * Asks for a report period and a batch name, proposing a name made of a prefix and the chosen
 * month. The function at the end runs the dialog: it sets the prefix and the period, fills in the
 * first proposal and hands both values back through its reference parameters.
 */
#include "entry/payroll/GetMeABatchNameAndPeriodDlg.h"

#include "entry/payroll/GuardedSlot.h"
#include "entry/payroll/PayrollDialogButtons.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/options/OptionAccessor.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

TGetMeABatchNameAndPeriodDlg::TGetMeABatchNameAndPeriodDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GetMeABatchNameAndPeriodDlg"));
    setWindowTitle(QStringLiteral("Batch Name and Period"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    TargetPeriodEdit = new TtvnDBPeriodSpin(this);
    TargetPeriodEdit->setObjectName(QStringLiteral("TargetPeriodEdit"));
    form->addRow(QStringLiteral("IO Report Period:"), TargetPeriodEdit);
    BatchNameEdit = new QLineEdit(this);
    BatchNameEdit->setObjectName(QStringLiteral("BatchNameEdit"));
    BatchNameEdit->setMaxLength(50);
    form->addRow(QStringLiteral("Enter a Batch Name:"), BatchNameEdit);
    layout->addLayout(form);
    AddOKCancelRow(this, layout, OKButton, CancelButton);
    connect(OKButton, &QPushButton::clicked, this, Guarded([this] { OKClick(); }));
    // A new period proposes its name again, over what was typed.
    connect(TargetPeriodEdit, &QLineEdit::textChanged, this, Guarded([this] { BatchNameEdit->setText(ProposedName()); }));
}

// The English locale keeps the month name the same on every machine: prefix Dues and a date in
// March 2024 give "Dues Mar 2024".
QString TGetMeABatchNameAndPeriodDlg::ProposedName() const {
    return BatchNamePrefix + QLatin1Char(' ') +
           QLocale(QLocale::English).toString(TargetPeriodEdit->PeriodDate(), QStringLiteral("MMM yyyy"));
}

void TGetMeABatchNameAndPeriodDlg::OKClick() {
    // Blanks alone count as no name and keep the dialog open. The text itself is not trimmed when
    // it is handed back.
    if (BatchNameEdit->text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Batch Name is required"), mtError, mbOK);
        return;
    }
    accept();
}

// BatchName goes in as the prefix and comes out as the full name. A given setup replaces the
// standard SetupPeriodSpin.
bool GetMeABatchNameAndPeriod(QDate& Period, QString& BatchName, TtvnPeriodType PeriodType,
                              const TPeriodSpinSetup& setup) {
    TGetMeABatchNameAndPeriodDlg dialog;
    dialog.BatchNamePrefix = BatchName;
    dialog.TargetPeriodEdit->SetPeriodType(PeriodType);
    if (setup)
        setup(*dialog.TargetPeriodEdit);
    else
        SetupPeriodSpin(*dialog.TargetPeriodEdit, true);
    // Set explicitly, since the proposal otherwise follows only a change of the period's text.
    dialog.BatchNameEdit->setText(dialog.ProposedName());
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Both values are overwritten after Cancel as well, so callers must go by the result. The
    // period becomes the last day of its month.
    Period = LastDayOfMonth(dialog.TargetPeriodEdit->PeriodDate());
    BatchName = dialog.BatchNameEdit->text();
    return ok;
}
