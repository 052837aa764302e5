/*
 * Builds the named data sets behind the drop-down lookups and keeps them by name for the screens
 * to fetch. The constructor only sets up statements, sources and handlers and calls Open on none
 * of them. When a lookup is opened, its DoBeforeOpen first looks for the tables it reads and,
 * where asked to, adds an order by primary key. Two scroll handlers chain the detail lookups: a
 * new employer row reopens the worksites, and a new worksite row reopens the buildings. Both
 * handlers fetch their data sets through Lookup(), so the names they use must have been added
 * beforehand.
 */
#include "shell/lookup/CustLookupDataModule.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "platform/data/Field.h"
#include "platform/data/TypedFields.h"

namespace {

// One entry gives one data set, so two names may share a table and still keep separate cursors:
// LocationSDS and Location2SDS both read MEETING_LOCATION.
struct TPlainLookup {
    const char* name;
    const char* table;
};

// The code tables read whole and ordered by their key.
const TPlainLookup kPlainLookups[] = {
    {"StatusLookupSDS", "MEMBER_STATUS_CODE"},
    {"SuffixLookupSDS", "SUFFIX"},
    {"PrefixLookupSDS", "PREFIX"},
    {"DuesStatusLookupSDS", "DUES_STATUS_CODE"},
    {"BookClassLookupSDS", "BOOK_CLASS_CODE"},
    {"LocalCodeLookupSDS", "LOCAL_CODE"},
    {"InitTypeLookupSDS", "INITIATION_TYPE_CODE"},
    {"EmployerStatusLookup", "EMPLOYER_STATUS_CODE"},
    {"EventLookupSDS", "UNION_EVENT"},
    {"MemberTypeLookupSDS", "MEMBER_TYPE_CODE"},
    {"DuesTypeLookupSDS", "DUES_TYPE_CODE"},
    {"VotingStatusLookupSDS", "VOTING_STATUS_CODE"},
    {"PartyCodeLookupSDS", "PARTY_CODE"},
    {"DonationTypeSDS", "DONATION_TYPE_CODE"},
    {"CommitteeStatusLookupSDS", "COMMITTEE_STATUS_CODE"},
    {"DriveLookupSDS", "DRIVE"},
    {"CodelLookupSDS", "CATEGORY_CODE"},
    {"SkillCodeLookupSDS", "SKILL"},
    {"ContactTypeLookupSDS", "CONTACT_TYPE_CODE"},
    {"CommitteeCodeLookupSDS", "COMMITTEE"},
    {"NoteTypeLookupSDS", "NOTE_TYPE_CODE"},
    {"ShiftCodeLookupSDS", "SHIFT_CODE"},
    {"JobTypeLookupSDS", "JOB_TYPE_CODE"},
    {"BuildingLookupSDS", "BUILDING"},
    {"WorksiteLookupSDS", "WORKSITE"},
    {"EmployerLookupSDS", "EMPLOYER"},
    {"UnionOfficeLookupSDS", "UNION_OFFICE"},
    {"AddressStatusLookupSDS", "ADDRESS_STATUS_CODE"},
    {"AddressSourceLookupSDS", "ADDRESS_SOURCE_CODE"},
    {"TaskTypeLookupSDS", "TASK_TYPE_CODE"},
    {"ItemLookupSDS", "ASSISTANCE_ITEMS"},
    {"AssistCaseTypeLookupSDS", "ASSISTANCE_CASE_TYPE_CODE"},
    {"AssistStatusLookupSDS", "ASSISTANCE_CASE_STATUS_CODE"},
    {"BenefitCaseStatusLookupSDS", "ASSISTANCE_CASE_STATUS_CODE"},
    {"BenefitCaseTypeLookupSDS", "CASE_TYPE_CODE"},
    {"FormLookupSDS", "FORMS_CODE"},
    {"HospitalLookupSDS", "HOSPITAL"},
    {"DirectoryTypeLookupSDS", "DIRECTORY_TYPE_CODE"},
    {"GrievanceOutcomeSDS", "GRIEVANCE_OUTCOME_CODE"},
    {"ArticleLookupSDS", "GRIEV_ARTICLE_CODE"},
    {"GrievStatusSDS", "GRIEVANCE_STATUS_CODE"},
    {"ReinstatementTypeLookupSDS", "REINSTATEMENT_TYPE_CODE"},
    {"GeneratorLookupSDS", "GENERATOR_NUM"},
    {"PayTypeLookupSDS", "PAYMENT_TYPE"},
    {"AreaStatusLookupSDS", "AREA_STATUS_CODE"},
    {"AssignStatusLookupSDS", "ASSIGNMENT_STATUS_CODE"},
    {"JobFamilyLookupSDS", "JOB_FAMILY_CODE"},
    {"SessionLookupSDS", "SESSION"},
    {"ClassSessionLookupSDS", "CLASS_TYPE_SESSION"},
    {"ClassTypeLookupSDS", "CLASS_TYPE"},
    {"SequenceLookupSDS", "SEQUENCE"},
    {"ClassLookupSDS", "CLASS"},
    {"LocationSDS", "MEETING_LOCATION"},
    {"Location2SDS", "MEETING_LOCATION"},
    {"InstructorSDS", "INSTRUCTOR"},
    {"ChargeDescriptionSDS", "CHARGE_TYPE"},
    {"ChargeLookupSDS", "CHARGE_TYPE"},
    {"PaySourceLookupSDS", "PAYMENT_SOURCE"},
    {"HolidaySDS", "HOLIDAY"},
    {"CommitteeTypeSDS", "COMMITTEE_TYPE_CODE"},
    {"EventTypeLookupSDS", "EVENT_TYPE_CODE"},
    {"ActivityTypeLookupSDS", "ACTIVITY_TYPE"},
    {"TransBatchTypeSDS", "TRANSACTION_BATCH_TYPE"},
    {"ElectionTypeLookupSDS", "ELECTION_TYPE_CODE"},
    {"StateLookupSDS", "STATE"},
    {"OfficeLookupSDS", "OFFICE"},
    {"EthnicLookupSDS", "ETHNIC_CODE"},
    {"TransBatchSDS", "TRANSACTION_BATCH"},
    {"OrganizationLookupSDS", "ORGANIZATION"},
    {"CodeTypeLookupSDS", "CATEGORY_TYPE_CODE"},
    {"SkillTypeCodeSDS", "SKILL_TYPE_CODE"},
    {"OfficeTypeLookupSDS", "OFFICE_TYPE_CODE"},
    {"OfficeTitleLookupSDS", "OFFICE_TITLE"},
    {"ReminderGroupLookupSDS", "REMINDER_GROUP"},
    {"AttendanceLookupSDS", "ATTENDANCE_CODE"},
    {"GradingSystemLookupSDS", "GRADING_SYSTEM"},
    {"EvaluationTypeLookupSDS", "EVALUATION_TYPE_CODE"},
    {"PublicityCodeSDS", "APPLICATION_PUBLICITY_CODE"},
    {"SchoolTypeSDS", "SCHOOL_TYPE_CODE"},
    {"RejectionLookupSDS", "REJECTION_CODE"},
    {"CardProgramLookupSDS", "CARD_PROGRAM"},
    {"GroupCodeLookupSDS", "GROUP_CODE"},
    {"ApprenticeActionLookupSDS", "APPRENTICE_ACTION"},
    {"ApprenticeStatusLookupSDS", "APPRENTICE_STATUS_CODE"},
    {"ApprenticeTypeLookupSDS", "APPRENTICE_TYPE_CODE"},
    {"EducationLevelLookupSDS", "EDUCATION_LEVEL_CODE"},
    {"ApplicantStatusLookupSDS", "APPRENTICE_APPL_STATUS"},
    {"TimeSlotLookupSDS", "TIME_SLOT"},
    {"ApplPeriodLookupSDS", "APPRENTICE_APPL_PERIOD"},
    {"ContractLookupSDS", "CONTRACT"},
    {"PhoneTypeLookupBDS", "PHONE_TYPE_CODE"},
    {"EmployerMasterLookupSDS", "EMPLOYER"},
    {"JobClassFamilySDS", "JOB_CLASS_TYPE"},
    {"DivisionTypeLookupSDS", "POLITICAL_DIVISION_TYPE"},
    {"GrievCatSDS", "GRIEV_CAT_CODE"},
    {"GrievViolationSDS", "GRIEVANCE_VIOLATION"},
    {"GrievRemedySDS", "GRIEVANCE_REMEDY"},
    {"ClassStatusLookupSDS", "MEMBER_CLASS_STATUS_CODE"},
    {"GrievanceEventStatusLookupSDS", "GRIEVANCE_EVENT_STATUS"},
    {"MemberEventStatusLookupSDS", "MEMBER_EVENT_STATUS_CODE"},
    {"CountryLookupSDS", "COUNTRY"},
};

// Firebird stores unquoted names in upper case, hence the toUpper() before comparing.
// RDB$RELATIONS lists views as well as tables, so a view of that name counts as existing.
bool TableExists(TDatabase& database, const QString& table) {
    return SelectOne(database, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = :NAME"),
                     {{QStringLiteral("NAME"), table.toUpper()}})
               .toInt() > 0;
}

}  // namespace

