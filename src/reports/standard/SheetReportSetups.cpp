/*
 * Turns the answers of the report criteria sheets into settings on the report loaded in a
 * TMarlViewerForm. The Apply functions share small helpers for filters, for a sort with its column
 * position and for a section's group field, and they write headings with EditReportLabel. Nothing
 * here runs the report, so a caller applies the criteria first. The other functions return plain
 * values: a label file name, a range text, a message about incomplete answers, and the active job
 * requests read from the database.
 */
#include "reports/standard/SheetReportSetups.h"

#include "db/access/NoBDELiteQuery.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/FormatSettings.h"
#include "querywriter/report/Report.h"
#include "querywriter/report/ReportObjects.h"
#include "querywriter/viewer/MarlViewer.h"

#include <QLocale>
#include "reports/standard/MemberReportSetup.h"

namespace {

void Filter(TMarlViewerForm& viewer, const QString& alias, TOldMarlOperator op, const QStringList& values) {
    viewer.SetMarloxFilter(alias, 1, op, values, QString(), false);
}
// Wraps the value in a one-item list, so single and multiple values end in the same viewer call; a
// caller with several accepted values passes a QStringList and reaches the overload above.
void Filter(TMarlViewerForm& viewer, const QString& alias, TOldMarlOperator op, const QString& value) {
    Filter(viewer, alias, op, QStringList{value});
}

// The position is narrowed to qint16 without a range check, so it must be a small column number;
// the callers here pass 0 or 2.
void SortAt(TMarlViewerForm& viewer, const QString& field, int position) {
    viewer.SetMarloxSort(field, mpqSortAscending);
    viewer.SetMarloxFieldPosition(field, qint16(position));
}

// A report without a section in that slot is left as it is, because Section may return null.
void GroupSection(TMarlViewerForm& viewer, int slot, const QString& field) {
    if (TmpqSection* section = viewer.mrwReport1.Section(slot))
        section->GroupField = field;
}

}  // namespace

void SetLocalUnionLabel(TMarlViewerForm& viewer, const QString& localNumber) {
    viewer.EditReportLabel(QStringLiteral("LocalLabel"), QStringLiteral("Local Union: ") + localNumber);
}

// The period is used in two forms: the filter takes DateToText, the label a short month and year,
// so March 2024 prints as "Period: 03/24".
void ApplyAddressChangeCriteria(TMarlViewerForm& viewer, const QDate& period, bool ssnChange, const QString& localNumber) {
    Filter(viewer, QStringLiteral("batch_period"), mrwIsEqual, DateToText(period));
    SetLocalUnionLabel(viewer, localNumber);
    viewer.EditReportLabel(QStringLiteral("PeriodLabel"), QStringLiteral("Period: ") + period.toString(QStringLiteral("MM/yy")));
    if (ssnChange) {
        viewer.EditReportLabel(QStringLiteral("Field_name Caption"), QString());
        viewer.EditReportLabel(QStringLiteral("Field_name"), QString());
    }
}

void ApplyEligibleVotersCriteria(TMarlViewerForm& viewer, const QDate& paidThruMinimum, const QString& localNumber) {
    // The C locale keeps the month name in English whatever the machine's language, as in "Members
    // Paid Thru March 2024".
    viewer.EditReportLabel(QStringLiteral("PaidThruLabel"),
                           QStringLiteral("Members Paid Thru ") + QLocale::c().toString(paidThruMinimum, QStringLiteral("MMMM yyyy")));
    Filter(viewer, QStringLiteral("Dues PaidThruDate"), mrwISGE, DateToText(paidThruMinimum));
    SetLocalUnionLabel(viewer, localNumber);
}

// Index 1 selects SSN and any other value FullName. Sort and group must use the same field: a
// group breaks where its field changes, so rows in another order would split one group into
// several.
void ApplyNotesSort(TMarlViewerForm& viewer, int sortIndex) {
    const QString field = sortIndex == 1 ? QStringLiteral("SSN") : QStringLiteral("FullName");
    SortAt(viewer, field, 0);
    GroupSection(viewer, 4, field);
}

// An index outside 0 to 3 gives the first file, so -1 and 4 both return Memfinlabl3.mrw instead of
// reading past the list.
QString FinancialStatementLabelFile(int formatIndex) {
    static const QStringList files = {"Memfinlabl3.mrw", "Memfinlabl2.mrw", "Memfinlablt1.mrw", "Memfinlablct.mrw"};
    return files.value(formatIndex, files.first());
}

// Prints the end date as entered, while the filter in ApplyFinancialStatementCriteria reaches one
// day further: for an end of March 31 the label says March 31 and the filter's upper bound is
// April 1.
QString FinancialStatementRangeText(const TFinStmtAnswers& answers) {
    QString text = QStringLiteral("Includes all transactions");
    if (answers.RangeOfDates)
        text += QStringLiteral(" between ") + DateToText(answers.StartDate) + QStringLiteral(" and ") + DateToText(answers.EndDate);
    return text;
}

