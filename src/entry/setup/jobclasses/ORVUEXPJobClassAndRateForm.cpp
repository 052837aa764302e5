/*
 * Runs an editing screen with a grid of job classes above and the rates of the selected class
 * below. Rows of ClassGrid and entries of classes_ share the same index; an edited cell changes
 * the entry in memory and marks its row in dirtyRow_, and PostClass later writes that entry
 * through rules_. Leaving the row, adding a class, changing a code, adding a rate or closing the
 * screen leads to PostClass. While filling_ is set, the grids' change handlers ignore signals
 * caused by the screen's own filling. NewRecord marks a class just added, and UpdateNeeded makes
 * CloseQuery refresh the shared job classes once.
 */
#include "entry/setup/jobclasses/ORVUEXPJobClassAndRateForm.h"

#include "components/prompts/EditLookupDlg.h"
#include "db/access/NoBDE.h"
#include "entry/arrears/EntryRunScreen.h"
#include "entry/setup/jobclasses/ChoiceColumnDelegate.h"
#include "entry/setup/jobclasses/IOJobClassLookupDlg.h"
#include "entry/setup/jobclasses/SetupScreenSupport.h"
#include "framework/registry/Formutil.h"
#include "platform/StringListValues.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/lookup/LookupDataModule.h"
#include "shell/options/ShellOptions.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kCodePromptCaption = QStringLiteral("Edit Job Class Code");
const QString kCodePrompt = QStringLiteral("Edit Job Classification Code");
// Keys typed in the grid within this interval of one another build up one search text; after a
// longer pause the next key starts a new one.
constexpr int kSearchClearMs = 1300;
constexpr int kMinPane = 70;

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QTableWidgetItem* Cell(const QString& text, bool readOnly = false) {
    auto* item = new QTableWidgetItem(text);
    // A read-only cell gets the button colour, so it can be told from the editable cells beside
    // it. It can still be selected and double-clicked, which the code and IO columns rely on.
    if (readOnly) {
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        item->setBackground(QPalette().color(QPalette::Button));
    }
    return item;
}

// The first column of every row of a statement of the program's own.
QStringList Codes(const QString& sql) {
    TQuery q;
    q.SetDatabaseName(setup_screens::Database().DatabaseName);
    q.SetSQLText(sql);
    q.Open();
    QStringList codes;
    for (q.First(); !q.Eof(); q.Next())
        codes << q.Fields().Field(0)->AsString();
    return codes;
}


}  // namespace

