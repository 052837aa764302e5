#include "entry/payroll/ORVUEXPPayrollDeductionBatchForm.h"

#include "entry/payroll/GuardedSlot.h"
#include "entry/payroll/PayrollDialogButtons.h"
#include "db/access/NoBDE.h"
#include "entry/payroll/PayrollDeductionData.h"
#include "entry/payroll/PayrollEmployerSearch.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char* const kChargeCodes[] = {"CHARGE_1_CODE", "CHARGE_2_CODE", "CHARGE_3_CODE", "CHARGE_4_CODE"};

struct TMethod {
    const char* code;
    const char* caption;
};
const TMethod kMethods[] = {{"A", "Auto (Set equal to Subtotal)"},
                            {"N", "None (User will enter or be imported)"},
                            {"B", "Bi-Weekly Percapita Owed"},
                            {"W", "Weekly Percapita Owed"}};

QCheckBox* Check(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

const QString TORVUEXPPayrollDeductionBatchForm::kPeriodWarning =
        QStringLiteral("Warning: IO Report Period must be changed: This period is no longer \"open\"");
const QString TORVUEXPPayrollDeductionBatchForm::kHelpText = QStringLiteral(
        "Weekly and Bi-weekly deduction methods are a special type of \"deposit only\" batch.  A deduction amount for "
        "each member is calculated based on a members monthly basic dues amount, adjusted for a weekly or bi-weekly "
        "payroll deduction.  During the finalize process, the deduction amount will be credited/deposited to each "
        "members account.  After enough deductions have been processed, and member credit balances have accumulated "
        "such to allow for a month of basic dues to be paid, a new batch can be processed using the \"None\" "
        "deduction amount calculation method.");

TORVUEXPPayrollDeductionBatchForm::TORVUEXPPayrollDeductionBatchForm(TDatabase& database, TPayrollDeductionData& data,
                                                                     TPayrollBatchRules& rules, QWidget* parent)
    : QDialog(parent), database_(database), data_(data), rules_(rules) {
    setObjectName(QStringLiteral("PayrollDeductionBatchForm"));
    setWindowTitle(QStringLiteral("Manage Payroll Deduction Batches"));
    auto* layout = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    layout->addWidget(Pages);

    // --- "Manage Batches"
    auto* manage = new QWidget(Pages);
    manage->setObjectName(QStringLiteral("ManageBatchesPage"));
    auto* manageLayout = new QVBoxLayout(manage);
    BatchGrid = new QTableWidget(manage);
    BatchGrid->setObjectName(QStringLiteral("BatchGrid"));
    BatchGrid->setToolTip(QStringLiteral("Double-click to select batch"));
    BatchGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BatchGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    BatchGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    BatchGrid->verticalHeader()->hide();
    manageLayout->addWidget(BatchGrid);
    auto* manageButtons = new QHBoxLayout;
    NewBatchButton = new QPushButton(QStringLiteral("New Batch"), manage);
    NewBatchButton->setObjectName(QStringLiteral("NewBatchButton"));
    EditDetailsButton = new QPushButton(QStringLiteral("Edit Details"), manage);
    EditDetailsButton->setObjectName(QStringLiteral("EditDetailsButton"));
    SelectButton = new QPushButton(QStringLiteral("Select"), manage);
    SelectButton->setObjectName(QStringLiteral("SelectButton"));
    manageButtons->addWidget(NewBatchButton);
    manageButtons->addWidget(EditDetailsButton);
    manageButtons->addStretch();
    manageButtons->addWidget(SelectButton);
    manageLayout->addLayout(manageButtons);
    Pages->addWidget(manage);

    // --- "Batch Details"
    auto* details = new QWidget(Pages);
    details->setObjectName(QStringLiteral("BatchDetailsPage"));
    auto* detailsLayout = new QHBoxLayout(details);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    detailsLayout->addLayout(left);
    detailsLayout->addLayout(right);

    auto* batchGroup = new QGroupBox(QStringLiteral("Batch Details"), details);
    auto* batchForm = new QFormLayout(batchGroup);
    BatchNameEdit = new QLineEdit(batchGroup);
    BatchNameEdit->setObjectName(QStringLiteral("BatchNameEdit"));
    BatchNameEdit->setMaxLength(50);
    batchForm->addRow(QStringLiteral("Batch Name:"), BatchNameEdit);
    auto* contractorRow = new QHBoxLayout;
    ContractorEdit = new QLineEdit(batchGroup);
    ContractorEdit->setObjectName(QStringLiteral("ContractorEdit"));
    ContractorEdit->setReadOnly(true);
    ContractorButton = new QToolButton(batchGroup);
    ContractorButton->setObjectName(QStringLiteral("ContractorButton"));
    ContractorButton->setText(QStringLiteral("..."));
    contractorRow->addWidget(ContractorEdit);
    contractorRow->addWidget(ContractorButton);
    batchForm->addRow(QStringLiteral("Contractor:"), contractorRow);
    WorkPeriodSpin = new TtvnDBPeriodSpin(batchGroup);
    WorkPeriodSpin->setObjectName(QStringLiteral("WorkPeriodSpin"));
    WorkPeriodSpin->SetPeriodType(ptMonthly);
    batchForm->addRow(QStringLiteral("Work Period:"), WorkPeriodSpin);
    ReportPeriodSpin = new TtvnDBPeriodSpin(batchGroup);
    ReportPeriodSpin->setObjectName(QStringLiteral("ReportPeriodSpin"));
    ReportPeriodSpin->SetPeriodType(ptMonthly);
    batchForm->addRow(QStringLiteral("IO Report Period:"), ReportPeriodSpin);
    PeriodWarningLabel = new QLabel(kPeriodWarning, batchGroup);
    PeriodWarningLabel->setObjectName(QStringLiteral("PeriodWarningLabel"));
    PeriodWarningLabel->setStyleSheet(QStringLiteral("color: red;"));
    PeriodWarningLabel->setWordWrap(true);
    PeriodWarningLabel->hide();
    batchForm->addRow(PeriodWarningLabel);
    CheckAmountEdit = new QLineEdit(batchGroup);
    CheckAmountEdit->setObjectName(QStringLiteral("CheckAmountEdit"));
    batchForm->addRow(QStringLiteral("Check Amount:"), CheckAmountEdit);
    cbSkipReceipts = Check(batchGroup, "cbSkipReceipts", QStringLiteral("Receipts for non 'A' Members are optional"));
    batchForm->addRow(cbSkipReceipts);
    left->addWidget(batchGroup);

    DuesGroup = new QGroupBox(QStringLiteral("Dues and DB Deductions"), details);
    auto* duesLayout = new QVBoxLayout(DuesGroup);
    cbIncludeWorkingDues = Check(DuesGroup, "cbIncludeWorkingDues", QStringLiteral("Include Working Dues"));
    cbIncludeBasicDues = Check(DuesGroup, "cbIncludeBasicDues", QStringLiteral("Include Basic Dues"));
    duesLayout->addWidget(cbIncludeWorkingDues);
    duesLayout->addWidget(cbIncludeBasicDues);
    auto* monthsRow = new QHBoxLayout;
    BasicMonthsSpin = new QSpinBox(DuesGroup);
    BasicMonthsSpin->setObjectName(QStringLiteral("BasicMonthsSpin"));
    BasicMonthsSpin->setRange(0, 12);
    monthsRow->addWidget(new QLabel(QStringLiteral("Default "), DuesGroup));
    monthsRow->addWidget(BasicMonthsSpin);
    monthsRow->addWidget(new QLabel(QStringLiteral("month(s) on new payments"), DuesGroup));
    monthsRow->addStretch();
    duesLayout->addLayout(monthsRow);
    HelpButton = new QPushButton(QStringLiteral("Help"), DuesGroup);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    left->addWidget(DuesGroup);

    auto* chargeGroup = new QGroupBox(QStringLiteral("Additional Deductions"), details);
    auto* chargeLayout = new QVBoxLayout(chargeGroup);
    TQuery charges;
    charges.SetDatabaseName(database_.DatabaseName);
    charges.SetSQLText(QStringLiteral("Select CHARGE_CODE, DESCRIPTION from CHARGE_TYPE WHERE ACTIVE_CHARGE = 'T' "
                                      "order by DESCRIPTION"));
    charges.Open();
    for (int n = 0; n < 4; ++n) {
        auto* row = new QHBoxLayout;
        auto* combo = new QComboBox(chargeGroup);
        combo->setObjectName(QStringLiteral("ChargeLookup%1").arg(n + 1));
        combo->addItem(QString(), QString());
        for (charges.First(); !charges.Eof(); charges.Next()) {
            const QString code = charges.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString();
            if (!TPayrollBatchRules::ExcludedChargeCodes().contains(code))
                combo->addItem(charges.FieldByName(QStringLiteral("DESCRIPTION"))->AsString() +
                                       QStringLiteral("  (") + code + QLatin1Char(')'),
                               code);
        }
        auto* clear = new QToolButton(chargeGroup);
        clear->setObjectName(QStringLiteral("ChargeClear%1").arg(n + 1));
        clear->setText(QStringLiteral("X"));
        row->addWidget(combo, 1);
        row->addWidget(clear);
        chargeLayout->addLayout(row);
        ChargeLookups[size_t(n)] = combo;
        ChargeClearButtons[size_t(n)] = clear;
    }
    right->addWidget(chargeGroup);

    auto* methodGroup = new QGroupBox(QStringLiteral("Deduction Amount"), details);
    auto* methodLayout = new QFormLayout(methodGroup);
    DeductionMethodCombo = new QComboBox(methodGroup);
    DeductionMethodCombo->setObjectName(QStringLiteral("DeductionMethodCombo"));
    for (const TMethod& m : kMethods)
        DeductionMethodCombo->addItem(QString::fromLatin1(m.caption), QString::fromLatin1(m.code));
    methodLayout->addRow(QStringLiteral("Deduction Calculation Method"), DeductionMethodCombo);
    SpecialOptionLabel = new QLabel(QStringLiteral("This is a special option; Please see Help button"), methodGroup);
    SpecialOptionLabel->setObjectName(QStringLiteral("SpecialOptionLabel"));
    SpecialOptionLabel->setStyleSheet(QStringLiteral("color: red;"));
    SpecialOptionLabel->hide();
    methodLayout->addRow(SpecialOptionLabel);
    methodLayout->addRow(HelpButton);
    right->addWidget(methodGroup);

    auto* displayGroup = new QGroupBox(QStringLiteral("Display Options"), details);
    auto* displayLayout = new QVBoxLayout(displayGroup);
    cbDisplayGross = Check(displayGroup, "cbDisplayGross", QStringLiteral("Display Gross Wages"));
    cbDisplayHours = Check(displayGroup, "cbDisplayHours", QStringLiteral("Display Hours Worked"));
    cbDisplayJobClass = Check(displayGroup, "cbDisplayJobClass", QStringLiteral("Display Job Classification"));
    cbDisplayPayRate = Check(displayGroup, "cbDisplayPayRate", QStringLiteral("Display Pay Rate"));
    cbDisplayWorkPeriod = Check(displayGroup, "cbDisplayWorkPeriod", QStringLiteral("Display Work Period"));
    cbDisplayEmployeeID = Check(displayGroup, "cbDisplayEmployeeID", QStringLiteral("Display Employee ID"));
    cbDisplayComment = Check(displayGroup, "cbDisplayComment", QStringLiteral("Display Payment Comment "));
    cbDisplayPriorityNotes = Check(displayGroup, "cbDisplayPriorityNotes", QStringLiteral("Display Priority Notes"));
    cbDisplayWorkPaidThru = Check(displayGroup, "cbDisplayWorkPaidThru", QStringLiteral("Display Work Paid Thru"));
    cbDisplayCreditBalance =
            Check(displayGroup, "cbDisplayCreditBalance", QStringLiteral("Display Member's Credit Balance"));
    for (QCheckBox* box : {cbDisplayGross, cbDisplayHours, cbDisplayJobClass, cbDisplayPayRate, cbDisplayWorkPeriod,
                           cbDisplayEmployeeID, cbDisplayComment, cbDisplayPriorityNotes, cbDisplayWorkPaidThru,
                           cbDisplayCreditBalance})
        displayLayout->addWidget(box);
    right->addWidget(displayGroup);
    Pages->addWidget(details);

    AddOKCancelRow(this, layout, OKButton, CancelButton);

    // --- behaviour
    connect(NewBatchButton, &QPushButton::clicked, this, Guarded([this] { NewBatchClick(); }));
    connect(EditDetailsButton, &QPushButton::clicked, this, Guarded([this] { EditDetailsClick(); }));
    connect(SelectButton, &QPushButton::clicked, this, Guarded([this] { SelectClick(); }));
    connect(BatchGrid, &QTableWidget::cellDoubleClicked, this, Guarded([this](int, int) { SelectClick(); }));
    connect(BatchGrid, &QTableWidget::currentCellChanged, this, Guarded([this](int row, int, int, int) {
        if (loading_ || row < 0 || !BatchGrid->item(row, 0))
            return;
        data_.PayrollBatchSDS.Locate(QStringLiteral("PAYROLL_BATCH_TABLE_ID"), BatchGrid->item(row, 0)->data(Qt::UserRole));
    }));
    connect(OKButton, &QPushButton::clicked, this, Guarded([this] { OKClick(); }));
    connect(HelpButton, &QPushButton::clicked, this, Guarded([this] { HelpClick(); }));
    connect(ContractorButton, &QToolButton::clicked, this, Guarded([this] { GetEmployer(); }));
    connect(BatchNameEdit, &QLineEdit::textEdited, this, Guarded([this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int at = BatchNameEdit->cursorPosition();
            BatchNameEdit->setText(upper);
            BatchNameEdit->setCursorPosition(at);
        }
        SetField(QStringLiteral("BATCH_CODE"), upper);
    }));
    connect(WorkPeriodSpin, &QLineEdit::textChanged, this, Guarded([this] {
        if (!loading_ && WorkPeriodSpin->PeriodDate().isValid())
            SetField(QStringLiteral("WORK_PERIOD"), WorkPeriodSpin->PeriodDate());
    }));
    connect(ReportPeriodSpin, &QLineEdit::textChanged, this, Guarded([this](const QString& text) {
        if (loading_ || text.trimmed().isEmpty() || !ReportPeriodSpin->PeriodDate().isValid())
            return;
        SetField(QStringLiteral("REPORT_PERIOD"), ReportPeriodSpin->PeriodDate());
        if (isVisible())
            SetupPeriodWarning(rules_.ValidReportPeriod(ReportPeriodSpin->PeriodDate()));
    }));
    connect(CheckAmountEdit, &QLineEdit::textEdited, this, Guarded([this](const QString& text) {
        const auto amount = TMoney::Parse(text);
        SetField(QStringLiteral("CHECK_AMOUNT"), amount ? QVariant::fromValue(*amount) : QVariant());
    }));
    auto flag = [this](QCheckBox* box, const char* field) {
        connect(box, &QCheckBox::toggled, this, Guarded([this, field](bool on) { SetFlag(QString::fromLatin1(field), on); }));
    };
    flag(cbSkipReceipts, "SKIP_RECEIPTS");
    flag(cbIncludeWorkingDues, "INCLUDE_WORKING_DUES");
    flag(cbDisplayGross, "DISPLAY_GROSS");
    flag(cbDisplayHours, "DISPLAY_HOURS");
    flag(cbDisplayJobClass, "DISPLAY_JOB_CLASS");
    flag(cbDisplayPayRate, "DISPLAY_PAY_RATE");
    flag(cbDisplayWorkPeriod, "DISPLAY_WORK_PERIOD");
    flag(cbDisplayEmployeeID, "DISPLAY_EMPLOYEE_ID");
    flag(cbDisplayComment, "DISPLAY_COMMENT");
    // A click of the person also sets the default months.
    connect(cbIncludeBasicDues, &QCheckBox::clicked, this, Guarded([this](bool on) {
        SetFlag(QStringLiteral("INCLUDE_BASIC_DUES"), on);
        if (data_.PayrollBatchSDS.IsEditing())
            BasicMonthsSpin->setValue(on ? 1 : 0);
    }));
    connect(BasicMonthsSpin, &QSpinBox::valueChanged, this,
            Guarded([this](int months) { SetField(QStringLiteral("BASIC_MONTHS"), months); }));
    for (int n = 1; n <= 4; ++n) {
        connect(ChargeLookups[size_t(n - 1)], &QComboBox::activated, this, Guarded([this, n](int index) {
            if (loading_)
                return;
            rules_.SafeSetChargeCode(n, ChargeLookups[size_t(n - 1)]->itemData(index).toString());
        }));
        connect(ChargeClearButtons[size_t(n - 1)], &QToolButton::clicked, this, Guarded([this, n] { ClearCharge(n); }));
    }
    connect(DeductionMethodCombo, &QComboBox::activated, this, Guarded([this](int index) {
        SetField(QStringLiteral("DEDUCTION_METHOD_CODE"), DeductionMethodCombo->itemData(index).toString());
        SetSpecialOptionLabel();
    }));
    connect(cbDisplayPriorityNotes, &QCheckBox::clicked, this, Guarded([this](bool on) {
        if (OnDisplayPriorityNotes)
            OnDisplayPriorityNotes(on);
    }));
    connect(cbDisplayCreditBalance, &QCheckBox::clicked, this, Guarded([this](bool on) {
        if (OnDisplayCreditBalance)
            OnDisplayCreditBalance(on);
    }));
    connect(cbDisplayWorkPaidThru, &QCheckBox::clicked, this, Guarded([this](bool on) {
        if (isVisible() && OnDisplayWorkPaidThru)
            OnDisplayWorkPaidThru(on);
    }));

    GetEmpRecord = [this](QString& code, QString& name) {
        return RunPayrollEmployerSearch(this, database_.DatabaseName, code, name);
    };
    RecalcNeeded = false;
    FillBatchGrid();
    Pages->setCurrentIndex(0);
}

