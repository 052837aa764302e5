/*
 * Collects a batch's figures with four separate queries and formats them as one text. Read fills a
 * TBatchDetails from the database; Message works from those fields alone and needs no connection.
 * The queries share the batch parameter and the filter on voided transactions.
 */
#include "entry/batches/BatchDetails.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"

namespace {

// Voided transactions (status bit 8192) count nowhere.
const QString kNotVoided = QStringLiteral(" and BIN_AND(coalesce(T.STATUS, 0), 8192) <> 8192");

// Every statement passed in must name its batch parameter :ID, and the query is left open on its
// first row for the caller to read.
void OpenOnBatch(TLiteQuery& query, TDatabase& database, const QString& sql, int batchId) {
    query.SetDatabaseName(database.DatabaseName);
    query.SetSQLText(sql);
    query.ParamByName(QStringLiteral("ID")).SetAsInteger(batchId);
    query.Open();
}

QString Count(int value) { return FormatNumberPattern(QStringLiteral("#,##0"), double(value)); }
// The part after the semicolon is the pattern for negative amounts, which puts the minus before
// the dollar sign, as in -$12.50.
QString Currency(TMoney value) { return FormatNumberPattern(QStringLiteral("$#,##0.00;-$#,##0.00"), value); }

}  // namespace

TBatchDetails TBatchDetails::Read(TDatabase& database, int batchId) {
    TBatchDetails details;
    {
        TLiteQuery query;
        OpenOnBatch(query, database,
                    QStringLiteral("select count(T.TRANSACTION_TABLE_ID) from MEMBER_TRANSACTION T "
                                   "where T.TRANSACTION_BATCH_TABLE_ID = :ID") + kNotVoided,
                    batchId);
        details.Transactions = query.Fields()[0]->AsInteger();
    }
    {
        TLiteQuery query;
        // The outer join also yields a group with a null APPLIED for transactions without a
        // payment. count(P.APPLIED) ignores nulls, so that group counts 0, and the loop skips it.
        OpenOnBatch(query, database,
                    QStringLiteral("select P.APPLIED, count(P.APPLIED) from MEMBER_TRANSACTION T "
                                   "left join PAYMENT P on P.TRANSACTION_TABLE_ID = T.TRANSACTION_TABLE_ID "
                                   "where T.TRANSACTION_BATCH_TABLE_ID = :ID") + kNotVoided +
                        QStringLiteral(" group by P.APPLIED"),
                    batchId);
        for (; !query.Eof(); query.Next()) {
            const int count = query.Fields()[1]->AsInteger();
            // Trimmed and upper-cased, so a padded or lower-case "t" counts as applied; any other
            // value that is not null counts as unapplied.
            if (query.Fields()[0]->AsString().trimmed().toUpper() == u"T")
                details.AppliedPayments = count;
            else if (!query.Fields()[0]->IsNull())
                details.UnappliedPayments = count;
        }
    }
    {
        TLiteQuery query;
        // Summed apart from the working fees below: joining those repeats a payment's row once per
        // fee, so a payment of $100 with three fees would add up to $300.
        OpenOnBatch(query, database,
                    QStringLiteral("select sum(P.PAYMENT_AMOUNT), sum(P.CREDIT_AMOUNT) from MEMBER_TRANSACTION T "
                                   "left outer join PAYMENT P on P.TRANSACTION_TABLE_ID = T.TRANSACTION_TABLE_ID "
                                   "where T.TRANSACTION_BATCH_TABLE_ID = :ID") + kNotVoided,
                    batchId);
        details.PaymentAmount = query.Fields()[0]->AsCurrency();
        details.CreditAmount = query.Fields()[1]->AsCurrency();
    }
    {
        TLiteQuery query;
        // Fees hang on payments, so they are reached through PAYMENT. Each fee row appears once
        // here, which keeps gross and hours from being counted twice.
        OpenOnBatch(query, database,
                    QStringLiteral("select sum(W.GROSS), sum(W.HOURS) from MEMBER_TRANSACTION T "
                                   "left outer join PAYMENT P on P.TRANSACTION_TABLE_ID = T.TRANSACTION_TABLE_ID "
                                   "left outer join WORKING_FEE W on W.PAYMENT_TABLE_ID = P.PAYMENT_TABLE_ID "
                                   "where T.TRANSACTION_BATCH_TABLE_ID = :ID") + kNotVoided,
                    batchId);
        details.Gross = query.Fields()[0]->AsCurrency();
        details.Hours = query.Fields()[1]->AsFloat();
    }
    return details;
}

// Empty strings in the list become blank lines between the groups. The payments line is derived: 5
// applied and 2 unapplied show as 7.
QString TBatchDetails::Message(const QString& batchCode) const {
    QStringList lines;
    lines << QStringLiteral("Details for Batch: \"%1\"").arg(batchCode) << QString()
          << QStringLiteral("Transactions:  ") + Count(Transactions) << QString()
          << QStringLiteral("Payments:  ") + Count(AppliedPayments + UnappliedPayments) << QString()
          << QStringLiteral("Hours:  ") + FormatNumberPattern(QStringLiteral("#,##0.0"), Hours)
          << QStringLiteral("Gross:  ") + FormatNumberPattern(QStringLiteral("$#,##0.00"), Gross) << QString()
          << QStringLiteral("Unapplied Payments:  ") + Count(UnappliedPayments)
          << QStringLiteral("Applied Payments:  ") + Count(AppliedPayments) << QString()
          << QStringLiteral("Total Payment Amount:  ") + Currency(PaymentAmount)
          << QStringLiteral("Credit (Short):  ") + Currency(CreditAmount);
    return lines.join(u'\n');
}
