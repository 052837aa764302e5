/*
 * Chooses the payments a receipt run covers and decides how each one is handled. Transactions
 * builds one SQL statement from the criteria and returns its rows in the order asked for.
 * IsSkippedMember and IsEReceiptCandidate judge a single row by fields that Transactions has
 * already trimmed. PlanJobs divides rows into printer jobs without printing anything, taking those
 * two decisions as functions.
 */
#include "entry/receipts/BatchReceiptSelection.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

QList<TBatchReceiptRow> TBatchReceiptSelection::Transactions(const TBatchReceiptCriteria& c) {
    // An empty list would leave "in ()" in the statement, which is not valid SQL.
    if (c.BatchIDs.isEmpty())
        throw EDatabaseError(QStringLiteral("No batches selected"));
    QStringList batchParams;
    // Two batches give ":BATCH0, :BATCH1"; the same names are used again below to set the values.
    for (int i = 0; i < c.BatchIDs.size(); ++i)
        batchParams << QStringLiteral(":BATCH%1").arg(i);
    // The columns are read by position further down, so a change to this list has to be made there
    // too. A row is one payment, and a transaction with two payments comes back twice. The payment
    // join is an outer one, but the amount test drops transactions without a payment.
    QString sql = QStringLiteral(
        "select MT.TRANSACTION_TABLE_ID, MT.MEMBER_TABLE_ID, MT.TRANSACTION_BATCH_TABLE_ID, P.PAYMENT_TABLE_ID, "
        "MT.TRANSACTION_NUMBER, M.LAST_NAME, M.FIRST_NAME, M.MEMBER_ID, M.MEMBER_TYPE_CODE, M.HOME_E_MAIL, "
        "MT.ACTIVITY_CODE, MT.OFFICIAL_RECEIPT, M.NO_MAIL, MO.BAD_ADDRESS "
        "from TRANSACTION_BATCH TB "
        "join MEMBER_TRANSACTION MT on (TB.TRANSACTION_BATCH_TABLE_ID = MT.TRANSACTION_BATCH_TABLE_ID) "
        "left outer join MEMBER M on (M.MEMBER_TABLE_ID = MT.MEMBER_TABLE_ID) "
        "left outer join MEMBER_OTHER MO on (MO.MEMBER_TABLE_ID = MT.MEMBER_TABLE_ID) "
        "left outer join PAYMENT P on (MT.TRANSACTION_TABLE_ID = P.TRANSACTION_TABLE_ID) "
        // Voided transactions never print.
        "where BIN_AND(coalesce(MT.STATUS, 0), 8192) <> 8192 "
        "and ((P.PAYMENT_AMOUNT is not null) or (P.CREDIT_AMOUNT is not null)) ");
    // An official receipt passes in both branches, whatever the amounts are.
    if (c.LocalNumber == u"0011")
        sql += QStringLiteral("and (((P.PAYMENT_AMOUNT = 0) or (P.CREDIT_AMOUNT = 0)) or (MT.OFFICIAL_RECEIPT = 'T')) ");
    else
        sql += QStringLiteral("and (((P.PAYMENT_AMOUNT <> 0) or (P.CREDIT_AMOUNT <> 0)) or (MT.OFFICIAL_RECEIPT = 'T')) ");
    if (c.ReceiptType != TReceiptTypeChoice::MiscOnly)
        sql += QStringLiteral("and ((TB.PRINT_BA_RECEIPTS = 'T') or (M.MEMBER_TYPE_CODE = 'A') or (MT.SNAP_MEMBER_TYPE = 'A')) ");
    // Only numbers of digits alone are compared: one other number must not fail the whole run.
    if (c.UseRange)
        sql += QStringLiteral("and ((case when MT.TRANSACTION_NUMBER similar to '[0-9]{1,9}' "
                              "then cast(MT.TRANSACTION_NUMBER as integer) end) between :RANGE_FROM and :RANGE_TO) ");
    // A null OFFICIAL_RECEIPT counts as misc here, just as it gives Official false when the row is
    // read.
    if (c.ReceiptType == TReceiptTypeChoice::OfficialOnly)
        sql += QStringLiteral("and (MT.OFFICIAL_RECEIPT = 'T') ");
    else if (c.ReceiptType == TReceiptTypeChoice::MiscOnly)
        sql += QStringLiteral("and ((MT.OFFICIAL_RECEIPT is null) or (MT.OFFICIAL_RECEIPT = 'F')) ");
    // A payment that already has a receipt number counts as printed.
    if (!c.IncludePrinted)
        sql += QStringLiteral("and (P.RECEIPT_NUMBER is null) ");
    sql += QStringLiteral("and TB.TRANSACTION_BATCH_TABLE_ID in (") + batchParams.join(QStringLiteral(", ")) +
           QStringLiteral(") ");
    // Each order ends with the transaction's table id, so rows that tie otherwise keep the same
    // order from run to run.
    switch (c.SortOrder) {
    case 1: sql += QStringLiteral("order by M.LAST_NAME, M.FIRST_NAME, MT.TRANSACTION_TABLE_ID"); break;
    case 2: sql += QStringLiteral("order by MT.TRANSACTION_BATCH_TABLE_ID, MT.TRANSACTION_NUMBER, MT.TRANSACTION_TABLE_ID"); break;
    case 3: sql += QStringLiteral("order by M.MEMBER_ID, MT.TRANSACTION_TABLE_ID"); break;
    default: sql += QStringLiteral("order by MT.TRANSACTION_NUMBER, MT.TRANSACTION_TABLE_ID"); break;
    }
    TLiteQuery query;
    query.SetDatabaseName(database_.DatabaseName);
    query.SetSQLText(sql);
    for (int i = 0; i < c.BatchIDs.size(); ++i)
        query.ParamByName(QStringLiteral("BATCH%1").arg(i)).SetAsInteger(c.BatchIDs[i]);
    // The two range parameters exist in the statement only when the range was added to it.
    if (c.UseRange) {
        query.ParamByName(QStringLiteral("RANGE_FROM")).SetAsInteger(c.From);
        query.ParamByName(QStringLiteral("RANGE_TO")).SetAsInteger(c.To);
    }
    query.Open();
    QList<TBatchReceiptRow> rows;
    for (; !query.Eof(); query.Next()) {
        const auto& f = query.Fields();
        TBatchReceiptRow r;
        r.TransactionID = f[0]->AsInteger();
        r.MemberTableID = f[1]->AsInteger();
        r.BatchID = f[2]->AsInteger();
        r.PaymentID = f[3]->AsInteger();
        r.TransactionNumber = f[4]->AsString();
        r.LastName = f[5]->AsString();
        r.FirstName = f[6]->AsString();
        r.MemberID = f[7]->AsString();
        // Trimmed because the type is later compared with exact two-letter codes.
        r.MemberType = f[8]->AsString().trimmed();
        // An address of blanks becomes empty here, which is what IsEReceiptCandidate tests for.
        r.HomeEMail = f[9]->AsString().trimmed();
        r.ActivityCode = f[10]->AsString();
        // A flag is true only for "T"; a null, as when the member has no MEMBER_OTHER row, reads
        // as false.
        r.Official = f[11]->AsString().trimmed() == u"T";
        r.NoMail = f[12]->AsString().trimmed() == u"T";
        r.BadAddress = f[13]->AsString().trimmed() == u"T";
        rows << r;
    }
    query.Close();
    return rows;
}