TORVUEXPPayrollDeductionBatchForm::~TORVUEXPPayrollDeductionBatchForm() = default;

// --- the batch row ---------------------------------------------------------------------------------

void TORVUEXPPayrollDeductionBatchForm::EditBatch() {
    if (!data_.PayrollBatchSDS.IsEditing())
        data_.PayrollBatchSDS.Edit();
}

void TORVUEXPPayrollDeductionBatchForm::SetField(const QString& name, const QVariant& value) {
    if (loading_)
        return;
    TField& field = *data_.PayrollBatchSDS.FieldByName(name);
    if (field.Value() == value)
        return;
    EditBatch();
    field.SetValue(value);
}

void TORVUEXPPayrollDeductionBatchForm::FillBatchGrid() {
    loading_ = true;
    const QStringList titles = {QStringLiteral("Batch Name"), QStringLiteral("Contractor"), QStringLiteral("Work Period"),
                                QStringLiteral("Charge 1 Qty"), QStringLiteral("Charge 2 Qty"), QStringLiteral("Charge 3 Qty"),
                                QStringLiteral("Charge 4 Qty"), QStringLiteral("Display Employee ID"),
                                QStringLiteral("Display Comment")};
    BatchGrid->clear();
    BatchGrid->setColumnCount(int(titles.size()));
    BatchGrid->setHorizontalHeaderLabels(titles);
    TtvnSQLDataSet& batches = data_.PayrollBatchSDS;
    BatchGrid->setRowCount(0);
    if (batches.Active() && !batches.IsEmpty()) {
        const QVariant current = batches.FieldByName(QStringLiteral("PAYROLL_BATCH_TABLE_ID"))->Value();
        int currentRow = 0;
        for (batches.First(); !batches.Eof(); batches.Next()) {
            const int row = BatchGrid->rowCount();
            BatchGrid->insertRow(row);
            auto text = [&](const char* name) { return batches.FieldByName(QString::fromLatin1(name))->AsString(); };
            const QStringList cells = {text("BATCH_CODE"), text("EMPLOYER_NAME"),
                                       PeriodToString(ptMonthly, batches.FieldByName(QStringLiteral("WORK_PERIOD"))->AsDate()),
                                       text("CHARGE_1_QTY"), text("CHARGE_2_QTY"), text("CHARGE_3_QTY"), text("CHARGE_4_QTY"),
                                       text("DISPLAY_EMPLOYEE_ID"), text("DISPLAY_COMMENT")};
            for (int c = 0; c < cells.size(); ++c)
                BatchGrid->setItem(row, c, new QTableWidgetItem(cells[c]));
            const QVariant key = batches.FieldByName(QStringLiteral("PAYROLL_BATCH_TABLE_ID"))->Value();
            BatchGrid->item(row, 0)->setData(Qt::UserRole, key);
            if (key == current)
                currentRow = row;
        }
        batches.Locate(QStringLiteral("PAYROLL_BATCH_TABLE_ID"), current);
        BatchGrid->setCurrentCell(currentRow, 0);
    }
    BatchGrid->resizeColumnsToContents();
    loading_ = false;
}

