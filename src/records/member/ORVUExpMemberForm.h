#pragma once
// TORVUExpMemberForm: the edition layer of the member screen. It binds the member's data sets (the
// member row, its one-to-one satellites MEMBER_UNION, MEMBER_OTHER and MEMBER_CUSTOM, its phones,
// relations, report codes and notes) to the pages and the assistants, and hands nearly every event
// to its member helper, which holds the screen's rules. Each member screen has a helper of its own,
// so two open member screens never share state.
//
// The leaves (TMemberForm, TMemberForm2) build the layout: the controls below are theirs.
#include "records/RecordsExport.h"
#include "platform/data/Money.h"
#include "records/member/CustomOVMemberFormNew.h"

#include <QPointer>

#include <QString>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QTableWidget;
class TDBCheckBox;
class TDBMemo;
class TDBPictureEdit;
class TMasterParamsLink;
class TSpareFieldBoxes;
class TMemberLookupValues;
class TDBLookupCombo;
class TMemberLookupDisplay;
class IDistrictHost;
class TMemberOrganizingPage;
class TMemberChargesPanel;
class TMemberHistoryPage;
class TMemberHoursPage;
class TMemberReferralPage;
class TMemberJobHistoryPage;
class TMemberOutputsMenu;
class QVBoxLayout;
class TORVUMemberHelperForm;
class TtvnBatchSQLDataset;
class TtvnDataSource;
class TtvnImage;
class TtvnNotesHelper;
class TtvnDocumentManager;
class TtvnSQLDataSet;

class OSTRIVO_RECORDS_EXPORT TORVUExpMemberForm : public TCustomOVMemberFormNew {
    Q_OBJECT
public:
    explicit TORVUExpMemberForm(QWidget* owner = nullptr);
    ~TORVUExpMemberForm() override;

    // --- data sets and their sources
    std::unique_ptr<TtvnBatchSQLDataset> MemberSDS;
    std::unique_ptr<TtvnBatchSQLDataset> MemberUnionBDS;
    std::unique_ptr<TtvnBatchSQLDataset> MemberOtherBDS;
    std::unique_ptr<TtvnBatchSQLDataset> MemberCustomBDS;
    std::unique_ptr<TtvnBatchSQLDataset> MemberPhoneBDS;
    std::unique_ptr<TtvnBatchSQLDataset> MemberRelationBDS;
    std::unique_ptr<TtvnBatchSQLDataset> MemberNoteBDS;
    std::unique_ptr<TtvnSQLDataSet> MemberCodeSDS;
    std::unique_ptr<TtvnBatchSQLDataset> MemberSequenceBDS;
    // The member's dues standing: opened for the member after each search, closed before it.
    std::unique_ptr<TtvnBatchSQLDataset> MemberChargeStatusBDS;
    // The member's transactions and last membership activity, details of the payment history page.
    std::unique_ptr<TtvnSQLDataSet> MemberTransSDS;
    std::unique_ptr<TtvnBatchSQLDataset> LastActivityBDS;
    TtvnDataSource* MemberUnionSource = nullptr;
    TtvnDataSource* MemberOtherSource = nullptr;
    TtvnDataSource* MemberCustomSource = nullptr;
    TtvnDataSource* MemberPhoneSource = nullptr;
    TtvnDataSource* MemberRelationSource = nullptr;
    TtvnDataSource* MemberNoteSource = nullptr;
    TtvnDataSource* MemberCodeSource = nullptr;
    TtvnDataSource* MemberDivisionSource = nullptr;
    TtvnDataSource* MemberChargeStatusSource = nullptr;
    TtvnDataSource* MemberTransSource = nullptr;
    TtvnDataSource* LastActivitySource = nullptr;

    // --- the helper and the notes helper
    std::unique_ptr<TORVUMemberHelperForm> Helper;
    TtvnNotesHelper* NotesHelper = nullptr;