void ApplyFinancialStatementCriteria(TMarlViewerForm& viewer, const TFinStmtAnswers& a) {
    if (a.RangeOfDates)
        // The end date's whole day: transactions stamped during it are before the next day.
        Filter(viewer, QStringLiteral("Transaction_Date"), mrwIsBetween,
               QStringList{DateToText(a.StartDate), DateToText(a.EndDate.addDays(1))});
    // An index beyond the list gives an empty string, and then neither sort nor group is touched
    // and the report keeps its own. Otherwise one field drives both, as in ApplyNotesSort.
    static const QStringList sorts = {QString(), "SSN", "Card Number", "MemberType", "Zip", "Employer_Code"};
    const QString sort = sorts.value(a.Sort);
    if (!sort.isEmpty()) {
        SortAt(viewer, sort, 0);
        GroupSection(viewer, 2, sort);
    }
    viewer.EditReportLabel(QStringLiteral("RangeLabel"), FinancialStatementRangeText(a));
    if (a.Selection == 1) {
        // Asked when the report runs, in the query engine's prompt syntax.
        struct Prompt {
            const char *alias, *prompt;
        };
        // Each pair becomes one equality filter whose value is the prompt text itself, so the
        // user's choices are not known at this point.
        for (const Prompt& p : {Prompt{"Employer_Code", "[Employer:]={~Employer,Employer_Code,Employer_Name} /A"},
                                Prompt{"Member_Status_Code", "[Status:]={~Member_Status_Code, Member_Status_Code} /A"},
                                Prompt{"MemberType", "[Type:]={~Member_Type_Code,Member_Type_Code} /A"},
                                Prompt{"Job_Class_Code", "[Job Class:]={~Job_Class_Code,Job_Class_Code,Job_Class_Description} /A"},
                                Prompt{"Zip", "[Zip Code:] /A"}})
            Filter(viewer, QString::fromLatin1(p.alias), mrwIsEqual, QString::fromLatin1(p.prompt));
    }
    if (!a.Labels) {
        viewer.EditReportLabel(QStringLiteral("SecretaryLabel"), a.Secretary);
        // Address2 joins only when filled, so an address without it prints as three lines with no
        // blank one in the middle.
        QStringList lines{QStringLiteral("ORVU # ") + a.LocalNumber, a.Address1};
        if (!a.Address2.isEmpty())
            lines << a.Address2;
        lines << a.City + QStringLiteral(", ") + a.State + u' ' + a.Zip;
        viewer.EditReportLabel(QStringLiteral("AddressLabel"), lines.join(QStringLiteral("\r\n")));
    }
}

// Returns the first problem found, so an empty book hides a missing number.
// ApplyRegistrationListCriteria does not repeat these checks.
QString RegistrationListMissing(const TRegListAnswers& answers) {
    if (answers.Book.isEmpty())
        return QStringLiteral("Book Name is required for this report.");
    if (answers.SingleBookNumber && answers.BookNumber.isEmpty())
        return QStringLiteral("Book Number is required.");
    return QString();
}

void ApplyRegistrationListCriteria(TMarlViewerForm& viewer, const TRegListAnswers& a) {
    Filter(viewer, QStringLiteral("BOOK_NAME"), mrwIsEqual, a.Book);
    // Two spaces follow each number, so 101 and 102 give "101  102  ". Without open requests the
    // label keeps the text it has.
    if (!a.OpenRequests.isEmpty()) {
        QString requests;
        for (const QString& request : a.OpenRequests)
            requests += request + QStringLiteral("  ");
        viewer.EditReportLabel(QStringLiteral("CustomLabel"), requests);
    }
    SetLocalUnionLabel(viewer, a.LocalNumber);
    if (a.SingleBookNumber)
        Filter(viewer, QStringLiteral("BOOK_PRIORITY_NUMBER"), mrwIsEqual, a.BookNumber);
    // A value other than 1 to 3 adds no status filter and sets just the label. Working covers two
    // status codes, so that case passes a list.
    switch (a.Applicants) {
    case 1:
        Filter(viewer, QStringLiteral("AVAILABLE"), mrwIsEqual, QStringLiteral("T"));
        viewer.EditReportLabel(QStringLiteral("FilterLabel"), QStringLiteral("All Available Applicants"));
        break;
    case 2:
        Filter(viewer, QStringLiteral("REFERRAL_STATUS_CODE"), mrwIsEqual, QStringList{"WORKING", "SHORT CALL"});
        viewer.EditReportLabel(QStringLiteral("FilterLabel"), QStringLiteral("All Working Applicants"));
        break;
    case 3:
        Filter(viewer, QStringLiteral("REFERRAL_STATUS_CODE"), mrwIsEqual, QStringLiteral("UNEMPLOYED"));
        viewer.EditReportLabel(QStringLiteral("FilterLabel"), QStringLiteral("All Unemployed Applicants"));
        break;
    default:
        viewer.EditReportLabel(QStringLiteral("FilterLabel"), QStringLiteral("All Active Applicants"));
    }
    static const QStringList sorts = {"Active_Position_Number", "Last_Name", "Registration_Number", "Region_Code", "Job_Class_Code"};
    // An index outside the list sorts by Active_Position_Number.
    SortAt(viewer, sorts.value(a.Sort, sorts.first()), 2);
}