void TORVUEXPPayrollDeductionBatchForm::LoadDetails() {
    TtvnSQLDataSet& b = data_.PayrollBatchSDS;
    auto text = [&](const char* name) { return b.FieldByName(QString::fromLatin1(name))->AsString(); };
    auto isT = [&](const char* name) { return text(name) == QLatin1String("T"); };
    loading_ = true;
    BatchNameEdit->setText(text("BATCH_CODE"));
    ContractorEdit->setText(text("EMPLOYER_NAME"));
    WorkPeriodSpin->SetPeriodDate(b.FieldByName(QStringLiteral("WORK_PERIOD"))->AsDate());
    ReportPeriodSpin->SetPeriodDate(b.FieldByName(QStringLiteral("REPORT_PERIOD"))->AsDate());
    TField* check = b.FieldByName(QStringLiteral("CHECK_AMOUNT"));
    CheckAmountEdit->setText(check->IsNull() ? QString() : check->AsCurrency().ToString(2));
    cbSkipReceipts->setChecked(isT("SKIP_RECEIPTS"));
    cbIncludeWorkingDues->setChecked(isT("INCLUDE_WORKING_DUES"));
    cbIncludeBasicDues->setChecked(isT("INCLUDE_BASIC_DUES"));
    BasicMonthsSpin->setValue(b.FieldByName(QStringLiteral("BASIC_MONTHS"))->AsInteger());
    for (int n = 0; n < 4; ++n) {
        const int at = ChargeLookups[size_t(n)]->findData(text(kChargeCodes[n]));
        ChargeLookups[size_t(n)]->setCurrentIndex(at < 0 ? 0 : at);
    }
    const int method = DeductionMethodCombo->findData(text("DEDUCTION_METHOD_CODE"));
    DeductionMethodCombo->setCurrentIndex(method < 0 ? 0 : method);
    cbDisplayGross->setChecked(isT("DISPLAY_GROSS"));
    cbDisplayHours->setChecked(isT("DISPLAY_HOURS"));
    cbDisplayJobClass->setChecked(isT("DISPLAY_JOB_CLASS"));
    cbDisplayPayRate->setChecked(isT("DISPLAY_PAY_RATE"));
    cbDisplayWorkPeriod->setChecked(isT("DISPLAY_WORK_PERIOD"));
    cbDisplayEmployeeID->setChecked(isT("DISPLAY_EMPLOYEE_ID"));
    cbDisplayComment->setChecked(isT("DISPLAY_COMMENT"));
    loading_ = false;
    SetSpecialOptionLabel();
}

