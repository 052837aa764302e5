/*
 * Records changes to a member's data as audit rows under one Member_Transaction row. A caller
 * opens the field list with OVSetupHiddenAudit, starts or resumes a transaction with
 * OVPrepareAuditTransaction, reports changes through OVAuditMeThis and OVAuditMeThisPaymentDate,
 * and ends with OVFinishAuditTransaction, which writes the work or removes a resumed transaction
 * left without rows. Until then the rows wait in batch datasets and the transaction's columns in
 * the SQL writer, while NewTrans tells whether a key must still be made. ForceAuditTransaction
 * takes a shorter path and inserts a transaction at once.
 */
#include "framework/audit/custOVAudit.h"

#include "db/connection/ProgramDatabaseName.h"
#include "db/datasets/tvnClientDS.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"
#include "platform/data/TypedFields.h"

#include <QDate>

namespace {

// The index must name its fields in the order in which FindKey and SetRange later pass their
// values. An empty index leaves the set's index alone.
void SetUpBatch(TtvnBatchSQLDataset& dataSet, const char* name, const QString& sql, const QString& table,
                TtvnGeneratorType keys, const QString& index) {
    dataSet.SetName(QString::fromLatin1(name));
    dataSet.SetDatabaseName(ProgramDatabaseName());
    dataSet.SetSQLText(sql);
    TTableListItem* item = dataSet.TableList().Add(table);
    item->SetRandomIntegerKey(false);
    item->SetGeneratorType(keys);
    // The audit rows are written by these sets' own apply, so their table is never ignored.
    item->IgnoreTable = false;
    if (!index.isEmpty())
        dataSet.SetIndexFieldNames(index);
}

// The local clock time labelled as UTC, not converted: 14:30 local stays 14:30. StartOfToday and
// Naive use the same label, so values from the three can be compared without a zone offset
// creeping in.
QDateTime Now() {
    QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), now.time(), Qt::UTC);
}

QDateTime StartOfToday() {
    return QDateTime(QDate::currentDate(), QTime(0, 0), Qt::UTC);
}

// Changes the label and keeps the date and time. Midnight local and midnight UTC are different
// instants in most zones, so comparing them unlabelled would call equal dates different.
QDateTime Naive(QDateTime value) {
    value.setTimeSpec(Qt::UTC);
    return value;
}

// Keeps the day alone, so two values that differ only in their time give the same text.
QString ShortDateText(const QDateTime& value) {
    return value.date().toString(FormatSettings().ShortDateFormat);
}

// An empty date can arrive as an invalid value or as 30 December 1899, the day zero of a Delphi
// date; both mean that there is no date.
bool IsZeroDate(const QDateTime& value) {
    return !value.isValid() || value.date() == QDate(1899, 12, 30);
}

// A closed set counts as holding nothing, and Active is tested first so that IsEmpty is only asked
// of an open one.
bool HoldsRows(TDataSet& dataSet) {
    return dataSet.Active() && !dataSet.IsEmpty();
}

// Empty text is stored as null, so the audit tables don't mix empty strings with nulls for a
// missing value.
void SetTextOrNull(TField* field, const QString& text) {
    if (text.isEmpty())
        field->Clear();
    else
        field->SetAsString(text);
}

}  // namespace

