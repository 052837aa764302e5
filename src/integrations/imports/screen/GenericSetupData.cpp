/*
 * Holds the three data sets behind the setup pages and sets the rules under which their rows are
 * made and saved. The constructor gives each its statement, names the one table it may write, and
 * hooks in defaults for new rows and checks before posting, but opens nothing. OpenProcessSetup
 * and OpenCatalogue open them by alias, the first also linking the fields to the current process.
 * The code lists pair stored values with labels, and the defaults for new rows use codes from
 * those lists.
 */
#include "integrations/imports/screen/GenericSetupData.h"

#include "integrations/imports/support/ImportStatement.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

namespace {

// The statements below spell this code out themselves, so the two have to change together.
const QString kGenericUpdate = QStringLiteral("GENERIC_UPDATE");

TSetupChoices Codes(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    TSetupChoices choices;
    for (const auto& [code, label] : pairs)
        choices.push_back({QString::fromLatin1(code), QString::fromLatin1(label)});
    return choices;
}

// The code is the label's position from 0: in the insert rules "Never" is 0 and "If Not Matched"
// 1. A label added anywhere but at the end would change the meaning of rows already stored.
TSetupChoices Numbers(std::initializer_list<const char*> labels) {
    TSetupChoices choices;
    int code = 0;
    for (const char* label : labels)
        choices.push_back({code++, QString::fromLatin1(label)});
    return choices;
}

// Only the named table is written; the others of the statement are read for display.
void WritesOnly(TtvnSQLDataSet& dataSet, const QString& table) {
    // The table list is prepared before the loop marks its entries. For the process query
    // PROCESS_INFORMATION stays writable, while STAFF, joined in for the name, is ignored.
    dataSet.InitTables();
    for (int i = 0; i < dataSet.TableList().Count(); ++i) {
        TTableListItem& item = *dataSet.TableList().Items(i);
        item.SetGeneratorType(gtNoGenerator);
        item.IgnoreTable = item.TableName.compare(table, Qt::CaseInsensitive) != 0;
    }
}

// Leaves a field alone that already has a value, and skips one the data set does not have.
void SetIfNull(TDataSet& ds, const char* field, const QVariant& value) {
    if (TField* f = ds.FindField(QString::fromLatin1(field)); f && f->IsNull())
        f->SetValue(value);
}

// Called from BeforePost, where the error raised by DatabaseError keeps the row from being
// written. Text of spaces alone counts as empty.
void RequireText(TDataSet& ds, const char* field, const QString& message) {
    if (ds.FieldByName(QString::fromLatin1(field))->AsString().trimmed().isEmpty())
        DatabaseError(message);
}

// The engine's defaults of a new field row, in the process's fields and in the catalogue alike.
void FieldDefaults(TDataSet& ds) {
    // Code 0 is "If Source Value Not Blank" as the update action and "Do Nothing" as the case
    // action.
    SetIfNull(ds, "UPDATE_ACTION", 0);
    SetIfNull(ds, "CASE_ACTION", 0);
    SetIfNull(ds, "DO_AUDIT", QStringLiteral("T"));
    SetIfNull(ds, "REPORT_CHANGES", QStringLiteral("F"));
}

}  // namespace

const TSetupChoices& UpdateFormatChoices() {
    static const TSetupChoices choices = Codes({{"XLS", "Excel Spreadsheet (.xls)"},
                                                {"XLSX", "Excel Spreadsheet (.xlsx)"},
                                                {"XLSX_WORKSHEET", "Tab on Excel Spreadsheet (.xlsx)"},
                                                {"FIXED", "Fixed-Length Fields"},
                                                {"CSV", "Comma-Delimited"},
                                                {"TAB", "Tab-Delimited"},
                                                {"PDF", "Scanned from Paper"}});
    return choices;
}

const TSetupChoices& ProcessTypeChoices() {
    static const TSetupChoices choices = Codes({{"MEMBER_UPDATE", "Member_Update"},
                                                {"DUES_IMPORT", "Dues_Import"},
                                                {"EMPLOYER_UPDATE", "Employer_Update"},
                                                {"MEMBER_DUES_UPDATE", "Member Update with Dues Check"}});
    return choices;
}

const TSetupChoices& InsertRuleChoices() {
    static const TSetupChoices choices = Numbers({"Never", "If Not Matched", "Insert All Records"});
    return choices;
}

const TSetupChoices& UpdateActionChoices() {
    static const TSetupChoices choices =
        Numbers({"If Source Value Not Blank", "If Destination Value Is Blank", "Always (even if source is blank)", "Never",
                 "Custom (TVN programming)"});
    return choices;
}

const TSetupChoices& CaseActionChoices() {
    static const TSetupChoices choices =
        Numbers({"Do Nothing", "Upper Case", "Lower Case", "Mixed (address)", "Mixed (general)"});
    return choices;
}

