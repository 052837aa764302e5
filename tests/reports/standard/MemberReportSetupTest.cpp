// The member reports' set-up on a report file built here that carries the aliases and labels the
// standard member reports use: the period arithmetic of the arrears, delinquent, dropped and active
// filters, the file switches, the sorts, the label name expressions and the required choices.
#include "../delivery/RunFixture.h"
#include "platform/data/FormatSettings.h"
#include "reports/standard/MemberReportSetup.h"

namespace {

// Each test begins with a freshly saved report file open in the viewer, applies one of the set-ups
// to it and reads the outcome back from the report's first query. The query itself is not run, so
// the tests judge filters, sorts, positions and expressions, not rows. A set-up changes the open
// report only, so opening path_ again gives a report without the earlier changes.
class MemberReportSetup : public RunFixture {
protected:
    // The base goes first, because the steps below use its database, model_, viewer_ and Folder.
    void SetUp() override {
        RunFixture::SetUp();
        // The short date format is shared by the whole process. It is fixed here because the
        // filters hold dates as text, and expectations such as "03/31/2025|" are written in this
        // format; TearDown puts the old one back.
        savedFormat_ = FormatSettings().ShortDateFormat;
        FormatSettings().ShortDateFormat = QStringLiteral("MM/dd/yyyy");
        // The columns only have to exist so that the report's values can refer to them. No rows
        // are needed.
        Exec(QStringLiteral("create table RP_ROLL (ID integer not null, LAST_NAME varchar(30), SSN varchar(9), CARD varchar(9), "
                            "MTYPE varchar(5), ZIP varchar(10), STATUS varchar(5), PAID_THRU date, EMPLOYER varchar(10), "
                            "REPCODE varchar(10), FIRST_NAME varchar(30))"));
        model_.AddTableWithAlias(TestDatabaseName(), QStringLiteral("RP_ROLL"), QStringLiteral("Roll"), false);
        path_ = Folder("standard") + "Member.mrw";
        TmrwReport report;
        report.DataModel = &model_;
        report.DatabaseName = TestDatabaseName();
        TmpqQuery& step = report.AddQuery();
        // AddTable returns an index, and the table found there is asked for its alias, because the
        // alias in the query differs from the one in the model: in the service pin test below,
        // Member becomes MEMBER_1. AddValue needs the query's alias.
        const QString alias = step.Table(step.AddTable(QStringLiteral("Roll"), QString(), false))->TableAlias();
        struct Value {
            const char *field, *alias;
        };
        // The set-ups find a value by its alias, so several aliases may share a column: STATUS
        // serves StatusCode and Member_status_code, REPCODE serves Report_Code and Class,
        // FIRST_NAME serves Name and Full Name. That lets one file stand for both the list and the
        // label layouts. LastName is added first and SSN second, which matters to the sort tests
        // that expect SSN to move to position 0.
        for (const Value& value : {Value{"LAST_NAME", "LastName"}, Value{"SSN", "SSN"}, Value{"CARD", "CardNumber"},
                                   Value{"MTYPE", "MemberType"}, Value{"ZIP", "Zip"}, Value{"STATUS", "StatusCode"},
                                   Value{"PAID_THRU", "Dues PaidThruDate"}, Value{"EMPLOYER", "Employer_Code"},
                                   Value{"REPCODE", "Report_Code"}, Value{"STATUS", "Member_status_code"},
                                   Value{"FIRST_NAME", "Name"}, Value{"FIRST_NAME", "Full Name"},
                                   Value{"REPCODE", "Class"}})
            step.AddValue(alias, QString::fromLatin1(value.field), QString::fromLatin1(value.alias));
        report.AddSection(mpqDetail, mpqHeader, 20, QString());
        for (const char* label : {"MemberLabel", "LocalLabel", "PeriodLabel"})
            report.AddLabel(QString::fromLatin1(label), QString(), 0, 0, 20, 100);
        // A fatal failure in SetUp keeps googletest from running the test body, so no test works
        // on a report that was not saved or opened.
        ASSERT_TRUE(report.SaveToFile(path_));
        ASSERT_TRUE(viewer_->OpenMarloxReport(path_, QString(), true, false));
    }
    void TearDown() override {
        FormatSettings().ShortDateFormat = savedFormat_;
        RunFixture::TearDown();
    }
    // Looks the alias up in the report that is open at the moment of the call, so ask again after
    // reopening instead of keeping the pointer. An unknown alias gives null; the tests that use
    // the result directly rely on the alias being in SetUp's list.
    TmpqQueryValue* Value(const char* alias) {
        TmpqQuery& query = *viewer_->mrwReport1.Query(0);
        const int index = query.GetValueAliasIndex(QString::fromLatin1(alias));
        return index < 0 ? nullptr : query.Value(index);
    }
    // "operator:text" of the value's first filter; empty without one.
    QString FilterOf(const char* alias) {
        // An unknown alias and a value without filters both read as an empty string, so an
        // expected "" says something only about an alias that SetUp adds.
        TmpqQueryValue* value = Value(alias);
        if (!value || value->GetFilterCount() == 0)
            return QString();
        // In the filter text each entry ends with a bar, so one status reads "A|" and a range
        // reads "12/31/2024|02/28/2025|". The operator's number goes in front so that a single
        // comparison covers both.
        return QString::number(int(value->Filter(0)->Operator)) + u':' + value->Filter(0)->Filter();
    }
    // The common starting point: a current period ending 03/31/2025 and local 417. Other fields
    // keep their defaults until a test sets them, and the dates expected below are counted from
    // this period.
    static TMemberSheetAnswers March2025(TMemberReportType type) {
        TMemberSheetAnswers answers;
        answers.Type = type;
        answers.CurrentPeriod = QDate(2025, 3, 31);
        answers.LocalNumber = QStringLiteral("417");
        return answers;
    }
    QString path_, savedFormat_;
};

// Counted from 03/31/2025, arrears run from three months back to one month back, delinquent from
// six back to four back, dropped lies before six back, and active starts one month back. Each date
// is the last day of its month: one month back is 02/28/2025, not a day in March.
TEST_F(MemberReportSetup, ThePaidThruFiltersFollowTheCurrentPeriod) {
    // The expected number is obtained through FilterOperOf, which turns an operator of the older
    // enumeration into the one a filter holds, so no enumeration value is written out in the test.
    const QString equal = QString::number(int(FilterOperOf(mrwIsEqual))) + u':';
    struct Case {
        TMemberReportType type;
        TOldMarlOperator op;
        const char* paidThru;
    };
    // Dropped uses a strict less-than on 09/30/2024, the very date on which the delinquent range
    // starts, so that date counts as delinquent and not as dropped. The delinquent range ends on
    // 11/30/2024 and arrears take over at the next month end, 12/31/2024.
    for (const Case& c : {Case{mrtMembersInArrears, mrwIsBetween, "12/31/2024|02/28/2025|"},
                          Case{mrtDelinquentMembers, mrwIsBetween, "09/30/2024|11/30/2024|"},
                          Case{mrtDroppedMembers, mrwIsLT, "09/30/2024|"}, Case{mrtActiveMembers, mrwISGE, "02/28/2025|"}}) {
        // Each kind needs the report as saved. FilterOf reads just the first filter of a value, so
        // one left over from the previous kind could be taken for the new one.
        ASSERT_TRUE(viewer_->OpenMarloxReport(path_, QString(), true, false));
        ApplyMemberReportCriteria(*viewer_, March2025(c.type));
        EXPECT_EQ(FilterOf("Dues PaidThruDate"), QString::number(int(FilterOperOf(c.op))) + u':' + c.paidThru) << int(c.type);
        EXPECT_EQ(FilterOf("StatusCode"), equal + "A|") << int(c.type);
    }
    // All members: no filter at all.
    ASSERT_TRUE(viewer_->OpenMarloxReport(path_, QString(), true, false));
    ApplyMemberReportCriteria(*viewer_, March2025(mrtAllMembers));
    EXPECT_EQ(FilterOf("Dues PaidThruDate"), "");
    EXPECT_EQ(FilterOf("StatusCode"), "");
}

// MemberReportTypeView needs only the kind and the period, so this test leaves the viewer alone.
// It ties the texts on the sheet to the same periods the filters use.
TEST_F(MemberReportSetup, TheSheetShowsEachKindsStatusAndPaidThruTexts) {
    const QDate march(2025, 3, 31);
    struct Case {
        TMemberReportType type;
        TMemberSelectionPage page;
        bool sortEnabled;
        const char *sortText, *status, *paidThru;
    };
    // The paid-thru texts are the filter dates cut to month and year: 12/31/2024 through
    // 02/28/2025 shows as "12/24 - 02/25". The comparison is exact, including the leading space in
    // " < 09/24". The grouped kinds name their group as the sort and leave status and paid-thru
    // empty, and the selected member is the one kind whose primary sort can be changed.
    for (const Case& c : {Case{mrtAllMembers, mspGeneral, false, "Membership Type", "Any", "Any"},
                          Case{mrtActiveMembers, mspGeneral, false, "Membership Type", "Active", ">=02/25"},
                          Case{mrtMembersInArrears, mspGeneral, false, "Membership Type", "Active", "12/24 - 02/25"},
                          Case{mrtDelinquentMembers, mspGeneral, false, "Membership Type", "Active", "09/24 - 11/24"},
                          Case{mrtDroppedMembers, mspGeneral, false, "Membership Type", "Active", " < 09/24"},
                          Case{mrtSelectedMember, mspSelectedMembers, true, "", "", ""},
                          Case{mrtGroupedByEmployer, mspByEmployer, false, "Employer", "", ""},
                          Case{mrtGroupedByReportCode, mspByReportCode, false, "Report Code", "", ""}}) {
        const TMemberReportTypeView view = MemberReportTypeView(c.type, march);
        EXPECT_EQ(view.Page, c.page) << int(c.type);
        EXPECT_EQ(view.PrimarySortEnabled, c.sortEnabled) << int(c.type);
        EXPECT_EQ(view.PrimarySortText, c.sortText) << int(c.type);
        EXPECT_EQ(view.StatusText, c.status) << int(c.type);
        EXPECT_EQ(view.PaidThruText, c.paidThru) << int(c.type);
        // The selected member is the one kind that does not offer to exclude archived members, so
        // the expectation is worked out from the kind instead of taking a column in the table.
        EXPECT_EQ(view.ShowExcludeArchived, c.type != mrtSelectedMember) << int(c.type);
    }
}

// MemberReportFile does two jobs: it names the file that replaces the current report, and it
// throws EReportSetupError when the kind's required choice is missing. Calling it before the
// criteria therefore also checks the answers.
TEST_F(MemberReportSetup, TheAnswersSwitchTheReportFileAndRequireTheirChoice) {
    struct Case {
        TMemberReportType type;
        bool labels;
        int format;
        const char* file;
    };
    // An empty name stands for a kind that asks for no other file. With labels on, the format
    // picks the file ahead of the kind: grouping by report code gives ReptCd.mrw as a list but
    // Memlabl2RC.mrw as labels in format 1. The number in a file name is not the format index,
    // since format 0 gives Memlabl3.mrw.
    for (const Case& c : {Case{mrtAllMembers, false, 0, ""}, Case{mrtSelectedMember, false, 0, "MemSel.mrw"},
                          Case{mrtGroupedByEmployer, false, 0, "Employee.mrw"}, Case{mrtGroupedByReportCode, false, 0, "ReptCd.mrw"},
                          Case{mrtActiveMembers, true, 0, "Memlabl3.mrw"}, Case{mrtActiveMembers, true, 2, "Memlabt1.mrw"},
                          Case{mrtActiveMembers, true, 3, "Memlabct.mrw"},
                          Case{mrtGroupedByReportCode, true, 1, "Memlabl2RC.mrw"}}) {
        TMemberSheetAnswers answers = March2025(c.type);
        answers.Labels = c.labels;
        answers.LabelFormat = c.format;
        // Set for every case because those grouped by report code would throw without it; the
        // other kinds get the same name regardless.
        answers.ReportCode = QStringLiteral("BLDG");
        EXPECT_EQ(MemberReportFile(answers), c.file) << int(c.type) << " " << c.format;
    }
    TMemberSheetAnswers employer = March2025(mrtGroupedByEmployer);
    // The table above got Employee.mrw without naming an employer. Clearing AllEmployers is what
    // makes one required.
    employer.AllEmployers = false;
    // The failure line is reached only if nothing was thrown. A catch block is used because the
    // message has to be compared as well as the type.
    try {
        MemberReportFile(employer);
        ADD_FAILURE() << "an employer is required";
    } catch (const EReportSetupError& error) {
        EXPECT_EQ(error.Message(), "You must select an employer first.");
    }
    try {
        MemberReportFile(March2025(mrtGroupedByReportCode));
        ADD_FAILURE() << "a report code is required";
    } catch (const EReportSetupError& error) {
        EXPECT_EQ(error.Message(), "You must select a report code first.");
    }
    // With the employer chosen, only that employer's active members.
    employer.Employer = QStringLiteral("ACME");
    // The same answers that threw above now pass, the employer being the only difference.
    EXPECT_EQ(MemberReportFile(employer), "Employee.mrw");
    ApplyMemberReportCriteria(*viewer_, employer);
    EXPECT_EQ(FilterOf("Employer_Code"), QString::number(int(FilterOperOf(mrwIsEqual))) + ":ACME|");
}

// The primary sort comes with both an index and a text, the secondary with an index. The first
// half gives both sorts as SSN and expects a single sorted value; the second gives two different
// ones and expects them at positions 0 and 1.
TEST_F(MemberReportSetup, SortsTakePositionsAndASecondaryEqualToThePrimaryIsLeftOut) {
    TMemberSheetAnswers answers = March2025(mrtSelectedMember);
    answers.PrimarySortIndex = 1;  // SSN
    answers.PrimarySortText = QStringLiteral("SSN");
    answers.SecondarySortIndex = 1;
    ApplyMemberSorts(*viewer_, answers);
    // LastName was added to the report ahead of SSN, so position 0 shows that the sort value was
    // moved to the front and not merely marked as sorted.
    EXPECT_EQ(Value("SSN")->Position, 0);
    EXPECT_EQ(Value("SSN")->Sort, mpqSortAscending);
    EXPECT_EQ(Value("LastName")->Sort, mpqSortNone);

    ASSERT_TRUE(viewer_->OpenMarloxReport(path_, QString(), true, false));
    // The primary index still says 1, which is SSN, yet Employer_Code is expected in front: the
    // text decides the primary sort, not the index.
    answers.PrimarySortText = QStringLiteral("Employer");
    answers.SecondarySortIndex = 4;  // Zip Code
    ApplyMemberSorts(*viewer_, answers);
    EXPECT_EQ(Value("Employer_Code")->Position, 0);
    EXPECT_EQ(Value("Employer_Code")->Sort, mpqSortAscending);
    EXPECT_EQ(Value("Zip")->Position, 1);
    EXPECT_EQ(Value("Zip")->Sort, mpqSortAscending);
}

// Runs the label set-up for both name orders, reopening the report each time because the set-up
// writes the expressions into its values.
TEST_F(MemberReportSetup, LabelsGetTheNameExpressionsOfTheirOrder) {
    for (bool firstNameFirst : {true, false}) {
        ASSERT_TRUE(viewer_->OpenMarloxReport(path_, QString(), true, false));
        TMemberSheetAnswers answers = March2025(mrtMembersInArrears);
        answers.Labels = true;
        answers.FirstNameFirst = firstNameFirst;
        ApplyMemberReportCriteria(*viewer_, answers);
        const QString name = Value("Name")->Expression, full = Value("Full Name")->Expression;
        // With the first name in front, Name and Full Name get different expressions; with the
        // last name in front they share one. The fragments are compared with their exact spacing:
        // two blanks before "case", and a blank after "end" in Name but not in Full Name.
        if (firstNameFirst) {
            EXPECT_TRUE(name.startsWith("first_name_mixed || ")) << name.toStdString();
            EXPECT_TRUE(name.endsWith("else \"\" end ")) << name.toStdString();
            EXPECT_TRUE(full.contains("last_name_mixed ||  case")) << full.toStdString();
            EXPECT_TRUE(full.endsWith("else \"\" end")) << full.toStdString();
        } else {
            EXPECT_TRUE(name.startsWith("last_name_mixed ||  case")) << name.toStdString();
            EXPECT_EQ(full, name);
        }
        // The labels filter on the label layouts' status alias.
        EXPECT_EQ(FilterOf("Member_status_code"), QString::number(int(FilterOperOf(mrwIsEqual))) + ":A|");
        // Both aliases stand on the STATUS column in this report, so an empty result here shows
        // that the filter was placed by alias and not by column.
        EXPECT_EQ(FilterOf("StatusCode"), "");
    }
}

// The voter sheet picks its sorts by index alone, without the sort text the member sheet carries.
// The one answers object goes through three openings of the report: equal sorts, different sorts,
// then the criteria.
TEST_F(MemberReportSetup, VoterSortsLeaveOutASecondaryEqualToThePrimary) {
    TVoterSheetAnswers answers;
    answers.Labels = true;
    answers.PrimarySort = 1;  // SSN
    answers.SecondarySort = 1;
    ApplyVoterSorts(*viewer_, answers);
    EXPECT_EQ(Value("SSN")->Position, 0);
    EXPECT_EQ(Value("SSN")->Sort, mpqSortAscending);
    // Only the primary is sorted (its old place goes to the value it displaced).
    for (const char* other : {"LastName", "CardNumber", "Zip", "Employer_Code"})
        EXPECT_EQ(Value(other)->Sort, mpqSortNone) << other;

    ASSERT_TRUE(viewer_->OpenMarloxReport(path_, QString(), true, false));
    // Index 5 is the employer, which now follows SSN at position 1 because the two sorts differ.
    answers.SecondarySort = 5;  // Employer
    ApplyVoterSorts(*viewer_, answers);
    EXPECT_EQ(Value("SSN")->Position, 0);
    EXPECT_EQ(Value("Employer_Code")->Position, 1);
    EXPECT_EQ(Value("Employer_Code")->Sort, mpqSortAscending);

    // The criteria: paid thru from the date, classes excluded, every ticked status, type A only.
    ASSERT_TRUE(viewer_->OpenMarloxReport(path_, QString(), true, false));
    // This date goes into the filter unchanged as 03/31/2025, unlike the active members' filter,
    // which starts a month before the period.
    answers.DuesPaidThru = QDate(2025, 3, 31);
    answers.Classes = {"APP", "JRN"};
    // Each entry ends with one bar, so counting 300 bars below proves that every status reached
    // the filter and that the list was not cut short.
    for (int i = 0; i < 300; ++i)
        answers.Statuses << QStringLiteral("S%1").arg(i);
    answers.MemberSelection = 1;
    ApplyVoterCriteria(*viewer_, answers);
    EXPECT_EQ(FilterOf("Dues PaidThruDate"), QString::number(int(FilterOperOf(mrwISGE))) + ":03/31/2025|");
    EXPECT_EQ(FilterOf("Class"), QString::number(int(FilterOperOf(mrwIsNotEqual))) + ":APP|JRN|");
    EXPECT_EQ(FilterOf("StatusCode").count(u'|'), 300);
    EXPECT_EQ(FilterOf("MemberType"), QString::number(int(FilterOperOf(mrwIsEqual))) + ":A|");
}

// In this selection a flag such as Status, Zip or PaidThru goes with the fields that hold its
// values; the test sets both for each part it expects as a filter.
TEST_F(MemberReportSetup, ACustomSelectionAppliesEveryTickedCode) {
    TCustomMemberSelection selection;
    selection.Status = true;
    // The number is padded to three digits, so 7 becomes S007 and the last code is S299. The bar
    // count shows that none is missing, and the ending shows that the last one arrived whole.
    for (int i = 0; i < 300; ++i)
        selection.Statuses << QStringLiteral("S%1").arg(i, 3, 10, QChar(u'0'));
    selection.Zip = true;
    // With ZipThru set, the two zip codes become the ends of one between filter.
    selection.ZipThru = true;
    selection.ZipFrom = QStringLiteral("02134");
    selection.ZipTo = QStringLiteral("02199");
    selection.PaidThru = true;
    // Operator 2 comes out as a strict less-than, and the period is used as given, without the
    // month arithmetic of the standard kinds.
    selection.PaidThruOperator = 2;
    selection.PaidThruPeriod = QDate(2025, 2, 28);
    ApplyCustomMemberSelection(*viewer_, selection);
    const QString status = FilterOf("StatusCode");
    EXPECT_EQ(status.count(u'|'), 300);
    EXPECT_TRUE(status.endsWith("S299|"));
    EXPECT_EQ(FilterOf("Zip"), QString::number(int(FilterOperOf(mrwIsBetween))) + ":02134|02199|");
    EXPECT_EQ(FilterOf("Dues PaidThruDate"), QString::number(int(FilterOperOf(mrwIsLT))) + ":02/28/2025|");
}

}  // namespace