TLookupDataSet::TLookupDataSet(const QStringList& tables, bool orderByKey) : tables_(tables), orderByKey_(orderByKey) {}

// The checks come before the base class's own preparation, so a lookup without a connection or
// table stops with an error that names the lookup instead of a bare SQL error.
void TLookupDataSet::DoBeforeOpen() {
    TDatabase* database = Database();
    if (!database)
        throw EDatabaseError(QStringLiteral("The lookup ") + Name() + QStringLiteral(" has no database connection."));
    // Runs one catalogue query per table on every open and remembers no result, so a table created
    // after a failed open is found by the next try.
    for (const QString& table : tables_)
        if (!TableExists(*database, table))
            throw EDatabaseError(QStringLiteral("The lookup ") + Name() + QStringLiteral(" reads the table ") +
                                 table.toUpper() + QStringLiteral(", which this database does not have."));
    // The flag makes the ORDER BY a one-time addition. Without it, closing and reopening the
    // lookup, as RefreshOpenTables does, would append the clause again to text that already has
    // it. It is set before the key is looked up, so a table without a primary key is not asked for
    // one again either.
    if (orderByKey_ && !ordered_) {
        ordered_ = true;
        // Only the first table supplies the key, so `tables_` must not be empty here. A key of
        // columns A and B appends "ORDER BY A, B" on a new line; with no key the statement stays
        // as it was.
        const QStringList key = database->PrimaryKeyFields(tables_.first().toUpper());
        if (!key.isEmpty())
            SetSQLText(SQL().join(u'\n') + QStringLiteral("\nORDER BY ") + key.join(QStringLiteral(", ")));
    }
    TtvnSQLDataSet::DoBeforeOpen();
}

