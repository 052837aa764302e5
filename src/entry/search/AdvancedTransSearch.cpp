/*
 * Finds payments with one parameterised query, lists the charges of a single payment and adds up
 * the listed amounts. A search first checks its criteria, then builds the SQL text from a fixed
 * part plus one clause per criterion given, binds the values and copies the result into plain
 * rows. The payment key in a row is what the charge lookup takes, and the totals work on the
 * returned rows without going back to the database. The object holds a reference to the database
 * and uses its name for each query, so the database has to outlive it.
 */
#include "entry/search/AdvancedTransSearch.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

namespace {

// Turns a typed amount into money or throws with the field's label in the message: "abc" in the
// credit field gives Credit Amount "abc" is not a valid amount. Callers pass only text that is not
// blank, since a blank criterion means it is not compared.
TMoney Amount(const QString& text, const QString& label) {
    const std::optional<TMoney> value = TMoney::Parse(text.trimmed());
    if (!value)
        throw EDatabaseError(label + QStringLiteral(" \"") + text.trimmed() + QStringLiteral("\" is not a valid amount."));
    return *value;
}

}  // namespace

QString TAdvancedTransSearch::NoDateFilterMessage() {
    return QStringLiteral("One of the date filters (batch date or transaction date) must be used.");
}

QList<TAdvancedTransRow> TAdvancedTransSearch::Search(const TAdvancedTransCriteria& c) {
    if (!c.FilterBatchDate && !c.FilterTransDate)
        throw EDatabaseError(NoDateFilterMessage());
    // These bounds stand in for the date filter that is off, so the SQL text and its four date
    // parameters stay the same in every case. With only the batch filter on, transaction dates are
    // compared with 1800 to 2999. A null date still fails the comparison.
    const QDate start(1800, 1, 1), end(2999, 12, 31);
    // The join to CHARGE exists only for the charge criterion, and no charge column is selected. A
    // payment with three charges comes out of the join three times and distinct folds it back into
    // one row; selecting a charge column would undo that. The left join keeps payments without
    // charges. Fields are read below by position, so the column order here is part of the
    // contract.
    QString sql = QStringLiteral(
        "select distinct TB.BATCH_CODE, TB.BATCH_DATE, TB.BATCH_PERIOD, MT.TRANSACTION_DATE, MT.DISPLAY_CODE, "
        "P.PAYMENT_AMOUNT, P.CREDIT_AMOUNT, P.PAYMENT_TYPE_CODE, P.PAYMENT_SOURCE_CODE, M.LAST_NAME_MIXED, "
        "M.FIRST_NAME_MIXED, M.MI, M.NAME_SUFFIX_MIXED, M.MEMBER_STATUS_CODE, M.MEMBER_TYPE_CODE, M.CARD_NUMBER, "
        "P.CHECK_NUMBER, MT.USER_CODE, P.PAYMENT_TABLE_ID "
        "from TRANSACTION_BATCH TB "
        "join MEMBER_TRANSACTION MT on MT.TRANSACTION_BATCH_TABLE_ID = TB.TRANSACTION_BATCH_TABLE_ID "
        "join PAYMENT P on P.TRANSACTION_TABLE_ID = MT.TRANSACTION_TABLE_ID "
        "left join CHARGE C on C.PAYMENT_TABLE_ID = P.PAYMENT_TABLE_ID "
        "join MEMBER M on M.MEMBER_TABLE_ID = MT.MEMBER_TABLE_ID "
        "where TB.BATCH_DATE between :START_BATCH and :END_BATCH "
        "and MT.TRANSACTION_DATE between :START_TRANS and :END_TRANS");
    // Each flag decides both whether a clause is added and whether its parameter is bound further
    // down. The two places have to stay in step.
    const bool check = !c.CheckNumber.trimmed().isEmpty();
    const bool credit = !c.CreditAmount.trimmed().isEmpty();
    const bool payment = !c.PaymentAmount.trimmed().isEmpty();
    const bool charge = !c.ChargeAmount.trimmed().isEmpty();
    TMoney creditValue, paymentValue, chargeValue;
    // Amounts are parsed before the query is opened, so a bad one stops the search without
    // touching the database. With several bad amounts the first in this order is reported.
    if (credit)
        creditValue = Amount(c.CreditAmount, QStringLiteral("Credit Amount"));
    if (payment)
        paymentValue = Amount(c.PaymentAmount, QStringLiteral("Payment Amount"));
    if (charge)
        chargeValue = Amount(c.ChargeAmount, QStringLiteral("Charge Amount"));
    // Half a cent either side, compared on the column itself.
    if (check)
        sql += QStringLiteral(" and P.CHECK_NUMBER containing :CHECK_NUM");
    if (credit)
        sql += QStringLiteral(" and P.CREDIT_AMOUNT > :CREDIT_LOW and P.CREDIT_AMOUNT < :CREDIT_HIGH");
    if (payment)
        sql += QStringLiteral(" and P.PAYMENT_AMOUNT > :PAYMENT_LOW and P.PAYMENT_AMOUNT < :PAYMENT_HIGH");
    // A payment without charges has a null here, which coalesce turns into 0, so searching for a
    // charge of 0 also finds payments that paid no charge.
    if (charge)
        sql += QStringLiteral(" and coalesce(C.CHARGE_AMOUNT, 0) > :CHARGE_LOW and coalesce(C.CHARGE_AMOUNT, 0) < :CHARGE_HIGH");
    // The numbers are positions in the select list: batch date, batch code, transaction date, then
    // the payment key, which gives payments with equal dates a fixed order.
    sql += QStringLiteral(" order by 2, 1, 4, 19");
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQLText(sql);
    query.ParamByName(QStringLiteral("START_BATCH")).SetAsDate(c.FilterBatchDate ? c.BatchFrom : start);
    query.ParamByName(QStringLiteral("END_BATCH")).SetAsDate(c.FilterBatchDate ? c.BatchTo : end);
    query.ParamByName(QStringLiteral("START_TRANS")).SetAsDate(c.FilterTransDate ? c.TransFrom : start);
    query.ParamByName(QStringLiteral("END_TRANS")).SetAsDate(c.FilterTransDate ? c.TransTo : end);
    // 50 ticks are half a cent. Both comparisons are strict, so 25.00 finds amounts above 24.995
    // and below 25.005.
    const TMoney halfCent = TMoney::FromTicks(50);
    const auto range = [&query, halfCent](const char* low, const char* high, TMoney value) {
        query.ParamByName(QString::fromLatin1(low)).SetAsCurrency(value - halfCent);
        query.ParamByName(QString::fromLatin1(high)).SetAsCurrency(value + halfCent);
    };
    if (check)
        query.ParamByName(QStringLiteral("CHECK_NUM")).SetAsString(c.CheckNumber.trimmed());
    if (credit)
        range("CREDIT_LOW", "CREDIT_HIGH", creditValue);
    if (payment)
        range("PAYMENT_LOW", "PAYMENT_HIGH", paymentValue);
    if (charge)
        range("CHARGE_LOW", "CHARGE_HIGH", chargeValue);
    query.Open();
    QList<TAdvancedTransRow> rows;
    for (; !query.Eof(); query.Next()) {
        const auto& f = query.Fields();
        TAdvancedTransRow r;
        r.BatchCode = f[0]->AsString();
        r.BatchDate = f[1]->AsDateTime();
        r.BatchPeriod = f[2]->AsDate();
        r.TransactionDate = f[3]->AsDate();
        r.DisplayCode = f[4]->AsString();
        // A null amount is shown and totalled as a default TMoney.
        r.PaymentAmount = f[5]->IsNull() ? TMoney() : f[5]->AsCurrency();
        r.CreditAmount = f[6]->IsNull() ? TMoney() : f[6]->AsCurrency();
        r.PaymentType = f[7]->AsString();
        r.PaymentSource = f[8]->AsString();
        r.LastName = f[9]->AsString();
        r.FirstName = f[10]->AsString();
        r.MI = f[11]->AsString();
        r.NameSuffix = f[12]->AsString();
        r.MemberStatus = f[13]->AsString();
        r.MemberType = f[14]->AsString();
        r.CardNumber = f[15]->AsString();
        r.CheckNumber = f[16]->AsString();
        r.UserCode = f[17]->AsString();
        r.PaymentID = f[18]->AsInteger();
        rows << r;
    }
    query.Close();
    return rows;
}