// Only configures the datasets; none is opened here. The index of each set matches the lookups
// made on it: table and field for a plain change, key value and field for a payment date, field
// alone for the history.
TCustOstrivoAuditForm::TCustOstrivoAuditForm() {
    SetUpBatch(AutoAuditBDS, "AutoAuditBDS",
               QStringLiteral("SELECT * FROM AUTO_AUDIT\nWHERE TRANSACTION_TABLE_ID= :Transaction_Table_ID"),
               QStringLiteral("AUTO_AUDIT"), gtNoGenerator, QStringLiteral("TABLE_NAME;FIELD_NAME"));
    SetUpBatch(AuditFieldsBDS, "AuditFieldsBDS", QStringLiteral("SELECT * FROM AUDIT_FIELDS"),
               QStringLiteral("AUDIT_FIELDS"), gtNoGenerator, QStringLiteral("TABLE_NAME;FIELD_NAME"));
    // Reads the same table as AutoAuditBDS but through a set of its own, so looking up the history
    // of one transaction leaves the pending rows of another untouched.
    SetUpBatch(AuditQuery, "AuditQuery",
               QStringLiteral("Select * from Auto_Audit where Transaction_table_ID = :Transaction_Table_ID"),
               QStringLiteral("AUTO_AUDIT"), gtRandomGenerator, QStringLiteral("FIELD_NAME"));
    // The fixed id of -1 makes this a holder for new rows and not a view of a transaction's stored
    // ones; it has no parameter to set.
    SetUpBatch(AutoActivityDetailBDS, "AutoActivityDetailBDS",
               QStringLiteral("SELECT * FROM Activity_Detail_Value\nWHERE TRANSACTION_TABLE_ID=-1"),
               QStringLiteral("ACTIVITY_DETAIL_VALUE"), gtRandomGenerator, QStringLiteral("PARAMETER_CODE"));
    SetUpBatch(AutoAuditDetailBDS, "AutoAuditDetailBDS",
               QStringLiteral("SELECT * FROM AUTO_AUDIT_DETAIL_2\nWHERE TRANSACTION_TABLE_ID= :Transaction_Table_ID"),
               QStringLiteral("AUTO_AUDIT_DETAIL_2"), gtNoGenerator, QStringLiteral("KEY_FIELD_VALUES;FIELD_NAME"));
    // Gives the parameters a defined value from the start, since later code compares them with the
    // wanted id to decide whether a set must be read again.
    for (TtvnBatchSQLDataset* keyed : {&AutoAuditBDS, &AuditQuery, &AutoAuditDetailBDS})
        keyed->QueryParams().ParamByName(QStringLiteral("Transaction_Table_ID")).SetAsInteger(0);

    swMember_Transaction.SetName(QStringLiteral("swMember_Transaction"));
    swMember_Transaction.AddField<TIntegerField>(QStringLiteral("TRANSACTION_TABLE_ID"));
    swMember_Transaction.AddField<TIntegerField>(QStringLiteral("MEMBER_TABLE_ID"));
    swMember_Transaction.AddField<TStringField>(QStringLiteral("ACTIVITY_CODE"))->SetSize(35);
    swMember_Transaction.AddField<TIntegerField>(QStringLiteral("TRANSACTION_BATCH_TABLE_ID"));
    swMember_Transaction.AddField<TDateTimeField>(QStringLiteral("TRANSACTION_DATE"));
    swMember_Transaction.AddField<TDateTimeField>(QStringLiteral("EFFECTIVE_DATE"));
    swMember_Transaction.AddField<TStringField>(QStringLiteral("TRANSACTION_NUMBER"))->SetSize(35);
    swMember_Transaction.AddField<TStringField>(QStringLiteral("USER_CODE"))->SetSize(35);
    swMember_Transaction.AddField<TIntegerField>(QStringLiteral("STATUS"));
    TtvnCustomSQLWriter& writer = swMember_Transaction.SQLWriter();
    writer.SetTableName(QStringLiteral("Member_Transaction"));
    writer.SetDatabaseName(ProgramDatabaseName());
    // The key is made by NewMemberTransactionID and passed in through SetKeyField, so the writer
    // must not generate another.
    writer.SetUseGeneratorKey(false);

    AuditTransactionQuery.SetName(QStringLiteral("AuditTransactionQuery"));
    AuditTransactionQuery.SetDatabaseName(ProgramDatabaseName());
    // Fetches just the newest transaction of the member. FindReusableTransaction judges that one
    // row, so an older transaction that would fit is not found.
    AuditTransactionQuery.SetSQLText(QStringLiteral(
        "Select First 1 Transaction_Table_ID, EFFECTIVE_DATE, USER_CODE,\n"
        "TRANSACTION_BATCH_TABLE_ID, ACTIVITY_CODE, TRANSACTION_DATE\n"
        "from Member_Transaction\n"
        "Where Member_Table_ID = :Member_Table_ID\n"
        "order by Transaction_Date Desc"));

    BatchQuery.SetName(QStringLiteral("BatchQuery"));
    BatchQuery.SetDatabaseName(ProgramDatabaseName());
    // OVGetHiddenAuditBatchID appends the new batch through the same query that searched for it,
    // which needs an updatable result.
    BatchQuery.SetRequestLive(true);
}

