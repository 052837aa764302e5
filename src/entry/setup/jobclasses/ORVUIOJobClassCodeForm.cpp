/*
 * Fills a grid with the active job classes and writes a picked classification to one row or to
 * several at once. rules_ reads and writes the classes, io_ turns industry, category and class
 * codes into text, and classes_ mirrors the grid, so one row number indexes both. A pick travels
 * through the shared LastIOClass value: PickIOClass sets it, RepeatIOClass and
 * SetMultipleIOClasses reuse it. LoadClasses has to fill classes_ and the cells before ApplyToRow
 * can touch a row.
 */
#include "entry/setup/jobclasses/ORVUIOJobClassCodeForm.h"

#include "entry/arrears/EntryRunScreen.h"
#include "entry/setup/jobclasses/IOJobClassLookupDlg.h"
#include "entry/setup/jobclasses/MultipleIOClassDlg.h"
#include "entry/setup/jobclasses/FieldHelp.h"
#include "entry/setup/jobclasses/SetupScreenSupport.h"
#include "entry/setup/jobclasses/SetupSearchForms.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Asked by CloseQuery, where an answer other than No keeps the screen open.
const QString TORVUIOJobClassCodeForm::kMissingCodesQuestion = QStringLiteral(
        "IO Job Classfication and Industry codes are required for all members during the percapita reporting process "
        "(month-end).  One or more of the job classifications listed do not have a matching IO code.  You will be "
        "required to provide any missing codes before you can create a month-end report.  Do you want enter these codes "
        "now? ");

namespace {

// Only the editable flag is removed, so the cell can still be selected and double-clicked. The
// shaded cells are code and description; the classification column keeps the normal background.
QTableWidgetItem* Cell(const QString& text, bool buttonFace) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (buttonFace)
        item->setBackground(QPalette().color(QPalette::Button));
    return item;
}

}  // namespace

// The function-local static is created on the first call and lives until the program ends, so all
// instances of the form share one value. Callers get a reference and may assign through it.
TLastIOClass& TORVUIOJobClassCodeForm::LastIOClass() {
    static TLastIOClass last;
    return last;
}

// The widgets are built before the database is touched, because the startup block at the end
// already fills the grid. The null checks in LoadClasses, PickIOClass and ShowLastIOClass cover a
// form whose rules_ or io_ was never created.
TORVUIOJobClassCodeForm::TORVUIOJobClassCodeForm(QWidget* owner) : TEntryForm(owner) {
    setObjectName(QStringLiteral("ORVUIOJobClassCodeForm"));
    setWindowTitle(QStringLiteral("Job Classifications"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    FindButton = new QPushButton(QStringLiteral("Find"), this);
    FindButton->setObjectName(QStringLiteral("FindButton"));
    InitialEntryCheck = new QCheckBox(QStringLiteral("Enable features facilitating initial entry of IO Job Classifications"), this);
    InitialEntryCheck->setObjectName(QStringLiteral("InitialEntryCheck"));
    top->addWidget(FindButton);
    top->addWidget(InitialEntryCheck);
    top->addStretch();
    layout->addLayout(top);
    InitialEntryPanel = new QWidget(this);
    InitialEntryPanel->setObjectName(QStringLiteral("InitialEntryPanel"));
    auto* panel = new QHBoxLayout(InitialEntryPanel);
    RepeatButton = new QPushButton(QStringLiteral("&Repeat IO Industry/Class Code"), InitialEntryPanel);
    RepeatButton->setObjectName(QStringLiteral("RepeatButton"));
    SetMultipleButton = new QPushButton(QStringLiteral("Set multiple IO Industry/Class Codes"), InitialEntryPanel);
    SetMultipleButton->setObjectName(QStringLiteral("SetMultipleButton"));
    auto* labels = new QVBoxLayout;
    LastIndustryLabel = new QLabel(InitialEntryPanel);
    LastIndustryLabel->setObjectName(QStringLiteral("LastIndustryLabel"));
    LastClassLabel = new QLabel(InitialEntryPanel);
    LastClassLabel->setObjectName(QStringLiteral("LastClassLabel"));
    labels->addWidget(LastIndustryLabel);
    labels->addWidget(LastClassLabel);
    panel->addWidget(RepeatButton);
    panel->addWidget(SetMultipleButton);
    panel->addLayout(labels, 1);
    InitialEntryPanel->hide();
    layout->addWidget(InitialEntryPanel);
    ClassGrid = new QTableWidget(0, 3, this);
    ClassGrid->setObjectName(QStringLiteral("ClassGrid"));
    ClassGrid->setHorizontalHeaderLabels(
            {QStringLiteral("Job Class Code"), QStringLiteral("Job Class Description"), QStringLiteral("IO Job Classification")});
    ClassGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ClassGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ClassGrid->verticalHeader()->hide();
    ClassGrid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(ClassGrid, 1);

    // The returned lambda holds its own copy of the work, so it stays valid for the connections
    // after the constructor has returned.
    const auto guarded = [](std::function<void()> work) { return [work] { ShowingRunErrors(work); }; };
    FindDialog = MakeJobClassFindDialog(this);
    connect(FindButton, &QPushButton::clicked, this, guarded([this] { FindClass(); }));
    connect(InitialEntryCheck, &QCheckBox::toggled, this, guarded([this] { ModeChanged(); }));
    connect(RepeatButton, &QPushButton::clicked, this, guarded([this] { RepeatIOClass(); }));
    connect(SetMultipleButton, &QPushButton::clicked, this, guarded([this] { SetMultipleIOClasses(); }));
    // Column 2 is the classification; a double click on code or description does nothing.
    connect(ClassGrid, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == 2)
            ShowingRunErrors([this] { PickIOClass(); });
    });

    // The order matters: LoadClasses asks io_ for descriptions, so io_ is created and opened
    // first, and the currentCellChanged connection is made earlier still, so that the first row
    // made current already updates the field help.
    ShowingRunErrors([this] {
        TDatabase& database = setup_screens::Database();
        rules_ = std::make_unique<TJobClassRules>(database);
        io_ = std::make_unique<TIODataForm>(database);
        // The grid answers for the column of its current cell; the classification is computed.
        FieldHelp = new TFieldHelp(this, QStringLiteral("JOB_CLASS_CODE"));
        const auto describe = [this](int column) {
            FieldHelp->Describe(ClassGrid, column == 0   ? QStringLiteral("JOB_CLASS_CODE")
                                           : column == 1 ? QStringLiteral("JOB_CLASS_DESCRIPTION")
                                                         : QStringLiteral("IO_DESCRIPTION"));
        };
        // No cell is current yet, so the help starts on the classification column.
        describe(2);
        connect(ClassGrid, &QTableWidget::currentCellChanged, this, [describe](int, int column, int, int) { describe(column); });
        io_->Open();
        fullRights_ = setup_screens::HasFullCodeRights();
        LoadClasses();
    });
    // fullRights_ starts false and is set only after rules_ and io_ exist, so the buttons stay
    // disabled when the startup block stops before that point.
    RepeatButton->setEnabled(fullRights_);
    SetMultipleButton->setEnabled(fullRights_);
    ShowLastIOClass();
    resize(760, 520);
}

