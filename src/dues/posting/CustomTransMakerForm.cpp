/*
 * Fills rows of named values from the public run fields and inserts them as batches, member
 * transactions, payments, snapshots, notes and audit records. CreateTransaction, CreatePayment and
 * CreateNote share one pattern: a Make step, an Update hook that a derived class may override,
 * then a Post step that writes. The key that PostTransaction leaves in TransTableID is copied into
 * the payment, snapshot, audit and detail rows, so the transaction must be posted before them.
 * Transaction numbers are reserved for the whole run by InitializeTransactions, taken one at a
 * time by SetNextTransNo, put back by PostMember when a member fails, and handed back at the end
 * by CleanupDatasets.
 */
#include "dues/posting/CustomTransMakerForm.h"

#include "db/access/NoBDEDataSets.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDEErrors.h"
#include "db/datasets/tvnSQLDataset.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/TransactionScope.h"
#include "db/writing/tvnNumberGenerator.h"
#include "dues/pricing/ChargeCalcForm.h"
#include "dues/records/DuesExceptions.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <limits>
#include <memory>


namespace dues {

namespace {

// The typed value wins whenever it is valid; the text is parsed only as a fallback, so a stale
// text beside a valid typed date has no effect.
QDate DateOf(const QDateTime& typed, const QString& text) {
    return typed.isValid() ? typed.date() : TCustomTransMakerForm::TextDate(text);
}

// An empty QVariant stands for a null column, so a missing date is never written as some default
// day.
QVariant DateOrNull(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }

// Only a zero-length text becomes null; a text of blanks is kept as it is, so callers that care
// must trim first.
QVariant TextOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

}  // namespace

// The stored procedure is prepared once here, so HasFutureTransactions only has to set parameters
// and execute. TransNoCDS gets just its column definition; it stays inactive until
// InitializeTransactions creates it, and SetNextTransNo relies on that to detect a run that was
// not set up.
TCustomTransMakerForm::TCustomTransMakerForm(TDatabase& updateDatabase)
    : statements_(updateDatabase), futureProc_(std::make_unique<TStoredProc>()) {
    futureProc_->SetDatabaseName(updateDatabase.DatabaseName);
    futureProc_->SetStoredProcName(QStringLiteral("GET_FUTURE_TRANS_COUNT"));
    futureProc_->Prepare();
    TransNoCDS.FieldDefs().Add(QStringLiteral("TransNo"), TFieldType::ftString, 50);
    MakeChargeDataSets();
    MakePaymentDateSet(Member_Payment_Date_SW);
    MakePaymentDateSet(MemberPaymentDateSDS);
}

// Defined here rather than in the header because the unique_ptr members point to types that are
// only forward declared there, and deleting them needs the complete types.
TCustomTransMakerForm::~TCustomTransMakerForm() = default;

std::function<QDateTime()> TCustomTransMakerForm::LocalClock() {
    struct TOffset {
        // No real second equals this value, so the first call works out the offset.
        qint64 second = std::numeric_limits<qint64>::min();
        int seconds = 0;
    };
    // The cache sits behind a shared pointer because the lambda's call operator is const, and
    // because copies of the returned std::function then go on sharing one offset.
    return [offset = std::make_shared<TOffset>()] {
        const qint64 ms = QDateTime::currentMSecsSinceEpoch();
        // Rounds down for times before 1970 as well: -1 ms gives (-1 - 999) / 1000 = -1, where a
        // plain division would give 0 and merge two different seconds into one.
        const qint64 second = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
        if (second != offset->second) {
            offset->seconds = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).offsetFromUtc();
            offset->second = second;
        }
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, offset->seconds);
    };
}

QString TCustomTransMakerForm::DateText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QDate TCustomTransMakerForm::TextDate(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // Formats are tried in order and the first valid date wins. "3/5/2024" lacks the leading zeros
    // of the first format and is read by the second as March 5; "2024-03-05" reaches the third.
    // The month comes before the day, so "13/05/2024" matches none and gives a null date.
    for (const char* format : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
        const QDate date = QDate::fromString(trimmed, QString::fromLatin1(format));
        if (date.isValid())
            return date;
    }
    return {};
}

