/*
 * Applies the union edition's rules to the activity chooser. The member's paid-through date,
 * status and type, together with the activity type's FLAGS, decide which radio buttons are
 * disabled and which activity a transaction starts with. The same member data and the current
 * activity then steer the charges: their period, whether they are permitted, and the rights they
 * carry. Rights on an earlier unpaid dues charge are moved under the module's programmer-edit
 * mode. A rule exception opens the buttons again, except those denied to the role.
 */
#include "activities/edition/CustORVUActivityChoiceForm.h"

#include "activities/model/ActivityModel.h"
#include "components/controls/tvnRadioGroup.h"
#include "db/access/OneStatement.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include "framework/periods/Periods.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/Field.h"

#include <QFont>
#include <QPushButton>
#include <functional>
#include <utility>

using namespace activities;

namespace {

// Day 30000 of the date count and earlier stand for no date.
bool Known(const QDate& date) { return date.isValid() && date > QDate(1982, 2, 18); }

// Tested against a charge's CONTROL_FLAG; it has the same value as some activity FLAGS bits but
// belongs to another field.
constexpr int kUndeletableChargeBit = 4;
constexpr int kDuesDatesCanSkip = 4096;
constexpr int kContractCheckBit = 4;

// Puts the module's programmer-edit mode on for a scope and back as it was, through the switch the
// chooser was handed (none: nothing to switch).
class TProgrammerEdit {
public:
    // was_ is computed from set_, not from the moved-out parameter, so set_ must stay declared
    // before was_.
    explicit TProgrammerEdit(std::function<bool(bool)> set) : set_(std::move(set)), was_(set_ ? set_(true) : false) {}
    // Restoring in the destructor covers early returns and exceptions as well as the normal end.
    ~TProgrammerEdit() {
        if (set_)
            set_(was_);
    }

private:
    std::function<bool(bool)> set_;
    bool was_;
};

}  // namespace

TCustORVUActivityChoiceForm::TCustORVUActivityChoiceForm(TCustDuesActivityForm& screen, QWidget* choicePanel,
                                                         QWidget* entryPanel)
    : TCustomActivityChoiceForm(screen, choicePanel, entryPanel) {
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(13);
    ActivityChoiceActivityRadioGroup->setFont(font);
    connect(BreakRulesBtn, &QPushButton::clicked, this, [this] { BreakRulesBtnClick(); });
}

TCustORVUDuesActivityDataForm* TCustORVUActivityChoiceForm::Edition() {
    // Null when the module is not the edition's; callers check before use.
    return dynamic_cast<TCustORVUDuesActivityDataForm*>(&Module());
}

// A closed or empty member data set and a missing field all give an empty string, so the
// comparisons in the rules simply fail to match.
QString TCustORVUActivityChoiceForm::MemberText(const char* field) {
    TDataSet& member = MemberDataset();
    if (!member.Active() || member.IsEmpty())
        return {};
    TField* f = member.FindField(QString::fromLatin1(field));
    return f ? f->AsString().trimmed() : QString();
}

bool TCustORVUActivityChoiceForm::OptionOn(const char* name) { return Module().OptionIsOn(QString::fromLatin1(name)); }

bool TCustORVUActivityChoiceForm::PaidThruKnown() { return Known(Charges().GetPaidThruDate(QStringLiteral("D"))); }

int TCustORVUActivityChoiceForm::PeriodsBehind() {
    const QDate paidThru = Charges().GetPaidThruDate(QStringLiteral("D"));
    // The large number counts as far behind, so tests such as p < 4 fail and p > 3 succeeds. A
    // known date with no batch period also ends here, and then the arrears rule applies.
    if (!Known(paidThru) || !CurrentBatchPeriod.isValid())
        return 1000;
    // The office option wins, then the module's global period type, then "M". OptionValue is a
    // callback that may be unset, hence the test before the call.
    const QString text = Module().OptionValue ? Module().OptionValue(QStringLiteral("PeriodTypeStr")).trimmed() : QString();
    const TtvnPeriodType type =
        PeriodTypeFromString(text.isEmpty() ? (Module().GlobalPeriodTypeString.isEmpty() ? QStringLiteral("M")
                                                                                          : Module().GlobalPeriodTypeString)
                                            : text);
    return PeriodCount(type, paidThru, CurrentBatchPeriod);
}

// The text is filed under the row ActivityTypes() stands on, so that row must be the activity
// being tested when a rule calls this.
void TCustORVUActivityChoiceForm::SetHelpText(const QString& text) {
    // In memory only (the stored caption is shorter than these texts): the next rebuild drops it.
    SetRuleHelpText(ActivityTypes().FieldByName(QStringLiteral("ACTIVITY_CODE"))->AsString().trimmed().toUpper(), text);
}

