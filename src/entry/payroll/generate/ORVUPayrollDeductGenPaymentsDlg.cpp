/*
 * Asks which members or import file new payments should come from, checks the answer and leaves
 * the chosen list ready for the payroll screen. The Intro page settles the source: IntroNextClick
 * validates it, counts the targets and asks for confirmation. Most choices are then accepted at
 * once, and so is an import with a named specification, whose options come from the database. Only
 * a generic import goes on to the Options page, finished by FinishOptionsClick. Choices are
 * written into the screen's batch, amounts and lookup objects, and AutoGenQuery is left open on
 * the first member. The radio buttons, ticks and import folder are remembered through
 * PropertySaver.
 */
#include "entry/payroll/generate/ORVUPayrollDeductGenPaymentsDlg.h"

#include "db/access/OneStatement.h"
#include "db/login/ServiceAccount.h"
#include "entry/payroll/ORVUEXPPayrollDeductionForm.h"
#include "entry/payroll/PayrollEmployerSearch.h"
#include "entry/payroll/generate/ManageImportForm.h"
#include "framework/dialogs/tvnQueryBuilder.h"
#include "framework/forms/ShellServices.h"
#include "framework/properties/csPropertySaver.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/reports/ReportWriter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the widget in its own type, so creation and naming fit one
// expression. The names matter beyond lookup: the remembered radio choices are stored by them, so
// renaming a radio button makes a stored choice of it match nothing.
template <class W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A handler of a button: its error is shown, never passed to the event loop.
void ShowErrors(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
}

// A null widget is allowed, for refusals that concern no single field.
void MarkYellow(QWidget* widget) {
    if (!widget)
        return;
    widget->setStyleSheet(QStringLiteral("background-color: yellow;"));
    widget->setFocus();
}

}  // namespace