QString TCustomTransMakerForm::Message(const std::exception& e) { return ExceptionMessage(e); }

// Prefers the text key and falls back to the number when the text is empty. With key text "512"
// and card " A77 " the result is "member 512, card A77"; a blank card is left out.
QString TCustomTransMakerForm::MemberLabel() const {
    QString label = QStringLiteral("member ") + (MemberTableIDStr.isEmpty() ? QString::number(MemberTableID) : MemberTableIDStr);
    const QString card = MemberText(QStringLiteral("CARD_NUMBER")).trimmed();
    if (!card.isEmpty())
        label += QStringLiteral(", card ") + card;
    return label;
}

// --- per member

void TCustomTransMakerForm::PostMember(const std::function<void()>& work) {
    // Forgets the previous member's number first. Otherwise a failure before SetNextTransNo could
    // put a number into the reserve that this member never took.
    usedTransNo_.clear();
    // A member's errors name its own transaction only once it has one.
    TransTableID = PaymentTableID = 0;
    TransTableIDStr.clear();
    PaymentTableIDStr.clear();
    // Inside the caller's transaction the member is one save point; with none open, a transaction of
    // its own.
    try {
        if (Database().InTransaction()) {
            statements_.InSavePoint(work);
        } else {
            // Commit is reached only when work() returns normally; an exception leaves the scope
            // without it.
            TTransactionScope own(Database());
            work();
            own.Commit();
        }
    } catch (...) {
        // Nothing of the member stays; its number was not used after all.
        if (!usedTransNo_.isEmpty() && TransNoCDS.Active()) {
            // Goes to the front because SetNextTransNo takes numbers from there.
            TransNoCDS.First();
            TransNoCDS.InsertRecord({usedTransNo_});
            usedTransNo_.clear();
        }
        // The member's rows are gone; their keys name nothing any more.
        TransTableID = PaymentTableID = 0;
        TransTableIDStr.clear();
        PaymentTableIDStr.clear();
        // An error while emptying the charge rows is swallowed so that the rethrow below still
        // passes on the member's own error, which is the one the caller needs to record.
        try {
            CleanupCharges();
        } catch (const std::exception&) {
        }
        throw;
    }
    usedTransNo_.clear();
}

// --- numbers

void TCustomTransMakerForm::InitializeTransactions() {
    // OptionValue may be left unset by the caller. A missing lookup and a blank option both end in
    // the code "T".
    TransGenCode = OptionValue ? OptionValue(QStringLiteral("TransactionGeneratorCode")).trimmed() : QString();
    if (TransGenCode.isEmpty())
        TransGenCode = QStringLiteral("T");
    // This count is how many numbers are reserved, so it has to cover the transactions of the run;
    // SetNextTransNo throws once they are used up.
    if (TransMaxCount <= 0)
        throw EDuesError(QStringLiteral("TransMaxCount must be set"));
    // An active set is emptied and reused, since it can be created only while inactive. Emptying
    // does not hand numbers back; CleanupDatasets does that, so it belongs between two runs.
    if (TransNoCDS.Active())
        TransNoCDS.EmptyDataSet();
    else
        TransNoCDS.CreateDataSet();
    TNumberGenerator numbers(Database());
    numbers.GetNextGeneratedNumbers(TransGenCode, TransNoCDS, TransMaxCount);
    TransNoCDS.First();
}

// Takes the first reserved number and deletes it from the reserve, so no later member gets it.
// With T101 and T102 reserved, this member gets T101 and the next T102; if this member fails,
// PostMember restores T101 from usedTransNo_.
void TCustomTransMakerForm::SetNextTransNo() {
    if (!TransNoCDS.Active())
        throw EDuesError(QStringLiteral("You must InitializeTransactions"));
    // At end of data straight after First means that the reserve is empty.
    TransNoCDS.First();
    if (TransNoCDS.Eof())
        throw EDuesError(QStringLiteral("Out of trans #s"));
    TransNoStr = TransNoCDS.FieldByName(QStringLiteral("TransNo"))->AsString();
    TransNoCDS.Delete();
    usedTransNo_ = TransNoStr;
}

