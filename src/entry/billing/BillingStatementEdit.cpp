/*
 * Runs a five-page wizard that picks or creates a billing definition, edits it, and prints or
 * e-mails the statements built from it. definition_ is the working copy: it is loaded from the
 * database, put on the controls by ShowDefinition, read back by ReadDefinition, and stored by
 * KeepDefinition when another definition takes its place or the window closes without Cancel. Page
 * changes go through ShowPage. PrintLetters hands definition_ to run_ and keeps the result in
 * last_; the labels and the mailing find their rows by its report number, so letters come before
 * labels. Closing removes the work rows.
 */
#include "entry/billing/BillingStatementEdit.h"

#include "db/connection/tvnDatabase.h"
#include "db/login/ServiceAccount.h"
#include "entry/arrears/ArrearsReports.h"
#include "entry/arrears/EntryRunScreen.h"
#include "entry/billing/BillingChargesGrid.h"
#include "entry/billing/BillingLetters.h"
#include "entry/receipts/ReceiptMailer.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/datamodule/MainFormSettings.h"
#include "shell/datamodule/OVEXPdata.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/options/ShellOptions.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

const QString TBillingStatementEditForm::kLabelsFirst = QStringLiteral("You must Print Letters first");
const QString TBillingStatementEditForm::kMonthsInArrears =
        QStringLiteral("The number of months in Arrears must be higher than 0");

namespace {
// The longest code CreateDefinition accepts: 35 characters pass and 36 are refused, counted after
// trimming.
constexpr int kCodeSize = 35;
constexpr int kLetterTitleSize = 125;  // LETTER_TITLE
// Indexed by the page value in ShowPage, so the captions must stay in the same order as the sheets
// in the stack.
const char* const kPageCaptions[] = {"Information", "&Members to be Billed", "Billing Charges", "Letter Options",
                                     "Output"};

// Goes to the first of the month, on one month and back one day, so month length and leap years
// need no table: 10 February in a leap year becomes 1 February, 1 March, then 29 February. The
// date must be valid.
QDate MonthEnd(const QDate& date) { return QDate(date.year(), date.month(), 1).addMonths(1).addDays(-1); }

// Hands the same pointer back with its own type, so a widget can be created, named and stored in
// its field in one expression.
template <class W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
}  // namespace

// The order here matters: isAdministrator_ is read while the basic sheet is built, and the
// controls and the unpaid code list must exist before ShowDefinition fills them. The wizard starts
// with an empty definition whose code is blank, which KeepDefinition takes as nothing to store.
TBillingStatementEditForm::TBillingStatementEditForm(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("BillingStatementEditForm"));
    setWindowTitle(QStringLiteral("Prepare Billing statements "));
    TDataForm& data = RunScreenData();
    // One run object serves the whole life of the window, so closeEvent can remove the rows that
    // an earlier PrintLetters wrote.
    run_ = std::make_unique<TBillingRun>(data.Database());
    isAdministrator_ = IsDatabaseAdminUser(data.CurrentUserID());
    workingPeriod_ = data.Options().DateValue(QStringLiteral("WorkingPeriod"));
    // Without a stored working period the current month's end stands in, so the period spins
    // always start from a valid date.
    if (!workingPeriod_.isValid())
        workingPeriod_ = MonthEnd(QDate::currentDate());

    auto* layout = new QVBoxLayout(this);
    HeaderPanel = Named(new QLabel(this), "HeaderPanel");
    QFont header = HeaderPanel->font();
    header.setBold(true);
    header.setPointSizeF(header.pointSizeF() * 1.3);
    HeaderPanel->setFont(header);
    layout->addWidget(HeaderPanel);
    Pages = Named(new QStackedWidget(this), "PageControl");
    layout->addWidget(Pages, 1);
    // The sheets go into the stack in page order, because ShowPage and CurrentPage use the page
    // value as the stack index. A sheet added out of turn would appear under another page's
    // caption and buttons.
    BuildListingSheet();
    BuildBasicSheet();
    BuildBillingChargesSheet();
    BuildLetterOptionsSheet();
    BuildOutputSheet();

    auto* buttons = new QHBoxLayout;
    PrintButton = Named(new QPushButton(QStringLiteral("Go directly to printing"), this), "PrintButton");
    bbBack = Named(new QPushButton(QStringLiteral("< Back"), this), "bbBack");
    bbNext = Named(new QPushButton(QStringLiteral("Next >"), this), "bbNext");
    bbClose = Named(new QPushButton(QStringLiteral("Close"), this), "bbClose");
    // The object name differs from the field name, so a lookup by name has to ask for BitBtn3.
    CancelButton = Named(new QPushButton(QStringLiteral("Cancel"), this), "BitBtn3");
    buttons->addWidget(PrintButton);
    buttons->addStretch();
    for (QPushButton* b : {bbBack, bbNext, bbClose, CancelButton})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // These handlers can throw, for example EBillingSelection for a definition that is gone, and
    // Qt does not allow an exception to leave a slot. That is why they run inside ShowingRunErrors
    // and are not called directly.
    connect(bbNext, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { Next(); }); });
    connect(bbBack, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { Back(); }); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { GoToPrinting(); }); });
    connect(bbClose, &QPushButton::clicked, this, [this] { close(); });
    // The flag must be set before close(), which calls closeEvent at once; closeEvent reads it to
    // skip posting the charge row and storing the definition.
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        close();
    });

    // The periods are not part of a definition. They start at the working period's month end, and
    // ShowDefinition leaves them alone, so periods already picked carry over to the next
    // definition opened.
    for (TtvnDBPeriodSpin* spin : {BasicDuesSpin, ReinstatementSpin, WorkingDuesSpin})
        spin->SetPeriodDate(MonthEnd(workingPeriod_));
    BillingDateEdit->setDate(QDate::currentDate());
    // Death benefit is in use when its charge has an active first item, as the main window decides.
    auto* office = dynamic_cast<TOVEXPDataform*>(&data);
    // With another kind of data module there are no charge tests to ask, so the option decides.
    // Hiding the box is also the signal used later: ReadDefinition and PrintLetters take a hidden
    // box as death benefit not in use.
    DeathBenefitCheck->setVisible(office ? office->ChargeTests.ChargeIsActive(QStringLiteral("DB"), QString(), 1)
                                         : data.Options().IsOn(QStringLiteral("DeathBenefitEnabled")));
    ChargesGrid->SetChoices(BillingAdditionalChargeChoices(data.Database()));
    // Filled before ShowDefinition, which only ticks items already present. The item text is the
    // charge code itself, the key both ShowDefinition and ReadDefinition work with; the
    // description is shown only as a tooltip.
    UnpaidCodesList->clear();
    for (const auto& [code, description] : BillingActiveChargeTypes(data.Database())) {
        auto* item = new QListWidgetItem(code, UnpaidCodesList);
        item->setToolTip(description);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The list is filled first, which also settles which of the two template radios is on; then
    // the empty definition's defaults reach the controls before the first page is shown.
    FillCodes();
    ShowDefinition();
    ShowPage(ListingPage);
    resize(680, 560);
}

