/*
 * Runs the contract screen, a stack of a contract grid and a tabbed detail view, with the contract
 * data read and written through rules_. SearchContracts reloads contracts_ and selects the first
 * row; FillDetail then shows that contract's fields, notes, signatories, variants and job classes.
 * Grid rows serve as indices into the vectors kept beside them, so a grid and its vector must be
 * refilled together. NewContract sets inserting_, which makes CurrentCode empty until
 * SearchContracts clears it again. Variants are saved cell by cell, the contract itself through
 * SaveContract.
 */
#include "entry/setup/jobclasses/ORVUAdvancedContractForm.h"

#include "entry/arrears/EntryRunScreen.h"
#include "entry/setup/jobclasses/FieldHelp.h"
#include "entry/setup/jobclasses/SetupScreenSupport.h"
#include "entry/setup/jobclasses/SetupSearchForms.h"
#include "dues/setup/jobclasses/JobClassRules.h"
#include "framework/registry/Formutil.h"
#include "platform/data/FormatSettings.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

const QString TORVUAdvancedContractForm::kConfirmCaption = QStringLiteral("Confirmation");
const QString TORVUAdvancedContractForm::kConfirmPrompt = QStringLiteral("(Type YES to confirm)");

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QTableWidget* Grid(QWidget* parent, const char* name, const QStringList& titles) {
    auto* grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(titles);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Grids are read-only unless the caller changes this, as is done for VariantGrid.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// The row count has to be set first, since setItem does nothing for a row outside it. The grid
// deletes the item it replaces, so flags and check states set on the old item must be set again.
void SetRow(QTableWidget* grid, int row, const QStringList& texts) {
    for (int column = 0; column < texts.size(); ++column)
        grid->setItem(row, column, new QTableWidgetItem(texts[column]));
}

QDateEdit* DateEdit(QWidget* parent, const char* name) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    // QDateEdit cannot hold an empty date, so the minimum, 1 January 1900, stands for "no date"
    // and is shown as this blank. The text must not be an empty string, because that switches the
    // special value off.
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setMinimumDate(QDate(1900, 1, 1));
    edit->setDate(edit->minimumDate());
    return edit;
}

QDate DateOf(const QDateEdit* edit) { return edit->date() == edit->minimumDate() ? QDate() : edit->date(); }
void SetDate(QDateEdit* edit, const QDate& date) { edit->setDate(date.isValid() ? date : edit->minimumDate()); }

}  // namespace

