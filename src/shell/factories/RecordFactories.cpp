/*
 * Writes the rows of batches, transactions, payments, charges, notes, audits and overrides, one
 * method to a kind of record. The constructor sets up one writer dataset for a table, and a method
 * clears that writer, sets its columns and sends the row inside InOneTransaction. Methods that
 * create a keyed parent record return the key, which the caller passes on: batch to transaction,
 * transaction to payment, payment to charge, charge to charge item. Two tasks go to stored
 * procedures instead: the calculated charge and the amount override. The writers are shared
 * between calls, so a method must not be entered again while it is filling one.
 */
#include "shell/factories/RecordFactories.h"

#include "db/access/NoBDE.h"
#include "db/connection/tvnDatabase.h"
#include "db/writing/tvnNumberGenerator.h"
#include "shell/datamodule/MainFormSettings.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/factories/TableKeys.h"
#include "shell/factories/WriterTables.h"

namespace {

// Ten ticks are 0.001, the limit below which an amount counts as not given. Above compares
// strictly, so 0.0010 and negative amounts fail and 0.0011 passes.
const TMoney kThousandth = TMoney::FromTicks(10);

bool Above(TMoney value, TMoney limit) { return value > limit; }

// Runs the work in one transaction scope and returns its result.
template <class Work>
auto InOneTransaction(TDatabase& database, Work&& work) {
    // If the work or the commit throws, the scope ends without a commit and the exception passes
    // to the caller, who therefore never receives a key for a row that was not kept.
    TTransactionScope scope(database);
    // The work is named inside decltype without being run, so it still runs once. Work without a
    // result needs its own branch because a void value cannot be stored across the commit.
    if constexpr (std::is_void_v<decltype(work())>) {
        work();
        scope.Commit();
    } else {
        auto result = work();
        scope.Commit();
        return result;
    }
}

// Starts an override row of the transaction, member and charge code.
TtvnCustomSQLWriter& OverrideRow(TtvnSQLWriterDataset& w, int TTID, int MTID, const QString& ChargeCode) {
    // The three key fields identify the row for the InsertElseUpdate that the callers finish with,
    // so a second override for the same transaction, member and charge code changes the first one.
    // The caller adds the value and the comment to the returned writer.
    TtvnCustomSQLWriter& sql = w.SQLWriter();
    sql.Clear();
    sql.SetKeyField(Column(w, "TRANSACTION_TABLE_ID"), TTID);
    sql.SetKeyField(Column(w, "MEMBER_TABLE_ID"), MTID);
    sql.SetKeyField(Column(w, "CHARGE_CODE"), ChargeCode);
    return sql;
}

void SetDateOrNull(TtvnCustomSQLWriter& writer, TField* field, const QDateTime& value) {
    // The writer writes an invalid date-time, and the zero day, as NULL.
    writer.SetField(field, value);
}

}  // namespace

// Defined in this file, where TStoredProc is a complete type, as destroying createCharge_
// requires.
TRecordFactories::~TRecordFactories() = default;


