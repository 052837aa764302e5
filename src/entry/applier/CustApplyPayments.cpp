/*
 * Runs the payment applier from a dialog whose rule boxes mirror the applier's rules. Build makes
 * the controls and seeds the boxes from a throwaway applier; OK makes a new applier, copies the
 * boxes into it, sets the target and periods of the chosen mode and calls Run. During the run the
 * applier calls back into the dialog through its Host pointer. The mode number, the index in
 * RadioGroup1, ties the parts together: it decides which inputs are enabled, whether OK is enabled
 * and what the run covers. The control pointers have no value until Build has run.
 */
#include "entry/applier/CustApplyPayments.h"

#include "components/search/tvnDBLookupDlg.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/NoBDESession.h"
#include "db/access/OneStatement.h"
#include "db/connection/ProgramDatabaseName.h"
#include "framework/options/CustMainOption.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "framework/periods/Periods.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace dues;

namespace {

// Null when there is no option form yet, so callers must test the result.
TtvnOptionItem* Option(const QString& name) { return GlobalOptionForm() ? FindOption(name) : nullptr; }
// A missing option gives an invalid QDate, which the callers test with isValid() before using it
// as a bound or default.
QDate OptionDate(const QString& name) {
    TtvnOptionItem* item = Option(name);
    return item ? item->AsDate() : QDate();
}
// The fixed English locale groups thousands the same way on each workstation: 1234 becomes
// "1,234".
QString Count(int n) { return QLocale(QLocale::English).toString(n); }

}  // namespace

// The controls are not built here: in this constructor the virtual MakeApplier would still be this
// class's own, and the boxes would show the wrong defaults for a derived dialog.
TCustomApplyPaymentsForm::TCustomApplyPaymentsForm(QWidget* parent, TDatabase* database)
    : QDialog(parent), database_(database) {
    setObjectName(QStringLiteral("ApplyPaymentsForm"));
    setWindowTitle(QStringLiteral("Apply Payments to Charges"));
    // Without a database given, the program's own is looked up. Later steps still test database_
    // for null.
    if (!database_)
        database_ = Session().FindDatabase(ProgramDatabaseName());
}

TCustomApplyPaymentsForm::~TCustomApplyPaymentsForm() = default;

void TCustomApplyPaymentsForm::showEvent(QShowEvent* event) {
    // Does nothing when a derived constructor has already built the controls; otherwise they must
    // exist before the window is shown.
    Build();
    QDialog::showEvent(event);
}

// Build takes the box defaults from this object and BitBtn1Click runs it, so one override changes
// both together.
std::unique_ptr<TCustomPaymentApplier> TCustomApplyPaymentsForm::MakeApplier(TDatabase& database) {
    return std::make_unique<TCustomPaymentApplier>(database);
}

