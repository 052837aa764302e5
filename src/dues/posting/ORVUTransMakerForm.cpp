/*
 * Adds the edition's dues rules to the base transaction engine, mostly by calling the base step
 * and then adjusting the row it prepared. The activity code, its subcode and the charge code steer
 * nearly every branch, and they are shared state, as are the paid-through date remembered before
 * the transaction and the old initiation date. Member and payment-date changes are made in memory
 * and written by the posting steps, while dues-fund amounts, rates, batch errors and new members
 * go to the database directly. Payment dates must be updated before the transaction is posted,
 * because the audit records use a date saved there.
 */
#include "dues/posting/ORVUTransMakerForm.h"

#include "db/access/NoBDEErrors.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/crypto/SSNUtils.h"
#include "dues/posting/BatchReportServices.h"
#include "dues/records/DuesExceptions.h"
#include "framework/periods/Periods.h"
#include "platform/data/Field.h"

namespace dues {

namespace {

// Written to the detail and audit records in place of an old date that is empty.
const QString kZeroDateText = QStringLiteral("12/30/1899");
const QString kMember = QStringLiteral("MEMBER");
const QString kStatus = QStringLiteral("MEMBER_STATUS_CODE");

QString OrZeroDate(const QString& text) { return text.isEmpty() ? kZeroDateText : text; }

}  // namespace

TORVUTransMakerForm::TORVUTransMakerForm(TDatabase& updateDatabase) : TCustomTransMakerForm(updateDatabase) {}

// A type set on the engine for this transaction wins over the one stored with the member.
QString TORVUTransMakerForm::DuesMemberType() const {
    return MemberType.isEmpty() ? MemberText(QStringLiteral("MEMBER_TYPE_CODE")) : MemberType;
}

// Picks the date the dues months are counted from: the effective date first, then the transaction
// period. EffectiveDate is used when its text is filled as well, so a date left behind after the
// text was cleared is ignored. The result can be invalid when neither source gives a date.
QDate TORVUTransMakerForm::BasePeriod() const {
    const QDate effective = EffectiveDate.isValid() && !EffectiveDateStr.isEmpty() ? EffectiveDate.date() : TextDate(EffectiveDateStr);
    if (effective.isValid())
        return effective;
    return TransPeriodDate.isValid() ? TransPeriodDate.date() : TextDate(TransPeriodDateStr);
}

// Runs from GetMemberInfoFromTableID before the select is built. The snapshots, status checks and
// type tests in this class read these columns, and one that is not marked here may be absent from
// the row.
void TORVUTransMakerForm::SetMemberFieldFlags() {
    for (const char* column : {"MEMBER_STATUS_CODE", "JOB_CLASS_CODE", "LAST_NAME", "FIRST_NAME", "MI", "NAME_SUFFIX",
                               "DUES_TYPE_CODE", "MEMBER_TYPE_CODE", "CARD_NUMBER", "INITIATION_DATE", "LAST_NAME_MIXED",
                               "FIRST_NAME_MIXED", "NAME_SUFFIX_MIXED"})
        MarkMemberField(QString::fromLatin1(column));
    if (!NormalizeCreditBalance)
        MarkMemberField(QStringLiteral("CREDIT_BALANCE"));
}

void TORVUTransMakerForm::SetTransactionBatchFields() {
    Transaction_Batch_SW.Set(QStringLiteral("PRINT_BA_RECEIPTS"), PrintBAReceipts ? QStringLiteral("T") : QStringLiteral("F"));
}

// A "Rate Change" batch is turned down before the base is called, so no batch is made for it.
bool TORVUTransMakerForm::CreateTransactionBatch(const QString& BatchName, const QString& BatchType) {
    if (BatchType == QStringLiteral("Rate Change"))
        return false;
    return TCustomTransMakerForm::CreateTransactionBatch(BatchName, BatchType);
}

void TORVUTransMakerForm::MakeTransaction() {
    // GetMemberPaymentDateInfo fills this date when it is invalid, so clearing it lets the next
    // dues transaction remember its own. With the switch off, the date of the first transaction is
    // kept across the following ones.
    if (ResetBasicPaidThruVariable)
        BasicPaidThruBeforeTransaction = QDate();
    OfficialReceipt = false;
    TCustomTransMakerForm::MakeTransaction();
}

// Runs after the base has filled the transaction row and overrides some of its columns.
void TORVUTransMakerForm::UpdateTransaction() {
    TCustomTransMakerForm::UpdateTransaction();
    // The change from "X" to "V" is made on a copy and on the row. ActivityCode stays "X", so the
    // later branches that test it still see a plain payment.
    QString activity = ActivityCode;
    if (activity == QStringLiteral("X") && PaymentAmount.IsZero()) {
        activity = QStringLiteral("V");
        Member_Transaction_SW.Set(QStringLiteral("ACTIVITY_CODE"), activity);
    }
    QString display = (activity == QStringLiteral("X") || activity == QStringLiteral("V")) ? QString() : activity;
    // A special code replaces the display text even for "X" and "V", which otherwise show none. It
    // is cleared after use so that it applies to one transaction.
    if (!SpecialDisplayCode.isEmpty()) {
        display = SpecialDisplayCode;
        SpecialDisplayCode.clear();
    }
    Member_Transaction_SW.Set(QStringLiteral("DISPLAY_CODE"), display.isEmpty() ? QVariant() : QVariant(display));
    // This is the first value of the flag, taken from the charge code alone.
    // SetOfficialReceiptOnTransaction compares against it later.
    const bool official = ChargeCode == QStringLiteral("D") || ChargeCode == QStringLiteral("I");
    Member_Transaction_SW.Set(QStringLiteral("OFFICIAL_RECEIPT"), official ? QStringLiteral("T") : QStringLiteral("F"));
    // Without an effective date the transaction period takes its place, and if that is invalid too
    // the column becomes null.
    if (EffectiveDateStr.isEmpty()) {
        const QDate period = TransPeriodDate.isValid() ? TransPeriodDate.date() : TextDate(TransPeriodDateStr);
        Member_Transaction_SW.Set(QStringLiteral("EFFECTIVE_DATE"), period.isValid() ? QVariant(period) : QVariant());
    }
    // Copies the member's details into the transaction row, so that it keeps them as they were
    // even if the member changes later. Empty text is stored as null.
    auto snap = [this](const char* column, const char* from) {
        const QString value = MemberText(QString::fromLatin1(from));
        Member_Transaction_SW.Set(QString::fromLatin1(column), value.isEmpty() ? QVariant() : QVariant(value));
    };
    snap("SNAP_LAST_NAME", "LAST_NAME_MIXED");
    snap("SNAP_FIRST_NAME", "FIRST_NAME_MIXED");
    snap("SNAP_CARD_NUMBER", "CARD_NUMBER");
    snap("SNAP_MEMBER_TYPE", "MEMBER_TYPE_CODE");
    snap("SNAP_MEMBER_ID", "MEMBER_ID");
    snap("SNAP_NAME_SUFFIX", "NAME_SUFFIX_MIXED");
    snap("SNAP_MI", "MI");
}

// After the base has posted, writes the detail and audit records that belong to the activity. In
// most branches the old and new status are implied by the activity code and not read from the
// member, whose row may already hold the new status. "H", for example, is recorded as "A" to "W".
void TORVUTransMakerForm::PostTransaction() {
    TCustomTransMakerForm::PostTransaction();
    const QString& sub = ActivitySubcode;
    if (ActivityCode == QStringLiteral("A")) {
        CreateActivityDetailRecord(QStringLiteral("New_Member_Status"), QStringLiteral("A"));
        CreateAutoAuditRecord(kMember, kStatus, QStringLiteral("W"), QStringLiteral("A"));
    } else if (ActivityCode == QStringLiteral("H")) {
        CreateActivityDetailRecord(QStringLiteral("Old_Member_Status"), QStringLiteral("A"));
        CreateActivityDetailRecord(QStringLiteral("New_Member_Status"), QStringLiteral("W"));
        CreateAutoAuditRecord(kMember, kStatus, QStringLiteral("A"), QStringLiteral("W"));
    } else if (ActivityCode == QStringLiteral("T")) {
        CreateActivityDetailRecord(QStringLiteral("Old_Member_Status"), QStringLiteral("A"));
        CreateActivityDetailRecord(QStringLiteral("New_Member_Status"), sub);
        CreateAutoAuditRecord(kMember, kStatus, QStringLiteral("A"), sub);
    } else if (ActivityCode == QStringLiteral("I") || ActivityCode == QStringLiteral("Q")) {
        // A subcode of two or more characters is recorded as a local number padded to four places:
        // "57" becomes "0057". A longer one is kept whole, since rightJustified does not cut by
        // default.
        if (sub.size() > 1)
            CreateActivityDetailRecord(QStringLiteral("OLD_LOCAL_NUMBER"), sub.rightJustified(4, u'0'));
        if (!sub.isEmpty()) {
            CreateActivityDetailRecord(QStringLiteral("New_Member_Status"), QStringLiteral("A"));
            CreateAutoAuditRecord(kMember, kStatus, sub, QStringLiteral("A"));
        }
    } else if (ActivityCode == QStringLiteral("CN") && sub == QStringLiteral("IR")) {
        CreateAutoAuditRecord(kMember, QStringLiteral("INACTIVE_RECORD"), QStringLiteral("F"), QStringLiteral("T"));
    } else if (ActivityCode == QStringLiteral("CN") && sub == QStringLiteral("IS")) {
        CreateAutoAuditRecord(kMember, kStatus, QStringLiteral("IP"), QStringLiteral("I"));
    } else if (ActivityCode == QStringLiteral("N")) {
        // Decides on the records that belong to a changed card. NEW_CARD_NUMBER is written either
        // way, but the issued mark and the CARD_NUMBER audit need a real change.
        const bool newCard = NewCardNumber != OldCardNumber;
        CreateActivityDetailRecord(QStringLiteral("INITIATION_AMOUNT"), QString::number(InitiationAmount.ToDouble(), 'f', 2));
        if (newCard)
            CreateActivityDetailRecord(QStringLiteral("ISSUED_NEW_CARD_NUMBER"), QStringLiteral("True"));
        CreateActivityDetailRecord(QStringLiteral("NEW_CARD_NUMBER"), NewCardNumber);
        CreateActivityDetailRecord(QStringLiteral("NEW_MEMBER_TYPE_CODE"), MemberType);
        CreateActivityDetailRecord(QStringLiteral("NEW_MEMBER_STATUS"), QStringLiteral("A"));
        // OldInitDateStr is filled by UpdateMemberPaymentDateInfo when the initiation charge is
        // handled. A member without such a date is audited as coming from 12/30/1899.
        CreateAutoAuditRecord(kMember, QStringLiteral("INITIATION_DATE"), OrZeroDate(OldInitDateStr), EffectiveDateStr);
        CreateAutoAuditRecord(kMember, kStatus, OldStatusCode, QStringLiteral("A"));
        if (newCard)
            CreateAutoAuditRecord(kMember, QStringLiteral("CARD_NUMBER"), OldCardNumber, NewCardNumber);
    }
}

void TORVUTransMakerForm::UpdateSnapshot() {
    TCustomTransMakerForm::UpdateSnapshot();
    // Name and suffix share one column. Trimming removes the joining blank when either is empty,
    // so "SMITH" without a suffix stays "SMITH".
    const QString last = (MemberText(QStringLiteral("LAST_NAME")) + QLatin1Char(' ') + MemberText(QStringLiteral("NAME_SUFFIX"))).trimmed();
    auto set = [this](const char* column, const QString& value) {
        Snapshot_SW.Set(QString::fromLatin1(column), value.isEmpty() ? QVariant() : QVariant(value));
    };
    set("LAST_NAME", last);
    set("FIRST_NAME", MemberText(QStringLiteral("FIRST_NAME")));
    set("CARD_NUMBER", MemberText(QStringLiteral("CARD_NUMBER")));
    set("MEMBER_TYPE", MemberText(QStringLiteral("MEMBER_TYPE_CODE")));
}

// Turns the activity into changes of the member's status and inactive flag. They go through
// SetMemberValue and so reach the table when PostMemberinfo runs. The first matching branch wins,
// which makes the order of the tests significant.
void TORVUTransMakerForm::UpdateMemberInfo() {
    TCustomTransMakerForm::UpdateMemberInfo();
    const QString& sub = ActivitySubcode;
    if (ActivityCode == QStringLiteral("X")) {
        SetMemberValue(QStringLiteral("INACTIVE_RECORD"), QStringLiteral("F"));
    } else if (ActivityCode == QStringLiteral("A")) {
        SetMemberValue(kStatus, QStringLiteral("A"));
        SetMemberValue(QStringLiteral("INACTIVE_RECORD"), QStringLiteral("F"));
    } else if (ActivityCode == QStringLiteral("H")) {
        SetMemberValue(kStatus, QStringLiteral("W"));
        DeleteUnpaidDuesCharges();
    } else if (ActivityCode == QStringLiteral("N")) {
        SetMemberValue(kStatus, QStringLiteral("A"));
    } else if (ActivityCode == QStringLiteral("CN") && sub == QStringLiteral("IR")) {
        SetMemberValue(QStringLiteral("INACTIVE_RECORD"), QStringLiteral("T"));
        DeleteUnpaidDuesCharges();
    } else if (ActivityCode == QStringLiteral("CN") && sub == QStringLiteral("IS")) {
        SetMemberValue(kStatus, QStringLiteral("I"));
        DeleteUnpaidDuesCharges();
    } else if (ActivityCode == QStringLiteral("T") && sub == QStringLiteral("I")) {
        // This branch stands before the general one for "T", because "I" is also a single
        // character and would otherwise skip the removal of charges. Here the removal depends on
        // DeleteOldCharges, unlike for "CN" with "IS".
        SetMemberValue(kStatus, QStringLiteral("I"));
        if (DeleteOldCharges)
            DeleteUnpaidDuesCharges();
    } else if (ActivityCode == QStringLiteral("T") && sub.size() == 1) {
        // The subcode itself becomes the status. A longer subcode matches no branch and leaves the
        // status alone.
        SetMemberValue(kStatus, sub);
    } else if ((ActivityCode == QStringLiteral("I") || ActivityCode == QStringLiteral("Q")) && sub.size() == 1) {
        // A single character is required here as well: "I" with "W" sets the status to "A", while
        // "I" with "0057" changes nothing.
        SetMemberValue(kStatus, QStringLiteral("A"));
    }
}

void TORVUTransMakerForm::GetMemberPaymentDateInfo() {
    TCustomTransMakerForm::GetMemberPaymentDateInfo();
    // Keeps the first valid paid-through date seen for dues. Reading the row again after its dates
    // have moved does not replace it, and InsertCharge relies on that to judge whether the months
    // are in order.
    if (ChargeCode == QStringLiteral("D") && !BasicPaidThruBeforeTransaction.isValid() && HasPaymentDateRow())
        BasicPaidThruBeforeTransaction = PaymentDateField(QStringLiteral("PAID_THRU_DATE"));
}

// Moves both dates together in the row held in memory. An invalid date clears them, and without a
// row nothing happens, so callers that need a row must start one first.
void TORVUTransMakerForm::SetDates(const QDate& NewDate) {
    if (!HasPaymentDateRow())
        return;
    const QVariant value = NewDate.isValid() ? QVariant(NewDate) : QVariant();
    SetRowValue(Member_Payment_Date_SW, QStringLiteral("CHARGE_THRU_DATE"), value);
    SetRowValue(Member_Payment_Date_SW, QStringLiteral("PAID_THRU_DATE"), value);
}

// Must run before SetDates: it reads the old dates from the current row, and afterwards they would
// equal the new ones. Empty old dates are recorded as 12/30/1899.
void TORVUTransMakerForm::CreateDateChangeAudit(const QDate& NewDate) {
    const QString newText = DateText(NewDate);
    CreateActivityDetailRecord(QStringLiteral("OLD_CHARGE_THRU_DATE"), OrZeroDate(DateText(PaymentDateField(QStringLiteral("CHARGE_THRU_DATE")))));
    CreateActivityDetailRecord(QStringLiteral("NEW_CHARGE_THRU_DATE"), newText);
    CreateActivityDetailRecord(QStringLiteral("OLD_PAID_THRU_DATE"), OrZeroDate(DateText(PaymentDateField(QStringLiteral("PAID_THRU_DATE")))));
    CreateActivityDetailRecord(QStringLiteral("NEW_PAID_THRU_DATE"), newText);
    CreateActivityDetailRecord(QStringLiteral("SAVED_OLD_DATES"), QStringLiteral("True"));
}

// Applies five rules in turn after the base. They are not exclusive: a later rule sees the dates
// an earlier one has set and may replace them. Each rule tests for a payment-date row or starts
// one, because SetDates does nothing without it.
void TORVUTransMakerForm::UpdateMemberPaymentDateInfo() {
    TCustomTransMakerForm::UpdateMemberPaymentDateInfo();
    const QDate monthBefore = IncPeriod(ptMonthly, -1, true, BasePeriod());
    // Unlike BasePeriod, this does not fall back to the transaction period. Rules 4 and 5 use it
    // as it is, and an invalid date would clear both dates.
    const QDate effective = EffectiveDate.isValid() && !EffectiveDateStr.isEmpty() ? EffectiveDate.date() : TextDate(EffectiveDateStr);
    // 1. Dues on return from withdrawal.
    if (ChargeCode == QStringLiteral("D") && ActivityCode == QStringLiteral("A") && HasPaymentDateRow()) {
        const QDate paid = PaymentDateField(QStringLiteral("PAID_THRU_DATE"));
        // Moves a member who has fallen behind, but leaves one who is paid ahead. With a base
        // period in June, paid through March moves to May, while paid through July stays.
        if (!paid.isValid() || paid < monthBefore) {
            CreateDateChangeAudit(monthBefore);
            SetDates(monthBefore);
        }
    }
    // 2. Working dues start the month before the charge period.
    const QDate chargePeriod = ChargePeriodDate.isValid() && !ChargePeriodDateStr.isEmpty() ? ChargePeriodDate.date()
                                                                                             : TextDate(ChargePeriodDateStr);
    if (ChargeCode == QStringLiteral("W") && !ChargePeriodDateStr.isEmpty()) {
        // The row is started first, since SetDates would otherwise skip the change. The new date
        // counts from the charge period, not from the base period, and replaces even a later one.
        if (!HasPaymentDateRow())
            StartPaymentDateRow(QStringLiteral("W"));
        SetDates(IncPeriod(ptMonthly, -1, true, chargePeriod));
    }
    // 3. Consecutive dues months.
    const QString type = DuesMemberType();
    if (ChargeCode == QStringLiteral("D") && (type == QStringLiteral("NM") || type == QStringLiteral("FP")) &&
        !ForceConsecutiveMonths && HasPaymentDateRow()) {
        const QDate paid = PaymentDateField(QStringLiteral("PAID_THRU_DATE"));
        const QDate charged = PaymentDateField(QStringLiteral("CHARGE_THRU_DATE"));
        // One date that is missing or behind is enough to move both. After rule 1 has moved them
        // they already equal monthBefore, so this test then fails and nothing is done twice.
        if (!paid.isValid() || !charged.isValid() || paid < monthBefore || charged < monthBefore)
            SetDates(monthBefore);
    }
    // 4. Dues on transfer in, for a member without a dues row.
    if (ActivityCode == QStringLiteral("I") && ChargeCode == QStringLiteral("D") && !HasPaymentDateRow()) {
        // The order is fixed: start the row, record its dates, then set the new ones. Rule 5
        // follows the same order for dues.
        StartPaymentDateRow(QStringLiteral("D"));
        CreateDateChangeAudit(effective);
        SetDates(effective);
    }
    // 5. New member.
    if (ActivityCode == QStringLiteral("N")) {
        if (ChargeCode == QStringLiteral("D")) {
            if (!HasPaymentDateRow())
                StartPaymentDateRow(QStringLiteral("D"));
            // This comes after rule 3, so for a new member the effective date is what remains,
            // even if that rule has just moved the dates to the month before.
            CreateDateChangeAudit(effective);
            SetDates(effective);
        } else if (ChargeCode == QStringLiteral("I")) {
            if (!HasPaymentDateRow())
                StartPaymentDateRow(QStringLiteral("I"));
            // Saved before SetDates overwrites it, because PostTransaction needs the former date
            // for the INITIATION_DATE audit.
            OldInitDateStr = DateText(PaymentDateField(QStringLiteral("PAID_THRU_DATE")));
            SetDates(effective);
        }
    }
}

void TORVUTransMakerForm::PostMemberPaymentDateInfo() {
    // The pointer shows that MakeCharge took the dues-fund path. It is set back to the usual row
    // here so that the next transaction does not work on the dues-fund dataset, and the base step
    // is skipped.
    if (ChargeCode == QStringLiteral("DF") && MemberPaymentDateDS == &MemberPaymentDateSDS) {
        // The dues-fund row was written when the charge was made.
        if (MemberPaymentDateSDS.IsEditing())
            MemberPaymentDateSDS.Post();
        MemberPaymentDateDS = &Member_Payment_Date_SW;
        return;
    }
    TCustomTransMakerForm::PostMemberPaymentDateInfo();
}

// Other charges go to the base with the payment-date pointer set to the usual row. A "DF" charge
// writes its amount first and then lets the base make the charge over the other dataset. The last
// argument is ignored and the base gets false on both paths.
bool TORVUTransMakerForm::MakeCharge(TClientDataSet* MemberDS, TClientDataSet* MemberWorkDS, int Quantity,
                                     TMoney UnitCost, TMoney ChargeAmount, const QDate& ChargePeriod,
                                     TClientDataSet* WorkingFeeDS, TClientDataSet* MemberUnionDS, bool) {
    if (ChargeCode != QStringLiteral("DF")) {
        MemberPaymentDateDS = &Member_Payment_Date_SW;
        return TCustomTransMakerForm::MakeCharge(MemberDS, MemberWorkDS, Quantity, UnitCost, ChargeAmount, ChargePeriod,
                                                 WorkingFeeDS, MemberUnionDS, false);
    }
    // The dues fund accumulates: its amount is added to the member's row at once.
    const bool held = HasPaymentDateRow() &&
                      Member_Payment_Date_SW.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString() == QStringLiteral("DF");
    const TPostingValues values{{QStringLiteral("ID"), MemberTableID},
                                {QStringLiteral("AMOUNT"), QVariant::fromValue(ChargeAmount)}};
    // The addition is done by the database, with a null amount counted as 0: a row holding 25.00
    // and a charge of 10.00 give 35.00.
    if (held)
        Statements().Exec(QStringLiteral("update MEMBER_PAYMENT_DATE set CHARGE_AMOUNT = COALESCE(CHARGE_AMOUNT, 0) + :AMOUNT "
                                         "where MEMBER_TABLE_ID = :ID and CHARGE_CODE = 'DF'"),
                          values);
    else
        Statements().Exec(QStringLiteral("update or insert into MEMBER_PAYMENT_DATE (MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_AMOUNT) "
                                         "values (:ID, 'DF', :AMOUNT) matching (MEMBER_TABLE_ID, CHARGE_CODE)"),
                          values);
    // Has to follow the statement, so that the rows read include the amount just written when the
    // base makes the charge.
    GetAllMemberPaymentDateInfo();
    MemberPaymentDateDS = &MemberPaymentDateSDS;
    // A dues-fund charge is passed on without a charge period, working-fee data or union data.
    return TCustomTransMakerForm::MakeCharge(MemberDS, MemberWorkDS, Quantity, UnitCost, ChargeAmount, QDate(), nullptr,
                                             nullptr, false);
}

// Marks dues charges with a control flag chosen by member type or activity.
void TORVUTransMakerForm::UpdateCharge() {
    TCustomTransMakerForm::UpdateCharge();
    if (ChargeCode != QStringLiteral("D"))
        return;
    TField* flag = Charge_SW.FieldByName(QStringLiteral("CONTROL_FLAG"));
    const QString type = DuesMemberType();
    if (type == QStringLiteral("NM") || type == QStringLiteral("FP") || type == QStringLiteral("AP"))
        flag->SetAsInteger(kNewMemberDuesControlFlag);
    // Tested last so that a return takes precedence: an "NM" member with activity "A" ends with
    // the return flag, not the new-member one.
    if (ActivityCode == QStringLiteral("A"))
        flag->SetAsInteger(kReturnDuesControlFlag);
}

// Checks that a dues charge for an "FP" member continues from the months already paid. The stored
// member type is tested here, not the one DuesMemberType may take from the engine.
void TORVUTransMakerForm::InsertCharge() {
    TCustomTransMakerForm::InsertCharge();
    if (ChargeCode != QStringLiteral("D") || MemberText(QStringLiteral("MEMBER_TYPE_CODE")) != QStringLiteral("FP"))
        return;
    const int quantity = Charge_SW.FieldByName(QStringLiteral("CHARGE_QUANTITY"))->AsInteger();
    // The charge should end its quantity of months after the remembered date: from January with a
    // quantity of 2, March is expected.
    const QDate expected = IncPeriod(ptMonthly, quantity, true, BasicPaidThruBeforeTransaction);
    const QDate paidThru = Charge_SW.FieldByName(QStringLiteral("PAID_THRU_DATE"))->AsDateTime().date();
    // The charge's date is moved to the end of its month before comparing, so the day within the
    // month does not count. BIN_OR adds the bit and keeps those already set in STATUS, with null
    // counted as 0.
    if (LastDayOfMonth(paidThru) != expected)
        Statements().Exec(QStringLiteral("update MEMBER_TRANSACTION set STATUS = BIN_OR(COALESCE(STATUS, 0), :BIT) "
                                         "where TRANSACTION_TABLE_ID = :TTID"),
                          {{QStringLiteral("BIT"), kOutOfOrderDuesStatus}, {QStringLiteral("TTID"), TransTableID}});
}

// Decides whether dues may be taken and, as a side effect, may change ActivityCode, which steers
// the later steps. Status "W" is accepted and becomes activity "A", a return. Any other status but
// "A" is refused, and the message is set in that case alone.
bool TORVUTransMakerForm::BasicDuesPaymentOK(QString& ErrorMessage) {
    const QString status = MemberText(kStatus);
    if (status == QStringLiteral("W")) {
        ActivityCode = QStringLiteral("A");
        return true;
    }
    if (status != QStringLiteral("A")) {
        ErrorMessage = QStringLiteral("Not an Active Member");
        return false;
    }
    const QDate paid = PaymentDateField(QStringLiteral("PAID_THRU_DATE"));
    const QDate period = TransPeriodDate.isValid() ? TransPeriodDate.date() : TextDate(TransPeriodDateStr);
    // A count of 4 months between the paid-through date and the transaction period gives "R",
    // while 3 leaves the code alone. The test is skipped when either date is missing.
    if (paid.isValid() && period.isValid() && PeriodCount(ptMonthly, paid, period) >= 4)
        ActivityCode = QStringLiteral("R");
    return true;
}

// --- edition operations

void TORVUTransMakerForm::AuditStatusChange(const QString& OldStatus, const QString& NewStatus) {
    CreateAutoAuditRecord(kMember, kStatus, OldStatus, NewStatus);
}

// Handles "W" and then "D". For each code the charge-through date is set back after the charges
// are removed, so that it does not go on covering months whose charges are gone.
void TORVUTransMakerForm::DeleteUnpaidDuesCharges() {
    for (const QString code : {QStringLiteral("W"), QStringLiteral("D")}) {
        DeleteUnpaidCharges(code);
        SetChargeThrutoPaidThruDate(code);
    }
}

// Member and date together identify a rate: a second one for the same day replaces the first
// instead of adding a row. A database error is reported as false and its text is dropped, so the
// caller must test the result.
bool TORVUTransMakerForm::InsertMemberRate(int TargetID, const QDate& TargetDate, TMoney TargetRate) {
    try {
        Statements().Exec(QStringLiteral("update or insert into MEMBER_RATE (MEMBER_TABLE_ID, EFFECTIVE_DATE, RATE) "
                                         "values (:ID, :DAY, :RATE) matching (MEMBER_TABLE_ID, EFFECTIVE_DATE)"),
                          {{QStringLiteral("ID"), TargetID},
                           {QStringLiteral("DAY"), TargetDate.isValid() ? QVariant(TargetDate) : QVariant()},
                           {QStringLiteral("RATE"), QVariant::fromValue(TargetRate)}});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TORVUTransMakerForm::RecordBatchError(const QString& ErrorString, int& ErrorCount) {
    // Counted before anything can throw, so the caller's total includes an error whose text is
    // then refused or cannot be stored.
    ++ErrorCount;
    TPostingRow row;
    row.Set(QStringLiteral("TRANSACTION_BATCH_TABLE_ID"), TransBatchTableID);
    // A batch error can arise before there is a transaction; the key is then null instead of 0.
    row.Set(QStringLiteral("TRANSACTION_TABLE_ID"), TransTableID != 0 ? QVariant(TransTableID) : QVariant());
    row.Set(QStringLiteral("MEMBER_TABLE_ID"), MemberTableID);
    // The error is kept whole; one wider than the column is refused with a word, never cut.
    if (ErrorString.size() > kBatchErrorTextMax)
        throw EDuesError(QStringLiteral("The batch error text is longer than %1 characters and was not recorded: ")
                             .arg(kBatchErrorTextMax) +
                         ErrorString.left(200));
    row.Set(QStringLiteral("ERRORSTRING"), ErrorString);
    Statements().InsertWithRandomKey(QStringLiteral("BATCH_ERROR"), row, QStringLiteral("BATCH_ERROR_TABLE_ID"));
}

void TORVUTransMakerForm::DoBatchErrorReport() {
    IBatchReportServices* services = BatchReportServices();
    // The report writer is optional and is looked up on each call. Without it the user gets an
    // error instead of a report that silently fails to appear.
    if (!services)
        throw EDuesError(QStringLiteral("The report writer is not in this build: \"BatchError.mrw\" cannot be shown."));
    services->ShowFilteredReport(QStringLiteral("BatchError.mrw"), QStringLiteral("Transaction_Batch_Table_ID"),
                                 TransBatchTableIDStr);
}

// Brings the stored flag in line with OfficialReceipt and skips the statement when they already
// agree. The row in memory is changed after the database, so a failed update leaves the difference
// visible to the next call.
void TORVUTransMakerForm::SetOfficialReceiptOnTransaction() {
    const bool stored = Member_Transaction_SW.Text(QStringLiteral("OFFICIAL_RECEIPT")) == QStringLiteral("T");
    if (stored == OfficialReceipt)
        return;
    const QString flag = OfficialReceipt ? QStringLiteral("T") : QStringLiteral("F");
    Statements().Exec(QStringLiteral("update MEMBER_TRANSACTION set OFFICIAL_RECEIPT = :FLAG where TRANSACTION_TABLE_ID = :TTID"),
                      {{QStringLiteral("FLAG"), flag}, {QStringLiteral("TTID"), TransTableID}});
    Member_Transaction_SW.Set(QStringLiteral("OFFICIAL_RECEIPT"), flag);
}

// Sets the key without reading the member's row. A card held by two members leaves MemberTableID
// at -1, and an unknown card leaves it at 0; both return false.
bool TORVUTransMakerForm::GetMemberRecordbyCardNumber(const QString& CardNumber, bool) {
    TakeFoundMember(QStringLiteral("select first 2 MEMBER_TABLE_ID from MEMBER where CARD_NUMBER = :CARD"),
                    {{QStringLiteral("CARD"), CardNumber}});
    return MemberTableID > 0;
}

// Creates the member and its three side rows, which carry just the key. The side rows are needed
// because the posting methods update and do not insert: PostMemberWorkinfo, for one, throws when
// its row is missing.
void TORVUTransMakerForm::InsertMemberRecord() {
    try {
        TPostingRow row;
        // Without a number, neither identity column is set and the row starts with its generated
        // key.
        if (!MemberSSN.isEmpty()) {
            if (EncryptedSSNs) {
                row.Set(QStringLiteral("E_MEMBER_ID"), EMemberSSN);
                // Built the same way as the search value in GetMemberInfoFromSSN. The two must
                // stay alike, or a member inserted here would not be found by number.
                row.Set(QStringLiteral("MEMBER_ID"), QStringLiteral("000-00-") + TSSNHelper::ConvertRealSSNToLast4(MemberSSN));
            } else {
                row.Set(QStringLiteral("MEMBER_ID"), MemberSSN);
            }
        }
        // The generated key is needed before the loop, which uses it to tie the side rows to the
        // member.
        MemberTableID = Statements().InsertWithRandomKey(kMember, row, QStringLiteral("MEMBER_TABLE_ID"));
        MemberTableIDStr = QString::number(MemberTableID);
        for (const char* table : {"MEMBER_WORK", "MEMBER_UNION", "MEMBER_OTHER"}) {
            TPostingRow empty;
            empty.Set(QStringLiteral("MEMBER_TABLE_ID"), MemberTableID);
            Statements().Insert(QString::fromLatin1(table), empty);
        }
    } catch (const std::exception& e) {
        // A failure at any of the inserts is raised again with the member's label. MemberTableID
        // may by then already hold the new key.
        throw EDuesError(QStringLiteral("Insert ") + MemberLabel() + QStringLiteral(": ") + Message(e));
    }
}

}  // namespace dues