// The book name is bound as a parameter, so a quote in it cannot break the statement. A book
// without active requests gives an empty list.
QStringList OpenJobRequests(TDatabase& database, const QString& book) {
    QStringList numbers;
    TLiteQuery query;
    query.SetDatabaseName(database.DatabaseName);
    query.SetSQLText(QStringLiteral("Select JOB_REQUEST_ID from Job_Request JR\nwhere  REQUEST_STATUS_CODE = 'ACTIVE'\n"
                                    "and BOOK_NAME = :MYBOOK\nORDER BY JOB_REQUEST_ID"));
    query.ParamByName(QStringLiteral("MYBOOK")).SetValue(book);
    query.Open();
    while (!query.Eof()) {
        numbers << query.Fields().Field(0)->AsString().trimmed();
        query.Next();
    }
    query.Close();
    return numbers;
}

void ApplyJobsAvailableCriteria(TMarlViewerForm& viewer, bool oneBook, const QString& book, const QString& localNumber) {
    SetLocalUnionLabel(viewer, localNumber);
    if (oneBook) {
        viewer.EditReportLabel(QStringLiteral("TitleLabel"), QStringLiteral("Open Requests - ") + book);
        Filter(viewer, QStringLiteral("Book_Name"), mrwIsEqual, book);
    } else {
        viewer.EditReportLabel(QStringLiteral("TitleLabel"), QStringLiteral("Open Requests"));
    }
}

void ApplyReRegistrationCriteria(TMarlViewerForm& viewer, int daysPast, const QString& localNumber) {
    SetLocalUnionLabel(viewer, localNumber);
    // The limit is inclusive: with 30, a row at exactly 30 days stays in the list.
    Filter(viewer, QStringLiteral("Days Past"), mrwISGE, QString::number(daysPast));
    Filter(viewer, QStringLiteral("Listed"), mrwIsEqual, QStringLiteral("T"));
}

void ApplyEmployerRequestCriteria(TMarlViewerForm& viewer, const QString& requestNumber, int sort, const QString& localNumber) {
    SetLocalUnionLabel(viewer, localNumber);
    Filter(viewer, QStringLiteral("Request Number"), mrwIsEqual, requestNumber);
    // Sets the sort alone and leaves the column positions unchanged, unlike SortAt.
    viewer.SetMarloxSort(sort == 1 ? QStringLiteral("Start Date") : QStringLiteral("Applicant Name"), mpqSortAscending);
}

void ApplyShortCallCriteria(TMarlViewerForm& viewer, const TShortCallAnswers& a) {
    // This report's local union text sits in Label1, so SetLocalUnionLabel, which writes
    // LocalLabel, does not serve here.
    viewer.EditReportLabel(QStringLiteral("Label1"), QStringLiteral("Local Union: ") + a.LocalNumber);
    // Target 2 filters on book and number together; a value other than 1 or 2 sets no book filter.
    if (a.Target == 1)
        Filter(viewer, QStringLiteral("Book_Name"), mrwIsEqual, a.Book);
    else if (a.Target == 2) {
        Filter(viewer, QStringLiteral("Book_Name"), mrwIsEqual, a.Book);
        Filter(viewer, QStringLiteral("Book_Priority_Number"), mrwIsEqual, a.BookNumber);
    }
    // The grace days lose their fraction before the sum: 2.75 grace days and a maximum of 10 give
    // 12, so 13 days worked is the first whole number listed. Adding as qint64 keeps the sum from
    // overflowing an int.
    Filter(viewer, QStringLiteral("Days_worked"), mrwIsGT, QString::number(qint64(a.GraceDays) + a.MaxShortCallDays));
}

void ApplyEmployeeCriteria(TMarlViewerForm& viewer, const QString& employerCode, const QString& employerName, int sort,
                           const QString& localNumber) {
    Filter(viewer, QStringLiteral("Employer_Code"), mrwIsEqual, employerCode);
    SortAt(viewer, sort == 1 ? QStringLiteral("NNAME") : QStringLiteral("START_DATE"), 2);
    SetLocalUnionLabel(viewer, localNumber);
    viewer.EditReportLabel(QStringLiteral("MemberLabel"), QStringLiteral("Employees working for ") + employerName);
}

void ApplyMonthlySummaryCriteria(TMarlViewerForm& viewer, const QDate& month) {
    // A date the program formats itself: digits and separators only.
    viewer.SetMarloxStoredProcParams(QStringLiteral("('") + DateToText(month) + QStringLiteral("')"), 0, 0);
    viewer.EditReportLabel(QStringLiteral("Enter_Month"), QLocale::c().toString(month, QStringLiteral("MMMM yyyy")));
}