TBillingStatementEditForm::~TBillingStatementEditForm() = default;

// The sheet is created without a parent; adding it to the stack gives it one, and with it an
// owner. The other sheets are built the same way.
void TBillingStatementEditForm::BuildListingSheet() {
    ListingSheet = Named(new QWidget, "ListingSheet");
    auto* layout = new QVBoxLayout(ListingSheet);
    NewTemplateRadio = Named(new QRadioButton(QStringLiteral("Create A New Billing Template"), ListingSheet),
                             "NewTemplateRadio");
    ExistingTemplateRadio = Named(new QRadioButton(QStringLiteral("Use Existing Billing Template"), ListingSheet),
                                  "ExistingTemplateRadio");
    layout->addWidget(NewTemplateRadio);
    layout->addWidget(ExistingTemplateRadio);
    CodeList = Named(new QListWidget(ListingSheet), "CodeList");
    layout->addWidget(CodeList, 1);
    auto* navigator = new QHBoxLayout;
    // Takes the field by reference so that one call both creates the button and stores it in its
    // member.
    auto button = [&](QPushButton*& b, const char* name, const char* text) {
        b = Named(new QPushButton(QString::fromLatin1(text), ListingSheet), name);
        navigator->addWidget(b);
    };
    button(FirstButton, "FirstButton", "First");
    button(PriorButton, "PriorButton", "Prior");
    button(NextRecordButton, "NextRecordButton", "Next");
    button(LastButton, "LastButton", "Last");
    button(DeleteButton, "DeleteButton", "Delete");
    button(RefreshButton, "RefreshButton", "Refresh");
    navigator->addStretch();
    layout->addLayout(navigator);
    Pages->addWidget(ListingSheet);

    // Clamps the target to the list, so Prior on row 0 asks for -1 and stays on 0, and Next on the
    // last of five rows asks for 5 and stays on 4. The empty list is left out because the upper
    // bound would be -1, below the lower one. It is captured by value below, since the slots
    // outlive this function.
    auto move = [this](int to) {
        if (CodeList->count() > 0)
            CodeList->setCurrentRow(qBound(0, to, CodeList->count() - 1));
    };
    connect(FirstButton, &QPushButton::clicked, this, [move] { move(0); });
    connect(PriorButton, &QPushButton::clicked, this, [this, move] { move(CodeList->currentRow() - 1); });
    connect(NextRecordButton, &QPushButton::clicked, this, [this, move] { move(CodeList->currentRow() + 1); });
    connect(LastButton, &QPushButton::clicked, this, [this, move] { move(CodeList->count() - 1); });
    connect(DeleteButton, &QPushButton::clicked, this,
            [this] { ShowingRunErrors([this] { DeleteChosenDefinition(); }); });
    // The selected text is copied before FillCodes clears the list and deletes its items. The same
    // code is selected again if it is still stored, otherwise the first one.
    connect(RefreshButton, &QPushButton::clicked, this, [this] {
        ShowingRunErrors([this] { FillCodes(CodeList->currentItem() ? CodeList->currentItem()->text() : QString()); });
    });
    // The radio is set first because LeaveListing goes by it; with the new template radio still
    // on, a double click would ask for a new code and not open the row.
    connect(CodeList, &QListWidget::itemDoubleClicked, this, [this] {
        ExistingTemplateRadio->setChecked(true);
        ShowingRunErrors([this] { Next(); });
    });
}

