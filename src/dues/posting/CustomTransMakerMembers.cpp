// The member rows of the transaction engine: which columns are read, the look-ups by key and by
// SSN, and the updates of the member tables.
#include "dues/posting/CustomTransMakerForm.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/crypto/SSNUtils.h"
#include "dues/records/DuesExceptions.h"
#include "platform/data/Field.h"
#include "platform/data/FieldName.h"

namespace dues {

namespace {

const QString kMemberKey = QStringLiteral("MEMBER_TABLE_ID");

// Compares names and their order, not types or sizes. A closed dataset counts as different, which
// sends CopyRow down the path that builds the fields.
bool SameColumns(const TFieldDefs& columns, const TClientDataSet& into) {
    if (!into.Active() || into.FieldCount() != columns.Count())
        return false;
    for (int i = 0; i < columns.Count(); ++i)
        if (into.Fields().Field(i)->FieldName() != columns[i].Name)
            return false;
    return true;
}

// The row read as the one row of `into`; the fields are made again only when the columns changed
// (a run reads the same columns member after member).
void CopyRow(const TFieldDefs& columns, const TRowValues& row, TClientDataSet& into) {
    if (SameColumns(columns, into)) {
        // An edit still open from the previous member is dropped first, so that it cannot reach
        // the emptied dataset.
        if (into.IsEditing())
            into.Cancel();
        into.EmptyDataSet();
    } else {
        into.Close();
        into.FieldDefs().Clear();
        for (int i = 0; i < columns.Count(); ++i)
            into.FieldDefs().Add(columns[i].Name, columns[i].DataType, columns[i].Size);
        into.CreateDataSet();
    }
    into.Append();
    // Stops at the shorter of the two lists: with 5 columns and 3 values, the last two fields stay
    // unset.
    for (int i = 0; i < columns.Count() && i < row.size(); ++i)
        into.Fields().Field(i)->SetValue(row[i]);
    into.Post();
}

}  // namespace

// Adds a column to one of the lists that the reads select from. Names are kept in upper case, a
// repeated mark changes nothing, and the order of first marking becomes the order in the select.
// The Get methods add to these lists without emptying them, so a column marked for one member is
// also read for the next.
void TCustomTransMakerForm::MarkColumn(QStringList& columns, const QString& column) {
    // Each member marks its columns again: the list is searched with the fields' own name match
    // rather than folding case on every entry.
    for (const QString& marked : columns)
        if (SameFieldName(marked, column))
            return;
    columns << column.toUpper();
}

void TCustomTransMakerForm::MarkMemberField(const QString& column) { MarkColumn(memberColumns_, column); }
void TCustomTransMakerForm::MarkMemberUnionField(const QString& column) { MarkColumn(memberUnionColumns_, column); }
void TCustomTransMakerForm::MarkMemberWorkField(const QString& column) { MarkColumn(memberWorkColumns_, column); }
void TCustomTransMakerForm::MarkMemberOtherField(const QString& column) { MarkColumn(memberOtherColumns_, column); }

// A change not yet posted wins over the row that was read. A column found in neither gives an
// invalid QVariant rather than an error.
QVariant TCustomTransMakerForm::MemberValue(const QString& column) const {
    if (memberChanges_.Has(column))
        return memberChanges_.Value(column);
    if (Member_SW.Active() && !Member_SW.IsEmpty())
        if (TField* f = Member_SW.FindField(column))
            return f->Value();
    return {};
}

// Does nothing when the dataset is closed or empty or lacks the column, so callers need not test
// first. The change is posted at once, which leaves the dataset out of edit mode for the next
// reader.
void TCustomTransMakerForm::SetRowValue(TClientDataSet& ds, const QString& column, const QVariant& value) {
    if (!ds.Active() || ds.IsEmpty())
        return;
    TField* f = ds.FindField(column);
    if (!f)
        return;
    if (!ds.IsEditing())
        ds.Edit();
    f->SetValue(value);
    ds.Post();
}

// Records the change in memberChanges_, which PostMemberinfo later writes, and mirrors it into
// Member_SW so that readers of the row agree. If the column was not in the last read, the mirror
// step is skipped but the change is still kept for posting.
void TCustomTransMakerForm::SetMemberValue(const QString& column, const QVariant& value) {
    MarkMemberField(column);
    // A text too long for its column is refused here, before anything is written.
    if (TField* f = Member_SW.Active() ? Member_SW.FindField(column) : nullptr)
        if (IsTextType(f->DataType()) && f->Size() > 0 && value.toString().size() > f->Size())
            throw EDuesError(QStringLiteral("The value of %1 is too long (at most %2 characters)").arg(column).arg(f->Size()));
    memberChanges_.Set(column, value);
    SetRowValue(Member_SW, column, value);
}

// Reads the row of MemberTableID into the given dataset and reports whether there was one. The
// select text is kept per table together with the column list it was made from.
bool TCustomTransMakerForm::ReadMemberTable(const QString& table, const QStringList& columns, TClientDataSet& into) {
    // A run reads the same columns of a table member after member: the text is made again only when
    // the columns change.
    auto& [readColumns, sql] = memberReadSQL_[table];
    if (sql.isEmpty() || readColumns != columns) {
        // The key goes first and is left out of the rest, so it is selected once even if marked.
        // Columns MEMBER_ID and E_MEMBER_ID give "select MEMBER_TABLE_ID,MEMBER_ID,E_MEMBER_ID
        // from MEMBER where MEMBER_TABLE_ID = :ID".
        QStringList list{kMemberKey};
        for (const QString& c : columns)
            if (c.compare(kMemberKey, Qt::CaseInsensitive) != 0)
                list << c;
        sql = QStringLiteral("select %1 from %2 where MEMBER_TABLE_ID = :ID").arg(list.join(QLatin1Char(',')), table);
        readColumns = columns;
    }
    const QString text = sql;  // the entry may be rewritten by a read of another table in between
    bool found = false;
    Statements().ReadRows(text, {{QStringLiteral("ID"), MemberTableID}}, [&](const TRowValues& row) {
        CopyRow(Statements().ColumnDefs(text), row, into);
        found = true;
        return false;
    });
    // Without this the previous member's row would stay in the dataset and be taken for this
    // one's.
    if (!found)
        into.Close();
    return found;
}

// Loads the member named by MemberTableID, or by its text form when the number is 0. Changes not
// yet posted are dropped first, and the columns must be marked before the read because the select
// is built from them. A side table may lack its row, but a missing MEMBER row throws.
void TCustomTransMakerForm::GetMemberInfoFromTableID() {
    memberChanges_.Clear();
    // Text that is not a number converts to 0, and the text form is then rewritten from the
    // number, so the error for such a key names 0 and not the original text.
    if (MemberTableID == 0)
        MemberTableID = MemberTableIDStr.toInt();
    MemberTableIDStr = QString::number(MemberTableID);
    QStringList columns{QStringLiteral("MEMBER_ID")};
    if (EncryptedSSNs)
        columns << QStringLiteral("E_MEMBER_ID");
    for (const QString& c : columns)
        MarkMemberField(c);
    SetMemberFieldFlags();
    bool found = false;
    try {
        // A failed read and a missing row end in the same error below.
        found = ReadMemberTable(QStringLiteral("MEMBER"), memberColumns_, Member_SW);
    } catch (const std::exception&) {
        found = false;
    }
    if (!found)
        throw EDuesError(QStringLiteral("Missing Table ID: ") + MemberTableIDStr);
    // With a coder, the plain number comes from the encrypted column. Otherwise MemberSSN takes
    // the MEMBER_ID text as stored, and EMemberSSN keeps its former value.
    if (EncryptedSSNs && SSNCoder) {
        EMemberSSN = MemberText(QStringLiteral("E_MEMBER_ID"));
        MemberSSN = SSNCoder->CoderGetSSN(EMemberSSN);
    } else {
        MemberSSN = MemberText(QStringLiteral("MEMBER_ID"));
    }
}

// Finds the key and leaves the row unread: Member_SW stays closed until GetMemberInfoFromTableID
// is called. The select asks for two rows because that is enough to tell a single match from a
// duplicate.
void TCustomTransMakerForm::GetMemberInfoFromSSN(bool ActiveOnly) {
    memberChanges_.Clear();
    Member_SW.Close();
    MemberTableID = 0;
    MemberTableIDStr.clear();
    QString sql = QStringLiteral("select first 2 MEMBER_TABLE_ID from MEMBER where MEMBER_ID = :SSN");
    TPostingValues values;
    if (EncryptedSSNs) {
        sql += QStringLiteral(" and E_MEMBER_ID = :ESSN");
        // With encryption on, MEMBER_ID holds a masked number built from the last four digits,
        // which several members can share. The encrypted value is therefore compared as well.
        values = {{QStringLiteral("SSN"), QStringLiteral("000-00-") + TSSNHelper::ConvertRealSSNToLast4(MemberSSN)},
                  {QStringLiteral("ESSN"), EMemberSSN}};
    } else {
        values = {{QStringLiteral("SSN"), MemberSSN}};
    }
    if (ActiveOnly)
        sql += QStringLiteral(" and INACTIVE_RECORD = 'F'");
    TakeFoundMember(sql, values);
}

// Needs EMemberSSN to be set beforehand. It applies no test on INACTIVE_RECORD, so inactive
// members match too.
void TCustomTransMakerForm::GetMemberInfoFromEncyrptedSSN() {
    memberChanges_.Clear();
    Member_SW.Close();
    MemberTableID = 0;
    MemberTableIDStr.clear();
    TakeFoundMember(QStringLiteral("select first 2 MEMBER_TABLE_ID from MEMBER where E_MEMBER_ID = :ESSN"),
                    {{QStringLiteral("ESSN"), EMemberSSN}});
}

// Turns the number of rows into a result: one match gives its key, none gives 0, and two give -1.
// MemberTableIDStr is filled for a single match and empty otherwise, so callers must test for a
// key above 0.
void TCustomTransMakerForm::TakeFoundMember(const QString& sql, const TPostingValues& values) {
    int key = 0;
    const int found = Statements().ReadRows(sql, values, [&](const TRowValues& row) {
        key = row.isEmpty() ? 0 : row[0].toInt();
        return true;
    });
    MemberTableID = found == 1 ? key : (found > 1 ? -1 : 0);
    MemberTableIDStr = found == 1 ? QString::number(key) : QString();
}

void TCustomTransMakerForm::ReadSideTable(const QString& table, const QStringList& columns, TClientDataSet& into) {
    try {
        ReadMemberTable(table, columns, into);
    } catch (const std::exception&) {
        // A side row that cannot be read leaves its writer empty; the run goes on without it.
        into.Close();
    }
}

// The order here is shared by the work and other rows below: drop the old changes, mark the
// columns, then read. Marking after the read would leave the new columns out of the select.
void TCustomTransMakerForm::GetMemberUnionInfo() {
    memberUnionChanges_.Clear();
    SetMemberUnionFieldFlags();
    ReadSideTable(QStringLiteral("MEMBER_UNION"), memberUnionColumns_, Member_Union_SW);
}

void TCustomTransMakerForm::GetMemberWorkInfo() {
    memberWorkChanges_.Clear();
    SetMemberWorkFieldFlags();
    ReadSideTable(QStringLiteral("MEMBER_WORK"), memberWorkColumns_, Member_Work_SW);
}

void TCustomTransMakerForm::GetMemberOtherInfo() {
    memberOtherChanges_.Clear();
    SetMemberOtherFieldFlags();
    ReadSideTable(QStringLiteral("MEMBER_OTHER"), memberOtherColumns_, Member_Other_SW);
}

// Writes the collected changes and nothing from the dataset, whose parameter is unnamed for that
// reason. With no changes no statement runs, so a missing row goes unnoticed until there is
// something to write.
void TCustomTransMakerForm::PostMemberTable(const QString& table, TClientDataSet&, TPostingRow& changes,
                                            const QString& missing) {
    if (changes.Empty())
        return;
    // The key is added to a copy, so a failed update leaves the changes as they were. They are
    // cleared after the update has reached a row.
    TPostingRow row = changes;
    row.Set(kMemberKey, MemberTableID);
    // An update that touches no row means that the member has no row in this table.
    if (Statements().Update(table, row, {kMemberKey}) == 0)
        throw EDuesError(missing);
    changes.Clear();
}

void TCustomTransMakerForm::PostMemberinfo() {
    PostMemberTable(QStringLiteral("MEMBER"), Member_SW, memberChanges_, QStringLiteral("Member missing: ") + MemberLabel());
}

void TCustomTransMakerForm::PostMemberWorkinfo() {
    PostMemberTable(QStringLiteral("MEMBER_WORK"), Member_Work_SW, memberWorkChanges_,
                    QStringLiteral("Member work missing: ") + MemberLabel() + QStringLiteral("/") + MemberTableIDStr);
}

void TCustomTransMakerForm::PostMemberUnioninfo() {
    PostMemberTable(QStringLiteral("MEMBER_UNION"), Member_Union_SW, memberUnionChanges_,
                    QStringLiteral("Member union missing: ") + MemberLabel() + QStringLiteral("/") + MemberTableIDStr);
}

void TCustomTransMakerForm::PostMemberOtherinfo() {
    PostMemberTable(QStringLiteral("MEMBER_OTHER"), Member_Other_SW, memberOtherChanges_,
                    QStringLiteral("Member other missing: ") + MemberLabel() + QStringLiteral("/") + MemberTableIDStr);
}

}  // namespace dues
