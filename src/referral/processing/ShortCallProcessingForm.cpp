/*
 * Builds the two-page dialog and turns its clicks into calls on rules_, which does the database
 * work and holds the list. RetrieveClick checks the book choice, has the rules read and sort
 * Workers, fills the grid and turns to the list page. The drop handlers pick workers by grid row,
 * so row numbers and positions in Workers must agree; FillGrid therefore has to follow whatever
 * reads or sorts the list again. After a batch the dialog goes back to the set-up page, since the
 * list no longer matches the database. Closing by whatever button runs through done, which lets
 * the rules finish first.
 */
#include "referral/processing/ShortCallProcessingForm.h"

#include "platform/data/DatabaseError.h"
#include "referral/offer/ReferralOptions.h"
#include "referral/processing/ProcessingLists.h"
#include "referral/processing/ProcessingReports.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/datamodule/data.h"
#include "shell/referral/RegistrationServices.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

namespace {

// Names the widget and hands the same pointer back with its own type, so that creating, naming and
// assigning fit in one expression.
template <class T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
    return Named(new QPushButton(text, parent), name);
}

// Two spaces stand before the bracket: name A with number 1 gives "A  [1]". The number list and
// the target text both use it, so the two read alike.
QString BookTitle(const QString& name, int number) { return name + QStringLiteral("  [") + QString::number(number) + u']'; }

}  // namespace