TORVUAdvancedContractForm::TORVUAdvancedContractForm(QWidget* owner) : TEntryForm(owner) {
    setObjectName(QStringLiteral("ORVUAdvancedContractForm"));
    setWindowTitle(QStringLiteral("Contracts"));
    auto* layout = new QHBoxLayout(this);
    Views = new QStackedWidget(this);
    Views->setObjectName(QStringLiteral("Views"));
    ContractGrid = Grid(Views, "ContractGrid",
                        {QStringLiteral("Contract Code"), QStringLiteral("Description"), QStringLiteral("Start Date"),
                         QStringLiteral("Expiration Date"), QStringLiteral("Inactive")});
    Views->addWidget(ContractGrid);
    DetailPages = new QTabWidget(Views);
    DetailPages->setObjectName(QStringLiteral("DetailPages"));
    BasicPage = new QWidget(DetailPages);
    BasicPage->setObjectName(QStringLiteral("BasicPage"));
    auto* basic = new QVBoxLayout(BasicPage);
    auto* form = new QFormLayout;
    CodeEdit = new QLineEdit(BasicPage);
    CodeEdit->setObjectName(QStringLiteral("CodeEdit"));
    CodeEdit->setMaxLength(35);
    DescriptionEdit = new QLineEdit(BasicPage);
    DescriptionEdit->setObjectName(QStringLiteral("DescriptionEdit"));
    StartDateEdit = DateEdit(BasicPage, "StartDateEdit");
    EndDateEdit = DateEdit(BasicPage, "EndDateEdit");
    BondCheck = new QCheckBox(QStringLiteral("Bond Required"), BasicPage);
    BondCheck->setObjectName(QStringLiteral("BondCheck"));
    InactiveCheck = new QCheckBox(QStringLiteral("Inactive"), BasicPage);
    InactiveCheck->setObjectName(QStringLiteral("InactiveCheck"));
    form->addRow(QStringLiteral("Contract Code"), CodeEdit);
    form->addRow(QStringLiteral("Description"), DescriptionEdit);
    form->addRow(QStringLiteral("Start Date"), StartDateEdit);
    form->addRow(QStringLiteral("Expiration Date"), EndDateEdit);
    form->addRow(QString(), BondCheck);
    form->addRow(QString(), InactiveCheck);
    basic->addLayout(form);
    NoteGrid = Grid(BasicPage, "NoteGrid", {QStringLiteral("Date"), QStringLiteral("Note")});
    basic->addWidget(NoteGrid, 1);
    AddNoteButton = Button(BasicPage, "AddNoteButton", QStringLiteral("Add Note"));
    basic->addWidget(AddNoteButton, 0, Qt::AlignLeft);
    DetailPages->addTab(BasicPage, QStringLiteral("Basic"));
    VariantPage = new QWidget(DetailPages);
    VariantPage->setObjectName(QStringLiteral("VariantPage"));
    auto* variants = new QVBoxLayout(VariantPage);
    VariantGrid = Grid(VariantPage, "VariantGrid",
                       {QStringLiteral("Class Variant"), QStringLiteral("Description"), QStringLiteral("Expiration Date"),
                        QStringLiteral("Notify Date"), QStringLiteral("One Expire Date")});
    // Variants are edited in place. A finished edit raises cellChanged, which saves that row at
    // once, so the Save button plays no part here.
    VariantGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    variants->addWidget(VariantGrid, 1);
    auto* variantButtons = new QHBoxLayout;
    AddVariantButton = Button(VariantPage, "AddVariantButton", QStringLiteral("Add Variant"));
    DeleteVariantButton = Button(VariantPage, "DeleteVariantButton", QStringLiteral("Delete Variant"));
    variantButtons->addWidget(AddVariantButton);
    variantButtons->addWidget(DeleteVariantButton);
    variantButtons->addStretch();
    variants->addLayout(variantButtons);
    DetailPages->addTab(VariantPage, QStringLiteral("Variants"));
    JobClassPage = new QWidget(DetailPages);
    JobClassPage->setObjectName(QStringLiteral("JobClassPage"));
    JobClassGrid = Grid(JobClassPage, "JobClassGrid",
                        {QStringLiteral("Job Class"), QStringLiteral("Description (Receipt)"), QStringLiteral("Description (Detail)"),
                         QStringLiteral("Wage Rate Code")});
    (new QVBoxLayout(JobClassPage))->addWidget(JobClassGrid);
    DetailPages->addTab(JobClassPage, QStringLiteral("Job Classes"));
    EmployerPage = new QWidget(DetailPages);
    EmployerPage->setObjectName(QStringLiteral("EmployerPage"));
    EmployerGrid = Grid(EmployerPage, "EmployerGrid", {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("LOA Date"), QStringLiteral("Active")});
    (new QVBoxLayout(EmployerPage))->addWidget(EmployerGrid);
    DetailPages->addTab(EmployerPage, QStringLiteral("Employers"));
    Views->addWidget(DetailPages);
    layout->addWidget(Views, 1);

    auto* buttons = new QVBoxLayout;
    TableButton = Button(this, "TableButton", QStringLiteral("&Table"));
    FormButton = Button(this, "FormButton", QStringLiteral("&Detail"));
    FindButton = Button(this, "FindButton", QStringLiteral("&Find"));
    NewButton = Button(this, "NewButton", QStringLiteral("&New"));
    SaveButton = Button(this, "SaveButton", QStringLiteral("&Save"));
    DeleteButton = Button(this, "DeleteButton", QStringLiteral("Delete"));
    CascadeButton = Button(this, "CascadeButton", QStringLiteral("Cascade Dates"));
    for (QPushButton* button : {TableButton, FormButton, FindButton, NewButton, SaveButton, DeleteButton, CascadeButton})
        buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);

    // The work is captured by value, since the handlers run long after this constructor's locals
    // are gone.
    const auto guarded = [](std::function<void()> work) { return [work] { ShowingRunErrors(work); }; };
    connect(TableButton, &QPushButton::clicked, this, guarded([this] { ShowTable(); }));
    connect(FormButton, &QPushButton::clicked, this, guarded([this] { ShowDetail(); }));
    FindDialog = MakeContractFindDialog(this);
    connect(FindButton, &QPushButton::clicked, this, guarded([this] { FindContract(); }));
    connect(NewButton, &QPushButton::clicked, this, guarded([this] { NewContract(); }));
    connect(SaveButton, &QPushButton::clicked, this, guarded([this] { SaveContract(); }));
    connect(DeleteButton, &QPushButton::clicked, this, guarded([this] { DeleteContract(); }));
    connect(CascadeButton, &QPushButton::clicked, this, guarded([this] { CascadeDates(); }));
    connect(AddNoteButton, &QPushButton::clicked, this, guarded([this] { AddNote(); }));
    connect(AddVariantButton, &QPushButton::clicked, this, guarded([this] { AddVariant(); }));
    connect(DeleteVariantButton, &QPushButton::clicked, this, guarded([this] { DeleteVariant(); }));
    connect(VariantGrid, &QTableWidget::cellChanged, this, [this](int row, int column) { ShowingRunErrors([&] { VariantCellChanged(row, column); }); });
    // Remembers the variant that RefreshContractJobClasses filters by when the job-class tab is
    // opened; a row outside variants_, such as -1 for an empty grid, means none.
    connect(VariantGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        VariantCode = row >= 0 && row < int(variants_.size()) ? variants_[size_t(row)].VariantCode : QString();
    });
    connect(ContractGrid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { ShowingRunErrors([this] { ShowDetail(); }); });
    connect(ContractGrid, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { ShowingRunErrors([this] { FillDetail(); }); });
    connect(EmployerGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ShowingRunErrors([&] { EmployerDoubleClicked(row); }); });
    connect(JobClassGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ShowingRunErrors([&] { JobClassDoubleClicked(row); }); });
    // The job classes are loaded when their tab comes to the front, so this signal has to trigger
    // the refresh.
    connect(DetailPages, &QTabWidget::currentChanged, this, [this](int) { ShowingRunErrors([this] { RefreshContractJobClasses(); }); });

    ShowingRunErrors([this] {
        // If this step throws, rules_ stays null, the state that SearchContracts, FillVariants and
        // RefreshContractJobClasses test for.
        rules_ = std::make_unique<TContractRules>(setup_screens::Database());
        FieldHelp = new TFieldHelp(this, QStringLiteral("CONTRACT"));
        for (const auto& [control, column] : {std::pair<QWidget*, const char*>{CodeEdit, "CONTRACT_CODE"},
                                              {DescriptionEdit, "DESCRIPTION"},
                                              {BondCheck, "BOND_REQUIRED"},
                                              {InactiveCheck, "INACTIVE_RECORD"}})
            FieldHelp->Describe(control, QString::fromLatin1(column));
        rules_->LogDebug = [](const QString& line) { setup_screens::LogDebug(line); };
        // During construction the virtual RefreshContractJobClasses resolves to this class's
        // version even for a derived screen. That does no harm to the list, because the first tab
        // is current and the call returns at once; opening the job-class tab later reaches the
        // override.
        ShowTable();
    });
    resize(860, 520);
}

