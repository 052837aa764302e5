// The member-history routines of the transaction engine, over the procedures SET_FIELD and
// CALCULATE_HISTORY_FIELD (which check the table and field themselves).
#include "dues/posting/CustomTransMakerForm.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/Field.h"

namespace dues {

namespace {

// The procedures take their switches as the text "T" or "F", not as a boolean.
QString Flag(bool value) { return value ? QStringLiteral("T") : QStringLiteral("F"); }

// An invalid date is bound as SQL null, so a period that is not set still fills its parameter.
QVariant DateOrNull(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }

}  // namespace

// Opens the list of history columns that IsHistoryField walks. A second call replaces the dataset
// and reads the table again.
void TCustomTransMakerForm::InitializeHistoryProcs() {
    historyStructureSDS_ = std::make_unique<TtvnBatchSQLDataset>();
    historyStructureSDS_->SetDatabaseName(Database().DatabaseName);
    historyStructureSDS_->SetSQLText(QStringLiteral("SELECT * FROM MEMBER_HISTORY_STRUCTURE ORDER BY FIELD_ORDER"));
    historyStructureSDS_->Open();
}

// Loads the structure list on first use, then scans it from the top for each question. The scan
// moves the shared cursor and stops on a hit, so First() is needed before every search. Blanks
// around the names and letter case are ignored: " member " matches "MEMBER".
bool TCustomTransMakerForm::IsHistoryField(const QString& TableName, const QString& FieldName) {
    if (!historyStructureSDS_)
        InitializeHistoryProcs();
    for (historyStructureSDS_->First(); !historyStructureSDS_->Eof(); historyStructureSDS_->Next())
        if (historyStructureSDS_->FieldByName(QStringLiteral("TABLE_NAME"))->AsString().trimmed().compare(TableName.trimmed(), Qt::CaseInsensitive) == 0 &&
            historyStructureSDS_->FieldByName(QStringLiteral("FIELD_NAME"))->AsString().trimmed().compare(FieldName.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Binds the arguments and leaves the work to the procedure. A null NewValue is sent as SQL null
// while an empty but non-null one is sent as an empty string, so callers must choose between the
// two on purpose.
void TCustomTransMakerForm::SetFieldValues(const QString& TableName, const QString& FieldName, const QString& NewValue,
                                           bool DoCurrent, bool DoHistory, bool DoCurrentAudit, bool DoHistoryAudit,
                                           int memberTableID, const QDate& HistoryPeriod) {
    Statements().Exec(QStringLiteral("execute procedure SET_FIELD(:MTID, :PERIOD, :TTID, :T, :F, :V, :DC, :DH, :DCA, :DHA)"),
                      {{QStringLiteral("MTID"), memberTableID},
                       {QStringLiteral("PERIOD"), DateOrNull(HistoryPeriod)},
                       {QStringLiteral("TTID"), TransTableID},
                       {QStringLiteral("T"), TableName},
                       {QStringLiteral("F"), FieldName},
                       {QStringLiteral("V"), NewValue.isNull() ? QVariant() : QVariant(NewValue)},
                       {QStringLiteral("DC"), Flag(DoCurrent)},
                       {QStringLiteral("DH"), Flag(DoHistory)},
                       {QStringLiteral("DCA"), Flag(DoCurrentAudit)},
                       {QStringLiteral("DHA"), Flag(DoHistoryAudit)}});
}

// Asks the procedure for the field's value in the given period. As in SetFieldValues, a null
// default is bound as SQL null and an empty one as text.
QString TCustomTransMakerForm::CalculateHistoryField(int memberTableID, const QDate& HistoryPeriod, const QString& TableName,
                                                     const QString& FieldName, const QString& DefaultValue) {
    TLiteQuery& q = Statements().Open(
        QStringLiteral("select HISTORY_VALUE from CALCULATE_HISTORY_FIELD(:MTID, :PERIOD, :T, :F, :D)"),
        {{QStringLiteral("MTID"), memberTableID},
         {QStringLiteral("PERIOD"), DateOrNull(HistoryPeriod)},
         {QStringLiteral("T"), TableName},
         {QStringLiteral("F"), FieldName},
         {QStringLiteral("D"), DefaultValue.isNull() ? QVariant() : QVariant(DefaultValue)}});
    // No row gives a null string. The text is taken before Close(), while the query still stands
    // on its row.
    const QString value = q.Eof() ? QString() : q.Fields().Field(0)->AsString();
    q.Close();
    return value;
}

}  // namespace dues