TCustOstrivoAuditForm::~TCustOstrivoAuditForm() = default;

// Makes the key without inserting a row, so that the audit rows can be given it before the
// transaction itself is written.
int TCustOstrivoAuditForm::NewMemberTransactionID() {
    return GuaranteeUniqueKeyValue(static_cast<TQuery*>(nullptr), QStringLiteral("Member_transaction"),
                                   QStringLiteral("TRANSACTION_TABLE_ID"));
}

int TCustOstrivoAuditForm::NewTransactionBatchID() {
    return GuaranteeUniqueKeyValue(static_cast<TQuery*>(nullptr), QStringLiteral("Transaction_Batch"),
                                   QStringLiteral("TRANSACTION_BATCH_TABLE_ID"));
}

TField* TCustOstrivoAuditForm::WriterField(const char* name) {
    return swMember_Transaction.FieldByName(QString::fromLatin1(name));
}

// 0 stands for a transaction that has no key yet. Audit rows carry this 0 until
// OVFinishAuditTransaction replaces it with the real key.
int TCustOstrivoAuditForm::WriterTransactionID() {
    TField* key = WriterField("TRANSACTION_TABLE_ID");
    return key->IsNull() ? 0 : key->AsInteger();
}

// Returns the key of the member's newest transaction when it can take further changes, else 0. It
// must match the user, activity, batch and period and be dated today. The query is left open on
// the row, and OVFinishAuditTransaction reads the key from there again.
int TCustOstrivoAuditForm::FindReusableTransaction(int memberTableID, const QString& ovUserID, int batchID,
                                                   const QString& activityCode, const QDateTime& batchPeriod) {
    TQuery& query = AuditTransactionQuery;
    query.Close();
    query.ParamByName(QStringLiteral("Member_Table_ID")).SetAsInteger(memberTableID);
    query.Open();
    if (query.IsEmpty())
        return 0;
    auto field = [&](const char* name) { return query.FieldByName(QString::fromLatin1(name)); };
    const TField* effective = field("EFFECTIVE_DATE");
    const TField* when = field("TRANSACTION_DATE");
    // The null tests matter because a null batch or date must not pass as a match. The last test
    // asks for a time after midnight: a transaction of 09:15 today is reused, one of 23:50
    // yesterday is not, and the member gets a new one.
    const bool reusable =
        !effective->IsNull() && Naive(effective->AsDateTime()) == Naive(batchPeriod) &&
        field("USER_CODE")->AsString() == ovUserID && field("ACTIVITY_CODE")->AsString() == activityCode &&
        !field("TRANSACTION_BATCH_TABLE_ID")->IsNull() && field("TRANSACTION_BATCH_TABLE_ID")->AsInteger() == batchID &&
        !when->IsNull() && Naive(when->AsDateTime()) > StartOfToday();
    return reusable ? field("TRANSACTION_TABLE_ID")->AsInteger() : 0;
}

