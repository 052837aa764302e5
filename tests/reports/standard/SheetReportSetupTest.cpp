// The set-ups of the other standard reports on one report file built here that carries every value
// alias and label they name: each sheet's answers as filters, sorts, positions and labels, the
// financial statement's range label and run-time prompts, the registration list's required book and
// number, and the open requests of a book read with a parameter.
#include "../delivery/RunFixture.h"
#include "platform/data/FormatSettings.h"
#include "reports/standard/SheetReportSetups.h"

#include <map>

namespace {

// Here SetUp only saves the file, and each test that needs the viewer calls Reopen before applying
// a set-up. Filters are compared as a complete map, so a filter on a value that should have none
// fails a test just as a missing one does.
class SheetReportSetup : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        savedFormat_ = FormatSettings().ShortDateFormat;
        FormatSettings().ShortDateFormat = QStringLiteral("MM/dd/yyyy");
        // One text, one date and one number column are enough, because the tests look at the
        // filters as text and do not run the report. Every alias below is placed on the column of
        // its type.
        Exec(QStringLiteral("create table RP_ANY (ID integer not null, T1 varchar(40), D1 date, N1 integer)"));
        model_.AddTableWithAlias(TestDatabaseName(), QStringLiteral("RP_ANY"), QStringLiteral("Any"), false);
        path_ = Folder("standard") + "Sheets.mrw";
        TmrwReport report;
        report.DataModel = &model_;
        report.DatabaseName = TestDatabaseName();
        TmpqQuery& step = report.AddQuery();
        const QString alias = step.Table(step.AddTable(QStringLiteral("Any"), QString(), false))->TableAlias();
        for (const char* text : {"SSN", "FullName", "Card Number", "MemberType", "Zip", "Employer_Code", "Member_Status_Code",
                                 "Job_Class_Code", "BOOK_NAME", "BOOK_PRIORITY_NUMBER", "AVAILABLE", "REFERRAL_STATUS_CODE",
                                 "Active_Position_Number", "Last_Name", "Registration_Number", "Region_Code", "Listed",
                                 "Request Number", "Applicant Name", "NNAME"})
            step.AddValue(alias, QStringLiteral("T1"), QString::fromLatin1(text));
        for (const char* date : {"batch_period", "Dues PaidThruDate", "Transaction_Date", "Start Date", "START_DATE"})
            step.AddValue(alias, QStringLiteral("D1"), QString::fromLatin1(date));
        for (const char* number : {"MEMBER_TABLE_ID", "Days Past", "Days_worked"})
            step.AddValue(alias, QStringLiteral("N1"), QString::fromLatin1(number));
        report.AddSection(mpqDetail, mpqHeader, 20, QString());
        // The captions start as "unset" so that a test can tell a label the set-up left alone from
        // one it cleared. The address change leaves Field_name at "unset", while the SSN change
        // empties it.
        for (const char* label : {"LocalLabel", "PeriodLabel", "Field_name Caption", "Field_name", "PaidThruLabel", "RangeLabel",
                                  "SecretaryLabel", "AddressLabel", "CustomLabel", "FilterLabel", "TitleLabel", "Label1",
                                  "MemberLabel", "Enter_Month"})
            report.AddLabel(QString::fromLatin1(label), QStringLiteral("unset"), 0, 0, 20, 100);
        ASSERT_TRUE(report.SaveToFile(path_));
    }
    void TearDown() override {
        FormatSettings().ShortDateFormat = savedFormat_;
        RunFixture::TearDown();
    }
    // Searches the report open at the moment, so fetch the value anew after each Reopen. Null
    // means that the alias is not in the report.
    TmpqQueryValue* Value(const QString& alias) {
        TmpqQuery& query = *viewer_->mrwReport1.Query(0);
        const int index = query.GetValueAliasIndex(alias);
        return index < 0 ? nullptr : query.Value(index);
    }
    // The aliases as the report keeps them are compared without regard to case.
    static std::map<QString, QString> Upper(const std::map<QString, QString>& filters) {
        std::map<QString, QString> upper;
        // Aliases that differ only in case would fall together here, the later one winning. "Start
        // Date" and "START_DATE" stay apart because of the blank and the underscore.
        for (const auto& [alias, filter] : filters)
            upper[alias.toUpper()] = filter;
        return upper;
    }
    // Every value's filter as "operator:text", by its alias in upper case.
    std::map<QString, QString> Filters() {
        std::map<QString, QString> filters;
        TmpqQuery& query = *viewer_->mrwReport1.Query(0);
        for (int i = 0; i < query.GetValueCount(); ++i) {
            TmpqQueryValue* value = query.Value(i);
            // Values without a filter are left out of the map, so an empty map means that nothing
            // is filtered. For the others the first filter is read.
            if (value->GetFilterCount() > 0)
                filters[value->ValueAlias().toUpper()] = Op(value->Filter(0)->Operator) + value->Filter(0)->Filter();
        }
        return filters;
    }
    // A label that is not in the report reads as "(none)", which differs from both an empty
    // caption and the "unset" it was saved with.
    QString Label(const char* name) {
        TmpqLabel* label = viewer_->mrwReport1.LabelByName(QString::fromLatin1(name));
        return label ? label->Caption : QStringLiteral("(none)");
    }
    static QString Op(TmpqFilterOper op) { return QString::number(int(op)) + u':'; }
    // Operators come in two enumerations. This overload converts the older one and passes it to
    // the overload above, so expected and actual filters end up in the same notation.
    static QString Op(TOldMarlOperator op) { return Op(FilterOperOf(op)); }
    // ASSERT_TRUE can only stand in a function returning void, and on failure it leaves this
    // helper, not the test that called it.
    void Reopen() { ASSERT_TRUE(viewer_->OpenMarloxReport(path_, QString(), true, false)); }
    QString path_, savedFormat_;
};