void TBillingStatementEditForm::BuildBasicSheet() {
    BasicSheet = Named(new QWidget, "BasicSheet");
    auto* layout = new QVBoxLayout(BasicSheet);
    // Radio buttons exclude each other only among those with the same parent. The methods and the
    // presets therefore sit in separate group boxes, so choosing a method does not clear the
    // preset, and the reverse.
    auto* methods = new QGroupBox(QStringLiteral("Method for Selecting Members: "), BasicSheet);
    auto* methodLayout = new QVBoxLayout(methods);
    PresetMethodRadio = Named(new QRadioButton(QStringLiteral("Use Preset Choices"), methods), "PresetMethodRadio");
    QueryMethodRadio = Named(new QRadioButton(QStringLiteral("Make your own Query"), methods), "QueryMethodRadio");
    SqlMethodRadio = Named(new QRadioButton(QStringLiteral("Write SQL Query"), methods), "SqlMethodRadio");
    for (QRadioButton* r : {PresetMethodRadio, QueryMethodRadio, SqlMethodRadio})
        methodLayout->addWidget(r);
    layout->addWidget(methods);

    auto* presets = new QGroupBox(QStringLiteral("Preset Choices: "), BasicSheet);
    auto* presetLayout = new QGridLayout(presets);
    AllActiveRadio = Named(new QRadioButton(QStringLiteral("All Active Members"), presets), "AllActiveRadio");
    ExactlyRadio = Named(new QRadioButton(QStringLiteral("Active Members in Arrears for exactly"), presets), "ExactlyRadio");
    OrMoreRadio = Named(new QRadioButton(QStringLiteral("Active Members in Arrears "), presets), "OrMoreRadio");
    ExactlyMonthsSpin = Named(new QSpinBox(presets), "ExactlyMonthsSpin");
    OrMoreMonthsSpin = Named(new QSpinBox(presets), "OrMoreMonthsSpin");
    // 0 means that no number has been given yet; Next refuses it for the preset that is chosen.
    for (QSpinBox* spin : {ExactlyMonthsSpin, OrMoreMonthsSpin})
        spin->setRange(0, 999);
    presetLayout->addWidget(AllActiveRadio, 0, 0, 1, 3);
    presetLayout->addWidget(ExactlyRadio, 1, 0);
    presetLayout->addWidget(ExactlyMonthsSpin, 1, 1);
    presetLayout->addWidget(new QLabel(QStringLiteral("months"), presets), 1, 2);
    presetLayout->addWidget(OrMoreRadio, 2, 0);
    presetLayout->addWidget(OrMoreMonthsSpin, 2, 1);
    presetLayout->addWidget(new QLabel(QStringLiteral("or more months"), presets), 2, 2);
    presetLayout->setColumnStretch(3, 1);
    layout->addWidget(presets);

    auto* query = new QHBoxLayout;
    QueryFileEdit = Named(new QLineEdit(BasicSheet), "QueryFileEdit");
    BrowseQueryButton = Named(new QPushButton(QStringLiteral("Browse"), BasicSheet), "BrowseQueryButton");
    NewQueryButton = Named(new QPushButton(QStringLiteral("New"), BasicSheet), "NewQueryButton");
    EditQueryButton = Named(new QPushButton(QStringLiteral("Edit"), BasicSheet), "EditQueryButton");
    query->addWidget(QueryFileEdit, 1);
    for (QPushButton* b : {BrowseQueryButton, NewQueryButton, EditQueryButton})
        query->addWidget(b);
    layout->addLayout(query);
    SqlMemo = Named(new QPlainTextEdit(BasicSheet), "SqlMemo");
    layout->addWidget(SqlMemo, 1);
    layout->addStretch();
    Pages->addWidget(BasicSheet);

    // Only the database administrator writes SQL; a stored text still runs for anyone, read-only.
    SqlMethodRadio->setVisible(isAdministrator_);
    // toggled also fires when code changes a radio, so the controls follow both a click and
    // ShowDefinition.
    for (QRadioButton* r : {PresetMethodRadio, QueryMethodRadio, SqlMethodRadio})
        connect(r, &QRadioButton::toggled, this, [this] { UpdateMethodControls(); });
    // An empty name means the dialog was cancelled; the file already entered then stays.
    connect(BrowseQueryButton, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Query File"), QueryFileEdit->text());
        if (!file.isEmpty())
            QueryFileEdit->setText(file);
    });
    for (QPushButton* b : {NewQueryButton, EditQueryButton})
        connect(b, &QPushButton::clicked, this, [] {
            MessageDlg(NotInThisBuildText(QStringLiteral("The query designer")), mtInformation, mbOK);
        });
}

// The period boxes decide which spin is shown, and the two unpaid boxes decide whether the code
// list can be used. ShowPage reads the definition back when this page is left.
void TBillingStatementEditForm::BuildBillingChargesSheet() {
    BillingChargesSheet = Named(new QWidget, "BillingChargesSheet");
    auto* layout = new QVBoxLayout(BillingChargesSheet);
    auto* periods = new QGridLayout;
    // Builds one row and names its two widgets from a common stem: "BasicDues" gives
    // BasicDuesCheck and BasicDuesSpin. The references let each call fill the matching pair of
    // fields.
    auto periodRow = [&](int row, QCheckBox*& box, TtvnDBPeriodSpin*& spin, const char* name, const char* text) {
        box = new QCheckBox(QString::fromLatin1(text), BillingChargesSheet);
        box->setObjectName(QString::fromLatin1(name) + QStringLiteral("Check"));
        spin = new TtvnDBPeriodSpin(BillingChargesSheet);
        spin->setObjectName(QString::fromLatin1(name) + QStringLiteral("Spin"));
        spin->SetPeriodType(ptMonthly);
        periods->addWidget(box, row, 0);
        periods->addWidget(spin, row, 1);
        // clicked comes from the user only, not from setChecked(). ShowDefinition can therefore
        // tick these boxes without UpdatePeriodControls putting the periods back to the working
        // month, and sets the visibility of the spins itself.
        connect(box, &QCheckBox::clicked, this, [this] { UpdatePeriodControls(); });
    };
    periodRow(0, BasicDuesCheck, BasicDuesSpin, "BasicDues", "Basic Dues Thru: ");
    periodRow(1, ReinstatementCheck, ReinstatementSpin, "Reinstatement", "Reinstatement Fees - based on period of: ");
    periodRow(2, WorkingDuesCheck, WorkingDuesSpin, "WorkingDues", "Working Dues Thru: ");
    periods->setColumnStretch(2, 1);
    layout->addLayout(periods);
    DeathBenefitCheck = Named(new QCheckBox(QStringLiteral("Death Benefit"), BillingChargesSheet), "DeathBenefitCheck");
    ShowWorkPtdCheck = Named(new QCheckBox(QStringLiteral("Show Work PTD"), BillingChargesSheet), "ShowWorkPtdCheck");
    UnpaidCheck = Named(new QCheckBox(QStringLiteral("Include unpaid charges"), BillingChargesSheet), "UnpaidCheck");
    SelectUnpaidCheck = Named(new QCheckBox(QStringLiteral("Only include these unpaid charges:"), BillingChargesSheet),
                              "SelectUnpaidCheck");
    UnpaidCodesList = Named(new QListWidget(BillingChargesSheet), "UnpaidChargeCodes");
    UnpaidCodesList->setMaximumHeight(80);
    // The casts give the braced list a single element type; check boxes and a list widget would
    // otherwise not deduce to one.
    for (QWidget* w : {static_cast<QWidget*>(DeathBenefitCheck), static_cast<QWidget*>(ShowWorkPtdCheck),
                       static_cast<QWidget*>(UnpaidCheck), static_cast<QWidget*>(SelectUnpaidCheck),
                       static_cast<QWidget*>(UnpaidCodesList)})
        layout->addWidget(w);
    layout->addWidget(new QLabel(QStringLiteral("Additional Charges to Bill:"), BillingChargesSheet));
    ChargesGrid = new TBillingChargesGrid(BillingChargesSheet);
    layout->addWidget(ChargesGrid, 1);
    layout->addWidget(new QLabel(QStringLiteral("(Leave amount blank to calculate charge for each individual)"),
                                 BillingChargesSheet));
    Pages->addWidget(BillingChargesSheet);
    // toggled is used here, not clicked, because UpdateChargeControls only enables and disables
    // and changes no value, so it may also run while a definition is being shown.
    for (QCheckBox* box : {UnpaidCheck, SelectUnpaidCheck})
        connect(box, &QCheckBox::toggled, this, [this] { UpdateChargeControls(); });
}