void TCustomApplyPaymentsForm::Build() {
    if (built_)
        return;
    // Set before any control is made, so that a second call, for instance from showEvent while an
    // error box is open, cannot build the controls twice.
    built_ = true;
    settingUp_ = true;
    auto* layout = new QVBoxLayout(this);
    auto* modes = new QGroupBox(QStringLiteral("Payment &Selection"), this);
    auto* modeLayout = new QGridLayout(modes);
    // The order of the captions fixes the mode numbers 0 to 3 that ChosenMode returns and that
    // ModeChanged, UpdateButtons and BitBtn1Click test.
    const char* captions[] = {"One Batch", "One Member", "One Period", "All"};
    for (int i = 0; i < 4; ++i) {
        RadioGroup1[i] = new QRadioButton(QString::fromLatin1(captions[i]), modes);
        modeLayout->addWidget(RadioGroup1[i], i, 0);
        // A switch toggles two buttons, one off and one on; only the one going on is acted upon.
        connect(RadioGroup1[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ModeChanged();
        });
    }
    BatchLookup = new QComboBox(modes);
    BatchLookup->setObjectName(QStringLiteral("BatchLookup"));
    modeLayout->addWidget(BatchLookup, 0, 1);
    auto* memberRow = new QHBoxLayout;
    MemberLookup = new QLineEdit(modes);
    MemberLookup->setReadOnly(true);
    MemberButton = new QPushButton(QStringLiteral("..."), modes);
    memberRow->addWidget(MemberLookup);
    memberRow->addWidget(MemberButton);
    modeLayout->addLayout(memberRow, 1, 1);
    ApplyPeriodSpin = new TtvnDBPeriodSpin(modes);
    ApplyPeriodSpin->setObjectName(QStringLiteral("ApplyPeriodSpin"));
    modeLayout->addWidget(ApplyPeriodSpin, 2, 1);
    layout->addWidget(modes);

    TApplierRules rules;
    // This applier is made only to read its rules and is dropped at once. Without a database the
    // boxes show the defaults of TApplierRules itself.
    if (database_)
        rules = MakeApplier(*database_)->Rules;  // the edition's defaults
    auto* allow = new QGroupBox(QStringLiteral("Allow payment of Charge under the following conditions:"), this);
    auto* allowLayout = new QVBoxLayout(allow);
    auto box = [&](QVBoxLayout* to, const char* caption, bool checked) {
        auto* b = new QCheckBox(QString::fromLatin1(caption), this);
        b->setChecked(checked);
        to->addWidget(b);
        return b;
    };
    // The caption states the opposite of the rule, so the value is inverted: MatchPeriod true
    // leaves the box unticked. BitBtn1Click inverts it back.
    cbPeriods = box(allowLayout, "Payment Period <> Charge Period", !rules.MatchPeriod);
    cbFirstOnly = box(allowLayout, "Only attempt to pay first applicable charge", rules.FirstApplicableChargeOnly);
    cbNegativeCharges = box(allowLayout, "Charge can be negative", rules.PayNegativeCharges);
    cbShort = box(allowLayout, "Payment Amount < Charge Amount", rules.ShortForChargeOK);
    cbPartialPayment = box(allowLayout, "Payment Amount > Charge Amount", rules.PartialPaymentOK);
    layout->addWidget(allow);
    auto* credit = new QGroupBox(QStringLiteral("Rules for using existing credit:"), this);
    auto* creditLayout = new QVBoxLayout(credit);
    cbAddPositive = box(creditLayout, "Add positive credit balance", rules.AddPositiveCredits);
    cbSubtractNegative = box(creditLayout, "Subtract negative balance", rules.SubtractNegativeCredits);
    cbDoNotUseCredit = box(creditLayout, "Do not use credit", false);
    cbCreatePaymentBatch = box(creditLayout, "Create new payment batch", false);
    cbCreatePaymentBatch->setToolTip(QStringLiteral("Pay charges from a new batch of payments. You must use credit."));
    cbCreatePaymentBatch->setVisible(false);
    layout->addWidget(credit);
    // Connected to clicked, not toggled, because CreditBoxChanged calls setChecked on these boxes;
    // clicked comes only from the user, so the handler does not call itself.
    for (QCheckBox* b : {cbAddPositive, cbSubtractNegative, cbDoNotUseCredit, cbNegativeCharges})
        connect(b, &QCheckBox::clicked, this, [this, b] { CreditBoxChanged(b); });

    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(MemberButton, &QPushButton::clicked, this, [this] { MemberButtonClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // The activated signal comes only from a choice by the user, so filling the list does not
    // trigger it. UpdateButtons is called as well because checking a button that is already
    // checked emits no toggled signal, and OK would stay disabled.
    connect(BatchLookup, &QComboBox::activated, this, [this] { RadioGroup1[0]->setChecked(true); UpdateButtons(); });
    ApplyPeriodSpin->OnUserChangedPeriod = [this](QObject*, const QString&, const QString&) {
        if (!settingUp_)
            RadioGroup1[2]->setChecked(true);
    };

    // A failure to read the batches is shown and building goes on, so the other modes remain
    // usable.
    try {
        LoadBatches();
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
    try {
        // The option's period type, bounded by the open periods, on the default period.
        TtvnOptionItem* type = Option(QStringLiteral("PeriodTypeStr"));
        const QString letter = type ? type->AsString().trimmed() : QString();
        // Only the first letter of the option counts, and an empty or missing option means "M".
        // The type must be set before the bounds, which are turned into text according to it.
        ApplyPeriodSpin->SetPeriodType(PeriodTypeFromString(letter.isEmpty() ? QStringLiteral("M") : letter.left(1)));
        const QDate first = OptionDate(QStringLiteral("FirstOpenPeriod")), last = OptionDate(QStringLiteral("LastOpenPeriod"));
        if (first.isValid())
            ApplyPeriodSpin->SetMinValue(PeriodToString(ApplyPeriodSpin->PeriodType(), first));
        if (last.isValid())
            ApplyPeriodSpin->SetMaxValue(PeriodToString(ApplyPeriodSpin->PeriodType(), last));
        const QDate initial = OptionDate(QStringLiteral("DefaultPeriod"));
        const QDate working = OptionDate(QStringLiteral("WorkingPeriod"));
        // The first valid date wins: the default period, then the working period, then today.
        ApplyPeriodSpin->SetPeriodDate(initial.isValid() ? initial : working.isValid() ? working : QDate::currentDate());
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
    // Checked only now because the toggled handler reaches UpdateButtons, which reads the rule
    // boxes, the period spin and OK; all of them must exist by then.
    RadioGroup1[0]->setChecked(true);
    ModeChanged();
    settingUp_ = false;
}

void TCustomApplyPaymentsForm::LoadBatches() {
    // Cleared before the database test, so that without a database the list is empty rather than
    // stale.
    BatchLookup->clear();
    if (!database_)
        return;
    TLiteQuery q;
    q.SetDatabaseName(database_->DatabaseName);
    const QDate first = OptionDate(QStringLiteral("FirstOpenPeriod")), last = OptionDate(QStringLiteral("LastOpenPeriod"));
    QString sql = QStringLiteral("select TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_DATE, BATCH_OWNER from TRANSACTION_BATCH");
    QStringList where;
    // Each bound is added to the statement and bound further down under the same test, so text and
    // parameters always agree. With only the last open period set, the clause is "where
    // BATCH_PERIOD <= :LASTOPEN"; with neither, all batches are listed.
    if (first.isValid())
        where << QStringLiteral("BATCH_PERIOD >= :FIRSTOPEN");
    if (last.isValid())
        where << QStringLiteral("BATCH_PERIOD <= :LASTOPEN");
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    q.SetSQLText(sql + QStringLiteral(" order by BATCH_DATE desc"));
    if (first.isValid())
        q.ParamByName(QStringLiteral("FIRSTOPEN")).SetAsDate(first);
    if (last.isValid())
        q.ParamByName(QStringLiteral("LASTOPEN")).SetAsDate(last);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        // Fields are read by position, so the order of the select list matters: 0 is the batch
        // key, kept as the item's data for the run, and 1 to 3 make up the visible text.
        const auto& f = q.Fields();
        BatchLookup->addItem(QStringLiteral("%1  %2  %3").arg(f.Field(1)->AsString(),
                                                              f.Field(2)->IsNull() ? QString() : f.Field(2)->AsDateTime().date().toString(QStringLiteral("MM/dd/yyyy")),
                                                              f.Field(3)->AsString()),
                             f.Field(0)->AsInteger());
    }
    q.Close();
    // A combo box selects the first item added to it when it was empty. Taking that back makes the
    // user choose a batch, and OK stays disabled until then.
    BatchLookup->setCurrentIndex(-1);
}

// Returns -1 while no button is checked, which is the case during the first part of Build.
int TCustomApplyPaymentsForm::ChosenMode() const {
    for (int i = 0; i < 4; ++i)
        if (RadioGroup1[i]->isChecked())
            return i;
    return -1;
}

// Only the input belonging to the mode is enabled; mode 3 needs none.
void TCustomApplyPaymentsForm::ModeChanged() {
    const int mode = ChosenMode();
    BatchLookup->setEnabled(mode == 0);
    MemberLookup->setEnabled(mode == 1);
    MemberButton->setEnabled(mode == 1);
    ApplyPeriodSpin->setEnabled(mode == 2);
    UpdateButtons();
}

// Keeps "Do not use credit" and the two credit boxes exclusive. Ticking it clears both; ticking
// either of them clears it; unticking the last of them ticks it. With both credit boxes ticked,
// unticking one leaves the other and changes nothing else. The negative charge box only needs the
// button update at the end.
void TCustomApplyPaymentsForm::CreditBoxChanged(QCheckBox* box) {
    if (box == cbDoNotUseCredit && cbDoNotUseCredit->isChecked()) {
        cbAddPositive->setChecked(false);
        cbSubtractNegative->setChecked(false);
    } else if (box == cbAddPositive || box == cbSubtractNegative) {
        if (box->isChecked())
            cbDoNotUseCredit->setChecked(false);
        else if (!cbAddPositive->isChecked() && !cbSubtractNegative->isChecked())
            cbDoNotUseCredit->setChecked(true);
    }
    UpdateButtons();
}

void TCustomApplyPaymentsForm::UpdateButtons() {
    const int mode = ChosenMode();
    // A new batch needs mode All and a usable credit rule: positive credits, or negative charges
    // together with negative balances. Subtracting negative balances alone is not enough.
    const bool batchable = mode == 3 && (cbAddPositive->isChecked() ||
                                         (cbNegativeCharges->isChecked() && cbSubtractNegative->isChecked()));
    cbCreatePaymentBatch->setEnabled(batchable);
    // Disabling does not untick a box, and BitBtn1Click copies the tick whether or not the box is
    // enabled, so it is cleared here.
    if (!batchable)
        cbCreatePaymentBatch->setChecked(false);
    // Each mode needs its target: a batch text, a member key other than 0 or a period text. All
    // needs nothing, and with no mode chosen OK is disabled.
    BitBtn1->setEnabled((mode == 0 && !BatchLookup->currentText().isEmpty()) || (mode == 1 && memberTableID_ != 0) ||
                        (mode == 2 && !ApplyPeriodSpin->text().trimmed().isEmpty()) || mode == 3);
}

void TCustomApplyPaymentsForm::MemberButtonClick() {
    try {
        TtvnDBLookupDlg search(this);
        search.SearchFormClassName = QStringLiteral("TtvnMemberSearchForm");
        search.DataBaseName = database_ ? database_->DatabaseName : ProgramDatabaseName();
        search.DataField = QStringLiteral("MEMBER_TABLE_ID");
        search.Caption = QStringLiteral("Choose Member");
        int chosen = 0;
        QString name;
        // The handler copies key and name out of the row while the search has it at hand; the
        // locals it captures by reference live until SearchAndGo has returned.
        search.OnAfterRecordSelection = [&](QObject*, TDataSet& row) {
            if (TField* key = row.FindField(QStringLiteral("MEMBER_TABLE_ID")))
                chosen = key->AsInteger();
            TField* first = row.FindField(QStringLiteral("FIRST_NAME"));
            TField* last = row.FindField(QStringLiteral("LAST_NAME"));
            name = (first ? first->AsString() : QString()) + u' ' + (last ? last->AsString() : QString());
        };
        // A search that reports no success, or a row without a key, leaves the earlier member in
        // place.
        if (search.SearchAndGo() && chosen != 0)
            ChooseMember(chosen, name);
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
}

void TCustomApplyPaymentsForm::ChooseMember(int memberTableID, const QString& name) {
    // The key must be stored before the button is checked, because the toggled handler evaluates
    // OK from it. The call to UpdateButtons at the end covers a second choice while One Member is
    // already checked, when no signal comes.
    memberTableID_ = memberTableID;
    MemberLookup->setText(name);
    RadioGroup1[1]->setChecked(true);
    UpdateButtons();
}

// Any answer other than Yes counts as a refusal.
bool TCustomApplyPaymentsForm::ConfirmRun(const QString& question) {
    return MessageDlg(question, mtConfirmation, mbYesNo) == mrYes;
}

void TCustomApplyPaymentsForm::Progress(int position, int, const QString&) {
    // Pending window messages every ten members, so that the window repaints.
    if (position % 10 == 0)
        QApplication::processEvents();
}

void TCustomApplyPaymentsForm::BitBtn1Click() {
    try {
        if (!database_)
            throw EDatabaseError(QStringLiteral("The database is not open."));
        // Each run gets a new applier, so no counters or targets carry over from an earlier
        // attempt. A rule without a box here keeps the value MakeApplier gave it.
        auto applier = MakeApplier(*database_);
        TApplierRules& r = applier->Rules;
        r.MatchPeriod = !cbPeriods->isChecked();
        r.FirstApplicableChargeOnly = cbFirstOnly->isChecked();
        r.AddPositiveCredits = cbAddPositive->isChecked();
        r.SubtractNegativeCredits = cbSubtractNegative->isChecked();
        r.PayNegativeCharges = cbNegativeCharges->isChecked();
        r.ShortForChargeOK = cbShort->isChecked();
        r.PartialPaymentOK = cbPartialPayment->isChecked();
        r.DoNotUseCredit = cbDoNotUseCredit->isChecked();
        r.CreatePaymentBatch = cbCreatePaymentBatch->isChecked();
        // A plain pointer suffices: the applier is local to this method, so the dialog outlives
        // it.
        applier->Host = this;
        applier->DebugLog = [](const QString& line) { MainOptionFormShell().LogDebugMessage(line); };
        // A missing option reads as an empty string, not as an error.
        applier->OptionValue = [](const QString& name) {
            TtvnOptionItem* item = Option(name);
            return item ? item->AsString() : QString();
        };
        const QDate working = OptionDate(QStringLiteral("WorkingPeriod"));
        applier->WorkingPeriod = working;
        switch (ChosenMode()) {
        case 0: {
            applier->Mode = TApplyMode::OneBatch;
            applier->TargetBatchID = BatchLookup->currentData().toString();
            // The run takes its periods from the chosen batch, not from the working period. The
            // key goes to the applier as text but to the query as a number.
            const QVariant period = SelectOne(*database_,
                                              QStringLiteral("select BATCH_PERIOD from TRANSACTION_BATCH "
                                                             "where TRANSACTION_BATCH_TABLE_ID = :B"),
                                              {{QStringLiteral("B"), BatchLookup->currentData().toInt()}});
            applier->BatchPeriod = applier->ChargePeriod = period.toDate();
            break;
        }
        case 1:
            applier->Mode = TApplyMode::OneMember;
            applier->TargetMemberID = memberTableID_;
            applier->BatchPeriod = applier->ChargePeriod = working;
            break;
        case 2: {
            applier->Mode = TApplyMode::OnePeriod;
            applier->BatchPeriod = applier->ChargePeriod = ApplyPeriodSpin->PeriodDate();
            break;
        }
        default:
            applier->Mode = TApplyMode::All;
            applier->BatchPeriod = applier->ChargePeriod = working;
            break;
        }
        // When Run returns false there are no counts to show, and the dialog stays open with its
        // settings for another try.
        if (!applier->Run())
            return;
        const TApplierCounters& c = applier->Counters;
        MessageDlg(QStringLiteral("Reconciliation of Payments with Charges is complete.\r\n\r\nCharges Paid: ") +
                       Count(c.ChargesDone) + QStringLiteral("\r\nPayments Applied: ") + Count(c.PaymentsDone) +
                       QStringLiteral("\r\nCredits Used: ") + Count(c.CreditsDone) + QStringLiteral("\r\nHistory Changed: ") +
                       Count(c.HistoryDone) + QStringLiteral("\r\nPaid-Thru Dates Changed: ") + Count(c.PaidthruDone),
                   mtInformation, mbOK);
        accept();
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
}
