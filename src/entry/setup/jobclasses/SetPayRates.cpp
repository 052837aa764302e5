/*
 * Leads through four pages (target, scope, change, summary) to set new pay rates for members or
 * job classes. The widgets hold most of the state: Request reads them afresh for each run, and
 * only the looked-up code is kept apart, in Selection. Next checks a page before leaving it;
 * leaving the change page runs a preview that fills the summary, and Finish sends the request
 * again as the real run. Both runs go through RunChange, which leaves its rows in results_ for the
 * grid and the closing message.
 */
#include "entry/setup/jobclasses/SetPayRates.h"

#include "db/access/NoBDE.h"
#include "entry/arrears/EntryRunScreen.h"
#include "entry/setup/jobclasses/SelectionLookupDlg.h"
#include "entry/setup/jobclasses/SetupScreenSupport.h"
#include "dues/setup/jobclasses/JobClassRules.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/options/ShellOptions.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

const QString TAddPayRateForm::kMustSelect = QStringLiteral("You must make a selection before proceeding.");
const QString TAddPayRateForm::kNoJobClasses = QStringLiteral(
        "No Job Classes available for selection. You must set up job classes ('Other' menu, 'Local Job Classifications' "
        "item) before using this option.");
const QString TAddPayRateForm::kNoContracts = QStringLiteral(
        "No Contracts available for selection. You must set up job classes ('Other' menu, 'Contracts' item) before using "
        "this option.");

namespace {

// The values are used as indexes into Pages, so their order must match the order in which the
// constructor adds the pages. ShowPage and Back also compare and subtract them.
enum { kTypePage, kScopePage, kChangePage, kSummaryPage };

// Qt makes radio buttons with the same parent exclude each other, so the parent passed here
// decides which group a button belongs to.
QRadioButton* Radio(QWidget* parent, const char* name, const QString& caption) {
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(QString::fromLatin1(name));
    return radio;
}

// Starts disabled; KindChosen enables the field whose radio button is checked.
QLineEdit* Entry(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setEnabled(false);
    return edit;
}

// A missing rate gives an empty text, not a zero, so the grid tells "no rate" from a rate of 0.
// The flag tested is the one that belongs to the rate asked for.
QString Money(const TPayRateResult& row, bool newRate, int decimals) {
    if (newRate ? !row.HasNewRate : !row.HasBaseRate)
        return {};
    return (newRate ? row.NewRate : row.BaseRate).ToString(decimals);
}

}  // namespace