TORVUAdvancedContractForm::~TORVUAdvancedContractForm() = default;

QString TORVUAdvancedContractForm::CurrentCode() const {
    // A new contract has no stored code yet, though the grid still has a current row, so the flag
    // is tested before the row.
    if (inserting_)
        return {};
    const int row = ContractGrid->currentRow();
    // The row is checked against contracts_ because signals can arrive while the grid and the
    // vector differ in length, as during a reload.
    return row >= 0 && row < int(contracts_.size()) ? contracts_[size_t(row)].Code : QString();
}

void TORVUAdvancedContractForm::SearchContracts(const QString& mode) {
    if (!rules_)
        return;
    // These two modes ask the user, and FindContract then calls back with the code chosen. Any
    // other mode goes to the rules as it is, for instance "ALL" from ShowTable or a contract code
    // from ShowDetail.
    if (mode == QLatin1String("SEARCH") || mode == QLatin1String("SEARCHANDGO")) {
        FindContract();
        return;
    }
    // Reloading ends an insertion, so that CurrentCode looks at the grid again.
    inserting_ = false;
    // The vector is replaced before the grid, since changing the row count can move the current
    // row and start FillDetail, which reads contracts_.
    contracts_ = rules_->Contracts(mode);
    ContractGrid->setRowCount(int(contracts_.size()));
    for (int row = 0; row < int(contracts_.size()); ++row) {
        const TContract& c = contracts_[size_t(row)];
        SetRow(ContractGrid, row,
               {c.Code, c.Description, DateToText(c.StartDate), DateToText(c.EndDate),
                c.Inactive == QLatin1String("T") ? QStringLiteral("Yes") : QString()});
    }
    if (!contracts_.empty())
        ContractGrid->setCurrentCell(0, 0);
    DetailPages->setEnabled(!contracts_.empty());
    // Called directly because the row signal is not enough: when row 0 was current before and is
    // again, nothing is signalled although another contract may stand there. With no result it
    // empties the editors.
    FillDetail();
}