// The plan holds indexes into rows, so it is valid only while that list keeps its order. With
// three a job and row 1 of 0 to 5 mailed, the jobs are [0], [2, 3, 4] and [5].
TReceiptJobPlan TBatchReceiptSelection::PlanJobs(const QList<TBatchReceiptRow>& rows, int receiptsPerBatch,
                                                 const std::function<bool(const TBatchReceiptRow&)>& isEReceipt,
                                                 const std::function<bool(const TBatchReceiptRow&)>& isSkipped) {
    const int perJob = EffectiveReceiptsPerBatch(receiptsPerBatch);
    TReceiptJobPlan plan;
    QList<int> job;
    const auto endJob = [&plan, &job] {
        // Ending a job that has no rows adds nothing, so a mailed first row or two mailed in
        // succession leave no empty job.
        if (!job.isEmpty())
            plan.Jobs << job;
        job.clear();
    };
    for (int i = 0; i < rows.size(); ++i) {
        // Skipping is decided before mailing, the same order as in TBatchReceiptRun::RunPass; the
        // two have to stay alike for the plan to match the run. A missing function means that no
        // row is taken that way.
        if (isSkipped && isSkipped(rows[i])) {
            plan.Skipped << i;
            continue;
        }
        if (isEReceipt && isEReceipt(rows[i])) {
            // The e-mail ends the job printing so far; printing resumes in a new one.
            endJob();
            plan.EMailed << i;
            continue;
        }
        job << i;
        if (job.size() == perJob)
            endJob();
    }
    // The last job is usually not full and would be lost without this call.
    endJob();
    return plan;
}

// All four conditions are needed: a ticked member with an address still gets paper when the
// receipt is not official or the type is not listed.
bool TBatchReceiptSelection::IsEReceiptCandidate(const TBatchReceiptRow& row, bool emailTicked) {
    static const QStringList types{QStringLiteral("BA"), QStringLiteral("SR"), QStringLiteral("FP")};
    return emailTicked && types.contains(row.MemberType) && !row.HomeEMail.isEmpty() && row.Official;
}

// With the check off nobody is skipped; with it on, either flag is enough.
bool TBatchReceiptSelection::IsSkippedMember(const TBatchReceiptRow& row, bool checkForSkip) {
    return checkForSkip && (row.NoMail || row.BadAddress);
}