TAddPayRateForm::TAddPayRateForm(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("AddPayRateForm"));
    setWindowTitle(QStringLiteral("Add New Pay Rates"));
    // Qt deletes the form once it is closed, so it has to be created with new, and a pointer to it
    // must not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));

    auto* typePage = new QWidget(Pages);
    auto* type = new QVBoxLayout(typePage);
    type->addWidget(new QLabel(QStringLiteral("Update Pay Rates for:"), typePage));
    MembersRadio = Radio(typePage, "MembersRadio", QStringLiteral("Members"));
    JobClassesRadio = Radio(typePage, "JobClassesRadio", QStringLiteral("Job Classifications"));
    type->addWidget(MembersRadio);
    type->addWidget(JobClassesRadio);
    type->addStretch();
    Pages->addWidget(typePage);

    auto* scopePage = new QWidget(Pages);
    auto* scope = new QVBoxLayout(scopePage);
    // Both groups sit on the one scope page and ShowPage shows the one that fits the target. Each
    // has its own radio buttons, so a choice in one does not disturb the other.
    MemberChoices = new QGroupBox(QStringLiteral("Choose the Members whose Pay Rates you would like to update:"), scopePage);
    MemberChoices->setObjectName(QStringLiteral("MemberChoices"));
    auto* members = new QVBoxLayout(MemberChoices);
    AllMembersRadio = Radio(MemberChoices, "AllMembersRadio", QStringLiteral("All Members"));
    MemberJobClassRadio = Radio(MemberChoices, "MemberJobClassRadio",
                                QStringLiteral("Members with a Specific Job Class (you will be prompted to select the job class)"));
    MemberContractRadio = Radio(MemberChoices, "MemberContractRadio",
                                QStringLiteral("Members Covered by a Specific Contract (you will be prompted to select the contract)"));
    AllMembersRadio->setChecked(true);
    members->addWidget(AllMembersRadio);
    members->addWidget(MemberJobClassRadio);
    members->addWidget(MemberContractRadio);
    ClassChoices = new QGroupBox(QStringLiteral("Choose the Job Classes whose Pay Rates you would like to update:"), scopePage);
    ClassChoices->setObjectName(QStringLiteral("ClassChoices"));
    auto* classes = new QVBoxLayout(ClassChoices);
    AllClassesRadio = Radio(ClassChoices, "AllClassesRadio", QStringLiteral("All Job Classes"));
    ClassContractRadio = Radio(ClassChoices, "ClassContractRadio",
                               QStringLiteral("Job Classes Covered by a Specific Contract (you will be prompted to select the contract)"));
    AllClassesRadio->setChecked(true);
    classes->addWidget(AllClassesRadio);
    classes->addWidget(ClassContractRadio);
    scope->addWidget(MemberChoices);
    scope->addWidget(ClassChoices);
    scope->addStretch();
    Pages->addWidget(scopePage);

    auto* changePage = new QWidget(Pages);
    auto* change = new QVBoxLayout(changePage);
    change->addWidget(new QLabel(QStringLiteral("Choose the Effective Date for the new Rates:"), changePage));
    EffectiveDateEdit = new QDateEdit(changePage);
    EffectiveDateEdit->setObjectName(QStringLiteral("EffectiveDateEdit"));
    EffectiveDateEdit->setCalendarPopup(true);
    // The minimum date stands for "no date chosen": the special value text shows it as a blank,
    // and Next and Request compare against it. Changing the minimum or the starting date alone
    // would break that.
    EffectiveDateEdit->setMinimumDate(QDate(1900, 1, 1));
    EffectiveDateEdit->setSpecialValueText(QStringLiteral(" "));
    EffectiveDateEdit->setDate(EffectiveDateEdit->minimumDate());
    change->addWidget(EffectiveDateEdit, 0, Qt::AlignLeft);
    change->addWidget(new QLabel(QStringLiteral("How to Change Each Rate:"), changePage));
    // The pointers are taken by reference because the lambda assigns the form's own members. All
    // three radio buttons get changePage as parent, so they exclude each other, and none is
    // checked at the start.
    const auto kind = [&](QRadioButton*& radio, QLineEdit*& edit, const char* radioName, const char* editName, const QString& caption,
                          const QString& prompt) {
        radio = Radio(changePage, radioName, caption);
        edit = Entry(changePage, editName);
        auto* row = new QFormLayout;
        row->addRow(prompt, edit);
        change->addWidget(radio);
        change->addLayout(row);
    };
    kind(FlatRadio, FlatEdit, "FlatRadio", "FlatEdit",
         QStringLiteral("Set all selected Member or Job Class pay rates to the following fixed amount:"), QStringLiteral("Enter Flat Amount:"));
    kind(IncreaseRadio, IncreaseEdit, "IncreaseRadio", "IncreaseEdit",
         QStringLiteral("Increase all selected Member or Job Class pay rates by the following fixed amount (use negative amounts for a "
                        "decrease):"),
         QStringLiteral("Enter Increase Amount:"));
    kind(PercentRadio, PercentEdit, "PercentRadio", "PercentEdit",
         QStringLiteral("Increase all selected Member or Job Class pay rates by the following Percentage (use negative a percentage to "
                        "decrease):"),
         QStringLiteral("Enter Percentage:"));
    change->addStretch();
    Pages->addWidget(changePage);

    auto* summaryPage = new QWidget(Pages);
    auto* summary = new QVBoxLayout(summaryPage);
    TypeLabel = new QLabel(summaryPage);
    TypeLabel->setObjectName(QStringLiteral("TypeLabel"));
    ScopeLabel = new QLabel(summaryPage);
    ScopeLabel->setObjectName(QStringLiteral("ScopeLabel"));
    ChangeLabel = new QLabel(summaryPage);
    ChangeLabel->setObjectName(QStringLiteral("ChangeLabel"));
    EffectiveLabel = new QLabel(summaryPage);
    EffectiveLabel->setObjectName(QStringLiteral("EffectiveLabel"));
    for (QLabel* label : {TypeLabel, ScopeLabel, ChangeLabel, EffectiveLabel})
        summary->addWidget(label);
    // Columns and headings are left to FillResults, because they differ between members and job
    // classes.
    ResultGrid = new QTableWidget(summaryPage);
    ResultGrid->setObjectName(QStringLiteral("ResultGrid"));
    ResultGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ResultGrid->verticalHeader()->hide();
    ResultGrid->horizontalHeader()->setStretchLastSection(true);
    summary->addWidget(ResultGrid, 1);
    Pages->addWidget(summaryPage);
    layout->addWidget(Pages, 1);

    auto* buttons = new QHBoxLayout;
    BackButton = new QPushButton(QStringLiteral("< Back"), this);
    BackButton->setObjectName(QStringLiteral("BackButton"));
    NextButton = new QPushButton(QStringLiteral("Next >"), this);
    NextButton->setObjectName(QStringLiteral("NextButton"));
    FinishButton = new QPushButton(QStringLiteral("Finish"), this);
    FinishButton->setObjectName(QStringLiteral("FinishButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addStretch();
    for (QPushButton* button : {BackButton, NextButton, FinishButton, CancelButton})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    connect(BackButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { Back(); }); });
    connect(NextButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { Next(); }); });
    connect(FinishButton, &QPushButton::clicked, this, [this] { ShowingRunErrors([this] { Finish(); }); });
    connect(CancelButton, &QPushButton::clicked, this, &QWidget::close);
    // Connected once all three pairs exist, since KindChosen goes through all of them. Switching
    // from one kind to another fires toggled twice, once for the button going off and once for the
    // one coming on.
    for (QRadioButton* radio : {FlatRadio, IncreaseRadio, PercentRadio})
        connect(radio, &QRadioButton::toggled, this, [this] { KindChosen(); });

    // Needs the choice groups and the buttons, so it comes after they are built, and it gives the
    // form a defined page before the database is used.
    ShowPage(kTypePage);
    ShowingRunErrors([this] {
        TDatabase& database = setup_screens::Database();
        // Created before Begin, so that RunChange has it by the time a page can lead there.
        change_ = std::make_unique<TPayRateChange>(database);
        Begin(TShellOptions(database).IntValue(QStringLiteral("PayRateSource")));
    });
    resize(640, 480);
}

