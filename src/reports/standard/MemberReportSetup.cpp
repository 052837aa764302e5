/*
 * Turns the answers of the member, service pin and voter sheets into edits of the report a viewer
 * has loaded: filters, replaced expressions, sort columns and label texts. For the member sheet
 * the order matters: MemberReportFile names the layout or raises an error, the caller loads that
 * file, and only then does ApplyMemberReportCriteria edit it. No state is kept here between calls;
 * the result lives in the viewer. Columns are addressed by name, and label layouts name some of
 * them differently from the sheet layouts, so the Labels answer must agree with the file loaded.
 */
#include "reports/standard/MemberReportSetup.h"

#include "framework/periods/Periods.h"
#include "platform/data/FormatSettings.h"
#include "querywriter/viewer/MarlViewer.h"

#include <algorithm>

namespace {

// For display only, as "05/24"; the filters get their dates through DateToText.
QString MonthYear(const QDate& date) { return date.toString(QStringLiteral("MM/yy")); }

// The filters of this file all pass through here, so they share the same position, empty text and
// false flag; the overload below wraps a single value in a list.
void Filter(TMarlViewerForm& viewer, const QString& alias, TOldMarlOperator op, const QStringList& values) {
    viewer.SetMarloxFilter(alias, 1, op, values, QString(), false);
}
void Filter(TMarlViewerForm& viewer, const QString& alias, TOldMarlOperator op, const QString& value) {
    Filter(viewer, alias, op, QStringList{value});
}

// Adds a computed column for each ticked exclusion and filters it to "F". COALESCE makes a null
// flag count as "F"; without it null = 'F' would not be true and a member whose flag was never set
// would drop out.
void ExcludingFlags(TMarlViewerForm& viewer, const TMemberSheetAnswers& answers) {
    struct Flag {
        bool on;
        const char *alias, *expression;
    };
    for (const Flag& flag : {Flag{answers.ExcludeArchived, "INACTIVE_RECORD", "COALESCE(MEMBER_1.INACTIVE_RECORD,'F')"},
                             Flag{answers.ExcludeBadAddress, "BAD_ADDRESS", "COALESCE(MEMBER_OTHER_1.BAD_ADDRESS,'F')"},
                             Flag{answers.ExcludeNoMail, "NO_MAIL", "COALESCE(MEMBER_1.NO_MAIL,'F')"}}) {
        if (!flag.on)
            continue;
        // The column comes first because the filter after it refers to it by this alias.
        viewer.AddMarloxField(QString(), QString::fromLatin1(flag.expression), QString::fromLatin1(flag.alias), true);
        Filter(viewer, QString::fromLatin1(flag.alias), mrwIsEqual, QStringLiteral("F"));
    }
}

// The text wins over the index: "Employer" and "Report Code" have no place in the list below. A
// text such as "Membership Type" falls through to its index, 3, which gives "MemberType". An index
// outside 0 to 4, such as -1 for none, gives an empty name, which callers take as no sort.
QString SortField(const TMemberSheetAnswers& answers, int index, const QString& text) {
    if (text == u"Employer")
        return QStringLiteral("Employer_code");
    if (text == u"Report Code")
        return QStringLiteral("Report_code");
    static const QStringList fields = {"LastName", "SSN", "CardNumber", "MemberType", "Zip"};
    Q_UNUSED(answers);
    return index >= 0 && index < fields.size() ? fields[index] : QString();
}

}  // namespace

// Same order as TMemberReportType, so a position in the list is the enum's value: 2 is "Members in
// Arrears" and mrtMembersInArrears.
QStringList MemberReportTypeNames() {
    return {"All Members",     "Active Members",  "Members in Arrears",          "Delinquent Members",
            "Dropped Members", "Selected Member", "Members Grouped by Employer", "Members Grouped by Report Code"};
}

// A position here selects the file at the same position in LabelFormatFile and
// ServicePinLabelFile; the three lists must be changed together.
QStringList LabelFormatNames() { return {"Laser 3-Across", "Laser 2-Across", "Tractor 1-Across", "Custom"}; }

// An index outside the list, including -1 for no choice, falls back to the first layout.
QString LabelFormatFile(int formatIndex) {
    static const QStringList files = {"Memlabl3.mrw", "Memlabl2.mrw", "Memlabt1.mrw", "Memlabct.mrw"};
    return files.value(formatIndex, files.first());
}

