/*
 * Runs the window in which open requests are offered to the registrants of a book. Rows are loaded
 * into registrants_ and requests_, filtered into shownRegistrants_ and shownRequests_, and drawn
 * in two grids whose row numbers equal the vector indexes. DisplayDlg's widgets hold the display
 * choices; ApplyDisplayChoices reads them into Filter, then reloads or refilters. An offer runs
 * from OfferButtonClick through rules_ to AfterOffer, which patches the loaded rows. Saved
 * settings must pass from GetLastFormSetting through UpdateChoiceForm to the dialog, or the next
 * ApplyDisplayChoices overwrites them.
 */
#include "referral/dispatch/JRRegistOffer.h"
#include "referral/strikes/RejectBatchForm.h"

#include "db/access/NoBDE.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "referral/dispatch/ApplicantBidDlg.h"
#include "referral/dispatch/PhoneDialerDlg.h"
#include "referral/dispatch/RecordOfferForm.h"
#include "referral/dispatch/RegDisplayDlg.h"
#include "referral/jobslip/JobSlipReports.h"
#include "referral/offer/OfferLists.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "referral/offer/ReferralOptions.h"
#include "shell/options/ShellOptions.h"
#include "shell/referral/RegistrationServices.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The titles fix the number of columns, so whoever fills the grid must supply one cell for each
// title, in the same order.
QTableWidget* MakeGrid(QWidget* parent, const char* name, const QStringList& titles) {
    auto* grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(titles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Scrolling by item makes the scroll bar count rows instead of pixels.
    // RefreshRegistrantsInPlace and RefreshRequests subtract its value from a row number and
    // depend on that unit.
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    return grid;
}

// An invalid moment gives an empty cell, so a registrant or request without the date needs no test
// at the call.
QString DateText(const QDateTime& moment, const QString& format) { return moment.isValid() ? moment.toString(format) : QString(); }
QString DateText(const QDateTime& moment, const char* format) { return DateText(moment, QString::fromLatin1(format)); }

// Shows zero as a blank cell: 7 gives "7" and 0 gives an empty string. Columns where a zero should
// be seen, such as Filled or Open, use QString::number instead.
QString Number(int value) { return value ? QString::number(value) : QString(); }

// Strict book order: the book number decides and the priority only breaks ties, so (1, 900) comes
// before (2, 3). Equal pairs are not before each other, which lets RefreshRegistrantsInPlace find
// a registrant who kept his place.
bool Before(int bookA, double priorityA, int bookB, double priorityB) {
    return bookA < bookB || (bookA == bookB && priorityA < priorityB);
}

}  // namespace

// --- the host

bool TBoardOfferHost::Ask(const QString& text, TMsgDlgType type) { return MessageDlg(text, type, mbYesNo) == mrYes; }

void TBoardOfferHost::Tell(const QString& text, TMsgDlgType type) { MessageDlg(text, type, TMsgDlgButtons(mbOK)); }

// The form is reused from one offer to the next, so Fill has to run before each exec. Read runs
// only after the user accepts; on a cancel the entries stay in the form and the caller gets false.
bool TBoardOfferHost::RecordOffer(TOfferDialogData& data) {
    TRecordOfferForm& form = board_.RecordOfferForm();
    form.Fill(data);
    if (form.exec() != QDialog::Accepted)
        return false;
    form.Read(data);
    return true;
}

// Returns true with requestTableID set only when the dialog was accepted with a request chosen. In
// the other cases requestTableID keeps the value the caller gave it.
bool TBoardOfferHost::ChooseBid(const TRegistrantRow& registrant, int& requestTableID) {
    TApplicantBidDlg dialog(&board_);
    dialog.InOffering = true;
    dialog.NameLabel->setText(registrant.FullName());
    // The bids must be loaded before MarkFirstOpenBid searches them. The day is the availability
    // date from the offer settings, not the date of the clock.
    dialog.LoadBids(board_.Context().Database(), registrant.MemberTableID, board_.Rules().Settings.AvailabilityDate);
    dialog.SetOpenRequests(board_.ShownRequests());
    const bool found = dialog.MarkFirstOpenBid();
    // The override is offered only when no bid is open and the board has requests to swap in.
    // ShownRequests holds the filtered list, so the board's book and region choices limit the
    // override as well.
    dialog.OverrideBtn->setVisible(!found && !board_.ShownRequests().empty());
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenRequestTableID() == 0)
        return false;
    requestTableID = dialog.ChosenRequestTableID();
    return true;
}

QString TBoardOfferHost::Dial(const QString& homePhone, const QString& mobilePhone) {
    return ShowPhoneDialer(homePhone, mobilePhone, QString(), false, false, ptNone, true, QString());
}

// --- the board