TAddPayRateForm::~TAddPayRateForm() = default;

int TAddPayRateForm::Page() const { return Pages->currentIndex(); }

// Presets the target from the option and tries to move on. With 2, Job Classifications is checked
// and the form opens on the scope page; with a value other than 1 or 2 neither is checked, so Next
// shows its message and stays on the first page.
void TAddPayRateForm::Begin(int payRateSource) {
    ShowPage(kTypePage);
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusiveness is
    // lifted while both are set and restored afterwards.
    MembersRadio->setAutoExclusive(false);
    JobClassesRadio->setAutoExclusive(false);
    MembersRadio->setChecked(payRateSource == 1);
    JobClassesRadio->setChecked(payRateSource == 2);
    MembersRadio->setAutoExclusive(true);
    JobClassesRadio->setAutoExclusive(true);
    Next();
}

// Sets the page and everything that depends on it together, so page changes should go through here
// and not through Pages directly.
void TAddPayRateForm::ShowPage(int page) {
    Pages->setCurrentIndex(page);
    // Back works from the change page on, so its button returns no further than the scope page.
    BackButton->setEnabled(page >= kChangePage);
    NextButton->setVisible(page != kSummaryPage);
    FinishButton->setVisible(page == kSummaryPage);
    // Enables Finish each time the summary is shown, including after a trip back and a new
    // preview.
    FinishButton->setEnabled(page == kSummaryPage);
    MemberChoices->setVisible(MembersRadio->isChecked());
    ClassChoices->setVisible(JobClassesRadio->isChecked());
}

