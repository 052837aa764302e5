#pragma once
// TJRRequestForm ("Request Form"): the employers' job requests. Two faces: the list of the open
// requests (or of all requests of a date range) and one request in detail on the Basic, Notes,
// Documents and Dispatches pages, where the clerk creates, copies, saves, reverts and deletes
// requests and edits the worksite, report-to location, skills, conditions and call-by-name list.
// The screen holds controls only: the rules are TRequestScreenRules, its questions go through Host.
#include "referral/ReferralExport.h"
#include "referral/requests/JRMainEntry.h"
#include "platform/data/ClientDataSet.h"
#include "referral/requests/RequestGrid.h"
#include "referral/requests/RequestScreenRules.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QTableWidget;
class ITypeAheadTimer;
class TShellContext;
class TDataSource;
class TSkillConditionEntryDlg;
class TFieldPopup;
class TNoSecurityPropertySaver;
class TtvnDocumentManager;

enum TFormMode { fmAll, fmIndividual, fmAllOpenAndClosed };

// Lets "What is this Field?" read the request screen's plain controls (installed by the referral
// library).
OSTRIVO_REFERRAL_EXPORT void RegisterRequestFieldReader();

class OSTRIVO_REFERRAL_EXPORT TJRRequestForm : public TJRMainEntryForm {
    Q_OBJECT
public:
    // On the program's data module; a test may pass a context of its own.
    explicit TJRRequestForm(QWidget* owner = nullptr, TShellContext* context = nullptr);
    ~TJRRequestForm() override;

    // --- what other screens call
    // "SEARCH" / "SEARCHANDGO": the request search; "NONE": nothing; else a JOB_REQUEST_TABLE_ID.
    Q_INVOKABLE virtual void GetReqRecord(const QString& targetID);
    // A new request of the employer (the employer search without one); false unless one was made.
    Q_INVOKABLE virtual bool CreateNewRequest(const QString& myEmployerCode, const QString& myEmployerName);
    Q_INVOKABLE void bbToggleClick();
    // The list of requests is showing (not one request in detail).
    Q_INVOKABLE bool ListPageShowing() const { return FormMode != fmIndividual; }
    void SetFormControlsForMode();

    TFormMode FormMode = fmAll;
    bool NewRecord = false;
    bool RefreshNeeded = false;
    bool UserSelectedBook = false;
    bool UserSelectedShortCall = false;
    bool ConditionChange = false;

    std::unique_ptr<IRequestHost> Host;
    // The type-ahead timer of the skills and conditions dialog (the Qt timer unless a test sets one).
    std::function<std::unique_ptr<ITypeAheadTimer>()> MakeTypeAheadTimer;
    // Runs on each skills or conditions dialog before it is shown modally (tests drive it here).
    std::function<void(TSkillConditionEntryDlg&)> OnCheckListShown;

    // --- the request being shown and its last saved state
    const TJobRequest& Request() const { return saved_; }
    // The request as the controls show it now.
    TJobRequest ReadControls() const;
    // Something differs from the last save, or the request was just created and not yet saved.
    bool RequestDataPending() const;
    // The controls, notes, report-to address or contact differ from the last save.
    bool RequestDataChanged() const;

    // --- operations behind the buttons
    void FindClick();
    void NewClick();
    // Raises what the save refused (the row stays as edited).
    void SaveRequest();
    // Before the screen closes or shows another request: a request New made and nobody touched is taken
    // away again; any other pending change is saved.
    void LeaveRequest();
    void SaveClick();
    void RevertClick();
    void DeleteClick();
    void CopyClick();
    void RefreshClick();
    void ReportClick();
    void ViewAllRequestsClick();
    void ViewOpenRequestsClick();
    void ShowSelectedRequest();
    // The member of the Dispatches page's row on the member screen.
    void ShowDispatchedMember(int row);
    virtual void EditRequestSkills(QChar key);
    virtual void EditRequestConditions(QChar key);
    virtual void SetConditionDialogCaption(TSkillConditionEntryDlg& dialog);
    // The call-by-name list: the member search, replacing the current member or adding one.
    bool InsertOrUpdateNameHireRecord(bool doInsertEdit);
    void DeleteNameHireRecord();
    virtual bool CanCreateNewRequest() { return true; }
    virtual void InitializeRequestScreen();
    virtual void FocusBookLookup();
    virtual void EnableReportToDetails(bool enabled);
    virtual void UpdateContactEditState();
    // The contact dialog: a contact of the employer, or a new one.
    void ChooseContactClick();
    // "Edit Worksite Details" of the worksite, and a new worksite of the employer for the worksite or
    // the report-to location, through the worksite editor.
    void EditWorksiteDetailsClick();
    void NewWorksiteClick(bool forReportTo);
    void EditContactNameClick();