bool TCustORVUActivityChoiceForm::HasUndeletableUnpaidDues() {
    TClientDataSet& unpaid = UnpaidChargeDataset();
    if (!unpaid.Active())
        return false;
    // A cursor cloned from the list sees the whole charge store: the unpaid ones are asked for.
    TClientDataSet scan;
    // Scanning a clone leaves the cursor of the shared unpaid list where it was.
    scan.CloneCursor(unpaid);
    scan.SetFilter(QStringLiteral("APPLIED = 'F'"));
    scan.SetFiltered(true);
    // The bit is masked out of the flag: a CONTROL_FLAG of 5 matches (5 & 4 = 4), one of 3 does
    // not (3 & 4 = 0).
    for (scan.First(); !scan.Eof(); scan.Next())
        if (scan.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString().trimmed() == QLatin1String("D") &&
            (scan.FieldByName(QStringLiteral("CONTROL_FLAG"))->AsInteger() & kUndeletableChargeBit))
            return true;
    return false;
}

// The rules run in order and the first that matches disables the activity, so at most one help
// text is set here. Several rules need a known paid-through date; without one they leave the
// activity enabled.
bool TCustORVUActivityChoiceForm::ActivityDisabledForMember(int flags) {
    if (TCustomActivityChoiceForm::ActivityDisabledForMember(flags))
        return true;
    const bool known = PaidThruKnown();
    const int p = PeriodsBehind();
    using namespace EditionFlag;
    if ((flags & PaidAhead) && known && p < 1)
        return true;
    // With p = 3 this disables the activity; with p = 4 it passes, and the arrears rule below
    // takes over if its bit is set.
    if ((flags & LessThanFourBehind) && known && p < 4)
        return true;
    if ((flags & InArrears) && known && p > 3) {
        SetHelpText(QStringLiteral("This member is in arrears and must be up to date."));
        return true;
    }
    // Strictly below zero: a member paid exactly to the batch period (p = 0) keeps the activity
    // here, while PaidAhead and UpToDate would disable it.
    if ((flags & AheadOfBatch) && known && p < 0)
        return true;
    if ((flags & UpToDate) && known && p < 1)
        return true;
    // The flag is tested first, so the charges are scanned just for activities that carry it.
    if ((flags & UndeletableDues) && HasUndeletableUnpaidDues()) {
        SetHelpText(QStringLiteral("This activity cannot be performed until past undeletable dues charges are paid."));
        return true;
    }
    const QString status = MemberText("MEMBER_STATUS_CODE");
    // No test for a known date: an unknown one counts as 1000 periods behind and so passes this
    // rule.
    if ((flags & WithdrawalOnly) && status != QLatin1String("Z") && p <= 3)
        return true;
    // An unknown date gives p = 1000 here too, so such a withdrawn "BA" member is refused.
    if ((flags & ReturnFromWithdrawal) && status == QLatin1String("W") &&
        MemberText("MEMBER_TYPE_CODE") == QLatin1String("BA") && p > 3) {
        SetHelpText(QStringLiteral("Members who are more than 90 days in arrears cannot be returned from withdrawal.  "
                                   "They must be reinitiated"));
        return true;
    }
    return false;
}

// Picks a code in steps, each working on the result of the one before: the base default, the
// arrears rules, the block on new transactions, and last whether the button is enabled. Changing
// the order changes the outcome.
QString TCustORVUActivityChoiceForm::GetDefaultActivity() {
    QString d = TCustomActivityChoiceForm::GetDefaultActivity();
    if (d.isEmpty())
        d = QStringLiteral("X");
    TCustORVUDuesActivityDataForm* edition = Edition();
    const QString status = MemberText("MEMBER_STATUS_CODE");
    const QString type = MemberText("MEMBER_TYPE_CODE");
    const bool arrears = edition && edition->InArrears();
    // Arrears replace just the plain "X"; a more specific default from the base stays.
    if (arrears && d == QLatin1String("X") && status == QLatin1String("A") &&
        (type == QLatin1String("A") || type == QLatin1String("BA")))
        d = QStringLiteral("R");
    if (arrears && d == QLatin1String("X") && status == QLatin1String("W") && type == QLatin1String("BA"))
        d = QStringLiteral("A");
    // For a blocked member "R" survives but the "A" chosen just above does not: status "W", type
    // "BA" in arrears goes from "X" to "A" and back to "X". A rule exception lifts this.
    if (Module().NewTransactionBlocked && !(edition && edition->RuleException()) && d != QLatin1String("R"))
        d = QStringLiteral("X");
    // Until they are set up for this transaction the buttons are the previous member's (all disabled
    // after a save): the fallback must read this member's.
    if (!CurrentActivityIsPosted()) {
        // A failure here must not stop the choice of a default, so it is swallowed and the code
        // goes on with the buttons as they are.
        try {
            if (!HasActivityButtons())
                FillRadioButtonList();
            SetupActivityRadioButtons(true, false);
        } catch (const std::exception&) {
            // The activity's set-up builds them again and reports what went wrong.
        }
    }
    // "X" is tried first, then the last enabled activity. The user is told whenever the default is
    // replaced.
    if (!ActivityButtonEnabled(d)) {
        const QString fallback =
            ActivityButtonEnabled(QStringLiteral("X")) ? QStringLiteral("X") : GetLastEnabledActivityCode();
        // With nothing enabled the default stays: the activity's set-up makes the screen read-only and
        // says why.
        if (fallback != kNoActivityCode) {
            Module().Tell(TDuesNote::Warning, DefaultActivityNotAvailableText());
            d = fallback;
        }
    }
    return d;
}