void TBillingStatementEditForm::BuildLetterOptionsSheet() {
    LetterOptionsSheet = Named(new QWidget, "LetterOptionsSheet");
    auto* form = new QFormLayout(LetterOptionsSheet);
    LetterTitleEdit = Named(new QLineEdit(LetterOptionsSheet), "LetterTitleEdit");
    // The limit stops typing at 125 characters, so the title still fits its column when the
    // definition is stored.
    LetterTitleEdit->setMaxLength(kLetterTitleSize);
    form->addRow(QStringLiteral("Billing Statement Title: "), LetterTitleEdit);
    LetterTextMemo = Named(new QPlainTextEdit(LetterOptionsSheet), "LetterTextMemo");
    form->addRow(QStringLiteral("Billing Statement Text: "), LetterTextMemo);
    // The date belongs to this printing and not to the definition: it starts as today, goes
    // straight into the letter labels and is not stored by KeepDefinition.
    BillingDateEdit = Named(new QDateEdit(LetterOptionsSheet), "BillingDateEdit");
    BillingDateEdit->setCalendarPopup(true);
    BillingDateEdit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    form->addRow(QStringLiteral("Billing Date:"), BillingDateEdit);
    FinancialSecretaryCheck = Named(new QCheckBox(QStringLiteral("Include Financial Secretary's Name"), LetterOptionsSheet),
                                    "FinancialSecretaryCheck");
    form->addRow(FinancialSecretaryCheck);
    NameFormatCombo = Named(new QComboBox(LetterOptionsSheet), "NameFormatCombo");
    // The order is fixed by use: index 0 stands for 'F' and index 1 for 'L' in both ShowDefinition
    // and ReadDefinition.
    NameFormatCombo->addItems({QStringLiteral("First Last"), QStringLiteral("Last, First")});
    form->addRow(QStringLiteral("Name Format: "), NameFormatCombo);
    CreateAllCheck = Named(new QCheckBox(QStringLiteral("Create statements even if no charges are owed"), LetterOptionsSheet),
                           "CreateAllCheck");
    form->addRow(CreateAllCheck);
    CopeCheck = Named(new QCheckBox(QStringLiteral("Include optional COPE item on statement"), LetterOptionsSheet),
                      "CopeCheck");
    form->addRow(CopeCheck);
    Pages->addWidget(LetterOptionsSheet);
}

void TBillingStatementEditForm::BuildOutputSheet() {
    OutputSheet = Named(new QWidget, "OutputSheet");
    auto* layout = new QVBoxLayout(OutputSheet);
    auto* form = new QFormLayout;
    SortCombo = Named(new QComboBox(OutputSheet), "SortCombo");
    // The chosen text itself becomes TBillingRunSettings::Sort, so these entries must match the
    // values listed there letter for letter. Changing a caption changes what the run is asked for.
    SortCombo->addItems({QStringLiteral("Name"), QStringLiteral("SSN"), QStringLiteral("Card Number"),
                         QStringLiteral("Zip Code")});
    form->addRow(QStringLiteral("Sort: "), SortCombo);
    layout->addLayout(form);
    PreviewCheck = Named(new QCheckBox(QStringLiteral("Preview first"), OutputSheet), "PreviewCheck");
    PreviewCheck->setChecked(true);
    layout->addWidget(PreviewCheck);
    // Hidden and unticked in the standard layout: a layout that mails its letters shows it.
    EmailCheck = Named(new QCheckBox(QStringLiteral("E-mail Letters (if able)"), OutputSheet), "EmailCB");
    EmailCheck->setChecked(false);
    EmailCheck->setVisible(false);
    layout->addWidget(EmailCheck);
    auto* buttons = new QHBoxLayout;
    LettersButton = Named(new QPushButton(QStringLiteral("Print Letters"), OutputSheet), "LettersButton");
    LabelsButton = Named(new QPushButton(QStringLiteral("Print Labels"), OutputSheet), "LabelsButton");
    buttons->addWidget(LettersButton);
    buttons->addWidget(LabelsButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
    Pages->addWidget(OutputSheet);
    connect(LettersButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { PrintLetters(); }); });
    connect(LabelsButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { PrintLabels(); }); });
}

// The stack index is the page value. This holds only after the sheets are added, since an empty
// stack has index -1.
TBillingStatementEditForm::TPage TBillingStatementEditForm::CurrentPage() const {
    return TPage(Pages->currentIndex());
}

// Every page change passes here so that the caption and buttons match the page. It checks nothing
// itself: refusing to leave a page is up to Next and GoToPrinting.
void TBillingStatementEditForm::ShowPage(TPage page) {
    const TPage from = CurrentPage();
    // The unpaid-charge choice travels with the definition between the pages.
    if (from == BillingChargesPage && page != BillingChargesPage)
        ReadDefinition();
    Pages->setCurrentIndex(page);
    // The ampersand marks an access key and is taken out for the header: "&Members to be Billed"
    // shows as "Members to be Billed".
    HeaderPanel->setText(QString::fromLatin1(kPageCaptions[page]).remove(u'&'));
    bbBack->setEnabled(page != ListingPage);
    bbNext->setEnabled(page != OutputPage);
    PrintButton->setEnabled(page != OutputPage);
}

// Each page checks its own input before the wizard moves on; a plain return keeps the user on the
// page.
void TBillingStatementEditForm::Next() {
    switch (CurrentPage()) {
        case ListingPage:
            if (LeaveListing())
                ShowPage(BasicPage);
            return;
        case BasicPage:
            // Only the spin beside the chosen preset counts. ShowDefinition leaves the other at 0,
            // so changing from "exactly 3" to "or more" stops here until a number is entered.
            if ((ExactlyRadio->isChecked() && ExactlyMonthsSpin->value() < 1) ||
                (OrMoreRadio->isChecked() && OrMoreMonthsSpin->value() < 1)) {
                MessageDlg(kMonthsInArrears, mtError, mbOK);
                return;
            }
            ShowPage(BillingChargesPage);
            return;
        case BillingChargesPage:
            // A row still being edited must be posted first, because ShowPage then reads the
            // charges from the grid. If the grid refuses the row, the page stays open to mend it.
            if (ChargesGrid->Editing() && !ChargesGrid->Post())
                return;
            ShowPage(LetterOptionsPage);
            return;
        case LetterOptionsPage:
            ShowPage(OutputPage);
            return;
        case OutputPage:
            return;
    }
}

