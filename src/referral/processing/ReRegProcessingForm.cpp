/*
 * Runs the dialog that finds applicants overdue for re-registration and drops or rolls their
 * registrations. RetrieveClick hands a date and a target from the set-up page to the rules object,
 * and the list page then shows the resulting Applicants. The grid is a copy of that vector in the
 * same order, so a row number doubles as an index into it and FillGrid has to follow a reload. The
 * rules put their questions and messages to the user through TProcessingDialogHost. After a batch
 * the dialog returns to the set-up page, and done() lets the rules finish up.
 */
#include "referral/processing/ReRegProcessingForm.h"

#include "platform/data/DatabaseError.h"
#include "referral/offer/ReferralOptions.h"
#include "referral/processing/ProcessingLists.h"
#include "referral/processing/ProcessingReports.h"
#include "referral/status/StatusDialogs.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/datamodule/data.h"
#include "shell/referral/RegistrationServices.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

namespace {

template <class T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
    return Named(new QPushButton(text, parent), name);
}

QString Day(const QDateTime& value) { return value.isValid() ? value.date().toString(QStringLiteral("MM/dd/yyyy")) : QString(); }

void MarkMissing(QComboBox* combo, bool missing) {
    combo->setStyleSheet(missing ? QStringLiteral("QComboBox { background-color: yellow; }") : QString());
}

}  // namespace

bool TProcessingDialogHost::Ask(const QString& text, TMsgDlgType type) { return MessageDlg(text, type, mbYesNo) == mrYes; }
void TProcessingDialogHost::Tell(const QString& text, TMsgDlgType type) { MessageDlg(text, type, TMsgDlgButtons(mbOK)); }

