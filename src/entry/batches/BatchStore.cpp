/*
 * Reads the users a batch is or may be shared with, and writes a batch together with its sharing
 * rows. Save brings the texts into their stored form, opens the transaction, validates, inserts or
 * updates the batch row, rewrites the sharing rows and commits as its last step. A refusal is
 * thrown as EDatabaseError and so leaves Save before the commit. Validate can also be called
 * alone, to test values without writing them.
 */
#include "entry/batches/BatchStore.h"

#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/datasets/tvnClientDS.h"
#include "entry/batches/BatchNameRules.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

namespace {

// A value of exactly `size` passes: a batch name of 50 is accepted, one of 51 refused. The length
// is that of the QString, in UTF-16 units rather than bytes.
void RefuseTooLong(const QString& caption, const QString& value, int size) {
    if (value.size() > size)
        throw EDatabaseError(QStringLiteral("The %1 \"%2\" is too long: it holds at most %3 characters.")
                                 .arg(caption, value)
                                 .arg(size));
}

// An invalid date becomes a null variant, the form in which a missing date goes to the database.
QVariant DateOrNull(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }

QStringList FirstColumn(TDatabase& database, const QString& sql, const TSqlParamValues& values) {
    TLiteQuery query;
    query.SetDatabaseName(database.DatabaseName);
    query.SetSQLText(sql);
    // Parameters are bound as text here, which is why SharedWith passes the batch key through
    // QString::number.
    for (const auto& [name, value] : values)
        query.ParamByName(name).SetAsString(value.toString());
    query.Open();
    QStringList out;
    // Trimming removes the blanks that pad fixed-length name columns; without it the names would
    // not compare equal to those typed or stored elsewhere.
    for (; !query.Eof(); query.Next())
        out << query.Fields()[0]->AsString().trimmed();
    query.Close();
    return out;
}

}  // namespace

QStringList TBatchStore::SharedWith(int batchId, const QString& owner) {
    return FirstColumn(database_,
                       QStringLiteral("select U.RDB$USER from USER_TRANSACTION_BATCH U "
                                      "where U.TRANSACTION_BATCH_TABLE_ID = :ID and U.RDB$USER <> :OWNER "
                                      "order by U.RDB$USER"),
                       {{QStringLiteral("ID"), QString::number(batchId)}, {QStringLiteral("OWNER"), owner}});
}

// Privilege 'M' marks role membership in Firebird. The outer join keeps roles without a row in
// TVN_APP_ROLE, whose application type then reads as null and passes the test. A user with several
// roles appears once because of `distinct`.
QStringList TBatchStore::ShareCandidates(const QString& owner) {
    return FirstColumn(database_,
                       QStringLiteral("select distinct RP.RDB$USER from RDB$USER_PRIVILEGES RP "
                                      "left outer join TVN_APP_ROLE W on RP.RDB$RELATION_NAME = W.ROLE_NAME "
                                      "where RP.RDB$PRIVILEGE = 'M' "
                                      "and ((W.APPLICATION_TYPE = 'DUES') or (W.APPLICATION_TYPE is null)) "
                                      "and RP.RDB$USER <> :CURRENT_USER order by RP.RDB$USER"),
                       {{QStringLiteral("CURRENT_USER"), owner}});
}

// Stops at the first rule broken, so the caller gets one message at a time. The name query comes
// last, after the tests that need no database.
void TBatchStore::Validate(const TBatchValues& values) {
    if (values.Code.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("The batch name is empty."));
    if (!values.Date.isValid())
        throw EDatabaseError(QStringLiteral("The batch date is empty."));
    if (!values.Period.isValid())
        throw EDatabaseError(QStringLiteral("The batch period is empty."));
    RefuseTooLong(QStringLiteral("batch name"), values.Code, kMaxBatchName);
    RefuseTooLong(QStringLiteral("batch type"), values.TypeCode, kMaxText);
    RefuseTooLong(QStringLiteral("reference number"), values.CheckNumber, kMaxText);
    RefuseTooLong(QStringLiteral("batch owner"), values.Owner, kMaxText);
    for (const QString& user : values.SharedWith)
        RefuseTooLong(QStringLiteral("user id"), user, kMaxUserName);
    // An edited batch that keeps its name is not tested again.
    const bool newOrRenamed = values.ID == 0 || values.Code != values.OriginalCode;
    // The batch's own key is left out of the search. The comparison with OriginalCode is
    // case-sensitive, and Save has already turned Code into upper case by then.
    if (newOrRenamed && TBatchNameRules(database_).OwnerHasOpenBatchNamed(values.Code, values.Owner, values.ID))
        throw EDatabaseError(TBatchNameRules::NameInUseMessage());
}