void TBillingStatementEditForm::Back() {
    const TPage page = CurrentPage();
    if (page == ListingPage)
        return;
    // The list is read again before it comes into view, with the definition being edited selected,
    // so that Next goes on with the same one.
    if (page == BasicPage)
        FillCodes(definition_.Code);
    ShowPage(TPage(page - 1));
}

// Skips the pages between but not what they depend on: from the listing the chosen definition is
// loaded or a new one created, and an open charge row is posted. If either fails, the page does
// not change.
void TBillingStatementEditForm::GoToPrinting() {
    if (CurrentPage() == ListingPage && !LeaveListing())
        return;
    if (ChargesGrid->Editing() && !ChargesGrid->Post())
        return;
    ShowPage(OutputPage);
}

// Makes definition_ the one the user asked for. False means nothing was chosen, or the new code
// was cancelled or refused, and the caller stays on the listing.
bool TBillingStatementEditForm::LeaveListing() {
    if (ExistingTemplateRadio->isChecked()) {
        if (!CodeList->currentItem())
            return false;
        UseDefinition(CodeList->currentItem()->text());
        return true;
    }
    return CreateDefinition();
}

// Asks for a code and stores a definition with default values under it at once, so it is in the
// list and the database before the user edits anything. A later Cancel does not take it out again.
bool TBillingStatementEditForm::CreateDefinition() {
    QString code;
    if (!InputQuery(QStringLiteral("New Billing Statement Code"), QStringLiteral("Enter code for new Billing Statement:"),
                    code))
        return false;
    code = code.trimmed();
    if (code.isEmpty())
        return false;
    if (code.size() > kCodeSize) {
        MessageDlg(QStringLiteral("The code is longer than %1 characters.").arg(kCodeSize), mtError, mbOK);
        return false;
    }
    TDatabase& database = RunScreenData().Database();
    TBillingDefinition existing;
    // A code that is already stored is not inserted a second time. After a yes the stored
    // definition is opened for editing as it is; after a no the user stays on the listing.
    if (LoadBillingDefinition(database, code, existing)) {
        if (MessageDlg(QStringLiteral("A query named ") + code +
                               QStringLiteral(" already exists.  Do you want to overwrite the existing information?"),
                       mtWarning, mbYesNo) != mrYes)
            return false;
        UseDefinition(code);
        return true;
    }
    // The definition being left is stored first, while the controls still hold its values. Only
    // then may definition_ be replaced and ShowDefinition overwrite the controls.
    KeepDefinition();
    definition_ = TBillingDefinition();
    definition_.Code = code;
    SaveBillingDefinition(database, definition_);
    FillCodes(code);
    ShowDefinition();
    emit DefinitionsChanged();
    return true;
}

// Opens the wizard at a given definition by setting up the listing and then taking the same path
// as the user's Next, which ends on the members page. Throws EBillingSelection when the code is no
// longer stored.
void TBillingStatementEditForm::EditDefinition(const QString& code) {
    ShowPage(ListingPage);
    FillCodes(code);
    // FillCodes selects the first row when the code is not found, so a current item alone proves
    // nothing and its text must be compared. Without this, another definition would be opened.
    if (!CodeList->currentItem() || CodeList->currentItem()->text() != code)
        throw EBillingSelection(QStringLiteral("The billing statement ") + code + QStringLiteral(" no longer exists."));
    ExistingTemplateRadio->setChecked(true);
    Next();
}

// Leaves a blank definition with no code; nothing is stored until LeaveListing asks for one.
void TBillingStatementEditForm::StartNewDefinition() {
    KeepDefinition();
    definition_ = TBillingDefinition();
    // The controls are reset before ShowPage, which reads them back when the charges page is being
    // left; otherwise the old definition's values would return into the new one.
    ShowDefinition();
    // Set before FillCodes, which switches to the existing template radio unless this one is
    // already on.
    NewTemplateRadio->setChecked(true);
    FillCodes();
    ShowPage(ListingPage);
}

void TBillingStatementEditForm::UseDefinition(const QString& code) {
    // The one being left is stored before another is loaded. Choosing the same code again reads it
    // afresh from the database, without storing the controls first.
    if (code != definition_.Code)
        KeepDefinition();
    // Loaded into a local first, so a code that has vanished throws with definition_ and the
    // controls still in agreement.
    TBillingDefinition loaded;
    if (!LoadBillingDefinition(RunScreenData().Database(), code, loaded))
        throw EBillingSelection(QStringLiteral("The billing statement ") + code + QStringLiteral(" no longer exists."));
    definition_ = loaded;
    ShowDefinition();
}

// Reloads the list and selects the given code, or the first row when it is empty or not found. It
// also sets the radios and buttons, so it has to be called after each insert or delete.
void TBillingStatementEditForm::FillCodes(const QString& select) {
    CodeList->clear();
    CodeList->addItems(BillingDefinitionCodes(RunScreenData().Database()));
    const QList<QListWidgetItem*> found = select.isEmpty() ? QList<QListWidgetItem*>()
                                                           : CodeList->findItems(select, Qt::MatchExactly);
    if (!found.isEmpty())
        CodeList->setCurrentItem(found.first());
    else if (CodeList->count() > 0)
        CodeList->setCurrentRow(0);
    // "Use Existing" needs a definition to use.
    const bool any = CodeList->count() > 0;
    ExistingTemplateRadio->setEnabled(any);
    // A new template choice made by the user survives a refill. With an empty list the new
    // template is the only choice left.
    if (any && !NewTemplateRadio->isChecked())
        ExistingTemplateRadio->setChecked(true);
    else if (!any)
        NewTemplateRadio->setChecked(true);
    for (QPushButton* b : {FirstButton, PriorButton, NextRecordButton, LastButton, DeleteButton})
        b->setEnabled(any);
}