// The column names listed here are the ones the methods below pass to Column, so a renamed or
// added column has to be changed in both places.
TRecordFactories::TRecordFactories(TShellContext& context) : context_(context) {
    const QString alias = context.Database().DatabaseName;
    using K = TColumnKind;
    DefineWriter(swTransBatch, QStringLiteral("swTransBatch"), QStringLiteral("TRANSACTION_BATCH"), alias,
                 {{"TRANSACTION_BATCH_TABLE_ID", K::Integer}, {"BATCH_CODE", K::Text, 50}, {"BATCH_DATE", K::DateTime},
                  {"BATCH_PERIOD", K::DateTime}, {"BATCH_OWNER", K::Text, 35}, {"RECONCILED", K::Text, 1},
                  {"BATCH_TYPE_CODE", K::Text, 35}, {"PRINT_BA_RECEIPTS", K::Text, 1},
                  {"LAST_TRANSACTION_DATE", K::DateTime}, {"CHECK_NUMBER", K::Text, 35}, {"CHECK_AMOUNT", K::Money},
                  {"RECONCILE_DATE", K::DateTime}});
    DefineWriter(swMemberTrans, QStringLiteral("swMemberTrans"), QStringLiteral("MEMBER_TRANSACTION"), alias,
                 {{"TRANSACTION_TABLE_ID", K::Integer}, {"MEMBER_TABLE_ID", K::Integer}, {"ACTIVITY_CODE", K::Text, 35},
                  {"DISPLAY_CODE", K::Text, 35}, {"TRANSACTION_BATCH_TABLE_ID", K::Integer},
                  {"TRANSACTION_DATE", K::DateTime}, {"EFFECTIVE_DATE", K::DateTime},
                  {"TRANSACTION_NUMBER", K::Text, 35}, {"USER_CODE", K::Text, 35}, {"VOIDED", K::Text, 1},
                  {"OFFICIAL_RECEIPT", K::Text, 1}, {"SNAP_CARD_NUMBER", K::Text, 35},
                  {"SNAP_MEMBER_TYPE", K::Text, 35}, {"SNAP_LAST_NAME", K::Text, 50}, {"SNAP_FIRST_NAME", K::Text, 35},
                  {"SNAP_MEMBER_ID", K::Text, 11}, {"SNAP_MI", K::Text, 2}, {"SNAP_NAME_SUFFIX", K::Text, 10},
                  {"SNAP_ATL", K::Text, 12}, {"CREATE_DATE", K::DateTime}, {"LAST_EDIT_USER", K::Text, 35},
                  {"LAST_EDIT_DATE", K::DateTime}});
    DefineWriter(swPayment, QStringLiteral("swPayment"), QStringLiteral("PAYMENT"), alias,
                 {{"PAYMENT_TABLE_ID", K::Integer}, {"TRANSACTION_TABLE_ID", K::Integer}, {"RECEIPT_NUMBER", K::Integer},
                  {"PAYMENT_TYPE_CODE", K::Text, 35}, {"PAYMENT_SOURCE_CODE", K::Text, 35},
                  {"CHECK_NUMBER", K::Text, 35}, {"PAYMENT_NOTE", K::Text, 100}, {"PAYMENT_AMOUNT", K::Money},
                  {"CREDIT_AMOUNT", K::Money}, {"APPLIED", K::Text, 1}, {"RESTRICTED", K::Text, 1}});
    DefineWriter(swCharge, QStringLiteral("swCharge"), QStringLiteral("CHARGE"), alias,
                 {{"CHARGE_TABLE_ID", K::Integer}, {"MEMBER_TABLE_ID", K::Integer}, {"CHARGE_CODE", K::Text, 35},
                  {"CHARGE_AMOUNT", K::Money}, {"CHARGE_QUANTITY", K::Integer}, {"CHARGE_PERIOD", K::DateTime},
                  {"CHARGE_DATE", K::DateTime}, {"TRANSACTION_TABLE_ID", K::Integer}, {"PAYMENT_TABLE_ID", K::Integer},
                  {"APPLIED", K::Text, 1}, {"PAID_THRU_DATE", K::DateTime}, {"CHARGE_UNIT_COST", K::Money},
                  {"CONTROL_FLAG", K::Integer}});
    DefineWriter(swChargeItem, QStringLiteral("swChargeItem"), QStringLiteral("CHARGE_ITEM"), alias,
                 {{"CHARGE_TABLE_ID", K::Integer}, {"ITEM_NUMBER", K::Integer}, {"ITEM_QUANTITY", K::Integer},
                  {"ITEM_UNIT_COST", K::Money}, {"ITEM_AMOUNT", K::Money}, {"MEMBER_TABLE_ID", K::Integer},
                  {"PAYMENT_TABLE_ID", K::Integer}, {"CHARGE_CODE", K::Text, 35}});
    // The one writer whose dataset name differs from its member name; code that looks it up by
    // name must use Member_Note_SDS.
    DefineWriter(swMemberNote, QStringLiteral("Member_Note_SDS"), QStringLiteral("MEMBER_NOTE"), alias,
                 {{"NOTE_TABLE_ID", K::Integer}, {"MEMBER_TABLE_ID", K::Integer}, {"NOTE_DATE", K::DateTime},
                  {"STAFF_CODE", K::Text, 35}, {"NOTE_TYPE_CODE", K::Text, 35}, {"NOTE", K::Memo},
                  {"PRIORITY", K::Text, 1}, {"HOT", K::Text, 1}});
    DefineWriter(swAutoAudit, QStringLiteral("swAutoAudit"), QStringLiteral("AUTO_AUDIT"), alias,
                 {{"TRANSACTION_TABLE_ID", K::Integer}, {"TABLE_NAME", K::Text, 31}, {"FIELD_NAME", K::Text, 31},
                  {"OLD_VALUE", K::Text, 255}, {"NEW_VALUE", K::Text, 255}});
    DefineWriter(swActivityDetailValue, QStringLiteral("swActivityDetailValue"), QStringLiteral("ACTIVITY_DETAIL_VALUE"),
                 alias,
                 {{"TRANSACTION_TABLE_ID", K::Integer}, {"PARAMETER_CODE", K::Text, 35},
                  {"PARAMETER_STRING", K::Text, 255}});
    DefineWriter(swMemberPaymentDateOverride, QStringLiteral("swMemberPaymentDateOverride"),
                 QStringLiteral("MEMBER_PAYMENT_DATE_OVERRIDE"), alias,
                 {{"TRANSACTION_TABLE_ID", K::Integer}, {"MEMBER_TABLE_ID", K::Integer}, {"CHARGE_CODE", K::Text, 35},
                  {"PAID_THRU_DATE", K::DateTime}, {"PAID_THRU_COUNT", K::Integer},
                  {"OVERRIDE_COMMENT", K::Text, 255}});
    DefineWriter(swMemberRate, QStringLiteral("swMemberRate"), QStringLiteral("MEMBER_RATE"), alias,
                 {{"MEMBER_TABLE_ID", K::Integer}, {"EFFECTIVE_DATE", K::DateTime}, {"GROSS", K::Money},
                  {"RATE", K::Money}});
}

