/*
 * Extends the payroll batch dialog with widgets that read and write the current row of the batch
 * data set. The constructor appends them to the dues group the base class has built and wires each
 * to a flag, a field or a dialog; LoadDetails then fills them from the batch row. The quantity of
 * each extra charge has no widget of its own and is reached through the context menu of its
 * look-up. The working paid-through choice goes through two callbacks instead of the batch row.
 */
#include "entry/payroll/PayrollDeductionBatchForm.h"

#include "entry/payroll/GuardedSlot.h"
#include "entry/payroll/PayrollDeductionData.h"
#include "platform/data/Field.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TPayrollDeductionBatchForm::TPayrollDeductionBatchForm(TDatabase& database, TPayrollDeductionData& data,
                                                       TPayrollBatchRules& rules, QWidget* parent)
    : TORVUEXPPayrollDeductionBatchForm(database, data, rules, parent) {
    rules_.CompareQuantities = true;
    // The cast is unchecked, so the base class must keep giving DuesGroup a QVBoxLayout.
    auto* dues = static_cast<QVBoxLayout*>(DuesGroup->layout());
    cbIncludeDBs = new QCheckBox(QStringLiteral("Include Death Benefits"), DuesGroup);
    cbIncludeDBs->setObjectName(QStringLiteral("cbIncludeDBs"));
    dues->addWidget(cbIncludeDBs);
    auto* qtyRow = new QHBoxLayout;
    DBQtySpin = new QSpinBox(DuesGroup);
    DBQtySpin->setObjectName(QStringLiteral("DBQtySpin"));
    DBQtySpin->setRange(0, 99);
    qtyRow->addWidget(new QLabel(QStringLiteral("Default "), DuesGroup));
    qtyRow->addWidget(DBQtySpin);
    qtyRow->addWidget(new QLabel(QStringLiteral("quantity on new payments"), DuesGroup));
    qtyRow->addStretch();
    dues->addLayout(qtyRow);
    WorkPaidThruButton = new QPushButton(QStringLiteral("Work Paid Thru Calculation"), DuesGroup);
    WorkPaidThruButton->setObjectName(QStringLiteral("WorkPaidThruButton"));
    dues->addWidget(WorkPaidThruButton);

    connect(cbIncludeDBs, &QCheckBox::toggled, this, Guarded([this](bool on) { SetFlag(QStringLiteral("INCLUDE_DBS"), on); }));
    connect(DBQtySpin, &QSpinBox::valueChanged, this, Guarded([this](int qty) { SetField(QStringLiteral("DB_QTY"), qty); }));
    connect(WorkPaidThruButton, &QPushButton::clicked, this, Guarded([this] { WorkPaidThruCalculation(); }));
    // Charge numbers run from 1 as in the column names, while the look-up array runs from 0: n = 2
    // takes ChargeLookups[1] and edits CHARGE_2_QTY. The handler captures n and lookup by value
    // because it runs long after the loop has ended.
    for (int n = 1; n <= 4; ++n) {
        QComboBox* lookup = ChargeLookups[size_t(n - 1)];
        lookup->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(lookup, &QWidget::customContextMenuRequested, this, Guarded([this, n, lookup](const QPoint& at) {
            QMenu menu(this);
            QAction* change = menu.addAction(ChargeQuantityCaption(n));
            // exec returns null when the menu is dismissed, which never equals the action, so
            // nothing is asked.
            if (menu.exec(lookup->mapToGlobal(at)) == change)
                ChangeChargeQuantity(n);
        }));
    }
    // Can be replaced by a caller that answers without a window. The value is written only on OK.
    // The input starts within 1 to 100, so a stored 0 is offered as 1, and accepting that counts
    // as a change.
    AskChargeQuantity = [this](int& value) {
        bool ok = false;
        const int answer = QInputDialog::getInt(this, QStringLiteral("Charge quantity"),
                                                QStringLiteral("Enter quantity used to calculate charge amount"), value,
                                                1, 100, 1, &ok);
        if (ok)
            value = answer;
        return ok;
    };
}

void TPayrollDeductionBatchForm::LoadDetails() {
    TORVUEXPPayrollDeductionBatchForm::LoadDetails();
    // setChecked and setValue emit the same signals as a person's input, so loading_ is raised
    // while the stored values are shown. The spinner clamps to its range: a stored 120 would show
    // as 99.
    loading_ = true;
    cbIncludeDBs->setChecked(data_.PayrollBatchSDS.FieldByName(QStringLiteral("INCLUDE_DBS"))->AsString() ==
                             QLatin1String("T"));
    DBQtySpin->setValue(data_.PayrollBatchSDS.FieldByName(QStringLiteral("DB_QTY"))->AsInteger());
    loading_ = false;
}

QString TPayrollDeductionBatchForm::ChargeQuantityCaption(int number) const {
    return QStringLiteral("Change default quantity (") +
           data_.PayrollBatchSDS.FieldByName(QStringLiteral("CHARGE_%1_QTY").arg(number))->AsString() + QLatin1Char(')');
}

void TPayrollDeductionBatchForm::ChangeChargeQuantity(int number) {
    TField& qty = *data_.PayrollBatchSDS.FieldByName(QStringLiteral("CHARGE_%1_QTY").arg(number));
    int value = qty.AsInteger();
    // The order of the tests matters: the question fills value before it is compared with the
    // field. Cancelling or confirming the same number leaves before EditBatch, so the batch row is
    // not put into edit or posted for nothing.
    if (!AskChargeQuantity || !AskChargeQuantity(value) || value == qty.AsInteger())
        return;
    EditBatch();
    qty.SetAsInteger(value);
    data_.PayrollBatchSDS.Post();
}

void TPayrollDeductionBatchForm::WorkPaidThruCalculation() {
    QDialog choice(this);
    choice.setObjectName(QStringLiteral("WorkPaidThruDialog"));
    choice.setWindowTitle(QStringLiteral("Work Paid Thru Calculation"));
    auto* layout = new QVBoxLayout(&choice);
    auto* match = new QRadioButton(QStringLiteral("Set Working Paid Thru Date to match Period Worked"), &choice);
    match->setObjectName(QStringLiteral("rbMatchPeriodWorked"));
    auto* advance = new QRadioButton(QStringLiteral("Advance Members Current Working Paid Thru by 1 Month"), &choice);
    advance->setObjectName(QStringLiteral("rbAdvanceOneMonth"));
    // Without a getter the dialog starts on matching the period worked. The two radio buttons
    // exclude each other because they share a parent, so reading match alone is enough below.
    const bool usesWorkPeriod = GetUseWorkPeriodForWPTD ? GetUseWorkPeriodForWPTD() : true;
    (usesWorkPeriod ? match : advance)->setChecked(true);
    layout->addWidget(match);
    layout->addWidget(advance);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &choice);
    connect(buttons, &QDialogButtonBox::accepted, &choice, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &choice, &QDialog::reject);
    layout->addWidget(buttons);
    if (choice.exec() != QDialog::Accepted)
        return;
    // The setter runs only when the choice differs from the one shown at opening.
    if (match->isChecked() != usesWorkPeriod && SetUseWorkPeriodForWPTD)
        SetUseWorkPeriodForWPTD(match->isChecked());
}