// Keeps a reference to the screen, which must outlive the dialog; without a parent given, the
// screen is the parent. The signals are connected before the first radio button is checked, so
// that check already sets up the page. Remembered choices are not loaded here but at the first
// show.
TORVUPayrollDeductGenPaymentsDlg::TORVUPayrollDeductGenPaymentsDlg(TORVUEXPPayrollDeductionForm& screen,
                                                                   QWidget* parent)
    : QDialog(parent ? parent : &screen), screen_(screen) {
    setObjectName(QStringLiteral("ORVUPayrollDeductGenPaymentsDlg"));
    setWindowTitle(QStringLiteral("Auto Generate Payments"));
    auto* layout = new QVBoxLayout(this);
    Pages = Named(new QStackedWidget(this), "Pages");
    layout->addWidget(Pages);

    // --- Intro
    Intro = Named(new QWidget, "Intro");
    auto* introLayout = new QVBoxLayout(Intro);
    auto* group = Named(new QGroupBox(QStringLiteral("Auto-Generate Payments based on:"), Intro), "gbSource");
    auto* grid = new QGridLayout(group);
    rbCurrentEmployees = Named(new QRadioButton(QStringLiteral("Current Employees of"), group), "rbCurrentEmployees");
    ContractorCodeEdit = Named(new QLineEdit(group), "ContractorCodeEdit");
    // The field shows the employer's name while the code is kept in SelectionEmployercode.
    // Read-only keeps the two from drifting apart, since only the search button sets both.
    ContractorCodeEdit->setReadOnly(true);
    ContractorButton = Named(new QPushButton(QStringLiteral("..."), group), "ContractorButton");
    cbActiveOnly = Named(new QCheckBox(QStringLiteral("Only include persons with \"Active\" status"), group),
                         "cbActiveOnly");
    rbLastBatch = Named(new QRadioButton(QStringLiteral("Last Payroll Deduction Batch for"), group), "rbLastBatch");
    cbActiveOnlyLastBatch = Named(new QCheckBox(QStringLiteral("Only include persons with \"Active\" status"), group),
                                  "cbActiveOnlyLastBatch");
    rbBankCode = Named(new QRadioButton(QStringLiteral("Members with Bank Code:"), group), "rbBankCode");
    BankCodeLookupCombo = Named(new QComboBox(group), "BankCodeLookupCombo");
    cbActiveOnlyBankCode = Named(new QCheckBox(QStringLiteral("Only include persons with \"Active\" status"), group),
                                 "cbActiveOnlyBankCode");
    rbCustomQuery = Named(new QRadioButton(QStringLiteral("Custom Member Selection"), group), "rbCustomQuery");
    QueryPanel = Named(new QWidget(group), "QueryPanel");
    auto* queryLayout = new QHBoxLayout(QueryPanel);
    QueryFileEdit = Named(new QLineEdit(QueryPanel), "QueryFileEdit");
    QueryEditButton = Named(new QPushButton(QStringLiteral("Edit"), QueryPanel), "QueryEditButton");
    QueryBrowseButton = Named(new QPushButton(QStringLiteral("Browse"), QueryPanel), "QueryBrowseButton");
    QueryNewButton = Named(new QPushButton(QStringLiteral("New"), QueryPanel), "QueryNewButton");
    // The casts give the braced list one element type; the widgets are of different classes and
    // the loop could not deduce it otherwise.
    for (QWidget* w : {static_cast<QWidget*>(QueryFileEdit), static_cast<QWidget*>(QueryEditButton),
                       static_cast<QWidget*>(QueryBrowseButton), static_cast<QWidget*>(QueryNewButton)})
        queryLayout->addWidget(w);
    rbImport = Named(new QRadioButton(QStringLiteral("Import File"), group), "rbImport");
    ImportFilePanel = Named(new QWidget(group), "ImportFilePanel");
    auto* importLayout = new QHBoxLayout(ImportFilePanel);
    ImportFileEdit = Named(new QLineEdit(ImportFilePanel), "ImportFileEdit");
    ImportFileEdit->setReadOnly(true);
    ImportBrowseButton = Named(new QPushButton(QStringLiteral("Browse"), ImportFilePanel), "ImportBrowseButton");
    ManageImportsButton =
            Named(new QPushButton(QStringLiteral("Manage Custom Imports"), ImportFilePanel), "ManageImportsButton");
    for (QWidget* w : {static_cast<QWidget*>(ImportFileEdit), static_cast<QWidget*>(ImportBrowseButton),
                       static_cast<QWidget*>(ManageImportsButton)})
        importLayout->addWidget(w);
    rbAllMembers = Named(new QRadioButton(QStringLiteral("All Active Members of Local"), group), "rbAllMembers");
    rbQeraStar = Named(new QRadioButton(QStringLiteral("Import from QERA-STAR"), group), "rbQeraStar");
    // The row index is raised only by the last widget of each row, so widgets placed with a plain
    // r share the row of the one that follows.
    int r = 0;
    grid->addWidget(rbCurrentEmployees, r, 0);
    grid->addWidget(ContractorCodeEdit, r, 1);
    grid->addWidget(ContractorButton, r++, 2);
    grid->addWidget(cbActiveOnly, r++, 1);
    grid->addWidget(rbLastBatch, r++, 0);
    grid->addWidget(cbActiveOnlyLastBatch, r++, 1);
    grid->addWidget(rbBankCode, r, 0);
    grid->addWidget(BankCodeLookupCombo, r++, 1);
    grid->addWidget(cbActiveOnlyBankCode, r++, 1);
    grid->addWidget(rbCustomQuery, r, 0);
    grid->addWidget(QueryPanel, r++, 1, 1, 2);
    grid->addWidget(rbImport, r, 0);
    grid->addWidget(ImportFilePanel, r++, 1, 1, 2);
    grid->addWidget(rbAllMembers, r++, 0);
    grid->addWidget(rbQeraStar, r++, 0);
    introLayout->addWidget(group);
    auto* introButtons = new QHBoxLayout;
    introButtons->addStretch();
    bbIntroNext = Named(new QPushButton(QStringLiteral("Finish"), Intro), "bbIntroNext");
    IntroCancel = Named(new QPushButton(QStringLiteral("Cancel"), Intro), "IntroCancel");
    introButtons->addWidget(bbIntroNext);
    introButtons->addWidget(IntroCancel);
    introLayout->addLayout(introButtons);
    Pages->addWidget(Intro);

    // --- Options
    Options = Named(new QWidget, "Options");
    auto* optionsLayout = new QVBoxLayout(Options);
    auto* importGroup = Named(new QGroupBox(QStringLiteral("Import Options"), Options), "gbImportOptions");
    auto* importGrid = new QVBoxLayout(importGroup);
    importGrid->addWidget(new QLabel(QStringLiteral("Identify Member by:"), importGroup));
    rbSSN = Named(new QRadioButton(QStringLiteral("SSN"), importGroup), "rbSSN");
    rbEmployeeID = Named(new QRadioButton(QStringLiteral("Employee ID"), importGroup), "rbEmployeeID");
    rbCardNumber = Named(new QRadioButton(QStringLiteral("Card Number"), importGroup), "rbCardNumber");
    cbMatchEmployeeIDAndEmployer = Named(new QCheckBox(QStringLiteral("Match both Employee ID and Employer"), importGroup),
                                         "cbMatchEmployeeIDAndEmployer");
    for (QWidget* w : {static_cast<QWidget*>(rbSSN), static_cast<QWidget*>(rbEmployeeID),
                       static_cast<QWidget*>(rbCardNumber), static_cast<QWidget*>(cbMatchEmployeeIDAndEmployer)})
        importGrid->addWidget(w);
    WorkingDuesMonthsLabel = Named(new QLabel(QStringLiteral("Default # Working Dues Months"), importGroup),
                                   "WorkingDuesMonthsLabel");
    // Read only when IntroNextClick has left it shown; otherwise FinishOptionsClick uses 1, not
    // the 3 set here.
    WorkingDuesMonthsSpinner = Named(new QSpinBox(importGroup), "WorkingDuesMonthsSpinner");
    WorkingDuesMonthsSpinner->setRange(0, 99);
    WorkingDuesMonthsSpinner->setValue(3);
    importGrid->addWidget(WorkingDuesMonthsLabel);
    importGrid->addWidget(WorkingDuesMonthsSpinner);
    // Radio buttons exclude one another among the children of the same parent. This inner box
    // keeps the excess choice independent of the SSN, Employee ID and Card Number buttons, which
    // are children of importGroup.
    gbApplyExcess = Named(new QGroupBox(QStringLiteral("Apply any excess payment towards"), importGroup), "gbApplyExcess");
    auto* excessLayout = new QVBoxLayout(gbApplyExcess);
    rbApplyExcessBasic = Named(new QRadioButton(QStringLiteral("Basic Dues (Local Portion)"), gbApplyExcess),
                               "rbApplyExcessBasic");
    rbApplyExcessWorking = Named(new QRadioButton(QStringLiteral("Working Dues"), gbApplyExcess), "rbApplyExcessWorking");
    rbApplyExcessNone = Named(new QRadioButton(QStringLiteral("Nothing (Create Credit/Debit)"), gbApplyExcess),
                              "rbApplyExcessNone");
    rbApplyExcessNone->setChecked(true);
    for (QRadioButton* b : {rbApplyExcessBasic, rbApplyExcessWorking, rbApplyExcessNone})
        excessLayout->addWidget(b);
    importGrid->addWidget(gbApplyExcess);
    optionsLayout->addWidget(importGroup);
    auto* optionButtons = new QHBoxLayout;
    optionButtons->addStretch();
    OptionsCancel = Named(new QPushButton(QStringLiteral("Cancel"), Options), "OptionsCancel");
    BackButton = Named(new QPushButton(QStringLiteral("Back"), Options), "BackButton");
    bbFinishOptions = Named(new QPushButton(QStringLiteral("Finish"), Options), "bbFinishOptions");
    HelpButton = Named(new QPushButton(QStringLiteral("Help"), Options), "HelpButton");
    for (QPushButton* b : {OptionsCancel, BackButton, bbFinishOptions, HelpButton})
        optionButtons->addWidget(b);
    optionsLayout->addLayout(optionButtons);
    Pages->addWidget(Options);

    // --- behaviour
    for (QRadioButton* b : {rbCurrentEmployees, rbLastBatch, rbBankCode, rbCustomQuery, rbImport, rbAllMembers, rbQeraStar})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                SetupIntroPage();
        });
    for (QRadioButton* b : {rbSSN, rbEmployeeID, rbCardNumber})
        connect(b, &QRadioButton::toggled, this,
                [this] { cbMatchEmployeeIDAndEmployer->setVisible(rbEmployeeID->isChecked()); });
    // True from an import means either that the Options page is now showing or that IntroNextClick
    // has already accepted the dialog, so only the other choices are accepted here.
    connect(bbIntroNext, &QPushButton::clicked, this, [this] {
        if (IntroNextClick() && !rbImport->isChecked())
            accept();
    });
    connect(bbFinishOptions, &QPushButton::clicked, this, [this] {
        if (FinishOptionsClick())
            accept();
    });
    connect(IntroCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(OptionsCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Going back undoes nothing; the next click on Next runs all the checks and the count again.
    connect(BackButton, &QPushButton::clicked, this, [this] { Pages->setCurrentWidget(Intro); });
    connect(HelpButton, &QPushButton::clicked, this, [] {
        MessageDlg(NotInThisBuildText(QStringLiteral("The help on custom imports")), mtInformation, mbOK);
    });
    // ChooseImportFile, when set, takes the place of the file dialog. An empty answer means
    // cancelled and keeps the earlier file.
    connect(ImportBrowseButton, &QPushButton::clicked, this, [this] {
        const QString file = ChooseImportFile ? ChooseImportFile(ImportFolder)
                                              : QFileDialog::getOpenFileName(
                                                        this, QStringLiteral("Select file to import"), ImportFolder,
                                                        QStringLiteral("Text Files (*.txt);;CSV Files (*.csv);;All "
                                                                       "Files (*.*)"),
                                                        nullptr);
        if (file.isEmpty())
            return;
        ImportFileEdit->setText(file);
        // The next browse starts in this folder, and as ImportFolder is among the saved items, so
        // does a later session.
        ImportFolder = QFileInfo(file).absolutePath();
    });
    connect(ManageImportsButton, &QPushButton::clicked, this, [this] {
        // The button shows for the database administrator only; the right is checked again here.
        if (!IsDatabaseAdminUser(screen_.UserCode))
            return;
        ShowErrors([this] {
            // The form lives on the stack and is modal, so its datasets are gone once this handler
            // returns. It works on the same database as AutoGenQuery.
            TManageImportForm form(AutoGenQuery.DatabaseName(), this);
            BeforeManageImports(&form);
            form.exec();
        });
    });
    connect(QueryBrowseButton, &QPushButton::clicked, this, [this] {
        const QString file =
                ChooseQueryFile ? ChooseQueryFile(QueryFolder)
                                : QFileDialog::getOpenFileName(this, windowTitle(), QueryFolder,
                                                               QStringLiteral("Custom Query Files (*.mpq)"));
        if (!file.isEmpty())
            ShowErrors([&] { StoreQueryFile(file); });
    });
    // Edit passes the name in the field, New an empty one; OpenQueryBuilder uses this only to tell
    // the two apart. With the field empty, Edit behaves like New.
    connect(QueryEditButton, &QPushButton::clicked, this,
            [this] { ShowErrors([this] { OpenQueryBuilder(QueryFileEdit->text().trimmed()); }); });
    connect(QueryNewButton, &QPushButton::clicked, this,
            [this] { ShowErrors([this] { OpenQueryBuilder(QString()); }); });
    // The employer is taken over only when the search reports a choice, so cancelling leaves the
    // earlier one whole. The screen shows the name; the queries use SelectionEmployercode.
    connect(ContractorButton, &QPushButton::clicked, this, [this] {
        QString code, name;
        const bool chosen = ChooseEmployer ? ChooseEmployer(code, name)
                                           : RunPayrollEmployerSearch(this, AutoGenQuery.DatabaseName(), code, name);
        if (!chosen)
            return;
        TargetEmployerCode = code;
        TargetEmployerName = name;
        ContractorCodeEdit->setText(name);
        SelectionEmployercode = code;
    });

    // --- opening
    if (auto* main = dynamic_cast<TCustomMainForm*>(ShellServices().MainForm()))
        QueryFolder = main->QueryFilePath;
    Pages->setCurrentWidget(Intro);
    rbCurrentEmployees->setChecked(true);
    // Must come before the first query, as the bank codes, the specifications and the member lists
    // all take their database name from here.
    AutoGenQuery.SetDatabaseName(screen_.Data.PayrollBatchSDS.DatabaseName());
    TDataSet& batch = screen_.Data.PayrollBatchSDS;
    // With a batch open, its employer and query file are offered as the starting values; without
    // one the fields start empty and the user has to fill in what the choice needs.
    if (batch.Active() && !batch.IsEmpty()) {
        SelectionEmployercode = batch.FieldByName(QStringLiteral("EMPLOYER_CODE"))->AsString();
        ContractorCodeEdit->setText(batch.FieldByName(QStringLiteral("EMPLOYER_NAME"))->AsString());
        QueryFileEdit->setText(batch.FieldByName(QStringLiteral("CUSTOM_QUERY_FILE"))->AsString());
    }
    TQuery banks;
    banks.SetDatabaseName(AutoGenQuery.DatabaseName());
    banks.SetSQLText(QStringLiteral("SELECT * FROM BANK_CODE"));
    banks.Open();
    // The visible text joins code and description, while the bare code travels as the item's data.
    // CountGenerationTargets reads that data, so the text may change freely.
    for (; !banks.Eof(); banks.Next())
        BankCodeLookupCombo->addItem(banks.FieldByName(QStringLiteral("BANK_CODE"))->AsString() + QStringLiteral(" - ") +
                                             banks.FieldByName(QStringLiteral("DESCRIPTION"))->AsString(),
                                     banks.FieldByName(QStringLiteral("BANK_CODE"))->AsString());
    // Filling a combo selects its first entry. Clearing that makes the user choose, as
    // IntroNextClick refuses an index below zero.
    BankCodeLookupCombo->setCurrentIndex(-1);

    PropertySaver = new TcsPropertySaver(this);
    PropertySaver->setObjectName(QStringLiteral("PropertySaver"));
    // Automatic loading and storing are off because the moments are chosen by hand: showEvent
    // loads and done stores.
    PropertySaver->SetAutoLoad(alNone);
    PropertySaver->SetAutoStore(asNone);
    PropertySaver->SetItems({QStringLiteral("Choice"), QStringLiteral("IdentifyChoice"), QStringLiteral("ExcessChoice"),
                             QStringLiteral("Ticks"), QStringLiteral("ImportFolder")});
}

TORVUPayrollDeductGenPaymentsDlg::~TORVUPayrollDeductGenPaymentsDlg() = default;

// The remembered choices are loaded at the first show only; loading again on a later show would
// overwrite what the user has picked since.
void TORVUPayrollDeductGenPaymentsDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (loaded_)
        return;
    loaded_ = true;
    PropertySaver->Load();
    // This has to follow the load. Nothing stored, or a name that matches no button, leaves all
    // three unchecked, and SSN is then the default.
    if (!rbSSN->isChecked() && !rbEmployeeID->isChecked() && !rbCardNumber->isChecked())
        rbSSN->setChecked(true);
    cbMatchEmployeeIDAndEmployer->setVisible(rbEmployeeID->isChecked());
    SetupIntroPage();
    // Only the database administrator keeps the import specifications.
    ManageImportsButton->setVisible(IsDatabaseAdminUser(screen_.UserCode));
}