namespace {

// The years of membership of the service pin report, run against members made for it.
class ServicePinSetup : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ZoomPixelsPerInch = 96;
        // Answers every dialog with OK, so that a message raised during the run cannot hold up the
        // test. The texts stay available to Messages.
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
        model_.SetDatabaseType(mpqInterBase);
        model_.AddTableWithAlias(TestDatabaseName(), QStringLiteral("MEMBER"), QStringLiteral("Member"), false);
        // FreeMarlViewer takes no argument: there is one shared viewer, and one left by an earlier
        // test must go before a new one is made. viewer_ only points at it and does not own it.
        FreeMarlViewer();
        viewer_ = &InitializeMarlViewer(TestDatabaseName(), &model_, nullptr, false, QString(), QString());
    }
    // The viewer holds a pointer to model_ and works on the test database, so it is freed before
    // the base clears up and before the members are destroyed.
    void TearDown() override {
        FreeMarlViewer();
        ShellFixture::TearDown();
    }
    // Collects the texts of the dialogs shown, which the test adds to its failure message: a run
    // that stopped with an error then tells why rows are missing.
    QStringList Messages() const {
        QStringList texts;
        for (const auto& shown : TDialogTestHook::Shown())
            texts << shown.text;
        return texts;
    }
    TmpqDataModel model_;
    QTemporaryDir root_;
    TMarlViewerForm* viewer_ = nullptr;
};

