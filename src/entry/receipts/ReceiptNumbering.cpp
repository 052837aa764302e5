// Numbering a receipt on its first printing: the number drawn, the payment row written, the
// transaction's check value renewed and a new member's earlier initiation cleared, in one database
// transaction.
#include "entry/receipts/ReceiptFill.h"

#include "db/access/NoBDESession.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/datasets/tvnClientDS.h"
#include "db/writing/tvnNumberGenerator.h"
#include "entry/receipts/ReceiptFields.h"
#include "framework/genutil/GenUtilReceiptCheck.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DatabaseError.h"

using namespace receipt_fields;

// Both statements run on the database handed in, so a call from AssignNumber falls inside its open
// transaction and is undone with it.
void receipt_fields::ClearPriorInitiation(TDatabase& database, int memberId) {
    ExecOne(database, QStringLiteral("UPDATE MEMBER_UNION SET PRIOR_LOCAL_INIT_PAID = 0 WHERE MEMBER_TABLE_ID = :MTID"),
            {{QStringLiteral("MTID"), memberId}});
    // Runs after the update, so the procedure works on a member row whose prior initiation is
    // already zero.
    ExecOne(database, QStringLiteral("execute procedure RECALC_CUMULATIVE_CHARGE_DATA ( :MTID ,'DF' )"),
            {{QStringLiteral("MTID"), memberId}});
}


// Looks the database up by name at each call and raises instead of returning null, so callers can
// use the reference without a check.
TDatabase& TReceiptFiller::Database() const {
    TDatabase* database = Session().FindDatabase(databaseName_);
    if (!database)
        throw EDatabaseError(QStringLiteral("The receipt cannot be numbered: no database ") + databaseName_);
    return *database;
}

// Expects receipt_ to be filled already: Official selects the number series, and RestampSnapAtl
// reads the months, paid-thru date and activity code from it. The caller's payment row is touched
// only after the commit, so a refused numbering leaves it as it was.
void TReceiptFiller::AssignNumber(const TReceiptSources& s, bool clearPriorInitiation) {
    TDatabase* database = &Database();
    const QString local = LoadedLocalNumber;
    TDataSet* payment = s.Payment;
    const int transactionId = IntOf(s.Transaction, "TRANSACTION_TABLE_ID");
    const int memberId = IntOf(s.Member, "MEMBER_TABLE_ID");
    int paymentId = IntOf(payment, "PAYMENT_TABLE_ID");
    // A payment without a key, because the field is absent or null, has no database row yet and is
    // inserted; otherwise its row is updated.
    const bool newRow = FieldOf(payment, QStringLiteral("PAYMENT_TABLE_ID")) == nullptr ||
                        payment->FieldByName(QStringLiteral("PAYMENT_TABLE_ID"))->IsNull();
    QString number;
    {
        // Everything up to Commit stands or falls together; an exception leaves this block before
        // the commit.
        TTransactionScope scope(*database);
        // Local 0011 reuses the transaction's own number and draws none. Local 0076 takes
        // unofficial receipts from the MR series; the remaining cases use the ReceiptGeneratorCode
        // series.
        if (local == QLatin1String("0011"))
            number = Text(s.Transaction, "TRANSACTION_NUMBER");
        else if (!receipt_.Official && local == QLatin1String("0076"))
            number = TNumberGenerator(*database).GetNextNumberReusingCancelled(QStringLiteral("MR"), false);
        else
            number = TNumberGenerator(*database).GetNextNumberReusingCancelled(ReceiptGeneratorCode, false);
        if (newRow) {
            // The key is drawn before the insert because the same value goes into the caller's row
            // further down.
            paymentId = GetNextGeneratorKey(databaseName_, QStringLiteral("PAYMENT"), QStringLiteral("PAYMENT_TABLE_ID"), true);
            ExecOne(*database,
                    QStringLiteral("insert into PAYMENT (PAYMENT_TABLE_ID, TRANSACTION_TABLE_ID, RECEIPT_NUMBER) "
                                   "values (:P, :T, :R)"),
                    {{QStringLiteral("P"), paymentId}, {QStringLiteral("T"), transactionId}, {QStringLiteral("R"), number}});
        } else {
            // Only over the number this fill read: a receipt another workstation numbered meanwhile keeps
            // its number, and this one is refused (the drawn number goes back with the rollback).
            const int written = ExecOne(
                *database,
                QStringLiteral("update PAYMENT set RECEIPT_NUMBER = :R where PAYMENT_TABLE_ID = :P and "
                               "coalesce(trim(RECEIPT_NUMBER), '') = :SEEN"),
                {{QStringLiteral("R"), number}, {QStringLiteral("P"), paymentId},
                 {QStringLiteral("SEEN"), Text(payment, "RECEIPT_NUMBER").trimmed()}});
            // A count of 0 means the row no longer holds the number that was read, for example
            // because 512 was stored there in the meantime.
            if (written != 1)
                throw EDatabaseError(QStringLiteral("This receipt was numbered at another workstation meanwhile. "
                                                    "Nothing was changed; print it again to reprint it."));
        }
        if (clearPriorInitiation)
            ClearPriorInitiation(*database, memberId);
        // Must come before Commit, so that the number and the check value computed from it are
        // stored together.
        RestampSnapAtl(s, number);
        scope.Commit();
    }
    // The caller's rows show what was written.
    auto* table = dynamic_cast<TClientDataSet*>(payment);
    // Appends only to an empty dataset. A row that is present but had no key is edited, so the
    // payment does not appear twice.
    if (newRow && payment->IsEmpty())
        payment->Append();
    else
        payment->Edit();
    payment->FieldByName(QStringLiteral("PAYMENT_TABLE_ID"))->SetAsInteger(paymentId);
    if (TField* t = payment->FindField(QStringLiteral("TRANSACTION_TABLE_ID")))
        t->SetAsInteger(transactionId);
    payment->FieldByName(QStringLiteral("RECEIPT_NUMBER"))->SetAsString(number);
    payment->Post();
    // The SQL above has already stored these values; merging the change log keeps them from
    // remaining as pending changes of the dataset.
    if (table)
        table->MergeChangeLog();
}

