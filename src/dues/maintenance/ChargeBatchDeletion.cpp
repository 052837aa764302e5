/*
 * Deletes the unpaid charges of one charge batch and moves each affected member's charge-thru date
 * back as it goes. Run counts, asks the host, loads the charges into memory, then decides on them
 * one by one against the member's current dates and the flags of the charge code. Charges it may
 * not delete are counted as kept, and the batch row goes only when nothing refers to it any more.
 * Work can be committed in slices, so Run insists on owning the transaction, and slices already
 * committed stay deleted if a later step fails.
 */
#include "dues/maintenance/ChargeBatchDeletion.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/TransactionScope.h"
#include "dues/maintenance/MaintenanceHost.h"
#include "dues/posting/PostingStatements.h"
#include "dues/records/DuesExceptions.h"
#include "dues/records/DuesFlags.h"
#include "platform/data/Field.h"

#include <QHash>
#include <QLocale>
#include <vector>

namespace dues {

namespace {

const QString kBreak = QStringLiteral("\r\n\r\n");

// The fixed English locale groups digits the same way on every machine: 1234 becomes "1,234".
QString Count(int n) { return QLocale(QLocale::English).toString(n); }

// An invalid QDate stands for "no date" throughout the calculation; DateOrNull turns it back into
// a database null.
QDate DateOf(TField* f) { return f && !f->IsNull() ? f->AsDate() : QDate(); }

QVariant DateOrNull(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }

// A copy of one row, so that no cursor on CHARGE is open while the loop deletes from that table
// and commits.
struct TUnpaidCharge {
    int Key = 0;
    int Member = 0;
    QString Code;
    QDate PaidThru;
    int Quantity = 0;
};

// A later date than `limit`, where no date counts as the earliest of all.
bool Later(const QDate& date, const QDate& limit) {
    if (!date.isValid())
        return false;
    // Equal dates are not later, and any real date is later than a missing limit.
    return !limit.isValid() || date > limit;
}

}  // namespace

TChargeBatchDeletion::TChargeBatchDeletion(TDatabase& database) : database_(database) {}

// The unpaid condition is the same as in Run's own query and must stay so: Run uses this figure as
// the progress total and to recognise the last deletion.
TChargeBatchCounts TChargeBatchDeletion::Counts(int chargeBatchID) const {
    TPostingStatements statements(database_);
    TChargeBatchCounts counts;
    TLiteQuery& unpaid = statements.Open(QStringLiteral("SELECT COUNT(*) FROM CHARGE C WHERE (C.APPLIED <> 'T') AND "
                                                        "(C.CHARGE_BATCH_TABLE_ID = :CHARGE_BATCH_TABLE_ID)"),
                                         {{QStringLiteral("CHARGE_BATCH_TABLE_ID"), chargeBatchID}});
    counts.Unpaid = unpaid.Fields().Field(0)->AsInteger();
    unpaid.Close();
    TLiteQuery& total = statements.Open(QStringLiteral("SELECT COUNT(*) FROM CHARGE WHERE CHARGE_BATCH_TABLE_ID = "
                                                       ":CHARGE_BATCH_TABLE_ID"),
                                        {{QStringLiteral("CHARGE_BATCH_TABLE_ID"), chargeBatchID}});
    counts.Total = total.Fields().Field(0)->AsInteger();
    total.Close();
    return counts;
}

QString TChargeBatchDeletion::ConfirmationText(const TChargeBatchCounts& counts) {
    QString text = QStringLiteral("This will delete ") + Count(counts.Unpaid) + QStringLiteral(" of ") + Count(counts.Total) +
                   QStringLiteral(" records.") + kBreak + QStringLiteral("Deleted charges cannot be restored. ");
    // The counts differ as soon as the batch holds a charge outside the unpaid condition; with 3
    // of 5 the warning appears, with 5 of 5 it does not.
    if (counts.Unpaid != counts.Total)
        text += kBreak + QStringLiteral("The Charge Batch and some Charges will ") +
                QStringLiteral("not be deleted because some charges have been paid. ");
    return text + kBreak + QStringLiteral("Continue?");
}

TChargeBatchDeletionResult TChargeBatchDeletion::Run(int chargeBatchID, IMaintenanceHost* host) {
    // Committing inside a transaction begun elsewhere would also commit the caller's pending
    // changes.
    if (database_.InTransaction())
        throw EDuesError(QStringLiteral("Deleting a batch commits its own work: save or cancel the pending changes first"));
    TChargeBatchDeletionResult result;
    commits_ = 0;
    const TChargeBatchCounts counts = Counts(chargeBatchID);
    // Without a host the deletion goes ahead unasked. After a refusal Ran stays false, which sets
    // it apart from a run that deleted nothing.
    if (host && !host->Confirm(ConfirmationText(counts)))
        return result;
    result.Ran = true;

    TTransactionScope run(database_, TTransactionScope::Mode::MustOwn);
    TPostingStatements statements(database_);
    const TPostingValues batch{{QStringLiteral("CHARGE_BATCH_TABLE_ID"), chargeBatchID}};

    // Newest first per member and code: deleting a member's latest charge lets the next older one
    // match the wound-back date, so a run of consecutive charges goes back one by one.
    std::vector<TUnpaidCharge> charges;
    {
        TLiteQuery& q = statements.Open(
                QStringLiteral("SELECT C.CHARGE_TABLE_ID, C.PAID_THRU_DATE, C.MEMBER_TABLE_ID, CHARGE_QUANTITY, C.CHARGE_CODE "
                               "FROM CHARGE C WHERE (C.APPLIED <> 'T') AND (C.CHARGE_BATCH_TABLE_ID = :CHARGE_BATCH_TABLE_ID) "
                               "ORDER BY MEMBER_TABLE_ID, CHARGE_CODE, PAID_THRU_DATE DESC"),
                batch);
        for (; !q.Eof(); q.Next())
            charges.push_back({q.FieldByName(QStringLiteral("CHARGE_TABLE_ID"))->AsInteger(),
                               q.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger(),
                               q.FieldByName(QStringLiteral("CHARGE_CODE"))->AsString(),
                               DateOf(q.FieldByName(QStringLiteral("PAID_THRU_DATE"))),
                               q.FieldByName(QStringLiteral("CHARGE_QUANTITY"))->AsInteger()});
        q.Close();
    }
    QHash<QString, qint64> flags;
    {
        TLiteQuery& q = statements.Open(QStringLiteral("Select Charge_Code, Paid_Thru_Flags from Charge_Type"));
        for (; !q.Eof(); q.Next())
            flags.insert(q.Fields().Field(0)->AsString(), q.Fields().Field(1)->IsNull() ? 0 : q.Fields().Field(1)->AsInteger());
        q.Close();
    }

    const QString currentSql = QStringLiteral("SELECT D.Paid_Thru_Date, D.Charge_Thru_Date from Member_Payment_Date D "
                                              "where D.Member_Table_ID=:Member_Table_ID and D.Charge_Code=:Charge_Code");
    // Only the charge-thru date moves; the member's paid-thru date is never written here. The
    // parameter named PAID_THRU_DATE carries the new charge-thru date.
    const QString windBackSql = QStringLiteral("UPDATE MEMBER_PAYMENT_DATE SET CHARGE_THRU_DATE = :PAID_THRU_DATE "
                                               "WHERE (MEMBER_TABLE_ID = :MEMBER_TABLE_ID) AND (CHARGE_CODE = :CHARGE_CODE)");
    const QString deleteSql = QStringLiteral("DELETE FROM CHARGE WHERE CHARGE_TABLE_ID = :CHARGE_TABLE_ID");
    for (const TUnpaidCharge& charge : charges) {
        const TPostingValues memberCode{{QStringLiteral("Member_Table_ID"), charge.Member},
                                        {QStringLiteral("Charge_Code"), charge.Code}};
        // Read afresh for every charge, because the previous pass may have just wound back this
        // same row. With no row both dates stay invalid.
        QDate memberPaidThru, memberChargeThru;
        {
            TLiteQuery& q = statements.Open(currentSql, memberCode);
            if (!q.Eof()) {
                memberPaidThru = DateOf(q.Fields().Field(0));
                memberChargeThru = DateOf(q.Fields().Field(1));
            }
            q.Close();
        }
        // A code absent from Charge_Type yields flags 0 and so follows the stricter rule of the
        // first branch.
        const bool keep = !IsFlagSet(flags.value(charge.Code), ChargeTypeFlag::Discontinuous);
        const QDate newThru =
                memberChargeThru.isValid() ? IncPeriod(PeriodType, -charge.Quantity, true, memberChargeThru) : QDate();
        // Two missing dates also compare equal, so an undated charge counts as latest for a member
        // who has no charge-thru date.
        const bool latest = charge.PaidThru == memberChargeThru;
        const TPostingValues windBack{{QStringLiteral("PAID_THRU_DATE"), DateOrNull(newThru)},
                                      {QStringLiteral("MEMBER_TABLE_ID"), charge.Member},
                                      {QStringLiteral("CHARGE_CODE"), charge.Code}};
        bool remove = false;
        if (keep) {
            // Only the member's latest charge of the code, and only while nothing of it is paid through.
            if (latest && !Later(memberPaidThru, newThru)) {
                // An undated charge is deleted without touching the member's date.
                if (charge.PaidThru.isValid())
                    statements.Exec(windBackSql, windBack);
                remove = true;
            }
        } else {
            // Discontinuous codes are deleted whatever has been paid through; the date moves only
            // if this charge was the one that set it.
            if (latest && charge.PaidThru.isValid())
                statements.Exec(windBackSql, windBack);
            remove = true;
        }
        if (remove) {
            statements.Exec(deleteSql, {{QStringLiteral("CHARGE_TABLE_ID"), charge.Key}});
            ++result.Deleted;
            // With CommitEvery at 500 and 1,200 charges all deleted, the work is committed at 500,
            // 1,000 and 1,200, and once more at the end for the batch row. Zero leaves only that
            // final commit.
            if (CommitEvery > 0 && (result.Deleted % CommitEvery == 0 || result.Deleted == counts.Unpaid)) {
                run.Restart();
                ++commits_;
            }
        } else {
            ++result.Kept;
        }
        if (host && result.Deleted % 100 == 0)
            host->Progress(result.Deleted, counts.Unpaid);
    }

    // The row goes only when no charge of any kind still points at it, counted now.
    TLiteQuery& left = statements.Open(QStringLiteral("SELECT COUNT(*) FROM CHARGE WHERE CHARGE_BATCH_TABLE_ID = "
                                                      ":CHARGE_BATCH_TABLE_ID"),
                                       batch);
    const int remaining = left.Fields().Field(0)->AsInteger();
    left.Close();
    // Kept and paid charges both hold the batch row in place, since they still carry its key.
    if (remaining == 0)
        result.BatchRowDeleted = statements.Exec(QStringLiteral("DELETE FROM CHARGE_BATCH WHERE CHARGE_BATCH_TABLE_ID = "
                                                                ":CHARGE_BATCH_TABLE_ID"),
                                                 batch) > 0;
    run.Commit();
    ++commits_;
    // Comes after the commit, so the host hears of completion only once the work is stored. The
    // extra Progress call delivers a final figure that is not a multiple of 100.
    if (host) {
        host->Progress(result.Deleted, counts.Unpaid);
        host->Report(CompletionText());
    }
    return result;
}

}  // namespace dues