// Dues charged under activity "R" can run to the quarter's target date; this needs both the office
// option and the edition's module. Other cases use the batch period.
QDate TCustORVUActivityChoiceForm::GetChargePeriod(const QString& chargeCode) {
    if (CurrentActivityCode == QLatin1String("R") && chargeCode == QLatin1String("D") &&
        OptionOn("ChargeToEndOfPeriod") && Edition())
        return Edition()->GetTargetQuarterlyChargeThruDate();
    return CurrentBatchPeriod;
}

// A refusal by the base stands. Codes other than "PBF" are then permitted, and the fee itself is
// limited to one per card number, with exceptions for activity "A" and members without a card.
bool TCustORVUActivityChoiceForm::PermitThisCharge(const QString& chargeCode) {
    if (!TCustomActivityChoiceForm::PermitThisCharge(chargeCode))
        return false;
    if (chargeCode.trimmed().compare(QLatin1String("PBF"), Qt::CaseInsensitive) != 0)
        return true;
    const QString type = MemberText("MEMBER_TYPE_CODE");
    if (type != QLatin1String("A") && type != QLatin1String("AP"))
        return false;
    if (CurrentActivityCode == QLatin1String("A"))
        return true;
    // With no card number there is no earlier fee to match, so the query is skipped. Voided
    // transactions do not count, so a fee on one can be charged again.
    const QString card = MemberText("CARD_NUMBER");
    if (card.isEmpty())
        return true;
    // One statement with both values bound, never text put into the SQL.
    const int count = SelectOne(TCustDuesActivityDataForm::DatabaseAlias(),
                                QStringLiteral("Select count(*) from member_Transaction mt "
                                               "join payment p on p.transaction_table_ID = mt.transaction_Table_ID "
                                               "join charge c on c.payment_Table_ID = p.payment_Table_ID "
                                               "where c.charge_code = 'PBF' and mt.member_Table_ID = :MTID "
                                               "and mt.SNAP_CARD_NUMBER = :Card_Number and mt.voided = 'F'"),
                                {{QStringLiteral("MTID"), MemberDataset().FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger()},
                                 {QStringLiteral("Card_Number"), card}})
                          .toInt();
    return count <= 0;
}

// The extra bit is added to the flag and leaves the others alone: 4 becomes 4100 (4 | 4096).
void TCustORVUActivityChoiceForm::ChargeRightsSet(TClientDataSet& target, bool add) {
    if (!add)
        return;
    if (target.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString().trimmed() == QLatin1String("D") &&
        MemberText("MEMBER_TYPE_CODE") == QLatin1String("FP")) {
        TField* flag = target.FieldByName(QStringLiteral("CONTROL_FLAG"));
        flag->SetAsInteger(flag->AsInteger() | kDuesDatesCanSkip);
    }
}

