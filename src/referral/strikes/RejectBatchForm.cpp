/*
 * Dialog that issues strikes to a book's applicants in one batch, or takes back the batch strikes
 * issued within a time range. The Add page gathers a book, an optional book number, region and
 * cutoff applicant into a TStrikeCriteria for TStrikeRules; the Remove page passes it a start, an
 * end and a comment. Choosing a book goes through SetBook, which refills the numbers and proposes
 * the last dispatched applicant as cutoff; SelectClick can replace that cutoff. The results stay
 * in LastRun and LastRemoval, and LastRun also feeds the printed drop report.
 */
#include "referral/strikes/RejectBatchForm.h"

#include "db/access/NoBDE.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/DatabaseError.h"
#include "platform/printing/CurrentPrinter.h"
#include "referral/offer/ReferralOptions.h"
#include "referral/strikes/StrikeDropReport.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/datamodule/data.h"
#include "shell/factories/WriterTables.h"
#include "shell/referral/RegistrationServices.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QButtonGroup>

namespace {

// One candidate for the cutoff applicant in SelectClick. BookNumber and Priority are what the
// strike criteria take from it; the names and registration number serve for display and searching.
struct TTargetRow {
    int BookNumber = 0;
    double Priority = 0;
    QString FullName, LastName, FirstName;
    int RegistrationNumber = 0;
};

// The book's registrations that are active or went inactive after yesterday.
std::vector<TTargetRow> TargetRows(TShellContext& context, const QString& book) {
    std::vector<TTargetRow> rows;
    TQuery q;
    q.SetDatabaseName(context.Database().DatabaseName);
    // Sorted by book number and then priority, so the list runs in the order by which a cutoff is
    // measured, and its first row is the one preselected.
    q.SetSQLText(QStringLiteral(
        "select R.BOOK_PRIORITY_NUMBER, R.APPLICANT_PRIORITY_NUMBER, M.LAST_NAME_MIXED, M.FIRST_NAME_MIXED, R.REGISTRATION_NUMBER "
        "from JOB_REFERRAL_REGISTRATION R join MEMBER M on M.MEMBER_TABLE_ID = R.MEMBER_TABLE_ID where R.BOOK_NAME = :BOOK and "
        "(R.ACTIVE_REGISTRATION = 'T' or R.INACTIVE_DATE >= :YESTERDAY) order by R.BOOK_PRIORITY_NUMBER, R.APPLICANT_PRIORITY_NUMBER"));
    q.ParamByName(QStringLiteral("BOOK")).SetAsString(book);
    // Bound to the start of today: on 9 May a registration made inactive on 9 May at 00:00 is
    // still listed, one from 8 May at 23:59 is not. The UTC label keeps the midnight from being
    // shifted.
    q.ParamByName(QStringLiteral("YESTERDAY")).SetAsDateTime(QDateTime(QDate::currentDate(), QTime(0, 0), Qt::UTC));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        TTargetRow r;
        r.BookNumber = q.Fields()[0]->AsInteger();
        r.Priority = q.Fields()[1]->AsFloat();
        r.LastName = q.Fields()[2]->AsString().trimmed();
        r.FirstName = q.Fields()[3]->AsString().trimmed();
        r.FullName = r.FirstName + u' ' + r.LastName;
        r.RegistrationNumber = q.Fields()[4]->AsInteger();
        rows.push_back(r);
    }
    q.Close();
    return rows;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Returns the widget with its own type, so it can be created, named and assigned in one
// expression. The names matter: the tab handler finds "RemoveSheet" by its object name.
template <class T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

// Only an explicit Yes gives true; any other way of leaving the box counts as no.
bool TStrikeDialogHost::Ask(const QString& text, TMsgDlgType type) { return MessageDlg(text, type, mbYesNo) == mrYes; }
void TStrikeDialogHost::Tell(const QString& text, TMsgDlgType type) { MessageDlg(text, type, TMsgDlgButtons(mbOK)); }

// Without a context the form takes the global DataForm(). context_ is settled in the initializer
// list because the services and rules built first thing in the body dereference it.
TJRRejectBatchForm::TJRRejectBatchForm(QWidget* parent, TShellContext* context)
    : QDialog(parent), context_(context ? context : static_cast<TShellContext*>(DataForm())) {
    setObjectName(QStringLiteral("JRRejectBatchForm"));
    // Must exist before the rules, whose constructor is handed *services_ and host_.
    services_ = std::make_unique<TRegistrationServices>(*context_);
    rules_ = std::make_unique<TStrikeRules>(*context_, *services_, host_);
    // The wording comes from the rules, so the title and heading follow it: a term "Strike" gives
    // "Issue Strike's".
    const QString term = rules_->StrikeTerm;
    setWindowTitle(QStringLiteral("Issue ") + term + QStringLiteral("'s"));

    auto* layout = new QVBoxLayout(this);
    PageControl = Named(new QTabWidget(this), "PageControl");
    layout->addWidget(PageControl);

    auto* add = Named(new QWidget(PageControl), "AddSheet");
    auto* grid = new QGridLayout(add);
    HeadingLabel = Named(new QLabel(QStringLiteral("Add ") + term + QStringLiteral(" for all non-exempt Applicants in:"), add),
                         "HeadingLabel");
    grid->addWidget(HeadingLabel, 0, 0, 1, 3);
    BookLabel = Named(new QLabel(QStringLiteral("Book:"), add), "BookLabel");
    BookCombo = Named(new QComboBox(add), "BookCombo");
    grid->addWidget(BookLabel, 1, 0);
    grid->addWidget(BookCombo, 1, 1, 1, 2);
    AllNumbersRadio = Named(new QRadioButton(QStringLiteral("All Book Numbers"), add), "AllNumbersRadio");
    OnlyNumberRadio = Named(new QRadioButton(QStringLiteral("Only Book Number:"), add), "OnlyNumberRadio");
    NumberCombo = Named(new QComboBox(add), "NumberCombo");
    // Radio buttons with the same parent exclude one another by default. The three choices on this
    // page need a group each, or picking a region would uncheck the book number choice.
    auto* numbers = new QButtonGroup(add);
    numbers->addButton(AllNumbersRadio);
    numbers->addButton(OnlyNumberRadio);
    grid->addWidget(AllNumbersRadio, 2, 0);
    grid->addWidget(OnlyNumberRadio, 3, 0);
    grid->addWidget(NumberCombo, 3, 1, 1, 2);
    AllApplicantsRadio = Named(new QRadioButton(QStringLiteral("All Applicants"), add), "AllApplicantsRadio");
    HigherPriorityRadio =
        Named(new QRadioButton(QStringLiteral("Only Applicants with Higher Or Equal Priority to"), add), "HigherPriorityRadio");
    SelectButton = Button(add, "SelectButton", QStringLiteral("Select"));
    TargetLabel = Named(new QLabel(QStringLiteral("None Selected"), add), "TargetLabel");
    auto* applicants = new QButtonGroup(add);
    applicants->addButton(AllApplicantsRadio);
    applicants->addButton(HigherPriorityRadio);
    grid->addWidget(AllApplicantsRadio, 4, 0);
    grid->addWidget(HigherPriorityRadio, 5, 0);
    grid->addWidget(SelectButton, 5, 1);
    grid->addWidget(TargetLabel, 5, 2);
    AnyRegionRadio = Named(new QRadioButton(QStringLiteral("Any Region"), add), "AnyRegionRadio");
    OnlyRegionRadio = Named(new QRadioButton(QStringLiteral("Only This Region"), add), "OnlyRegionRadio");
    RegionCombo = Named(new QComboBox(add), "RegionCombo");
    auto* regions = new QButtonGroup(add);
    regions->addButton(AnyRegionRadio);
    regions->addButton(OnlyRegionRadio);
    grid->addWidget(AnyRegionRadio, 6, 0);
    grid->addWidget(OnlyRegionRadio, 7, 0);
    grid->addWidget(RegionCombo, 7, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Optional Comment for Registration History"), add), 8, 0, 1, 3);
    CommentEdit = Named(new QLineEdit(QStringLiteral("Strike Issued for non-acceptance of available call"), add), "CommentEdit");
    CommentEdit->setMaxLength(100);
    grid->addWidget(CommentEdit, 9, 0, 1, 3);
    auto* addButtons = new QHBoxLayout;
    OKButton = Button(add, "OKButton", QStringLiteral("OK"));
    CancelButton = Button(add, "CancelButton", QStringLiteral("Cancel"));
    CloseButton = Button(add, "CloseButton", QStringLiteral("Close"));
    // Hidden by default, and more than a button: FromMainMenu reads this state to tell how the
    // form was opened.
    CloseButton->setVisible(false);
    addButtons->addStretch();
    addButtons->addWidget(OKButton);
    addButtons->addWidget(CancelButton);
    addButtons->addWidget(CloseButton);
    grid->addLayout(addButtons, 10, 0, 1, 3);
    PageControl->addTab(add, QStringLiteral("Add"));
    // The starting choices cover the whole book, with no limit by number, cutoff or region.
    AllNumbersRadio->setChecked(true);
    AllApplicantsRadio->setChecked(true);
    AnyRegionRadio->setChecked(true);
    // Stays disabled until SetBook has a book whose numbers can be listed.
    NumberCombo->setEnabled(false);

    auto* remove = Named(new QWidget(PageControl), "RemoveSheet");
    auto* form = new QFormLayout(remove);
    form->addRow(new QLabel(QStringLiteral("Remove all batch strikes which were issued: "), remove));
    StartEdit = Named(new QDateTimeEdit(remove), "StartEdit");
    EndEdit = Named(new QDateTimeEdit(remove), "EndEdit");
    // Shows seconds on a 24-hour clock, because the removal range is compared as a date-time and
    // one day may hold several batches.
    for (QDateTimeEdit* edit : {StartEdit, EndEdit})
        edit->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
    form->addRow(QStringLiteral("on or after this date-time"), StartEdit);
    form->addRow(QStringLiteral("and on or before this date-time"), EndEdit);
    RemoveCommentEdit = Named(new QLineEdit(remove), "RemoveCommentEdit");
    RemoveCommentEdit->setMaxLength(100);
    form->addRow(QStringLiteral("Optional Comment"), RemoveCommentEdit);
    auto* removeButtons = new QHBoxLayout;
    RemoveOKButton = Button(remove, "RemoveOKButton", QStringLiteral("OK"));
    RemoveCancelButton = Button(remove, "RemoveCancelButton", QStringLiteral("Cancel"));
    RemoveCloseButton = Button(remove, "RemoveCloseButton", QStringLiteral("Close"));
    RemoveCloseButton->setVisible(false);
    removeButtons->addStretch();
    removeButtons->addWidget(RemoveOKButton);
    removeButtons->addWidget(RemoveCancelButton);
    removeButtons->addWidget(RemoveCloseButton);
    form->addRow(removeButtons);
    PageControl->addTab(remove, QStringLiteral("Remove"));

    // The lists.
    try {
        // The blank entry at index 0 means "no book": SetBook falls back to it for an unknown
        // name, and the checks on OK and Select look for its empty text.
        BookCombo->addItem(QString());
        RegionCombo->addItem(QString());
        // The same loop fills both lists, pairing each combo with its query; both queries must
        // return the text to show in their first column.
        for (const auto& [combo, sql] : {std::pair{BookCombo, QStringLiteral("select BOOK_NAME from BOOK_NAME order by BOOK_NAME")},
                                         std::pair{RegionCombo, QStringLiteral("select REGION_CODE from REGION order by REGION_CODE")}}) {
            TQuery q;
            q.SetDatabaseName(context_->Database().DatabaseName);
            q.SetSQLText(sql);
            q.Open();
            for (q.First(); !q.Eof(); q.Next())
                combo->addItem(q.Fields()[0]->AsString().trimmed());
            q.Close();
        }
    } catch (const std::exception& e) {
        // A failed query does not stop the form from opening; the lists keep what was added before
        // the error.
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }

    // activated is sent only for a choice made by the person, so the setCurrentIndex inside
    // SetBook does not call SetBook again.
    connect(BookCombo, &QComboBox::activated, this, [this] { SetBook(BookCombo->currentText()); });
    // Picking a number or a region also selects the radio button beside it, so the choice cannot
    // be passed over because "All" or "Any" was still checked.
    connect(NumberCombo, &QComboBox::activated, this, [this] { OnlyNumberRadio->setChecked(true); });
    connect(RegionCombo, &QComboBox::activated, this, [this] { OnlyRegionRadio->setChecked(true); });
    connect(SelectButton, &QPushButton::clicked, this, [this] { SelectClick(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { AddOKClick(); });
    connect(RemoveOKButton, &QPushButton::clicked, this, [this] { RemoveOKClick(); });
    for (QPushButton* button : {CancelButton, CloseButton, RemoveCancelButton, RemoveCloseButton})
        connect(button, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after both tabs were added, so building the form does not trigger it. The dates
    // are set anew on each switch to the Remove page, which keeps the end at the current time.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl->widget(index) == PageControl->findChild<QWidget*>(QStringLiteral("RemoveSheet")))
            PrepareRemovePage();
    });
}

TJRRejectBatchForm::~TJRRejectBatchForm() = default;

// Asks for isHidden and not for isVisible: a button on a tab that is not showing, or in a form not
// yet open, is invisible without having been hidden itself.
bool TJRRejectBatchForm::FromMainMenu() const { return !CloseButton->isHidden(); }

// Reads the book from BookCombo, so the combo must already be on the right entry when this is
// called. Throws on a database error; SetBook catches it.
void TJRRejectBatchForm::FillNumbers() {
    NumberCombo->clear();
    const QString book = BookCombo->currentText();
    // The list was cleared just before, so with no book it simply stays empty.
    if (book.isEmpty())
        return;
    TQuery q;
    q.SetDatabaseName(context_->Database().DatabaseName);
    q.SetSQLText(QStringLiteral("select BOOK_PRIORITY_NUMBER from BOOK where BOOK_NAME = :BOOK order by BOOK_PRIORITY_NUMBER"));
    q.ParamByName(QStringLiteral("BOOK")).SetAsString(book);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const int number = q.Fields()[0]->AsInteger();
        // The text is for reading, the item data for use: number 2 of book "A" shows as "A  [2]"
        // and carries 2, which AddOKClick reads back.
        NumberCombo->addItem(book + QStringLiteral("  [") + QString::number(number) + u']', number);
    }
    q.Close();
    // A combo box selects the first item added to it by itself. Undoing that makes the person
    // choose, and lets AddOKClick notice when he has not.
    NumberCombo->setCurrentIndex(-1);
}

// Moves the whole Add page to another book: the combo first, then its numbers, then the cutoff
// proposed from the last dispatch. Also usable from code, as it sets the combo itself.
void TJRRejectBatchForm::SetBook(const QString& bookName) {
    try {
        const int index = BookCombo->findText(bookName);
        BookCombo->setCurrentIndex(index < 0 ? 0 : index);
        NumberCombo->setEnabled(true);
        FillNumbers();
        // Dropped before the lookup, so that an error there cannot leave the previous book's
        // applicant as cutoff for this one.
        targetSelected_ = false;
        lastDispatchDetails_.clear();
        const TLastDispatched last = bookName.isEmpty() ? TLastDispatched{} : rules_->LastDispatched(bookName);
        // An ID of 0 stands for nobody dispatched; the page then goes back to all applicants.
        if (last.RegistrationTableID != 0) {
            HigherPriorityRadio->setChecked(true);
            targetSelected_ = true;
            targetBookNumber_ = last.BookNumber;
            targetPriority_ = last.ApplicantPriority;
            TargetLabel->setText(QStringLiteral("Book ") + QString::number(last.BookNumber) + QStringLiteral(": ") + last.FullName);
            lastDispatchDetails_ = last.Details;
        } else {
            AllApplicantsRadio->setChecked(true);
            TargetLabel->setText(QStringLiteral("None Selected"));
        }
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
}

// Lets the person pick the cutoff applicant from the book's registrations. The target fields
// change only after OK, so Cancel or an error keeps the cutoff that was there.
void TJRRejectBatchForm::SelectClick() {
    const QString book = BookCombo->currentText();
    if (book.isEmpty()) {
        MessageDlg(QStringLiteral("Book name must be selected."), mtError, TMsgDlgButtons(mbOK));
        BookCombo->setFocus();
        return;
    }
    // Declared before the dialog so that it outlives it: the search handler refers to these rows
    // for as long as the dialog exists.
    std::vector<TTargetRow> rows;
    try {
        rows = TargetRows(*context_, book);
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("StrikeTargetDlg"));
    dialog.setWindowTitle(QStringLiteral("Select Last Applicant to Receive Penalty:"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* search = Named(new QLineEdit(&dialog), "SearchEdit");
    search->setPlaceholderText(QStringLiteral("Last name, first name or registration number"));
    // Table row i shows rows[i], and the choice is read back by that index. Letting the table sort
    // itself would break the match and pick the wrong applicant.
    auto* table = Named(new QTableWidget(int(rows.size()), 3, &dialog), "TargetGrid");
    table->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Book #"), QStringLiteral("Reg #")});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < int(rows.size()); ++i) {
        table->setItem(i, 0, new QTableWidgetItem(rows[i].LastName + QStringLiteral(", ") + rows[i].FirstName));
        table->setItem(i, 1, new QTableWidgetItem(QString::number(rows[i].BookNumber)));
        table->setItem(i, 2, new QTableWidgetItem(QString::number(rows[i].RegistrationNumber)));
    }
    // Names match by their beginning in any case, registration numbers only as a whole: "12" finds
    // number 12 but not 123. Rows are hidden and not removed, which keeps the indexes in step with
    // the vector.
    connect(search, &QLineEdit::textChanged, &dialog, [&](const QString& text) {
        const QString t = text.trimmed();
        for (int i = 0; i < int(rows.size()); ++i)
            table->setRowHidden(i, !t.isEmpty() && !rows[i].LastName.startsWith(t, Qt::CaseInsensitive) &&
                                       !rows[i].FirstName.startsWith(t, Qt::CaseInsensitive) &&
                                       QString::number(rows[i].RegistrationNumber) != t);
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(table, &QTableWidget::cellDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(search);
    layout->addWidget(table);
    layout->addWidget(buttons);
    if (!rows.empty())
        table->selectRow(0);
    // An empty list or no current row is treated like Cancel, which also keeps the index below
    // within range.
    if (dialog.exec() != QDialog::Accepted || table->currentRow() < 0 || rows.empty())
        return;
    const TTargetRow& chosen = rows[size_t(table->currentRow())];
    targetSelected_ = true;
    targetBookNumber_ = chosen.BookNumber;
    targetPriority_ = chosen.Priority;
    TargetLabel->setText(QStringLiteral("Book ") + QString::number(chosen.BookNumber) + QStringLiteral(": ") + chosen.FullName);
    // Choosing an applicant implies the cutoff option; without this the target would be stored
    // while "All Applicants" stayed selected.
    HigherPriorityRadio->setChecked(true);
}

// Checks the entries, turns the page into a TStrikeCriteria, runs it and prints the report if
// applicants were dropped. After an entry error the focus goes to the field to fill in.
void TJRRejectBatchForm::AddOKClick() {
    if (BookCombo->currentText().isEmpty()) {
        MessageDlg(QStringLiteral("Book Name must be entered."), mtError, TMsgDlgButtons(mbOK));
        BookCombo->setFocus();
        return;
    }
    if (OnlyNumberRadio->isChecked() && NumberCombo->currentIndex() < 0) {
        MessageDlg(QStringLiteral("Book Number must be entered."), mtError, TMsgDlgButtons(mbOK));
        NumberCombo->setFocus();
        return;
    }
    TStrikeCriteria c;
    c.BookName = BookCombo->currentText();
    // -1 stands for every number of the book; otherwise the number comes from the item data, so
    // the display text never has to be parsed.
    c.BookNumber = OnlyNumberRadio->isChecked() ? NumberCombo->currentData().toInt() : -1;
    // The target fields below are filled whichever option is chosen; this flag says whether the
    // cutoff applies, and TargetSelected whether there is one.
    c.UpToTarget = HigherPriorityRadio->isChecked();
    c.TargetSelected = targetSelected_;
    c.TargetBookNumber = targetBookNumber_;
    c.TargetPriority = targetPriority_;
    c.OnlyRegion = OnlyRegionRadio->isChecked();
    c.Region = RegionCombo->currentText();
    c.Comment = CommentEdit->text().trimmed();
    c.LastDispatchDetails = lastDispatchDetails_;
    try {
        // Stored in the member before printing because PrintDropReport takes its rows and heading
        // from LastRun.
        LastRun = rules_->AddStrikes(c);
        if (LastRun.Done && !LastRun.DropReport.empty())
            PrintDropReport();
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    // From the main menu the form stays open for another batch, so the book must be chosen again.
    // Setting the index in code does not send activated, hence the number list is emptied and
    // disabled by hand.
    if (LastRun.Done && FromMainMenu()) {
        BookCombo->setCurrentIndex(0);
        NumberCombo->clear();
        NumberCombo->setEnabled(false);
        AllNumbersRadio->setChecked(true);
    }
}

// Needs a finished run in LastRun. The heading uses the run's own SpecifierString and not the
// combo, so it describes what was processed even if the page changes later.
void TJRRejectBatchForm::PrintDropReport() {
    TStrikeDropReportData data;
    data.LocalNum = ReferralOption(context_->Options(), QStringLiteral("LocalNumber")).trimmed();
    data.BookName = LastRun.SpecifierString;
    data.Rolled = rules_->AutoRoll;
    data.Rows = LastRun.DropReport;
    TPrinter& printer = Printer();
    printer.SetTitle(QStringLiteral("Strike Rejection Report"));
    PrintStrikeDropReport(printer.JobPrinter(), data);
}

// Proposes a range from the rules' default start up to now. If that default cannot be read, the
// start becomes today's midnight and the person can still edit both ends.
void TJRRejectBatchForm::PrepareRemovePage() {
    try {
        StartEdit->setDateTime(rules_->DefaultRemovalStart());
    } catch (const std::exception& e) {
        StartEdit->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
    // Outside the try so that the end is set after a failed default as well.
    EndEdit->setDateTime(NowStamp());
}

void TJRRejectBatchForm::RemoveOKClick() {
    // Rebuilds both values as UTC with the same clock reading: 09:30 on the page is passed on as
    // 09:30, not shifted by the local offset.
    const QDateTime start(StartEdit->dateTime().date(), StartEdit->dateTime().time(), Qt::UTC);
    const QDateTime end(EndEdit->dateTime().date(), EndEdit->dateTime().time(), Qt::UTC);
    try {
        LastRemoval = rules_->RemoveStrikes(start, end, RemoveCommentEdit->text().trimmed());
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    // Opened from elsewhere, the form closes once the removal is done; from the main menu it stays
    // open for more. A run that was not done leaves it open in both cases.
    if (LastRemoval.Done && !FromMainMenu())
        accept();
}

// The same form under another object name and with a longer book label. The base constructor has
// already built everything, so BookLabel exists here, and all behaviour is inherited.
TRejectBatchForm::TRejectBatchForm(QWidget* parent, TShellContext* context) : TJRRejectBatchForm(parent, context) {
    setObjectName(QStringLiteral("RejectBatchForm"));
    BookLabel->setText(QStringLiteral("Book Name:"));
}