// QDialog sends both accept and reject through here, so the choices are remembered after Cancel as
// well.
void TORVUPayrollDeductGenPaymentsDlg::done(int result) {
    PropertySaver->Store();
    QDialog::done(result);
}

// Runs on each change of choice and after loading. An import reads "Next" because the Options page
// may follow, though a named specification finishes without it.
void TORVUPayrollDeductGenPaymentsDlg::SetupIntroPage() {
    QueryPanel->setEnabled(rbCustomQuery->isChecked());
    ImportFilePanel->setEnabled(rbImport->isChecked());
    bbIntroNext->setText(rbImport->isChecked() ? QStringLiteral("Next") : QStringLiteral("Finish"));
}

// --- remembered choices ----------------------------------------------------------------------------

namespace {

// Gives the first checked button's name, or an empty text when none is checked.
QString CheckedName(std::initializer_list<QRadioButton*> buttons) {
    for (QRadioButton* b : buttons)
        if (b->isChecked())
            return b->objectName();
    return {};
}

// An unknown or empty name changes nothing, so the buttons keep the state they had before loading.
void CheckByName(std::initializer_list<QRadioButton*> buttons, const QString& name) {
    for (QRadioButton* b : buttons)
        if (b->objectName() == name)
            b->setChecked(true);
}

}  // namespace