void TORVUAdvancedContractForm::GetFormRecord(const QString& action, const QStringList&) {
    // The action serves as the search mode, and an empty one leaves the screen as it is; the list
    // of values is not used here.
    if (!action.isEmpty())
        SearchContracts(action);
}

void TORVUAdvancedContractForm::FillDetail() {
    const QString code = CurrentCode();
    const TContract* c = nullptr;
    // The pointer leads into contracts_ and must not be kept across a reload. It stays null for a
    // new contract or an empty result, and then the editors and grids below are emptied.
    for (const TContract& contract : contracts_)
        if (contract.Code == code)
            c = &contract;
    CodeEdit->setText(c ? c->Code : QString());
    // The code can be typed just for a new contract; for a stored one it is what SaveContract and
    // the reload after it go by.
    CodeEdit->setReadOnly(c != nullptr);
    DescriptionEdit->setText(c ? c->Description : QString());
    SetDate(StartDateEdit, c ? c->StartDate : QDate());
    SetDate(EndDateEdit, c ? c->EndDate : QDate());
    BondCheck->setChecked(c && c->BondRequired == QLatin1String("T"));
    InactiveCheck->setChecked(c && c->Inactive == QLatin1String("T"));
    // rules_ needs no test of its own here, because a contract found in contracts_ can only have
    // been loaded through it.
    const std::vector<TContractNote> notes = c ? rules_->Notes(code) : std::vector<TContractNote>();
    NoteGrid->setRowCount(int(notes.size()));
    for (int row = 0; row < int(notes.size()); ++row)
        SetRow(NoteGrid, row, {DateToText(notes[size_t(row)].Date), notes[size_t(row)].Note});
    // Kept as a member, unlike the notes, because a double click on the grid looks up the employer
    // by row.
    signatories_ = c ? rules_->Signatories(code) : std::vector<TContractSignatory>();
    EmployerGrid->setRowCount(int(signatories_.size()));
    for (int row = 0; row < int(signatories_.size()); ++row) {
        const TContractSignatory& s = signatories_[size_t(row)];
        SetRow(EmployerGrid, row,
               {s.EmployerCode, s.EmployerName, DateToText(s.LoaDate),
                s.Inactive == QLatin1String("T") ? QStringLiteral("Inactive") : QStringLiteral("Active")});
    }
    // The order matters: FillVariants clears VariantCode, which the job-class refresh passes to
    // the rules. The other way round, the classes would be filtered by a variant of the contract
    // shown before.
    FillVariants();
    RefreshContractJobClasses();
}