TORVUEXPJobClassAndRateForm::TORVUEXPJobClassAndRateForm(QWidget* owner) : TEntryForm(owner) {
    setObjectName(QStringLiteral("ORVUEXPJobClassAndRateForm"));
    setWindowTitle(QStringLiteral("Edit Job Classes and Rates"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Search For:"), this));
    SearchEdit = new QLineEdit(this);
    SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    top->addWidget(SearchEdit);
    ClearSearchButton = Button(this, "ClearSearchButton", QStringLiteral("Clear Search"));
    top->addWidget(ClearSearchButton);
    top->addStretch();
    OpenIOButton = Button(this, "OpenIOButton", QStringLiteral("Open IO Job Classifications Form"));
    top->addWidget(OpenIOButton);
    layout->addLayout(top);

    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    auto* classPane = new QWidget(Splitter);
    auto* classLayout = new QVBoxLayout(classPane);
    classLayout->setContentsMargins(0, 0, 0, 0);
    classLayout->addWidget(new QLabel(QStringLiteral("Job Classifications"), classPane));
    ClassGrid = new QTableWidget(0, colCount, classPane);
    ClassGrid->setObjectName(QStringLiteral("ClassGrid"));
    // The labels are assigned by position, so their order must match the values of the column
    // constants that LoadClasses uses to place the cells.
    ClassGrid->setHorizontalHeaderLabels({QStringLiteral("Classification Code"), QStringLiteral("Receipt Description"),
                                          QStringLiteral("Long Description"), QStringLiteral("Type"), QStringLiteral("Contract"),
                                          QStringLiteral("Business Rep."), QStringLiteral("Wage Rate Code"), QStringLiteral("Inactive"),
                                          QStringLiteral("IO Classification")});
    ClassGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ClassGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells of the code and IO columns are made read-only in LoadClasses, so a double click there
    // opens no editor and is left to the cellDoubleClicked handler below.
    ClassGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    ClassGrid->verticalHeader()->hide();
    classLayout->addWidget(ClassGrid, 1);
    auto* classButtons = new QHBoxLayout;
    AddClassButton = Button(classPane, "AddClassButton", QStringLiteral("Add Job Class"));
    DeleteClassButton = Button(classPane, "DeleteClassButton", QStringLiteral("Delete Job Class"));
    classButtons->addWidget(AddClassButton);
    classButtons->addWidget(DeleteClassButton);
    classButtons->addStretch();
    classLayout->addLayout(classButtons);

    auto* ratePane = new QWidget(Splitter);
    auto* rateLayout = new QVBoxLayout(ratePane);
    rateLayout->setContentsMargins(0, 0, 0, 0);
    rateLayout->addWidget(new QLabel(QStringLiteral("Rates for Selected Class"), ratePane));
    RateGrid = new QTableWidget(0, 2, ratePane);
    RateGrid->setObjectName(QStringLiteral("RateGrid"));
    RateGrid->setHorizontalHeaderLabels({QStringLiteral("Effective\nDate"), QStringLiteral("Rate")});
    RateGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    RateGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    RateGrid->verticalHeader()->hide();
    rateLayout->addWidget(RateGrid, 1);
    auto* rateButtons = new QHBoxLayout;
    AddRateButton = Button(ratePane, "AddRateButton", QStringLiteral("Add Rate"));
    DeleteRateButton = Button(ratePane, "DeleteRateButton", QStringLiteral("Delete Rate"));
    rateButtons->addWidget(AddRateButton);
    rateButtons->addWidget(DeleteRateButton);
    rateButtons->addStretch();
    rateLayout->addLayout(rateButtons);
    classPane->setMinimumHeight(kMinPane);
    ratePane->setMinimumHeight(kMinPane);
    // Without this the splitter could be dragged until one pane vanished, in spite of the minimum
    // height given to both.
    Splitter->setChildrenCollapsible(false);
    layout->addWidget(Splitter, 1);

    SearchTimer.setSingleShot(true);
    SearchTimer.setInterval(kSearchClearMs);
    connect(&SearchTimer, &QTimer::timeout, this, [this] { CurrentSearch.clear(); });
    // Wraps a command so that it runs inside ShowingRunErrors, instead of letting an exception
    // escape through Qt's signal delivery.
    const auto guarded = [](std::function<void()> work) { return [work] { ShowingRunErrors(work); }; };
    connect(AddClassButton, &QPushButton::clicked, this, guarded([this] { AddJobClass(); }));
    connect(DeleteClassButton, &QPushButton::clicked, this, guarded([this] { DeleteJobClass(); }));
    connect(AddRateButton, &QPushButton::clicked, this, guarded([this] { AddRate(); }));
    connect(DeleteRateButton, &QPushButton::clicked, this, guarded([this] { DeleteRate(); }));
    connect(ClearSearchButton, &QPushButton::clicked, this, [this] { SearchEdit->clear(); });
    connect(SearchEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The box hands over its whole text at every edit, while SearchKey appends. Without the
        // clearing, typing "A" and then "B" would search for "A" and then for "AAB" instead of
        // "AB".
        CurrentSearch.clear();
        SearchKey(text);
    });
    connect(OpenIOButton, &QPushButton::clicked, this, guarded([this] {
                // Pending edits of the class are written before the other form comes up.
                PostClass();
                TFormUtility::ShowForm(QStringLiteral("TIOJobClassCodesForm"));
            }));
    connect(ClassGrid, &QTableWidget::cellChanged, this, [this](int row, int column) { ShowingRunErrors([&] { ClassCellChanged(row, column); }); });
    connect(RateGrid, &QTableWidget::cellChanged, this, [this](int row, int column) { ShowingRunErrors([&] { RateCellChanged(row, column); }); });
    connect(ClassGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) { ShowingRunErrors([&] { CurrentRowChanged(row, previous); }); });
    connect(ClassGrid, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        ShowingRunErrors([&] {
            if (column == colCode)
                EditClassCode();
            else if (column == colIO)
                PickIOClass();
        });
    });
    ClassGrid->installEventFilter(this);
    // The type, contract and business-rep cells choose from their tables.
    const auto choices = [this](int column, const char* sql) {
        const QString text = QString::fromLatin1(sql);
        // The delegate receives a function rather than a finished list, so the query does not run
        // here but when the delegate calls it. A view does not own its column delegates, hence
        // ClassGrid as the parent that deletes it.
        ClassGrid->setItemDelegateForColumn(column, new TChoiceColumnDelegate([text] { return Codes(text); }, ClassGrid));
    };
    choices(colType, "Select JOB_CLASS_TYPE_CODE from JOB_CLASS_TYPE ORDER BY JOB_CLASS_TYPE_CODE");
    choices(colContract, "Select CONTRACT_CODE from Contract ORDER BY CONTRACT_CODE");
    choices(colRep, "Select REP_NAME from BUSINESS_REP ORDER BY REP_NAME");
    EnterEditLookupValues1 = new QAction(QStringLiteral("Enter/Edit Lookup Values"), ClassGrid);
    EnterEditLookupValues1->setObjectName(QStringLiteral("EnterEditLookupValues1"));
    ClassGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    ClassGrid->addAction(EnterEditLookupValues1);
    connect(EnterEditLookupValues1, &QAction::triggered, this, guarded([this] { EditLookupOfColumn(ClassGrid->currentColumn()); }));

    // The order matters: LoadClasses needs rules_ for the list and an opened io_ for the
    // classification texts, and through ShowRates it already uses fourDecimals_. The signals are
    // connected by now, so the loading depends on filling_ to keep the handlers quiet.
    ShowingRunErrors([this] {
        TDatabase& database = setup_screens::Database();
        rules_ = std::make_unique<TJobClassRules>(database);
        io_ = std::make_unique<TIODataForm>(database);
        io_->Open();
        fourDecimals_ = TShellOptions(database).IsOn(QStringLiteral("FourDecimalRateFormula"));
        LoadClasses();
        ApplyRights();
    });
    resize(900, 560);
}