TORVUIOJobClassCodeForm::~TORVUIOJobClassCodeForm() = default;

// Rereads the classes and rebuilds the rows, keeping the person on the same class by its code,
// since a row number may mean another class after the reload.
void TORVUIOJobClassCodeForm::LoadClasses() {
    if (!rules_)
        return;
    // Taken before classes_ is replaced, because CurrentKeyValue looks the row up in it.
    const QString current = CurrentKeyValue();
    // The active classes, as the shared job-class list has them.
    classes_ = rules_->Classes(true);
    ClassGrid->setRowCount(int(classes_.size()));
    for (int row = 0; row < int(classes_.size()); ++row) {
        const TJobClass& c = classes_[size_t(row)];
        ClassGrid->setItem(row, 0, Cell(c.Code, true));
        ClassGrid->setItem(row, 1, Cell(c.Description, true));
        ClassGrid->setItem(row, 2, Cell(io_->Description(c.IOIndustry, c.IOCategory, c.IOClass), false));
    }
    ClassGrid->resizeColumnsToContents();
    // On the first load the code is empty, LocateClass returns false and row 0 becomes current;
    // the same happens when the former class is no longer in the list. An empty list gets no
    // current row.
    if (!classes_.empty() && !LocateClass(current))
        ClassGrid->setCurrentCell(0, 0);
}

// Empty both when no row is current (row -1) and when the row lies past the end of classes_.
QString TORVUIOJobClassCodeForm::CurrentKeyValue() const {
    const int row = ClassGrid->currentRow();
    return row >= 0 && row < int(classes_.size()) ? classes_[size_t(row)].Code : QString();
}

// Compares without regard to case and makes the first match current. An empty or unknown code
// returns false and leaves the current row alone, which LoadClasses uses to fall back to the first
// row.
bool TORVUIOJobClassCodeForm::LocateClass(const QString& code) {
    if (code.isEmpty())
        return false;
    for (int row = 0; row < int(classes_.size()); ++row)
        if (classes_[size_t(row)].Code.compare(code, Qt::CaseInsensitive) == 0) {
            ClassGrid->setCurrentCell(row, 0);
            return true;
        }
    return false;
}

void TORVUIOJobClassCodeForm::FindClass() {
    LocateClass(RunFindDialog(FindDialog, QStringLiteral("JOB_CLASS_CODE")));
}