// Each case names a set-up call, the complete set of filters it should leave and some of the
// labels it should write. The loop runs them one by one on a fresh report; the sorts, which the
// table does not cover, follow after it.
TEST_F(SheetReportSetup, EachSheetsAnswersBecomeTheReportsFiltersAndLabels) {
    const QString eq = Op(mrwIsEqual);
    struct Case {
        const char* name;
        std::function<void(TMarlViewerForm&)> apply;
        std::map<QString, QString> filters;
        // The keys are pointers, so the map is ordered by address and not by name. That does no
        // harm here because the loop only walks through it.
        std::map<const char*, QString> labels;
    };
    TShortCallAnswers singleNumber;
    // Target 2 asks for a single book number, so the book and its number are both expected as
    // filters.
    singleNumber.Target = 2;
    singleNumber.Book = QStringLiteral("BOOK 1");
    singleNumber.BookNumber = QStringLiteral("2");
    // The grace days are added to the longest short call and the fraction is dropped: 2.7 and 5
    // give 7, hence the expected filter of more than 7 days worked.
    singleNumber.GraceDays = 2.7;
    singleNumber.MaxShortCallDays = 5;
    singleNumber.LocalNumber = QStringLiteral("417");
    // A copy that still carries the book and number, with only the target changed to 0. Its case
    // expects the days filter alone, so the target decides whether the book counts, not whether
    // the fields are filled.
    TShortCallAnswers allBooks = singleNumber;
    allBooks.Target = 0;
    const Case cases[] = {
        {"address change", [](TMarlViewerForm& v) { ApplyAddressChangeCriteria(v, QDate(2025, 3, 31), false, QStringLiteral("417")); },
         {{"batch_period", eq + "03/31/2025|"}},
         {{"LocalLabel", "Local Union: 417"}, {"PeriodLabel", "Period: 03/25"}, {"Field_name", "unset"}}},
        {"SSN change", [](TMarlViewerForm& v) { ApplyAddressChangeCriteria(v, QDate(2025, 3, 31), true, QStringLiteral("417")); },
         {{"batch_period", eq + "03/31/2025|"}},
         {{"Field_name Caption", ""}, {"Field_name", ""}}},
        {"eligible voters", [](TMarlViewerForm& v) { ApplyEligibleVotersCriteria(v, QDate(2025, 1, 31), QStringLiteral("417")); },
         {{"Dues PaidThruDate", Op(mrwISGE) + "01/31/2025|"}},
         {{"PaidThruLabel", "Members Paid Thru January 2025"}, {"LocalLabel", "Local Union: 417"}}},
        {"jobs available, one book",
         [](TMarlViewerForm& v) { ApplyJobsAvailableCriteria(v, true, QStringLiteral("BOOK 1"), QStringLiteral("417")); },
         {{"BOOK_NAME", eq + "BOOK 1|"}},
         {{"TitleLabel", "Open Requests - BOOK 1"}}},
        {"jobs available, all books", [](TMarlViewerForm& v) { ApplyJobsAvailableCriteria(v, false, QString(), QStringLiteral("417")); },
         {},
         {{"TitleLabel", "Open Requests"}, {"LocalLabel", "Local Union: 417"}}},
        {"re-registration", [](TMarlViewerForm& v) { ApplyReRegistrationCriteria(v, 30, QStringLiteral("417")); },
         {{"Days Past", Op(mrwISGE) + "30|"}, {"Listed", eq + "T|"}},
         {{"LocalLabel", "Local Union: 417"}}},
        {"employer request", [](TMarlViewerForm& v) { ApplyEmployerRequestCriteria(v, QStringLiteral("1207"), 1, QStringLiteral("417")); },
         {{"Request Number", eq + "1207|"}},
         {{"LocalLabel", "Local Union: 417"}}},
        {"short call, a single book #", [singleNumber](TMarlViewerForm& v) { ApplyShortCallCriteria(v, singleNumber); },
         {{"BOOK_NAME", eq + "BOOK 1|"}, {"BOOK_PRIORITY_NUMBER", eq + "2|"}, {"Days_worked", Op(mrwIsGT) + "7|"}},
         {{"Label1", "Local Union: 417"}}},
        {"short call, all books", [allBooks](TMarlViewerForm& v) { ApplyShortCallCriteria(v, allBooks); },
         {{"Days_worked", Op(mrwIsGT) + "7|"}},
         {}},
        {"employees",
         [](TMarlViewerForm& v) { ApplyEmployeeCriteria(v, QStringLiteral("ACME"), QStringLiteral("Acme Builders"), 0, QStringLiteral("417")); },
         {{"Employer_Code", eq + "ACME|"}},
         {{"MemberLabel", "Employees working for Acme Builders"}, {"LocalLabel", "Local Union: 417"}}},
        {"monthly summary", [](TMarlViewerForm& v) { ApplyMonthlySummaryCriteria(v, QDate(2025, 2, 28)); },
         {},
         {{"Enter_Month", "February 2025"}}},
    };
    for (const Case& c : cases) {
        // Clears the filters of the previous case and returns the captions to "unset"; without it
        // the complete comparison of filters would fail on leftovers.
        Reopen();
        c.apply(*viewer_);
        // Filters gives its aliases in upper case, so the expected ones are put through Upper
        // before the comparison.
        EXPECT_EQ(Filters(), Upper(c.filters)) << c.name;
        for (const auto& [label, caption] : c.labels)
            EXPECT_EQ(Label(label), caption) << c.name << ": " << label;
    }
    // The sorts and positions.
    Reopen();
    // Choice 1 sorts the employees by NNAME at position 2 and leaves START_DATE unsorted. The
    // employer's name may be empty, since it only feeds a label that is not looked at here.
    ApplyEmployeeCriteria(*viewer_, QStringLiteral("ACME"), QString(), 1, QString());
    EXPECT_EQ(Value(QStringLiteral("NNAME"))->Position, 2);
    EXPECT_EQ(Value(QStringLiteral("NNAME"))->Sort, mpqSortAscending);
    EXPECT_EQ(Value(QStringLiteral("START_DATE"))->Sort, mpqSortNone);
    Reopen();
    // Choice 0 sorts by applicant name. The table above passed 1 and checked only the filter and
    // the label.
    ApplyEmployerRequestCriteria(*viewer_, QStringLiteral("1207"), 0, QString());
    EXPECT_EQ(Value(QStringLiteral("Applicant Name"))->Sort, mpqSortAscending);
    Reopen();
    ApplyNotesSort(*viewer_, 1);
    EXPECT_EQ(Value(QStringLiteral("SSN"))->Position, 0);
    EXPECT_EQ(Value(QStringLiteral("SSN"))->Sort, mpqSortAscending);
    // The summary's month reaches its procedure as the parameter list.
    Reopen();
    // The summary expects no filter in the table above because its month goes to the query's first
    // table as a parameter list, a quoted date in the short date format set by SetUp.
    ApplyMonthlySummaryCriteria(*viewer_, QDate(2025, 2, 28));
    EXPECT_EQ(viewer_->mrwReport1.Query(0)->Table(0)->ParameterList, "('02/28/2025')");
}