QString TORVUPayrollDeductGenPaymentsDlg::Choice() const {
    // Storing the name rather than a position lets buttons be added or reordered without changing
    // the meaning of a stored choice.
    return CheckedName({rbCurrentEmployees, rbLastBatch, rbBankCode, rbCustomQuery, rbImport, rbAllMembers, rbQeraStar});
}
void TORVUPayrollDeductGenPaymentsDlg::SetChoice(const QString& name) {
    CheckByName({rbCurrentEmployees, rbLastBatch, rbBankCode, rbCustomQuery, rbImport, rbAllMembers, rbQeraStar}, name);
}
QString TORVUPayrollDeductGenPaymentsDlg::IdentifyChoice() const { return CheckedName({rbSSN, rbEmployeeID, rbCardNumber}); }
void TORVUPayrollDeductGenPaymentsDlg::SetIdentifyChoice(const QString& name) {
    CheckByName({rbSSN, rbEmployeeID, rbCardNumber}, name);
}
QString TORVUPayrollDeductGenPaymentsDlg::ExcessChoice() const {
    return CheckedName({rbApplyExcessBasic, rbApplyExcessWorking, rbApplyExcessNone});
}
void TORVUPayrollDeductGenPaymentsDlg::SetExcessChoice(const QString& name) {
    CheckByName({rbApplyExcessBasic, rbApplyExcessWorking, rbApplyExcessNone}, name);
}
// One letter per box in a fixed order. "TFFT" means the current-employees tick and the employer
// match are on, the last-batch and bank-code ticks off. SetTicks reads the same order, so a new
// box belongs at the end of both lists.
QString TORVUPayrollDeductGenPaymentsDlg::Ticks() const {
    QString ticks;
    for (QCheckBox* b : {cbActiveOnly, cbActiveOnlyLastBatch, cbActiveOnlyBankCode, cbMatchEmployeeIDAndEmployer})
        ticks += b->isChecked() ? u'T' : u'F';
    return ticks;
}
void TORVUPayrollDeductGenPaymentsDlg::SetTicks(const QString& ticks) {
    int i = 0;
    for (QCheckBox* b : {cbActiveOnly, cbActiveOnlyLastBatch, cbActiveOnlyBankCode, cbMatchEmployeeIDAndEmployer}) {
        // A shorter stored text leaves the remaining boxes as they are: "TF" sets the first two
        // and does not touch the others.
        if (i < ticks.size())
            b->setChecked(ticks[i] == u'T');
        ++i;
    }
}