// Recomputes the transaction's check value, which covers the receipt number and so has to follow a
// new one. It applies only to official transactions that already carry a value, and not when one
// dataset serves as both transaction and member, as in the reprint.
void TReceiptFiller::RestampSnapAtl(const TReceiptSources& s, const QString& number) {
    const TReceiptRec& r = receipt_;
    TDataSet* t = s.Transaction;
    const QString stored = Text(t, "SNAP_ATL");
    if (LoadedLocalNumber == QLatin1String("1186") || !host_.ATLSecurity() || s.Transaction == s.Member ||
        Text(t, "OFFICIAL_RECEIPT") != QLatin1String("T") || stored.isEmpty())
        return;
    const int transactionId = IntOf(t, "TRANSACTION_TABLE_ID");
    const QString firstName = Text(t, "SNAP_FIRST_NAME");
    const QString memberId = Text(t, "SNAP_MEMBER_ID");
    const TMoney amount = MoneyOf(s.Payment, "PAYMENT_AMOUNT");
    const QDate transDate = DateOf(t, "TRANSACTION_DATE");
    // Recomputed with receipt number 0, the state before numbering, to see whether the stored
    // value still agrees with the row.
    const QString check = ComputeSnapAtl(transactionId, r.BasicMonthsPaid, firstName, amount, r.DatePaidThrough,
                                         transDate, r.ActivityCode, memberId, 0, QString::number(transactionId), true);
    QString renewed;
    // Only a matching value is renewed with the new number. On a mismatch `renewed` stays empty
    // and the column is set to NULL below.
    if (check == stored) {
        const bool receipted = !number.isEmpty() || r.Official || r.BasicMonthsPaid > 0;
        renewed = ComputeSnapAtl(transactionId, r.BasicMonthsPaid, firstName, amount, r.DatePaidThrough, transDate,
                                 r.ActivityCode, memberId, number.toInt(), QString::number(transactionId), receipted);
    }
    ExecOne(Database(), QStringLiteral("update MEMBER_TRANSACTION set SNAP_ATL = :S where TRANSACTION_TABLE_ID = :T"),
            {{QStringLiteral("S"), renewed.isEmpty() ? QVariant() : QVariant(renewed)}, {QStringLiteral("T"), transactionId}});
    // Repeats the stored value in the caller's row, then merges it for the same reason as the
    // payment row in AssignNumber.
    t->Edit();
    t->FieldByName(QStringLiteral("SNAP_ATL"))->SetAsString(renewed);
    t->Post();
    if (auto* table = dynamic_cast<TClientDataSet*>(t))
        table->MergeChangeLog();
}