// Entries are kept when going back, but moving forward again repeats the checks, the lookup and
// the preview.
void TAddPayRateForm::Back() {
    if (Page() > kTypePage)
        ShowPage(Page() - 1);
}

// Each case leaves the page unchanged when its check fails, and the failing check has already told
// the person why.
void TAddPayRateForm::Next() {
    switch (Page()) {
        case kTypePage:
            if (!MembersRadio->isChecked() && !JobClassesRadio->isChecked()) {
                ShowMessage(TPayRateChange::kChooseTarget);
                return;
            }
            ShowPage(kScopePage);
            return;
        case kScopePage:
            if (LeavePage2())
                ShowPage(kChangePage);
            return;
        case kChangePage:
            // The minimum date is the blank one, so it counts as no date.
            if (!EffectiveDateEdit->date().isValid() || EffectiveDateEdit->date() == EffectiveDateEdit->minimumDate()) {
                ShowMessage(TPayRateChange::kNeedDate);
                return;
            }
            // The summary is shown only after a preview has passed the checks, so its grid belongs
            // to the values just entered.
            if (!RunChange(true))
                return;
            FillSummary();
            ShowPage(kSummaryPage);
            return;
        default:
            return;
    }
}

// An empty result covers an empty table, a cancelled lookup and OK without a row. A message has
// been shown in each case, so the caller only needs to stay where it is.
QString TAddPayRateForm::ChooseFrom(const QString& caption, const QString& sql, const QString& emptyMessage) {
    TQuery q;
    q.SetDatabaseName(setup_screens::Database().DatabaseName);
    q.SetSQLText(sql);
    q.Open();
    QVector<QPair<QString, QString>> rows;
    // Fields are read by position: the query must deliver the code first and the description
    // second.
    for (q.First(); !q.Eof(); q.Next())
        rows.append({q.Fields().Field(0)->AsString(), q.Fields().Field(1)->AsString()});
    q.Close();
    if (rows.isEmpty()) {
        ShowMessage(emptyMessage);
        return {};
    }
    // The value returned by exec can be ignored, because Chosen checks the dialog's result itself.
    TSelectionLookupDlg lookup(caption, rows, this);
    lookup.exec();
    const QString chosen = lookup.Chosen();
    if (chosen.isEmpty())
        ShowMessage(kMustSelect);
    return chosen;
}

// Settles Selection to match the scope: "All", or a code from a lookup that opens each time the
// page is left with a specific scope. A failed lookup returns false and leaves the earlier
// Selection in place.
bool TAddPayRateForm::LeavePage2() {
    const bool members = MembersRadio->isChecked();
    const bool byClass = members && MemberJobClassRadio->isChecked();
    // The hidden group keeps its checked button, so the target decides which group is asked. For
    // job classes by contract, byClass is false and byContract true, and the contract lookup
    // opens.
    const bool byContract = members ? MemberContractRadio->isChecked() : ClassContractRadio->isChecked();
    if (!byClass && !byContract) {
        Selection = QStringLiteral("All");
        return true;
    }
    // The job class list takes classes whose inactive flag is null, 'F' or empty, so a class
    // without a flag counts as active.
    const QString chosen =
            byClass ? ChooseFrom(QStringLiteral("Job Class Lookup"),
                                 QStringLiteral("select JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION from JOB_CLASS_CODE where COALESCE(INACTIVE_CLASS, "
                                                "'F') in ('F', '') order by JOB_CLASS_CODE"),
                                 kNoJobClasses)
                    : ChooseFrom(QStringLiteral("Contract Lookup"),
                                 QStringLiteral("select CONTRACT_CODE, DESCRIPTION from CONTRACT order by CONTRACT_CODE"), kNoContracts);
    if (chosen.isEmpty())
        return false;
    Selection = chosen;
    return true;
}