// Keeps the end of an 11-character ID and replaces the rest by zeros, with the separators of the
// country: "111-22-3333" becomes "000-00-3333", and in Canada "111 222 333" becomes "000 000 333".
// The length stays 11. An ID of another length, an empty one included, comes back unchanged.
QString TRecordFactories::MaskedMemberID(const QString& memberID, bool isCanada) {
    if (memberID.size() != 11)
        return memberID;
    return isCanada ? QStringLiteral("000 000 ") + memberID.right(3) : QStringLiteral("000-00-") + memberID.right(4);
}

// Marks a date override as made by hand: " moved " gives "Manual Override: moved", and a blank
// comment gives the bare "Manual Override". The amount and count overrides pass their comment on
// without this prefix.
QString TRecordFactories::DateOverrideComment(const QString& comment) {
    const QString trimmed = comment.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Manual Override") : QStringLiteral("Manual Override: ") + trimmed;
}

// Inserts a batch owned by the current user and returns its key, which
// MakeMeAMemberTransactionRecord takes as TBTID. The last transaction date starts as the present
// moment, not as the batch date.
int TRecordFactories::MakeMeATransactionBatch(const QString& BatchName, const QString& BatchType,
                                              const QString& CheckNumber, const QDateTime& BatchDate,
                                              const QDateTime& BatchPeriod, TMoney CheckAmount, bool /*DoCommit*/,
                                              bool PrintBAReceipts, bool Reconciled, const QString& /*BatchOwner*/) {
    TDatabase& db = context_.Database();
    return InOneTransaction(db, [&] {
        // Drawn inside the scope, so the key and the row belong to the same unit of work.
        const int key = GenerateNextTableID(db, QStringLiteral("TRANSACTION_BATCH_TABLE_ID"), 1);
        TtvnSQLWriterDataset& w = swTransBatch;
        TtvnCustomSQLWriter& sql = w.SQLWriter();
        sql.Clear();
        sql.SetField(Column(w, "TRANSACTION_BATCH_TABLE_ID"), key, true);
        sql.SetField(Column(w, "BATCH_CODE"), BatchName);
        SetDateOrNull(sql, Column(w, "BATCH_DATE"), BatchDate);
        SetDateOrNull(sql, Column(w, "BATCH_PERIOD"), BatchPeriod);
        sql.SetField(Column(w, "BATCH_OWNER"), context_.CurrentUserID());
        sql.SetField(Column(w, "RECONCILED"), Reconciled);
        sql.SetField(Column(w, "BATCH_TYPE_CODE"), BatchType);
        sql.SetField(Column(w, "PRINT_BA_RECEIPTS"), PrintBAReceipts);
        sql.SetField(Column(w, "LAST_TRANSACTION_DATE"), NowStamp());
        sql.SetField(Column(w, "CHECK_NUMBER"), CheckNumber);
        sql.SetCurrencyField(Column(w, "CHECK_AMOUNT"), CheckAmount);
        // An open batch leaves the column out of the insert, so a reconcile date is written just
        // for a batch that is created already reconciled.
        if (Reconciled)
            sql.SetField(Column(w, "RECONCILE_DATE"), NowStamp());
        sql.Insert();
        return key;
    });
}