// The order of the steps matters: the lookups are added first, because the wiring at the end
// fetches them with Lookup(), which raises for a name not yet added.
TCustDMLookup::TCustDMLookup(const QString& databaseName, QObject* owner) : QObject(owner), databaseName_(databaseName) {
    setObjectName(QStringLiteral("DMLookup"));
    for (const TPlainLookup& plain : kPlainLookups)
        AddTableLookup(QString::fromLatin1(plain.name), QString::fromLatin1(plain.table));

    // Sorted by name instead of by key. The statement brings its own ORDER BY and so passes false,
    // which keeps DoBeforeOpen from adding a second one.
    AddLookup(QStringLiteral("BusRepLookupSDS"), QStringLiteral("Select * from BUSINESS_REP order by REP_NAME"),
              {QStringLiteral("BUSINESS_REP")}, false);
    AddLookup(QStringLiteral("CountyLookupSDS"), QStringLiteral("Select COUNTY from COUNTY order by COUNTY"),
              {QStringLiteral("COUNTY")}, false);
    AddLookup(QStringLiteral("StaffLookupSDS"),
              QStringLiteral("Select STAFF_CODE, STAFF_NAME, WORK_PHONE, USERNAME from STAFF order by STAFF_CODE"),
              {QStringLiteral("STAFF")}, false);
    // Both parameters need a value before the lookup is opened: in SQL a comparison with null is
    // not true, so a null contract or article gives no rows.
    AddLookup(QStringLiteral("SectionLookupSDS"),
              QStringLiteral("Select * from GRIEV_SECTION_CODE where CONTRACT_CODE = :CONTRACT_CODE and "
                             "ARTICLE_CODE = :ARTICLE_CODE"),
              {QStringLiteral("GRIEV_SECTION_CODE")}, true);
    // Three lookups over the one DIRECTORY table, told apart by the type code that goes into the
    // WHERE clause.
    struct TDirectoryLookup {
        const char* name;
        const char* type;
    };
    for (const TDirectoryLookup& directory :
         {TDirectoryLookup{"UnionAttnyLookupSDS", "UA"}, {"CompanyAttnyLookupSDS", "CA"}, {"ArbitratorLookupSDS", "A"}}) {
        TLookupDataSet& lookup = AddLookup(
            QString::fromLatin1(directory.name),
            QStringLiteral("Select * from DIRECTORY where DIRECTORY_TYPE_CODE = '%1'").arg(QLatin1String(directory.type)),
            {QStringLiteral("DIRECTORY")}, true);
        // FullName is not a column of DIRECTORY; it is a calculated field that the OnCalcFields
        // handler below fills from three columns of the row.
        lookup.AddField<TStringField>(QStringLiteral("FullName"), fkCalculated)->SetSize(100);
        lookup.OnCalcFields = [](TDataSet& dataSet) {
            // A column the table does not have gives empty text here instead of an error, so the
            // name is still built from the others.
            auto text = [&](const char* name) {
                TField* field = dataSet.FindField(QString::fromLatin1(name));
                return field ? field->AsString() : QString();
            };
            // The two blanks are added whatever the parts hold: "Ann", "B" and "Lee" give "Ann B
            // Lee", while an empty middle part leaves both blanks between the first and last name.
            dataSet.FieldByName(QStringLiteral("FullName"))
                ->SetAsString(text("FIRST_NAME") + u' ' + text("MI") + u' ' + text("LAST_NAME"));
        };
    }
    // A class counts as active when INACTIVE_CLASS is null, 'F' or empty; COALESCE turns the null
    // into 'F' so that the IN test can match it. A class marked 'T' is left out.
    AddLookup(QStringLiteral("JobClassLookupSDS"),
              QStringLiteral("Select * from JOB_CLASS_CODE where COALESCE(INACTIVE_CLASS, 'F') in ('F', '') "
                             "order by JOB_CLASS_CODE"),
              {QStringLiteral("JOB_CLASS_CODE")}, false);
    AddLookup(QStringLiteral("DivisionLookupSDS"),
              QStringLiteral("Select * from POLITICAL_DIVISION where DIVISION_TYPE_CODE = :DIVISION_TYPE_CODE"),
              {QStringLiteral("POLITICAL_DIVISION")}, true);
    // Without COALESCE a null AUTOMATIC_IMPORT would make the comparison unknown and drop the row;
    // with it, null counts as 'F' and the file is offered.
    AddLookup(QStringLiteral("ImportFileLookupSDS"),
              QStringLiteral("Select * from IMPORT_FILE where COALESCE(AUTOMATIC_IMPORT, 'F') <> 'T'"),
              {QStringLiteral("IMPORT_FILE")}, true);
    // EMPLOYER_CODE is filled in by EmployerMasterLookupSDSAfterScroll, which reopens this lookup
    // for the employer row reached.
    AddLookup(QStringLiteral("WorksiteDetailSDS"), QStringLiteral("Select * from WORKSITE where EMPLOYER_CODE = :EMPLOYER_CODE"),
              {QStringLiteral("WORKSITE")}, true);
    // Needs both codes, as a worksite code is looked up within its employer.
    // WorksiteDetailSDSAfterScroll sets them from the current worksite row.
    AddLookup(QStringLiteral("BuildingDetailSDS"),
              QStringLiteral("Select * from BUILDING where EMPLOYER_CODE = :EMPLOYER_CODE and WORKSITE_CODE = :WORKSITE_CODE"),
              {QStringLiteral("BUILDING")}, true);
    AddLookup(QStringLiteral("ServicePinLookupSDS"), QStringLiteral("Select * from SERVICE_PIN_TYPE order by PIN_YEAR"),
              {QStringLiteral("SERVICE_PIN_TYPE")}, false);
    AddLookup(QStringLiteral("UnionEventSDS"), QStringLiteral("Select * from UNION_EVENT order by EVENT_DATE desc"),
              {QStringLiteral("UNION_EVENT")}, false);
    // UNION drops duplicates, so a name found both as employer and as contractor appears once. The
    // result column takes its name from the first select, EMPLOYER_NAME. Both tables are listed
    // because both must exist for the statement to run.
    TLookupDataSet& names = AddLookup(
        QStringLiteral("ContractorAndEmployerSDS"),
        QStringLiteral("select EMPLOYER_NAME from EMPLOYER union select CONTRACTOR_NAME from ORGANIZED_CONTRACTOR"),
        {QStringLiteral("EMPLOYER"), QStringLiteral("ORGANIZED_CONTRACTOR")}, false);
    // A row of the union does not tell which of the two tables it came from, so there is no row to
    // write a change back to.
    names.SetReadOnly(true);

    // The sources and the two handlers below are tied to the data set objects that exist now.
    // Adding one of these names again later would destroy the wired object, so a derived class
    // that wants other rows should change the statement of the existing lookup instead.
    EmployerMasterSource.SetDataSet(&Lookup(QStringLiteral("EmployerMasterLookupSDS")));
    WorksiteDetailSource.SetDataSet(&Lookup(QStringLiteral("WorksiteDetailSDS")));
    DivisionTypeSource.SetDataSet(&Lookup(QStringLiteral("DivisionTypeLookupSDS")));
    // Moving in the employer list reopens the worksites, whose own scroll handler then reopens the
    // buildings. The handlers capture `this`, which owns the data sets they are attached to.
    Lookup(QStringLiteral("EmployerMasterLookupSDS")).AfterScroll = [this](TDataSet&) { EmployerMasterLookupSDSAfterScroll(); };
    Lookup(QStringLiteral("WorksiteDetailSDS")).AfterScroll = [this](TDataSet&) { WorksiteDetailSDSAfterScroll(); };
}