// addMonths keeps the day where it can and shortens it where the month is too short: 31 May 2024
// less 3 gives 29 February. Going the other way, 30 June less 1 gives 30 May, which is why the
// result still has to be normalized to the period's end.
QDate EndOfMonthsBefore(const QDate& currentPeriod, int months) {
    return NormalizePeriodDate(ptMonthly, currentPeriod.addMonths(-months));
}

// The month counts here only produce texts; ApplyMemberReportCriteria repeats them for the real
// filters, so a changed limit has to be changed in both.
TMemberReportTypeView MemberReportTypeView(TMemberReportType type, const QDate& currentPeriod) {
    TMemberReportTypeView view;
    auto general = [&](const QString& status, const QString& paidThru) {
        view.PrimarySortText = QStringLiteral("Membership Type");
        view.StatusText = status;
        view.PaidThruText = paidThru;
    };
    // For a June 2024 period, before(1) is "05/24", before(3) "03/24", before(4) "02/24" and
    // before(6) "12/23". Arrears then reads "03/24 - 05/24", delinquent "12/23 - 02/24" and
    // dropped " < 12/23".
    auto before = [&](int months) { return MonthYear(EndOfMonthsBefore(currentPeriod, months)); };
    switch (type) {
    case mrtAllMembers: general("Any", "Any"); break;
    case mrtActiveMembers: general("Active", ">=" + before(1)); break;
    case mrtMembersInArrears: general("Active", before(3) + " - " + before(1)); break;
    case mrtDelinquentMembers: general("Active", before(6) + " - " + before(4)); break;
    case mrtDroppedMembers: general("Active", " < " + before(6)); break;
    case mrtSelectedMember:
        view.Page = mspSelectedMembers;
        view.PrimarySortEnabled = true;
        view.ShowExcludeArchived = false;
        break;
    case mrtGroupedByEmployer:
        view.Page = mspByEmployer;
        view.PrimarySortText = QStringLiteral("Employer");
        break;
    case mrtGroupedByReportCode:
        view.Page = mspByReportCode;
        view.PrimarySortText = QStringLiteral("Report Code");
        break;
    }
    return view;
}

// The required choices are checked before the layout is chosen, so a missing employer or report
// code stops a label run as well as a sheet run.
QString MemberReportFile(const TMemberSheetAnswers& answers) {
    if (answers.Type == mrtGroupedByEmployer && !answers.AllEmployers && answers.Employer.isEmpty())
        throw EReportSetupError(QStringLiteral("You must select an employer first."));
    if (answers.Type == mrtGroupedByReportCode && answers.ReportCode.isEmpty())
        throw EReportSetupError(QStringLiteral("You must select a report code first."));
    if (answers.Labels) {
        const QString layout = LabelFormatFile(answers.LabelFormat);
        // Swaps the four characters of ".mrw" for the report code ending: "Memlabl3.mrw" becomes
        // "Memlabl3RC.mrw". Each layout therefore needs such a twin, and its name must keep a
        // four-character extension.
        if (answers.Type == mrtGroupedByReportCode)
            return layout.left(layout.size() - 4) + QStringLiteral("RC.mrw");
        return layout;
    }
    switch (answers.Type) {
    case mrtSelectedMember: return QStringLiteral("MemSel.mrw");
    case mrtGroupedByEmployer: return QStringLiteral("Employee.mrw");
    case mrtGroupedByReportCode: return QStringLiteral("ReptCd.mrw");
    default: return QString();
    }
}

// Builds the SQL that joins the name parts. In SQL a null part makes the whole concatenation null,
// so a missing MI is turned into one space, and a null suffix fails the <> test and lands in the
// empty else. Ann, B, Lee, Jr gives "Ann B Lee Jr" with the first name first, otherwise "Lee Jr,
// Ann B " with a trailing space.
QString LabelNameExpression(bool firstNameFirst) {
    if (firstNameFirst)
        return QStringLiteral("first_name_mixed || case when (MI is null) or (MI = \"\") then \" \" else (\" \" || MI || \" \") end || "
                              "last_name_mixed || case when name_suffix <> \"\" then \" \" || name_suffix_mixed else \"\" end ");
    return QStringLiteral("last_name_mixed ||  case when name_suffix <> \"\" then \" \" || name_suffix_mixed else \"\" end || \", \" || "
                          "first_name_mixed || case when (MI is null) or (MI = \"\") then \" \" else (\" \" || MI || \" \") end");
}

