/*
 * Carries staged import records into the four member tables, one record at a time, and keeps an
 * audit trail and a list of exceptions on the way. Attach hangs the work on a process controller:
 * BeforeProcess loads the records, field catalogue and member tables, ProcessRecord handles the
 * current record, AfterProcess finishes the run. For a record, ApplyRecord finds or inserts the
 * member, then sends the staged values through UpdateImportedField to StandardWrite. Single-record
 * mode updates the database at once, while batch mode edits loaded tables and leaves the updates
 * to ApplyBatchTables. Prepared statements and the batch key last for the run; the member key,
 * transaction key and flags are set anew for each record.
 */
#include "integrations/imports/engine/GenericMemberUpdate.h"

#include "components/lookup/FormatNameCase.h"
#include "components/process/tvnActionController.h"
#include "components/process/tvnProcessExceptionController.h"
#include "db/access/NoBDEDatabase.h"
#include "db/access/NoBDELiteQuery.h"
#include "db/datasets/tvnClientDS.h"
#include "db/writing/tvnNumberGenerator.h"
#include "integrations/imports/process/tvnProcessController.h"
#include "integrations/imports/support/ImportStatement.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/Money.h"
#include "platform/data/TypedFields.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <set>

namespace {

const QString kKeyColumn = QStringLiteral("MEMBER_TABLE_ID");
// The order counts: BuildInfoLayouts takes a column that several tables share from the first of
// them, and inserts and batch updates go through the tables in this order.
const char* const kMemberTables[] = {"MEMBER", "MEMBER_WORK", "MEMBER_UNION", "MEMBER_OTHER"};

using Statement = TImportStatement;

void Fill(TLiteQuery& query, TClientDataSet& target) { FillFromQuery(query, target); }

// Whether update action 1 may fill the field. A number counts as blank when it is null, so a
// stored 0 is kept. A field that cannot be read counts as blank too.
bool DestinationIsBlank(const TField& field) {
    try {
        const TFieldType t = field.DataType();
        if (IsIntegerType(t) || IsBcdType(t) || t == TFieldType::ftFloat)
            return field.IsNull();
        // 1899-12-30 at midnight is the zero of Delphi-style date values, so a date stored as 0
        // counts as no date.
        if (IsDateTimeType(t))
            return field.IsNull() || field.AsDateTime() == QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        return field.AsString().isEmpty();
    } catch (const std::exception&) {
        return true;
    }
}

// Whether writing `value` would change the field. A value that does not convert counts as different.
bool ValueDiffers(const TField& field, const QString& value) {
    const TFieldType t = field.DataType();
    try {
        if (IsIntegerType(t)) {
            bool ok = false;
            // Text that is not a whole number, such as "12.0" or an empty string, fails here and
            // counts as a change.
            const qlonglong v = value.trimmed().toLongLong(&ok);
            return !ok || v != field.AsLargeInt();
        }
        if (IsBcdType(t)) {
            const std::optional<TMoney> v = TMoney::Parse(value.trimmed());
            if (!v)
                return true;
            // Money is compared in whole ticks, which avoids floating-point rounding; a gap of
            // exactly the tolerance still counts as equal.
            const qint64 diff = v->Ticks() - field.AsCurrency().Ticks();
            return std::llabs(diff) > TMoney::TicksPerUnit / 1000;  // 0.001
        }
        if (t == TFieldType::ftFloat) {
            bool ok = false;
            const double v = value.trimmed().toDouble(&ok);
            return !ok || std::fabs(v - field.AsFloat()) > 0.001;
        }
        if (IsDateTimeType(t)) {
            // Text that gives no date differs from a field that holds one, but equals a null
            // field, so an empty value does not rewrite an empty date.
            const QVariant converted = field.ConvertValue(value.trimmed());
            if (!converted.isValid())
                return !field.IsNull();
            if (t == TFieldType::ftDate)
                return converted.toDate() != field.AsDate();
            return converted.toDateTime() != field.AsDateTime();
        }
        if (auto* text = dynamic_cast<const TStringField*>(&field)) {
            // The value is cut to the column size before comparing, as the column can hold no
            // more. With size 4, incoming "ABCDEF" equals a stored "ABCD"; otherwise an overlong
            // value would count as a change on each run. Outer blanks do not count either.
            const QString incoming = value.trimmed().left(text->Size()).trimmed();
            return field.AsString().trimmed() != incoming;
        }
        return field.AsString().trimmed() != value.trimmed();
    } catch (const std::exception&) {
        return true;
    }
}

// Codes 3 and 4 both go to FormatNameCase and differ in the mode passed. Any other code, 0
// included, leaves the text as it came.
QString ApplyCase(int caseAction, const QString& value) {
    switch (caseAction) {
    case 1: return value.toUpper();
    case 2: return value.toLower();
    case 3: return FormatNameCase(value, 1);
    case 4: return FormatNameCase(value, 8);
    default: return value;
    }
}

// Binds an empty text as SQL null, so that batch, transaction and audit rows hold null and not an
// empty string.
QVariant NullIfEmpty(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

}  // namespace

// One member table: its rows (of the member in hand in single-record mode, of every member in batch
// mode), and in batch mode the columns changed per member, written at the end.
struct TGenericMemberUpdate::MemberTable {
    QString Name;
    TClientDataSet Rows;
    // Points into Rows and is looked up once in RegisterMemberTables, so the fields of Rows must
    // stay in place for the whole run.
    TField* Key = nullptr;
    // Batch mode: whether the member in hand has a row here.
    bool Positioned = false;
    // Member key to changed column names. It holds no values: ApplyBatchTables reads them from
    // Rows at the end, so a column changed twice is written once with its last value. The set is
    // sorted, so the same columns give the same update text whatever order they changed in.
    std::map<int, std::set<QString>> Dirty;
    // Set in single-record mode and null in batch mode; LoadMemberRows, InsertMemberRows and
    // RowCount tell the modes apart by it.
    std::unique_ptr<Statement> Select;

