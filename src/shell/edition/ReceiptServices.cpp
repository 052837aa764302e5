/*
 * Looks up a transaction's receipt with its payment, charges and paid-through rows and hands the
 * open queries to an installed print routine; it also works out the prior and new balance of a
 * payment. The constructor just prepares the queries, and the methods bind and open them when
 * needed. RePrintReceipt goes from the receipt row to the printer choice, then to the detail
 * queries and last to the routine. The routine is one for the whole program, shared by all
 * TReceiptServices objects.
 */
#include "shell/edition/ReceiptServices.h"

#include "components/printing/tvnPrinter.h"
#include "db/connection/tvnDatabase.h"
#include "shell/datamodule/MainFormSettings.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/options/ShellOptions.h"

namespace {

// The static inside the function is built on first use, so a routine can be installed even while
// other static objects are still being set up. It is empty until SetReceiptPrintRoutine fills it,
// which RePrintReceipt tests for.
TReceiptPrintRoutine& Routine() {
    static TReceiptPrintRoutine routine;
    return routine;
}

// Closes the query whatever happens in the scope.
struct TClosing {
    // Held by reference, so the query must outlive the guard.
    TQuery& query;
    ~TClosing() { query.Close(); }
};

}  // namespace

void SetReceiptPrintRoutine(TReceiptPrintRoutine routine) { Routine() = std::move(routine); }

TReceiptServices::TReceiptServices(TShellContext& context) : context_(context) {
    const QString alias = context.Database().DatabaseName;
    auto query = [&](TQuery& q, const char* name, const QString& sql) {
        q.SetName(QString::fromLatin1(name));
        q.SetDatabaseName(alias);
        q.SetSQLText(sql);
    };
    // The left joins keep the transaction's row when it has no payment. Its receipt number is then
    // null, and RePrintReceipt answers with the "previously receipted" message instead of "cannot
    // be printed".
    query(MemberTransPaymentReceiptQuery, "MemberTransPaymentReceiptQuery",
          QStringLiteral("Select MT.*, P.PAYMENT_TABLE_ID, P.RECEIPT_NUMBER, P.PAYMENT_TYPE_CODE, P.PAYMENT_SOURCE_CODE,\n"
                         "P.PAYMENT_AMOUNT, P.CREDIT_AMOUNT, P.CHECK_NUMBER, P.PAYMENT_NOTE, P.PRIOR_BALANCE,\n"
                         "M.LAST_NAME_MIXED, M.FIRST_NAME_MIXED, M.MI, M.NAME_SUFFIX_MIXED, M.CARD_NUMBER,\n"
                         "M.ADDRESS_1, M.ADDRESS_2, M.CITY, M.STATE, M.ZIP, M.PLUS_4,\n"
                         "TB.BATCH_CODE, TB.BATCH_PERIOD, TB.BATCH_TYPE_CODE\n"
                         "from MEMBER_TRANSACTION MT\n"
                         "left join PAYMENT P on P.TRANSACTION_TABLE_ID = MT.TRANSACTION_TABLE_ID\n"
                         "left join MEMBER M on M.MEMBER_TABLE_ID = MT.MEMBER_TABLE_ID\n"
                         "left join TRANSACTION_BATCH TB on TB.TRANSACTION_BATCH_TABLE_ID = MT.TRANSACTION_BATCH_TABLE_ID\n"
                         "where MT.TRANSACTION_TABLE_ID = :TTID"));
    query(ChargeTypeItemBDS, "ChargeTypeItemBDS", QStringLiteral("Select * from CHARGE_TYPE_ITEM"));
    query(PaidThruBDS, "PaidThruBDS", QStringLiteral("Select * from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = :MTID"));
    query(ChargeBDS, "ChargeBDS", QStringLiteral("Select * from CHARGE where PAYMENT_TABLE_ID = :PTID"));
    query(ChargeItemBDS, "ChargeItemBDS", QStringLiteral("Select * from CHARGE_ITEM where PAYMENT_TABLE_ID = :PTID"));
    query(PaymentQuery, "PaymentQuery", QStringLiteral("Select PRIOR_BALANCE FROM PAYMENT WHERE PAYMENT_TABLE_ID = :PTID"));
}

// Reads the current row of the receipt query, so that query must be open on the transaction first,
// as it is in RePrintReceipt. A missing column or a value other than "T" counts as miscellaneous.
QString TReceiptServices::GetReceiptJobType() {
    TField* official = MemberTransPaymentReceiptQuery.FindField(QStringLiteral("OFFICIAL_RECEIPT"));
    return official && official->AsString() == QLatin1String("T") ? QStringLiteral("Individual Official Receipts")
                                                                  : QStringLiteral("Individual Misc Receipts");
}