// --- virtual operations ----------------------------------------------------------------------------

void TORVUEXPPayrollDeductionBatchForm::RequiredBatchFieldsCheck() { rules_.RequiredBatchFieldsCheck(); }
bool TORVUEXPPayrollDeductionBatchForm::DoBeforeShowBatchForm() { return false; }
void TORVUEXPPayrollDeductionBatchForm::SaveOriginalChargeValues() { rules_.SaveOriginalChargeValues(); }
bool TORVUEXPPayrollDeductionBatchForm::ChargeCodeChanged(const QString& origChargeValue,
                                                          const QString& currentChargeValue, int codeNumber) {
    return rules_.ChargeCodeChanged(origChargeValue, currentChargeValue, codeNumber);
}
bool TORVUEXPPayrollDeductionBatchForm::AnyChargeCodeChanged() { return rules_.AnyChargeCodeChanged(); }

// --- pages and buttons -----------------------------------------------------------------------------

void TORVUEXPPayrollDeductionBatchForm::ShowManageBatches() {
    FillBatchGrid();
    Pages->setCurrentIndex(0);
}

void TORVUEXPPayrollDeductionBatchForm::ShowBatchDetails() {
    LoadDetails();
    Pages->setCurrentIndex(1);
}

bool TORVUEXPPayrollDeductionBatchForm::OnDetailsPage() const { return Pages->currentIndex() == 1; }