TCustDMLookup::~TCustDMLookup() = default;

// Adding a name a second time replaces its data set: the old object is destroyed, references to it
// become invalid, and the name keeps its first place in the list. The returned reference stays
// valid until then, since the map owns the data set through a pointer and may grow without moving
// it.
TLookupDataSet& TCustDMLookup::AddLookup(const QString& name, const QString& sql, const QStringList& tables,
                                         bool orderByKey) {
    auto lookup = std::make_unique<TLookupDataSet>(tables, orderByKey);
    lookup->SetName(name);
    lookup->SetDatabaseName(databaseName_);
    lookup->SetSQLText(sql);
    TLookupDataSet& result = *lookup;
    // Has to be tested before the assignment below, because operator[] creates the entry and the
    // name would then look known.
    if (!lookups_.count(name))
        names_ << name;
    lookups_[name] = std::move(lookup);
    return result;
}

// The table name serves twice: in the statement, and as the table to look for and take the key
// from on opening.
TLookupDataSet& TCustDMLookup::AddTableLookup(const QString& name, const QString& table) {
    return AddLookup(name, QStringLiteral("Select * from ") + table, {table}, true);
}

bool TCustDMLookup::HasLookup(const QString& name) const { return lookups_.count(name) > 0; }

// Looks the name up with find() and not operator[], so asking for an unknown name raises and
// leaves no empty entry behind in the map.
TLookupDataSet& TCustDMLookup::Lookup(const QString& name) {
    auto found = lookups_.find(name);
    if (found == lookups_.end())
        throw EDatabaseError(QStringLiteral("The lookup data module has no lookup ") + name + u'.');
    return *found->second;
}