void TBillingStatementEditForm::DeleteChosenDefinition() {
    QListWidgetItem* item = CodeList->currentItem();
    if (!item)
        return;
    // The text and, below, the row are taken before FillCodes clears the list, which deletes the
    // item.
    const QString code = item->text();
    if (MessageDlg(QStringLiteral("Delete record?"), mtConfirmation, mbOKCancel) != mrOk)
        return;
    DeleteBillingDefinition(RunScreenData().Database(), code);
    emit DefinitionsChanged();
    // If the deleted definition is also the one being edited, its code has to go from definition_;
    // otherwise the next KeepDefinition would store it again under the deleted code.
    if (definition_.Code == code) {
        definition_ = TBillingDefinition();
        ShowDefinition();
    }
    const int row = CodeList->currentRow();
    FillCodes();
    // Keeps the place in the list: with five rows, deleting row 1 selects the row that moved up to
    // 1, and deleting row 4 selects row 3, the new last one.
    if (CodeList->count() > 0)
        CodeList->setCurrentRow(qMin(row, CodeList->count() - 1));
}

// All three may be false: that is how a stored SELECT appears to a clerk, and then every selection
// control is disabled. The SQL text is shown to the administrator alone, and only while that
// method is chosen.
void TBillingStatementEditForm::UpdateMethodControls() {
    const bool preset = PresetMethodRadio->isChecked(), query = QueryMethodRadio->isChecked(),
               sql = SqlMethodRadio->isChecked() && isAdministrator_;
    for (QWidget* w : std::initializer_list<QWidget*>{AllActiveRadio, ExactlyRadio, OrMoreRadio, ExactlyMonthsSpin,
                                                      OrMoreMonthsSpin})
        w->setEnabled(preset);
    for (QWidget* w : std::initializer_list<QWidget*>{QueryFileEdit, BrowseQueryButton, NewQueryButton, EditQueryButton})
        w->setEnabled(query);
    SqlMemo->setVisible(sql);
    SqlMemo->setEnabled(sql);
}

// Runs after a click on a period box. All three spins go back to the working month's end,
// whichever box was clicked, and each is shown only while its box is ticked.
void TBillingStatementEditForm::UpdatePeriodControls() {
    const QDate target = MonthEnd(workingPeriod_);
    for (auto [box, spin] : {std::pair{BasicDuesCheck, BasicDuesSpin}, std::pair{ReinstatementCheck, ReinstatementSpin},
                             std::pair{WorkingDuesCheck, WorkingDuesSpin}}) {
        spin->setVisible(box->isChecked());
        spin->SetPeriodDate(target);
    }
    // The working paid-thru date is always shown while working dues are billed.
    if (WorkingDuesCheck->isChecked())
        ShowWorkPtdCheck->setChecked(true);
    // The tick forced by working dues is also locked. Unticking working dues unlocks the box but
    // leaves its tick for the user to clear.
    ShowWorkPtdCheck->setEnabled(!WorkingDuesCheck->isChecked());
}

// The code list needs both boxes. Disabling it leaves the ticks in place, so the selection is
// there again when the boxes are ticked once more.
void TBillingStatementEditForm::UpdateChargeControls() {
    SelectUnpaidCheck->setEnabled(UnpaidCheck->isChecked());
    UnpaidCodesList->setEnabled(UnpaidCheck->isChecked() && SelectUnpaidCheck->isChecked());
}