// --- Finish / Next ---------------------------------------------------------------------------------

bool TORVUPayrollDeductGenPaymentsDlg::Refuse(const QString& message, QWidget* mark) {
    // The field is marked before the modal message, so the user sees it while reading. The result
    // is false throughout, which lets callers refuse and leave in one statement.
    MarkYellow(mark);
    MessageDlg(message, mtError, mbOK);
    return false;
}

// A closed or empty batch counts as the flag being off, so callers need no check of their own.
// Only exactly "T" is on.
bool TORVUPayrollDeductGenPaymentsDlg::BatchFlag(const char* column) const {
    TDataSet& batch = screen_.Data.PayrollBatchSDS;
    return batch.Active() && !batch.IsEmpty() &&
           batch.FieldByName(QString::fromLatin1(column))->AsString() == QLatin1String("T");
}

// With no specifications the import is generic, with one it is taken without asking, and with
// several the user picks. False means the user cancelled that question, and the caller stops
// without a message.
bool TORVUPayrollDeductGenPaymentsDlg::ChooseSpecification() {
    TQuery specs;
    specs.SetDatabaseName(AutoGenQuery.DatabaseName());
    specs.SetSQLText(QStringLiteral("select IMPORT_NAME from IMPORT_SPECIFICATION order by IMPORT_NAME"));
    specs.Open();
    QStringList names;
    for (; !specs.Eof(); specs.Next())
        names << specs.Fields()[0]->AsString();
    QString chosen = names.isEmpty() ? QString() : names.front();
    if (names.size() > 1) {
        bool ok = false;
        chosen = QInputDialog::getItem(this, windowTitle(), QStringLiteral("Select import: "), names, 0, false, &ok);
        if (!ok)
            return false;
    }
    // An empty name or one that cannot be selected resets the specification, so one picked at an
    // earlier click on Next does not linger.
    if (chosen.isEmpty() || !screen_.Import.SelectSpecification(chosen))
        screen_.Import.Specification = TImportSpecification{};
    return true;
}

