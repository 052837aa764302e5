/*
 * Builds the full picture of one transaction by running a fixed series of queries, each closed
 * before the next is opened, and copying their rows into a plain result struct. The transaction
 * row is read first, because it proves that the transaction exists and yields the payment key on
 * which the charge and working-fee queries depend. The summed charges then feed the totals, while
 * corrections and audit rows hang on the transaction key and are read with or without a payment.
 * Writing the note is a separate path that takes a payment key and opens a transaction only when
 * the text differs.
 */
#include "dues/maintenance/TransactionDetails.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "dues/posting/PostingStatements.h"
#include "dues/records/DuesExceptions.h"
#include "platform/data/Field.h"

namespace dues {

namespace {

// A column absent from the result and a column holding NULL both come back as an empty string, so
// callers cannot tell the two apart. Date and Money follow the same pattern with an invalid date
// and a zero amount.
QString Text(TDataSet& q, const char* name) {
    TField* f = q.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsString() : QString();
}
QDate Date(TDataSet& q, const char* name) {
    TField* f = q.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsDate() : QDate();
}
TMoney Money(TDataSet& q, const char* name) {
    TField* f = q.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsCurrency() : TMoney();
}
// Reads by position counted from zero, so the callers' column numbers must follow any reordering
// of their select lists. NULL, as a sum over no values gives, becomes 0.
double Number(TDataSet& q, int column) {
    TField* f = q.Fields().Field(column);
    return f->IsNull() ? 0.0 : f->AsFloat();
}

// A quantity of 3 paid through March 2024 gives "(3) 03/24". With no valid date the text stops
// after the closing bracket and a space, and a zero quantity gives no label even when a date is
// known.
QString GroupLabel(double quantity, const QDate& paidThru) {
    if (quantity == 0)
        return {};
    return QStringLiteral("(") + QString::number(quantity) + QStringLiteral(") ") +
           (paidThru.isValid() ? paidThru.toString(QStringLiteral("MM/yy")) : QString());
}

}  // namespace

// Works on the rows alone, without the database. Each row's total goes to exactly one of the three
// groups and also to SubTotal, so Basic, Work and Other always add up to SubTotal.
TTransDetailTotals SumTransDetails(const std::vector<TTransDetailRow>& rows) {
    TTransDetailTotals totals;
    double basicQuantity = 0, workQuantity = 0;
    QDate basicThru, workThru;
    for (const TTransDetailRow& row : rows) {
        const bool basic = row.Code == QLatin1String("D");
        const bool work = row.Code == QLatin1String("W") || row.Code == QLatin1String("W-KDQ");
        (basic ? totals.Basic : work ? totals.Work : totals.Other) += row.ItemTotal;
        totals.SubTotal += row.ItemTotal;
        if (basic || work) {
            // References pick the group's own pair of label values, so one piece of code serves
            // both groups. Rows of other codes never get here and so have no label.
            double& quantity = basic ? basicQuantity : workQuantity;
            QDate& thru = basic ? basicThru : workThru;
            // Quantity and date are each taken from the first row that has one, not summed, and
            // may come from different rows. Working rows with quantities 0, 4 and 2 give 4, even
            // if the only valid date stands on the third row.
            if (quantity == 0 && row.Quantity != 0)
                quantity = row.Quantity;
            if (!thru.isValid() && row.PaidThru.isValid())
                thru = row.PaidThru;
        }
    }
    totals.BasicLabel = GroupLabel(basicQuantity, basicThru);
    totals.WorkLabel = GroupLabel(workQuantity, workThru);
    return totals;
}

TTransactionDetails ReadTransactionDetails(TDatabase& database, int transactionTableID) {
    TTransactionDetails d;
    d.TransactionTableID = transactionTableID;
    TPostingStatements statements(database);
    const TPostingValues trans{{QStringLiteral("TID"), transactionTableID}};
    {
        // The outer joins keep the transaction's row when it has no batch, activity type or
        // payment; those columns are then NULL and turn into empty, zero or invalid values below.
        // OVERRIDE is no stored column: it is 'T' as soon as one override row exists for the
        // transaction.
        TLiteQuery& q = statements.Open(
                QStringLiteral("select T.TRANSACTION_DATE, T.EFFECTIVE_DATE, T.USER_CODE, case when exists (select 1 from "
                               "MEMBER_PAYMENT_DATE_OVERRIDE O where O.TRANSACTION_TABLE_ID = T.TRANSACTION_TABLE_ID) then 'T' "
                               "else 'F' end OVERRIDE, B.BATCH_CODE, "
                               "B.BATCH_PERIOD, A.DESCRIPTION, P.PAYMENT_TABLE_ID, P.RECEIPT_NUMBER, P.PAYMENT_NOTE, "
                               "P.CHECK_NUMBER, P.PAYMENT_AMOUNT, P.CREDIT_AMOUNT, P.PAYMENT_TYPE_CODE "
                               "from MEMBER_TRANSACTION T "
                               "left outer join TRANSACTION_BATCH B on B.TRANSACTION_BATCH_TABLE_ID = T.TRANSACTION_BATCH_TABLE_ID "
                               "left outer join ACTIVITY_TYPE A on A.ACTIVITY_CODE = T.ACTIVITY_CODE "
                               "left outer join PAYMENT P on P.TRANSACTION_TABLE_ID = T.TRANSACTION_TABLE_ID "
                               "where T.TRANSACTION_TABLE_ID = :TID"),
                trans);
        // No row can only mean that the transaction itself is missing, since the joins never
        // remove it. The query is closed before the exception leaves.
        if (q.Eof()) {
            q.Close();
            throw EDuesError(QStringLiteral("Transaction %1 was not found.").arg(transactionTableID));
        }
        d.Date = Date(q, "TRANSACTION_DATE");
        d.EffectiveDate = Date(q, "EFFECTIVE_DATE");
        d.UserCode = Text(q, "USER_CODE");
        d.Override = Text(q, "OVERRIDE") == QLatin1String("T");
        d.BatchCode = Text(q, "BATCH_CODE");
        d.BatchPeriod = Date(q, "BATCH_PERIOD");
        d.Activity = Text(q, "DESCRIPTION");
        TField* payment = q.FieldByName(QStringLiteral("PAYMENT_TABLE_ID"));
        // NULL from the outer join becomes 0, the mark for "no payment" that is tested below and
        // that UpdatePaymentNote refuses.
        d.PaymentTableID = payment->IsNull() ? 0 : payment->AsInteger();
        d.ReceiptNumber = Text(q, "RECEIPT_NUMBER");
        d.Note = Text(q, "PAYMENT_NOTE");
        d.CheckNumber = Text(q, "CHECK_NUMBER");
        d.PaymentAmount = Money(q, "PAYMENT_AMOUNT");
        d.CreditAmount = Money(q, "CREDIT_AMOUNT");
        d.PaymentType = Text(q, "PAYMENT_TYPE_CODE");
        q.Close();
    }
    // Without a payment the charge list stays empty and hours and gross stay zero, which are the
    // struct's defaults.
    if (d.PaymentTableID != 0) {
        const TPostingValues payment{{QStringLiteral("Payment_Table_ID"), d.PaymentTableID}};
        // One row comes back per charge code and item number, not per charge. Two charges of the
        // same code and item with quantities 1 and 2 become one row with quantity 3, carrying the
        // later of their paid-through dates. A charge without items still yields a row, with NULL
        // item number and sums.
        TLiteQuery& q = statements.Open(
                QStringLiteral("select C.Charge_Code, Max(C.Paid_Thru_Date) PAID_THRU_DATE, Sum(I.Item_Quantity) QUANTITY, "
                               "Sum(I.Item_Amount) ITEM_TOTAL, X.Description, I.Item_Number, C.Payment_Table_id "
                               "from Charge C LEFT OUTER JOIN Charge_Item I on (C.Charge_Table_ID = I.Charge_Table_ID) "
                               "LEFT OUTER JOin Charge_Type_Item X on (I.Charge_code = X.Charge_Code) and "
                               "(I.Item_Number = X.Item_Number) Where C.Payment_Table_ID = :Payment_Table_ID "
                               "Group By C.Charge_Code, I.Item_Number, X.Description, C.Payment_Table_Id"),
                payment);
        for (; !q.Eof(); q.Next()) {
            TTransDetailRow row;
            row.Code = Text(q, "CHARGE_CODE");
            row.Description = Text(q, "DESCRIPTION");
            TField* item = q.FieldByName(QStringLiteral("ITEM_NUMBER"));
            row.ItemNumber = item->IsNull() ? 0 : item->AsInteger();
            // Position 2 is QUANTITY, the third column of the select list.
            row.Quantity = Number(q, 2);
            row.ItemTotal = Money(q, "ITEM_TOTAL");
            row.PaidThru = Date(q, "PAID_THRU_DATE");
            d.Charges.push_back(row);
        }
        q.Close();
        TLiteQuery& w = statements.Open(QStringLiteral("Select SUM (GROSS) GROSS, SUM( HOURS ) HOURS from WORKING_FEE "
                                                       "where PAYMENT_TABLE_ID = :Payment_Table_ID"),
                                        payment);
        // A sum without grouping returns one row even when no working-fee row matches; its NULL
        // sums then read as zero. Position 1 below is HOURS.
        if (!w.Eof()) {
            d.Gross = Money(w, "GROSS");
            d.Hours = Number(w, 1);
        }
        w.Close();
    }
    // Has to follow the charge query, since it sums the rows just collected. With no payment it
    // runs on an empty list and gives zero totals and empty labels.
    d.Totals = SumTransDetails(d.Charges);
    {
        TLiteQuery& q = statements.Open(
                QStringLiteral("select O.CHARGE_CODE, CT.DESCRIPTION, O.LAST_SAVED_VALUE, O.OVERRIDE_COMMENT, "
                               "case when O.CHARGE_CODE in ('D', 'W') then O.PAID_THRU_DATE end NEW_DATE, "
                               "case when O.CHARGE_CODE in ('I', 'DF') then (select CURRENCY_STRING from "
                               "GET_CURRENCY_STRING(O.PAID_AMOUNT)) end NEW_AMOUNT, "
                               "case when O.CHARGE_CODE = 'DB' then O.PAID_THRU_COUNT end NEW_COUNT "
                               "from MEMBER_PAYMENT_DATE_OVERRIDE O left outer join CHARGE_TYPE CT on CT.CHARGE_CODE = "
                               "O.CHARGE_CODE where O.TRANSACTION_TABLE_ID = :TID order by O.CHARGE_CODE"),
                trans);
        for (; !q.Eof(); q.Next()) {
            TCorrectionRow row{Text(q, "CHARGE_CODE"), Text(q, "DESCRIPTION"), Text(q, "LAST_SAVED_VALUE"), {},
                               Text(q, "OVERRIDE_COMMENT")};
            // Takes whichever of the three columns is filled. For a code outside the lists all are
            // NULL, and the last branch leaves the new value empty.
            if (const QDate date = Date(q, "NEW_DATE"); date.isValid())
                row.NewValue = date.toString(QStringLiteral("MM/dd/yyyy"));
            else if (!Text(q, "NEW_AMOUNT").isEmpty())
                row.NewValue = Text(q, "NEW_AMOUNT");
            else
                row.NewValue = Text(q, "NEW_COUNT");
            d.Corrections.push_back(row);
        }
        q.Close();
    }
    {
        // The comparison also drops rows whose TABLE_NAME is NULL, because in SQL it is not true
        // for them. These rows have no charge code or description, so both stay empty in the
        // result.
        TLiteQuery& q = statements.Open(QStringLiteral("select FIELD_NAME, OLD_VALUE, NEW_VALUE from AUTO_AUDIT where "
                                                       "TRANSACTION_TABLE_ID = :TID and TABLE_NAME <> 'LAST_ACTIVITY_VALUE' "
                                                       "order by FIELD_NAME"),
                                        trans);
        for (; !q.Eof(); q.Next())
            d.MemberChanges.push_back({{}, {}, Text(q, "FIELD_NAME"), Text(q, "OLD_VALUE"), Text(q, "NEW_VALUE")});
        q.Close();
    }
    {
        // KEY_FIELD_VALUES is matched against the charge codes to find a description. A value that
        // is no charge code keeps its row, with an empty description.
        TLiteQuery& q = statements.Open(
                QStringLiteral("select A.KEY_FIELD_VALUES, CT.DESCRIPTION, A.FIELD_NAME, A.PARAMETER_STRING_OLD, "
                               "A.PARAMETER_STRING_NEW from AUTO_AUDIT_DETAIL_2 A left outer join CHARGE_TYPE CT on "
                               "CT.CHARGE_CODE = A.KEY_FIELD_VALUES where A.TRANSACTION_TABLE_ID = :TID "
                               "order by A.KEY_FIELD_VALUES, A.FIELD_NAME"),
                trans);
        for (; !q.Eof(); q.Next())
            d.PaidThruChanges.push_back({Text(q, "KEY_FIELD_VALUES"), Text(q, "DESCRIPTION"), Text(q, "FIELD_NAME"),
                                         Text(q, "PARAMETER_STRING_OLD"), Text(q, "PARAMETER_STRING_NEW")});
        q.Close();
    }
    return d;
}

// Both refusals come before any database access. The return value tells a real change from a note
// that already had this text.
bool UpdatePaymentNote(TDatabase& database, int paymentTableID, const QString& note) {
    if (paymentTableID == 0)
        throw EDuesError(QStringLiteral("This transaction cannot have a note"));
    // QString counts UTF-16 units, so a character outside the basic plane, such as an emoji, uses
    // two of the 100.
    if (note.size() > kPaymentNoteLength)
        throw EDuesError(QStringLiteral("The payment note is too long: at most %1 characters fit.").arg(kPaymentNoteLength));
    const TSqlParamValues key{{QStringLiteral("ID"), paymentTableID}};
    const QVariant old = SelectOne(database, QStringLiteral("select PAYMENT_NOTE from PAYMENT where PAYMENT_TABLE_ID = :ID"), key);
    // A NULL note reads as an empty string and Qt treats null and empty strings as equal, so
    // clearing a note that is already NULL writes nothing.
    if (old.toString() == note)
        return false;
    TTransactionScope scope(database);
    // An empty note is stored as NULL, not as an empty string. Commit is reached only if this
    // statement did not throw.
    ExecOne(database, QStringLiteral("Update Payment SET PAYMENT_NOTE = :NOTE WHERE PAYMENT_TABLE_ID = :ID"),
            {{QStringLiteral("NOTE"), note.isEmpty() ? QVariant() : QVariant(note)}, {QStringLiteral("ID"), paymentTableID}});
    scope.Commit();
    return true;
}

}  // namespace dues
