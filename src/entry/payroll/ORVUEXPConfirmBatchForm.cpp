#include "entry/payroll/ORVUEXPConfirmBatchForm.h"

#include "entry/payroll/GuardedSlot.h"
#include "entry/payroll/PayrollDialogButtons.h"
#include "entry/payroll/PayrollEmployerSearch.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TORVUEXPConfirmBatchForm::TORVUEXPConfirmBatchForm(TDataSet& batch, const QString& alias, QWidget* parent)
    : QDialog(parent), batch_(batch) {
    setObjectName(QStringLiteral("ConfirmBatchForm"));
    setWindowTitle(QStringLiteral("Finalize Batch Confirmation"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    BatchNameEdit = new QLineEdit(batch.FieldByName(QStringLiteral("BATCH_CODE"))->AsString(), this);
    BatchNameEdit->setObjectName(QStringLiteral("BatchNameEdit"));
    BatchNameEdit->setReadOnly(true);
    form->addRow(QStringLiteral("Finalize Batch"), BatchNameEdit);
    layout->addLayout(form);
    auto check = [this, layout](const char* name, const QString& caption) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        layout->addWidget(box);
        return box;
    };
    cbAlwaysRecordHoursWorked =
            check("cbAlwaysRecordHoursWorked", QStringLiteral("Record Hours Worked even when no Working Dues Owed"));
    cbDeleteNonPayments = check("cbDeleteNonPayments", QStringLiteral("Remove Payments with no Deduction/Charge"));
    cbDeleteNonPayments->setChecked(true);
    cbSkipReceipts = check("cbSkipReceipts", QStringLiteral("Print Receipts for Non  \"A\" members"));
    cbSkipReceipts->setChecked(batch.FieldByName(QStringLiteral("SKIP_RECEIPTS"))->AsString() != QLatin1String("T"));
    auto* employerRow = new QHBoxLayout;
    cbUpdateEmployer = new QCheckBox(QStringLiteral("Update Member's current Employer to:"), this);
    cbUpdateEmployer->setObjectName(QStringLiteral("cbUpdateEmployer"));
    SetEmployerToEdit = new QLineEdit(this);
    SetEmployerToEdit->setObjectName(QStringLiteral("SetEmployerToEdit"));
    SetEmployerToEdit->setReadOnly(true);
    EmployerButton = new QToolButton(this);
    EmployerButton->setObjectName(QStringLiteral("EmployerButton"));
    EmployerButton->setText(QStringLiteral("..."));
    employerRow->addWidget(cbUpdateEmployer);
    employerRow->addWidget(SetEmployerToEdit);
    employerRow->addWidget(EmployerButton);
    layout->addLayout(employerRow);
    auto* bankRow = new QHBoxLayout;
    cbUpdateBankCode = new QCheckBox(QStringLiteral("Update Member's Bank Code to:"), this);
    cbUpdateBankCode->setObjectName(QStringLiteral("cbUpdateBankCode"));
    BankCodeEdit = new QLineEdit(this);
    BankCodeEdit->setObjectName(QStringLiteral("BankCodeEdit"));
    BankCodeEdit->setMaxLength(35);
    bankRow->addWidget(cbUpdateBankCode);
    bankRow->addWidget(BankCodeEdit);
    layout->addLayout(bankRow);
    cbUnpaidChargesOnlyIfNoDeduction = check("cbUnpaidChargesOnlyIfNoDeduction",
                                             QStringLiteral("If No Deduction present, create unpaid charges only"));
    cbUnpaidChargesOnlyIfNoDeduction->hide();
    auto* totals = new QFormLayout;
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    CountLabel = label("CountLabel");
    PaymentNoDeductionChargeLabel = label("PaymentNoDeductionChargeLabel");
    TotalDeductionLabel = label("TotalDeductionLabel");
    TotalChargeLabel = label("TotalChargeLabel");
    CheckAmountLabel = label("CheckAmountLabel");
    CheckAmountLabel->setText(batch.FieldByName(QStringLiteral("CHECK_AMOUNT"))->AsCurrency().ToDisplayString(2));
    totals->addRow(QStringLiteral("Total Payment Count:"), CountLabel);
    totals->addRow(QStringLiteral("# Payments with No Deduction/Charge"), PaymentNoDeductionChargeLabel);
    totals->addRow(QStringLiteral("Total Deduction Amount"), TotalDeductionLabel);
    totals->addRow(QStringLiteral("Total Charged Amount"), TotalChargeLabel);
    totals->addRow(QStringLiteral("Check Amt:"), CheckAmountLabel);
    layout->addLayout(totals);
    AddOKCancelRow(this, layout, OKButton, CancelButton);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(EmployerButton, &QToolButton::clicked, this, Guarded([this] { EmployerButtonClick(); }));
    GetEmpRecord = [this, alias](QString& code, QString& name) {
        return RunPayrollEmployerSearch(this, alias, code, name);
    };
    // Ticked stores "F": receipts are printed for every member.
    connect(cbSkipReceipts, &QCheckBox::toggled, this, Guarded([this](bool on) {
        TField& skip = *batch_.FieldByName(QStringLiteral("SKIP_RECEIPTS"));
        const QString value = on ? QStringLiteral("F") : QStringLiteral("T");
        if (skip.AsString() == value)
            return;
        if (!batch_.IsEditing())
            batch_.Edit();
        skip.SetAsString(value);
    }));
}

void TORVUEXPConfirmBatchForm::EmployerButtonClick() {
    QString code, name;
    if (!GetEmpRecord || !GetEmpRecord(code, name))
        return;
    TargetEmployerCode = code;
    TargetEmployerName = name;
    SetEmployerToEdit->setText(name);
    cbUpdateEmployer->setChecked(true);
}