// Each source points at its data set. The class declares the data sets first, so they are built
// before the sources and destroyed after them.
TGenericSetupData::TGenericSetupData()
    : ProcessSource(&Processes), ProcessFieldSource(&ProcessFields), CatalogueSource(&Catalogue) {
    Processes.SetName(QStringLiteral("ProcessSetupSDS"));
    // The outer join keeps a process whose STAFF_CODE has no match in STAFF; an inner join would
    // hide it.
    Processes.SetSQL({QStringLiteral("select PI.*, S.STAFF_NAME"), QStringLiteral("from PROCESS_INFORMATION PI"),
                      QStringLiteral("left outer join STAFF S"), QStringLiteral("on S.STAFF_CODE = PI.STAFF_CODE"),
                      QStringLiteral("where PI.PROCESS_CODE = 'GENERIC_UPDATE'"),
                      QStringLiteral("and PI.PROCESS_SUBCODE <> ''"),
                      QStringLiteral("order by PI.PROCESS_CODE, PI.PROCESS_SUBCODE")});
    WritesOnly(Processes, QStringLiteral("PROCESS_INFORMATION"));
    Processes.OnNewRecord = [](TDataSet& ds) {
        SetIfNull(ds, "PROCESS_CODE", kGenericUpdate);
        SetIfNull(ds, "INSERT_RULE", 1);
        SetIfNull(ds, "PROCESS_TYPE", QStringLiteral("MEMBER_UPDATE"));
    };
    // The engine runs only processes with a sub-code; one without would vanish from the list.
    Processes.BeforePost = [](TDataSet& ds) {
        RequireText(ds, "PROCESS_SUBCODE", QStringLiteral("Enter a sub-code for the process."));
    };

    ProcessFields.SetName(QStringLiteral("ProcessFieldSDS"));
    // Selects the fields of every generic process; the master link set in OpenProcessSetup narrows
    // them to the current one.
    ProcessFields.SetSQL({QStringLiteral("select * from PROCESS_FIELD"),
                          QStringLiteral("where PROCESS_CODE = 'GENERIC_UPDATE'"),
                          QStringLiteral("order by PROCESS_CODE, PROCESS_SUBCODE, SOURCE_FIELD_NAME")});
    WritesOnly(ProcessFields, QStringLiteral("PROCESS_FIELD"));
    // A new field row takes its sub-code from the current process, so there must be one. A process
    // still being inserted is let through.
    ProcessFields.BeforeInsert = [this](TDataSet&) {
        if (Processes.IsEmpty() && Processes.State() != dsInsert)
            DatabaseError(QStringLiteral("Add a process before adding its fields."));
    };
    ProcessFields.OnNewRecord = [this](TDataSet& ds) {
        // The key is set outright, not only when null, so that the row belongs to the process it
        // was added under.
        ds.FieldByName(QStringLiteral("PROCESS_CODE"))->SetAsString(kGenericUpdate);
        ds.FieldByName(QStringLiteral("PROCESS_SUBCODE"))
            ->SetAsString(Processes.FieldByName(QStringLiteral("PROCESS_SUBCODE"))->AsString());
        FieldDefaults(ds);
    };
    ProcessFields.BeforePost = [](TDataSet& ds) {
        RequireText(ds, "SOURCE_FIELD_NAME", QStringLiteral("Enter the source field name."));
    };

    Catalogue.SetName(QStringLiteral("FieldLookupSDS"));
    Catalogue.SetSQL({QStringLiteral("select * from PROCESS_FIELD_LOOKUP"), QStringLiteral("order by SOURCE_FIELD_NAME")});
    WritesOnly(Catalogue, QStringLiteral("PROCESS_FIELD_LOOKUP"));
    Catalogue.OnNewRecord = [](TDataSet& ds) { FieldDefaults(ds); };
    Catalogue.BeforePost = [](TDataSet& ds) {
        RequireText(ds, "SOURCE_FIELD_NAME", QStringLiteral("Enter the source field name."));
    };
}

TGenericSetupData::~TGenericSetupData() {
    // The link is cut first, so closing the processes cannot drive the fields through it.
    ProcessFields.SetMasterSource(nullptr);
    ProcessFields.Close();
    Processes.Close();
    Catalogue.Close();
}

// Does nothing when the data set is already open on this alias, which keeps its position and
// unfinished edits. Otherwise it is closed before it moves to the new alias.
void TGenericSetupData::UseAlias(TtvnSQLDataSet& dataSet, const QString& alias) {
    if (dataSet.Active() && dataSet.DatabaseName() == alias)
        return;
    dataSet.Close();
    dataSet.SetDatabaseName(alias);
    dataSet.Open();
}

void TGenericSetupData::OpenProcessSetup(const QString& alias) {
    UseAlias(Processes, alias);
    // Linked once, after the processes are open and before the fields are first opened, so the
    // fields come up for the current process.
    if (!ProcessFields.MasterSource()) {
        ProcessFields.SetMasterFields(QStringLiteral("PROCESS_CODE;PROCESS_SUBCODE"));
        ProcessFields.SetMasterSource(&ProcessSource);
    }
    UseAlias(ProcessFields, alias);
}

void TGenericSetupData::OpenCatalogue(const QString& alias) { UseAlias(Catalogue, alias); }

void TGenericSetupData::RefreshProcessFields() {
    if (!ProcessFields.Active())
        return;
    // A row still being edited is settled before the rows are read again.
    ProcessFields.CheckBrowseMode();
    ProcessFields.Refresh();
}

QString TGenericSetupData::CurrentSubcode() {
    if (!Processes.Active() || Processes.IsEmpty() || Processes.State() == dsInsert)
        return QString();
    return Processes.FieldByName(QStringLiteral("PROCESS_SUBCODE"))->AsString();
}

// Queries the database at each call and keeps nothing. The list is empty until Processes has been
// given an alias.
TSetupChoices TGenericSetupData::StaffChoices() {
    TSetupChoices staff;
    if (Processes.DatabaseName().isEmpty())
        return staff;
    TImportStatement s(Processes.DatabaseName(), QStringLiteral("select STAFF_CODE, STAFF_NAME from STAFF order by STAFF_NAME"));
    for (TLiteQuery& q = s.Open({}); !q.Eof(); q.Next())
        staff.push_back({q.Fields()[0]->AsString(), q.Fields()[1]->AsString()});
    return staff;
}