// RegistrationListMissing returns the first message that applies, or an empty string when the
// answers are complete. The book is asked for before the number, and the number only when a single
// book number is wanted. The same answers then run through the four applicant choices.
TEST_F(SheetReportSetup, TheRegistrationListNeedsItsBookAndFiltersItsApplicants) {
    TRegListAnswers answers;
    EXPECT_EQ(RegistrationListMissing(answers), "Book Name is required for this report.");
    answers.Book = QStringLiteral("BOOK 1");
    answers.SingleBookNumber = true;
    EXPECT_EQ(RegistrationListMissing(answers), "Book Number is required.");
    answers.BookNumber = QStringLiteral("2");
    EXPECT_EQ(RegistrationListMissing(answers), "");
    answers.LocalNumber = QStringLiteral("417");

    const QString eq = Op(mrwIsEqual);
    struct Case {
        int applicants, sort;
        const char* statusFilter;  // REFERRAL_STATUS_CODE
        const char* available;
        const char* label;
        const char* sortField;
    };
    // The applicant choice sets the filter and the label, and the sort choice sets the sorted
    // value. Choice 2 puts two statuses into one filter, "WORKING|SHORT CALL|", while choice 1
    // uses AVAILABLE instead of the status.
    for (const Case& c : {Case{0, 0, "", "", "All Active Applicants", "Active_Position_Number"},
                          Case{1, 1, "", "T|", "All Available Applicants", "Last_Name"},
                          Case{2, 2, "WORKING|SHORT CALL|", "", "All Working Applicants", "Registration_Number"},
                          Case{3, 4, "UNEMPLOYED|", "", "All Unemployed Applicants", "Job_Class_Code"}}) {
        Reopen();
        answers.Applicants = c.applicants;
        answers.Sort = c.sort;
        // Each request number is followed by two blanks on the label, the last one included, so
        // these two give "1207  1211  ".
        answers.OpenRequests = {QStringLiteral("1207"), QStringLiteral("1211")};
        ApplyRegistrationListCriteria(*viewer_, answers);
        std::map<QString, QString> expected{{"BOOK_NAME", eq + "BOOK 1|"}, {"BOOK_PRIORITY_NUMBER", eq + "2|"}};
        // Tests the first character: an empty text means that no filter is expected. It must not
        // be entered in the map, because Filters has no entry for an unfiltered value.
        if (*c.statusFilter)
            expected["REFERRAL_STATUS_CODE"] = eq + c.statusFilter;
        if (*c.available)
            expected["AVAILABLE"] = eq + c.available;
        EXPECT_EQ(Filters(), Upper(expected)) << c.label;
        EXPECT_EQ(Label("FilterLabel"), c.label);
        EXPECT_EQ(Label("CustomLabel"), "1207  1211  ");
        EXPECT_EQ(Label("LocalLabel"), "Local Union: 417");
        // Whichever field is chosen goes to position 2, behind the values at positions 0 and 1.
        EXPECT_EQ(Value(QString::fromLatin1(c.sortField))->Position, 2) << c.label;
        EXPECT_EQ(Value(QString::fromLatin1(c.sortField))->Sort, mpqSortAscending) << c.label;
    }
    // Without open requests the request label keeps its text.
    Reopen();
    answers.OpenRequests.clear();
    ApplyRegistrationListCriteria(*viewer_, answers);
    EXPECT_EQ(Label("CustomLabel"), "unset");
}