void TReceiptServices::RePrintReceipt(int TTID, void* MyChargeCalcForm) {
    TQuery& receipt = MemberTransPaymentReceiptQuery;
    // Closes the receipt query on the early return and on a throw as well. The detail queries are
    // not guarded and stay open until the next reprint reopens them.
    TClosing closing{receipt};
    receipt.Close();
    receipt.ParamByName(QStringLiteral("TTID")).SetAsInteger(TTID);
    receipt.Open();
    if (receipt.IsEmpty())
        throw EDatabaseError(QStringLiteral("Receipt cannot be printed"));
    if (receipt.FieldByName(QStringLiteral("RECEIPT_NUMBER"))->AsString().trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("This payment has not been previously receipted.  "
                                            "Only previously printed receipts may be reprinted."));
    // The printer is settled before the routine is looked for, so a user who chooses no printer
    // leaves quietly and sees no message about receipt printing.
    TtvnPrinter* printer = context_.MainFormSettings().Printer;
    if (!printer || !printer->SetCurrentPrinter(GetReceiptJobType(), false))
        return;
    if (!Routine())
        throw EDatabaseError(QStringLiteral("Receipt printing is not available in this program yet."));
    // This list has no parameter, so it is opened once and kept; a change to the charge-type items
    // shows after the query has been closed.
    if (!ChargeTypeItemBDS.Active())
        ChargeTypeItemBDS.Open();
    const int member = receipt.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger();
    const int payment = receipt.FieldByName(QStringLiteral("PAYMENT_TABLE_ID"))->AsInteger();
    PaidThruBDS.Close();
    PaidThruBDS.ParamByName(QStringLiteral("MTID")).SetAsInteger(member);
    PaidThruBDS.Open();
    // Both queries take the same PTID, and closing them first makes them run again for this
    // payment.
    for (TQuery* perPayment : {&ChargeBDS, &ChargeItemBDS}) {
        perPayment->Close();
        perPayment->ParamByName(QStringLiteral("PTID")).SetAsInteger(payment);
        perPayment->Open();
    }
    // The struct holds references to this object's queries, and the receipt query closes when this
    // method returns, so the routine has to finish with them during the call.
    TReceiptReprint reprint{receipt, ChargeTypeItemBDS, PaidThruBDS, ChargeBDS, ChargeItemBDS, *printer,
                            MyChargeCalcForm};
    Routine()(reprint);
}

void TReceiptServices::GetPriorAndNewBalanceFromPaymentRecord(int PTID, TMoney PaymentCreditAmount,
                                                              TMoney& PriorBalance, TMoney& NewBalance) {
    TQuery& query = PaymentQuery;
    TClosing closing{query};
    query.Close();
    query.ParamByName(QStringLiteral("PTID")).SetAsInteger(PTID);
    query.Open();
    // With a stored prior balance of 12.00 and a credit of 5.00 the new balance is 17.00; a credit
    // of -5.00 gives 7.00.
    PriorBalance = query.IsEmpty() ? TMoney() : query.Fields()[0]->AsCurrency();
    NewBalance = PriorBalance + PaymentCreditAmount;
}

void TReceiptServices::GetBalanceValues(int PTID, int /*TTID*/, TMoney PaymentCreditAmount,
                                        TMoney CurrentMemberCreditBalance, TMoney& PriorBalance, TMoney& NewBalance) {
    // Cleared first so that a query that throws leaves zeros in the caller's variables, not old
    // amounts.
    PriorBalance = TMoney();
    NewBalance = TMoney();
    // A tick is a ten-thousandth, so 50 ticks are 0.005. A credit of 0.0050 or -0.0040 passes the
    // test below, and 0.0051 does not.
    const TMoney halfCent = TMoney::FromTicks(50);
    const TMoney magnitude = PaymentCreditAmount < TMoney() ? -PaymentCreditAmount : PaymentCreditAmount;
    if (magnitude <= halfCent && context_.Options().IsOn(QStringLiteral("UseOldBadBalanceCalculation"))) {
        PriorBalance = CurrentMemberCreditBalance;
        NewBalance = CurrentMemberCreditBalance;
        return;
    }
    GetPriorAndNewBalanceFromPaymentRecord(PTID, PaymentCreditAmount, PriorBalance, NewBalance);
}