// Unused numbers are cancelled before the set is emptied, because the set is the list of what to
// cancel. TransGenCode must still be the code they were reserved under.
void TCustomTransMakerForm::CleanupDatasets() {
    Member_SW.Close();
    Member_Work_SW.Close();
    Member_Payment_Date_SW.Close();
    if (TransNoCDS.Active() && TransNoCDS.RecordCount() > 0) {
        TNumberGenerator numbers(Database());
        numbers.CancelGeneratedNumbers(TransGenCode, TransNoCDS);
        TransNoCDS.EmptyDataSet();
    }
}

// --- batches

bool TCustomTransMakerForm::CreateTransactionBatch(const QString& BatchName, const QString& BatchType) {
    // The trimmed copy must be taken before TransBatchName is cleared: MakeTransaction passes
    // TransBatchName itself by reference, so BatchName reads as empty after the clear.
    const QString name = BatchName.trimmed();
    if (name.isEmpty())
        throw EDuesError(QStringLiteral("Batch Name is empty"));
    // The name is set again only after the insert succeeds, so a failed batch leaves it empty.
    TransBatchName.clear();
    Transaction_Batch_SW.Clear();
    Transaction_Batch_SW.Set(QStringLiteral("BATCH_CODE"), name);
    Transaction_Batch_SW.Set(QStringLiteral("BATCH_DATE"), Now());
    Transaction_Batch_SW.Set(QStringLiteral("BATCH_PERIOD"), DateOrNull(DateOf(TransPeriodDate, TransPeriodDateStr)));
    Transaction_Batch_SW.Set(QStringLiteral("BATCH_OWNER"), TextOrNull(BatchOwner));
    Transaction_Batch_SW.Set(QStringLiteral("RECONCILED"), QStringLiteral("F"));
    Transaction_Batch_SW.Set(QStringLiteral("BATCH_TYPE_CODE"), TextOrNull(BatchType));
    Transaction_Batch_SW.Set(QStringLiteral("CHECK_NUMBER"), TextOrNull(CheckNumber));
    // Runs after the standard columns and before the insert, so an override can add columns or
    // replace values set above.
    SetTransactionBatchFields();
    try {
        TransBatchTableID = statements_.InsertWithRandomKey(QStringLiteral("TRANSACTION_BATCH"), Transaction_Batch_SW,
                                                            QStringLiteral("TRANSACTION_BATCH_TABLE_ID"));
    } catch (const std::exception& e) {
        // Every insert failure gets this prefix, whatever its cause; the detailed message tells a
        // duplicate name from other errors.
        throw EDuesError(QStringLiteral("Duplicate or Invalid Batch name: Detailed message= ") + Message(e));
    }
    TransBatchTableIDStr = QString::number(TransBatchTableID);
    TransBatchName = name;
    // The next UpdateTimeStamps will therefore take TransDate from the clock. A caller that wants
    // its own date must clear this flag after the batch is made.
    AutoTimeStamp = true;
    return true;
}

// Differs from the transaction batch: the date comes from the run's TransDate instead of the
// clock, the name is not trimmed, an empty name is written as null instead of refused, and insert
// errors pass on without a prefix.
void TCustomTransMakerForm::CreateChargeBatch(const QString& BatchName) {
    TPostingRow row;
    row.Set(QStringLiteral("BATCH_CODE"), TextOrNull(BatchName));
    row.Set(QStringLiteral("BATCH_DATE"), DateOrNull(DateOf(TransDate, TransDateStr)));
    row.Set(QStringLiteral("BATCH_PERIOD"), DateOrNull(DateOf(TransPeriodDate, TransPeriodDateStr)));
    row.Set(QStringLiteral("BATCH_OWNER"), TextOrNull(BatchOwner));
    row.Set(QStringLiteral("RECONCILED"), QStringLiteral("F"));
    ChargeBatchTableID = statements_.InsertWithRandomKey(QStringLiteral("CHARGE_BATCH"), row,
                                                         QStringLiteral("CHARGE_BATCH_TABLE_ID"));
    ChargeBatchTableIDStr = QString::number(ChargeBatchTableID);
    ChargeBatchName = BatchName;
}