// Gives the same order of parts as LabelNameExpression for either flag, so the "Name" and "Full
// Name" columns of a label agree.
QString LabelFullNameExpression(bool firstNameFirst) {
    if (firstNameFirst)
        return QStringLiteral("first_name_mixed || case when (MI is null) or (MI = \"\") then \" \" else (\" \" || MI || \" \") end || "
                              "last_name_mixed ||  case when name_suffix <> \"\" then \" \" || name_suffix_mixed else \"\" end");
    return LabelNameExpression(false);
}

// Sorting also moves the column, since the primary belongs at position 0 and the secondary at 1.
void ApplyMemberSorts(TMarlViewerForm& viewer, const TMemberSheetAnswers& answers) {
    const QString primary = SortField(answers, answers.PrimarySortIndex, answers.PrimarySortText);
    if (!primary.isEmpty()) {
        viewer.SetMarloxFieldPosition(primary, 0);
        viewer.SetMarloxSort(primary, mpqSortAscending);
    }
    // No text is passed, so the secondary sort can only be one of the five indexed columns.
    const QString secondary = SortField(answers, answers.SecondarySortIndex, QString());
    // Names are compared after they are resolved. Applying the same column twice would move the
    // primary sort away from position 0.
    if (!secondary.isEmpty() && secondary != primary) {
        viewer.SetMarloxFieldPosition(secondary, 1);
        viewer.SetMarloxSort(secondary, mpqSortAscending);
    }
}

void ApplyMemberReportCriteria(TMarlViewerForm& viewer, const TMemberSheetAnswers& answers) {
    const QDate period = answers.CurrentPeriod;
    // The label layouts know the status column under another name than the sheets do.
    const QString status = answers.Labels ? QStringLiteral("Member_status_code") : QStringLiteral("StatusCode");
    // The heading is edited on sheets only; for labels the call does nothing.
    auto label = [&](const QString& text) {
        if (!answers.Labels)
            viewer.EditReportLabel(QStringLiteral("MemberLabel"), text);
    };
    // The exclusions come before the switch and so apply to each type, even those that add no
    // filter of their own.
    ExcludingFlags(viewer, answers);
    switch (answers.Type) {
    case mrtAllMembers:
    case mrtSelectedMember: break;
    case mrtActiveMembers:
        Filter(viewer, status, mrwIsEqual, QStringLiteral("A"));
        Filter(viewer, QStringLiteral("Dues PaidThruDate"), mrwISGE, DateToText(EndOfMonthsBefore(period, 1)));
        label(QStringLiteral("Active Members"));
        break;
    case mrtMembersInArrears:
        Filter(viewer, status, mrwIsEqual, QStringLiteral("A"));
        // The list holds the lower bound first, then the upper one.
        Filter(viewer, QStringLiteral("Dues PaidThruDate"), mrwIsBetween,
               QStringList{DateToText(EndOfMonthsBefore(period, 3)), DateToText(EndOfMonthsBefore(period, 1))});
        label(QStringLiteral("Members in Arrears"));
        break;
    case mrtDelinquentMembers:
        Filter(viewer, status, mrwIsEqual, QStringLiteral("A"));
        Filter(viewer, QStringLiteral("Dues PaidThruDate"), mrwIsBetween,
               QStringList{DateToText(EndOfMonthsBefore(period, 6)), DateToText(EndOfMonthsBefore(period, 4))});
        label(QStringLiteral("Delinquent Members"));
        break;
    case mrtDroppedMembers:
        Filter(viewer, status, mrwIsEqual, QStringLiteral("A"));
        // Strictly less, because the period six months back is already the lower bound of the
        // delinquent range.
        Filter(viewer, QStringLiteral("Dues PaidThruDate"), mrwIsLT, DateToText(EndOfMonthsBefore(period, 6)));
        label(QStringLiteral("Dropped Members"));
        break;
    case mrtGroupedByEmployer:
        // One employer is filtered by its code. With all employers, labels leave out the code
        // "BLANK", while the sheet gets no employer filter.
        if (!answers.AllEmployers)
            Filter(viewer, QStringLiteral("Employer_Code"), mrwIsEqual, answers.Employer);
        else if (answers.Labels)
            Filter(viewer, QStringLiteral("Employer_Code"), mrwIsNotEqual, QStringLiteral("BLANK"));
        Filter(viewer, status, mrwIsEqual, QStringLiteral("A"));
        break;
    case mrtGroupedByReportCode:
        if (answers.ActiveMembersOnly)
            Filter(viewer, QStringLiteral("StatusCode"), mrwIsEqual, QStringLiteral("A"));
        Filter(viewer, QStringLiteral("Report_Code"), mrwIsEqual, answers.ReportCode);
        break;
    }
    // Labels end here: they get the name expressions and sorts but not the local and period
    // headings set below.
    if (answers.Labels) {
        viewer.SetMarloxExpression(QStringLiteral("Name"), LabelNameExpression(answers.FirstNameFirst), false);
        viewer.SetMarloxExpression(QStringLiteral("Full Name"), LabelFullNameExpression(answers.FirstNameFirst), false);
        ApplyMemberSorts(viewer, answers);
        return;
    }
    ApplyMemberSorts(viewer, answers);
    viewer.EditReportLabel(QStringLiteral("LocalLabel"), QStringLiteral("Local Union: ") + answers.LocalNumber);
    viewer.EditReportLabel(QStringLiteral("PeriodLabel"), QStringLiteral("Period: ") + MonthYear(period));
}