    // --- controls
    QLabel* ListLabel;
    QWidget* ListPage;
    TRequestGrid* ListGrid;
    QMenu* ListPopup;
    QAction* ViewAllRequests1;
    QAction* ViewOpenRequests1;
    QWidget* BasicPage;
    QWidget* NotesPage;
    QWidget* DocumentsPage;
    QWidget* DispatchesPage;
    QLineEdit* EmployerEdit;
    QLineEdit* RequestIDEdit;
    QComboBox* BookCombo;
    QMenu* BookPopup;
    QAction* SortByCode1;
    QAction* SortByDescription1;
    QComboBox* JobClassCombo;
    QDateEdit* StartDateEdit;
    QLineEdit* DurationEdit;
    QCheckBox* StrikeCB;
    QCheckBox* ShortCallCB;
    QComboBox* WorksiteCombo;
    QComboBox* ReportToCombo;
    QMenu* WorksitePopup;
    QAction* EditWorksiteDetails1;
    QAction* NewWorksite1;
    QMenu* ReportToPopup;
    QAction* NewReportToWorksite1;
    QComboBox* RegionCombo;
    QLineEdit* RateEdit;
    QLineEdit* RequestedEdit;
    QLineEdit* FilledEdit;
    QComboBox* JobTypeCombo;
    QComboBox* ShiftTypeCombo;
    QComboBox* StatusCombo;
    QLineEdit* ReportInTimeEdit;
    QDateEdit* RequestDateEdit;
    // The report-to location's address, edited in place, and the contact to report to.
    QLineEdit* ReportToDescriptionEdit;
    QLineEdit* ReportToPhoneEdit;
    QLineEdit* ReportToAddress1Edit;
    QLineEdit* ReportToAddress2Edit;
    QLineEdit* ReportToCityEdit;
    QLineEdit* ReportToStateEdit;
    QLineEdit* ReportToZipEdit;
    QLineEdit* ReportToPlus4Edit;
    QLineEdit* ReportToCountyEdit;
    QLineEdit* ReportToFaxEdit;
    QLineEdit* ContactPersonEdit;
    QPushButton* ContactBtn;
    QMenu* ContactPopup;
    QAction* EditContactName1;
    QLineEdit* ContactPhoneEdit;
    QLineEdit* ContactEmailEdit;
    TRequestGrid* SkillGrid;
    QPushButton* SkillEditBtn;
    TRequestGrid* ConditionGrid;
    QPushButton* ConditionEditBtn;
    TRequestGrid* ByNameGrid;
    QPushButton* ByNameBtn;
    QLineEdit* CommentEdit;
    TRequestGrid* NotesGrid;
    TRequestGrid* DispatchGrid;
    TtvnDocumentManager* JobRequestDocumentManager;
    // "What is this Field?" on a right click of any of the request's controls.
    TFieldPopup* FieldPopup = nullptr;
    // The columns behind the controls (no rows): what the field pop-up reads of each control.
    TClientDataSet RequestFieldsDS;
    std::unique_ptr<TDataSource> RequestFieldsSource;
    // The request's key as the documents panel's master.
    TClientDataSet RequestKeyDS;
    std::unique_ptr<TDataSource> RequestKeySource;
    QPushButton* FindBtn;
    QPushButton* NewBtn;
    QPushButton* SaveBtn;
    QPushButton* RevertBtn;
    QPushButton* DeleteBtn;
    QPushButton* CopyBtn;
    QPushButton* ReportBtn;
    QPushButton* RefreshBtn;
    QPushButton* ToggleBtn;
    // Hidden: they do nothing in this system.
    QPushButton* PrintBtn;
    QPushButton* DispatchBtn;
    // Keeps the grids' column layouts and the book sort per user and workstation: restored when the
    // screen is made, stored when it closes.
    TNoSecurityPropertySaver* RequestPropertySaver = nullptr;
    // The employer search of a new request asks for employers with a contract.
    bool NewRequestRequireContract = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Runs a button's work so that no exception reaches the event loop: told through the host.
    std::function<void()> Guarded(std::function<void()> work);
    void BuildBasicPage();
    void MakePropertySaver();
    void BuildOtherPages();
    void BindFieldInfo();
    void ShowList();
    void ShowRequest();
    void ShowDetails();
    void FillBooks();
    void FillAddressLists();
    void FillWorksites();
    void SelectCode(QComboBox* combo, const QString& code);
    void BookChosen();
    void JobClassChosen();
    void WorksiteChosen();
    void ReportToChosen();
    void PositionsEdited();
    void EditCheckList(bool skills, QChar key);
    void AddNoteRow();
    std::vector<TRequestNote> ReadNotes() const;
    bool NotesPending() const;
    void BookSortClicked(QAction* item);

    TShellContext* context_;
    std::unique_ptr<IRequestHost> relay_;
    std::unique_ptr<TRequestScreenRules> rules_;
    TJobRequest saved_;
    TJobRequest edited_;  // what the choice handlers changed beside the controls
    std::vector<TRequestNote> notes_;
    TReportToLocation reportTo_;      // as loaded
    TReportToLocation reportToEdit_;  // shown
    bool hasReportTo_ = false;
    TRequestContact contact_;         // as loaded
    TRequestContact contactEdit_;     // with the name edited through "Edit Contact Name"
    void LoadReportToAndContact();
    TReportToLocation ReadReportTo() const;
    TRequestContact ReadContact() const;
    std::vector<TRequestMember> byName_;
    std::vector<TRequestMember> dispatches_;
    std::vector<TRequestListRow> listRows_;
    bool listIsOpenRequests_ = true;
    bool showing_ = false;
    int sortClicks_ = 0;
};