// Reads the charges in key order. A payment without charges gives an empty list.
QList<TAdvancedChargeRow> TAdvancedTransSearch::Charges(int paymentId) {
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQLText(QStringLiteral("select C.CHARGE_CODE, C.CHARGE_AMOUNT, C.PAID_THRU_DATE from CHARGE C "
                                    "where C.PAYMENT_TABLE_ID = :PAYMENT_TABLE_ID order by C.CHARGE_TABLE_ID"));
    query.ParamByName(QStringLiteral("PAYMENT_TABLE_ID")).SetAsInteger(paymentId);
    query.Open();
    QList<TAdvancedChargeRow> rows;
    for (; !query.Eof(); query.Next()) {
        const auto& f = query.Fields();
        rows << TAdvancedChargeRow{f[0]->AsString(), f[1]->IsNull() ? TMoney() : f[1]->AsCurrency(), f[2]->AsDate()};
    }
    query.Close();
    return rows;
}

// Counts each payment once because the search returns one row per payment, however many charges it
// paid. An empty list gives the default TMoney.
TMoney TAdvancedTransSearch::TotalPaid(const QList<TAdvancedTransRow>& rows) {
    TMoney sum;
    for (const TAdvancedTransRow& r : rows)
        sum += r.PaymentAmount;
    return sum;
}

TMoney TAdvancedTransSearch::TotalCredit(const QList<TAdvancedTransRow>& rows) {
    TMoney sum;
    for (const TAdvancedTransRow& r : rows)
        sum += r.CreditAmount;
    return sum;
}