    // --- controls of the layout (made by the leaf)
    QWidget* LocalTab = nullptr;
    // The custom fields: seven group boxes, eleven fields to a box, and the spare page of the boxes
    // that go on neither the basic nor the local page.
    QWidget* Sparetab = nullptr;
    TSpareFieldBoxes* CustomFields = nullptr;
    // "Enter/Edit Lookup Values" behind the lookup combos, the skills and the report codes.
    TMemberLookupValues* LookupValues = nullptr;
    TMemberOrganizingPage* OrganizingPage = nullptr;
    QWidget* NoteSheet = nullptr;
    QWidget* OrgTab = nullptr;
    QWidget* PhotoIDTabSheet = nullptr;
    // "Online Forms": the member's submitted online forms, read-only; shown only with the option
    // FormStackEnabled.
    QWidget* FormStackSheet = nullptr;
    QTableWidget* FormStackGrid = nullptr;
    void RefreshOnlineForms();
    QWidget* HistorySheet = nullptr;
    // "&Referral": the member's registrations on the out-of-work books and their activities.
    QWidget* ReferralSheet = nullptr;
    TMemberReferralPage* ReferralPage = nullptr;
    // "&Job History": the member's employment history and its commands.
    QWidget* JobHistorySheet = nullptr;
    TMemberJobHistoryPage* JobHistoryPage = nullptr;
    // The "Reports" button with the member's outputs.
    TMemberOutputsMenu* OutputsMenu = nullptr;
    // The member's mailing label.
    void LabelButtonClick() override;
    QWidget* GrievanceSheet = nullptr;
    QPushButton* GrievanceFormButton = nullptr;
    QPushButton* NewGrievanceButton = nullptr;
    QWidget* HoursTab = nullptr;
    QPushButton* bbWrkHrsRpt = nullptr;
    // The work-hours grid and its commands, on HoursTab.
    std::unique_ptr<TMemberHoursPage> HoursPage;
    // Puts the work-hours grid and its commands on HoursTab (made by the leaf's layout).
    void SetupHoursPage(QVBoxLayout& layout);
    // Re-reads the member's work hours of the hours charge code (option "HoursTrackingChargeCode");
    // the page shows only when the office names that code.
    void RefreshMemberHours();
    QGroupBox* gbBasic = nullptr;
    QGroupBox* gbContact = nullptr;
    QGroupBox* gbEmployment = nullptr;
    QGroupBox* gbFinancial = nullptr;
    QGroupBox* gbORVU = nullptr;
    QGroupBox* gbEmploymentHistoryDetails = nullptr;
    TDBPictureEdit* SSNEdit = nullptr;
    TDBPictureEdit* HomePhoneEdit = nullptr;
    TDBPictureEdit* MobilePhoneEdit = nullptr;
    TDBPictureEdit* WorkPhoneEdit = nullptr;
    TDBPictureEdit* Address1Edit = nullptr;
    TDBPictureEdit* Address2Edit = nullptr;
    // "Enforce Address Format Restrictions" (checked at start), in the address lines' pop-up menus.
    QAction* EnforceAddressFormat = nullptr;
    // The charge status on the financial group box.
    TDBPictureEdit* BasicPaidThruDBEdit = nullptr;
    TDBPictureEdit* WorkPaidThruDBEdit = nullptr;
    TDBPictureEdit* DBCountEdit = nullptr;
    TDBPictureEdit* InitFeeEdit = nullptr;
    TDBPictureEdit* DiffFeeEdit = nullptr;
    // What the member owes now, on the basic page.
    TMemberChargesPanel* ChargesPanel = nullptr;
    // The payment history page and its commands.
    TMemberHistoryPage* HistoryPage = nullptr;
    TtvnDBGrid* TransHistoryGrid = nullptr;
    TDBPictureEdit* LastActivityEdit = nullptr;
    QPushButton* bbEdit = nullptr;
    QPushButton* PrevButton = nullptr;
    QPushButton* NextButton = nullptr;
    QCheckBox* cbGridView = nullptr;
    QCheckBox* cbMultiSelect = nullptr;
    QMenu* SortPopup = nullptr;
    QAction* SortLastName = nullptr;
    QAction* SortSSN = nullptr;
    QAction* SortEmployeeID = nullptr;
    QAction* EditReadOnlyFields1 = nullptr;
    TtvnDBGrid* PhonesGrid = nullptr;
    TtvnDBGrid* RelationsGrid = nullptr;
    TtvnDBGrid* CodeGrid = nullptr;
    QPushButton* EditCodesButton = nullptr;
    // The worksite button beside the first page's worksite edit.
    QPushButton* BasicWorksiteButton = nullptr;
    // The first page's employer and job class lookups ("EmployerEdit" and "JobClassEdit" are their
    // edits) and their display choices.
    TDBLookupCombo* EmployerLookupComboDlg = nullptr;
    TDBLookupCombo* JobClassLookupComboDlg = nullptr;
    TMemberLookupDisplay* LookupDisplay = nullptr;
    QPushButton* AuditButton = nullptr;
    TtvnDBGrid* DivisionGrid = nullptr;
    // The district of the current division row's type: chosen from the districts set up for it, or
    // cleared. The host asks; null is the screen's own dialogs.
    QPushButton* DivisionEditButton = nullptr;
    QPushButton* DivisionClearButton = nullptr;
    IDistrictHost* DistrictHost = nullptr;
    void IMHEditMemberDivision();
    void IMHClearPoliticalDivision();
    TtvnDBGrid* NotesGrid = nullptr;
    TtvnDBNavigator* NotesNavigator = nullptr;
    TtvnDBNavigator* PhonesNavigator = nullptr;
    QComboBox* NotesFilterCombo = nullptr;
    QCheckBox* cbPriorityNotes = nullptr;
    QCheckBox* cbHotNoteFilter = nullptr;
    TDBMemo* NoteMemo = nullptr;
    TtvnImage* PhotoID = nullptr;
    TtvnImage* SmallImage = nullptr;
    QLabel* NoValidPhotoLabel = nullptr;
    QPushButton* AddPhotoButton = nullptr;
    QPushButton* RemovePhotoButton = nullptr;
    // The documents page: the member's documents and web links, with the link to the membership
    // activity each belongs to.
    QWidget* DocumentsSheet = nullptr;
    // "Web": the member's portal account, its editor made on the page's first show.
    QWidget* WebSheet = nullptr;
    QWidget* WebUserEditor = nullptr;
    TtvnDocumentManager* DocumentManager = nullptr;
    QAction* LinkDocumentAction = nullptr;
    QAction* UnlinkDocumentAction = nullptr;
    QAction* EmailDocumentAction = nullptr;