// Inserts a member's transaction together with a snapshot of the member as passed in: name, card
// number, type and masked ID. The SNAP_ columns are filled from the arguments and not read from
// the member's row, so the caller must supply current values.
int TRecordFactories::MakeMeAMemberTransactionRecord(
    int TBTID, int MTID, bool Official, bool /*DoCommit*/, const QString& DisplayCode, const QString& ActivityCode,
    const QString& MemberID, const QString& LastName, const QString& FirstName, const QString& MI,
    const QString& NameSuffix, const QString& ATLCode, const QString& CardNumber, const QString& MemberType,
    const QString& TransactionNumber, const QDateTime& TransDate, const QDateTime& EffectiveDate) {
    TtvnDatabase& db = context_.Database();
    // The key, and below it the number, are drawn before this method's own scope opens, unlike the
    // keys of batches, payments, charges and notes.
    const int key = GenerateNextTableID(db, QStringLiteral("TRANSACTION_TABLE_ID"), 1);
    // The full ID is not used after this point; the snapshot column receives the masked one.
    const QString snapID = MaskedMemberID(MemberID, context_.MainFormSettings().IsCanada);
    QString number = TransactionNumber;
    // Both an empty number and "0" mean that the caller has none, and the generator then supplies
    // one of kind "T". Another value, such as "1500", is written as given.
    if (number.isEmpty() || number == QLatin1String("0"))
        number = TNumberGenerator(db).GetNextNumberReusingCancelled(QStringLiteral("T"), false);
    return InOneTransaction(db, [&] {
        TtvnSQLWriterDataset& w = swMemberTrans;
        TtvnCustomSQLWriter& sql = w.SQLWriter();
        const QString user = context_.CurrentUserID();
        sql.Clear();
        sql.SetField(Column(w, "TRANSACTION_TABLE_ID"), key);
        sql.SetField(Column(w, "MEMBER_TABLE_ID"), MTID, true);
        sql.SetField(Column(w, "ACTIVITY_CODE"), ActivityCode);
        sql.SetField(Column(w, "DISPLAY_CODE"), DisplayCode);
        sql.SetField(Column(w, "TRANSACTION_BATCH_TABLE_ID"), TBTID, true);
        SetDateOrNull(sql, Column(w, "TRANSACTION_DATE"), TransDate);
        SetDateOrNull(sql, Column(w, "EFFECTIVE_DATE"), EffectiveDate);
        sql.SetField(Column(w, "TRANSACTION_NUMBER"), number);
        sql.SetField(Column(w, "USER_CODE"), user);
        sql.SetField(Column(w, "VOIDED"), QStringLiteral("F"));
        sql.SetField(Column(w, "OFFICIAL_RECEIPT"), Official);
        sql.SetField(Column(w, "SNAP_CARD_NUMBER"), CardNumber);
        sql.SetField(Column(w, "SNAP_MEMBER_TYPE"), MemberType);
        sql.SetField(Column(w, "SNAP_LAST_NAME"), LastName);
        sql.SetField(Column(w, "SNAP_FIRST_NAME"), FirstName);
        sql.SetField(Column(w, "SNAP_MEMBER_ID"), snapID);
        sql.SetField(Column(w, "SNAP_MI"), MI);
        sql.SetField(Column(w, "SNAP_NAME_SUFFIX"), NameSuffix);
        sql.SetField(Column(w, "SNAP_ATL"), ATLCode);
        // One stamp serves both dates, so a new row shows the same creation and last-edit time;
        // two calls could differ.
        const QDateTime now = NowStamp();
        sql.SetField(Column(w, "CREATE_DATE"), now);
        sql.SetField(Column(w, "LAST_EDIT_USER"), user);
        sql.SetField(Column(w, "LAST_EDIT_DATE"), now);
        sql.Insert();
        return key;
    });
}

// Inserts a payment for the transaction TTID and returns its key. The amounts, the applied flag
// and the restricted flag are written as passed: nothing here checks the credit against the
// payment amount or touches the charges.
int TRecordFactories::MakeMeAPaymentRecord(int PTID, int TTID, int ReceiptNumber, const QString& PaymentType,
                                           const QString& PaymentSource, const QString& CheckNumber,
                                           const QString& PaymentNote, TMoney PayAmount, TMoney CreditAmount,
                                           bool /*DoCommit*/, bool Applied, bool Restricted) {
    TDatabase& db = context_.Database();
    return InOneTransaction(db, [&] {
        // A caller that already holds a payment key passes it, for instance to use the same key on
        // charges; 0 asks for a new one. So PTID 512 is written and returned as 512, while 0
        // returns the generated key.
        const int key = PTID != 0 ? PTID : GenerateNextTableID(db, QStringLiteral("PAYMENT_TABLE_ID"), 1);
        TtvnSQLWriterDataset& w = swPayment;
        TtvnCustomSQLWriter& sql = w.SQLWriter();
        sql.Clear();
        sql.SetField(Column(w, "PAYMENT_TABLE_ID"), key, true);
        sql.SetField(Column(w, "TRANSACTION_TABLE_ID"), TTID, true);
        sql.SetField(Column(w, "RECEIPT_NUMBER"), ReceiptNumber, true);
        sql.SetField(Column(w, "PAYMENT_TYPE_CODE"), PaymentType);
        sql.SetField(Column(w, "PAYMENT_SOURCE_CODE"), PaymentSource);
        sql.SetField(Column(w, "CHECK_NUMBER"), CheckNumber);
        sql.SetField(Column(w, "PAYMENT_NOTE"), PaymentNote);
        sql.SetCurrencyField(Column(w, "PAYMENT_AMOUNT"), PayAmount);
        sql.SetCurrencyField(Column(w, "CREDIT_AMOUNT"), CreditAmount);
        sql.SetField(Column(w, "APPLIED"), Applied);
        sql.SetField(Column(w, "RESTRICTED"), Restricted);
        sql.Insert();
        return key;
    });
}