// Builds the request from the widgets without changing anything, so the preview, the summary and
// the final run agree as long as the entries stay the same.
TPayRateRequest TAddPayRateForm::Request() const {
    TPayRateRequest r;
    r.Target = MembersRadio->isChecked() ? TPayRateTarget::Members : JobClassesRadio->isChecked() ? TPayRateTarget::JobClasses : TPayRateTarget::None;
    const bool members = r.Target == TPayRateTarget::Members;
    // When neither test holds, Scope keeps the value the request starts with. As in LeavePage2,
    // only the group of the chosen target is read.
    if (members && MemberJobClassRadio->isChecked())
        r.Scope = TPayRateScope::JobClass;
    else if (members ? MemberContractRadio->isChecked() : ClassContractRadio->isChecked())
        r.Scope = TPayRateScope::Contract;
    r.Selection = Selection;
    // A blank date leaves EffectiveDate unset and does not send the year 1900 on.
    if (EffectiveDateEdit->date() != EffectiveDateEdit->minimumDate())
        r.EffectiveDate = EffectiveDateEdit->date();
    r.Kind = FlatRadio->isChecked()       ? TPayRateChangeKind::FlatAmount
             : IncreaseRadio->isChecked() ? TPayRateChangeKind::FlatIncrease
             : PercentRadio->isChecked()  ? TPayRateChangeKind::Percentage
                                          : TPayRateChangeKind::None;
    // Flat amount and increase share AmountText, and Kind tells them apart. With Percentage chosen
    // and 3 entered, AmountText is empty, since KindChosen cleared the other fields, and
    // PercentText is "3".
    r.AmountText = FlatRadio->isChecked() ? FlatEdit->text() : IncreaseEdit->text();
    r.PercentText = PercentEdit->text();
    return r;
}

// Check comes before Run, so a refused request shows its message and leaves results_ and the grid
// from the previous run. The preview flag is passed on to Run and is the only difference between
// the two calls.
bool TAddPayRateForm::RunChange(bool preview) {
    const TPayRateRequest request = Request();
    const QString refusal = TPayRateChange::Check(request);
    if (!refusal.isEmpty()) {
        ShowMessage(refusal);
        return false;
    }
    results_ = change_->Run(request, preview);
    // Reached only when Run returned, so Runs and LastRunWasPreview describe completed runs.
    ++Runs;
    LastRunWasPreview = preview;
    FillResults();
    return true;
}

