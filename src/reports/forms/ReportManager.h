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
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class TCustomMemberSelectForm;
class QComboBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QRadioButton;
class QTimeEdit;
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
    // "Custom List", its pop-up entry and "Edit Custom List": the custom report list, without its tabs.
    void ReportListButtonClick() override { EditCustomReportList(false); }
    QString SetupReport(TReportRun& run, const QString& fullName) override;

    // Shows the member selection dialog; true for OK. Tests answer it here.
    std::function<bool(TCustomMemberSelectForm&)> RunMemberSelect;
    // The member search "Select Member": the member chosen, nothing when cancelled. Tests answer it here.
    struct TFoundMember {
        QString MemberId;
        int MemberTableId = 0;
    };
    std::function<std::optional<TFoundMember>()> RunMemberSearch;
    // The financial statement's payment-code dialog; tests answer it here.
    std::function<void()> RunPaymentCodeSelection;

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
    QRadioButton *ShortCallAllBooksRadio, *ShortCallSingleBookRadio, *ShortCallSingleNumberRadio;
    QComboBox *ShortCallBookLookup, *ShortCallBookNumberLookup;
    // The service pin sheet.
    QDateEdit* TargetDatePicker;
    QRadioButton *WDReportRadio, *WDLabelsRadio;
    QComboBox* WDLabelFormatCombo;
    // The address and SSN change sheet.
    QDateEdit* AddSSNDatePicker;
    // The notes sheet.
    QRadioButton *NotesSingleMemberRadio, *NotesCustomGroupRadio, *NotesAllRadio;
    QComboBox* NotesPrimarySortCombo;
    // The financial statement sheet.
    QComboBox *FinSortCombo, *FinSelectionCombo, *FinLabelFormatCombo;
    QRadioButton *FinLabelsRadio, *FinReportRadio, *FinAllDatesRadio, *FinRangeRadio;
    QDateEdit *FinStartDate, *FinEndDate;
    // The registration list sheet; the hidden label remembers the book.
    QComboBox *RegListBookLookup, *RegListBookNumberLookup, *RegListApplicantsCombo, *RegListSortCombo;
    QRadioButton *RegListSingleNumberRadio, *RegListAllNumbersRadio;
    QLabel* InvisibleBookLabel;
    // The jobs available sheet.
    QRadioButton *JobsOneBookRadio, *JobsAllBooksRadio;
    QComboBox* JobsBookLookup;
    QCheckBox* AssignJobIDsCheck;
    // The re-registration, employer request, employee, between-dates, historical and month sheets.
    QSpinBox* ReRegNumPast;
    QComboBox *ReqDlg, *EmpleeSort;
    QLabel* ReqCaptionLabel;
    QComboBox *EmployeeEmployerLookup, *EmployeeSortCombo;
    QDateEdit *BeginDatePicker, *EndDatePicker;
    QProgressBar* ProgressBar1;
    QDateEdit* HistoricalDatePicker;
    QTimeEdit* HistoricalTimePicker;
    QComboBox *HistoricalBookLookup, *HistoricalBookNumberLookup;
    QDateEdit* WhatMonthSpinner;
    // The paid-thru sheets of listed reports, and the year sheet.
    QWidget *BeforePaidThru, *PaidThruEqual, *PaidThru, *PaidThruThisOrAfter, *YearSheet;
    QDateEdit *BeforePaidThruSpin, *PaidThruSpinner, *DeadlinePicker, *tvnDBPeriodSpin1, *PaidThruMinimumSpinner;
    QSpinBox* YearSpin;
    // The custom tab.
    QPushButton *NewReportButton, *EditReportButton, *EditCustomListButton;

protected:
    // The window offers no batch group of its own: saved batches run through the automatic report
    // batches.
    void FormShow() override;
    // Keeps the user's "Exclude Archived Records" and active tab for the next time.
    void FormClose() override;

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
    // The active tab's list takes the keyboard, on its first report when none is chosen.
    void FocusReportList();
    void HideNameColumn();
    QString OpenSwitchedReport(TReportRun& run, const QString& fileName);
    void FillBookLookups();
    void FillBookNumbers(QComboBox* numbers, const QString& book);
    // A book chosen on the registration-list or historical sheet: its numbers only.
    void BookCloseUp(QComboBox* books, bool asIfChanged = false);
    void FillRequestLookup();
    QString LocalNumber() const;
    std::optional<TFoundMember> SearchMember();
    std::optional<TCustomMemberSelection> AskCustomSelection();
    // Shows the message and focuses the control; true when there was one (the run ends quietly).
    bool RequiredChoiceMissing(const QString& message, QWidget* control);

    static QString OptionText(const QString& name);
    static QDate OptionDate(const QString& name);
    // The first two columns of each row of a code list.
    std::vector<std::pair<QString, QString>> CodeRows(const QString& sql) const;
    void LoadWindowState();
    void StoreWindowState();

    bool lookupsFilled_ = false;
    bool booksFilled_ = false;
    std::vector<std::pair<QString, QString>> bookNumbers_;
};