// --- transactions

void TCustomTransMakerForm::CreateTransaction() {
    // Stamps come first because MakeTransaction copies TransDate into the row. UpdateTransaction
    // sits between building and inserting so that an override can still change
    // Member_Transaction_SW.
    UpdateTimeStamps();
    MakeTransaction();
    UpdateTransaction();
    PostTransaction();
}

// AutoTimeStamp set to false keeps the caller's TransDate for one call only, because the flag is
// switched on again at the end. The caller must clear it before each transaction that needs its
// own date. The charge date is stamped from the clock in either case.
void TCustomTransMakerForm::UpdateTimeStamps() {
    // The clock is read once so that the dates and their texts cannot fall on different days
    // around midnight.
    const QDateTime now = Now();
    const QString today = DateText(now);
    if (AutoTimeStamp) {
        TransDate = now;
        TransDateStr = today;
    }
    ChargeDate = now;
    ChargeDateStr = today;
    AutoTimeStamp = true;
}

void TCustomTransMakerForm::MakeTransaction() {
    try {
        Member_Transaction_SW.Clear();
        Member_Transaction_SW.Set(QStringLiteral("MEMBER_TABLE_ID"), MemberTableID);
        Member_Transaction_SW.Set(QStringLiteral("TRANSACTION_DATE"),
                                  TransDate.isValid() ? QVariant(TransDate) : DateOrNull(TextDate(TransDateStr)));
        Member_Transaction_SW.Set(QStringLiteral("ACTIVITY_CODE"), TextOrNull(ActivityCode));
        // A zero key means that no batch exists yet, so the first transaction creates one from
        // TransBatchName. This precedes SetNextTransNo, so a batch that fails takes no number from
        // the reserve.
        if (TransBatchTableID == 0)
            CreateTransactionBatch(TransBatchName, TransBatchType);
        SetNextTransNo();
        Member_Transaction_SW.Set(QStringLiteral("TRANSACTION_NUMBER"), TransNoStr);
        Member_Transaction_SW.Set(QStringLiteral("TRANSACTION_BATCH_TABLE_ID"), TransBatchTableID);
        Member_Transaction_SW.Set(QStringLiteral("USER_CODE"), TextOrNull(UserCode));
        const QDate effective = DateOf(EffectiveDate, EffectiveDateStr);
        // EffectiveDateStr decides whether the column is set at all; when it is not empty, a valid
        // EffectiveDate still supplies the value, ahead of the text.
        if (!EffectiveDateStr.isEmpty() && effective.isValid())
            Member_Transaction_SW.Set(QStringLiteral("EFFECTIVE_DATE"), effective);
    } catch (const std::exception& e) {
        throw EDuesError(QStringLiteral("Transaction for ") + MemberLabel() + QStringLiteral(": ") + Message(e));
    }
}

void TCustomTransMakerForm::PostTransaction() {
    try {
        TransTableID = statements_.InsertWithRandomKey(QStringLiteral("MEMBER_TRANSACTION"), Member_Transaction_SW,
                                                       QStringLiteral("TRANSACTION_TABLE_ID"));
        // The key must be stored before the detail record is written, since
        // CreateActivityDetailRecord links its row through TransTableID.
        TransTableIDStr = QString::number(TransTableID);
        CreateActivityDetailRecord(QStringLiteral("Member_Record_Changed"), QStringLiteral("True"));
    } catch (const std::exception& e) {
        throw EDuesError(QStringLiteral("Transaction for ") + MemberLabel() + QStringLiteral(": ") + Message(e));
    }
}