// Finds the requirement row first, then the first matching charge, and changes that charge alone.
// If either list is closed or there is no 'D' requirement, nothing changes. Both cursors are left
// where the search stopped.
void TCustORVUActivityChoiceForm::MoveRightsOnEarlierDuesCharge(bool add, bool otherTransactionOnly) {
    TClientDataSet& unpaid = UnpaidChargeDataset();
    TClientDataSet* rows = &RequirementsCDS();
    if (!unpaid.Active() || !rows->Active())
        return;
    // The activity's first 'D' requirement row gives the rights.
    bool found = false;
    for (rows->First(); !rows->Eof(); rows->Next())
        if (rows->FieldByName(QStringLiteral("CHARGE_CODE"))->AsString().trimmed() == QLatin1String("D")) {
            found = true;
            // Leaving the loop here keeps the requirements cursor on the 'D' row that supplies the
            // rights; moving it before SetUserRightsOnCharge would supply another row's.
            break;
        }
    if (!found)
        return;
    TDataSet& transaction = TransactionDataset();
    // Stays a null value when no transaction is open.
    const QVariant openTransaction = transaction.Active() && !transaction.IsEmpty()
                                         ? transaction.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->Value()
                                         : QVariant();
    // Held until the method returns, so the Post below still runs in programmer-edit mode.
    TProgrammerEdit editing(HandOver().SetProgrammerEditFunction);
    for (unpaid.First(); !unpaid.Eof(); unpaid.Next()) {
        if (unpaid.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString().trimmed() != QLatin1String("D"))
            continue;
        // Passing false also accepts a charge of the open transaction.
        if (otherTransactionOnly && unpaid.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->Value() == openTransaction)
            continue;
        Charges().SetUserRightsOnCharge(unpaid, add);
        // Posts just when the rights step left the row in edit.
        if (unpaid.IsEditing())
            unpaid.Post();
        return;
    }
}

void TCustORVUActivityChoiceForm::ChargeCodeAdded(const QString& chargeCode) {
    TCustomActivityChoiceForm::ChargeCodeAdded(chargeCode);
    // Under "R" a new dues charge passes the requirement's rights to the first unpaid 'D' charge.
    if (CurrentActivityCode == QLatin1String("R") && chargeCode == QLatin1String("D"))
        MoveRightsOnEarlierDuesCharge(true, false);
}

void TCustORVUActivityChoiceForm::RemoveRightsOnExistingcharge(const QString& /*chargeCode*/) {
    // Unlike the giving side, this skips charges of the open transaction.
    MoveRightsOnEarlierDuesCharge(false, true);
}

// Opens a short list of codes again after the rules disabled them. Normally these are "X" and
// "CN"; under a rule exception they are "CN" and the transaction's own activity if it is "X" or
// "R".
void TCustORVUActivityChoiceForm::ReEnableSomeActivityButtons() {
    TCustORVUDuesActivityDataForm* edition = Edition();
    QStringList codes;
    if (edition && edition->RuleException()) {
        codes << QStringLiteral("CN");
        TDataSet& rows = TransactionDataset();
        const QString transaction = rows.Active() && !rows.IsEmpty()
                                        ? rows.FieldByName(QStringLiteral("ACTIVITY_CODE"))->AsString().trimmed()
                                        : QString();
        if (transaction == QLatin1String("X") || transaction == QLatin1String("R"))
            codes << transaction;
    } else {
        codes << QStringLiteral("X") << QStringLiteral("CN");
    }
    TtvnRadioGroup& group = *ActivityChoiceActivityRadioGroup;
    for (const QString& code : codes) {
        // LocateActivity must run first: it moves ActivityTypes() to the code's row, and both the
        // flags and the caption are read from there.
        if (!LocateActivity(code) || ExcludeActivityByFlags(ActivityTypes().FieldByName(QStringLiteral("FLAGS"))->AsInteger(), false))
            continue;
        // Items are matched by their full caption, so this must be built the same way as when the
        // list was filled. A caption not in the list gives -1 and is passed over.
        const int index = int(group.Items().indexOf(CompleteCaption(ActivityTypes())));
        if (index >= 0 && group.ItemState(index) != kDeniedToRole)
            group.SetItemState(index, kEnabled);
    }
}

// Asks the user, records the exception, then enables the buttons. A missing edition module or a
// "no" ends it with nothing changed.
void TCustORVUActivityChoiceForm::BreakRulesBtnClick() {
    TCustORVUDuesActivityDataForm* edition = Edition();
    if (!edition)
        return;
    if (!Module().Ask(TDuesQuestion::BreakActivityRules,
                      QStringLiteral("All activities will be available... Even if they don't make sense\rContinue?")))
        return;
    try {
        // Checks "$DUES_RULE_EXCEPTION" and writes the use to the audit; refused: nothing changes.
        edition->SetRuleException(true);
    } catch (const std::exception& e) {
        Module().Tell(TDuesNote::Error, ExceptionMessage(e));
        return;
    }
    // Reached once the exception was accepted. Items disabled by member rules are enabled, but a
    // role denial is a matter of rights and stays.
    TtvnRadioGroup& group = *ActivityChoiceActivityRadioGroup;
    for (int i = 0; i < group.Items().size(); ++i)
        if (group.ItemState(i) != kDeniedToRole)
            group.SetItemState(i, kEnabled);
}
