#pragma once
// TORVUEXPAdvancedEmployerForm: the employer screen. A form view of one employer (basic information
// with the main office, other offices and personnel, contracts and bonds, notes, worksites with their
// contacts, and the read-only employees view) and a grid view of all employers. Every detail data
// set writes a posted row to its table at once; the rules of a new employer, a new code, the delete
// and the merge are TEmployerRecord's.
#include "components/entry/MainEntry.h"
#include "records/RecordsExport.h"
#include "records/controls/LookupCellDelegate.h"

#include <QString>
#include <memory>
#include <vector>

class QCheckBox;
class QListWidget;
class TCustEmployerContactWebUserEditorForm;
class TCustEmployerWebUserEditorForm;
class QAction;
class QComboBox;
class QMenu;
class QGroupBox;
class QPushButton;
class TDataSource;
class TDBPictureEdit;
class TMasterParamsLink;
class TSpareFieldBoxes;
class TFieldPopup;
class TDefaultSizeSplitters;
class TNoSecurityPropertySaver;
class TDBLookupCombo;
class QSplitter;
class TtvnDBGrid;
class TtvnDBLookupDlg;
class TtvnDocumentManager;
class TtvnSQLDataSet;

class OSTRIVO_RECORDS_EXPORT TORVUEXPAdvancedEmployerForm : public TMainEntryForm {
    Q_OBJECT
    // The column the grid view's employers are listed by (empty: by code); kept per user.
    Q_PROPERTY(QString EmployerSortOrder READ EmployerSortOrder WRITE SetEmployerSortOrder)
public:
    explicit TORVUEXPAdvancedEmployerForm(QWidget* owner = nullptr);
    ~TORVUEXPAdvancedEmployerForm() override;

    // An employer code, or "SEARCH", "SEARCHANDGO", "NONE".
    void GetEmpRecord(const QString& target);
    // The main window's Employers item: the grid of employers.
    Q_INVOKABLE void ShowGridView();
    QString CurrentEmployerCode() const;
    bool HasEmployer() const;
    QString EmployerSortOrder() const { return employerSortField_; }
    // A column the grid view does not offer is ignored; an open grid view is listed again.
    void SetEmployerSortOrder(const QString& fieldName);

    // --- the screen's virtual operations
    virtual void RefreshRequestList(bool rebuild);
    virtual QString GetDefaultEmployerCode() { return {}; }
    virtual void AfterContactAccountCreated();
    virtual void SetLetterSelection();
    virtual void FillWebPersonnelList();
    virtual void SetUpWebAccountPage();
    virtual void BeforeEmployeeReport() {}
    void UpdateButtonState() override;
    // The form registry's "SEARCH" / "SEARCHANDGO", or an employer code as the first value.
    void GetFormRecord(const QString& action, const QStringList& valueList) override;

    // --- data
    std::unique_ptr<TtvnSQLDataSet> EmployerSDS, MainOfficeSDS, OtherOfficeSDS, PersonnelSDS, ContractSDS, BondSDS, NoteSDS,
        WorksiteSDS, WorksiteContactSDS, FlagSDS, EmployeesSDS, RequestsSDS, NoRehireSDS, CustomSDS;
    std::unique_ptr<TDataSource> MainOfficeSource, OtherOfficeSource, PersonnelSource, ContractSource, BondSource, NoteSource,
        WorksiteSource, WorksiteContactSource, FlagSource, EmployeesSource, RequestsSource, NoRehireSource, CustomSource;
    TtvnDBLookupDlg* EmployerSearchDialog = nullptr;
    bool FilterContactsByWorksite = false;
    int GracePeriod = 15;
    QString DefaultOfficeType = QStringLiteral("MAIN");