// Rebuilds the whole grid from results_. The target sets the shape: five columns and 2 decimals
// for members, six columns and 4 decimals for job classes, whose rows begin with the code.
void TAddPayRateForm::FillResults() {
    const bool members = MembersRadio->isChecked();
    const int decimals = members ? 2 : 4;
    // Clearing also removes the headings, which is why they are set again at each run.
    ResultGrid->clear();
    ResultGrid->setColumnCount(members ? 5 : 6);
    ResultGrid->setHorizontalHeaderLabels(members ? QStringList{QStringLiteral("Name"), QStringLiteral("Prev Rate"), QStringLiteral("Prev Eff Date"),
                                                                QStringLiteral("New Rate"), QStringLiteral("Message")}
                                                  : QStringList{QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Prev Rate"),
                                                                QStringLiteral("Prev Effective Date"), QStringLiteral("New Rate"),
                                                                QStringLiteral("Message")});
    ResultGrid->setRowCount(int(results_.size()));
    for (int row = 0; row < int(results_.size()); ++row) {
        const TPayRateResult& r = results_[size_t(row)];
        QStringList texts;
        if (!members)
            texts << r.Key;
        // The order must follow the headings above. A member row has name, previous rate, previous
        // date, new rate and message; a job class row has the key in front, which shifts the rest
        // by one.
        texts << r.Name << Money(r, false, decimals) << DateToText(r.BaseDate) << Money(r, true, decimals) << r.Message;
        for (int column = 0; column < texts.size(); ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            // The test is made for the result, not the column, so a failed row is red across all
            // its cells.
            if (!r.IsOk())
                item->setBackground(QColor(Qt::red));
            ResultGrid->setItem(row, column, item);
        }
    }
}

// Describes the request beside the preview. Amounts appear as typed, without formatting: an
// increase entered as 0.5 reads "Increase each rate by $0.5".
void TAddPayRateForm::FillSummary() {
    const TPayRateRequest r = Request();
    const bool members = r.Target == TPayRateTarget::Members;
    TypeLabel->setText(members ? QStringLiteral("Update Member Pay Rates") : QStringLiteral("Update Job Class Pay Rates"));
    switch (r.Scope) {
        case TPayRateScope::All: ScopeLabel->setText(members ? QStringLiteral("All Members") : QStringLiteral("All Classes")); break;
        case TPayRateScope::JobClass: ScopeLabel->setText(QStringLiteral("Job Class ") + Selection); break;
        case TPayRateScope::Contract: ScopeLabel->setText(QStringLiteral("Contract ") + Selection); break;
    }
    switch (r.Kind) {
        case TPayRateChangeKind::FlatAmount: ChangeLabel->setText(QStringLiteral("Set all rates to ") + r.AmountText); break;
        case TPayRateChangeKind::FlatIncrease: ChangeLabel->setText(QStringLiteral("Increase each rate by $") + r.AmountText); break;
        case TPayRateChangeKind::Percentage: ChangeLabel->setText(QStringLiteral("Increase each rate by ") + r.PercentText + u'%'); break;
        case TPayRateChangeKind::None: ChangeLabel->clear(); break;
    }
    EffectiveLabel->setText(QStringLiteral("Effective ") + DateToText(r.EffectiveDate));
}

// Runs the request anew and does not reuse the preview's rows, so the outcome reflects the data at
// this moment. If the request is refused, the buttons stay as they are and the person can go back.
void TAddPayRateForm::Finish() {
    if (Page() != kSummaryPage || !RunChange(false))
        return;
    // The change is made once; the grid now shows what it did.
    FinishButton->setEnabled(false);
    // Back has to be blocked too: returning and pressing Next would show the summary through
    // ShowPage, which enables Finish again and would allow a second run.
    BackButton->setEnabled(false);
    ShowMessage(TPayRateChange::CompletionMessage(results_));
}

// Brings all three pairs in line with the radio buttons at each toggle. The fields not chosen are
// emptied, so an amount typed for one kind is lost on switching and cannot slip into the request
// for another.
void TAddPayRateForm::KindChosen() {
    const std::pair<QRadioButton*, QLineEdit*> kinds[] = {{FlatRadio, FlatEdit}, {IncreaseRadio, IncreaseEdit}, {PercentRadio, PercentEdit}};
    for (const auto& [radio, edit] : kinds) {
        const bool chosen = radio->isChecked();
        QFont font = radio->font();
        font.setBold(chosen);
        radio->setFont(font);
        // Enabled before the focus is set, because a disabled field cannot take it.
        edit->setEnabled(chosen);
        if (chosen)
            edit->setFocus();
        else
            edit->clear();
    }
}