// Deletes by the current TransTableID and touches nothing else: the field keeps its value and the
// transaction number is not returned to the reserve.
void TCustomTransMakerForm::DeleteTransaction() {
    try {
        statements_.Exec(QStringLiteral("delete from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = :ID"),
                         {{QStringLiteral("ID"), TransTableID}});
    } catch (const std::exception& e) {
        throw EDuesError(QStringLiteral("Problem deleting Error-Transaction for ") + MemberLabel() + QStringLiteral(": ") +
                         Message(e));
    }
}

// --- payments

void TCustomTransMakerForm::CreatePayment() {
    // Needs a posted transaction, because MakePayment copies TransTableID into the row.
    // UpdatePayment can adjust Payment_SW before it is inserted.
    MakePayment();
    UpdatePayment();
    PostPayment();
}

void TCustomTransMakerForm::MakePayment() {
    Payment_SW.Clear();
    Payment_SW.Set(QStringLiteral("TRANSACTION_TABLE_ID"), TransTableID);
    // The whole payment starts as unapplied credit.
    Payment_SW.Set(QStringLiteral("PAYMENT_AMOUNT"), QVariant::fromValue(PaymentAmount));
    Payment_SW.Set(QStringLiteral("CREDIT_AMOUNT"), QVariant::fromValue(PaymentAmount));
    Payment_SW.Set(QStringLiteral("APPLIED"), QStringLiteral("F"));
    Payment_SW.Set(QStringLiteral("RESTRICTED"), QStringLiteral("F"));
    Payment_SW.Set(QStringLiteral("PAYMENT_TYPE_CODE"), TextOrNull(PaymentTypeCode));
    Payment_SW.Set(QStringLiteral("PAYMENT_SOURCE_CODE"), TextOrNull(PaymentSourceCode));
    // Without a check number the column is left out of the row altogether, unlike the batch row,
    // which sets it to null.
    if (!CheckNumber.isEmpty())
        Payment_SW.Set(QStringLiteral("CHECK_NUMBER"), CheckNumber);
}

void TCustomTransMakerForm::PostPayment() {
    try {
        PaymentTableID = statements_.InsertWithRandomKey(QStringLiteral("PAYMENT"), Payment_SW,
                                                         QStringLiteral("PAYMENT_TABLE_ID"));
        PaymentTableIDStr = QString::number(PaymentTableID);
    } catch (const std::exception& e) {
        throw EDuesError(QStringLiteral("Payment for ") + MemberLabel() + QStringLiteral(": ") + Message(e));
    }
}

// --- snapshot and note

void TCustomTransMakerForm::MakeSnapshot() {
    // CreateSnapshot does nothing in this class, so a caller or an override has to run
    // MakeSnapshot and PostSnapshot itself, after PostTransaction has set the key.
    Snapshot_SW.Clear();
    Snapshot_SW.Set(QStringLiteral("TRANSACTION_TABLE_ID"), TransTableID);
    Snapshot_SW.Set(QStringLiteral("MEMBER_ID"), TextOrNull(MemberText(QStringLiteral("MEMBER_ID"))));
}

void TCustomTransMakerForm::PostSnapshot() {
    try {
        statements_.Insert(QStringLiteral("TRANSACTION_SNAPSHOT"), Snapshot_SW);
    } catch (const std::exception& e) {
        throw EDuesError(QStringLiteral("Snapshot for ") + MemberLabel() + QStringLiteral(": ") + Message(e));
    }
}

void TCustomTransMakerForm::CreateNote() {
    // Because the row is built only in PostNote, an UpdateNote override changes the note by
    // setting NoteText, NoteTypeCode and the other note fields, not a row.
    MakeNote();
    UpdateNote();
    PostNote();
}

void TCustomTransMakerForm::MakeNote() {
    // The note row is built in PostNote from the run's note fields; nothing can fail before it.
}