// The outer parentheses make the select a single value, which lets ApplyServicePinCriteria place
// it inside MOD(...).
QString ServicePinYearsExpression(const QDate& awardDate) {
    // A date is made of digits and separators only: it cannot end the quoted text.
    return QStringLiteral("(select * from get_age_in_years(Member_1.Initiation_Date, \"") + DateToText(awardDate) +
           QStringLiteral("\"))");
}

void ApplyServicePinCriteria(TMarlViewerForm& viewer, const QDate& awardDate, const QString& localNumber) {
    const QString years = ServicePinYearsExpression(awardDate);
    viewer.SetMarloxExpression(QStringLiteral("Sort"), years, false);
    // Holds the remainder, not a yes or no: 25 years gives 0, 27 years gives 2.
    viewer.SetMarloxExpression(QStringLiteral("MultOf5"), QStringLiteral("MOD(") + years + QStringLiteral(", 5)"), false);
    viewer.EditReportLabel(QStringLiteral("AwardLabel"), QStringLiteral("Award Date: ") + DateToText(awardDate));
    viewer.EditReportLabel(QStringLiteral("LocalLabel"), QStringLiteral("Local Union: ") + localNumber);
}

// Falls back to the first layout for an index outside the list, as LabelFormatFile does.
QString ServicePinLabelFile(int formatIndex) {
    static const QStringList files = {"ServPinlabl3.mrw", "ServPinlabl2.mrw", "ServPinlabt1.mrw", "ServPinlabct.mrw"};
    return files.value(formatIndex, files.first());
}