// Finds the user's batch of this type and period, or creates it, and returns its key. `batchCode`
// narrows the search only when `searchByBatchCode` is set; otherwise it merely names a batch that
// has to be created.
int TCustOstrivoAuditForm::OVGetHiddenAuditBatchID(const QString& hiddenAuditBatchTypeCode, const QString& ovUserID,
                                                   const QDateTime& batchPeriod, const QString& batchCode,
                                                   bool searchByBatchCode) {
    TQuery& query = BatchQuery;
    query.Close();
    // The text is rebuilt on every call because the Batch_Code parameter may only be set when its
    // condition is part of the statement.
    QString sql = QStringLiteral("Select * from Transaction_Batch TB Where  Batch_Type_Code=:Batch_Type_Code and "
                                 "Batch_Owner=:Batch_Owner and TB.Batch_Period= :Batch_Period");
    if (searchByBatchCode)
        sql += QStringLiteral("\nAND Batch_Code = :Batch_Code");
    query.SetSQLText(sql);
    query.ParamByName(QStringLiteral("Batch_Type_Code")).SetAsString(hiddenAuditBatchTypeCode);
    query.ParamByName(QStringLiteral("Batch_Owner")).SetAsString(ovUserID);
    query.ParamByName(QStringLiteral("Batch_Period")).SetAsDateTime(Naive(batchPeriod));
    if (searchByBatchCode)
        query.ParamByName(QStringLiteral("Batch_Code")).SetAsString(batchCode);
    query.Open();
    if (!query.IsEmpty())
        return query.FieldByName(QStringLiteral("TRANSACTION_BATCH_TABLE_ID"))->AsInteger();

    const int key = NewTransactionBatchID();
    auto field = [&](const char* name) { return query.FieldByName(QString::fromLatin1(name)); };
    query.Append();
    field("TRANSACTION_BATCH_TABLE_ID")->SetAsInteger(key);
    // Without a code the name is built from owner and period: owner ADMIN and a period of 1 March
    // 2024 give "MEMBER AUDIT - ADMIN - 03/24".
    field("BATCH_CODE")->SetAsString(!batchCode.isEmpty() ? batchCode
                                                           : QStringLiteral("MEMBER AUDIT - ") + ovUserID +
                                                                 QStringLiteral(" - ") +
                                                                 batchPeriod.date().toString(QStringLiteral("MM/yy")));
    field("BATCH_DATE")->SetAsDateTime(Now());
    field("BATCH_PERIOD")->SetAsDateTime(Naive(batchPeriod));
    field("BATCH_OWNER")->SetAsString(ovUserID);
    field("BATCH_TYPE_CODE")->SetAsString(hiddenAuditBatchTypeCode);
    // The batch is created already reconciled, with its own period as the reconcile date.
    field("RECONCILED")->SetAsString(QStringLiteral("T"));
    field("RECONCILE_DATE")->SetAsDateTime(Naive(batchPeriod));
    query.Post();
    return key;
}

// Once a batch id is held, it is kept and the arguments are not looked at again, which saves a
// search for each transaction.
void TCustOstrivoAuditForm::FetchHiddenAuditBatch(const QString& hiddenAuditBatchTypeCode, const QString& ovUserID,
                                                  const QDateTime& batchPeriod) {
    if (HiddenAuditBatchID == 0)
        HiddenAuditBatchID = OVGetHiddenAuditBatchID(hiddenAuditBatchTypeCode, ovUserID, batchPeriod, QString(), false);
}

// Fills what both ways of creating a transaction have in common. The key and TRANSACTION_DATE are
// left to the caller, because OVPrepareAuditTransaction doesn't make a key until the finish.
void TCustOstrivoAuditForm::SetNewTransactionColumns(const QString& activityCode, int batchID, const QString& ovUserID,
                                                     int memberTableID, const QDateTime& batchPeriod) {
    TtvnCustomSQLWriter& writer = swMember_Transaction.SQLWriter();
    writer.SetField(WriterField("TRANSACTION_NUMBER"), QStringLiteral("-999"));
    writer.SetField(WriterField("MEMBER_TABLE_ID"), memberTableID, true);
    writer.SetField(WriterField("ACTIVITY_CODE"), activityCode);
    writer.SetField(WriterField("TRANSACTION_BATCH_TABLE_ID"), batchID, true);
    writer.SetField(WriterField("USER_CODE"), ovUserID);
    writer.SetField(WriterField("EFFECTIVE_DATE"), IsZeroDate(batchPeriod) ? QDateTime() : Naive(batchPeriod));
}