void TORVUEXPPayrollDeductionBatchForm::SetSpecialOptionLabel() {
    const QString method = data_.PayrollBatchSDS.FieldByName(QStringLiteral("DEDUCTION_METHOD_CODE"))->AsString();
    SpecialOptionLabel->setVisible(method == QLatin1String("B") || method == QLatin1String("W"));
}

void TORVUEXPPayrollDeductionBatchForm::NewBatchClick() {
    data_.PayrollBatchSDS.Append();  // the screen fills the defaults
    SaveOriginalChargeValues();
    ShowBatchDetails();
}

void TORVUEXPPayrollDeductionBatchForm::EditDetailsClick() {
    if (data_.CurrentBatchID() == 0) {
        MessageDlg(QStringLiteral("No batch to edit"), mtError, mbOK);
        return;
    }
    SaveOriginalChargeValues();
    ShowBatchDetails();
}

void TORVUEXPPayrollDeductionBatchForm::SelectClick() {
    if (data_.CurrentBatchID() == 0) {
        MessageDlg(QStringLiteral("No batch to select"), mtError, mbOK);
        return;
    }
    accept();
}

void TORVUEXPPayrollDeductionBatchForm::OKClick() {
    try {
        if (!OnDetailsPage()) {
            SelectClick();
            return;
        }
        if (AnyChargeCodeChanged() && data_.PayrollBatchSDS.State() != dsInsert) {
            if (MessageDlg(TPayrollBatchRules::kRecalcQuestion, mtWarning, mbYesNo) != mrYes)
                return;
            RecalcNeeded = true;
        }
        if (!rules_.ValidReportPeriod(data_.PayrollBatchSDS.FieldByName(QStringLiteral("REPORT_PERIOD"))->AsDate()))
            DatabaseError(TPayrollBatchRules::kPeriodNoLongerValid);
        RequiredBatchFieldsCheck();
        accept();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
}

void TORVUEXPPayrollDeductionBatchForm::HelpClick() { MessageDlg(kHelpText, mtInformation, mbOK); }

void TORVUEXPPayrollDeductionBatchForm::ClearCharge(int number) {
    rules_.SafeSetChargeCode(number, QString());
    loading_ = true;
    ChargeLookups[size_t(number - 1)]->setCurrentIndex(0);
    loading_ = false;
}

bool TORVUEXPPayrollDeductionBatchForm::GetEmployer() {
    QString code, name;
    if (!GetEmpRecord || !GetEmpRecord(code, name))
        return false;
    TargetEmployerCode = code;
    TargetEmployerName = name;
    if (rules_.ApplyContractor(code, name)) {
        LoadDetails();
    }
    return true;
}

void TORVUEXPPayrollDeductionBatchForm::SetupPeriodWarning(bool noWorries) {
    ReportPeriodSpin->setStyleSheet(noWorries ? QString() : QStringLiteral("background-color: red;"));
    PeriodWarningLabel->setVisible(!noWorries);
}