    // --- what the helper keeps on the screen
    QString HoursTrackingChargeCode;
    TMoney BeforeEditAMount;
    TMoney TotalOwed;
    QString MemberSystemCouncil;
    bool FWeMadeForm = false;
    // The editing lock is open.
    bool UserInEdit = false;
    int LastRegNumber = 0;
    bool DoHotReferralNotes = false;
    bool DoHotDuesNotes = false;
    bool TranSSelectedLoaded = false;
    int LocalColumnsOnSecondary = 0;
    int LocalColumnsOnBasic = 0;
    QPointer<QWidget> TargetLookup;
    QPointer<QWidget> TargetControl;

    // --- operations of this layer
    // Refused for a user without access to member records.
    void GetMainRecord(TtvnDBLookupDlg* SearchDialog, const QString& FieldName, const QString& SearchAction) override;
    // Inserts a new member: the plain insert, then the new-member entry (the key shown before, or
    // MemberRecord::kNoMemberShown).
    void InsertButtonClick() override;
    // The member deletion dialog, and its choice carried out.
    void DeleteButtonClick() override;
    void SaveButtonClick(QObject* sender) override;
    void CancelButtonClick() override;
    void RevertButtonClick() override;
    void RefreshButtonClick() override;
    // The member's own dialogs: report codes, field changes, the audit history of a paid-through date
    // ("D" dues, "W" working dues), the payment codes of tax statements.
    void EditCodesButtonClick();
    void FieldChangesClick();
    void PaidThruHistoryClick(const QString& chargeCode, const QString& displayName);
    void PaymentCodesClick();
    // "Grievance Form" and "New Grievance" of the grievances page, and the work-hours report: the
    // grievance screen and the report writer are not in this build yet, and the buttons say so by name.
    void GrievanceFormClick();
    void NewGrievanceClick();
    void WorkHoursReportClick();
    // A double click on the top panel or the notice opens the data-surgery tool on the member, for
    // the checked SYSDBA only; the tool is not in this build yet, and says so.
    void DataSurgeryShortcut();
    // The ZIP's plus-4 is split off while the address is verified and joined back after.
    void VerifyAddressButtonClick() override;
    // The picture masks of the two address lines on or off; switching them off tells the person that
    // addresses are still to be entered in mixed case.
    void EnforceAddressFormatToggled(bool enforce);
    // The pop-up menu of an address line: the edit's own commands and the format switch; the edit
    // owns it.
    QMenu* AddressLineMenu(TDBPictureEdit* edit);
    void FindButtonClick() override;
    void UpdateButtonState() override;
    void SetFormInactive() override;
    void AfterSearch() override;
    void AfterMemberFormCreate() override;
    void BeforeApplyMemberChanges() override;
    void AfterAuditedSave() override;
    void AfterMemberChangesWritten() override;
    void SaveChanges() override;
    void MainPageControlChange() override;
    void MainGridDblClick() override;
    void MainGridTitleButtonClick(const QString&) override {}
    virtual void PrintLetter();
    // Builds the custom-field group boxes of MEMBER_CUSTOM (once) and puts them in columns on the
    // basic, local and spare pages by LocalColumnsOnBasic and LocalColumnsOnSecondary.
    virtual void PlaceLocalColumns();

    // "Prev" and "Next": the member before or after the shown one in the chosen order.
    void PrevButtonClick() { MoveInSequence(-1); }
    void NextButtonClick() { MoveInSequence(1); }
    // The order of Prev and Next: "LAST_NAME;FIRST_NAME;MI", "MEMBER_ID" or "EMPLOYEE_ID".
    void ChooseSequence(QAction* item);
    QString SequenceIndexFields() const { return sequenceIndex_; }

    // Every data set of the screen, for rights and closing.
    std::vector<TtvnCustomSQLDataset*> AllDataSets() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormActivate() override;
    void AfterGetMainRecord() override;
    void resizeEvent(QResizeEvent* event) override;
    // The leaves' layout is built by then: binds the controls to the data sets and the helper.
    virtual void BindLayout();

private:
    void CreateDataSets();
    void WireDataSetEvents();
    void SetupNotesHelper();
    void MoveInSequence(int step);

    std::vector<std::unique_ptr<TMasterParamsLink>> detailLinks_;
    QString sequenceIndex_ = QStringLiteral("LAST_NAME;FIRST_NAME;MI");
};