// Copies definition_ to the controls; ReadDefinition is its mirror. A field added to one has to be
// added to the other, or the value left on the control from the previous definition would be
// stored under this code.
void TBillingStatementEditForm::ShowDefinition() {
    const TBillingDefinition& d = definition_;
    const bool sql = d.QueryMethod == QStringLiteral("S") && isAdministrator_;
    if (d.QueryMethod == QStringLiteral("S") && !isAdministrator_) {
        // A stored SELECT still runs for a clerk, who cannot see it: no method is shown chosen.
        for (QRadioButton* r : {PresetMethodRadio, QueryMethodRadio, SqlMethodRadio}) {
            // An exclusive group does not let its checked button be unchecked, so exclusiveness is
            // lifted for the change and restored at once; the next click then chooses one method
            // as usual.
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        }
    } else
        (sql ? SqlMethodRadio : d.QueryMethod == QStringLiteral("Q") ? QueryMethodRadio : PresetMethodRadio)
                ->setChecked(true);
    (d.PresetMethod == QStringLiteral("R") ? ExactlyRadio : d.PresetMethod == QStringLiteral("O") ? OrMoreRadio : AllActiveRadio)
            ->setChecked(true);
    // Only the spin of the stored preset gets the months: 'R' with 3 shows 3 beside "exactly" and
    // 0 beside "or more".
    ExactlyMonthsSpin->setValue(d.PresetMethod == QStringLiteral("R") ? d.PresetMonths : 0);
    OrMoreMonthsSpin->setValue(d.PresetMethod == QStringLiteral("O") ? d.PresetMonths : 0);
    QueryFileEdit->setText(d.QueryFile);
    SqlMemo->setPlainText(d.SelectQuery);
    BasicDuesCheck->setChecked(d.IncludeBasicDues);
    ReinstatementCheck->setChecked(d.IncludeReinstatement);
    WorkingDuesCheck->setChecked(d.IncludeWorkingDues);
    DeathBenefitCheck->setChecked(d.IncludeDeathBenefit);
    // Set here because ticking a box from code emits no clicked signal, so UpdatePeriodControls
    // does not run.
    BasicDuesSpin->setVisible(d.IncludeBasicDues);
    ReinstatementSpin->setVisible(d.IncludeReinstatement);
    WorkingDuesSpin->setVisible(d.IncludeWorkingDues);
    ShowWorkPtdCheck->setChecked(d.AlwaysShowWorkPtd || d.IncludeWorkingDues);
    ShowWorkPtdCheck->setEnabled(!d.IncludeWorkingDues);
    UnpaidCheck->setChecked(d.UseUnpaidCharges);
    SelectUnpaidCheck->setChecked(d.SelectUnpaidCharges);
    // Every item is set both ways, so ticks left by the definition shown before are cleared.
    for (int i = 0; i < UnpaidCodesList->count(); ++i) {
        QListWidgetItem* item = UnpaidCodesList->item(i);
        item->setCheckState(d.UnpaidChargeCodes.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
    }
    // Called outright because toggled fires only when a state changes; a definition with the same
    // choices as the last one would not trigger it.
    UpdateMethodControls();
    UpdateChargeControls();
    ChargesGrid->SetCharges(d.AdditionalCharges);
    LetterTitleEdit->setText(d.LetterTitle);
    LetterTextMemo->setPlainText(d.LetterText);
    FinancialSecretaryCheck->setChecked(d.IncludeFinancialSecretary);
    NameFormatCombo->setCurrentIndex(d.NameFormat == QStringLiteral("L") ? 1 : 0);
    CreateAllCheck->setChecked(d.CreateAllStatements);
    CopeCheck->setChecked(d.IncludeCope);
}

// Writes the controls into definition_ in place and stores nothing; the code, which has no control
// here, stays as it is. KeepDefinition and PrintLetters call it so that they work with what is on
// the screen.
void TBillingStatementEditForm::ReadDefinition() {
    TBillingDefinition& d = definition_;
    // The third case keeps a stored SELECT for a clerk. He opens an 'S' definition with no method
    // ticked, so 'S' stays; if he ticks the preset method it becomes 'P'. Without this case,
    // merely opening and closing the window would turn the definition into a preset one.
    d.QueryMethod = QueryMethodRadio->isChecked() ? QStringLiteral("Q")
                    : SqlMethodRadio->isChecked() && isAdministrator_ ? QStringLiteral("S")
                    : (d.QueryMethod == QStringLiteral("S") && !PresetMethodRadio->isChecked())
                            ? d.QueryMethod
                            : QStringLiteral("P");
    d.PresetMethod = ExactlyRadio->isChecked() ? QStringLiteral("R") : OrMoreRadio->isChecked() ? QStringLiteral("O")
                                                                                                 : QStringLiteral("M");
    // The months come from the spin of the chosen preset, and "all active" stores 0 whatever the
    // spins show.
    d.PresetMonths = ExactlyRadio->isChecked() ? ExactlyMonthsSpin->value()
                     : OrMoreRadio->isChecked() ? OrMoreMonthsSpin->value()
                                                : 0;
    d.QueryFile = QueryFileEdit->text();
    // For anyone else the stored SELECT stays exactly as loaded and is not taken from the hidden
    // memo.
    if (isAdministrator_)
        d.SelectQuery = SqlMemo->toPlainText();
    d.IncludeBasicDues = BasicDuesCheck->isChecked();
    d.IncludeReinstatement = ReinstatementCheck->isChecked();
    d.IncludeWorkingDues = WorkingDuesCheck->isChecked();
    // isHidden() is true only when the box itself was hidden. isVisible() would also be false
    // whenever another page is in front, and the choice would be lost as soon as the wizard moved
    // on.
    d.IncludeDeathBenefit = DeathBenefitCheck->isChecked() && !DeathBenefitCheck->isHidden();
    d.AlwaysShowWorkPtd = ShowWorkPtdCheck->isChecked();
    d.UseUnpaidCharges = UnpaidCheck->isChecked();
    d.SelectUnpaidCharges = SelectUnpaidCheck->isChecked();
    // Emptied first because the ticked codes are appended; otherwise each reading would add them
    // again.
    d.UnpaidChargeCodes.clear();
    for (int i = 0; i < UnpaidCodesList->count(); ++i)
        if (UnpaidCodesList->item(i)->checkState() == Qt::Checked)
            d.UnpaidChargeCodes << UnpaidCodesList->item(i)->text();
    d.AdditionalCharges = ChargesGrid->Charges();
    d.LetterTitle = LetterTitleEdit->text();
    d.LetterText = LetterTextMemo->toPlainText();
    d.IncludeFinancialSecretary = FinancialSecretaryCheck->isChecked();
    d.NameFormat = NameFormatCombo->currentIndex() == 1 ? QStringLiteral("L") : QStringLiteral("F");
    d.CreateAllStatements = CreateAllCheck->isChecked();
    d.IncludeCope = CopeCheck->isChecked();
}

// Stores the working copy with its charges, as the screen shows it, whether or not anything
// changed. Its callers run it before definition_ or the controls are replaced, since it reads the
// controls first.
void TBillingStatementEditForm::KeepDefinition() {
    // An empty code means that no definition is open: at the start, after StartNewDefinition, or
    // after the open one was deleted.
    if (definition_.Code.isEmpty())
        return;
    ReadDefinition();
    SaveBillingDefinitionWithCharges(RunScreenData().Database(), definition_);
    emit DefinitionsChanged();
}

// Builds the statements from what is on the screen, offers the exceptions, prints the letters and
// then sends the e-mails. The definition is read but not stored here.
void TBillingStatementEditForm::PrintLetters() {
    if (definition_.Code.isEmpty())
        throw EBillingSelection(QStringLiteral("Billing Code Missing"));
    ReadDefinition();
    // With the restriction ticked but no code chosen, the run stops before anything is written.
    // While unpaid charges are off altogether the restriction has no effect, so an empty selection
    // is accepted.
    if (definition_.SelectUnpaidCharges && definition_.UseUnpaidCharges && definition_.UnpaidChargeCodes.isEmpty())
        throw EBillingSelection(QStringLiteral("No unpaid charges have been selected"));
    TDataForm& data = RunScreenData();
    TBillingRunSettings settings;
    settings.BasicDuesPeriod = BasicDuesSpin->PeriodDate();
    settings.ReinstatementPeriod = ReinstatementSpin->PeriodDate();
    settings.WorkingDuesPeriod = WorkingDuesSpin->PeriodDate();
    settings.WorkingPeriod = data.Options().DateValue(QStringLiteral("WorkingPeriod"));
    settings.DoSystemCouncil = data.MainFormSettings().DoSystemCouncil;
    settings.PayRateSourceLetter = data.MainFormSettings().PayRateSourceLetter();
    settings.CurrentDBCount = data.MainFormSettings().CurrentDBCount;
    // The participant option matters only while death benefit is in use.
    settings.UseNewDBParticipantField = !DeathBenefitCheck->isHidden() &&
                                        data.Options().IsOn(QStringLiteral("UseNewDBParticipantField"));
    settings.Sort = SortCombo->currentText();
    settings.EmailLetters = EmailCheck->isChecked();
    // Build asks this before it writes anything, and anything but OK ends the run. The English
    // locale groups the digits, so 1234 members reads as "1,234".
    run_->ConfirmMembers = [](int members) {
        return MessageDlg(QStringLiteral("You are about to print for up to ") + QLocale(QLocale::English).toString(members) +
                                  QStringLiteral(" members. Continue?"),
                          mtConfirmation, mbOKCancel) == mrOk;
    };
    // The result stays in last_ for PrintLabels and EmailLetters, which reach the written rows
    // through its report number.
    last_ = run_->Build(definition_, settings);
    // A run that was declined returns -1 and wrote nothing, so there is nothing to print.
    if (last_.ReportID < 0)
        return;
    // These members got no statement, so the user may stop before printing. Cancel leaves the run
    // in place, and its labels can still be printed; No goes on without the list.
    if (!last_.Exceptions.empty()) {
        const int answer = MessageDlg(QStringLiteral("There are %1 exceptions. View Exception Report?")
                                              .arg(last_.Exceptions.size()),
                                      mtWarning, mbYesNoCancel);
        if (answer == mrCancel)
            return;
        if (answer == mrYes) {
            QStringList lines;
            for (const TBillingException& e : last_.Exceptions)
                lines << e.Name + QStringLiteral("  ") + e.CardNumber + QStringLiteral("  ") + e.Problem;
            MessageDlg(QStringLiteral("Exception Report\n") + lines.join(u'\n'), mtInformation, mbOK);
        }
    }
    TArrearsReportRequest request;
    request.ReportFile = QStringLiteral("Billing.mrw");
    // Limits the report to the rows of this run: report number 57 gives the filter "Report_ID =
    // 57".
    request.Filters << QStringLiteral("Report_ID = %1").arg(last_.ReportID);
    // The printed letters are those of the members without an address; the others are e-mailed.
    if (EmailCheck->isChecked())
        request.Filters << QStringLiteral("Email_Address = BLANK");
    request.Labels = LetterLabels();
    request.Preview = PreviewCheck->isChecked();
    ShowArrearsReport(request);
    // Mailing comes last; if showing the report throws, no letter is sent.
    if (EmailCheck->isChecked())
        EmailLetters();
}

// Used for the printed report and for the mailing, so both carry the same office details, title
// and text. The definition's values are those of the last ReadDefinition; the billing date comes
// straight from its control.
QMap<QString, QString> TBillingStatementEditForm::LetterLabels() {
    TShellOptions& options = RunScreenData().Options();
    TBillingLetterOptions letter;
    letter.Local.LocalNumber = options.Value(QStringLiteral("LocalNumber"));
    // An office without a stored local number gets four zeros, so the label is not left empty.
    if (letter.Local.LocalNumber.isEmpty())
        letter.Local.LocalNumber = QStringLiteral("0000");
    letter.Local.Address1 = options.Value(QStringLiteral("Address1"));
    letter.Local.Address2 = options.Value(QStringLiteral("Address2"));
    letter.Local.City = options.Value(QStringLiteral("City"));
    letter.Local.State = options.Value(QStringLiteral("State"));
    letter.Local.Zip = options.Value(QStringLiteral("Zip"));
    letter.BillingDate = BillingDateEdit->date();
    letter.Title = definition_.LetterTitle;
    letter.Text = definition_.LetterText;
    letter.FinancialSecretary = options.Value(QStringLiteral("FinancialSecretary"));
    letter.BasicDues = definition_.IncludeBasicDues;
    letter.WorkingDues = definition_.IncludeWorkingDues;
    letter.ShowWorkPtd = definition_.AlwaysShowWorkPtd;
    letter.IncludeFinancialSecretary = definition_.IncludeFinancialSecretary;
    letter.IncludeCope = definition_.IncludeCope;
    return BillingLetterLabels(letter);
}

// Mails the letters of the run in last_ and needs an installed mailer. Without one it throws, by
// which time PrintLetters has already shown the report.
void TBillingStatementEditForm::EmailLetters() {
    IReceiptMailer* mailer = ReceiptMailer();
    if (!mailer)
        throw ENotInThisBuild(NotInThisBuildText(QStringLiteral("Sending e-mail")));
    TBillingLetterMailer letters(RunScreenData().Database(), *mailer);
    QStringList problems;
    // Problems are gathered while the letters go out and shown together afterwards, so a failure
    // does not open a dialog for each letter.
    letters.Problem = [&problems](const QString& problem) { problems << problem; };
    TBillingMailing mailing;
    mailing.ReportID = last_.ReportID;
    mailing.Title = definition_.LetterTitle;
    mailing.Text = definition_.LetterText;
    mailing.From = RunScreenData().Options().Value(QStringLiteral("EMailFrom"));
    mailing.Labels = LetterLabels();
    const int sent = letters.Send(mailing);
    if (!problems.isEmpty())
        MessageDlg(problems.join(u'\n'), mtError, mbOK);
    // The count is shown even after problems, so the user learns how many letters did go out.
    MessageDlg(TBillingLetterMailer::SentText(sent), mtInformation, mbOK);
}

// Prints from the rows of the last letter run and starts no new one. No e-mail filter is set here,
// so the labels are not limited to members whose letters were printed.
void TBillingStatementEditForm::PrintLabels() {
    // 0 covers no run yet, a run declined at the confirmation, and a run that wrote no statement.
    if (last_.Statements == 0) {
        MessageDlg(kLabelsFirst, mtError, mbOK);
        return;
    }
    TArrearsReportRequest request;
    request.ReportFile = QStringLiteral("BillLabels.mrw");
    request.Filters << QStringLiteral("Report_ID = %1").arg(last_.ReportID);
    request.Preview = PreviewCheck->isChecked();
    ShowArrearsReport(request);
}

// Order matters: the open charge row is posted before KeepDefinition reads the grid, and the work
// rows go last, since labels may be printed from them until the window closes.
void TBillingStatementEditForm::closeEvent(QCloseEvent* event) {
    if (!cancelled_) {
        // Pending edits are kept; a charge row that cannot be posted keeps the wizard open to mend it.
        if (ChargesGrid->Editing() && !ChargesGrid->Post()) {
            // The close is refused before anything is stored or removed, so the run and its rows
            // remain usable.
            event->ignore();
            return;
        }
        ShowingRunErrors([this] { KeepDefinition(); });
    }
    // Cleared so that a window shown again after Cancel stores its edits at the next ordinary
    // close.
    cancelled_ = false;
    // Done after Cancel as well: cancelling gives up the edits, but the rows of a run still have
    // to go.
    ShowingRunErrors([this] { run_->DeleteWorkRows(); });
    TScaledForm::closeEvent(event);
}