TORVUExpReRegProcessingForm::TORVUExpReRegProcessingForm(QWidget* parent, TShellContext* context)
    : QDialog(parent), context_(context ? context : static_cast<TShellContext*>(DataForm())) {
    setObjectName(QStringLiteral("ReRegProcessingForm"));
    setWindowTitle(QStringLiteral("Process Applicants with Delinquent Re-Registrations"));
    // Order matters here: the rules keep references to the context, the services and host_, so
    // these must exist first and outlive rules_. Members are destroyed in reverse order of
    // declaration, which takes rules_ down before host_ and services_.
    services_ = std::make_unique<TRegistrationServices>(*context_);
    rules_ = std::make_unique<TReRegProcessingRules>(*context_, *services_, host_);

    auto* layout = new QVBoxLayout(this);
    Pages = Named(new QStackedWidget(this), "Pages");
    layout->addWidget(Pages);

    SetupPage = Named(new QWidget(Pages), "SetupPage");
    auto* setup = new QVBoxLayout(SetupPage);
    setup->addWidget(new QLabel(QStringLiteral("Select applicants whose registrations have expired as of:"), SetupPage));
    ComparisonDateEdit = Named(new QDateEdit(QDate::currentDate(), SetupPage), "ComparisonDateEdit");
    ComparisonDateEdit->setCalendarPopup(true);
    ComparisonDateEdit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    setup->addWidget(ComparisonDateEdit);
    BookGroup = Named(new QGroupBox(QStringLiteral("Select Book"), SetupPage), "BookGroup");
    auto* books = new QGridLayout(BookGroup);
    AllBooksRadio = Named(new QRadioButton(QStringLiteral("All Books"), BookGroup), "AllBooksRadio");
    OneBookRadio = Named(new QRadioButton(QStringLiteral("Only one Book:"), BookGroup), "OneBookRadio");
    BookCombo = Named(new QComboBox(BookGroup), "BookCombo");
    books->addWidget(AllBooksRadio, 0, 0);
    books->addWidget(OneBookRadio, 1, 0);
    books->addWidget(BookCombo, 1, 1);
    setup->addWidget(BookGroup);
    NumberGroup = Named(new QGroupBox(QStringLiteral("Select Book Number"), SetupPage), "NumberGroup");
    auto* numbers = new QGridLayout(NumberGroup);
    AllNumbersRadio = Named(new QRadioButton(QStringLiteral("All Book Numbers"), NumberGroup), "AllNumbersRadio");
    OneNumberRadio = Named(new QRadioButton(QStringLiteral("Only Book Number:"), NumberGroup), "OneNumberRadio");
    NumberCombo = Named(new QComboBox(NumberGroup), "NumberCombo");
    numbers->addWidget(AllNumbersRadio, 0, 0);
    numbers->addWidget(OneNumberRadio, 1, 0);
    numbers->addWidget(NumberCombo, 1, 1);
    setup->addWidget(NumberGroup);
    RetrieveButton = Button(SetupPage, "RetrieveButton", QStringLiteral("Retrieve"));
    setup->addWidget(RetrieveButton);
    setup->addStretch();
    Pages->addWidget(SetupPage);

    ListPage = Named(new QWidget(Pages), "ListPage");
    auto* list = new QVBoxLayout(ListPage);
    HeaderLabel = Named(new QLabel(ListPage), "HeaderLabel");
    list->addWidget(HeaderLabel);
    Grid = Named(new QTableWidget(0, 5, ListPage), "Grid");
    Grid->setHorizontalHeaderLabels(
        {QStringLiteral("NAME"), QStringLiteral("STATUS"), QStringLiteral("STATUS EXEMPT"), QStringLiteral("REG DEADLINE"), QStringLiteral("LOCAL")});
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    ResignNowAction = new QAction(QStringLiteral("Re-sign This Member Now"), Grid);
    ResignNowAction->setObjectName(QStringLiteral("ResignNowAction"));
    Grid->addAction(ResignNowAction);
    list->addWidget(Grid);
    auto* navigator = new QHBoxLayout;
    FirstButton = Button(ListPage, "FirstButton", QStringLiteral("|<"));
    PriorButton = Button(ListPage, "PriorButton", QStringLiteral("<"));
    NextButton = Button(ListPage, "NextButton", QStringLiteral(">"));
    LastButton = Button(ListPage, "LastButton", QStringLiteral(">|"));
    for (QPushButton* b : {FirstButton, PriorButton, NextButton, LastButton})
        navigator->addWidget(b);
    navigator->addStretch();
    list->addLayout(navigator);
    Pages->addWidget(ListPage);

    auto* buttons = new QHBoxLayout;
    ModifyButton = Button(this, "ModifyButton", QStringLiteral("Modify"));
    RemoveOneButton = Button(this, "RemoveOneButton", QStringLiteral("Process One"));
    RemoveAllButton = Button(this, "RemoveAllButton", QStringLiteral("Process All"));
    RemoveSelectedButton = Button(this, "RemoveSelectedButton", QStringLiteral("Process Selected"));
    ReportButton = Button(this, "ReportButton", QStringLiteral("Report"));
    PrintButton = Button(this, "PrintButton", QStringLiteral("Print"));
    CloseButton = Button(this, "CloseButton", QStringLiteral("Close"));
    for (QPushButton* b : {ModifyButton, RemoveOneButton, RemoveAllButton, RemoveSelectedButton, ReportButton, PrintButton, CloseButton})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    auto* bookChoice = new QButtonGroup(this);
    bookChoice->addButton(AllBooksRadio);
    bookChoice->addButton(OneBookRadio);
    auto* numberChoice = new QButtonGroup(this);
    numberChoice->addButton(AllNumbersRadio);
    numberChoice->addButton(OneNumberRadio);
    // Both defaults are set before the signals are connected, so no handler runs for them; that is
    // why NumberGroup is hidden by hand below.
    AllBooksRadio->setChecked(true);
    AllNumbersRadio->setChecked(true);
    NumberGroup->setVisible(false);
    // A failed query is reported but does not stop the dialog from opening. The blank first entry
    // stands for no book chosen, which RetrieveClick recognises as missing.
    try {
        BookCombo->addItem(QString());
        BookCombo->addItems(rules_->BookNames());
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
    // Book numbers belong to one book, so their group shows only while a single book is chosen.
    // Going back to all books also resets the number choice, so a hidden "Only Book Number" cannot
    // come back selected later.
    connect(OneBookRadio, &QRadioButton::toggled, this, [this](bool on) {
        NumberGroup->setVisible(on);
        if (!on)
            AllNumbersRadio->setChecked(true);
    });
    connect(BookCombo, &QComboBox::currentTextChanged, this, [this] { FillNumbers(); });
    connect(RetrieveButton, &QPushButton::clicked, this, [this] { RetrieveClick(); });
    connect(ModifyButton, &QPushButton::clicked, this, [this] { ModifyClick(); });
    connect(RemoveOneButton, &QPushButton::clicked, this, [this] { ProcessOneClick(); });
    connect(RemoveAllButton, &QPushButton::clicked, this, [this] { ProcessAllClick(); });
    connect(RemoveSelectedButton, &QPushButton::clicked, this, [this] { ProcessSelectedClick(); });
    connect(ReportButton, &QPushButton::clicked, this, [this] { ReportClick(); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintClick(); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ResignNowAction, &QAction::triggered, this, [this] { ResignNowClick(); });
    // Keeps the requested row inside the grid. From row 0, Prior asks for -1 and stays at 0; with
    // 5 rows, Next on row 4 asks for 5 and stays at 4. An empty grid is left alone, since
    // std::clamp needs a valid range.
    auto move = [this](int row) {
        if (Grid->rowCount() > 0)
            Grid->selectRow(std::clamp(row, 0, Grid->rowCount() - 1));
    };
    connect(FirstButton, &QPushButton::clicked, this, [move] { move(0); });
    connect(PriorButton, &QPushButton::clicked, this, [this, move] { move(Grid->currentRow() - 1); });
    connect(NextButton, &QPushButton::clicked, this, [this, move] { move(Grid->currentRow() + 1); });
    connect(LastButton, &QPushButton::clicked, this, [this, move] { move(Grid->rowCount() - 1); });
    EnableProcessing(false);
    resize(640, 420);
}

// Defined here, where the full type of TRegistrationServices is known; the header only
// forward-declares it, and unique_ptr needs the complete type to delete it.
TORVUExpReRegProcessingForm::~TORVUExpReRegProcessingForm() = default;

// Runs when the text of BookCombo changes and rebuilds the numbers from scratch, so those of the
// previous book cannot linger. With a blank book or a failed query just the blank entry is left,
// which RetrieveClick refuses as a number.
void TORVUExpReRegProcessingForm::FillNumbers() {
    NumberCombo->clear();
    NumberCombo->addItem(QString());
    const QString book = BookCombo->currentText().trimmed();
    if (book.isEmpty())
        return;
    try {
        for (int number : rules_->BookNumbers(book))
            NumberCombo->addItem(QString::number(number));
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
}

void TORVUExpReRegProcessingForm::EnableProcessing(bool on) {
    for (QPushButton* b : {RemoveOneButton, RemoveAllButton, RemoveSelectedButton, ReportButton, PrintButton, ModifyButton})
        b->setEnabled(on);
}

// Rebuilds the grid from Applicants, index for index. Sorting the grid itself would break that
// link, since the click handlers use the row number to pick an applicant.
void TORVUExpReRegProcessingForm::FillGrid() {
    // Remembered before the row count changes, because shrinking the grid can move the current
    // row. If row 4 was current and 3 rows remain, row 2 gets selected; with no current row, -1
    // becomes row 0.
    const int keep = Grid->currentRow();
    Grid->setRowCount(int(rules_->Applicants.size()));
    int row = 0;
    for (const TReRegApplicant& a : rules_->Applicants) {
        const QStringList cells{a.FullName, a.Status, a.ResignExempt ? QStringLiteral("T") : QStringLiteral("F"),
                                Day(a.ReregistrationDeadline), a.LocalCode};
        for (int c = 0; c < cells.size(); ++c)
            Grid->setItem(row, c, new QTableWidgetItem(cells[c]));
        ++row;
    }
    Grid->resizeColumnsToContents();
    if (Grid->rowCount() > 0)
        Grid->selectRow(std::clamp(keep, 0, Grid->rowCount() - 1));
}

// Checks the choices, builds a target and loads the list. The target stays as constructed when all
// books are wanted, and BookNumber is set only when a single number is chosen. The page changes
// only after the retrieval succeeded.
void TORVUExpReRegProcessingForm::RetrieveClick() {
    MarkMissing(BookCombo, false);
    MarkMissing(NumberCombo, false);
    TReRegTarget target;
    if (OneBookRadio->isChecked()) {
        target.BookName = BookCombo->currentText().trimmed();
        if (target.BookName.isEmpty()) {
            MessageDlg(QStringLiteral("When Option to work with a single book is selected, a book must be chosen from the list."),
                       mtError, TMsgDlgButtons(mbOK));
            MarkMissing(BookCombo, true);
            return;
        }
        if (OneNumberRadio->isChecked()) {
            bool ok = false;
            // A blank entry fails the conversion too, so ok covers both a missing choice and text
            // that is not a number.
            target.BookNumber = NumberCombo->currentText().trimmed().toInt(&ok);
            if (!ok) {
                MessageDlg(QStringLiteral("When Option to work with a single book number is selected, a book number must be chosen "
                                          "from the list."),
                           mtError, TMsgDlgButtons(mbOK));
                MarkMissing(NumberCombo, true);
                return;
            }
        }
    }
    try {
        rules_->Retrieve(ComparisonDateEdit->date(), target);
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    HeaderLabel->setText(QStringLiteral("Comparison Date: ") + rules_->ComparisonDate.toString(QStringLiteral("MM/dd/yy")));
    FillGrid();
    Pages->setCurrentWidget(ListPage);
    EnableProcessing(true);
}

void TORVUExpReRegProcessingForm::ModifyClick() {
    Pages->setCurrentWidget(SetupPage);
    EnableProcessing(false);
}

void TORVUExpReRegProcessingForm::ProcessOneClick() {
    const int row = Grid->currentRow();
    if (row < 0 || row >= int(rules_->Applicants.size()))
        return;
    try {
        // The argument refers to an element of Applicants, and Retrieve clears that vector, so the
        // reload has to come after ProcessOne has returned.
        rules_->ProcessOne(rules_->Applicants[size_t(row)]);
        // Repeats the last retrieval with its own date and target, not with whatever the set-up
        // controls hold now.
        rules_->Retrieve(rules_->ComparisonDate, rules_->Target);
    } catch (const std::exception&) {
        // Told by the rules; the list shows what was committed.
        try {
            rules_->Retrieve(rules_->ComparisonDate, rules_->Target);
        } catch (const std::exception&) {
        }
    }
    FillGrid();
}

void TORVUExpReRegProcessingForm::ProcessAllClick() {
    bool report = false;
    try {
        report = rules_->ProcessAll();
    } catch (const std::exception&) {
        // Told by the rules; those processed before the failure stay processed.
    }
    // BatchRan is true once the user agreed, even when an applicant failed later. The list is out
    // of date by then, so the set-up page comes up for a new retrieval; a declined question leaves
    // the list as it is.
    if (rules_->BatchRan)
        ModifyClick();
    if (report)
        AskToPrintReport(true);
}

void TORVUExpReRegProcessingForm::ProcessSelectedClick() {
    // The set puts the rows in ascending order and drops repeats, so applicants are processed in
    // list order however they were selected.
    std::set<int> rows;
    for (const QModelIndex& index : Grid->selectionModel()->selectedRows())
        rows.insert(index.row());
    std::vector<int> positions(rows.begin(), rows.end());
    bool report = false;
    try {
        // Override cursors form a stack, so each set needs one restore; the catch below does it
        // for the failing path.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        report = rules_->ProcessSelected(positions);
        QApplication::restoreOverrideCursor();
    } catch (const std::exception&) {
        QApplication::restoreOverrideCursor();
    }
    if (rules_->BatchRan)
        ModifyClick();
    if (report)
        AskToPrintReport(true);
}

// The question itself was already asked by the rules, and yes carries the answer. ReportClick is
// called directly, so it runs although the Report button may be disabled or hidden by then.
void TORVUExpReRegProcessingForm::AskToPrintReport(bool yes) {
    if (yes)
        ReportClick();
}

void TORVUExpReRegProcessingForm::ReportClick() {
    const TReRegTarget& target = rules_->Target;
    if (OneBookRadio->isChecked() && BookCombo->currentText().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("When Option to work with a single book is selected, a book must be chosen from the list."), mtError,
                   TMsgDlgButtons(mbOK));
        return;
    }
    const QDate day = rules_->ComparisonDate.isValid() ? rules_->ComparisonDate : ComparisonDateEdit->date();
    // The two date conditions form a half-open day: for 03/31/2024 they ask for dates from
    // 03/31/2024 up to but not including 04/01/2024, so a time of day on that date still falls
    // inside. MISSED RE-SIGN is the text DropApplicant writes as the reason, so both places must
    // change together.
    std::vector<TProcessingReportFilter> filters{
        {QStringLiteral("Inactive_Date"), 1, mrwISGE, {day.toString(QStringLiteral("MM/dd/yyyy"))}},
        {QStringLiteral("Inactive_Date"), 2, mrwIsLT, {day.addDays(1).toString(QStringLiteral("MM/dd/yyyy"))}},
        {QStringLiteral("Listed"), 1, mrwIsEqual, {QStringLiteral("F")}},
        {QStringLiteral("Inactive_Reason_Code"), 1, mrwIsEqual, {QStringLiteral("ReRegistration"), QStringLiteral("MISSED RE-SIGN")}}};
    // Taken from the target of the last retrieval. A negative BookNumber stands for all numbers of
    // the book, so no number condition is added.
    if (!target.BookName.isEmpty()) {
        filters.push_back({QStringLiteral("Book_Name"), 1, mrwIsEqual, {target.BookName}});
        if (target.BookNumber >= 0)
            filters.push_back({QStringLiteral("Book_Priority_Number"), 1, mrwIsEqual, {QString::number(target.BookNumber)}});
    }
    RunProcessingReport(QStringLiteral("ReReg.mrw"), filters);
}

void TORVUExpReRegProcessingForm::PrintClick() {
    PrintProcessingListOnReportsPrinter(
        ReRegListData(rules_->Applicants, rules_->ComparisonDate, ReferralOption(context_->Options(), QStringLiteral("LocalNumber"))),
        windowTitle());
}

void TORVUExpReRegProcessingForm::ResignNowClick() {
    const int row = Grid->currentRow();
    if (row < 0 || row >= int(rules_->Applicants.size()))
        return;
    try {
        TReregDialogueForm::Run(rules_->Applicants[size_t(row)].MemberTableID, context_);
        rules_->Retrieve(rules_->ComparisonDate, rules_->Target);
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
    // Filled after an error as well: Retrieve empties Applicants before it queries, and the grid
    // must not keep rows that no longer have an entry there.
    FillGrid();
}

// QDialog sends accept and reject, and with them Escape and the Close button, through done, so the
// rules' closing work runs on those ways out. An error there is shown but does not keep the dialog
// open.
void TORVUExpReRegProcessingForm::done(int result) {
    try {
        rules_->Close();
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
    QDialog::done(result);
}

// Only captions and visibility differ. Hiding ReportButton does not remove the report after a
// batch, because AskToPrintReport calls ReportClick without the button.
TReRegProcessingForm::TReRegProcessingForm(QWidget* parent, TShellContext* context) : TORVUExpReRegProcessingForm(parent, context) {
    ReportButton->setVisible(false);
    BookGroup->setTitle(QStringLiteral("Select Book Names"));
    AllBooksRadio->setText(QStringLiteral("All Book Names"));
    OneBookRadio->setText(QStringLiteral("Only one Book Name:"));
}
