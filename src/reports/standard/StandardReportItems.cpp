/*
 * Holds the table of built-in reports and copies it into a report control. DeclareStandardReports
 * first makes sure the tabs exist, then adds one list item per table row, whose group names one of
 * those tabs. The table is built once and shared by reference, so a new built-in report needs only
 * a new row.
 */
#include "reports/standard/StandardReportItems.h"

#include "components/printing/tvnReportControl.h"

#include <QTreeWidget>

#include <QStringList>

const std::vector<TStandardReportItem>& StandardReportItems() {
    // Shortens the rows: batch printing is allowed and the printer name stays empty unless a row
    // says otherwise. The values fill TStandardReportItem by position, so their order must follow
    // the order of its fields.
    auto item = [](const char* name, const char* file, const char* group, const char* sheet, bool batch = true,
                   const char* printer = "") {
        return TStandardReportItem{QString::fromLatin1(name), QString::fromLatin1(file), QString::fromLatin1(group),
                                   QString::fromLatin1(sheet), batch, QString::fromLatin1(printer)};
    };
    // Built on the first call and kept until the program ends, which is why callers may hold the
    // returned reference. A row's group must be spelled exactly as in StandardReportGroups; the
    // rows use Members and Referral, and Custom starts without a built-in report.
    static const std::vector<TStandardReportItem> items = {
        item("Member Reports", "Member.mrw", "Members", "Member"),
        item("Address Change", "AddressChange.mrw", "Members", "AddSSNChgSheet"),
        item("Member Notes", "MemNotes.mrw", "Members", "NotesSheet"),
        item("IO Job Classification", "MemberIOClass.mrw", "Members", "DefaultSheet"),
        item("Service Pin", "servpin.mrw", "Members", "WhatDateSheet"),
        item("SSN Change", "SSNChange.mrw", "Members", "AddSSNChgSheet"),
        item("Voter Eligibility", "VoteElig.mrw", "Members", "VoterEligSheet"),
        item("Member Financial Statements", "Memfin.mrw", "Members", "FinStmtSheet"),
        item("Registration List - Summary", "Reglist.mrw", "Referral", "RegListSheet"),
        item("Registration List - Detail", "RegListDetail.mrw", "Referral", "RegListSheet"),
        item("Jobs Available", "Request.mrw", "Referral", "JobsAvSheet"),
        item("Re-Registration List", "ReReg.mrw", "Referral", "ReRegSheet"),
        item("Employer Request - Employee", "Emplee.mrw", "Referral", "EmpleeTabSheet"),
        item("Employer List", "ActiveContractorList.mrw", "Referral", "DefaultSheet"),
        item("Short Call", "ShortCall.mrw", "Referral", "ShortCallSheet"),
        item("Employee", "Employee.mrw", "Referral", "EmployeeSheet"),
        item("IO Job Class Code", "IOClass.mrw", "Members", "DefaultSheet"),
        item("Yearly Summary", "Yearly.mrw", "Members", "BetweenDatesSheet"),
        item("Diff in Dues 2016", "Difference in Dues - 2016.mrw", "Members", "DefaultSheet", false),
        item("Historical Registration List", "RecreatedRegList.rtm", "Referral", "HistoricalRegListSheet"),
        item("Monthly Membership Summary", "Monthly Membership Statistics.mrw", "Members", "WhatMonthSheet", false, "Reports"),
        item("Diff in Dues 2023", "Difference in Dues - 2023.mrw", "Members", "DefaultSheet", false),
        item("Diff in Dues 2017", "Difference in Dues - 2017.mrw", "Members", "DefaultSheet", false),
    };
    return items;
}

QStringList StandardReportGroups() { return {QStringLiteral("Members"), QStringLiteral("Referral"), QStringLiteral("Custom")}; }

void DeclareStandardReports(TtvnReportControl& control) {
    for (const QString& name : StandardReportGroups()) {
        // A tab that already exists is kept with its caption, so a repeated call does not add it
        // twice.
        if (control.ReportGroupList().GetItemByName(name))
            continue;
        TtvnReportGroupItem* group = control.ReportGroupList().Add();
        group->Name = name;
        group->Caption = name;
    }
    // Reports have no such test: a new item is added for each row on each call, so a control
    // should be given them once.
    for (const TStandardReportItem& declared : StandardReportItems()) {
        TtvnReportListItem* item = control.ReportList().Add();
        // Name and report name both come from the row's name.
        item->SetName(declared.Name);
        item->SetReportName(declared.Name);
        item->SetFileName(declared.FileName);
        item->UseAutoHeader = false;
        item->AllowBatch = declared.AllowBatch;
        item->PrinterName = declared.PrinterName;
        item->SetReportGroup(declared.Group);
        item->SetTabSheetName(declared.Sheet);
    }
}