// A ticked criterion whose list is empty is skipped, so it does not narrow the report. The local
// and ZIP criteria have no such check and are applied with whatever text they hold.
void ApplyCustomMemberSelection(TMarlViewerForm& viewer, const TCustomMemberSelection& s) {
    if (s.ReportCode && !s.ReportCodeCondition.isEmpty()) {
        // Replaces the column by a test for each member: rdb$database supplies a single row, so
        // the select yields 'True' when a matching code exists and null otherwise, and the filter
        // below keeps the 'True' rows. The condition is joined after AND as it stands, so one with
        // an OR at its top level needs its own parentheses.
        viewer.SetMarloxExpression(
            QStringLiteral("REPORT_CODE"),
            QStringLiteral("(Select 'True' From rdb$database where exists (select * from MEMBER_CODE mc where "
                           "mc.MEMBER_TABLE_ID = MEMBER_1.MEMBER_TABLE_ID AND ") +
                s.ReportCodeCondition + QStringLiteral("))"),
            false);
        Filter(viewer, QStringLiteral("REPORT_CODE"), mrwIsEqual, QStringLiteral("True"));
    }
    if (s.Status && !s.Statuses.isEmpty())
        Filter(viewer, QStringLiteral("StatusCode"), mrwIsEqual, s.Statuses);
    if (s.Local)
        Filter(viewer, QStringLiteral("Local_code"), mrwIsEqual, s.LocalText);
    if (s.Type && !s.Types.isEmpty())
        Filter(viewer, QStringLiteral("MemberType"), mrwIsEqual, s.Types);
    if (s.PaidThru) {
        static const TOldMarlOperator operators[] = {mrwIsEqual, mrwIsGT, mrwIsLT};
        // Clamping keeps the index inside the array: -1 acts as "=", 5 as "<".
        Filter(viewer, QStringLiteral("Dues PaidThruDate"), operators[std::clamp(s.PaidThruOperator, 0, 2)],
               DateToText(s.PaidThruPeriod));
    }
    if (s.Zip) {
        if (s.ZipThru)
            Filter(viewer, QStringLiteral("Zip"), mrwIsBetween, QStringList{s.ZipFrom, s.ZipTo});
        else
            Filter(viewer, QStringLiteral("Zip"), mrwIsEqual, s.ZipFrom);
    }
    if (s.Employer && !s.Employers.isEmpty())
        Filter(viewer, QStringLiteral("Employer_code"), mrwIsEqual, s.Employers);
    if (s.Class && !s.Classes.isEmpty())
        Filter(viewer, QStringLiteral("Class"), mrwIsEqual, s.Classes);
    // Set whatever was ticked, even when no filter was added.
    viewer.EditReportLabel(QStringLiteral("MemberLabel"), QStringLiteral("Selected Members"));
}

namespace {

// Only last name and member type are named differently in the label layouts. An index outside 0 to
// 5, such as the default -1 of the secondary sort, means no sort.
QString VoterSortField(int index, bool labels) {
    switch (index) {
    case 0: return labels ? QStringLiteral("LastName") : QStringLiteral("Last_Name_mixed");
    case 1: return QStringLiteral("SSN");
    case 2: return QStringLiteral("CardNumber");
    case 3: return labels ? QStringLiteral("MemberType") : QStringLiteral("Member_Type_Code");
    case 4: return QStringLiteral("Zip");
    case 5: return QStringLiteral("Employer_code");
    default: return QString();
    }
}

}  // namespace

void ApplyVoterCriteria(TMarlViewerForm& viewer, const TVoterSheetAnswers& a) {
    Filter(viewer, QStringLiteral("Dues PaidThruDate"), mrwISGE, DateToText(a.DuesPaidThru));
    // With no class ticked there is no filter in either mode, so "Include" with an empty list does
    // not empty the report.
    if (!a.Classes.isEmpty())
        Filter(viewer, QStringLiteral("Class"), a.IncludeClasses ? mrwIsEqual : mrwIsNotEqual, a.Classes);
    if (!a.Statuses.isEmpty())
        Filter(viewer, QStringLiteral("StatusCode"), mrwIsEqual, a.Statuses);
    // 1 filters on "A" and 2 on "BA"; any other value adds no member type filter.
    if (a.MemberSelection == 1 || a.MemberSelection == 2)
        Filter(viewer, a.Labels ? QStringLiteral("MemberType") : QStringLiteral("Member_type_Code"), mrwIsEqual,
               a.MemberSelection == 1 ? QStringLiteral("A") : QStringLiteral("BA"));
}

void ApplyVoterSorts(TMarlViewerForm& viewer, const TVoterSheetAnswers& a) {
    const QString primary = VoterSortField(a.PrimarySort, a.Labels);
    if (!primary.isEmpty()) {
        viewer.SetMarloxSort(primary, mpqSortAscending);
        viewer.SetMarloxFieldPosition(primary, 0);
    }
    const QString secondary = VoterSortField(a.SecondarySort, a.Labels);
    // Skips an empty secondary and one equal to the primary, which would otherwise be moved from
    // position 0 to 1.
    if (!secondary.isEmpty() && secondary != primary) {
        viewer.SetMarloxSort(secondary, mpqSortAscending);
        viewer.SetMarloxFieldPosition(secondary, 1);
    }
}