    // The number of rows for the member in hand. In batch mode Rows holds every member, so its
    // record count would say nothing about this one and Positioned answers with 1 or 0. In
    // single-record mode the count can exceed 1, which ApplyRecord reports as a multiple match.
    int RowCount() { return Rows.Active() ? (Select ? Rows.RecordCount() : (Positioned ? 1 : 0)) : 0; }
};

// One mapping from a staged field name to a member column, with the rules for writing it.
struct TGenericMemberUpdate::CatalogueRow {
    QString SourceName;
    QString Table;
    QString Field;
    // 0 writes values that are not empty, 1 fills blank columns, 2 writes whatever came, even an
    // empty value; any other number writes nothing. See StandardWrite.
    int UpdateAction = 0;
    int CaseAction = 0;
    bool DoAudit = true;
    // The destination column's position in its table, -1 when the table has no such column.
    int FieldNumber = -1;
};

// The run's prepared statements.
struct TGenericMemberUpdate::RunStatements {
    // Batch, Transaction, Audit and AuditAgain are prepared when MakeAudit is on as the run starts
    // and stay null otherwise, so MakeAudit must not be switched on in mid-run.
    std::unique_ptr<Statement> ImportFields, Batch, Transaction, Audit, AuditAgain, MemberById;
    // The updates built from the columns a write changes, prepared once per text.
    std::map<QString, std::unique_ptr<Statement>> Updates;
};

// Sets up the exception kinds and the layout of the detail rows that the report reads. The string
// sizes are binding: AddGenericException cuts its texts to them.
TGenericMemberUpdate::TGenericMemberUpdate(TDatabase& database) : database_(database), alias_(database.DatabaseName) {
    BuildExceptionKinds();
    auto& d = exceptionDetail_.FieldDefs();
    d.Add(QStringLiteral("ExceptionNumber"), TFieldType::ftInteger);
    d.Add(QStringLiteral("Member_Table_ID"), TFieldType::ftInteger);
    d.Add(QStringLiteral("Import_Key"), TFieldType::ftInteger);
    d.Add(QStringLiteral("AdditionalInfo"), TFieldType::ftString, 100);
    d.Add(QStringLiteral("OV_FULL_NAME"), TFieldType::ftString, 100);
    d.Add(QStringLiteral("QMR_FULL_NAME"), TFieldType::ftString, 100);
    d.Add(QStringLiteral("FieldName"), TFieldType::ftString, 35);
    d.Add(QStringLiteral("OldValue"), TFieldType::ftString, 255);
    d.Add(QStringLiteral("ShowAuditFields"), TFieldType::ftBoolean);
    d.Add(QStringLiteral("NewValue"), TFieldType::ftString, 255);
    d.Add(QStringLiteral("ExceptionCode"), TFieldType::ftString, 35);
    d.Add(QStringLiteral("ExceptionDescription"), TFieldType::ftString, 50);
    d.Add(QStringLiteral("Action"), TFieldType::ftString, 50);
    d.Add(QStringLiteral("ProcessSubCode"), TFieldType::ftString, 35);
    d.Add(QStringLiteral("ProcessCode"), TFieldType::ftString, 35);
    d.Add(QStringLiteral("FullName"), TFieldType::ftString, 100);
    exceptionDetail_.CreateDataSet();
}

// Defined here, where the nested structs are complete, because destroying the unique_ptr members
// needs the full types.
TGenericMemberUpdate::~TGenericMemberUpdate() = default;

// Builds the new table aside and swaps it in at the end, so the old kinds can still be asked for
// their Active setting. Calling it again therefore restores the texts but not the choices.
void TGenericMemberUpdate::BuildExceptionKinds() {
    std::map<QString, TGenericException> kinds;
    auto add = [&](const char* key, int number, const char* code, const char* description, const char* past,
                   const char* future, bool active, bool audit) {
        TGenericException e;
        e.Number = number;
        e.Code = QString::fromLatin1(code);
        e.Description = QString::fromLatin1(description);
        e.ActionPast = QString::fromLatin1(past);
        e.ActionFuture = QString::fromLatin1(future);
        e.Active = active;
        e.ShowAuditFields = audit;
        // A kind the person already set keeps its Include.
        if (auto old = kinds_.find(QString::fromLatin1(key)); old != kinds_.end())
            e.Active = old->second.Active;
        kinds[QString::fromLatin1(key)] = e;
    };
    add("RecordNotFoundNoInsert", 10, "Record Not Matched (No Insert)", "Import Record not Found in Database",
        "No record was inserted", "No record will be inserted", true, false);
    add("RecordNotFoundInsert", 15, "Record Not Matched (Insert)", "Import Record not Found in Database",
        "Record was inserted", "Record will be inserted", true, false);
    add("MultipleFound", 20, "Multiple Records", "Multiple matches found in Database", "No action was taken",
        "No action will be taken", true, false);
    // Inactive at first, since it can give one row per changed column. It is the one kind that
    // carries the field name with old and new value.
    add("FieldChange", 30, "Field Change", "Field change in database", "Field was changed", "Field will be changed",
        false, true);
    add("FieldMissing", 40, "Field Not Found", "Import Field not in Field List (Ignored)", "", "", true, false);
    add("InactiveUpdate", 50, "Inactive Record Update", "Inactive record in Import File", "Record was updated",
        "Record will be updated", true, false);
    add("ActiveMissing", 60, "Active Record Missing", "Active record not in import File", "", "", true, false);
    add("Unknown", 999, "Unknown Exception", "Unhandled Exception Occurred", "", "", true, false);
    kinds_ = std::move(kinds);
}

// The hooks capture this object and the controller walks importRecords_ directly, so this object
// must outlive any run of the controller. `exceptions` may be null; the run then goes on without a
// count.
void TGenericMemberUpdate::Attach(TtvnProcessController& controller, TtvnActionController& actions,
                                  TtvnProcessExceptionController* exceptions) {
    actions_ = &actions;
    exceptions_ = exceptions;
    controller.SetDataset(&importRecords_);
    controller.BeforeProcess = [this](QObject*) { BeforeProcess(); };
    controller.AfterProcess = [this](QObject*) { AfterProcess(); };
    actions.DefaultAction = [this](QObject*) { ProcessRecord(); };
    if (exceptions)
        exceptions->OnGetSourceRecordDescription = [this](QString& description) {
            description = SourceRecordDescription();
        };
}

// Default answer: nothing is held back. AddGenericException asks after checking ShowExceptions and
// the kind's Active flag.
bool TGenericMemberUpdate::SuppressGenericException(const QString&, const QString&) { return false; }
// Default answer: no second way to find a member. ApplyRecord sets the key back to 0 on false, so
// whatever was put in the parameter is then ignored.
bool TGenericMemberUpdate::FindMemberBySecondaryKey(int&) { return false; }

// Builds the condition for the selected processes and appends its values to `params`; the
// parameter numbers follow from the size of that list. With an empty list and alias "R.", one
// selection gives "(R.PROCESS_CODE = :P0 and R.PROCESS_SUBCODE = :P1)", and a second one adds " or
// " with :P2 and :P3. The whole has no outer brackets, so a caller that joins it with "and" must
// add them.
QString TGenericMemberUpdate::SelectionCondition(const QString& alias, std::vector<QVariant>& params) const {
    QStringList parts;
    for (const TProcessSelection& s : Selection) {
        parts << QStringLiteral("(%1PROCESS_CODE = :P%2 and %1PROCESS_SUBCODE = :P%3)")
                     .arg(alias)
                     .arg(params.size())
                     .arg(params.size() + 1);
        params.push_back(s.Code);
        params.push_back(s.Subcode);
    }
    // With nothing selected the condition matches no row. This matters most for the deletes in
    // ClearSelectedImportRecords, which would otherwise have no valid filter.
    return parts.isEmpty() ? QStringLiteral("1=0") : parts.join(QStringLiteral(" or "));
}

// Loads the selected processes with their insert rules, and their staged records in key order.
// Both queries share one condition and one list of values. If either comes back empty the run
// stops here with an error, before any member table is read.
void TGenericMemberUpdate::LoadImportRecords() {
    std::vector<QVariant> params;
    const QString where = SelectionCondition(QString(), params);
    processes_.Close();
    {
        Statement s(alias_, QStringLiteral("select PROCESS_CODE, PROCESS_SUBCODE, DESCRIPTION, STAFF_CODE, INSERT_RULE "
                                           "from PROCESS_INFORMATION where ") + where);
        Fill(s.Open(params), processes_);
    }
    importRecords_.Close();
    {
        Statement s(alias_, QStringLiteral("select * from IMPORT_RECORD where ") + where +
                                QStringLiteral(" order by IMPORT_KEY"));
        Fill(s.Open(params), importRecords_);
    }
    if (processes_.IsEmpty() || importRecords_.IsEmpty())
        throw EDatabaseError(QStringLiteral("No import batches or records selected."));
}

// The map key is trimmed and upper-cased, and ApplyRecord must look names up in the same form.
// When two rows give the same key, the one read later replaces the earlier. FieldNumber stays -1
// until BuildInfoLayouts has the tables to resolve it.
void TGenericMemberUpdate::LoadCatalogue() {
    catalogue_.clear();
    Statement s(alias_, QStringLiteral("select * from PROCESS_FIELD_LOOKUP"));
    TLiteQuery& q = s.Open({});
    for (; !q.Eof(); q.Next()) {
        auto row = std::make_unique<CatalogueRow>();
        row->SourceName = q.FieldByName(QStringLiteral("SOURCE_FIELD_NAME"))->AsString();
        row->Table = q.FieldByName(QStringLiteral("DEFAULT_DESTINATION_TABLE"))->AsString().trimmed().toUpper();
        row->Field = q.FieldByName(QStringLiteral("DEFAULT_DESTINATION_FIELD"))->AsString().trimmed().toUpper();
        row->UpdateAction = q.FieldByName(QStringLiteral("UPDATE_ACTION"))->AsInteger();
        row->CaseAction = q.FieldByName(QStringLiteral("CASE_ACTION"))->AsInteger();
        // Exactly "T" turns auditing on; null or any other text turns it off.
        row->DoAudit = q.FieldByName(QStringLiteral("DO_AUDIT"))->AsString() == QLatin1String("T");
        catalogue_[row->SourceName.trimmed().toUpper()] = std::move(row);
    }
}

// Sets up the four tables for the mode chosen in UpdateType. Batch mode reads them whole, which
// costs memory but spares a query for each record and table.
void TGenericMemberUpdate::RegisterMemberTables() {
    tables_.clear();
    for (const char* name : kMemberTables) {
        auto table = std::make_unique<MemberTable>();
        table->Name = QString::fromLatin1(name);
        table->Rows.SetName(table->Name);
        if (UpdateType == gutIndividual) {
            table->Select = std::make_unique<Statement>(
                alias_, QStringLiteral("select * from %1 where MEMBER_TABLE_ID = :P0").arg(table->Name));
            // Opened with key -1 to get the columns: BuildInfoLayouts needs the fields before the
            // first member is loaded.
            Fill(table->Select->Open({QVariant(-1)}), table->Rows);
        } else {
            Statement whole(alias_, QStringLiteral("select * from %1 order by MEMBER_TABLE_ID").arg(table->Name));
            Fill(whole.Open({}), table->Rows);
        }
        table->Key = table->Rows.FindField(kKeyColumn);
        tables_.push_back(std::move(table));
    }
}

// Ignores case and returns null for a name outside the four tables, which is how a catalogue row
// with an unknown table comes to light.
TGenericMemberUpdate::MemberTable* TGenericMemberUpdate::TableNamed(const QString& name) const {
    for (const auto& t : tables_)
        if (t->Name.compare(name, Qt::CaseInsensitive) == 0)
            return t.get();
    return nullptr;
}

// Rebuilds the layouts of memberInfo_ and importInfo_ and resolves each catalogue row to a column
// position. The tables and the catalogue must be loaded first. memberInfo_ gets the columns of all
// four tables, each name once: MEMBER_TABLE_ID is in every table but is added from MEMBER.
// importInfo_ gets a column for each source name that has a destination, with the destination's
// type.
void TGenericMemberUpdate::BuildInfoLayouts() {
    memberInfo_.Close();
    memberInfo_.Fields().Clear();
    memberInfo_.FieldDefs().Clear();
    QSet<QString> seen;
    for (const auto& t : tables_)
        for (TField* f : t->Rows.Fields())
            if (!seen.contains(f->FieldName().toUpper())) {
                seen.insert(f->FieldName().toUpper());
                memberInfo_.FieldDefs().Add(f->FieldName(), f->DataType(), f->Size());
            }
    memberInfo_.CreateDataSet();

    importInfo_.Close();
    importInfo_.Fields().Clear();
    importInfo_.FieldDefs().Clear();
    importInfo_.FieldDefs().Add(QStringLiteral("IMPORT_KEY"), TFieldType::ftInteger);
    // Starts with IMPORT_KEY, which was just added by hand, so that a source field of the same
    // name does not add it twice.
    QSet<QString> columns{QStringLiteral("IMPORT_KEY")};
    for (auto& [name, row] : catalogue_) {
        MemberTable* table = TableNamed(row->Table);
        TField* field = table ? table->Rows.FindField(row->Field) : nullptr;
        // Kept as a position so that UpdateImportedField need not search by name for each value;
        // -1 makes it report the field as missing.
        row->FieldNumber = field ? field->Index() : -1;
        if (field && !columns.contains(name)) {
            columns.insert(name);
            importInfo_.FieldDefs().Add(row->SourceName, field->DataType(), field->Size());
        }
    }
    importInfo_.CreateDataSet();
}

// Prepares a run. The records come first, as an empty selection throws there before anything else
// is set up, and the layouts come after the catalogue and the tables they are built from. Clearing
// batchKey_ gives each run its own transaction batch.
void TGenericMemberUpdate::BeforeProcess() {
    LoadImportRecords();
    batchKey_ = 0;
    statements_ = std::make_unique<RunStatements>();
    RunStatements& st = *statements_;
    st.ImportFields = std::make_unique<Statement>(
        alias_, QStringLiteral("select SOURCE_FIELD_NAME, SOURCE_FIELD_VALUE from IMPORT_FIELD where IMPORT_KEY = :P0"));
    st.MemberById = std::make_unique<Statement>(
        alias_, QStringLiteral("select MEMBER_TABLE_ID from MEMBER where MEMBER_ID = :P0"));
    if (MakeAudit) {
        st.Batch = std::make_unique<Statement>(
            alias_, QStringLiteral("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_DATE, "
                                   "BATCH_PERIOD, BATCH_OWNER, RECONCILED, BATCH_TYPE_CODE) "
                                   "values (:P0, :P1, :P2, :P3, :P4, 'F', :P5)"));
        st.Transaction = std::make_unique<Statement>(
            alias_, QStringLiteral("insert into MEMBER_TRANSACTION (TRANSACTION_TABLE_ID, MEMBER_TABLE_ID, ACTIVITY_CODE, "
                                   "TRANSACTION_BATCH_TABLE_ID, TRANSACTION_DATE, EFFECTIVE_DATE, TRANSACTION_NUMBER, "
                                   "USER_CODE) values (:P0, :P1, :P2, :P3, :P4, :P5, :P6, :P7)"));
        st.Audit = std::make_unique<Statement>(
            alias_, QStringLiteral("insert into AUTO_AUDIT (TRANSACTION_TABLE_ID, TABLE_NAME, FIELD_NAME, OLD_VALUE, "
                                   "NEW_VALUE) values (:P0, :P1, :P2, :P3, :P4)"));
        st.AuditAgain = std::make_unique<Statement>(
            alias_, QStringLiteral("update AUTO_AUDIT set NEW_VALUE = :P0 where TRANSACTION_TABLE_ID = :P1 and "
                                   "TABLE_NAME = :P2 and FIELD_NAME = :P3"));
    }
    LoadCatalogue();
    RegisterMemberTables();
    BuildInfoLayouts();
    // Emptied at the start and not in AfterProcess, so the rows of a finished run can be read
    // until the next one begins.
    exceptionDetail_.EmptyDataSet();
    if (exceptions_)
        exceptions_->ExceptionCount = 0;
}

// Brings all four tables to one member. Single-record mode reads its rows afresh; batch mode moves
// to the row already loaded, so a second staged record for the same member sees the edits of the
// first. Key 0 means no member and leaves the batch tables unpositioned.
void TGenericMemberUpdate::LoadMemberRows(int memberKey) {
    for (const auto& t : tables_) {
        if (t->Select) {
            t->Rows.EmptyDataSet();
            Fill(t->Select->Open({memberKey}), t->Rows);
            t->Rows.First();
        } else {
            t->Positioned = memberKey != 0 && t->Rows.Locate(kKeyColumn, memberKey);
        }
    }
}

// Returns the keys of all members with this MEMBER_ID, so the caller can tell none, one and
// several apart.
std::vector<int> TGenericMemberUpdate::FindMembersById(const QString& memberId) {
    std::vector<int> keys;
    if (UpdateType == gutIndividual) {
        TLiteQuery& q = statements_->MemberById->Open({memberId.left(11)});
        for (; !q.Eof(); q.Next())
            keys.push_back(q.Fields()[0]->AsInteger());
        return keys;
    }
    // Batch mode: every member, whichever member the table is positioned on.
    MemberTable* member = TableNamed(QStringLiteral("MEMBER"));
    TField* id = member->Rows.FindField(QStringLiteral("MEMBER_ID"));
    // The scan moves the cursor of the shared table, so the old place is marked and restored
    // below. On an empty table there is no valid mark and nothing to go back to.
    const TBookmark here = member->Rows.GetBookmark();
    for (member->Rows.First(); !member->Rows.Eof(); member->Rows.Next())
        if (id->AsString() == memberId)
            keys.push_back(member->Key->AsInteger());
    if (!here.IsNull() && member->Rows.BookmarkValid(here))
        member->Rows.GotoBookmark(here);
    return keys;
}

// Creates the member in all four tables under one new key. The database rows are inserted at once
// in both modes and hold just the key; the staged values follow as ordinary updates. A matching
// local row is added to each table, so that RowCount gives 1 and StandardWrite finds a row to
// edit.
void TGenericMemberUpdate::InsertMemberRows() {
    const int key = GetNextGeneratorKey(alias_, QStringLiteral("MEMBER"), kKeyColumn, true);
    for (const auto& t : tables_) {
        Statement insert(alias_, QStringLiteral("insert into %1 (MEMBER_TABLE_ID) values (:P0)").arg(t->Name));
        insert.Exec({key});
        if (t->Select) {
            t->Rows.EmptyDataSet();
        }
        t->Rows.Append();
        t->Key->SetAsInteger(key);
        t->Rows.Post();
        t->Positioned = true;
    }
    memberKey_ = key;
    importRecords_.Edit();
    // Ties the staged record to its new member. ProcessRecord puts the old value back if the
    // record fails later.
    importRecords_.FieldByName(QStringLiteral("DESTINATION_INTEGER_KEY"))->SetAsInteger(key);
    importRecords_.Post();
}

// Adds a snapshot of the matched member, taken before any staged value is written. A column comes
// from MEMBER if it exists there, else from MEMBER_WORK when that has a row; columns found in
// neither stay empty.
void TGenericMemberUpdate::CopyMemberInfo() {
    MemberTable* member = TableNamed(QStringLiteral("MEMBER"));
    MemberTable* work = TableNamed(QStringLiteral("MEMBER_WORK"));
    memberInfo_.Append();
    for (TField* f : memberInfo_.Fields()) {
        TField* from = member->Rows.FindField(f->FieldName());
        if (!from && work && work->RowCount() > 0)
            from = work->Rows.FindField(f->FieldName());
        if (from)
            f->SetValue(from->Value());
    }
    memberInfo_.Post();
}

void TGenericMemberUpdate::AddImportInfo(const std::vector<std::pair<QString, QString>>& values) {
    importInfo_.Append();
    importInfo_.FieldByName(QStringLiteral("IMPORT_KEY"))->SetValue(importRecords_.FieldByName(QStringLiteral("IMPORT_KEY"))->Value());
    for (const auto& [name, value] : values)
        if (TField* f = importInfo_.FindField(name)) {
            // Caught for each field, so a value that does not fit the column type leaves that
            // column empty and does not fail the record. The update later works from the staged
            // text, not from this row.
            try {
                f->SetAsString(value);
            } catch (const std::exception&) {
            }
        }
    importInfo_.Post();
}

QString TGenericMemberUpdate::CurrentFullName() const {
    // A record that was not found adds no row to memberInfo_, whose current row may then belong to
    // an earlier member; the staged name is used instead.
    if (notFound_ || memberInfo_.IsEmpty())
        return importRecords_.FieldByName(QStringLiteral("QMR_FULL_NAME"))->AsString();
    auto text = [this](const char* name) {
        TField* f = memberInfo_.FindField(QString::fromLatin1(name));
        return f ? f->AsString() : QString();
    };
    return text("LAST_NAME") + QStringLiteral(", ") + text("FIRST_NAME") + QLatin1Char(' ') + text("MI");
}

// Can be called at any time: before a run there are no tables and perhaps no open records, and the
// result is then empty. A loaded member with a last name goes before the staged name.
QString TGenericMemberUpdate::SourceRecordDescription() const {
    MemberTable* member = TableNamed(QStringLiteral("MEMBER"));
    if (member && member->RowCount() > 0) {
        const QString last = member->Rows.FieldByName(QStringLiteral("LAST_NAME"))->AsString();
        if (!last.isEmpty())
            return last + QStringLiteral(", ") + member->Rows.FieldByName(QStringLiteral("FIRST_NAME"))->AsString();
    }
    return importRecords_.Active() ? importRecords_.FieldByName(QStringLiteral("QMR_FULL_NAME"))->AsString() : QString();
}

// Adds a row to the report and raises the count, unless the kind is turned off or suppressed. A
// key of 0 stands for the record in hand: member and import key are then taken from it, along with
// its names. Passing a key leaves the matching name column blank, as the name in hand may belong
// to someone else.
void TGenericMemberUpdate::AddGenericException(const QString& key, const QString& additionalInfo, int memberKey,
                                               int importKey, const QString& newValue, const QString& oldValue,
                                               const QString& fieldName) {
    auto found = kinds_.find(key);
    // A key that is not in the table is a programming error and throws, even when exceptions are
    // not being shown.
    if (found == kinds_.end())
        throw EDatabaseError(QStringLiteral("No exception ") + key);
    const TGenericException& kind = found->second;
    if (!ShowExceptions || !kind.Active || SuppressGenericException(key, additionalInfo))
        return;
    try {
        TClientDataSet& d = exceptionDetail_;
        d.Append();
        auto set = [&d](const char* name, const QVariant& v) { d.FieldByName(QString::fromLatin1(name))->SetValue(v); };
        auto text = [&d](const char* name, const QString& v) {
            TField* f = d.FieldByName(QString::fromLatin1(name));
            f->SetAsString(v.left(f->Size()));
        };
        text("AdditionalInfo", additionalInfo);
        set("Import_Key", importKey ? importKey : importRecords_.FieldByName(QStringLiteral("IMPORT_KEY"))->Value());
        set("Member_Table_ID", memberKey ? QVariant(memberKey) : QVariant(memberKey_ ? memberKey_ : QVariant()));
        text("OV_FULL_NAME", memberKey ? QString() : importRecords_.FieldByName(QStringLiteral("OV_FULL_NAME"))->AsString());
        text("QMR_FULL_NAME", importKey ? QString() : importRecords_.FieldByName(QStringLiteral("QMR_FULL_NAME"))->AsString());
        set("ExceptionNumber", kind.Number);
        text("ExceptionCode", kind.Code);
        text("ExceptionDescription", kind.Description);
        set("ShowAuditFields", kind.ShowAuditFields);
        if (kind.ShowAuditFields) {
            text("FieldName", fieldName);
            text("OldValue", oldValue);
            text("NewValue", newValue);
        }
        // A trial run uses the future wording, such as "Field will be changed" in place of "Field
        // was changed".
        text("Action", MakeChanges ? kind.ActionPast : kind.ActionFuture);
        text("FullName", CurrentFullName());
        text("ProcessCode", processCode_);
        text("ProcessSubCode", processSubcode_);
        d.Post();
    } catch (const std::exception&) {
        // A detail row that cannot be filled is dropped, and the import goes on without it.
        if (exceptionDetail_.IsEditing())
            exceptionDetail_.Cancel();
    }
    if (exceptions_)
        ++exceptions_->ExceptionCount;
}

void TGenericMemberUpdate::ProcessRecord() {
    // A record that fails is taken back by the controller's save point; what the run remembers of
    // that record's writes goes back with them (a batch first written by it, the key of a member it
    // inserted, the exception rows telling of its changes), so that the next record does not refer
    // to rows that are gone and the report does not show changes that were not made.
    const int batchBefore = batchKey_;
    // Rows are appended, so all rows beyond this count belong to the record in hand.
    const int detailBefore = exceptionDetail_.RecordCount();
    TField* destination = importRecords_.FieldByName(QStringLiteral("DESTINATION_INTEGER_KEY"));
    const QVariant destinationBefore = destination->Value();
    try {
        ApplyRecord();
    } catch (const EAbort&) {
        // An abort goes straight up: no "Unknown" row is added and the remembered state is left as
        // it is.
        throw;
    } catch (const std::exception& e) {
        batchKey_ = batchBefore;
        try {
            // An edit left open is cancelled first, so that the comparison below sees the posted
            // value and not a half-made change.
            if (importRecords_.IsEditing())
                importRecords_.Cancel();
            if (destination->Value() != destinationBefore) {
                importRecords_.Edit();
                destination->SetValue(destinationBefore);
                importRecords_.Post();
            }
            if (exceptionDetail_.IsEditing())
                exceptionDetail_.Cancel();
            int removed = 0;
            // With 12 rows before the record and 15 now, three are deleted from the end and the
            // exception count drops by three, though not below 0.
            for (; exceptionDetail_.RecordCount() > detailBefore; ++removed) {
                exceptionDetail_.Last();
                exceptionDetail_.Delete();
            }
            if (exceptions_)
                exceptions_->ExceptionCount = std::max(0, exceptions_->ExceptionCount - removed);
            if (insert_)
                memberKey_ = 0;  // the inserted member is gone
            // Must follow the clean-up above, which would otherwise delete this row together with
            // the others.
            AddGenericException(QStringLiteral("Unknown"), ExceptionMessage(e));
        } catch (const std::exception&) {
        }
        // The inner handler has ended, so this throws the first error again; the controller needs
        // it to take the record back.
        throw;
    }
}

// Handles one staged record: finds the member by the stored key, the staged SSN or the secondary
// key, inserts one if the rule allows, then writes the fields. Several matches end the record with
// an exception and no change.
void TGenericMemberUpdate::ApplyRecord() {
    notFound_ = insert_ = skipExceptions_ = doNotUpdate_ = stampsDone_ = false;
    transactionKey_ = 0;
    auditedColumns_.clear();
    TField* destination = importRecords_.FieldByName(QStringLiteral("DESTINATION_INTEGER_KEY"));
    memberKey_ = destination->IsNull() ? 0 : destination->AsInteger();
    processCode_ = importRecords_.FieldByName(QStringLiteral("PROCESS_CODE"))->AsString();
    processSubcode_ = importRecords_.FieldByName(QStringLiteral("PROCESS_SUBCODE"))->AsString();
    // Rule 1 applies when the process is not found. Rules 1 and 2 insert a missing member; any
    // other value does not.
    int insertRule = 1;
    if (processes_.Locate(QStringLiteral("PROCESS_CODE;PROCESS_SUBCODE"), QVariantList{processCode_, processSubcode_}))
        insertRule = processes_.FieldByName(QStringLiteral("INSERT_RULE"))->AsInteger();

    // Read into memory because the values are gone through several times: for the SSN, for
    // importInfo_ and for the updates.
    std::vector<std::pair<QString, QString>> values;
    {
        TLiteQuery& q = statements_->ImportFields->Open({importRecords_.FieldByName(QStringLiteral("IMPORT_KEY"))->Value()});
        for (; !q.Eof(); q.Next())
            values.emplace_back(q.Fields()[0]->AsString(), q.Fields()[1]->AsString());
    }
    if (memberKey_ == 0) {
        std::vector<int> matches;
        // The staged SSN is looked up in MEMBER_ID. The first one that is not blank decides; later
        // ones are not tried.
        for (const auto& [name, value] : values)
            if (name.compare(QLatin1String("SSN"), Qt::CaseInsensitive) == 0 && !value.trimmed().isEmpty()) {
                matches = FindMembersById(value);
                break;
            }
        if (matches.size() > 1) {
            AddGenericException(QStringLiteral("MultipleFound"), QString());
            return;
        }
        int key = 0;
        if (matches.size() == 1)
            key = matches.front();
        else if (!FindMemberBySecondaryKey(key))
            key = 0;
        // The match is kept on the staged record, so handling it again goes straight to this
        // member.
        if (key != 0) {
            memberKey_ = key;
            importRecords_.Edit();
            destination->SetAsInteger(key);
            importRecords_.Post();
        }
    }
    LoadMemberRows(memberKey_);
    MemberTable* member = TableNamed(QStringLiteral("MEMBER"));
    // A stored key whose member no longer exists also ends up with 0 rows and is treated like a
    // record without a match.
    const int found = member->RowCount();
    if (found == 0) {
        insert_ = insertRule == 1 || insertRule == 2;
        // Stays true for an inserted member too, which keeps StandardWrite from reporting each
        // first value as a field change.
        notFound_ = skipExceptions_ = true;
        memberKey_ = 0;
        if (insert_) {
            AddGenericException(QStringLiteral("RecordNotFoundInsert"), QString());
            // In a trial run insert_ is true but no row exists. The fields still pass through the
            // catalogue and the hooks, and StandardWrite stops for lack of a row.
            if (MakeChanges)
                InsertMemberRows();
        } else {
            AddGenericException(QStringLiteral("RecordNotFoundNoInsert"), QString());
        }
    } else if (found > 1) {
        AddGenericException(QStringLiteral("MultipleFound"), QString());
        return;
    } else {
        CopyMemberInfo();
    }
    AddImportInfo(values);
    if (actions_)
        if (TtvnAction* action = actions_->GetAction(processCode_, processSubcode_, atRecord, apBefore, QString());
            action && action->Active && action->ActionEvent) {
            QString unused;
            action->ActionEvent(insert_ ? amInsert : amUpdate, nullptr, unused);
        }
    for (const auto& [name, value] : values) {
        auto row = catalogue_.find(name.trimmed().toUpper());
        if (row == catalogue_.end()) {
            AddGenericException(QStringLiteral("FieldMissing"), name);
            continue;
        }
        // For a member neither found nor inserted, the loop still reports names missing from the
        // catalogue but writes nothing.
        if (!notFound_ || insert_)
            UpdateImportedField(*row->second, value);
    }
    if (MakeChanges && actions_)
        ++actions_->ActionCount;
}

// Runs the hooks and the write for one value: "before", then "replace" or else StandardWrite, then
// "after". Hooks are looked up by the destination column, not the staged name, and count when
// active and given an event. All steps are handed the same local copy, so the caller's list keeps
// the staged text.
void TGenericMemberUpdate::UpdateImportedField(const CatalogueRow& row, const QString& sourceValue) {
    MemberTable* table = TableNamed(row.Table);
    if (!table) {
        AddGenericException(QStringLiteral("FieldMissing"), row.Table);
        return;
    }
    if (row.FieldNumber < 0) {
        AddGenericException(QStringLiteral("FieldMissing"), row.Field);
        return;
    }
    TField* field = table->Rows.Fields()[row.FieldNumber];
    QString value = sourceValue;
    auto action = [&](TtvnActionPosition position) -> TtvnAction* {
        if (!actions_)
            return nullptr;
        TtvnAction* a = actions_->GetAction(processCode_, processSubcode_, atField, position, row.Field);
        return a && a->Active && a->ActionEvent ? a : nullptr;
    };
    const TtvnActionMode mode = insert_ ? amInsert : amUpdate;
    if (TtvnAction* before = action(apBefore))
        before->ActionEvent(mode, field, value);
    if (TtvnAction* replace = action(apReplace))
        replace->ActionEvent(mode, field, value);
    else
        StandardWrite(row, *table, *field, value);
    if (TtvnAction* after = action(apAfter))
        after->ActionEvent(mode, field, value);
}

void TGenericMemberUpdate::StandardWrite(const CatalogueRow& row, MemberTable& table, TField& field, QString value) {
    // Cleared for each record in ApplyRecord. It stops this standard write alone; the field hooks
    // still run.
    if (doNotUpdate_)
        return;
    // The case rule comes before any comparison: with code 1, a staged "smith" becomes "SMITH" and
    // equals a stored "SMITH", so nothing is written.
    value = ApplyCase(row.CaseAction, value);
    const bool hasRow = table.RowCount() > 0;
    // With "A" stored and an empty value staged, actions 0 and 1 leave "A" and action 2 clears it.
    // With "B" staged, 0 and 2 write it and 1 still keeps "A".
    switch (row.UpdateAction) {
    case 0:
        if (value.isEmpty())
            return;
        break;
    case 1:
        if (hasRow && !DestinationIsBlank(field))
            return;
        break;
    case 2: break;
    default: return;
    }
    if (hasRow && !ValueDiffers(field, value))
        return;
    // Taken before the edit, as the audit row needs the old value after the field has changed.
    const QString current = hasRow ? field.AsString() : QString();
    if (MakeAudit && ShowExceptions && !notFound_ && !skipExceptions_) {
        const QString origin = field.Origin().isEmpty() ? table.Name + QLatin1Char('.') + field.FieldName() : field.Origin();
        AddGenericException(QStringLiteral("FieldChange"), QString(), 0, 0, value, current, origin);
    }
    // A trial run ends here, after the change has been reported. So does a value for a table in
    // which the member has no row, since no row is added for it.
    if (!MakeChanges || !hasRow)
        return;
    const int key = table.Key->AsInteger();
    try {
        QStringList columns;
        std::vector<QVariant> params;
        table.Rows.Edit();
        field.SetText(value);
        columns << field.FieldName();
        // The field has converted the text by now, so the statement gets a typed value and not the
        // staged string.
        params.push_back(field.Value());
        // The dates go with the first column written for a record: MODIFY_DATE if that column is
        // in MEMBER, and CREATE_DATE for an inserted member whichever table comes first.
        if (!stampsDone_) {
            MemberTable* member = TableNamed(QStringLiteral("MEMBER"));
            auto stamp = [&](const char* column) {
                if (TField* f = member->Rows.FindField(QString::fromLatin1(column)); f && member->RowCount() > 0) {
                    const QDateTime now = QDateTime::currentDateTime();
                    // MEMBER is already in edit here, so the stamp joins the open edit and the
                    // same update statement. For another table, MEMBER needs its own edit and its
                    // own update.
                    if (member == &table) {
                        f->SetValue(now);
                        columns << f->FieldName();
                        params.push_back(now);
                    } else {
                        member->Rows.Edit();
                        f->SetValue(now);
                        member->Rows.Post();
                        if (UpdateType == gutBatch)
                            member->Dirty[key].insert(f->FieldName());
                        else
                            Update(QStringLiteral("update MEMBER set %1 = :P0 where MEMBER_TABLE_ID = :P1").arg(f->FieldName()))
                                .Exec({now, key});
                    }
                }
            };
            if (&table == member)
                stamp("MODIFY_DATE");
            if (insert_)
                stamp("CREATE_DATE");
        }
        stampsDone_ = true;
        if (UpdateType == gutIndividual) {
            QStringList sets;
            for (int i = 0; i < columns.size(); ++i)
                sets << QStringLiteral("%1 = :P%2").arg(columns[i]).arg(i);
            params.push_back(key);
            // A LAST_NAME change with its stamp gives "update MEMBER set LAST_NAME = :P0,
            // MODIFY_DATE = :P1 where MEMBER_TABLE_ID = :P2"; the key is the last parameter.
            Update(QStringLiteral("update %1 set %2 where MEMBER_TABLE_ID = :P%3")
                       .arg(table.Name, sets.join(QStringLiteral(", ")))
                       .arg(columns.size()))
                .Exec(params);
        } else {
            for (const QString& c : columns)
                table.Dirty[key].insert(c);
        }
        // Posted after the statement has run, so that a database error cancels the edit and the
        // local row keeps its old value.
        table.Rows.Post();
    } catch (const std::exception& e) {
        if (table.Rows.IsEditing())
            table.Rows.Cancel();
        // A failed column is reported and skipped without an audit row, and the record goes on
        // with its next value.
        AddGenericException(QStringLiteral("Unknown"),
                            (table.Name + QLatin1Char('.') + field.FieldName() + QStringLiteral(": ") + ExceptionMessage(e)));
        return;
    }
    if (MakeAudit && row.DoAudit)
        WriteAudit(row, current, value);
}

// Keeps one prepared statement for each SQL text, so the repeated column sets of a run are
// prepared once. The reference holds until AfterProcess drops the statements.
TImportStatement& TGenericMemberUpdate::Update(const QString& sql) {
    std::unique_ptr<Statement>& statement = statements_->Updates[sql];
    if (!statement)
        statement = std::make_unique<Statement>(alias_, sql);
    return *statement;
}

// The batch row is created at the first audited change, so a run that audits nothing leaves no
// empty batch behind. The key is remembered after the insert has succeeded; a failed insert is
// tried again by the next caller.
int TGenericMemberUpdate::TransactionBatchKey() {
    if (batchKey_ == 0) {
        const int key = GetNextGeneratorKey(alias_, QStringLiteral("TRANSACTION_BATCH"), QStringLiteral("TRANSACTION_BATCH_TABLE_ID"), true);
        auto date = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
        statements_->Batch->Exec({key, NullIfEmpty(Batch.BatchName.left(50)), date(Batch.TransactionDate),
                                      date(Batch.TransactionPeriod), NullIfEmpty(Batch.Owner), NullIfEmpty(Batch.BatchTypeCode)});
        batchKey_ = key;
    }
    return batchKey_;
}

// One transaction for each staged record, created at its first audited change and shared by its
// audit rows. The batch key is fetched first because the transaction row refers to it.
int TGenericMemberUpdate::MemberTransactionKey() {
    if (transactionKey_ == 0) {
        const int batch = TransactionBatchKey();
        const int key = GetNextGeneratorKey(alias_, QStringLiteral("MEMBER_TRANSACTION"), QStringLiteral("TRANSACTION_TABLE_ID"), true);
        const QString number = TNumberGenerator(database_).GetNextNumberReusingCancelled(TransactionNumberPrefix(), false);
        statements_->Transaction->Exec({key, memberKey_, ActivityCode(), batch,
                                            Batch.TransactionDate.isValid() ? QVariant(Batch.TransactionDate) : QVariant(),
                                            QDate::currentDate(), number, NullIfEmpty(Batch.Owner)});
        transactionKey_ = key;
    }
    return transactionKey_;
}

void TGenericMemberUpdate::WriteAudit(const CatalogueRow& row, const QString& oldValue, const QString& newValue) {
    const int transaction = MemberTransactionKey();
    // A value staged twice for one column: its row keeps the first old value and takes the last new one.
    const QString column = row.Table + QLatin1Char('.') + row.Field;
    // A column going from "A" to "B" and then to "C" within one record gives a single row, from
    // "A" to "C". The set is cleared together with transactionKey_, as its entries refer to rows
    // of that transaction.
    if (auditedColumns_.contains(column)) {
        statements_->AuditAgain->Exec({NullIfEmpty(newValue.left(255)), transaction, row.Table, row.Field});
        return;
    }
    statements_->Audit->Exec({transaction, row.Table, row.Field, NullIfEmpty(oldValue.left(255)),
                              NullIfEmpty(newValue.left(255))});
    auditedColumns_.insert(column);
}

// Writes the columns marked in batch mode, one update for each member and table, with the values
// the local rows hold now.
void TGenericMemberUpdate::ApplyBatchTables() {
    for (const auto& t : tables_) {
        if (t->Dirty.empty())
            continue;
        try {
            for (const auto& [key, columns] : t->Dirty) {
                if (!t->Rows.Locate(kKeyColumn, key))
                    continue;
                QStringList sets;
                std::vector<QVariant> params;
                for (const QString& c : columns) {
                    sets << QStringLiteral("%1 = :P%2").arg(c).arg(params.size());
                    params.push_back(t->Rows.FieldByName(c)->Value());
                }
                params.push_back(key);
                // The key was pushed last, so its number is the size less one: two columns give
                // :P0 and :P1, and the key is :P2.
                Update(QStringLiteral("update %1 set %2 where MEMBER_TABLE_ID = :P%3")
                           .arg(t->Name, sets.join(QStringLiteral(", ")))
                           .arg(params.size() - 1))
                    .Exec(params);
            }
        } catch (const std::exception& e) {
            const QString message = QStringLiteral("Error applying changes to ") + t->Name + QStringLiteral(": ") + ExceptionMessage(e);
            AddGenericException(QStringLiteral("Unknown"), message);
            // Leaves AfterProcess before the staged records are deleted, so the import data is
            // still there after a failed batch write.
            throw EDatabaseError(message);
        }
        t->Dirty.clear();
    }
}

// Deletes the staged data of the selected processes. It goes by the selection and not by the
// outcome, so records that matched no member are removed as well. The fields must go first,
// because their delete finds them through IMPORT_RECORD.
void TGenericMemberUpdate::ClearSelectedImportRecords() {
    std::vector<QVariant> params;
    const QString records = SelectionCondition(QStringLiteral("R."), params);
    Statement(alias_, QStringLiteral("delete from IMPORT_FIELD F where exists (select 1 from IMPORT_RECORD R where "
                                     "R.IMPORT_KEY = F.IMPORT_KEY and (") + records + QStringLiteral("))"))
        .Exec(params);
    // Emptied so that the numbering starts at :P0 again for the second statement.
    params.clear();
    const QString where = SelectionCondition(QString(), params);
    Statement(alias_, QStringLiteral("delete from IMPORT_RECORD where ") + where).Exec(params);
}

// Batch changes are written before the staged data is cleared, since an error in them must keep
// that data. The statements are released last, as ApplyBatchTables still uses them.
void TGenericMemberUpdate::AfterProcess() {
    if (UpdateType == gutBatch)
        ApplyBatchTables();
    if (ClearImportData && MakeChanges)
        ClearSelectedImportRecords();
    if (exceptions_)
        exceptions_->ExceptionCount = 0;
    if (!exceptionDetail_.IsEmpty() && OnPrintReport)
        OnPrintReport(*this);
    statements_.reset();
}