// Industry and category texts are looked up from their codes at each call, while the class text is
// the one stored with the pick. Until something is picked the labels show only their headings.
void TORVUIOJobClassCodeForm::ShowLastIOClass() {
    const TLastIOClass& last = LastIOClass();
    const QString industry = io_ ? io_->IndustryDescription(last.Industry) : QString();
    const QString category = io_ ? io_->CategoryDescription(last.Industry, last.Category) : QString();
    LastIndustryLabel->setText(QStringLiteral("Last IO Industry/Category: ") + (last.IsSet() ? industry + QStringLiteral(" / ") + category : QString()));
    LastClassLabel->setText(QStringLiteral("Last IO Job Classification: ") + (last.IsSet() ? last.Description : QString()));
}

// The caller must pass a row inside classes_. The table is written first, so an exception from
// SetIOClass leaves classes_ and the grid showing the old classification.
void TORVUIOJobClassCodeForm::ApplyToRow(int row, const TLastIOClass& io) {
    TJobClass& c = classes_[size_t(row)];
    rules_->SetIOClass(c.Code, io.Industry, io.Category, io.Class);
    c.IOIndustry = io.Industry;
    c.IOCategory = io.Category;
    c.IOClass = io.Class;
    ClassGrid->item(row, 2)->setText(io_->Description(io.Industry, io.Category, io.Class));
}

// The right is tested here as well as on the buttons, because a double click in the grid reaches
// this method directly. Cancelling the picker changes neither the class nor the last pick.
void TORVUIOJobClassCodeForm::PickIOClass() {
    const int row = ClassGrid->currentRow();
    if (!fullRights_ || !rules_ || row < 0 || row >= int(classes_.size()))
        return;
    const TJobClass& c = classes_[size_t(row)];
    TIOJobClassLookupDlg picker(*io_, this);
    picker.Position(c.IOIndustry, c.IOCategory, c.IOClass);
    if (picker.exec() != QDialog::Accepted || !picker.HasChoice())
        return;
    TLastIOClass& last = LastIOClass();
    // Stored before the write, so the pick remains available for repeating even if ApplyToRow
    // throws.
    last = {picker.ChosenIndustry(), picker.ChosenCategory(), picker.ChosenClass(), picker.ChosenDescription()};
    ApplyToRow(row, last);
    ShowLastIOClass();
}

void TORVUIOJobClassCodeForm::RepeatIOClass() {
    const int row = ClassGrid->currentRow();
    if (row < 0 || row >= int(classes_.size()))
        return;
    // With nothing to repeat, the picker opens instead. PickIOClass applies its choice to the
    // current row itself, hence the return without a second write.
    if (!LastIOClass().IsSet()) {
        PickIOClass();
        return;
    }
    ApplyToRow(row, LastIOClass());
}

// Without an earlier pick the picker runs first and also classifies the current row; if the last
// pick is still unset after that, nothing more happens.
void TORVUIOJobClassCodeForm::SetMultipleIOClasses() {
    if (!LastIOClass().IsSet()) {
        PickIOClass();
        if (!LastIOClass().IsSet())
            return;
    }
    const TLastIOClass last = LastIOClass();
    TMultipleIOClassDlg dialog(this);
    dialog.ShowClassification(io_->IndustryDescription(last.Industry), io_->CategoryDescription(last.Industry, last.Category),
                              io_->ClassificationDescription(last.Industry, last.Category, last.Class));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString current = CurrentKeyValue();
    QStringList codes;
    // The first choice ignores the selection and takes its codes from the rules. The other takes
    // the selected rows: with rows 2 and 5 selected, the codes of classes_[2] and classes_[5].
    if (dialog.RemainingOnly()) {
        codes = rules_->ActiveClassesWithoutIOCode();
    } else {
        for (const QModelIndex& index : ClassGrid->selectionModel()->selectedRows())
            codes << classes_[size_t(index.row())].Code;
    }
    // ApplyIOClass receives only codes, so the reload is what brings classes_ and the grid up to
    // date.
    rules_->ApplyIOClass(codes, last.Industry, last.Category, last.Class);
    LoadClasses();
    LocateClass(current);
    ShowMessage(QStringLiteral("Done"));
}

// Several rows can be selected only while the box is ticked, which the choice by selection in
// SetMultipleIOClasses relies on.
void TORVUIOJobClassCodeForm::ModeChanged() {
    const bool on = InitialEntryCheck->isChecked();
    InitialEntryPanel->setVisible(on);
    ClassGrid->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    LoadClasses();
}

// The question needs both the ticked box and a false answer from AllClassesHaveIOCode, which in
// this class is true, so only an override can bring it up. The base class is asked only when the
// person does not stay.
bool TORVUIOJobClassCodeForm::CloseQuery() {
    bool stay = false;
    ShowingRunErrors([this, &stay] {
        if (InitialEntryCheck->isChecked() && !AllClassesHaveIOCode())
            stay = MessageDlg(kMissingCodesQuestion, mtConfirmation, mbYesNo) != mrNo;
    });
    return !stay && TEntryForm::CloseQuery();
}
