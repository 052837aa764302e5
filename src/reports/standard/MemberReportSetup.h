#pragma once
// The member reports' criteria: what the member sheet shows for each kind of report, and how its
// answers become the loaded report's filters, sorts and labels (or another report file) before a run.
// The answers reach the report as the viewer's filters, never as SQL text.
#include "reports/ReportsExport.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <stdexcept>

class TMarlViewerForm;

// The kinds of "Select Report:", in the combo's order.
enum TMemberReportType {
    mrtAllMembers,
    mrtActiveMembers,
    mrtMembersInArrears,
    mrtDelinquentMembers,
    mrtDroppedMembers,
    mrtSelectedMember,
    mrtGroupedByEmployer,
    mrtGroupedByReportCode,
};
OSTRIVO_REPORTS_EXPORT QStringList MemberReportTypeNames();
// The four label layouts, in the format combo's order.
OSTRIVO_REPORTS_EXPORT QStringList LabelFormatNames();
OSTRIVO_REPORTS_EXPORT QString LabelFormatFile(int formatIndex);

// The monthly period end of the date `months` calendar months before the period.
OSTRIVO_REPORTS_EXPORT QDate EndOfMonthsBefore(const QDate& currentPeriod, int months);

// What the member sheet shows for a kind of report.
enum TMemberSelectionPage { mspGeneral, mspSelectedMembers, mspByEmployer, mspByReportCode };
struct OSTRIVO_REPORTS_EXPORT TMemberReportTypeView {
    TMemberSelectionPage Page = mspGeneral;
    bool PrimarySortEnabled = false;
    QString PrimarySortText;  // empty: left as it is
    QString StatusText, PaidThruText;
    bool ShowExcludeArchived = true;
};
OSTRIVO_REPORTS_EXPORT TMemberReportTypeView MemberReportTypeView(TMemberReportType type, const QDate& currentPeriod);

class OSTRIVO_REPORTS_EXPORT EReportSetupError : public std::runtime_error {
public:
    explicit EReportSetupError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// The member sheet's answers.
struct OSTRIVO_REPORTS_EXPORT TMemberSheetAnswers {
    TMemberReportType Type = mrtAllMembers;
    bool Labels = false;
    int LabelFormat = 0;
    bool FirstNameFirst = false;
    QString PrimarySortText = QStringLiteral("Membership Type");
    int PrimarySortIndex = 3;
    int SecondarySortIndex = 0;  // -1: none
    bool AllEmployers = true;
    QString Employer;
    bool ActiveMembersOnly = true;
    QString ReportCode;
    bool ExcludeArchived = false, ExcludeBadAddress = false, ExcludeNoMail = false;
    QDate CurrentPeriod;
    QString LocalNumber;
};

// The report file the answers need instead of "Member.mrw"; empty when the loaded one serves.
// Raises EReportSetupError for a required choice left open.
OSTRIVO_REPORTS_EXPORT QString MemberReportFile(const TMemberSheetAnswers& answers);
// Writes the answers into the report loaded in the viewer (after any switch of file). "Selected
// Member" is the caller's: it needs the member search or the custom selection.
OSTRIVO_REPORTS_EXPORT void ApplyMemberReportCriteria(TMarlViewerForm& viewer, const TMemberSheetAnswers& answers);
// The primary sort at position 0, a secondary one that differs from it at position 1.
OSTRIVO_REPORTS_EXPORT void ApplyMemberSorts(TMarlViewerForm& viewer, const TMemberSheetAnswers& answers);
// The two name expressions of the label layouts.
OSTRIVO_REPORTS_EXPORT QString LabelNameExpression(bool firstNameFirst);
OSTRIVO_REPORTS_EXPORT QString LabelFullNameExpression(bool firstNameFirst);

// The service pin report: the years of membership up to the award date as `Sort`, whether they are a
// multiple of five as `MultOf5`, and the award label. The date reaches the expression in the short date
// format of the program, quoted.
OSTRIVO_REPORTS_EXPORT QString ServicePinYearsExpression(const QDate& awardDate);
OSTRIVO_REPORTS_EXPORT void ApplyServicePinCriteria(TMarlViewerForm& viewer, const QDate& awardDate, const QString& localNumber);
// The label layout of the service pin report for the format combo's position.
OSTRIVO_REPORTS_EXPORT QString ServicePinLabelFile(int formatIndex);

// A custom selection of members as the member selection dialog gives it after OK.
struct OSTRIVO_REPORTS_EXPORT TCustomMemberSelection {
    bool Status = false, Local = false, Type = false, PaidThru = false, Zip = false, ZipThru = false, Employer = false,
         Class = false, ReportCode = false, ExcludeArchived = false;
    QStringList Statuses, Types, Employers, Classes;
    QString LocalText, ZipFrom, ZipTo;
    int PaidThruOperator = 0;  // 0 "=", 1 ">", 2 "<"
    QDate PaidThruPeriod;
    // The report-code lookup's condition on "mc" (its codes quoted by the lookup).
    QString ReportCodeCondition;
};
// The member report's custom selection: each ticked criterion as a filter of the loaded report, and
// the member label. Any number of ticked codes is applied.
OSTRIVO_REPORTS_EXPORT void ApplyCustomMemberSelection(TMarlViewerForm& viewer, const TCustomMemberSelection& selection);

// The voter eligibility sheet's answers.
struct OSTRIVO_REPORTS_EXPORT TVoterSheetAnswers {
    bool Labels = false;
    QDate DuesPaidThru;
    bool IncludeClasses = false;  // "Include" (else "Exclude") the ticked classes
    QStringList Classes, Statuses;
    int MemberSelection = 0;  // "A and BA Member Types", "A Member Type Only", "BA Member Type Only"
    int PrimarySort = 0, SecondarySort = -1;  // "Last Name", "SSN", "Card Number", "Membership Type", "Zip Code", "Employer"
};
OSTRIVO_REPORTS_EXPORT void ApplyVoterCriteria(TMarlViewerForm& viewer, const TVoterSheetAnswers& answers);
// The primary sort at position 0; a secondary one that differs from it at position 1.
OSTRIVO_REPORTS_EXPORT void ApplyVoterSorts(TMarlViewerForm& viewer, const TVoterSheetAnswers& answers);