TEST_F(SheetReportSetup, TheOpenRequestsOfABookAreReadWithTheBookAsAParameter) {
    // The requests below refer to this employer by its code, so it is stored before them.
    Exec(QStringLiteral("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME) values ('ACME', 'Acme')"));
    struct Row {
        int table, id;
        const char *book, *status;
    };
    // Request 1211 is stored before 1207, so the expected order 1207, 1211 can only come from
    // sorting by request number. 1209 is closed and 1300 belongs to another book; neither may
    // appear.
    for (const Row& r : {Row{1, 1211, "BOOK 1", "ACTIVE"}, Row{2, 1207, "BOOK 1", "ACTIVE"}, Row{3, 1209, "BOOK 1", "CLOSED"},
                         Row{4, 1300, "BOOK 2", "ACTIVE"}, Row{5, 1400, "O'HARA", "ACTIVE"}})
        Exec(QStringLiteral("insert into JOB_REQUEST (JOB_REQUEST_TABLE_ID, JOB_REQUEST_ID, EMPLOYER_CODE, BOOK_NAME, "
                            "REQUEST_STATUS_CODE) values (?, ?, 'ACME', ?, ?)"),
             {r.table, r.id, QString::fromLatin1(r.book), QString::fromLatin1(r.status)});
    // The extra parentheses are needed: the preprocessor splits macro arguments at the comma
    // inside the braces unless parentheses enclose it.
    EXPECT_EQ(OpenJobRequests(Db(), QStringLiteral("BOOK 1")), (QStringList{"1207", "1211"}));
    // A book name with a quote is a value like any other.
    EXPECT_EQ(OpenJobRequests(Db(), QStringLiteral("O'HARA")), QStringList{"1400"});
    // A book without requests gives an empty list and no error.
    EXPECT_TRUE(OpenJobRequests(Db(), QStringLiteral("NONE")).isEmpty());
}