// Replaces the credit amount of one payment and leaves its payment amount alone. The new credit is
// the full value, not a difference to add. Failure arrives as an exception; the result is true
// otherwise and does not tell whether a payment with that key was found.
bool TRecordFactories::UpdatePaymentCreditAmount(int PTID, TMoney CreditAmount, bool /*DoCommit*/,
                                                 const QString& Note) {
    InOneTransaction(context_.Database(), [&] {
        TtvnSQLWriterDataset& w = swPayment;
        TtvnCustomSQLWriter& sql = w.SQLWriter();
        sql.Clear();
        sql.SetKeyField(Column(w, "PAYMENT_TABLE_ID"), PTID);
        sql.SetCurrencyField(Column(w, "CREDIT_AMOUNT"), CreditAmount);
        // An empty note keeps the stored one, so this method cannot be used to blank a note.
        if (!Note.isEmpty())
            sql.SetField(Column(w, "PAYMENT_NOTE"), Note);
        sql.Update();
    });
    return true;
}

// Has the CREATE_CHARGE procedure make the charge, and returns the charge key with the amount in
// ResultAmount. Use MakeMeACharge and MakeMeAChargeItem instead when the amounts are already known
// and the rows should be written as given.
int TRecordFactories::MakeMeAChargeAndItems(const QString& ChargeCode, const QString& LookupCode,
                                            const QString& SystemCouncil, const QString& MemberType,
                                            bool DoCalculation, const QDateTime& ReportPeriod,
                                            const QDateTime& FirstChargePeriod, TMoney Gross, TMoney Payrate,
                                            TMoney UnitCost, double HoursWorked, int Quantity, int MTID, int PTID,
                                            int TTID, int OtherFlags, bool /*DoCommit*/, TMoney& ResultAmount,
                                            const QString& EmployerCode, int ChargeBatchTableID,
                                            const QDateTime& ChargeDate) {
    // Zeroed before anything can fail, so that an exception from the procedure does not leave an
    // earlier charge's amount with the caller.
    ResultAmount = TMoney();
    TMainFormSettings& main = context_.MainFormSettings();
    QString council = SystemCouncil;
    // With system councils in use, an empty council is sent as "DEFAULT". With them off, the
    // argument goes through as it is, even when empty.
    if (main.DoSystemCouncil && council.isEmpty())
        council = QStringLiteral("DEFAULT");
    TDatabase& db = context_.Database();
    // Created on the first charge and kept, so that later charges reuse the same procedure object.
    if (!createCharge_) {
        createCharge_ = std::make_unique<TStoredProc>();
        createCharge_->SetStoredProcName(QStringLiteral("CREATE_CHARGE"));
        // Binding by number makes the position of a parameter decide, not its name, which is why
        // the order of the assignments below must not change.
        createCharge_->ParamBindMode = pbByNumber;
    }
    TStoredProc& proc = *createCharge_;
    return InOneTransaction(db, [&] {
        // A connection opened anew under the alias prepares the call again on its own.
        proc.SetDatabaseName(db.DatabaseName);
        proc.Prepare();
        TParams& p = proc.Params();
        // The periods and the charge date are optional: a zero date clears the parameter, which
        // sends NULL rather than a day zero.
        auto date = [](TParam& param, const QDateTime& value) {
            if (IsZeroDateTime(value))
                param.Clear();
            else
                param.SetAsDateTime(value);
        };
        // Twenty inputs go to positions 0 to 19 in the procedure's order, which is not the order
        // of this method's arguments. FirstChargePeriod goes to position 4 but ReportPeriod to 15,
        // and HoursWorked sits between Gross and Payrate. A new parameter has to be put at its
        // place in the procedure, since an assignment inserted elsewhere shifts those after it.
        int i = 0;
        p[i++].SetAsString(ChargeCode);
        p[i++].SetAsString(LookupCode);
        p[i++].SetAsString(council);
        p[i++].SetAsString(MemberType);
        date(p[i++], FirstChargePeriod);
        p[i++].SetAsBCD(Gross);
        p[i++].SetAsFloat(HoursWorked);
        p[i++].SetAsBCD(Payrate);
        // The procedure takes the flag as the text "T" or "F".
        p[i++].SetAsString(DoCalculation ? QStringLiteral("T") : QStringLiteral("F"));
        p[i++].SetAsInteger(Quantity);
        p[i++].SetAsBCD(UnitCost);
        p[i++].SetAsInteger(MTID);
        p[i++].SetAsInteger(PTID);
        p[i++].SetAsInteger(TTID);
        p[i++].SetAsInteger(OtherFlags);
        date(p[i++], ReportPeriod);
        // The pay-rate source comes from the main window's settings and is not the caller's
        // choice, so the same arguments can give another amount after that setting changes.
        p[i++].SetAsString(main.PayRateSourceLetter());
        p[i++].SetAsString(EmployerCode);
        p[i++].SetAsInteger(ChargeBatchTableID);
        date(p[i++], ChargeDate);
        proc.ExecProc();
        // The outputs are read by name, so they do not depend on the counter used for the inputs.
        ResultAmount = proc.ParamByName(QStringLiteral("OUT_CHARGE_AMOUNT")).AsCurrency();
        return proc.ParamByName(QStringLiteral("CTID")).AsInteger();
    });
}

