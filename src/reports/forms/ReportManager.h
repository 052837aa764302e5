#pragma once
// The report manager the program opens ("Standard &Reports...", the referral reports, the automatic
// report batches): the catalogue window with the office's built-in standard reports on "Members",
// "Referral" and "Custom", one criteria sheet per kind of question, and the set-up that writes a
// sheet's answers into the report before it runs.
#include "reports/ReportsExport.h"
#include "reports/forms/CustReportManager.h"
#include "reports/standard/MemberReportSetup.h"

#include <QDate>
#include <QStringList>

class QCheckBox;
class TCustomMemberSelectForm;
class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;

class OSTRIVO_REPORTS_EXPORT TReportManagerForm : public TCustomReportManagerForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReportManagerForm(QWidget* parent = nullptr);

    bool DirectoryReportsAllowed() override { return false; }
    // "YEARLY.MRW" (any case) is the standard folder's, unchecked; every other name as the catalogue's.
    QString GetReportFileName(const QString& fileName) override;
    bool IsAdminUser() override { return true; }
    void UpdateRunButtons() override;
    QString SetupReport(TReportRun& run, const QString& fullName) override;

    // Shows the member selection dialog; true for OK. Tests answer it here.
    std::function<bool(TCustomMemberSelectForm&)> RunMemberSelect;

    // The member sheet's answers as they stand.
    TMemberSheetAnswers MemberAnswers() const;

    // Window state.
    QDate CurrentPeriod;
    QStringList ClassStringList, StatusStringList;
    QString WorkingDaysString;
    int MaxShortCallDays = 0;

    // Criteria sheets (pages of DialogPageControl).
    QWidget *Member, *AddSSNChgSheet, *NotesSheet, *WhatDateSheet, *VoterEligSheet, *FinStmtSheet, *RegListSheet,
        *JobsAvSheet, *ReRegSheet, *EmpleeTabSheet, *ShortCallSheet, *EmployeeSheet, *BetweenDatesSheet, *CustomTab,
        *HistoricalRegListSheet, *WhatMonthSheet;
    // The member sheet.
    QComboBox *ReportTypeCombo, *PrimarySortCombo, *SecondarySortCombo, *LabelFormatCombo;
    QRadioButton *MemberReportRadio, *MemberLabelsRadio;
    QCheckBox* FirstNameFirstCheck;
    QStackedWidget* MemberSelectionPages;
    QLabel *StatusValueLabel, *PaidThruValueLabel;
    QRadioButton *SingleMemberRadio, *CustomSelectGroupRadio;
    QRadioButton *AllEmployersRadio, *SingleEmployerRadio;
    QComboBox* EmployerLookup;
    QRadioButton *ActiveMembersOnlyRadio, *SingleReportCodeRadio;
    QComboBox* ReportCodeLookup;
    QCheckBox *cbExcludeArchivedRecords, *cbExcludeBadAddressRecords, *cbExcludeNoMailRecords;
    // The short call sheet.
    QLabel* ShortCallDurationLabel;
    QSpinBox* ShortCallGraceDaysEdit;
    // The voter eligibility sheet.
    QTableWidget *VoterClassGrid, *VoterStatusGrid;
    QDateEdit* DuesPaidThruPeriodSpin;
    QRadioButton *VoterExcludeRadio, *VoterIncludeRadio, *VoterReportRadio, *VoterLabelsRadio;
    QComboBox *VoterPrimarySortCombo, *VoterSecondarySortCombo, *VoterMemberSelectionCombo, *VoterLabelFormatCombo;
    // The service pin sheet.
    QDateEdit* TargetDatePicker;
    // The custom tab.
    QPushButton *NewReportButton, *EditReportButton, *EditCustomListButton;

protected:
    // The window offers no batch group of its own: saved batches run through the automatic report
    // batches.
    void FormShow() override;

private:
    QWidget* AddSheet(const char* name);
    void BuildMemberSheet();
    void BuildShortCallSheet();
    void BuildVoterSheet();
    void BuildCustomTab();
    void BuildSimpleSheets();
    void SheetShown(QWidget* sheet);
    void ReportTypeChanged();
    void MemberFormatChanged();
    void FillVoterGrids();
    void FillLookups();
    bool OnCustomTab() const;
    void HideNameColumn();
    QString OpenSwitchedReport(TReportRun& run, const QString& fileName);

    bool lookupsFilled_ = false;
};