// Turns a named specification into batch settings and radio button states in place of the Options
// page. The batch fields are first put to neutral values, then those the specification sets are
// written over them, so nothing from the batch's earlier setup slips into the import. False means
// the user declined to go on; conflicting options raise an error.
bool TORVUPayrollDeductGenPaymentsDlg::ApplyNamedSpecification() {
    TPayrollBatchRules& rules = screen_.BatchRules;
    gbApplyExcess->hide();
    for (const char* flag : {"INCLUDE_WORKING_DUES", "INCLUDE_BASIC_DUES", "INCLUDE_DBS"})
        rules.UpdateBatchField(QString::fromLatin1(flag), QStringLiteral("F"));
    rules.UpdateBatchField(QStringLiteral("BASIC_MONTHS"), QStringLiteral("0"));
    rules.UpdateBatchField(QStringLiteral("DB_QTY"), QStringLiteral("0"));
    for (const char* code : {"CHARGE_1_CODE", "CHARGE_2_CODE", "CHARGE_3_CODE", "CHARGE_4_CODE"})
        rules.UpdateBatchField(QString::fromLatin1(code), QString());
    rules.UpdateBatchField(QStringLiteral("SKIP_RECEIPTS"), QStringLiteral("F"));
    rules.UpdateBatchField(QStringLiteral("DEDUCTION_METHOD_CODE"), QStringLiteral("N"));

    TQuery spec;
    spec.SetDatabaseName(AutoGenQuery.DatabaseName());
    spec.SetSQLText(QStringLiteral("select * from IMPORT_SPECIFICATION where IMPORT_NAME = :IMPORT_NAME"));
    spec.ParamByName(QStringLiteral("IMPORT_NAME")).SetAsString(screen_.Import.Specification.ImportName);
    spec.Open();
    // Reads a column of the specification row as trimmed text, so a value of blanks counts as not
    // set in the tests below.
    auto column = [&](const char* name) { return spec.FieldByName(QString::fromLatin1(name))->AsString().trimmed(); };
    // Has to come after the reset to "F" above, which is the value that stays when the
    // specification is silent.
    if (!column("SKIP_RECEIPTS").isEmpty())
        rules.UpdateBatchField(QStringLiteral("SKIP_RECEIPTS"), column("SKIP_RECEIPTS"));
    const QString setEmployer = column("SET_EMPLOYER_CODE");
    if (!setEmployer.isEmpty()) {
        // An invalid result means that no employer has this code. The batch is then left with its
        // present employer if the user answers Yes, and the import stops if not. Code and name are
        // written together so they describe the same employer.
        const QVariant name = SelectOne(AutoGenQuery.DatabaseName(),
                                        QStringLiteral("Select EMPLOYER_NAME from EMPLOYER where EMPLOYER_CODE = :CODE"),
                                        {{QStringLiteral("CODE"), setEmployer}});
        if (name.isValid()) {
            rules.UpdateBatchField(QStringLiteral("EMPLOYER_CODE"), setEmployer);
            rules.UpdateBatchField(QStringLiteral("EMPLOYER_NAME"), name.toString());
        } else if (MessageDlg(QStringLiteral("The custom import setting for \"SET EMPLOYER TO\" has been set to an "
                                             "invalid employer code.  If you continue, you will need to select and "
                                             "confirm the employer you want to set on member records during the "
                                             "finalize process.  Proceed?"),
                              mtConfirmation, mbYesNo) != mrYes) {
            return false;
        }
    }
    // The braces fill TImportOptionsRow by position: deposit only, charge only, excess code,
    // employee ID. All four are plain strings, so a swapped pair would compile and go unnoticed.
    const TImportOptionsResult options = gen_payments::ResolveImportOptions(
            {column("DEPOSIT_ONLY"), column("CHARGE_ONLY"), column("APPLY_EXCESS_CODE"), column("USE_EMPLOYEE_ID")});
    rules.UpdateBatchField(QStringLiteral("USE_EMPLOYEE_ID"), options.UseEmployeeID);
    (options.IdentifyBy == TIdentifyBy::EmployeeID   ? rbEmployeeID
     : options.IdentifyBy == TIdentifyBy::CardNumber ? rbCardNumber
                                                     : rbSSN)
            ->setChecked(true);
    (options.Excess == TApplyExcess::BasicDues     ? rbApplyExcessBasic
     : options.Excess == TApplyExcess::WorkingDues ? rbApplyExcessWorking
                                                   : rbApplyExcessNone)
            ->setChecked(true);
    // The raised text is caught and shown by IntroNextClick. ChargesOnly keeps the false set
    // there, because it is assigned only after this test.
    if (!options.Error.isEmpty())
        DatabaseError(options.Error);
    screen_.Amounts.ChargesOnly = options.ChargesOnly;
    return true;
}

// Checks the chosen source, counts what it yields and asks before going on. False means stay on
// this page, whether after a refusal, a cancelled question or an error. The order counts: the
// specification must be known before the lines are counted, since it supplies both the delimiter
// and the number of lines to skip.
bool TORVUPayrollDeductGenPaymentsDlg::IntroNextClick() {
    try {
        // Both are cleared at each attempt, so a second click after Back or after a refusal does
        // not inherit the values of an earlier import.
        SkipLineCount = 0;
        screen_.Amounts.ChargesOnly = false;
        if ((rbCurrentEmployees->isChecked() || rbLastBatch->isChecked()) && ContractorCodeEdit->text().isEmpty())
            return Refuse(gen_payments::kContractorRequired, ContractorCodeEdit);
        if (rbBankCode->isChecked() && BankCodeLookupCombo->currentIndex() < 0)
            return Refuse(gen_payments::kBankCodeRequired, BankCodeLookupCombo);
        if (rbImport->isChecked()) {
            if (!ChooseSpecification())
                return false;
            if (ImportFileEdit->text().isEmpty())
                return Refuse(gen_payments::kImportFileRequired, ImportFileEdit);
            // The field is filled but the file is gone, so this refusal marks no field, unlike the
            // one for an empty field.
            if (!QFileInfo::exists(ImportFileEdit->text()))
                return Refuse(gen_payments::kImportFileNotFound);
            // Shown again because an earlier attempt with a named specification may have hidden
            // it.
            gbApplyExcess->show();
            // The month count is asked for only under local number 0006 with working dues included
            // in the batch. Hiding the spinner is also the signal by which FinishOptionsClick
            // falls back to 1.
            const bool months = screen_.Amounts.LocalNumber == QLatin1String("0006") && BatchFlag("INCLUDE_WORKING_DUES");
            WorkingDuesMonthsLabel->setVisible(months);
            WorkingDuesMonthsSpinner->setVisible(months);
            SkipLineCount = screen_.Import.Specification.SkipLineCount;
            const bool named = !screen_.Import.Specification.ImportName.isEmpty() && !screen_.Import.GenericImport();
            if (named && !ApplyNamedSpecification())
                return false;
            // The field updates can leave the batch in edit state; posting here saves them before
            // anything is counted or the dialog closes.
            if (screen_.Data.PayrollBatchSDS.IsEditing())
                screen_.Data.PayrollBatchSDS.Post();
        }
        if (rbCustomQuery->isChecked()) {
            if (QueryFileEdit->text().isEmpty())
                return Refuse(gen_payments::kQueryFileRequired, QueryFileEdit);
            if (!QFileInfo::exists(QueryFilePath()))
                return Refuse(gen_payments::kQueryFileNotFound);
        }
        // This also opens the member list that stays behind in AutoGenQuery. The test covers
        // negative counts: one usable line with two lines to skip gives -1.
        const int n = CountGenerationTargets();
        if (n <= 0)
            return Refuse(gen_payments::kNothingToCreate);
        const QString question = rbImport->isChecked()
                                         ? QString::number(n) + QStringLiteral(" records were found in the import file.  Continue?")
                                         : QString::number(n) + QStringLiteral(" payment records will be created.  Continue?");
        if (MessageDlg(question, mtConfirmation, mbYesNo) != mrYes)
            return false;
        if (rbImport->isChecked()) {
            const bool named = !screen_.Import.Specification.ImportName.isEmpty() && !screen_.Import.GenericImport();
            if (named) {
                // Accepted here because the button's handler leaves every import alone. The named
                // specification has already settled what the Options page would ask.
                accept();
                return true;
            }
            ShowOptionsPage();
        }
        return true;
    } catch (const std::exception& e) {
        // Errors raised below, such as a file that cannot be opened or a refused query, end up
        // here as an ordinary refusal, so none reaches Qt's event loop.
        return Refuse(ExceptionMessage(e));
    }
}