// Inserts the charge row alone, with the amount the caller worked out, and returns its key. The
// items are separate: the caller passes the returned key to MakeMeAChargeItem as CTID. Quantity
// times unit cost is not compared with the charge amount.
int TRecordFactories::MakeMeACharge(int MTID, int TTID, int PTID, int ChargeQuantity, int Control_Flag,
                                    const QString& ChargeCode, TMoney UnitCost, TMoney ChargeAmount,
                                    const QDateTime& PaidThruDate, const QDateTime& ChargePeriod,
                                    const QDateTime& ChargeDate, bool /*DoCommit*/, bool Applied) {
    TDatabase& db = context_.Database();
    return InOneTransaction(db, [&] {
        const int key = GenerateNextTableID(db, QStringLiteral("CHARGE_TABLE_ID"), 1);
        TtvnSQLWriterDataset& w = swCharge;
        TtvnCustomSQLWriter& sql = w.SQLWriter();
        sql.Clear();
        sql.SetField(Column(w, "CHARGE_TABLE_ID"), key, true);
        sql.SetField(Column(w, "MEMBER_TABLE_ID"), MTID, true);
        sql.SetField(Column(w, "CHARGE_CODE"), ChargeCode);
        sql.SetCurrencyField(Column(w, "CHARGE_AMOUNT"), ChargeAmount);
        sql.SetField(Column(w, "CHARGE_QUANTITY"), ChargeQuantity, true);
        // The period, the charge date and the paid-through date below may be left invalid, and are
        // then stored as NULL.
        SetDateOrNull(sql, Column(w, "CHARGE_PERIOD"), ChargePeriod);
        SetDateOrNull(sql, Column(w, "CHARGE_DATE"), ChargeDate);
        sql.SetField(Column(w, "TRANSACTION_TABLE_ID"), TTID, true);
        sql.SetField(Column(w, "PAYMENT_TABLE_ID"), PTID, true);
        sql.SetField(Column(w, "APPLIED"), Applied);
        SetDateOrNull(sql, Column(w, "PAID_THRU_DATE"), PaidThruDate);
        // A unit cost of 0.001 or less is left out of the insert, so the column is not written as
        // zero. The charge amount above is written whatever its size.
        if (Above(UnitCost, kThousandth))
            sql.SetCurrencyField(Column(w, "CHARGE_UNIT_COST"), UnitCost);
        sql.SetField(Column(w, "CONTROL_FLAG"), Control_Flag, true);
        sql.Insert();
        return key;
    });
}