TORVUEXPJobClassAndRateForm::~TORVUEXPJobClassAndRateForm() = default;

void TORVUEXPJobClassAndRateForm::ApplyRights() {
    const bool full = setup_screens::HasFullCodeRights();
    for (QPushButton* button : {AddClassButton, DeleteClassButton, AddRateButton, DeleteRateButton})
        button->setEnabled(full);
    if (!full) {
        ClassGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        RateGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
}

// Rebuilds the whole grid from rules_ and selects the class whose code equals the argument
// exactly, case included. With an empty or unmatched code the first row is selected, and with no
// classes none is.
void TORVUEXPJobClassAndRateForm::LoadClasses(const QString& current) {
    if (!rules_)
        return;
    filling_ = true;
    classes_ = rules_->Classes();
    ClassGrid->setRowCount(int(classes_.size()));
    int currentRow = classes_.empty() ? -1 : 0;
    for (int row = 0; row < int(classes_.size()); ++row) {
        const TJobClass& c = classes_[size_t(row)];
        ClassGrid->setItem(row, colCode, Cell(c.Code, true));
        ClassGrid->setItem(row, colDescription, Cell(c.Description));
        ClassGrid->setItem(row, colDescription2, Cell(c.Description2));
        ClassGrid->setItem(row, colType, Cell(c.TypeCode));
        ClassGrid->setItem(row, colContract, Cell(c.ContractCode));
        ClassGrid->setItem(row, colRep, Cell(c.RepName));
        ClassGrid->setItem(row, colWageRate, Cell(c.WageRateCode));
        QTableWidgetItem* inactive = Cell(QString());
        // The cell has a check box but no text editor: a click toggles it and arrives in
        // ClassCellChanged like any other edit.
        inactive->setFlags((inactive->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        // Just "T" counts as inactive; an empty or different value shows unchecked. A later toggle
        // stores "T" or "F".
        inactive->setCheckState(c.Inactive == QLatin1String("T") ? Qt::Checked : Qt::Unchecked);
        ClassGrid->setItem(row, colInactive, inactive);
        ClassGrid->setItem(row, colIO, Cell(io_->Description(c.IOIndustry, c.IOCategory, c.IOClass), true));
        if (!current.isEmpty() && c.Code == current)
            currentRow = row;
    }
    ClassGrid->resizeColumnsToContents();
    // The index belonged to the old list and could now point at another class. Edits not yet
    // posted are lost here, so callers that want to keep them call PostClass first.
    dirtyRow_ = -1;
    if (currentRow >= 0)
        ClassGrid->setCurrentCell(currentRow, colDescription);
    filling_ = false;
    // The selection above was made with filling_ set, so CurrentRowChanged ignored it and the
    // rates have to be loaded explicitly.
    ShowRates();
}

// Empty when no row is selected, which the commands take as nothing to work on.
QString TORVUEXPJobClassAndRateForm::CurrentCode() const {
    const int row = ClassGrid->currentRow();
    return row >= 0 && row < int(classes_.size()) ? classes_[size_t(row)].Code : QString();
}

// Matches the whole code without regard to case. When nothing matches, the selection stays where
// it was.
bool TORVUEXPJobClassAndRateForm::LocateClass(const QString& code) {
    for (int row = 0; row < int(classes_.size()); ++row)
        if (classes_[size_t(row)].Code.compare(code, Qt::CaseInsensitive) == 0) {
            ClassGrid->setCurrentCell(row, colDescription);
            return true;
        }
    return false;
}

void TORVUEXPJobClassAndRateForm::GetFormRecord(const QString& action, const QStringList& valueList) {
    const QString code = ValueOfName(valueList, QStringLiteral("JOB_CLASS_CODE")).trimmed();
    // Without a JOB_CLASS_CODE value the action text itself is taken as the code to look for.
    LocateClass(code.isEmpty() ? action : code);
}

// Reloads the rates of the selected class, or empties the grid when there is none. Clearing
// pendingRate_ also gives up a row still being entered, since the grid is rebuilt from rates_
// alone.
void TORVUEXPJobClassAndRateForm::ShowRates() {
    filling_ = true;
    pendingRate_ = false;
    const QString code = CurrentCode();
    rates_ = code.isEmpty() || !rules_ ? std::vector<TJobClassRate>() : rules_->Rates(code);
    RateGrid->setRowCount(int(rates_.size()));
    for (int row = 0; row < int(rates_.size()); ++row) {
        RateGrid->setItem(row, 0, Cell(DateToText(rates_[size_t(row)].EffectiveDate), true));
        // With FourDecimalRateFormula on, rates show four decimals and no currency string;
        // otherwise the currency string and two decimals.
        RateGrid->setItem(row, 1, Cell(fourDecimals_ ? rates_[size_t(row)].Rate.ToString(4)
                                                     : FormatSettings().CurrencyString + rates_[size_t(row)].Rate.ToDisplayString(2),
                                       true));
    }
    filling_ = false;
}

// Copies an edited cell into classes_ without touching the database. Moving along the same row
// posts nothing, so several edits of one class end in a single Save.
void TORVUEXPJobClassAndRateForm::ClassCellChanged(int row, int column) {
    if (filling_ || row < 0 || row >= int(classes_.size()))
        return;
    TJobClass& c = classes_[size_t(row)];
    const QString text = ClassGrid->item(row, column)->text();
    switch (column) {
        case colDescription: c.Description = text; break;
        case colDescription2: c.Description2 = text; break;
        case colType: c.TypeCode = text; break;
        case colContract: c.ContractCode = text; break;
        case colRep: c.RepName = text; break;
        case colWageRate: c.WageRateCode = text; break;
        case colInactive:
            if (dirtyRow_ != row)
                BeforeEditInactive = c.Inactive;
            c.Inactive = ClassGrid->item(row, column)->checkState() == Qt::Checked ? QStringLiteral("T") : QStringLiteral("F");
            break;
        // The code and the IO classification are written by EditClassCode and PickIOClass
        // directly, so a change in their cells must not mark the row as dirty.
        default: return;
    }
    dirtyRow_ = row;
}

// Writes the marked row, if there is one, so calling it with nothing pending does no harm. The
// mark is removed after Save: if Save throws, the row stays dirty and the next call tries again.
void TORVUEXPJobClassAndRateForm::PostClass() {
    if (!rules_ || dirtyRow_ < 0 || dirtyRow_ >= int(classes_.size()))
        return;
    const TJobClass c = classes_[size_t(dirtyRow_)];
    const bool inactiveChanged = rules_->Save(c);
    dirtyRow_ = -1;
    // Editing a description alone does not ask for a refresh of the shared job classes; a changed
    // inactive state or a new class does.
    if (inactiveChanged || NewRecord)
        UpdateNeeded = true;
    // For a new class the question is held back here, because LeaveClass or CloseQuery asks it
    // when the person is done with the class.
    if (!NewRecord && TJobClassRules::AsksForIOClass(c) && MessageDlg(TJobClassRules::kIOQuestion, mtConfirmation, mbYesNo) == mrYes)
        PickIOClass();
}

// Lets the person choose an IO classification for the current row and writes it at once, apart
// from the dirty-row mechanism. The result is true when a choice was made and stored, false when
// the picker was cancelled or held no choice.
bool TORVUEXPJobClassAndRateForm::PickIOClass() {
    const int row = ClassGrid->currentRow();
    if (!rules_ || row < 0 || row >= int(classes_.size()))
        return false;
    TJobClass& c = classes_[size_t(row)];
    TIOJobClassLookupDlg picker(*io_, this);
    picker.Position(c.IOIndustry, c.IOCategory, c.IOClass);
    if (picker.exec() != QDialog::Accepted || !picker.HasChoice())
        return false;
    c.IOIndustry = picker.ChosenIndustry();
    c.IOCategory = picker.ChosenCategory();
    c.IOClass = picker.ChosenClass();
    rules_->SetIOClass(c.Code, c.IOIndustry, c.IOCategory, c.IOClass);
    // The new text is the screen's own change, so the handler is kept out while it is set.
    filling_ = true;
    ClassGrid->item(row, colIO)->setText(picker.ChosenDescription());
    filling_ = false;
    return true;
}

// Finishes work on a row about to be left. False tells CurrentRowChanged to move the selection
// back.
bool TORVUEXPJobClassAndRateForm::LeaveClass(int row) {
    if (row < 0 || row >= int(classes_.size()))
        return true;
    if (dirtyRow_ == row && !NewRecord)
        PostClass();
    if (!NewRecord)
        return true;
    if (dirtyRow_ == row)
        PostClass();
    // Cleared after PostClass on purpose: with the flag already down, PostClass would ask the IO
    // question itself and it would then be asked a second time below.
    NewRecord = false;
    const TJobClass& c = classes_[size_t(row)];
    if (!TJobClassRules::AsksForIOClass(c) || MessageDlg(TJobClassRules::kIOQuestion, mtConfirmation, mbYesNo) != mrYes)
        return true;
    // The person stays on the new class with the classification just entered.
    return !PickIOClass();
}

void TORVUEXPJobClassAndRateForm::CurrentRowChanged(int row, int previous) {
    if (filling_ || row == previous)
        return;
    if (previous >= 0 && !LeaveClass(previous)) {
        // Moving back is itself a row change, and without filling_ it would run this handler
        // again. The rates need no reload, because those of the previous class are still shown.
        filling_ = true;
        ClassGrid->setCurrentCell(previous, colDescription);
        filling_ = false;
        return;
    }
    ShowRates();
}

void TORVUEXPJobClassAndRateForm::AddJobClass() {
    // LoadClasses below replaces classes_, so edits pending on another class must be written
    // first. They stay written even if the prompt is then cancelled.
    PostClass();
    QString code;
    if (!InputQuery(kCodePromptCaption, kCodePrompt, code))
        return;  // cancelling the prompt adds nothing
    if (code.trimmed().isEmpty()) {
        ShowMessage(TJobClassRules::kBlankCode);
        return;
    }
    try {
        rules_->AddClass(code);
    } catch (const EJobClassRefused& e) {
        MessageDlg(e.Message(), mtError, mbOK);
        return;
    }
    UpdateNeeded = true;
    LoadClasses(code);
    // From here until the row is left or the screen closed, the class can be deleted without a
    // question and PostClass leaves the IO question to others.
    NewRecord = true;
}

void TORVUEXPJobClassAndRateForm::EditClassCode() {
    const QString current = CurrentCode();
    if (current.isEmpty())
        return;
    // Pending edits are saved while the class still has its old code, the one held in classes_;
    // after ChangeCode that entry would name a code no longer in use.
    PostClass();
    QString code = current;
    if (!InputQuery(kCodePromptCaption, kCodePrompt, code))
        return;
    try {
        rules_->ChangeCode(current, code);
    } catch (const EJobClassRefused& e) {
        MessageDlg(e.Message(), mtError, mbOK);
        return;
    }
    // Confirming the prompt with the code unchanged needs neither a reload nor a refresh.
    if (code != current) {
        UpdateNeeded = true;
        LoadClasses(code);
    }
}

void TORVUEXPJobClassAndRateForm::DeleteJobClass() {
    const QString code = CurrentCode();
    if (code.isEmpty())
        return;
    // A class just added and never saved is taken back without a question.
    if (!NewRecord && MessageDlg(TJobClassRules::kDeleteQuestion, mtConfirmation, mbYesNo) != mrYes)
        return;
    // Pending edits of the class are not posted before the deletion; the reload below discards
    // them and selects the first remaining row.
    rules_->Delete(code);
    NewRecord = false;
    UpdateNeeded = true;
    LoadClasses();
}

void TORVUEXPJobClassAndRateForm::AddRate() {
    if (CurrentCode().isEmpty())
        return;
    PostClass();
    // One unfinished row at a time: RateCellChanged looks for it at row 0, so a second one would
    // push the first out of reach.
    if (pendingRate_)
        return;
    filling_ = true;
    RateGrid->insertRow(0);
    // Unlike the loaded rates, these two cells are editable. The row has no entry in rates_ until
    // it has been written.
    RateGrid->setItem(0, 0, Cell(QString()));
    RateGrid->setItem(0, 1, Cell(QString()));
    pendingRate_ = true;
    filling_ = false;
    RateGrid->setCurrentCell(0, 0);
}

// Runs after either cell of the new row is filled, in whichever order. With just a date entered,
// the missing rate ends it without a write; the second entry then completes the pair.
void TORVUEXPJobClassAndRateForm::RateCellChanged(int row, int) {
    if (filling_ || !pendingRate_ || row != 0)
        return;
    const QDate date = setup_screens::ParseEnteredDate(RateGrid->item(0, 0)->text());
    QString rateText = RateGrid->item(0, 1)->text().trimmed();
    // Allows a rate to be typed the way the grid shows it: with "$" as the currency string,
    // "$12.50" is parsed as "12.50".
    rateText.remove(FormatSettings().CurrencyString);
    const std::optional<TMoney> rate = TMoney::Parse(rateText);
    if (!date.isValid() || !rate)
        return;  // the new row is written once it has both its date and its rate
    rules_->AddRate(CurrentCode(), date, *rate);
    // Replaces the entry row by the stored rates and ends the pending state. If AddRate throws,
    // this is not reached and the entered row stays for correction.
    ShowRates();
}

void TORVUEXPJobClassAndRateForm::DeleteRate() {
    const int row = RateGrid->currentRow();
    // The row being entered exists in the grid alone, so reloading takes it away without a
    // deletion in the database.
    if (pendingRate_ && row == 0) {
        ShowRates();
        return;
    }
    if (row < 0 || row >= int(rates_.size()))
        return;
    rules_->DeleteRate(CurrentCode(), rates_[size_t(row)].EffectiveDate);
    ShowRates();
}

void TORVUEXPJobClassAndRateForm::EditLookupOfColumn(int column) {
    // Just the three columns that choose from a table have a lookup to edit; for another column
    // the command does nothing.
    const char* lookup = column == colType ? "JobClassFamilySDS" : column == colContract ? "ContractLookupSDS" : column == colRep ? "BusRepLookupSDS" : nullptr;
    TDMLookup* module = TDMLookup::Instance();
    if (!lookup || !module)
        return;
    TLookupDataSet& table = module->Lookup(QString::fromLatin1(lookup));
    if (!table.Active())
        table.Open();
    EditLookupValues(nullptr, &table);
}

// Adds to the current search text and restarts the timer that clears it. With the codes A10, B20
// and C30 in that order, "B" selects B20, and "Z", being past them all, selects C30. The selection
// goes through CurrentRowChanged, so a search also posts the row it leaves.
void TORVUEXPJobClassAndRateForm::SearchKey(const QString& text) {
    CurrentSearch += text;
    SearchTimer.start();
    // The nearest code: the first at or after the search text.
    for (int row = 0; row < int(classes_.size()); ++row)
        if (classes_[size_t(row)].Code.compare(CurrentSearch, Qt::CaseInsensitive) >= 0) {
            // Staying in the code column matters, since eventFilter takes keys for the search just
            // while that column is current.
            ClassGrid->setCurrentCell(row, colCode);
            return;
        }
    if (!classes_.empty())
        ClassGrid->setCurrentCell(int(classes_.size()) - 1, colCode);
}

bool TORVUEXPJobClassAndRateForm::eventFilter(QObject* watched, QEvent* event) {
    // While a cell is edited the keys go to its editor, never here.
    if (watched == ClassGrid && event->type() == QEvent::KeyPress &&
        ClassGrid->currentColumn() == colCode) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // A space at the start is left to the grid, but within a search text it counts as a
        // character.
        const bool startingSpace = text == QLatin1String(" ") && CurrentSearch.isEmpty();
        if (!text.isEmpty() && text[0].isPrint() && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && !startingSpace) {
            SearchKey(text);
            // Reporting the key as handled keeps it from the grid's own keyboard search.
            return true;
        }
    }
    return TEntryForm::eventFilter(watched, event);
}

// Posts pending edits, puts the IO question for a new class and refreshes the shared job classes
// if needed, before the base class is asked.
bool TORVUEXPJobClassAndRateForm::CloseQuery() {
    bool stay = false;
    ShowingRunErrors([this, &stay] {
        PostClass();
        if (NewRecord) {
            // Cleared before asking, so a second attempt to close does not come back to this
            // question.
            NewRecord = false;
            const int row = ClassGrid->currentRow();
            if (row >= 0 && row < int(classes_.size()) && TJobClassRules::AsksForIOClass(classes_[size_t(row)]) &&
                MessageDlg(TJobClassRules::kIOQuestion, mtConfirmation, mbYesNo) == mrYes) {
                PickIOClass();
                // Answering yes keeps the screen open even if the picker is cancelled. The return
                // skips the refresh, but UpdateNeeded stays set and the next close carries it out.
                stay = true;
                return;
            }
        }
        if (UpdateNeeded) {
            setup_screens::RefreshSharedJobClasses();
            UpdateNeeded = false;
        }
    });
    return !stay && TEntryForm::CloseQuery();
}