// Resumes today's matching transaction or sets up a new one in the writer, then loads the audit
// rows that belong to it. Nothing is written to Member_Transaction here, but a missing batch is
// created at once.
void TCustOstrivoAuditForm::OVPrepareAuditTransaction(const QString& hiddenAuditActivityCode,
                                                      const QString& hiddenAuditBatchTypeCode, const QString& ovUserID,
                                                      int targetMemberTableID, const QDateTime& batchPeriod) {
    FetchHiddenAuditBatch(hiddenAuditBatchTypeCode, ovUserID, batchPeriod);
    const int key = FindReusableTransaction(targetMemberTableID, ovUserID, HiddenAuditBatchID,
                                            hiddenAuditActivityCode, batchPeriod);
    TtvnCustomSQLWriter& writer = swMember_Transaction.SQLWriter();
    // The writer is shared by successive transactions, so columns left from the last one must go
    // before this one is loaded or filled.
    writer.Clear();
    writer.ClearAllFieldValues();
    if (key != 0) {
        NewTrans = false;
        writer.SetKeyField(WriterField("TRANSACTION_TABLE_ID"), key);
        writer.Select();
    } else {
        NewTrans = true;
        SetNewTransactionColumns(hiddenAuditActivityCode, HiddenAuditBatchID, ovUserID, targetMemberTableID,
                                 batchPeriod);
        InitializeAudit();
    }
    // Set for a resumed transaction too, so its date moves to the latest change and it stays the
    // member's newest.
    writer.SetField(WriterField("TRANSACTION_DATE"), Now());

    const int transactionID = WriterTransactionID();
    TParam& param = AutoAuditBDS.QueryParams().ParamByName(QStringLiteral("Transaction_Table_ID"));
    // Rows are kept only when the same stored transaction is resumed, so pending changes to it
    // survive a second call. New transactions all use id 0, so an equal id proves nothing for them
    // and the set is read again.
    const bool keep = AutoAuditBDS.Active() && param.AsInteger() == transactionID && !NewTrans;
    if (!keep) {
        AutoAuditBDS.Close();
        param.SetAsInteger(transactionID);
        AutoAuditBDS.Open();
        // Detail rows written by an earlier transaction must not be given this one's key: the
        // holders start empty with every transaction loaded here.
        if (AutoActivityDetailBDS.Active()) {
            AutoActivityDetailBDS.Close();
            AutoActivityDetailBDS.Open();
        }
        // Stays closed until a payment date is reported; OVAuditMeThisPaymentDate opens it with
        // the current id.
        AutoAuditDetailBDS.Close();
    }
}

// Keeps one row per table and field, holding the first old value and the latest new one. A change
// from A to B and then B to C leaves A and C, and the second call's `ov` is ignored. A further
// change back to A deletes the row, since nothing has changed in the end.
void TCustOstrivoAuditForm::OVAuditMeThis(const QString& tn, const QString& fn, const QString& ov, const QString& nv,
                                          bool force) {
    // The member id is recorded without asking the field list. Other fields must be listed in
    // AUDIT_FIELDS unless `force` is set, and that list has to be open either way, so
    // OVSetupHiddenAudit comes first.
    if (fn != QLatin1String("E_MEMBER_ID")) {
        AuditFieldsBDS.CheckActive();
        if (!AuditFieldsBDS.FindKey({tn, fn}) && !force)
            return;
    }
    TtvnBatchSQLDataset& rows = AutoAuditBDS;
    rows.CheckActive();
    if (rows.FindKey({tn, fn})) {
        if (rows.FieldByName(QStringLiteral("OLD_VALUE"))->AsString() == nv) {
            rows.CoderDelete();
        } else {
            rows.CoderEdit();
            SetTextOrNull(rows.FieldByName(QStringLiteral("NEW_VALUE")), nv);
        }
    } else {
        rows.CoderInsert();
        rows.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->SetAsInteger(WriterTransactionID());
        rows.FieldByName(QStringLiteral("TABLE_NAME"))->SetAsString(tn);
        rows.FieldByName(QStringLiteral("FIELD_NAME"))->SetAsString(fn);
        SetTextOrNull(rows.FieldByName(QStringLiteral("OLD_VALUE")), ov);
        SetTextOrNull(rows.FieldByName(QStringLiteral("NEW_VALUE")), nv);
    }
    rows.CheckBrowseMode();
}