// Adds one item to the charge CTID. The member, payment and charge code repeat what the charge
// holds and must agree with it, because items are also looked up by these columns: the receipt
// reprint selects CHARGE_ITEM by PAYMENT_TABLE_ID, without going through the charge. The result is
// true whenever no exception was thrown.
bool TRecordFactories::MakeMeAChargeItem(int CTID, int MTID, int PTID, int ItemNumber, int ItemQuantity,
                                         TMoney UnitCost, TMoney ItemAmount, const QString& ChargeCode,
                                         bool /*DoCommit*/) {
    InOneTransaction(context_.Database(), [&] {
        TtvnSQLWriterDataset& w = swChargeItem;
        TtvnCustomSQLWriter& sql = w.SQLWriter();
        sql.Clear();
        sql.SetField(Column(w, "CHARGE_TABLE_ID"), CTID, true);
        sql.SetField(Column(w, "ITEM_NUMBER"), ItemNumber, true);
        sql.SetField(Column(w, "ITEM_QUANTITY"), ItemQuantity, true);
        // Unlike the unit cost of a charge, an item's unit cost is written even when it is zero.
        sql.SetCurrencyField(Column(w, "ITEM_UNIT_COST"), UnitCost);
        sql.SetCurrencyField(Column(w, "ITEM_AMOUNT"), ItemAmount);
        sql.SetField(Column(w, "MEMBER_TABLE_ID"), MTID, true);
        sql.SetField(Column(w, "PAYMENT_TABLE_ID"), PTID, true);
        sql.SetField(Column(w, "CHARGE_CODE"), ChargeCode);
        sql.Insert();
    });
    return true;
}

// Inserts a note on the member under the current user's name. The key is generated and not
// returned, so the caller cannot refer to the new note afterwards. An invalid note date is stored
// as NULL and is not replaced by today.
void TRecordFactories::MakeMemberNote(int MTID, const QDateTime& NoteDate, const QString& NoteTypeCode,
                                      const QString& NoteText, bool NotePriority, bool NoteHot) {
    TDatabase& db = context_.Database();
    InOneTransaction(db, [&] {
        const int key = GenerateNextTableID(db, QStringLiteral("NOTE_TABLE_ID"), 1);
        TtvnSQLWriterDataset& w = swMemberNote;
        TtvnCustomSQLWriter& sql = w.SQLWriter();
        sql.Clear();
        sql.SetField(Column(w, "NOTE_TABLE_ID"), key);
        sql.SetField(Column(w, "MEMBER_TABLE_ID"), MTID);
        SetDateOrNull(sql, Column(w, "NOTE_DATE"), NoteDate);
        sql.SetField(Column(w, "STAFF_CODE"), context_.CurrentUserID());
        sql.SetField(Column(w, "NOTE_TYPE_CODE"), NoteTypeCode);
        // The text goes through the memo call because NOTE is defined as a memo column, unlike the
        // text columns around it.
        sql.SetMemoBlobField(Column(w, "NOTE"), NoteText);
        sql.SetField(Column(w, "PRIORITY"), NotePriority);
        sql.SetField(Column(w, "HOT"), NoteHot);
        sql.Insert();
    });
}

// Records the change of one field under a transaction. Transaction, table and field form the key,
// so a second call for the same field rewrites the row: after a change from A to B and another
// from B to C, the row holds B as the old value and C as the new one.
void TRecordFactories::CreateAutoAuditRecord(int TTID, const QString& AuditedTableName, const QString& FieldName,
                                             const QString& OldValue, const QString& NewValue) {
    InOneTransaction(context_.Database(), [&] {
        TtvnSQLWriterDataset& w = swAutoAudit;
        TtvnCustomSQLWriter& sql = w.SQLWriter();
        sql.Clear();
        sql.SetKeyField(Column(w, "TRANSACTION_TABLE_ID"), TTID);
        sql.SetKeyField(Column(w, "TABLE_NAME"), AuditedTableName);
        sql.SetKeyField(Column(w, "FIELD_NAME"), FieldName);
        sql.SetField(Column(w, "OLD_VALUE"), OldValue);
        sql.SetField(Column(w, "NEW_VALUE"), NewValue);
        sql.InsertElseUpdate();
    });
}

// Stores one parameter of an activity. This is a plain insert with no key fields, so calling it
// again for the same parameter code attempts another row and does not replace the first value.
void TRecordFactories::MakeMeAnActivityDetailValueRecord(int TTID, const QString& ParameterCode,
                                                         const QString& ParameterString, bool /*DoCommit*/) {
    InOneTransaction(context_.Database(), [&] {
        TtvnSQLWriterDataset& w = swActivityDetailValue;
        TtvnCustomSQLWriter& sql = w.SQLWriter();
        sql.Clear();
        sql.SetField(Column(w, "TRANSACTION_TABLE_ID"), TTID, true);
        sql.SetField(Column(w, "PARAMETER_CODE"), ParameterCode);
        sql.SetField(Column(w, "PARAMETER_STRING"), ParameterString);
        sql.Insert();
    });
}