// The order matters: services_ is built before rules_, which is given references to *services_ and
// host_, and both come before the widgets because the maximum label reads its values from the
// rules. Without a context the shared DataForm is used.
TCustShortCallProcessingForm::TCustShortCallProcessingForm(QWidget* parent, TShellContext* context)
    : QDialog(parent), context_(context ? context : static_cast<TShellContext*>(DataForm())) {
    setObjectName(QStringLiteral("ShortCallProcessingForm"));
    setWindowTitle(QStringLiteral("Process Short-Call Applicants"));
    services_ = std::make_unique<TRegistrationServices>(*context_);
    rules_ = std::make_unique<TShortCallProcessingRules>(*context_, *services_, host_);

    auto* layout = new QVBoxLayout(this);
    Pages = Named(new QStackedWidget(this), "Pages");
    layout->addWidget(Pages);

    SetupPage = Named(new QWidget(Pages), "SetupPage");
    auto* setup = new QGridLayout(SetupPage);
    setup->addWidget(new QLabel(QStringLiteral("Maximum Short Call Duration:"), SetupPage), 0, 0);
    // Written once here, from values the rules read in their own constructor.
    MaximumLabel = Named(new QLabel(QString::number(rules_->MaxShortCallDays) + u' ' + rules_->WorkingDaysString, SetupPage),
                         "MaximumLabel");
    setup->addWidget(MaximumLabel, 0, 1);
    setup->addWidget(new QLabel(QStringLiteral("Grace Period:"), SetupPage), 1, 0);
    GraceSpin = Named(new QSpinBox(SetupPage), "GraceSpin");
    // setValue keeps to this range, so a default grace period below 0 shows as 0 and one above 999
    // as 999.
    GraceSpin->setRange(0, 999);
    GraceSpin->setToolTip(QStringLiteral("Zero means today only"));
    setup->addWidget(GraceSpin, 1, 1);
    auto* target = Named(new QGroupBox(QStringLiteral("Target applicants on:"), SetupPage), "TargetGroup");
    auto* targets = new QGridLayout(target);
    AllBooksRadio = Named(new QRadioButton(QStringLiteral("All Books"), target), "AllBooksRadio");
    OneBookRadio = Named(new QRadioButton(QStringLiteral("A Single Book"), target), "OneBookRadio");
    BookCombo = Named(new QComboBox(target), "BookCombo");
    OneNumberRadio = Named(new QRadioButton(QStringLiteral("A Single Book #"), target), "OneNumberRadio");
    NumberCombo = Named(new QComboBox(target), "NumberCombo");
    targets->addWidget(AllBooksRadio, 0, 0);
    targets->addWidget(OneBookRadio, 1, 0);
    targets->addWidget(BookCombo, 1, 1);
    targets->addWidget(OneNumberRadio, 2, 0);
    targets->addWidget(NumberCombo, 2, 1);
    setup->addWidget(target, 2, 0, 1, 2);
    RetrieveButton = Button(SetupPage, "RetrieveButton", QStringLiteral("Retrieve"));
    setup->addWidget(RetrieveButton, 3, 0);
    setup->setRowStretch(4, 1);
    Pages->addWidget(SetupPage);

    ListPage = Named(new QWidget(Pages), "ListPage");
    auto* list = new QVBoxLayout(ListPage);
    auto* heading = new QHBoxLayout;
    HeaderLabel = Named(new QLabel(ListPage), "HeaderLabel");
    TargetLabel = Named(new QLabel(ListPage), "TargetLabel");
    heading->addWidget(HeaderLabel);
    heading->addWidget(TargetLabel);
    heading->addStretch();
    PrintButton = Button(ListPage, "PrintButton", QStringLiteral("Print"));
    heading->addWidget(PrintButton);
    list->addLayout(heading);
    // Three columns, matching the three cells FillGrid writes in each row. Sorting by the grid
    // itself is not turned on, as that would move rows away from their positions in Workers.
    Grid = Named(new QTableWidget(0, 3, ListPage), "Grid");
    Grid->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Referral Status"), QStringLiteral("Start Date")});
    // Whole-row selection is needed by DropSelectedClick: selectedRows reports a row only when all
    // its cells are selected.
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    list->addWidget(Grid);
    auto* lower = new QHBoxLayout;
    FirstButton = Button(ListPage, "FirstButton", QStringLiteral("|<"));
    PriorButton = Button(ListPage, "PriorButton", QStringLiteral("<"));
    NextButton = Button(ListPage, "NextButton", QStringLiteral(">"));
    LastButton = Button(ListPage, "LastButton", QStringLiteral(">|"));
    for (QPushButton* b : {FirstButton, PriorButton, NextButton, LastButton})
        lower->addWidget(b);
    lower->addStretch();
    auto* sort = Named(new QGroupBox(QStringLiteral("Sort By"), ListPage), "SortGroup");
    auto* sorts = new QHBoxLayout(sort);
    SortByNameRadio = Named(new QRadioButton(QStringLiteral("Applicant Name"), sort), "SortByNameRadio");
    SortByStartRadio = Named(new QRadioButton(QStringLiteral("Start Date"), sort), "SortByStartRadio");
    sorts->addWidget(SortByNameRadio);
    sorts->addWidget(SortByStartRadio);
    lower->addWidget(sort);
    list->addLayout(lower);
    Pages->addWidget(ListPage);

    auto* buttons = new QHBoxLayout;
    ReportButton = Button(this, "ReportButton", QStringLiteral("Report"));
    DropOneButton = Button(this, "DropOneButton", QStringLiteral("Drop One"));
    DropAllButton = Button(this, "DropAllButton", QStringLiteral("Drop All"));
    DropSelectedButton = Button(this, "DropSelectedButton", QStringLiteral("Drop Selected"));
    ModifyButton = Button(this, "ModifyButton", QStringLiteral("Modify"));
    CloseButton = Button(this, "CloseButton", QStringLiteral("Close"));
    for (QPushButton* b : {ReportButton, DropOneButton, DropAllButton, DropSelectedButton, ModifyButton, CloseButton})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    auto* choice = new QButtonGroup(this);
    choice->addButton(AllBooksRadio);
    choice->addButton(OneBookRadio);
    choice->addButton(OneNumberRadio);
    AllBooksRadio->setChecked(true);
    auto* sortChoice = new QButtonGroup(this);
    sortChoice->addButton(SortByNameRadio);
    sortChoice->addButton(SortByStartRadio);
    SortByNameRadio->setChecked(true);
    // A failure here is told and the dialog still opens with whatever was loaded. If the books
    // could not be read, books_ stays empty and choosing a single book number ends in the message
    // of RetrieveClick.
    try {
        GraceSpin->setValue(rules_->GetDefaultGraceDays());
        // The blank first entry means nothing is chosen yet, so the user has to pick a book before
        // RetrieveClick accepts the choice. The same goes for the number list, where it also
        // shifts the entries by one against books_.
        BookCombo->addItem(QString());
        BookCombo->addItems(rules_->BookNames());
        books_ = rules_->Books();
        NumberCombo->addItem(QString());
        for (const auto& [name, number] : books_)
            NumberCombo->addItem(BookTitle(name, number));
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
    connect(RetrieveButton, &QPushButton::clicked, this, [this] { RetrieveClick(); });
    connect(ModifyButton, &QPushButton::clicked, this, [this] { ModifyClick(); });
    connect(DropOneButton, &QPushButton::clicked, this, [this] { DropOneClick(); });
    connect(DropAllButton, &QPushButton::clicked, this, [this] { DropAllClick(); });
    connect(DropSelectedButton, &QPushButton::clicked, this, [this] { DropSelectedClick(); });
    connect(ReportButton, &QPushButton::clicked, this, [this] { ReportClick(); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintClick(); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    // One connection serves both buttons: they exclude each other, so choosing the start date
    // switches this one off and arrives here with on = false. It is made after the setChecked
    // above, so the initial choice does not sort or fill anything.
    connect(SortByNameRadio, &QRadioButton::toggled, this, [this](bool on) {
        rules_->Sort(on ? TShortCallSort::ApplicantName : TShortCallSort::StartDate);
        FillGrid();
    });
    // Keeps the target row inside the grid: on the first row, Prior asks for -1 and stays on 0; on
    // the last of 5 rows, Next asks for 5 and stays on 4. An empty grid is left alone, as there is
    // no valid range to clamp to. The slots below copy the lambda, because this local one is gone
    // when the constructor returns.
    auto move = [this](int row) {
        if (Grid->rowCount() > 0)
            Grid->selectRow(std::clamp(row, 0, Grid->rowCount() - 1));
    };
    connect(FirstButton, &QPushButton::clicked, this, [move] { move(0); });
    connect(PriorButton, &QPushButton::clicked, this, [this, move] { move(Grid->currentRow() - 1); });
    connect(NextButton, &QPushButton::clicked, this, [this, move] { move(Grid->currentRow() + 1); });
    connect(LastButton, &QPushButton::clicked, this, [this, move] { move(Grid->rowCount() - 1); });
    EnableProcessing(false);
    resize(600, 420);
}

// Defined here, not in the header, because destroying services_ needs the full
// TRegistrationServices type, which the header only declares.
TCustShortCallProcessingForm::~TCustShortCallProcessingForm() = default;

// Switches the actions that need a retrieved list. Close is left out so the dialog can be left
// from either page; Print needs no switching, since it sits on the list page and is hidden with
// it.
void TCustShortCallProcessingForm::EnableProcessing(bool on) {
    for (QPushButton* b : {ReportButton, DropOneButton, DropAllButton, DropSelectedButton, ModifyButton})
        b->setEnabled(on);
}

// Rewrites the grid from Workers in its present order, so that grid row n shows Workers[n].
void TCustShortCallProcessingForm::FillGrid() {
    // Read before the row count changes, since shrinking the grid can move the current row.
    const int keep = Grid->currentRow();
    Grid->setRowCount(int(rules_->Workers.size()));
    int row = 0;
    for (const TShortCallWorker& w : rules_->Workers) {
        const QStringList cells{w.FullName, w.Status, w.StartDate.isValid() ? w.StartDate.date().toString(QStringLiteral("MM/dd/yyyy")) : QString()};
        // setItem gives the grid ownership and deletes the item that was in the cell, so refilling
        // leaks nothing.
        for (int c = 0; c < cells.size(); ++c)
            Grid->setItem(row, c, new QTableWidgetItem(cells[c]));
        ++row;
    }
    Grid->resizeColumnsToContents();
    // The selection stays at the same position, not on the same person: with row 7 current and 5
    // rows left, row 4 is selected. With nothing current before (-1), it is row 0.
    if (Grid->rowCount() > 0)
        Grid->selectRow(std::clamp(keep, 0, Grid->rowCount() - 1));
}

// Turns the radio choice into a target and reads the list for it. The page changes only after the
// read and sort have succeeded; on a bad choice or a failure the user stays on the set-up page.
// With All Books the book name stays empty, which the rules take as no limit.
void TCustShortCallProcessingForm::RetrieveClick() {
    TShortCallTarget target;
    QString targetText = QStringLiteral("Target: All Books");
    if (OneBookRadio->isChecked()) {
        target.BookName = BookCombo->currentText().trimmed();
        if (target.BookName.isEmpty()) {
            MessageDlg(QStringLiteral("Please enter a valid Book Name"), mtError, TMsgDlgButtons(mbOK));
            BookCombo->setFocus();
            return;
        }
        targetText = QStringLiteral("Target: ") + target.BookName;
    } else if (OneNumberRadio->isChecked()) {
        // Entry 0 is the blank, so entry 3 is books_[2]. The blank gives -1 and an empty list -2;
        // both are refused before books_ is indexed.
        const int index = NumberCombo->currentIndex() - 1;
        if (index < 0 || index >= int(books_.size())) {
            MessageDlg(QStringLiteral("Please enter a valid Book Name / Number"), mtError, TMsgDlgButtons(mbOK));
            NumberCombo->setFocus();
            return;
        }
        target.BookName = books_[size_t(index)].first;
        target.BookNumber = books_[size_t(index)].second;
        targetText = QStringLiteral("Target: ") + BookTitle(target.BookName, target.BookNumber);
    }
    try {
        rules_->Retrieve(GraceSpin->value(), target);
        // Retrieve leaves the list in name order, so the order chosen on the list page has to be
        // applied again.
        rules_->Sort(SortByNameRadio->isChecked() ? TShortCallSort::ApplicantName : TShortCallSort::StartDate);
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    HeaderLabel->setText(QStringLiteral("Comparison Date: ") + QDate::currentDate().toString(QStringLiteral("MM/dd/yy")));
    TargetLabel->setText(targetText);
    FillGrid();
    Pages->setCurrentWidget(ListPage);
    EnableProcessing(true);
}

// Goes back to the choices and disables the list actions until the next Retrieve. Workers and
// Target in the rules are kept, which lets a report still run after a batch.
void TCustShortCallProcessingForm::ModifyClick() {
    Pages->setCurrentWidget(SetupPage);
    EnableProcessing(false);
}

// Reads the list again with the grace days and target of the last Retrieve, not with what the
// set-up page shows. The grid is filled after a failure too, because Retrieve may already have
// emptied Workers and old rows would then point at nothing.
void TCustShortCallProcessingForm::Refresh() {
    try {
        rules_->Retrieve(rules_->GraceDays, rules_->Target);
        rules_->Sort(SortByNameRadio->isChecked() ? TShortCallSort::ApplicantName : TShortCallSort::StartDate);
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
    FillGrid();
}

void TCustShortCallProcessingForm::DropOneClick() {
    const int row = Grid->currentRow();
    // Covers an empty grid, where the current row is -1.
    if (row < 0 || row >= int(rules_->Workers.size()))
        return;
    try {
        // The argument refers into Workers, so the list must not be read again until the call is
        // over; Refresh comes after it. It runs after a failure as well, to show what the database
        // now holds.
        rules_->DropOne(rules_->Workers[size_t(row)]);
    } catch (const std::exception&) {
        // Told by the rules.
    }
    Refresh();
}

void TCustShortCallProcessingForm::DropAllClick() {
    bool report = false;
    try {
        report = rules_->DropAll();
    } catch (const std::exception&) {
        // Told by the rules; those dropped before the failure stay dropped.
    }
    // BatchRan tells a refused question from a run: after No the list stays up for another choice,
    // while after a run, even one that failed halfway, the list is out of date and is left.
    if (rules_->BatchRan)
        ModifyClick();
    if (report)
        AskToPrintReport(true);
}

void TCustShortCallProcessingForm::DropSelectedClick() {
    // The selection may report rows in the order they were clicked. The set puts them in list
    // order and holds each once: clicks on 4, 1 and 2 give 1, 2, 4.
    std::set<int> rows;
    for (const QModelIndex& index : Grid->selectionModel()->selectedRows())
        rows.insert(index.row());
    bool report = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        report = rules_->DropSelected(std::vector<int>(rows.begin(), rows.end()));
    } catch (const std::exception&) {
    }
    // Stands after the catch so that the cursor is restored on success and on failure alike.
    QApplication::restoreOverrideCursor();
    // DropSelected clears BatchRan even when nothing is selected, so an earlier run cannot turn
    // the page here.
    if (rules_->BatchRan)
        ModifyClick();
    if (report)
        AskToPrintReport(true);
}

// Asks nothing itself: the question was put by the rules at the end of the batch, and yes is its
// answer. Being virtual, it lets a derived form handle that answer differently.
void TCustShortCallProcessingForm::AskToPrintReport(bool yes) {
    if (yes)
        ReportClick();
}

// Works from the target kept by the rules, so it prints what was retrieved even when the set-up
// page is showing or has been changed since.
void TCustShortCallProcessingForm::ReportClick() {
    const TShortCallTarget& target = rules_->Target;
    std::vector<TProcessingReportFilter> filters;
    // Uses the same tests as the rules' Retrieve, so report and list cover the same books: all
    // books give only the days filter, a book name gives two filters, a name with number 0 or
    // above gives three.
    if (!target.BookName.isEmpty()) {
        filters.push_back({QStringLiteral("Book_Name"), 1, mrwIsEqual, {target.BookName}});
        if (target.BookNumber >= 0)
            filters.push_back({QStringLiteral("Book_Priority_Number"), 1, mrwIsEqual, {QString::number(target.BookNumber)}});
    }
    filters.push_back({QStringLiteral("Days_worked"), 1, mrwIsGT, {QString::number(rules_->DaysWorkedLimit())}});
    RunProcessingReport(QStringLiteral("ShortCall.mrw"), filters);
}

// Prints Workers itself, so the paper follows the sort order on screen, and takes the target text
// from the label set at the last Retrieve.
void TCustShortCallProcessingForm::PrintClick() {
    PrintProcessingListOnReportsPrinter(ShortCallListData(rules_->Workers, rules_->DaysWorkedLimit(), rules_->WorkingDaysString,
                                                          TargetLabel->text(),
                                                          ReferralOption(context_->Options(), QStringLiteral("LocalNumber"))),
                                        windowTitle());
}

// Accept, reject and the window's own close button all end here, which makes it the one place to
// let the rules finish. A failure is told, but the dialog closes all the same.
void TCustShortCallProcessingForm::done(int result) {
    try {
        rules_->Close();
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
    QDialog::done(result);
}

// Only rewords two choices; the base constructor has already created the buttons and connected
// everything.
TShortCallProcessingForm::TShortCallProcessingForm(QWidget* parent, TShellContext* context)
    : TCustShortCallProcessingForm(parent, context) {
    AllBooksRadio->setText(QStringLiteral("All Book Names"));
    OneBookRadio->setText(QStringLiteral("A Single Book Name"));
}