// Applies the statement three times with the same answers, changed a little each time: everything,
// then a date range with a custom group, then labels. The report is reopened each time, so what is
// checked comes from that call alone.
TEST_F(SheetReportSetup, TheFinancialStatementTakesItsRangeSortPromptsAndAddress) {
    TFinStmtAnswers answers;
    answers.LocalNumber = QStringLiteral("417");
    answers.Secretary = QStringLiteral("R. Okafor");
    answers.Address1 = QStringLiteral("12 Canal St");
    answers.City = QStringLiteral("Lowell");
    answers.State = QStringLiteral("MA");
    answers.Zip = QStringLiteral("01852");
    answers.Selection = 2;  // All
    Reopen();
    ApplyFinancialStatementCriteria(*viewer_, answers);
    EXPECT_TRUE(Filters().empty());
    EXPECT_EQ(Label("RangeLabel"), "Includes all transactions");
    EXPECT_EQ(Label("SecretaryLabel"), "R. Okafor");
    // The address lines are separated by CR LF, and the empty second address leaves no blank line.
    // Once Address2 is filled in below, the same label has four lines.
    EXPECT_EQ(Label("AddressLabel"), "ORVU # 417\r\n12 Canal St\r\nLowell, MA 01852");

    // A range of dates reaches through the end date's whole day; the sort takes position 0.
    answers.RangeOfDates = true;
    answers.StartDate = QDate(2025, 1, 1);
    // The filter's upper end becomes the following day, 04/01/2025, while the range label keeps
    // 03/31/2025 as the user chose it.
    answers.EndDate = QDate(2025, 3, 31);
    answers.Sort = 5;  // Employer
    // The custom group sets its filters to bracketed prompts instead of fixed values, one each for
    // employer, status, type, job class and zip. The texts have to match to the character, blanks
    // included.
    answers.Selection = 1;  // Custom Group
    answers.Address2 = QStringLiteral("Suite 4");
    Reopen();
    ApplyFinancialStatementCriteria(*viewer_, answers);
    const QString eq = Op(mrwIsEqual);
    EXPECT_EQ(Filters(), Upper(std::map<QString, QString>{
                             {"Transaction_Date", Op(mrwIsBetween) + "01/01/2025|04/01/2025|"},
                             {"Employer_Code", eq + "[Employer:]={~Employer,Employer_Code,Employer_Name} /A|"},
                             {"Member_Status_Code", eq + "[Status:]={~Member_Status_Code, Member_Status_Code} /A|"},
                             {"MemberType", eq + "[Type:]={~Member_Type_Code,Member_Type_Code} /A|"},
                             {"Job_Class_Code", eq + "[Job Class:]={~Job_Class_Code,Job_Class_Code,Job_Class_Description} /A|"},
                             {"Zip", eq + "[Zip Code:] /A|"}}));
    EXPECT_EQ(Label("RangeLabel"), "Includes all transactions between 01/01/2025 and 03/31/2025");
    EXPECT_EQ(Label("AddressLabel"), "ORVU # 417\r\n12 Canal St\r\nSuite 4\r\nLowell, MA 01852");
    // Employer_Code carries a prompt filter and the sort at once; neither displaces the other.
    EXPECT_EQ(Value(QStringLiteral("Employer_Code"))->Position, 0);
    EXPECT_EQ(Value(QStringLiteral("Employer_Code"))->Sort, mpqSortAscending);

    // The label layouts take no secretary or address.
    answers.Labels = true;
    // Brings the captions back to "unset". Otherwise the secretary's name from the previous call
    // would still be there and the check below would prove nothing.
    Reopen();
    ApplyFinancialStatementCriteria(*viewer_, answers);
    EXPECT_EQ(Label("SecretaryLabel"), "unset");
    // The formats map to file endings as they do for the member labels in MemberReportFile: 0 to
    // 3, 2 to t1 and 3 to ct, with "fin" in the name.
    EXPECT_EQ(FinancialStatementLabelFile(0), "Memfinlabl3.mrw");
    EXPECT_EQ(FinancialStatementLabelFile(2), "Memfinlablt1.mrw");
    EXPECT_EQ(FinancialStatementLabelFile(3), "Memfinlablct.mrw");
}

}  // namespace