void TCustomTransMakerForm::PostNote() {
    TPostingRow row;
    row.Set(QStringLiteral("MEMBER_TABLE_ID"), MemberTableID);
    row.Set(QStringLiteral("NOTE_DATE"), TransDate.isValid() ? QVariant(TransDate) : DateOrNull(TextDate(TransDateStr)));
    row.Set(QStringLiteral("STAFF_CODE"), TextOrNull(StaffCode));
    row.Set(QStringLiteral("NOTE_TYPE_CODE"), TextOrNull(NoteTypeCode));
    row.Set(QStringLiteral("NOTE"), TextOrNull(NoteText));
    if (!NotePriority.isEmpty())
        row.Set(QStringLiteral("PRIORITY"), NotePriority);
    if (!NoteHot.isEmpty())
        row.Set(QStringLiteral("HOT"), NoteHot);
    try {
        const int key = statements_.InsertWithRandomKey(QStringLiteral("MEMBER_NOTE"), row, QStringLiteral("NOTE_TABLE_ID"));
        // The note row holds only the member's key. Its link to the transaction is this detail
        // record, which stores the new note key as text, so the transaction must already be
        // posted.
        CreateActivityDetailRecord(QStringLiteral("NOTE_TABLE_ID"), QString::number(key));
    } catch (const std::exception& e) {
        throw EDuesError(QStringLiteral("Note for ") + MemberLabel() + QStringLiteral(": ") + Message(e));
    }
}

// --- audits and details

void TCustomTransMakerForm::CreateAutoAuditRecord(const QString& AuditedTableName, const QString& FieldName,
                                                  const QString& OldValue, const QString& NewValue) {
    // Keeps one row per transaction, table and field, and a repeat replaces both values: A to B
    // followed by B to C leaves old B and new C. CreatePaymentDateAudit instead keeps the first
    // old value.
    statements_.Exec(QStringLiteral("update or insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME, "
                                    "OLD_VALUE, NEW_VALUE) values (:TTID, :T, :F, :OLD, :NEW) "
                                    "matching (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME)"),
                     {{QStringLiteral("TTID"), TransTableID}, {QStringLiteral("T"), AuditedTableName},
                      {QStringLiteral("F"), FieldName}, {QStringLiteral("OLD"), TextOrNull(OldValue)},
                      {QStringLiteral("NEW"), TextOrNull(NewValue)}});
}

// A plain insert, so a second call with the same code asks for a second row. Use
// CreateOrUpdateActivityDetailRecord where the latest value should replace the earlier one.
void TCustomTransMakerForm::CreateActivityDetailRecord(const QString& DetailCode, const QString& DetailValue) {
    statements_.Exec(QStringLiteral("insert into ACTIVITY_DETAIL_VALUE (TRANSACTION_TABLE_ID, PARAMETER_CODE, "
                                    "PARAMETER_STRING) values (:TTID, :CODE, :VALUE)"),
                     {{QStringLiteral("TTID"), TransTableID}, {QStringLiteral("CODE"), DetailCode},
                      {QStringLiteral("VALUE"), TextOrNull(DetailValue)}});
}

// The matching clause covers the transaction and the code, so a repeated code overwrites its
// value.
void TCustomTransMakerForm::CreateOrUpdateActivityDetailRecord(const QString& DetailCode, const QString& DetailValue) {
    statements_.Exec(QStringLiteral("update or insert into ACTIVITY_DETAIL_VALUE (TRANSACTION_TABLE_ID, PARAMETER_CODE, "
                                    "PARAMETER_STRING) values (:TTID, :CODE, :VALUE) "
                                    "matching (TRANSACTION_TABLE_ID, PARAMETER_CODE)"),
                     {{QStringLiteral("TTID"), TransTableID}, {QStringLiteral("CODE"), DetailCode},
                      {QStringLiteral("VALUE"), TextOrNull(DetailValue)}});
}