    // --- pages and controls
    QWidget* OfficesPage = nullptr;
    QWidget* ContractsPage = nullptr;
    // "Other Offices" over the personnel and the contracts over the bonds; "Return to default size
    // settings" gives both their designed heights again.
    QSplitter* OfficesSplitter = nullptr;
    QSplitter* ContractsSplitter = nullptr;
    TDefaultSizeSplitters* SizeSplitters = nullptr;
    // The layout kept per user, read when the screen first shows and written when it goes: the
    // grids' columns, "Active Only", the employers' sort order and the splitter heights.
    TNoSecurityPropertySaver* LayoutPropertySaver = nullptr;
    QWidget* NotesPage = nullptr;
    QWidget* WorksitesPage = nullptr;
    QWidget* EmployeesPage = nullptr;
    QWidget* FlagsPage = nullptr;
    // The custom local fields of EMPLOYER_CUSTOM, eleven to a box.
    QWidget* SparePage = nullptr;
    // The field pop-up of every data control: "What is this Field?" (the table and column behind it).
    TFieldPopup* FieldPopup = nullptr;
    // "Enter/Edit Lookup Values" on the document-type list.
    QMenu* LookupTablePopup = nullptr;
    QAction* EnterEditLookupValues1 = nullptr;
    TSpareFieldBoxes* SpareBoxes = nullptr;
    QWidget* DocumentsPage = nullptr;
    TtvnDocumentManager* DocumentManager = nullptr;
    QWidget* RequestsPage = nullptr;
    QWidget* NoRehirePage = nullptr;
    // The Web page: by option "WebEmployerAccountType" the employer's account, or the primary contacts'.
    QWidget* WebPage = nullptr;
    QListWidget* WebPersonnelList = nullptr;
    TCustEmployerWebUserEditorForm* WebEditorForm = nullptr;
    TCustEmployerContactWebUserEditorForm* EmployerContactWebUserEditorForm = nullptr;
    TDBPictureEdit* EmployerCodeEdit = nullptr;
    QPushButton* CodeButton = nullptr;
    TDBPictureEdit* PublishedNameEdit = nullptr;
    QComboBox* StatusCombo = nullptr;
    TDBPictureEdit* Address1Edit = nullptr;
    TDBPictureEdit* Address2Edit = nullptr;
    TDBPictureEdit* CityEdit = nullptr;
    // The main office's state: StateEdit is the edit of the lookup combo StateLookup.
    TDBPictureEdit* StateEdit = nullptr;
    TDBLookupCombo* StateLookup = nullptr;
    TDBPictureEdit* ZipEdit = nullptr;
    TDBPictureEdit* PhoneEdit = nullptr;
    TDBPictureEdit* FaxEdit = nullptr;
    TtvnDBGrid* OtherOfficeGrid = nullptr;
    TtvnDBGrid* PersonnelGrid = nullptr;
    QPushButton* AddPersonnelButton = nullptr;
    QPushButton* ContactButton = nullptr;
    TtvnDBGrid* ContractGrid = nullptr;
    QPushButton* AddContractButton = nullptr;
    TtvnDBGrid* BondGrid = nullptr;
    TtvnDBGrid* NoteGrid = nullptr;
    QPushButton* AddNoteButton = nullptr;
    TtvnDBGrid* WorksiteGrid = nullptr;
    QPushButton* AddWorksiteButton = nullptr;
    QPushButton* EditWorksiteButton = nullptr;
    TtvnDBGrid* WorksiteContactGrid = nullptr;
    TtvnDBGrid* EmployeeGrid = nullptr;
    QPushButton* EmployeeCountButton = nullptr;
    QPushButton* EmployeeReportButton = nullptr;
    QComboBox* EmployeeSortCombo = nullptr;
    TtvnDBGrid* FlagGrid = nullptr;
    QPushButton* AddFlagButton = nullptr;
    TtvnDBGrid* RequestGrid = nullptr;
    TtvnDBGrid* NoRehireGrid = nullptr;
    QPushButton* LetterButton = nullptr;
    QPushButton* MergeButton = nullptr;
    QPushButton* NotificationButton = nullptr;
    QPushButton* ReportButton = nullptr;
    QPushButton* NewRequestButton = nullptr;
    QPushButton* EnvelopeButton = nullptr;
    QCheckBox* GridViewCB = nullptr;
    QCheckBox* ActiveOnlyCB = nullptr;

    // --- event handlers
    void FindButtonClickEmployer();
    void InsertEmployerClick();
    void DeleteEmployerClick();
    void SaveEmployerClick();
    void RevertEmployerClick();
    void CodeButtonClick();
    void ContactButtonClick();
    void AddDetailRow(TtvnSQLDataSet& detail, TtvnDBGrid* grid, const QString& focusField);
    void MergeButtonClick();
    void NotificationButtonClick();
    void GridViewCBClick();
    // "Active Only": the grid view's list follows it.
    void ActiveOnlyCBClick();
    // A click on a title of the grid view: the employers are listed by that column from now on.
    void MainGridTitleClick(const QString& fieldName);
    void EmployeeCountClick();
    // Opens the member screen on the employee.
    void EmployeeGridDblClick();
    // "New Rqst": a new job request of the employer on the request screen; the employer screen comes
    // back to the front when none was made.
    void NewRequestButtonClick();
    // The request of the row, in detail on the request screen.
    void RequestGridDblClick();
    // The address label of the employer and its main office ("Individual Labels", Times 12).
    void EnvelopeButtonClick();
    void WebPersonnelChosen();
    // The built-in employee list of the employer on the device (the "Reports" printer from the button).
    void PrintEmployeeReport(class QPagedPaintDevice& device);

protected:
    void FormShow(QObject* sender) override;
    bool CloseQuery() override;

private:
    void BuildPages();
    // The custom local fields, from the columns of EMPLOYER_CUSTOM.
    void BuildSpareFields();
    // Lookup combos in the code columns of the detail grids.
    void InstallLookupColumns();
    // The code and description of each row `sql` reads for the employer shown (:EMPLOYER_CODE).
    std::vector<TLookupCellDelegate::TChoice> EmployerChoices(const QString& sql) const;
    void BuildDataSets();
    void SetUpDocuments();
    void PageChanged();
    void LoadEmployer(const QString& code);
    void OpenDetails();
    // The detail sets the person edits, each written when its row is posted.
    std::vector<TtvnSQLDataSet*> EditableDetails() const;
    void PostDetails();
    void CancelDetails();
    // A worksite posted without its code: OK keeps editing, Cancel discards the row.
    bool WorksiteMayPost();
    QString AllEmployersSQL() const;
    // The column of the grid view's designed columns named `fieldName` (any case); empty when none.
    QString EmployerListColumn(const QString& fieldName) const;
    void ShowSortInCombo();
    std::vector<std::unique_ptr<TMasterParamsLink>> detailLinks_;
    QString chosenCode_;
    QString employerSortField_;
};