// Works like OVAuditMeThis for the dates of one charge code, given in `kfv`, but does not ask the
// field list. Dates are compared as short text, so going from 5 March to 12 March and back to 5
// March removes the row whatever the times were.
void TCustOstrivoAuditForm::OVAuditMeThisPaymentDate(const QString& kfv, const QString& fn, const QDateTime& ov,
                                                     const QDateTime& nv) {
    TtvnBatchSQLDataset& rows = AutoAuditDetailBDS;
    const int transactionID = WriterTransactionID();
    TParam& param = rows.QueryParams().ParamByName(QStringLiteral("Transaction_Table_ID"));
    // The set may be closed or still hold another transaction's rows; either way it is read again
    // for the current id before the search.
    if (!rows.Active() || param.AsInteger() != transactionID) {
        rows.Close();
        param.SetAsInteger(transactionID);
        rows.Open();
    }
    if (rows.FindKey({kfv, fn})) {
        if (rows.FieldByName(QStringLiteral("PARAMETER_STRING_OLD"))->AsString() == ShortDateText(nv)) {
            rows.CoderDelete();
        } else {
            rows.CoderEdit();
            rows.FieldByName(QStringLiteral("PARAMETER_STRING_NEW"))->SetAsString(ShortDateText(nv));
        }
    } else {
        rows.CoderInsert();
        rows.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->SetAsInteger(transactionID);
        rows.FieldByName(QStringLiteral("TABLE_NAME"))->SetAsString(QStringLiteral("MEMBER_PAYMENT_DATE"));
        rows.FieldByName(QStringLiteral("KEY_FIELD_NAMES"))->SetAsString(QStringLiteral("CHARGE_CODE"));
        rows.FieldByName(QStringLiteral("KEY_FIELD_VALUES"))->SetAsString(kfv);
        rows.FieldByName(QStringLiteral("FIELD_NAME"))->SetAsString(fn);
        // Missing dates are left unset instead of being stored as the text of day zero.
        if (!IsZeroDate(ov))
            rows.FieldByName(QStringLiteral("PARAMETER_STRING_OLD"))->SetAsString(ShortDateText(ov));
        if (!IsZeroDate(nv))
            rows.FieldByName(QStringLiteral("PARAMETER_STRING_NEW"))->SetAsString(ShortDateText(nv));
    }
    rows.CheckBrowseMode();
}

// Replaces the placeholder id in every row held. None of the sets has TRANSACTION_TABLE_ID in its
// index, so posting the new value doesn't move a row while the loop walks the set.
void TCustOstrivoAuditForm::AssignTransactionID(TtvnBatchSQLDataset& dataSet, int key) {
    if (!dataSet.Active())
        return;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        dataSet.CoderEdit();
        dataSet.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->SetAsInteger(key);
        dataSet.Post();
    }
}

// Ends what OVPrepareAuditTransaction began. Without rows, a new transaction is simply never
// written and a resumed one is deleted. With rows, the audit sets are applied first and the
// transaction is inserted or updated last.
void TCustOstrivoAuditForm::OVFinishAuditTransaction() {
    TtvnCustomSQLWriter& writer = swMember_Transaction.SQLWriter();
    if (!HoldsRows(AutoAuditBDS) && !HoldsRows(AutoActivityDetailBDS) && !HoldsRows(AutoAuditDetailBDS)) {
        if (!NewTrans) {
            // Read from the lookup query, so the row found by OVPrepareAuditTransaction must still
            // be its current one.
            const int reused = AuditTransactionQuery.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->AsInteger();
            writer.Clear();
            writer.SetKeyField(WriterField("TRANSACTION_TABLE_ID"), reused);
            writer.Delete();
        }
        return;
    }
    int key = 0;
    // A resumed transaction's rows already carry its key; only the rows of a new one still need
    // theirs.
    if (NewTrans) {
        key = NewMemberTransactionID();
        AssignTransactionID(AutoAuditBDS, key);
        AssignTransactionID(AutoActivityDetailBDS, key);
        AssignTransactionID(AutoAuditDetailBDS, key);
    }
    AutoAuditBDS.ApplyChanges(0, true);
    if (AutoActivityDetailBDS.Active())
        AutoActivityDetailBDS.ApplyChanges(0, true);
    if (AutoAuditDetailBDS.Active())
        AutoAuditDetailBDS.ApplyChanges(0, true);
    if (NewTrans) {
        writer.SetKeyField(WriterField("TRANSACTION_TABLE_ID"), key);
        writer.Insert();
    } else {
        writer.Update();
    }
}