// Excess money can go only to dues the batch includes, so the other buttons are disabled.
// Disabling does not uncheck a button: a remembered choice of working dues in a batch without them
// has to be moved to "Nothing" explicitly.
void TORVUPayrollDeductGenPaymentsDlg::ShowOptionsPage() {
    rbApplyExcessBasic->setEnabled(BatchFlag("INCLUDE_BASIC_DUES"));
    rbApplyExcessWorking->setEnabled(BatchFlag("INCLUDE_WORKING_DUES"));
    if ((rbApplyExcessBasic->isChecked() && !rbApplyExcessBasic->isEnabled()) ||
        (rbApplyExcessWorking->isChecked() && !rbApplyExcessWorking->isEnabled()))
        rbApplyExcessNone->setChecked(true);
    Pages->setCurrentWidget(Options);
}

// Returns the number of payments or lines to expect. For the member choices AutoGenQuery is left
// open on its first row; for an import file or QERA-STAR it stays closed. The checks on the
// employer, bank code and query name raise errors, so the count does not rely on its caller having
// made them.
int TORVUPayrollDeductGenPaymentsDlg::CountGenerationTargets() {
    using namespace gen_payments;
    AutoGenQuery.Close();
    TMemberListStatement list;
    if (rbCurrentEmployees->isChecked() || rbLastBatch->isChecked()) {
        if (ContractorCodeEdit->text().isEmpty())
            DatabaseError(kEmployerNotIdentified);
        // Each choice has its own "active only" tick, so the box read must match the radio button.
        list = rbCurrentEmployees->isChecked() ? CurrentEmployees(SelectionEmployercode, cbActiveOnly->isChecked())
                                               : LastBatchMembers(SelectionEmployercode, cbActiveOnlyLastBatch->isChecked());
    } else if (rbBankCode->isChecked()) {
        if (BankCodeLookupCombo->currentIndex() < 0)
            DatabaseError(kBankCodeNotIdentified);
        list = MembersWithBankCode(BankCodeLookupCombo->currentData().toString(), cbActiveOnlyBankCode->isChecked());
    } else if (rbCustomQuery->isChecked()) {
        if (QueryFileEdit->text().trimmed().isEmpty())
            DatabaseError(kQueryFileNameRequired);
        // The saved query's SQL through the report writer's viewer, which asks its questions. Its
        // text comes from a file, so it must be one SELECT and runs where it can change nothing.
        const QString sql = CustomMemberSelection(ReportWriter().SQLFromQueryFields(QString(), QueryFilePath(), true));
        // Set before opening, as it decides how the statement will run. AutoGenQuery is shared by
        // all choices, so the other lists switch it back further down.
        AutoGenQuery.LiteQuery().OwnReadOnlyTransaction = true;
        // The text is to run as it stands: with parameter checking off, a colon in it, as in
        // '10:30', is not taken for a parameter.
        AutoGenQuery.SetParamCheck(false);
        AutoGenQuery.SetSQLText(sql);
        try {
            AutoGenQuery.Open();
        } catch (const std::exception& e) {
            // Adds the hint about the "edit" button in front of the database's message, which
            // alone would not tell the user where to correct the query.
            DatabaseError(kQueryProblem + ExceptionMessage(e));
        }
        return CountOpenMemberList();
    } else if (rbImport->isChecked()) {
        // Relies on SkipLineCount and the specification set by IntroNextClick just before; counted
        // earlier, the header lines of the wrong specification would be deducted.
        return CountImportLines(ImportFileEdit->text(), screen_.Import.Specification.Delimiter(), SkipLineCount);
    } else if (rbAllMembers->isChecked()) {
        list = AllActiveMembers();
    } else {
        // QERA-STAR is the one choice left. A remittance set that is not active after the fetch
        // counts as zero, which the caller reports as nothing to create.
        screen_.FetchQeraStarRemittance();
        return screen_.QeraStarCDS.Active() ? screen_.QeraStarCDS.RecordCount() : 0;
    }
    // Both settings are restored because a custom query may have run on this object before. The
    // parameter check must be on before the SQL is set, or ParamByName below would have no VALUE
    // or EMPLOYER_CODE to find.
    AutoGenQuery.LiteQuery().OwnReadOnlyTransaction = false;
    AutoGenQuery.SetParamCheck(true);
    AutoGenQuery.SetSQLText(list.Sql);
    for (const auto& [name, value] : list.Params)
        AutoGenQuery.ParamByName(name).SetAsString(value.toString());
    AutoGenQuery.Open();
    return CountOpenMemberList();
}