TJRRegListOfferForm::TJRRegListOfferForm(QWidget* owner, TShellContext* context)
    : TEntryForm(owner), context_(context ? context : static_cast<TShellContext*>(DataForm())) {
    setObjectName(QStringLiteral("JRRegListOfferForm"));
    setWindowTitle(QStringLiteral("Process Offers"));
    // The order matters: the rules are constructed from *services_ and *host_, so both objects
    // must exist before rules_ is made.
    services_ = std::make_unique<TRegistrationServices>(*context_);
    host_ = std::make_unique<TBoardOfferHost>(*this);
    rules_ = std::make_unique<TOfferRules>(*context_, *services_, *host_,
                                           TOfferSettings::FromOptions(*context_, QCoreApplication::arguments()));
    // Set after FromOptions has built the settings, so this value holds on the board whatever the
    // options gave.
    rules_->Settings.UseExclusionList = false;
    TShellOptions& options = context_->Options();
    UseAutoDial = ReferralOptionOn(options, QStringLiteral("UseAutoDial"));
    MakeOfferAfterDial = ReferralOptionOn(options, QStringLiteral("MakeOfferAfterDial"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    ModifyBtn = new QPushButton(QStringLiteral("Mo&dify "), this);
    ModifyBtn->setObjectName(QStringLiteral("ModifyBtn"));
    top->addWidget(StatusLabel, 1);
    top->addWidget(ModifyBtn);
    layout->addLayout(top);

    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    auto* regPanel = new QWidget(Splitter);
    regPanel->setObjectName(QStringLiteral("RegPanel"));
    auto* regLayout = new QHBoxLayout(regPanel);
    regLayout->setContentsMargins(0, 0, 0, 0);
    // These titles pair by position with the cells array in ShowRegistrants; moving a title
    // without its cell puts values under the wrong heading. The strike column takes its name from
    // the settings: the term "Strike" gives "Strikes".
    RegGrid = MakeGrid(regPanel, "RegGrid",
                       {QStringLiteral("Name"), QStringLiteral("Status"), QStringLiteral("Sign Date"), QStringLiteral("Book #"),
                        QStringLiteral("Reg #"), QStringLiteral("Pos."), QStringLiteral("Dispatched To"), QStringLiteral("Region"),
                        rules_->Settings.StrikeTerm + u's', QStringLiteral("Local"), QStringLiteral("Home Phone"),
                        QStringLiteral("Avl Pos."), QStringLiteral("Mobile Phone"), QStringLiteral("Job Class"),
                        QStringLiteral("Email"), QStringLiteral("Days Worked"), QStringLiteral("Skills"),
                        QStringLiteral("Conditions"), QStringLiteral("Work Phone"), QStringLiteral("Temp Phone"),
                        QStringLiteral("Re-Sign Date"), QStringLiteral("Re-Sign Deadline")});
    regLayout->addWidget(RegGrid, 1);
    auto* regButtons = new QVBoxLayout;
    // Adds each button to the box at once, so the order of the calls below is the order on screen.
    // The object name is separate from the caption, which may change, as it does on
    // HideRequestsBtn.
    auto button = [&](QWidget* parent, QBoxLayout* box, const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumHeight(40);
        box->addWidget(b);
        return b;
    };
    OfferBtn = button(regPanel, regButtons, "OfferBtn", QStringLiteral("Offer"));
    CallBtn = button(regPanel, regButtons, "CallBtn", QStringLiteral("Call"));
    FindBtn = button(regPanel, regButtons, "FindBtn", QStringLiteral("&Find"));
    RefreshBtn = button(regPanel, regButtons, "RefreshBtn", QStringLiteral("Refres&h"));
    ReportBtn = button(regPanel, regButtons, "ReportBtn", QStringLiteral("&Report"));
    StrikesBtn = button(regPanel, regButtons, "StrikesBtn", rules_->Settings.StrikeTerm + u's');
    HideRequestsBtn = button(regPanel, regButtons, "HideRequestsBtn", QStringLiteral("Hide Requests"));
    // The stretch takes up the spare height and so keeps Close at the bottom, apart from the other
    // buttons.
    regButtons->addStretch();
    CloseBtn = button(regPanel, regButtons, "CloseBtn", QStringLiteral("Close"));
    regLayout->addLayout(regButtons);
    // Without UseAutoDial the button is hidden, and CallButtonClick cannot be reached from it.
    CallBtn->setVisible(UseAutoDial);

    RequestPanel = new QWidget(Splitter);
    RequestPanel->setObjectName(QStringLiteral("RequestPanel"));
    RequestPanel->setMinimumHeight(195);
    auto* reqLayout = new QVBoxLayout(RequestPanel);
    reqLayout->setContentsMargins(0, 0, 0, 0);
    RequestLabel = new QLabel(QStringLiteral("Open Requests"), RequestPanel);
    RequestLabel->setObjectName(QStringLiteral("RequestLabel"));
    reqLayout->addWidget(RequestLabel);
    auto* reqRow = new QHBoxLayout;
    // These titles pair by position with the cells array in ShowRequests.
    RequestGrid = MakeGrid(RequestPanel, "RequestGrid",
                           {QStringLiteral("Req. ID"), QStringLiteral("Employer Name"), QStringLiteral("Worksite Cd."),
                            QStringLiteral("Start Date"), QStringLiteral("Req'd."), QStringLiteral("Filled"),
                            QStringLiteral("Dur."), QStringLiteral("Req. By Name"), QStringLiteral("Wage"),
                            QStringLiteral("Req. Date"), QStringLiteral("Region"), QStringLiteral("Class"),
                            QStringLiteral("Open"), QStringLiteral("Short"), QStringLiteral("Comment"),
                            QStringLiteral("Book Name"), QStringLiteral("Report Time"), QStringLiteral("Strike"),
                            QStringLiteral("Req. No."), QStringLiteral("Trade/Skill"), QStringLiteral("Req. Conds."),
                            QStringLiteral("Employer Cd.")});
    reqRow->addWidget(RequestGrid, 1);
    auto* reqButtons = new QVBoxLayout;
    ReqReportBtn = button(RequestPanel, reqButtons, "ReqReportBtn", QStringLiteral("Re&port"));
    reqButtons->addStretch();
    reqRow->addLayout(reqButtons);
    reqLayout->addLayout(reqRow);
    layout->addWidget(Splitter, 1);
    // The board starts without its request side, and Offer is off to match. HideRequests keeps the
    // same pairing later but cannot be called at this point, because it uses DisplayDlg, which is
    // created further down.
    RequestPanel->hide();
    OfferBtn->setEnabled(false);

    BuildRegPopup();
    // Created once as a child of the board and kept for the board's life, since its widgets store
    // the display choices between uses.
    DisplayDlg = new TRegDisplayDlg(this);
    // When the box is hidden here, ReadDialogChoices ignores its tick, so rsInterested cannot be
    // chosen.
    DisplayDlg->ConfirmedCB->setVisible(rules_->Settings.UseAppAvailability);
    // Looks up the numbers of the book just picked and hands them to the dialog. It is assigned
    // before FillDisplayLists, so a book change raised while the lists are being filled would
    // already find it.
    DisplayDlg->OnBookChanged = [this](const QString& book) {
        QList<int> numbers;
        TQuery q;
        q.SetDatabaseName(context_->Database().DatabaseName);
        q.SetSQLText(QStringLiteral("Select BOOK_PRIORITY_NUMBER From Book where Book_Name = :Book_Name Order by Book_Name, "
                                    "Book_Priority_Number"));
        q.ParamByName(QStringLiteral("Book_Name")).SetAsString(book);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            numbers << q.Fields()[0]->AsInteger();
        q.Close();
        DisplayDlg->SetBookNumbers(numbers);
    };
    FillDisplayLists();

    connect(ModifyBtn, &QPushButton::clicked, this, [this] { ModifyClick(); });
    connect(RefreshBtn, &QPushButton::clicked, this, [this] { RefreshClick(); });
    connect(OfferBtn, &QPushButton::clicked, this, [this] { OfferButtonClick(false); });
    connect(CallBtn, &QPushButton::clicked, this, [this] { CallButtonClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(ReportBtn, &QPushButton::clicked, this, [this] { ReportClick(); });
    connect(StrikesBtn, &QPushButton::clicked, this, [this] { StrikesClick(); });
    connect(ReqReportBtn, &QPushButton::clicked, this, [this] { RequestReportClick(); });
    // One button serves both ways: a shown panel passes true and is hidden, a hidden one passes
    // false and is shown.
    connect(HideRequestsBtn, &QPushButton::clicked, this, [this] { HideRequests(!RequestPanel->isHidden()); });
    ApplyDueStatusChanges();
    ConnectRecordActions();
    resize(1100, 700);
}

TJRRegListOfferForm::~TJRRegListOfferForm() = default;

void TJRRegListOfferForm::FillDisplayLists() {
    TDatabase& db = context_->Database();
    QStringList books, regions;
    {
        TQuery q;
        q.SetDatabaseName(db.DatabaseName);
        // A null INACTIVE_RECORD counts as 'F', so a book is left out only when it is expressly
        // marked 'T'.
        q.SetSQLText(QStringLiteral("Select Book_Name From Book_Name where coalesce(INACTIVE_RECORD, 'F') <> 'T' Order by Book_Name"));
        q.Open();
        // Names are trimmed here and the saved book is trimmed in GetLastFormSetting. Both sides
        // need it, or padding from the database would make a known book look missing.
        for (q.First(); !q.Eof(); q.Next())
            books << q.Fields()[0]->AsString().trimmed();
        q.Close();
    }
    {
        TQuery q;
        q.SetDatabaseName(db.DatabaseName);
        q.SetSQLText(QStringLiteral("Select REGION_CODE from Region order by REGION_CODE"));
        q.Open();
        // Trimmed like the saved target region, because UpdateChoiceForm looks that text up in the
        // region combos.
        for (q.First(); !q.Eof(); q.Next())
            regions << q.Fields()[0]->AsString().trimmed();
        q.Close();
    }
    DisplayDlg->SetBookNames(books);
    DisplayDlg->SetRegions(regions);
}

// Makes the form on first use and then returns the same one. The board is its parent and deletes
// it, so callers must not.
TRecordOfferForm& TJRRegListOfferForm::RecordOfferForm() {
    if (!RecordOfferDlg)
        RecordOfferDlg = new TRecordOfferForm(this);
    return *RecordOfferDlg;
}

// Loads the saved choices into Filter and CurrentBookNumber only; neither the dialog nor the lists
// change. UpdateChoiceForm has to follow and carry them to the dialog.
void TJRRegListOfferForm::GetLastFormSetting() {
    TShellOptions& options = context_->Options();
    Filter.RegistrationStatusFilter = ReferralOptionOn(options, QStringLiteral("DisplayAvailableOnly")) ? rsAvailable : rsAll;
    Filter.CurrentApplicantBook = ReferralOption(options, QStringLiteral("LastDispatchBook")).trimmed();
    const QStringList books = [&] {
        QStringList names;
        // Starts at 1 because entry 0 of the combo is not taken as a book name, and so can neither
        // match the saved book nor become the fallback.
        for (int i = 1; i < DisplayDlg->BookNameCombo->count(); ++i)
            names << DisplayDlg->BookNameCombo->itemText(i);
        return names;
    }();
    // The last book of an earlier session, or the factory's name for it, may not be a book of this
    // database: the board then opens on the first book it has.
    if (!books.contains(Filter.CurrentApplicantBook))
        Filter.CurrentApplicantBook = books.isEmpty() ? QString() : books.front();
    CurrentBookNumber = ReferralOptionInt(options, QStringLiteral("LastDispatchBookNumber"));
    Filter.RegionShow = ReferralOption(options, QStringLiteral("RegionShow")).trimmed();
    Filter.TargetRegion = ReferralOption(options, QStringLiteral("TargetRegion")).trimmed();
    Filter.ReqRegionShow = ReferralOption(options, QStringLiteral("ReqRegionShow")).trimmed();
    Filter.ReqTargetRegion = ReferralOption(options, QStringLiteral("ReqTargetRegion")).trimmed();
    // An empty choice must not stay: RegionPasses treats any text other than "ALL" and "SELECT" as
    // an exclusion, so with an empty target it would hide the registrants who have no region.
    if (Filter.RegionShow.isEmpty())
        Filter.RegionShow = QStringLiteral("ALL");
    if (Filter.ReqRegionShow.isEmpty())
        Filter.ReqRegionShow = QStringLiteral("ALL");
}

// Writes back the keys that GetLastFormSetting and OpenRequestStuff read, so a key renamed here
// must be renamed there too.
void TJRRegListOfferForm::SaveDisplaySettings() {
    TShellOptions& options = context_->Options();
    options.SetValue(QStringLiteral("DisplayAvailableOnly"),
                     Filter.RegistrationStatusFilter == rsAvailable ? QStringLiteral("True") : QStringLiteral("False"));
    options.SetValue(QStringLiteral("LastDispatchBook"), Filter.CurrentApplicantBook);
    options.SetIntValue(QStringLiteral("LastDispatchBookNumber"), CurrentBookNumber);
    options.SetValue(QStringLiteral("RegionShow"), Filter.RegionShow);
    options.SetValue(QStringLiteral("TargetRegion"), Filter.TargetRegion);
    // With the request side hidden, the stored request choices stay as they were. FilterRequests
    // records only whether the mode is rfMatch, so rfOther comes back as rfNone in
    // OpenRequestStuff.
    if (RequestPanelVisible()) {
        options.SetValue(QStringLiteral("ReqRegionShow"), Filter.ReqRegionShow);
        options.SetValue(QStringLiteral("ReqTargetRegion"), Filter.ReqTargetRegion);
        options.SetValue(QStringLiteral("FilterRequests"),
                         Filter.RequestFilterMode == rfMatch ? QStringLiteral("True") : QStringLiteral("False"));
    }
}

// isHidden tells whether the panel itself was hidden, not whether it is on screen at this moment.
// The answer therefore also holds while the board is not yet shown or is minimized.
bool TJRRegListOfferForm::RequestPanelVisible() const { return !RequestPanel->isHidden(); }

// Only uncovers the panel; the requests are loaded by OpenRequestStuff. In a vertical splitter the
// handle width is the height of the bar between the two lists, in pixels.
void TJRRegListOfferForm::ShowRequestSide(int splitterHeight) {
    HideRequests(false);
    Splitter->setHandleWidth(splitterHeight);
}

// Keeps one rule: Offer is enabled only while the request panel is shown, since an offer needs a
// request the user can see. Change the panel through this method, not directly, or button, caption
// and dialog fall out of step.
void TJRRegListOfferForm::HideRequests(bool hide) {
    RequestPanel->setVisible(!hide);
    OfferBtn->setEnabled(!hide);
    HideRequestsBtn->setText(hide ? QStringLiteral("Show Requests") : QStringLiteral("Hide Requests"));
    // The dialog shows its request options only when the panel is shown and the requests have been
    // loaded. While they are hidden, ReadDialogChoices leaves the request book filter alone.
    DisplayDlg->ShowRequestOptions(!hide && requestsOpen_);
}

void TJRRegListOfferForm::OpenRequestStuff() {
    // The request options of the display dialog.
    DisplayDlg->ShowRequestOptions(true);
    // The radio button is set together with the filter mode, because ReadDialogChoices takes the
    // mode from the button and would undo a value set in Filter alone.
    const bool match = ReferralOptionOn(context_->Options(), QStringLiteral("FilterRequests"));
    Filter.RequestFilterMode = match ? rfMatch : rfNone;
    (match ? DisplayDlg->ReqMatchRB : DisplayDlg->ReqAllRB)->setChecked(true);
    // Loads the rows without drawing them; ShowRequests fills the grid. Only after the load is
    // requestsOpen_ set, which from then on allows RefreshClick, changeEvent and
    // ApplyDisplayChoices to refresh the requests.
    requests_ = LoadOpenRequests(context_->Database());
    requestsOpen_ = true;
    ReqRefreshNeeded = false;
}

// Carries the choices from Filter to the dialog and then applies them, which reads them straight
// back. A value that the dialog cannot show is thus replaced in Filter by what the dialog does
// show.
void TJRRegListOfferForm::UpdateChoiceForm(bool ForceRefresh) {
    DisplayDlg->AvailableCB->setChecked(Filter.RegistrationStatusFilter == rsAvailable);
    auto regions = [](const QString& show, const QString& target, QRadioButton* all, QRadioButton* selected, QComboBox* selectedCombo,
                      QRadioButton* except, QComboBox* exceptCombo) {
        // For "ALL" the combos keep their old entries; they do no harm, because ReadDialogChoices
        // empties the target when the "all" button is checked.
        if (show == QLatin1String("ALL")) {
            all->setChecked(true);
            return;
        }
        QComboBox* combo = show == QLatin1String("SELECT") ? selectedCombo : exceptCombo;
        (show == QLatin1String("SELECT") ? selected : except)->setChecked(true);
        // findText gives -1 for a region that is no longer listed. std::max turns that into 0, so
        // the first region is selected and becomes the new target.
        combo->setCurrentIndex(std::max(0, int(combo->findText(target))));
    };
    regions(Filter.RegionShow, Filter.TargetRegion, DisplayDlg->AppRegionAllRB, DisplayDlg->AppRegionSelectedRB,
            DisplayDlg->AppRegionSelectedCombo, DisplayDlg->AppRegionExceptRB, DisplayDlg->AppRegionExceptCombo);
    regions(Filter.ReqRegionShow, Filter.ReqTargetRegion, DisplayDlg->ReqRegionAllRB, DisplayDlg->ReqRegionSelectedRB,
            DisplayDlg->ReqRegionSelectedCombo, DisplayDlg->ReqRegionExceptRB, DisplayDlg->ReqRegionExceptCombo);
    // The book comes last but before ApplyDisplayChoices, which compares the dialog's book and
    // number with those last loaded.
    DisplayDlg->SetBook(Filter.CurrentApplicantBook, CurrentBookNumber);
    ApplyDisplayChoices(false, ForceRefresh);
}

// Copies the dialog's state into Filter and reports what has to be redone. The two flags are only
// ever raised here, so the caller must pass them in as false.
void TJRRegListOfferForm::ReadDialogChoices(bool& reopenApplicants, bool& reopenRequests) {
    TRegDisplayDlg& d = *DisplayDlg;
    // Registrant region.
    if (d.AppRegionAllRB->isChecked()) {
        // A change of registrant region raises no flag: ApplyDisplayChoices calls ShowRegistrants
        // each time, and that applies the new region to the rows already loaded.
        Filter.RegionShow = QStringLiteral("ALL");
        Filter.TargetRegion.clear();
    } else if (d.AppRegionSelectedRB->isChecked()) {
        Filter.RegionShow = QStringLiteral("SELECT");
        Filter.TargetRegion = d.AppRegionSelectedCombo->currentText();
    } else {
        Filter.RegionShow = QStringLiteral("ALLBUT");
        Filter.TargetRegion = d.AppRegionExceptCombo->currentText();
    }
    // Request region.
    QString show = QStringLiteral("ALL"), target;
    if (d.ReqRegionSelectedRB->isChecked()) {
        show = QStringLiteral("SELECT");
        target = d.ReqRegionSelectedCombo->currentText();
    } else if (d.ReqRegionExceptRB->isChecked()) {
        show = QStringLiteral("ALLBUT");
        target = d.ReqRegionExceptCombo->currentText();
    }
    // Compared before Filter takes the new values; after the two assignments below a change could
    // no longer be seen.
    if (show != Filter.ReqRegionShow || target != Filter.ReqTargetRegion)
        reopenRequests = true;
    Filter.ReqRegionShow = show;
    Filter.ReqTargetRegion = target;
    // Book.
    const QString book = d.SelectedBook().isEmpty() ? Filter.CurrentApplicantBook : d.SelectedBook();
    // Compared with the book last loaded, not with Filter, which GetLastFormSetting may have
    // changed without loading anything. The requests are flagged as well, because under rfMatch
    // they are filtered by this book.
    if (book != loadedBook_)
        reopenApplicants = reopenRequests = true;
    Filter.CurrentApplicantBook = book;
    CurrentBookNumber = d.SelectedBookNumber();
    // A new number changes which registrants are loaded, but the requests are filtered by book
    // name alone and need no second pass.
    if (CurrentBookNumber != loadedNumber_)
        reopenApplicants = true;
    // Request book.
    if (d.RequestOptionsVisible()) {
        TRequestFilterMode mode = rfNone;
        // Starts from the present code, so going from rfOther to rfMatch keeps the other book in
        // Filter for the next time.
        QString other = Filter.OtherGroupCode;
        if (d.ReqOtherRB->isChecked()) {
            mode = rfOther;
            other = d.ReqOtherCombo->currentText();
        } else if (d.ReqMatchRB->isChecked()) {
            mode = rfMatch;
        }
        if (mode != Filter.RequestFilterMode || other != Filter.OtherGroupCode)
            reopenRequests = true;
        Filter.RequestFilterMode = mode;
        Filter.OtherGroupCode = other;
    }
    if (d.ShortCallsChanged)
        reopenRequests = true;
    // Status.
    const bool confirmed = d.ConfirmedCB->isVisibleTo(&d) && d.ConfirmedCB->isChecked();
    // The confirmed box outranks the available box. It is tested with isVisibleTo because the
    // dialog is normally closed when this runs, and isVisible would then be false even for a box
    // that belongs to the dialog.
    Filter.RegistrationStatusFilter = confirmed ? rsInterested : d.AvailableCB->isChecked() ? rsAvailable : rsAll;
}

// Brings both lists in line with the dialog. Force reads the registrants again, and the requests
// too once they have been opened. fromOffer refilters the requests from the rows AfterOffer has
// patched, without a query.
void TJRRegListOfferForm::ApplyDisplayChoices(bool fromOffer, bool Force) {
    DisplayDlg->ShortCallsChanged = false;
    bool reopenApplicants = false, reopenRequests = false;
    ReadDialogChoices(reopenApplicants, reopenRequests);
    // RefreshRequests keeps the scroll position and queries only when Force is set. A changed
    // filter alone is therefore applied to the rows in memory.
    if (!fromOffer && (reopenRequests || Force) && requestsOpen_)
        RefreshRequests(Force);
    else if (reopenRequests || fromOffer)
        ShowRequests();
    if (reopenApplicants || Force) {
        // The loaded book and number are noted only after the load. If the load throws, they still
        // describe the rows in registrants_, and the next call tries again.
        registrants_ = LoadRegistrants(context_->Database(), Filter.CurrentApplicantBook, CurrentBookNumber);
        loadedBook_ = Filter.CurrentApplicantBook;
        loadedNumber_ = CurrentBookNumber;
        AppRefreshNeeded = false;
    }
    ShowRegistrants();
    UpdateStatusLabel();
}

// exec returns when the dialog closes, but the dialog object and its widgets live on, so the
// choices can still be read from them.
void TJRRegListOfferForm::ModifyClick() {
    DisplayDlg->exec();
    ApplyDisplayChoices(false, false);
}

void TJRRegListOfferForm::UpdateStatusLabel() {
    StatusLabel->setText(BoardStatusLabel(Filter.CurrentApplicantBook, CurrentBookNumber, Filter.RegionShow, Filter.TargetRegion,
                                          DisplayDlg->AvailableCB->isChecked()));
    if (Filter.ReqRegionShow == QLatin1String("SELECT"))
        RequestLabel->setText(QStringLiteral("Region: ") + Filter.ReqTargetRegion);
    else if (Filter.ReqRegionShow != QLatin1String("ALL"))
        RequestLabel->setText(QStringLiteral("Exclude Region: ") + Filter.ReqTargetRegion);
}

void TJRRegListOfferForm::ShowRegistrants() {
    // The ID is copied first because CurrentRegistrant returns a pointer into shownRegistrants_,
    // which is about to be cleared.
    const int keep = CurrentRegistrant() ? CurrentRegistrant()->RegistrationTableID : 0;
    // Runs on registrants_ before the filter copies rows out of it, so that whatever it changes in
    // them is both tested and shown.
    MarkAvailability();
    shownRegistrants_.clear();
    for (const TRegistrantRow& row : registrants_)
        if (Filter.ShowRegistrant(row))
            shownRegistrants_.push_back(row);
    // Going down to zero rows deletes the old items, which the grid owns, and leaves no current
    // cell. The selection must be set again at the end.
    RegGrid->setRowCount(0);
    RegGrid->setRowCount(int(shownRegistrants_.size()));
    for (int r = 0; r < int(shownRegistrants_.size()); ++r) {
        const TRegistrantRow& row = shownRegistrants_[size_t(r)];
        // One entry for each column title of RegGrid, in the same order. Strikes and book number
        // are written even when zero, while values passed through Number go blank.
        const QString cells[] = {row.FullName(),
                                 row.Status,
                                 DateText(row.RegistrationDate, SignDateFormat),
                                 QString::number(row.BookNumber),
                                 Number(row.RegistrationNumber),
                                 Number(row.ActivePosition),
                                 ShowEmpNameOnDispatchGrid ? row.EmployerName : row.EmployerCode,
                                 row.RegionCode,
                                 QString::number(row.Strikes),
                                 row.LocalCode,
                                 row.HomePhone,
                                 Number(row.AvailablePosition),
                                 row.MobilePhone,
                                 row.JobClassCode,
                                 row.HomeEmail,
                                 Number(row.DaysWorked),
                                 row.Skills,
                                 row.Conditions,
                                 row.WorkPhone,
                                 row.TempPhone,
                                 DateText(row.ReregistrationDate, "MM/dd/yyyy"),
                                 DateText(row.ReregistrationDeadline, "MM/dd/yyyy")};
        // 22 is the number of cells and of column titles. A new column needs its title, its cell
        // and this bound changed together, and the same holds for the request grid.
        for (int c = 0; c < 22; ++c)
            RegGrid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    ColourRegistrantRows();
    // The registrant selected before stays selected if he still passes the filter; otherwise the
    // first row is taken. An empty list ends with no current row, and CurrentRegistrant then gives
    // null.
    if (!keep || !LocateRegistration(keep))
        if (!shownRegistrants_.empty())
            RegGrid->setCurrentCell(0, 0);
}

void TJRRegListOfferForm::ShowRequests() {
    // While the panel is hidden CurrentRequest gives null, so keep is 0 and the first request is
    // selected.
    const int keep = CurrentRequest() ? CurrentRequest()->JobRequestTableID : 0;
    shownRequests_.clear();
    for (const TRequestRow& row : requests_)
        if (Filter.ShowRequest(row))
            shownRequests_.push_back(row);
    RequestGrid->setRowCount(0);
    RequestGrid->setRowCount(int(shownRequests_.size()));
    for (int r = 0; r < int(shownRequests_.size()); ++r) {
        const TRequestRow& row = shownRequests_[size_t(r)];
        // One entry for each column title of RequestGrid, in the same order. The wage has two
        // decimals, so 31.5 shows as "$31.50".
        const QString cells[] = {QString::number(row.JobRequestID),
                                 row.EmployerName,
                                 row.WorksiteCode,
                                 DateText(row.StartDate, "MM/dd/yyyy"),
                                 QString::number(row.PositionsRequested),
                                 QString::number(row.PositionsFilled),
                                 Number(row.JobDuration),
                                 row.ByName,
                                 QStringLiteral("$") + QString::number(row.HourlyWage, 'f', 2),
                                 DateText(row.RequestDate, "MM/dd/yyyy"),
                                 row.RegionCode,
                                 row.JobClassCode,
                                 QString::number(row.JobsOpen()),
                                 row.ShortCall == QLatin1String("T") ? QStringLiteral("Yes") : QStringLiteral("No"),
                                 row.Comment,
                                 row.BookName,
                                 DateText(row.ReportInTime, "hh:mm AP"),
                                 row.RejectionPenalty == QLatin1String("T") ? QStringLiteral("Yes") : QStringLiteral("No"),
                                 row.EmployerReqNo,
                                 row.SkillString,
                                 row.ConditionString,
                                 row.EmployerCode};
        for (int c = 0; c < 22; ++c)
            RequestGrid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    if (!keep || !LocateRequest(keep))
        if (!shownRequests_.empty())
            RequestGrid->setCurrentCell(0, 0);
}

// Maps the grid row straight to the vector index, which holds only while the grid is not sorted on
// its own. The pointer is valid until the next ShowRegistrants; copy the row if it is needed
// longer. Null means no current row.
const TRegistrantRow* TJRRegListOfferForm::CurrentRegistrant() const {
    const int row = RegGrid->currentRow();
    return row >= 0 && row < int(shownRegistrants_.size()) ? &shownRegistrants_[size_t(row)] : nullptr;
}

// Gives null while the panel is hidden, even if a grid row is still current, so a request the user
// cannot see is never offered.
const TRequestRow* TJRRegListOfferForm::CurrentRequest() const {
    if (RequestPanel->isHidden())
        return nullptr;
    const int row = RequestGrid->currentRow();
    return row >= 0 && row < int(shownRequests_.size()) ? &shownRequests_[size_t(row)] : nullptr;
}

// Selects the row with this ID among those shown. If the filter hides it, the result is false and
// the selection is left as it was.
bool TJRRegListOfferForm::LocateRegistration(int registrationTableID) {
    for (int r = 0; r < int(shownRegistrants_.size()); ++r)
        if (shownRegistrants_[size_t(r)].RegistrationTableID == registrationTableID) {
            RegGrid->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

// Searches the filtered rows only, like LocateRegistration, and leaves the selection alone when it
// returns false.
bool TJRRegListOfferForm::LocateRequest(int jobRequestTableID) {
    for (int r = 0; r < int(shownRequests_.size()); ++r)
        if (shownRequests_[size_t(r)].JobRequestTableID == jobRequestTableID) {
            RequestGrid->setCurrentCell(r, 0);
            return true;
        }
    return false;
}

// Reads the registrants again while holding the user's place by book number and priority instead
// of by ID, so the place survives even when the registrant himself has left the list.
void TJRRegListOfferForm::RefreshRegistrantsInPlace() {
    const TRegistrantRow* current = CurrentRegistrant();
    // The distance of the current row from the top of the view: row 12 with the scroll bar at 8
    // gives 4.
    const int height = current ? RegGrid->currentRow() - RegGrid->verticalScrollBar()->value() : 0;
    const int book = current ? current->BookNumber : 0;
    const double priority = current ? current->ApplicantPriority : 0;
    const bool had = current != nullptr;
    registrants_ = LoadRegistrants(context_->Database(), Filter.CurrentApplicantBook, CurrentBookNumber);
    loadedBook_ = Filter.CurrentApplicantBook;
    loadedNumber_ = CurrentBookNumber;
    RegGrid->setUpdatesEnabled(false);
    // With no current cell, ShowRegistrants has no registrant to keep and settles on the first
    // row; the remembered place is then looked up below. Painting is off meanwhile, so the jump is
    // not seen.
    RegGrid->setCurrentCell(-1, -1);
    ShowRegistrants();
    if (had && !shownRegistrants_.empty()) {
        // The nearest row at or after the remembered place, else the last.
        int found = int(shownRegistrants_.size()) - 1;
        // If the place was (1, 105) and that row is gone, the first row not before it, say (1,
        // 110), is taken. This relies on the rows being in book order.
        for (int r = 0; r < int(shownRegistrants_.size()); ++r)
            if (!Before(shownRegistrants_[size_t(r)].BookNumber, shownRegistrants_[size_t(r)].ApplicantPriority, book, priority)) {
                found = r;
                break;
            }
        RegGrid->setCurrentCell(found, 0);
        // Done after setCurrentCell, which may scroll by itself. With a distance of 4, a row found
        // at 11 puts row 7 at the top; near the start of the list the result is held at 0.
        RegGrid->verticalScrollBar()->setValue(std::max(0, found - height));
    }
    RegGrid->setUpdatesEnabled(true);
    AppRefreshNeeded = false;
}

// Refilters the requests and keeps the chosen one at the same height in the view. Requery first
// reads them from the database again; without it the rows in memory are used.
void TJRRegListOfferForm::RefreshRequests(bool Requery) {
    const TRequestRow* current = CurrentRequest();
    // The ID and height are taken now, because ShowRequests replaces the rows that current points
    // into.
    const int keep = current ? current->JobRequestTableID : 0;
    const int height = current ? RequestGrid->currentRow() - RequestGrid->verticalScrollBar()->value() : 0;
    if (Requery) {
        requests_ = LoadOpenRequests(context_->Database());
        ReqRefreshNeeded = false;
    }
    ShowRequests();
    if (keep && LocateRequest(keep))
        RequestGrid->verticalScrollBar()->setValue(std::max(0, RequestGrid->currentRow() - height));
}

// Reads both lists again under the present filter. Unlike F5 it does not consult the dialog, and
// it holds the registrant's place by book order.
void TJRRegListOfferForm::RefreshClick() {
    if (requestsOpen_)
        RefreshRequests(true);
    RefreshRegistrantsInPlace();
}

void TJRRegListOfferForm::OfferButtonClick(bool viaCall) {
    // A disabled button means that an offer is running or the request side is hidden. The test is
    // needed because CallButtonClick calls this method directly, without a click on Offer.
    if (!OfferBtn->isEnabled())
        return;
    // Stays off while the offer's dialogs are open, so that a second offer cannot start inside the
    // first.
    OfferBtn->setEnabled(false);
    const TRegistrantRow* registrant = CurrentRegistrant();
    // Copies are made because AfterOffer rebuilds the shown vectors and would leave pointers into
    // them dangling. With nothing selected the rules still receive a null pointer, not the empty
    // copy.
    const TRegistrantRow offered = registrant ? *registrant : TRegistrantRow();
    const TRequestRow* request = CurrentRequest();
    const TRequestRow chosen = request ? *request : TRequestRow();
    try {
        LastOffer = rules_->MakeOffer(registrant ? &offered : nullptr, request ? &chosen : nullptr, viaCall);
        // The slip needs the history ID the rules returned, so it can only follow an accepted
        // offer.
        if (LastOffer.Kind == TOfferResult::Accepted)
            ProduceJobSlip(offered.MemberTableID, chosen.JobRequestTableID, LastOffer.EmpHisID);
        AfterOffer(offered, chosen.JobRequestTableID, LastOffer);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
    // Reached after an EAbort, which ends the offer without a message, and after a reported error
    // too. The state comes from the panel, not from a plain true, to keep the rule of
    // HideRequests.
    OfferBtn->setEnabled(RequestPanelVisible());
}

// Brings the lists in line with the result of an offer. The row passed as offered must not lie
// inside the board's own vectors, because they are changed here while it is still being read.
void TJRRegListOfferForm::AfterOffer(const TRegistrantRow& offered, int requestTableID, const TOfferResult& result) {
    switch (result.Kind) {
        case TOfferResult::RefreshRequests:
            // For this result and the next the rows in memory cannot be patched, so the list
            // concerned is read from the database again and nothing else is done.
            RefreshRequests(true);
            return;
        case TOfferResult::RefreshRegistrants:
            RefreshRegistrantsInPlace();
            return;
        case TOfferResult::Accepted:
        case TOfferResult::Refused:
            break;
        default:
            return;
    }
    // The rows on screen follow what was written; the lists are not read again.
    for (TRegistrantRow& row : registrants_)
        if (row.RegistrationTableID == offered.RegistrationTableID) {
            // A refusal leaves status, availability and history as they were; only the strikes and
            // a possible drop, handled below, apply to both results.
            if (result.Kind == TOfferResult::Accepted) {
                row.Status = result.NewStatus;
                row.Available = QStringLiteral("F");
                row.LastHistoryID = result.EmpHisID;
            }
            row.Strikes = result.Strikes;
            if (result.Dropped)
                row.ActiveRegistration = QStringLiteral("F");
        }
    if (result.Dropped)
        registrants_.erase(std::remove_if(registrants_.begin(), registrants_.end(),
                                          [&](const TRegistrantRow& row) { return row.RegistrationTableID == offered.RegistrationTableID; }),
                           registrants_.end());
    if (result.Kind == TOfferResult::Accepted)
        for (TRequestRow& row : requests_)
            if (row.JobRequestTableID == requestTableID) {
                row.PositionsFilled = result.PositionsFilled;
                // A closed request stays in requests_ but is no longer drawn: ShowRequest passes
                // only rows whose ActiveStatus is "T".
                if (result.RequestClosed) {
                    row.StatusCode = QStringLiteral("CLOSED");
                    row.ActiveStatus = QStringLiteral("F");
                }
            }
    // Stay at the offered place in the book: the next registrant when this one is still listed.
    const int row = RegGrid->currentRow();
    ApplyDisplayChoices(true, false);
    // Suppose row 4 got the offer. If he is still listed, row 5 is selected. If he is gone, the
    // next registrant has moved up into row 4, so the number stays the same. When he is still
    // listed in the last row, the selection stays on him.
    if (const TRegistrantRow* now = CurrentRegistrant(); now && now->RegistrationTableID == offered.RegistrationTableID &&
                                                           row + 1 < RegGrid->rowCount())
        RegGrid->setCurrentCell(row + 1, 0);
    else if (row >= 0 && row < RegGrid->rowCount() && (!CurrentRegistrant() || CurrentRegistrant()->RegistrationTableID != offered.RegistrationTableID))
        RegGrid->setCurrentCell(row, 0);
}

void TJRRegListOfferForm::ProduceJobSlip(int memberTableID, int requestTableID, int empHisID) {
    if (!ReferralOptionOn(context_->Options(), QStringLiteral("PrintJobSlip")))
        return;
    // The slip form is made for the first slip and used again for later ones.
    if (!JobSlip)
        JobSlip = std::make_unique<TJobSlipForm>(*context_, *SlipHost);
    // Set before each slip and not only on creation, so a change made during an earlier slip does
    // not carry over.
    JobSlip->fDefaultAttachSlip = true;
    JobSlip->fDefaultEmailOn = true;
    JobSlip->PrintIndividualJobSlip(empHisID, requestTableID, QStringLiteral("Offer"), memberTableID);
}

namespace {

// Tells the user when there is no report writer and then returns null, so a caller has only to
// test the pointer and leave.
std::shared_ptr<IJobSlipReports> BoardReports() {
    std::shared_ptr<IJobSlipReports> reports = JobSlipReports();
    if (!reports)
        MessageDlg(QStringLiteral("The board's reports cannot be printed: the report writer is not in this build."), mtError,
                   TMsgDlgButtons(mbOK));
    return reports;
}

// A region filter: "SELECT" only the region, anything but "ALL" all but it; no region chosen stands
// for a blank one.
void RegionFilter(IJobSlipReports& report, const QString& show, const QString& region, bool blankWhenNone) {
    // The two reports differ when no region is chosen: the registrant report passes true and
    // filters on the blank region, the request report passes false and gets no region filter.
    if (show == QLatin1String("ALL") || (!blankWhenNone && region.isEmpty()))
        return;
    // The last argument turns the filter round: "SELECT" passes false and keeps only the region,
    // "ALLBUT" passes true and leaves it out.
    report.SetFilter(QStringLiteral("Region_code"), region.isEmpty() ? QStringLiteral("@blank_or_null") : region,
                     show != QLatin1String("SELECT"));
}

}  // namespace

void TJRRegListOfferForm::ReportClick() {
    std::shared_ptr<IJobSlipReports> report = BoardReports();
    if (!report || !report->Open(QStringLiteral("RegList.mrw"), QStringLiteral("Reports")))
        return;
    report->SetFilter(QStringLiteral("Book_Name"), Filter.CurrentApplicantBook);
    // Number 0 stands for all books of that name, so the number filter is removed from the report
    // instead of being set to 0.
    if (CurrentBookNumber != 0)
        report->SetFilter(QStringLiteral("Book_Priority_Number"), QString::number(CurrentBookNumber));
    else
        report->DeleteFilter(QStringLiteral("Book_Priority_Number"));
    if (Filter.RegistrationStatusFilter == rsAvailable)
        report->SetFilter(QStringLiteral("Available"), QStringLiteral("T"));
    RegionFilter(*report, Filter.RegionShow, Filter.TargetRegion, true);
    report->PreviewOrPrint(true);
}

void TJRRegListOfferForm::RequestReportClick() {
    std::shared_ptr<IJobSlipReports> report = BoardReports();
    if (!report || !report->Open(QStringLiteral("Request.mrw"), QStringLiteral("Reports")))
        return;
    // Follows the modes of FilterRequestByBook: the applicant's book, the other book, or no book
    // filter for rfNone.
    if (Filter.RequestFilterMode == rfMatch)
        report->SetFilter(QStringLiteral("book_name"), Filter.CurrentApplicantBook);
    else if (Filter.RequestFilterMode == rfOther)
        report->SetFilter(QStringLiteral("book_name"), DisplayDlg->ReqOtherCombo->currentText());
    RegionFilter(*report, Filter.ReqRegionShow, Filter.ReqTargetRegion, false);
    report->PreviewOrPrint(true);
}

void TJRRegListOfferForm::StrikesClick() {
    // The dialog starts on the board's book and runs modally. The registrants are read again
    // whatever its result, since work may have been saved before it was closed.
    TRejectBatchForm form(this, context_);
    form.SetBook(Filter.CurrentApplicantBook);
    form.exec();
    // Strikes, drops and rolls change the list.
    RefreshRegistrantsInPlace();
}

void TJRRegListOfferForm::CallButtonClick() {
    const TRegistrantRow* registrant = CurrentRegistrant();
    // The null test must come first, as the phone numbers are read through the pointer. One number
    // of the two is enough to go on.
    if (!registrant || (registrant->HomePhone.isEmpty() && registrant->MobilePhone.isEmpty())) {
        MessageDlg(QStringLiteral("No valid phone numbers."), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    // With the option on, the call becomes part of an offer and follows the same path as the Offer
    // button. Otherwise only the dialer opens, and no request is needed.
    if (MakeOfferAfterDial)
        OfferButtonClick(true);
    else
        host_->Dial(registrant->HomePhone, registrant->MobilePhone);
}

void TJRRegListOfferForm::FormShow(QObject* sender) {
    TEntryForm::FormShow(sender);
    // Read again at each showing, so a changed option takes effect the next time ShowRegistrants
    // fills the "Dispatched To" column.
    ShowEmpNameOnDispatchGrid = ReferralOptionOn(context_->Options(), QStringLiteral("ShowEmpNameOnDispatchGrid"));
    ShowChecks();
}

void TJRRegListOfferForm::changeEvent(QEvent* event) {
    TEntryForm::changeEvent(event);
    // ActivationChange comes both when the window gains and when it loses focus; only the gain may
    // start a refresh.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // A forced apply reads the registrants and, if opened, the requests, so one branch is enough
    // when both flags are set. Each flag is cleared after its load.
    if (AppRefreshNeeded)
        ApplyDisplayChoices(false, true);
    else if (ReqRefreshNeeded && requestsOpen_)
        RefreshRequests(true);
}

void TJRRegListOfferForm::keyPressEvent(QKeyEvent* event) {
    // F5 applies the dialog's choices and forces both lists to be read again. The key is used up
    // here and not passed on.
    if (event->key() == Qt::Key_F5) {
        ApplyDisplayChoices(false, true);
        return;
    }
    TEntryForm::keyPressEvent(event);
}

void TJRRegListOfferForm::closeEvent(QCloseEvent* event) {
    // Saved before the base class handles the event, so the choices are stored even if the close
    // is then refused.
    SaveDisplaySettings();
    TEntryForm::closeEvent(event);
}