// Returns the key of a transaction that is in the database when the call ends, for callers that
// need the key at once. It shares the writer and the lookup query with the prepare and finish
// pair, so it must not be called between those two.
int TCustOstrivoAuditForm::ForceAuditTransaction(const QString& hiddenAuditActivityCode,
                                                 const QString& hiddenAuditBatchTypeCode, const QString& ovUserID,
                                                 int targetMemberTableID, const QDateTime& batchPeriod, int forceBatchID,
                                                 TDataSet* sourceMemberDataset) {
    // A batch given by the caller is used for the new row as it stands, and no hidden batch is
    // searched for or created.
    int batch = forceBatchID;
    if (batch == 0) {
        FetchHiddenAuditBatch(hiddenAuditBatchTypeCode, ovUserID, batchPeriod);
        batch = HiddenAuditBatchID;
    }
    const int existing = FindReusableTransaction(targetMemberTableID, ovUserID, HiddenAuditBatchID,
                                                 hiddenAuditActivityCode, batchPeriod);
    if (existing != 0)
        return existing;
    const int key = NewMemberTransactionID();
    TtvnCustomSQLWriter& writer = swMember_Transaction.SQLWriter();
    writer.Clear();
    writer.ClearAllFieldValues();
    SetNewTransactionColumns(hiddenAuditActivityCode, batch, ovUserID, targetMemberTableID, batchPeriod);
    writer.SetField(WriterField("TRANSACTION_DATE"), Now());
    writer.SetKeyField(WriterField("TRANSACTION_TABLE_ID"), key);
    // Runs after the common columns are set and before the insert, the last point at which the row
    // can still be changed.
    PrepareAuditDataset(sourceMemberDataset);
    writer.Insert();
    return key;
}

// Returns the old value recorded for the field named `targetCode` in transaction `targetID`. Empty
// means either that no such row exists or that its old value was empty. The set stays open, so
// asking for several fields of one transaction reads the table once.
QString TCustOstrivoAuditForm::OVGetAuditHistory(const QString& targetCode, int targetID) {
    TParam& param = AuditQuery.QueryParams().ParamByName(QStringLiteral("Transaction_Table_ID"));
    if (param.AsInteger() != targetID) {
        AuditQuery.Close();
        param.SetAsInteger(targetID);
    }
    if (!AuditQuery.Active())
        AuditQuery.Open();
    // Equal bounds on the FIELD_NAME index leave just that field's rows; the table name plays no
    // part in the choice.
    AuditQuery.SetRange({targetCode}, {targetCode});
    AuditQuery.First();
    return AuditQuery.IsEmpty() ? QString() : AuditQuery.FieldByName(QStringLiteral("OLD_VALUE"))->AsString();
}

// Only the first call has an effect, so its argument settles whether the activity detail set is
// opened here.
void TCustOstrivoAuditForm::OVSetupHiddenAudit(bool openActivityDetail) {
    if (prepared)
        return;
    AuditFieldsBDS.Open();
    if (openActivityDetail)
        AutoActivityDetailBDS.Open();
    prepared = true;
}

// Discards the rows held in the open sets. The batch id, NewTrans and the writer's columns stay as
// they are.
void TCustOstrivoAuditForm::OVResetHiddenAudit() {
    for (TtvnBatchSQLDataset* rows : {&AutoAuditBDS, &AutoActivityDetailBDS, &AutoAuditDetailBDS})
        if (rows->Active())
            rows->EmptyDataSet();
}