// Goes the whole way, unlike the tests above: it stores members, builds and saves a report,
// applies the criteria and runs it. Two results are checked for each member, the full years up to
// the award date and the remainder of those years divided by 5.
TEST_F(ServicePinSetup, TheYearsUpToTheAwardDateAndTheirMultiplesOfFiveRunInTheReport) {
    const QString saved = FormatSettings().ShortDateFormat;
    FormatSettings().ShortDateFormat = QStringLiteral("MM/dd/yyyy");
    struct Case {
        int id;
        const char* initiated;
        int years;
    };
    // Award date 03/31/2025: an anniversary on the day counts, one a day later does not.
    const std::vector<Case> cases = {{1, "2015-03-31", 10}, {2, "2015-04-01", 9}, {3, "2020-02-29", 5},
                                     {4, "2025-03-31", 0},  {5, "1990-12-31", 34}};
    // Initiated on 2015-04-01, a member is one day short of ten years on the award date and counts
    // 9; from 1990-12-31 it is 34. The ids 1 to 5 follow the order of the cases, which the
    // comparison by index below depends on.
    for (const Case& c : cases)
        Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST4, LAST_NAME, METAPHONE_LAST_NAME, INITIATION_DATE) "
                            "values (?, ?, '0000', 'PIN', 'PN', ?)"),
             {c.id, QStringLiteral("20000000%1").arg(c.id), QDate::fromString(QString::fromLatin1(c.initiated), Qt::ISODate)});
    TmrwReport report;
    report.DataModel = &model_;
    report.DatabaseName = TestDatabaseName();
    TmpqQuery& step = report.AddQuery();
    const QString alias = step.Table(step.AddTable(QStringLiteral("Member"), QString(), false))->TableAlias();
    ASSERT_EQ(alias.toUpper(), "MEMBER_1");
    // Sorting on the id returns the rows in the order of the cases, so row i can be compared with
    // case i.
    step.Value(step.AddValue(alias, QStringLiteral("MEMBER_TABLE_ID"), QStringLiteral("Id")))->Sort = mpqSortAscending;
    step.AddValue(alias, QStringLiteral("MEMBER_TABLE_ID"), QStringLiteral("Sort"));
    report.AddSection(mpqDetail, mpqHeader, 20, QString());
    report.AddLabel(QStringLiteral("AwardLabel"), QString(), 0, 0, 20, 300);
    const QString path = root_.filePath(QStringLiteral("servpin.mrw"));
    ASSERT_TRUE(report.SaveToFile(path));
    ASSERT_TRUE(viewer_->OpenMarloxReport(path, QString(), true, false));
    ApplyServicePinCriteria(*viewer_, QDate(2025, 3, 31), QStringLiteral("417"));
    std::vector<std::pair<int, int>> rows;
    // Takes the place of showing the dialog and reads the rows while the viewer's query is open.
    // The lambda captures by reference, so rows must outlive the display call below.
    viewer_->Host.showModal = [&](QDialog&) {
        TQuery& query = viewer_->Query1;
        for (query.First(); !query.Eof(); query.Next())
            rows.emplace_back(query.Fields().Field(1)->AsInteger(), query.Fields().Field(2)->AsInteger());
    };
    viewer_->DisplayOrPrintMarloxReport(true, false, true, false, true, true, false);
    FormatSettings().ShortDateFormat = saved;
    // Has to be an ASSERT: the loop indexes rows by the number of cases and would read past the
    // end if rows were missing.
    ASSERT_EQ(rows.size(), cases.size()) << Messages().join(" | ").toStdString();
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(rows[i].first, cases[i].years) << cases[i].initiated;
        // A remainder of 0 marks a multiple of five: 10, 5 and 0 years give 0, while 9 and 34 give
        // 4.
        EXPECT_EQ(rows[i].second, cases[i].years % 5) << cases[i].initiated;
    }
    // No date: no years.
    EXPECT_TRUE(db_->Scalar(QStringLiteral("select AGE_IN_YEARS from GET_AGE_IN_YEARS(null, ?)"), {QDate(2025, 3, 31)}).isNull());
}

}  // namespace