int TBatchStore::Save(TBatchValues values) {
    // Done before Validate, so that the name tested for length and for duplicates is exactly the
    // one written.
    values.Code = values.Code.trimmed().toUpper();
    values.CheckNumber = values.CheckNumber.trimmed().toUpper();
    // Opened before Validate: the name test and the write then share one transaction.
    TTransactionScope scope(database_);
    Validate(values);
    // Holds only what insert and update have in common. The owner is added for the insert alone,
    // and the update touches neither the owner nor RECONCILED.
    const TSqlParamValues params{{QStringLiteral("CODE"), values.Code},
                                 {QStringLiteral("BATCH_DATE"), values.Date},
                                 {QStringLiteral("PERIOD"), values.Period},
                                 {QStringLiteral("TYPE_CODE"), values.TypeCode.isEmpty() ? QVariant() : QVariant(values.TypeCode)},
                                 {QStringLiteral("CHECK_NUMBER"), values.CheckNumber},
                                 {QStringLiteral("REFERENCE_DATE"), DateOrNull(values.ReferenceDate)},
                                 {QStringLiteral("CHARGE_DATE"), DateOrNull(values.ChargeDate)}};
    const bool printBA = values.PrintBAReceipts.value_or(true);
    if (values.ID == 0) {
        // The key is drawn before the insert because the sharing rows and the return value need it
        // as well.
        values.ID = GetNextGeneratorKey(database_.DatabaseName, QStringLiteral("TRANSACTION_BATCH"),
                                        QStringLiteral("TRANSACTION_BATCH_TABLE_ID"), true);
        TSqlParamValues insert = params;
        insert.emplace_back(QStringLiteral("ID"), values.ID);
        insert.emplace_back(QStringLiteral("OWNER"), values.Owner);
        insert.emplace_back(QStringLiteral("PRINT_BA"), printBA ? QStringLiteral("T") : QStringLiteral("F"));
        ExecOne(database_,
                QStringLiteral("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_DATE, "
                               "BATCH_PERIOD, BATCH_OWNER, RECONCILED, BATCH_TYPE_CODE, CHECK_NUMBER, REFERENCE_DATE, "
                               "CHARGE_DATE, PRINT_BA_RECEIPTS) values (:ID, :CODE, :BATCH_DATE, :PERIOD, :OWNER, 'F', "
                               ":TYPE_CODE, :CHECK_NUMBER, :REFERENCE_DATE, :CHARGE_DATE, :PRINT_BA)"),
                insert);
    } else {
        TSqlParamValues update = params;
        update.emplace_back(QStringLiteral("ID"), values.ID);
        QString printColumn;
        // Column text and parameter are added together: a placeholder without its value, or a
        // value without its placeholder, would not match the statement.
        if (values.PrintBAReceipts) {
            printColumn = QStringLiteral(", PRINT_BA_RECEIPTS = :PRINT_BA");
            update.emplace_back(QStringLiteral("PRINT_BA"), printBA ? QStringLiteral("T") : QStringLiteral("F"));
        }
        // No row updated means that the batch no longer exists; the exception comes before any
        // sharing row is written.
        if (ExecOne(database_,
                    QStringLiteral("update TRANSACTION_BATCH set BATCH_CODE = :CODE, BATCH_DATE = :BATCH_DATE, "
                                   "BATCH_PERIOD = :PERIOD, BATCH_TYPE_CODE = :TYPE_CODE, CHECK_NUMBER = :CHECK_NUMBER, "
                                   "REFERENCE_DATE = :REFERENCE_DATE, CHARGE_DATE = :CHARGE_DATE") +
                        printColumn + QStringLiteral(" where TRANSACTION_BATCH_TABLE_ID = :ID"),
                    update) == 0)
            throw EDatabaseError(QStringLiteral("The batch was deleted at another workstation."));
    }
    // Must follow the insert, since a new batch has neither key nor row before it.
    WriteSharing(values.ID, values.Owner, values.SharedWith);
    scope.Commit();
    return values.ID;
}

// Replaces the whole list: every sharing row except the owner's is deleted, then the given users
// are inserted one by one.
void TBatchStore::WriteSharing(int batchId, const QString& owner, const QStringList& users) {
    ExecOne(database_,
            QStringLiteral("delete from USER_TRANSACTION_BATCH where TRANSACTION_BATCH_TABLE_ID = :ID "
                           "and RDB$USER <> :OWNER"),
            {{QStringLiteral("ID"), batchId}, {QStringLiteral("OWNER"), owner}});
    QStringList written;
    for (const QString& raw : users) {
        const QString user = raw.trimmed();
        // The owner's row survived the delete, so inserting it again would double it. With owner
        // U1, the list "U2 ", "U2", "U1" writes a single row, for U2.
        if (user.isEmpty() || user == owner || written.contains(user))
            continue;
        written << user;
        ExecOne(database_,
                QStringLiteral("insert into USER_TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, RDB$USER) "
                               "values (:ID, :USER_ID)"),
                {{QStringLiteral("ID"), batchId}, {QStringLiteral("USER_ID"), user}});
    }
}