void TORVUAdvancedContractForm::FillVariants() {
    // Setting items and check states raises cellChanged just as an edit does; the flag keeps
    // VariantCellChanged from saving rows while they are being filled.
    fillingVariants_ = true;
    const QString code = CurrentCode();
    variants_ = code.isEmpty() || !rules_ ? std::vector<TContractVariant>() : rules_->Variants(code);
    VariantGrid->setRowCount(int(variants_.size()));
    for (int row = 0; row < int(variants_.size()); ++row) {
        const TContractVariant& v = variants_[size_t(row)];
        SetRow(VariantGrid, row, {v.VariantCode, v.Description, DateToText(v.ExpireDate), DateToText(v.NotifyDate), QString()});
        QTableWidgetItem* one = VariantGrid->item(row, colOneExpireDate);
        // The last column shows a check box and no text. Without the editable flag a double click
        // opens no text editor, while a toggle still raises cellChanged and is saved.
        one->setFlags((one->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        one->setCheckState(v.SingleExpiration == QLatin1String("T") ? Qt::Checked : Qt::Unchecked);
    }
    // After a refill no variant is chosen for the job-class list until the current row changes.
    VariantCode.clear();
    fillingVariants_ = false;
}

void TORVUAdvancedContractForm::VariantCellChanged(int row, int column) {
    if (fillingVariants_ || row < 0 || row >= int(variants_.size()))
        return;
    // The edit is made on a copy, and variants_ takes it over after SaveVariant has returned, so
    // the vector keeps matching what was stored.
    TContractVariant v = variants_[size_t(row)];
    const QString text = VariantGrid->item(row, column)->text().trimmed();
    // Empty text is let through, so a date can be removed. Other text that does not parse throws
    // before the target is set, and SaveVariant is not reached.
    const auto date = [&text](QDate& target) {
        const QDate parsed = setup_screens::ParseEnteredDate(text);
        if (!text.isEmpty() && !parsed.isValid())
            throw EJobClassRefused(QStringLiteral("Please enter a valid date."));
        target = parsed;
    };
    switch (column) {
        case colVariant: v.VariantCode = text; break;
        // The description is taken as typed, spaces included, whereas the variant code and the
        // dates use the trimmed text.
        case colVariantDescription: v.Description = VariantGrid->item(row, column)->text(); break;
        case colExpire: date(v.ExpireDate); break;
        case colNotify: date(v.NotifyDate); break;
        case colOneExpireDate:
            // For this column the check state is the value; the cell's text stays empty.
            v.SingleExpiration = VariantGrid->item(row, column)->checkState() == Qt::Checked ? QStringLiteral("T") : QStringLiteral("F");
            break;
        default: return;
    }
    try {
        rules_->SaveVariant(v);
        variants_[size_t(row)] = v;
    } catch (const EJobClassRefused& e) {
        MessageDlg(e.Message(), mtError, mbOK);
        // Reads the stored variants back, so the refused entry disappears from the grid.
        FillVariants();
    }
}

void TORVUAdvancedContractForm::AddVariant() {
    const QString code = CurrentCode();
    // An unsaved new contract has no code to attach a variant to, so nothing happens until it has
    // been saved.
    if (code.isEmpty())
        return;
    // The variant is saved with nothing but its contract code, then read back by FillVariants; the
    // user completes it in the grid, cell by cell.
    TContractVariant v;
    v.ContractCode = code;
    rules_->SaveVariant(v);
    FillVariants();
    DetailPages->setCurrentWidget(VariantPage);
}

void TORVUAdvancedContractForm::DeleteVariant() {
    const int row = VariantGrid->currentRow();
    if (row < 0 || row >= int(variants_.size()))
        return;
    // Deletion goes by Key, since a variant just added has no code of its own yet.
    rules_->DeleteVariant(variants_[size_t(row)].Key);
    FillVariants();
}

void TORVUAdvancedContractForm::FillJobClasses(const std::vector<TContractJobClass>& classes) {
    // The copy serves JobClassDoubleClicked, which looks up the code by grid row; a derived screen
    // that fills the grid through this method keeps that working.
    jobClasses_ = classes;
    JobClassGrid->setRowCount(int(classes.size()));
    for (int row = 0; row < int(classes.size()); ++row) {
        const TContractJobClass& c = classes[size_t(row)];
        SetRow(JobClassGrid, row, {c.Code, c.Description, c.Description2, c.WageRateCode});
    }
}

void TORVUAdvancedContractForm::RefreshContractJobClasses() {
    // Nothing is read while another tab is in front; the tab-change handler calls again when this
    // one is opened.
    if (DetailPages->currentWidget() != JobClassPage)
        return;
    const QString code = CurrentCode();
    // VariantCode may be empty here, when no variant row has been picked since the last fill, and
    // is passed on as it is.
    FillJobClasses(code.isEmpty() || !rules_ ? std::vector<TContractJobClass>() : rules_->JobClassesOfVariant(code, VariantCode));
}

void TORVUAdvancedContractForm::ShowTable() {
    SearchContracts(QStringLiteral("ALL"));
    Views->setCurrentWidget(ContractGrid);
}

void TORVUAdvancedContractForm::ShowDetail() {
    const QString code = CurrentCode();
    if (code.isEmpty())
        return;
    // Narrows contracts_ and the grid to this one contract; ShowTable brings the full list back.
    // During an insertion the code is empty, so the method has already returned and the entries
    // stay.
    SearchContracts(code);
    DetailPages->setCurrentWidget(BasicPage);
    Views->setCurrentWidget(DetailPages);
}

void TORVUAdvancedContractForm::NewContract() {
    // Set before FillDetail, which asks CurrentCode and would otherwise show the contract still
    // current in the grid instead of blank editors.
    inserting_ = true;
    FillDetail();
    CodeEdit->setReadOnly(false);
    // A search without a result leaves the pages disabled, and a new contract must be possible
    // even then. Nothing is stored until SaveContract runs.
    DetailPages->setEnabled(true);
    DetailPages->setCurrentWidget(BasicPage);
    Views->setCurrentWidget(DetailPages);
    CodeEdit->setFocus();
}

void TORVUAdvancedContractForm::SaveContract() {
    // Built from the editors alone, so the same path serves new and existing contracts. Spaces
    // around the code are dropped, and a blank date editor gives an invalid QDate.
    TContract c;
    c.Code = CodeEdit->text().trimmed();
    c.Description = DescriptionEdit->text();
    c.StartDate = DateOf(StartDateEdit);
    c.EndDate = DateOf(EndDateEdit);
    c.BondRequired = BondCheck->isChecked() ? QStringLiteral("T") : QStringLiteral("F");
    c.Inactive = InactiveCheck->isChecked() ? QStringLiteral("T") : QStringLiteral("F");
    try {
        rules_->Save(c);
    } catch (const EJobClassRefused& e) {
        MessageDlg(e.Message(), mtError, mbOK);
        // Leaving before the reload keeps the user's entries, and inserting_ as well, so the
        // contract can be corrected and saved again.
        return;
    }
    // The reload by code ends the insertion, makes the code read-only and shows the contract as
    // stored.
    SearchContracts(c.Code);
    Views->setCurrentWidget(DetailPages);
}

void TORVUAdvancedContractForm::DeleteContract() {
    const QString code = CurrentCode();
    if (contracts_.empty() || code.isEmpty())
        return;
    // Two steps guard the deletion: this warning and then a typed answer. Cancelling either one
    // leaves the contract untouched.
    if (MessageDlg(TContractRules::kDeleteWarning, mtWarning, mbOKCancel) != mrOk)
        return;
    QString answer;
    if (!InputQuery(kConfirmCaption, kConfirmPrompt, answer))
        return;
    // The typed answer is not judged here but handed to the rules with the user's name; the list
    // is reloaded if Delete reports true, otherwise the screen stays as it is.
    if (rules_->Delete(code, answer, setup_screens::UserName()))
        ShowTable();
}

void TORVUAdvancedContractForm::CascadeDates() {
    if (MessageDlg(TContractRules::kCascadeQuestion, mtConfirmation, mbYesNo) != mrYes)
        return;
    try {
        // No contract code is passed, so the selected row has no influence on what is cascaded.
        rules_->CascadeDates();
    } catch (const std::exception&) {
        // A failure of any standard exception type gets this one fixed message, and the message of
        // success is skipped.
        ShowMessage(TContractRules::kCascadeFailed);
        return;
    }
    ShowMessage(TContractRules::kCascadeDone);
}

void TORVUAdvancedContractForm::FindContract() {
    const QString code = RunFindDialog(FindDialog, QStringLiteral("CONTRACT_CODE"));
    // An empty code means that nothing was chosen, and the present list stays.
    if (code.isEmpty())
        return;
    SearchContracts(code);
    // The code may match no contract when it is loaded; then the view is not switched, and the
    // detail pages have been emptied and disabled.
    if (!contracts_.empty())
        Views->setCurrentWidget(DetailPages);
}

void TORVUAdvancedContractForm::AddNote() {
    const QString code = CurrentCode();
    if (code.isEmpty())
        return;
    QString note;
    // Cancelling and entering nothing but spaces are treated alike: no note is stored and no
    // message appears.
    if (!InputQuery(QStringLiteral("Contract Note"), QStringLiteral("Note:"), note) || note.trimmed().isEmpty())
        return;
    try {
        rules_->AddNote(code, note, QDate::currentDate());
    } catch (const EJobClassRefused& e) {
        MessageDlg(e.Message(), mtError, mbOK);
        return;
    }
    // The grid is filled from the stored notes, so the new one appears after this reload.
    FillDetail();
}

void TORVUAdvancedContractForm::EmployerDoubleClicked(int row) {
    if (row < 0 || row >= int(signatories_.size()))
        return;
    // The employer screen is opened by its class name; if no TEntryForm comes back, the cast gives
    // null and nothing more happens. The action is empty and the record is named by a pair, so
    // employer E10 is passed as "EMPLOYER_CODE=E10".
    if (auto* form = qobject_cast<TEntryForm*>(TFormUtility::ShowForm(QStringLiteral("TAdvancedEmployerForm"))))
        form->GetFormRecord(QString(), {QStringLiteral("EMPLOYER_CODE=") + signatories_[size_t(row)].EmployerCode});
}

void TORVUAdvancedContractForm::JobClassDoubleClicked(int row) {
    // The row is checked against jobClasses_, which FillJobClasses keeps in step with the grid for
    // both the variant's and the whole contract's list.
    if (row < 0 || row >= int(jobClasses_.size()))
        return;
    if (auto* form = qobject_cast<TEntryForm*>(TFormUtility::ShowForm(QStringLiteral("TJobClassAndRateForm"))))
        form->GetFormRecord(QString(), {QStringLiteral("JOB_CLASS_CODE=") + jobClasses_[size_t(row)].Code});
}
