/*
 * Counts the records that hang on a member and deletes a member together with its detail rows.
 * Count checks that the table exists, runs the matching statement and returns either a number or
 * an error text, so a caller can go on after a failure. DeleteMember uses the same counts as a
 * last check inside its transaction, then clears the detail tables and commits.
 */
#include "records/deletion/MemberDeletion.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/access/SqlIdentifier.h"
#include "db/access/TransactionScope.h"
#include "platform/data/Field.h"

namespace {
const QString kLeafActivities = QStringLiteral("and Activity_Code <> 'CN' and Activity_Code <> 'Y'");

// Must match the :Member_Table_ID placeholder in the statements, because values are bound by this
// name.
const QString kMemberKey = QStringLiteral("Member_Table_ID");
}  // namespace

QString TMemberDeletion::CountStatement(TMemberCount count, bool leaf) {
    switch (count) {
    case TMemberCount::Transactions:
        return QStringLiteral("Select Count(*) from Member_Transaction\nWhere Member_Table_ID=:Member_Table_ID") +
               (leaf ? u'\n' + kLeafActivities : QString());
    case TMemberCount::ClosedBatchTransactions:
        // The condition on B.Reconciled also drops transactions without a batch, despite the left
        // join, because their batch columns are null. The activity filter is written out again
        // here with the T prefix to name the transaction's own column in the join.
        return QStringLiteral("Select Count(*) from Member_Transaction T\n"
                              "left join Transaction_Batch B on B.Transaction_Batch_Table_ID = T.Transaction_Batch_Table_ID\n"
                              "Where T.Member_Table_ID=:Member_Table_ID and B.Reconciled='T'") +
               (leaf ? QStringLiteral("\nand T.Activity_Code <> 'CN' and T.Activity_Code <> 'Y'") : QString());
    case TMemberCount::Notes:
        return QStringLiteral("Select Count(*) from Member_Note\nWhere Member_Table_ID=:Member_Table_ID");
    case TMemberCount::Grievances:
        // Only grievances that name the member as main grievant count; the column differs, but the
        // parameter keeps the common name.
        return QStringLiteral("Select Count(*) from Grievance\nWhere Main_Grievant_Member_Table_ID=:Member_Table_ID");
    case TMemberCount::ActiveRegistrations:
        return QStringLiteral("Select Count(*) from Job_Referral_Registration\n"
                              "Where Member_Table_ID=:Member_Table_ID and Active_Registration = 'T'");
    }
    return QString();
}

// Has to name the table that CountStatement reads for the same value, or the existence check would
// test the wrong one.
QString TMemberDeletion::CountTable(TMemberCount count) {
    switch (count) {
    case TMemberCount::Transactions:
    case TMemberCount::ClosedBatchTransactions: return QStringLiteral("MEMBER_TRANSACTION");
    case TMemberCount::Notes: return QStringLiteral("MEMBER_NOTE");
    case TMemberCount::Grievances: return QStringLiteral("GRIEVANCE");
    case TMemberCount::ActiveRegistrations: return QStringLiteral("JOB_REFERRAL_REGISTRATION");
    }
    return QString();
}

// Each table listed must have a Member_Table_ID column, since DeleteMember builds the same
// statement for all of them. The tables that block a deletion are left out.
const QStringList& TMemberDeletion::DetailTables() {
    static const QStringList tables{
        QStringLiteral("MEMBER_NOTE"),      QStringLiteral("MEMBER_UNION"),        QStringLiteral("MEMBER_OTHER"),
        QStringLiteral("MEMBER_CUSTOM"),    QStringLiteral("MEMBER_WORK"),         QStringLiteral("MEMBER_CODE"),
        QStringLiteral("MEMBER_PHONE"),     QStringLiteral("MEMBER_RELATION"),     QStringLiteral("MEMBER_DIVISION"),
        QStringLiteral("MEMBER_RATE"),      QStringLiteral("MEMBER_OFFICE"),       QStringLiteral("MEMBER_COMMITTEE"),
        QStringLiteral("MEMBER_CLASS"),     QStringLiteral("MEMBER_PAYMENT_DATE"),
        QStringLiteral("MEMBER_PAYMENT_DATE_OVERRIDE")};
    return tables;
}

// Firebird keeps unquoted names in upper case, hence toUpper(). A null RDB$VIEW_BLR limits the
// match to real tables, so a view of that name gives false.
bool TMemberDeletion::TableExists(const QString& table) {
    return SelectOne(database_,
                     QStringLiteral("Select Count(*) from RDB$RELATIONS\nwhere RDB$Relation_Name=:TableName\n"
                                    "and RDB$VIEW_BLR is null"),
                     {{QStringLiteral("TableName"), table.toUpper()}})
               .toInt() > 0;
}

// A missing table counts as 0 and is no failure, so a database without GRIEVANCE does not block a
// deletion. An exception becomes an error text with no value.
TMemberCountResult TMemberDeletion::Count(TMemberCount count, int memberTableID, bool leaf) {
    TMemberCountResult result;
    try {
        if (!TableExists(CountTable(count)))
            result.Value = 0;
        else
            result.Value = SelectOne(database_, CountStatement(count, leaf), {{kMemberKey, memberTableID}}).toInt();
    } catch (const std::exception& e) {
        result.Value.reset();
        result.Error = ExceptionMessage(e);
    }
    return result;
}

// The member row goes first, so that zero affected rows reveals a member already gone. The
// blockers are counted again because records may have been added since the dialog counted them. A
// refusal leaves by exception before Commit.
void TMemberDeletion::DeleteMember(int memberTableID) {
    TTransactionScope scope(database_);
    if (ExecOne(database_, QStringLiteral("Delete from Member where Member_Table_ID=:Member_Table_ID"),
                {{kMemberKey, memberTableID}}) == 0)
        throw EDatabaseError(QStringLiteral("The member record no longer exists."));
    for (TMemberCount blocker : {TMemberCount::Transactions, TMemberCount::Grievances, TMemberCount::ActiveRegistrations}) {
        const TMemberCountResult result = Count(blocker, memberTableID);
        if (result.Failed())
            throw EDatabaseError(QStringLiteral("The member record was not deleted: ") + result.Error);
        if (result.Count() > 0)
            throw EDatabaseError(QStringLiteral("The member record was not deleted: the member has transactions, "
                                                "grievances or active registrations."));
    }
    for (const QString& table : DetailTables()) {
        // A delete on a missing table would raise an error and abandon the whole deletion.
        if (!TableExists(table))
            continue;
        ExecOne(database_,
                QStringLiteral("Delete from ") + PlainSqlIdentifier(table) + QStringLiteral(" where Member_Table_ID=:Member_Table_ID"),
                {{kMemberKey, memberTableID}});
    }
    scope.Commit();
}