// Counts by walking to the end, which visits every row, and then returns to the first so that
// whoever reads the list next starts at the beginning.
int TORVUPayrollDeductGenPaymentsDlg::CountOpenMemberList() {
    int n = 0;
    for (AutoGenQuery.First(); !AutoGenQuery.Eof(); AutoGenQuery.Next())
        ++n;
    AutoGenQuery.First();
    return n;
}

// A bare name is looked up in the query folder, while anything holding a slash or backslash is
// taken as a path of its own. With folder Q, "dues.mpq" is joined to Q, but "sub/dues.mpq" is
// returned unchanged. An empty field gives an empty path.
QString TORVUPayrollDeductGenPaymentsDlg::QueryFilePath() const {
    const QString name = QueryFileEdit->text().trimmed();
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || QueryFolder.isEmpty())
        return name;
    return TtvnQueryBuilder::JoinFolder(QueryFolder, name);
}

// The name is kept with the batch when there is one, which is how the constructor can offer it
// again. Without a batch it lives only in the field.
void TORVUPayrollDeductGenPaymentsDlg::StoreQueryFile(const QString& fileName) {
    TDataSet& batch = screen_.Data.PayrollBatchSDS;
    if (batch.Active() && !batch.IsEmpty())
        screen_.BatchRules.UpdateBatchField(QStringLiteral("CUSTOM_QUERY_FILE"), fileName);
    QueryFileEdit->setText(fileName);
}

// Opens the designer on the current query or on a new one. The field and the batch change only if
// a query was saved under a name other than the one opened, so saving in place or cancelling
// leaves them as they were.
void TORVUPayrollDeductGenPaymentsDlg::OpenQueryBuilder(const QString& fileName) {
    TtvnQueryBuilder builder;
    builder.DatabaseName = AutoGenQuery.DatabaseName();
    builder.QueryFolder = QueryFolder;
    builder.UsePathInFilename = true;
    // The argument only says whether there is a file at all; the path itself is worked out from
    // the field, so a caller cannot open some other file by passing its name.
    const QString file = fileName.isEmpty() ? QString() : QueryFilePath();
    builder.SetFileName(file);
    // True only when the designer saved the query; FileName then names the file.
    if (builder.Activate(file) && !builder.FileName().isEmpty() && builder.FileName() != file)
        StoreQueryFile(builder.FileName());
}

// Passes the Options page on to the screen: all checks come first, so a refused combination has
// changed neither the batch nor the lookup. True lets the button's handler accept the dialog.
bool TORVUPayrollDeductGenPaymentsDlg::FinishOptionsClick() {
    try {
        TDataSet& batch = screen_.Data.PayrollBatchSDS;
        const TApplyExcess excess = rbApplyExcessBasic->isChecked()     ? TApplyExcess::BasicDues
                                    : rbApplyExcessWorking->isChecked() ? TApplyExcess::WorkingDues
                                                                        : TApplyExcess::None;
        // The tick box is hidden but keeps its state when another identification is chosen, so it
        // counts only together with Employee ID.
        const bool match = cbMatchEmployeeIDAndEmployer->isChecked() && rbEmployeeID->isChecked();
        const QString employer = batch.FieldByName(QStringLiteral("EMPLOYER_CODE"))->AsString();
        const QString refusal = gen_payments::CheckFinishOptions(excess, BatchFlag("INCLUDE_BASIC_DUES"),
                                                                 BatchFlag("INCLUDE_WORKING_DUES"), match, employer);
        if (!refusal.isEmpty())
            return Refuse(refusal);
        // isHidden reports whether the spinner itself was hidden, regardless of whether its page
        // is on screen, which makes it a dependable record of the decision in IntroNextClick.
        // Hidden gives 1; shown gives the value entered, 0 to 99.
        DefaultImportWorkingDuesQty = WorkingDuesMonthsSpinner->isHidden() ? 1 : WorkingDuesMonthsSpinner->value();
        // The code is trimmed here, as CheckFinishOptions trimmed only its own copy when testing
        // for blanks.
        if (match)
            screen_.MemberLookup.RestrictToEmployer = employer.trimmed();
        // The letters are those ResolveImportOptions gives for a named specification, so both
        // routes leave the batch in the same form.
        screen_.BatchRules.UpdateBatchField(QStringLiteral("USE_EMPLOYEE_ID"),
                                            rbEmployeeID->isChecked()   ? QStringLiteral("T")
                                            : rbCardNumber->isChecked() ? QStringLiteral("C")
                                                                        : QStringLiteral("F"));
        // The update above can leave the batch being edited; posting stores it before the dialog
        // closes. A failure here is shown and keeps the page open.
        if (batch.IsEditing())
            batch.Post();
        return true;
    } catch (const std::exception& e) {
        return Refuse(ExceptionMessage(e));
    }
}

// The same dialog under another object name. The base constructor sets its own name first and this
// replaces it, before the first show, when PropertySaver loads.
TPayrollDeductGenPaymentsDlg::TPayrollDeductGenPaymentsDlg(TORVUEXPPayrollDeductionForm& screen, QWidget* parent)
    : TORVUPayrollDeductGenPaymentsDlg(screen, parent) {
    setObjectName(QStringLiteral("PayrollDeductGenPaymentsDlg"));
}