// The type of NewValue chooses the overload: a date-time sets the paid-through date, a TMoney
// adjusts the amount and an int sets the count. Take care with whole-number amounts, since a bare
// 25 is taken as a count and not as money.
void TRecordFactories::OverrideMPDRecord(int TTID, int MTID, const QString& ChargeCode, const QString& Comment,
                                         const QDateTime& NewValue) {
    InOneTransaction(context_.Database(), [&] {
        TtvnSQLWriterDataset& w = swMemberPaymentDateOverride;
        TtvnCustomSQLWriter& sql = OverrideRow(w, TTID, MTID, ChargeCode);
        // An invalid date does not cancel the override: the row is still written, with a NULL
        // paid-through date.
        SetDateOrNull(sql, Column(w, "PAID_THRU_DATE"), NewValue);
        sql.SetField(Column(w, "OVERRIDE_COMMENT"), DateOverrideComment(Comment));
        sql.InsertElseUpdate();
    });
}

// An amount goes through the ADJUST_MPD_AMOUNT procedure, because the override writer used by the
// other two overloads defines no amount column. What the procedure does with its rows is its own
// affair; this method just supplies the values and the transaction.
void TRecordFactories::OverrideMPDRecord(int TTID, int MTID, const QString& ChargeCode, const QString& Comment,
                                         TMoney NewValue) {
    TDatabase& db = context_.Database();
    InOneTransaction(db, [&] {
        // A local procedure object, prepared again for each call. Its parameters are set by name,
        // so their order is free here, in contrast to CREATE_CHARGE.
        TStoredProc proc;
        proc.SetDatabaseName(db.DatabaseName);
        proc.SetStoredProcName(QStringLiteral("ADJUST_MPD_AMOUNT"));
        proc.Prepare();
        proc.ParamByName(QStringLiteral("TTID")).SetAsInteger(TTID);
        proc.ParamByName(QStringLiteral("IN_MTID")).SetAsInteger(MTID);
        proc.ParamByName(QStringLiteral("IN_CHARGE_CODE")).SetAsString(ChargeCode);
        proc.ParamByName(QStringLiteral("NEW_AMOUNT")).SetAsBCD(NewValue);
        proc.ParamByName(QStringLiteral("ACOMMENT")).SetAsString(Comment);
        proc.ExecProc();
    });
}

// Shares its row with the date overload when transaction, member and charge code are the same.
// Both write OVERRIDE_COMMENT, so after a date and a count override the comment of the later call
// remains.
void TRecordFactories::OverrideMPDRecord(int TTID, int MTID, const QString& ChargeCode, const QString& Comment,
                                         int NewValue) {
    InOneTransaction(context_.Database(), [&] {
        TtvnSQLWriterDataset& w = swMemberPaymentDateOverride;
        TtvnCustomSQLWriter& sql = OverrideRow(w, TTID, MTID, ChargeCode);
        sql.SetField(Column(w, "PAID_THRU_COUNT"), NewValue, true);
        sql.SetField(Column(w, "OVERRIDE_COMMENT"), Comment);
        sql.InsertElseUpdate();
    });
}

// Sets the gross wages, the pay rate or both for a member from a date on. Member and effective
// date are the key, so a second call for the same date corrects that row, and another date starts
// a new one. TPayRates reads both amounts from the newest row in force, so a new row that carries
// just a rate also hides the gross wages of the row before it.
void TRecordFactories::AddNewMemberGrossPayRateRecord(int MTID, TMoney NewGrossAmount, TMoney NewPayRateAmount,
                                                      const QDateTime& EffectiveDate) {
    InOneTransaction(context_.Database(), [&] {
        TtvnSQLWriterDataset& w = swMemberRate;
        TtvnCustomSQLWriter& sql = w.SQLWriter();
        sql.Clear();
        sql.SetKeyField(Column(w, "MEMBER_TABLE_ID"), MTID);
        sql.SetKeyField(Column(w, "EFFECTIVE_DATE"), EffectiveDate);
        // An amount of 0.001 or less means "not given" and its column is left out. With gross 0
        // and rate 21.50, RATE alone is set, and an existing row keeps its GROSS; a stored amount
        // therefore cannot be set back to zero through this method.
        if (Above(NewGrossAmount, kThousandth))
            sql.SetCurrencyField(Column(w, "GROSS"), NewGrossAmount);
        if (Above(NewPayRateAmount, kThousandth))
            sql.SetCurrencyField(Column(w, "RATE"), NewPayRateAmount);
        sql.InsertElseUpdate();
    });
}