// Opens the payment types when needed and leaves them open for the next call. Locate moves the
// cursor of the shared lookup, so controls bound to it move along. An unknown type gives an empty
// string, but a missing table still raises from the open.
QString TCustDMLookup::GetPayTypeGroup(const QString& PayType) {
    TLookupDataSet& payTypes = Lookup(QStringLiteral("PayTypeLookupSDS"));
    if (!payTypes.Active())
        payTypes.Open();
    if (!payTypes.Locate(QStringLiteral("PAYMENT_TYPE_CODE"), PayType))
        return QString();
    return payTypes.FieldByName(QStringLiteral("GROUP_CODE"))->AsString();
}

// Goes through the lookups in the order they were added and tests each one when its turn comes.
// Reopening passes through DoBeforeOpen again, so the tables are checked anew, and an error there
// ends the loop with the later lookups not yet read again.
void TCustDMLookup::RefreshOpenTables() {
    for (const QString& name : names_) {
        TLookupDataSet& lookup = *lookups_[name];
        if (lookup.Active()) {
            lookup.Close();
            lookup.Open();
        }
    }
}

// The worksites are closed before the parameter changes and opened afterwards, so that the
// statement runs again with the new employer code and does not keep the rows of the previous one.
void TCustDMLookup::EmployerMasterLookupSDSAfterScroll() {
    TLookupDataSet& master = Lookup(QStringLiteral("EmployerMasterLookupSDS"));
    TLookupDataSet& worksites = Lookup(QStringLiteral("WorksiteDetailSDS"));
    worksites.Close();
    worksites.QueryParams().ParamByName(QStringLiteral("EMPLOYER_CODE"))
        .SetAsString(master.FieldByName(QStringLiteral("EMPLOYER_CODE"))->AsString());
    worksites.Open();
}

// Both codes are taken from the worksite row itself and not from the employer list, so the
// buildings belong to the worksite shown.
void TCustDMLookup::WorksiteDetailSDSAfterScroll() {
    TLookupDataSet& worksites = Lookup(QStringLiteral("WorksiteDetailSDS"));
    TLookupDataSet& buildings = Lookup(QStringLiteral("BuildingDetailSDS"));
    buildings.Close();
    buildings.QueryParams().ParamByName(QStringLiteral("EMPLOYER_CODE"))
        .SetAsString(worksites.FieldByName(QStringLiteral("EMPLOYER_CODE"))->AsString());
    buildings.QueryParams().ParamByName(QStringLiteral("WORKSITE_CODE"))
        .SetAsString(worksites.FieldByName(QStringLiteral("WORKSITE_CODE"))->AsString());
    buildings.Open();
}