// Tries an update first and inserts only when no row was changed. For 01/31 to 02/28 and then
// 02/28 to 03/31, the first call inserts old 01/31 and new 02/28, and the second changes only the
// new value, leaving 01/31 to 03/31. The transaction key comes from TTID, not from TransTableID.
void TCustomTransMakerForm::CreatePaymentDateAudit(int TTID, const QString& ThisChargeCode, const QString& ThisFieldName,
                                                   const QString& OldValue, const QString& NewValue) {
    const TPostingValues keys{{QStringLiteral("TTID"), TTID},
                              {QStringLiteral("CODE"), ThisChargeCode},
                              {QStringLiteral("F"), ThisFieldName},
                              {QStringLiteral("NEW"), TextOrNull(NewValue)}};
    // A second change of the same date in one transaction keeps the first old value.
    const int updated = statements_.Exec(
        QStringLiteral("update AUTO_AUDIT_DETAIL_2 set PARAMETER_STRING_NEW = :NEW where TRANSACTION_TABLE_ID = :TTID "
                       "and KEY_FIELD_VALUES = :CODE and FIELD_NAME = :F"),
        keys);
    if (updated > 0)
        return;
    // The old value is added only for the insert; the update statement has no OLD parameter.
    TPostingValues values = keys;
    values.emplace_back(QStringLiteral("OLD"), TextOrNull(OldValue));
    statements_.Exec(QStringLiteral("insert into AUTO_AUDIT_DETAIL_2 (TRANSACTION_TABLE_ID, TABLE_NAME, KEY_FIELD_NAMES, "
                                    "KEY_FIELD_VALUES, FIELD_NAME, PARAMETER_STRING_OLD, PARAMETER_STRING_NEW) values "
                                    "(:TTID, 'MEMBER_PAYMENT_DATE', 'CHARGE_CODE', :CODE, :F, :OLD, :NEW)"),
                     values);
}

// The ChargeDateStr parameter hides the field of the same name, so the caller's text is what gets
// written. An absent old date turns into empty text and is stored as null.
void TCustomTransMakerForm::CreateSpecialAudit(const QString& ChargeDateStr, const QString& PaidDateStr) {
    CreateActivityDetailRecord(QStringLiteral("OLD_CHARGE_THRU_DATE"), DateText(PaymentDateField(QStringLiteral("CHARGE_THRU_DATE"))));
    CreateActivityDetailRecord(QStringLiteral("NEW_CHARGE_THRU_DATE"), ChargeDateStr);
    CreateActivityDetailRecord(QStringLiteral("OLD_PAID_THRU_DATE"), DateText(PaymentDateField(QStringLiteral("PAID_THRU_DATE"))));
    CreateActivityDetailRecord(QStringLiteral("NEW_PAID_THRU_DATE"), PaidDateStr);
    CreateActivityDetailRecord(QStringLiteral("SAVED_OLD_DATES"), QStringLiteral("True"));
}

bool TCustomTransMakerForm::HasFutureTransactions() {
    futureProc_->ParamByName(QStringLiteral("MEMBER_TABLE_ID")).SetValue(MemberTableID);
    const QDate period = DateOf(TransPeriodDate, TransPeriodDateStr);
    // With no usable period date the parameter is set to null explicitly, so the value of an
    // earlier call does not linger in the prepared procedure.
    futureProc_->ParamByName(QStringLiteral("BATCH_PERIOD")).SetValue(DateOrNull(period));
    futureProc_->ExecProc();
    return futureProc_->ParamByName(QStringLiteral("FUTURE_TRANS_COUNT")).AsInteger() > 0;
}

// A repeated call destroys the previous calculator, so pointers to it must not be kept. The new
// one is given the engine's own database name, so both work on the same database.
void TCustomTransMakerForm::InitializeChargeCalc() {
    MyChargeCalcForm = std::make_unique<TChargeCalcForm>();
    MyChargeCalcForm->DatabaseName = Database().DatabaseName;
}

}  // namespace dues
