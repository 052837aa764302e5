#pragma once
// TCustomOVMainEntryForm: the base of the record entry screen that shows one master record at a
// time on a page control, with its detail rows on further pages. It offers Search, Insert, Delete,
// Save, Cancel, Revert, a table view with filter, sort and count, a mailing label, a photo, address
// verification and the update of the record's political divisions. Descendants fill the page and
// data-set assistants and bind the primary data source.
//
// Search actions are "SEARCH", "SEARCHANDGO" (also when empty), "NONE" or a record key (a whole
// number); any other text is refused. Closing the screen with unsaved changes asks whether to save
// them, discard them or stay.
#include "records/RecordsExport.h"
#include "framework/forms/Entry.h"
#include "components/assistants/tvnDatasetAssistant.h"
#include "components/assistants/tvnPageAssistant.h"

#include <QString>
#include <QStringList>
#include <memory>

class QCheckBox;
class QEventLoop;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class ItvnAddressCorrector;
class TDataSet;
class TMasterParamsLink;
class THeldApply;
class TtvnBatchSQLDataset;
class TtvnDataSource;
class TtvnDBGrid;
class TtvnDBLookupDlg;
class TtvnDBNavigator;
class TtvnImageDisplayHelper;
class TtvnNoticeMemo;
class TtvnSQLSearchComponent;
class TtvnSortComboBox;

class OSTRIVO_RECORDS_EXPORT TCustomOVMainEntryForm : public TEntryForm {
    Q_OBJECT
public:
    explicit TCustomOVMainEntryForm(QWidget* owner = nullptr);
    ~TCustomOVMainEntryForm() override;

    // --- the designed parts
    QWidget* TopPanel = nullptr;
    QWidget* NoticePanel = nullptr;
    TtvnNoticeMemo* NoticeMemo = nullptr;
    QPushButton* Button1 = nullptr;
    QWidget* NotebookPanel = nullptr;
    QTabWidget* MainPageControl = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TableView = nullptr;
    TtvnDBGrid* MainGrid = nullptr;
    QWidget* RightPanel = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* FindButton = nullptr;
    QPushButton* InsertButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* RevertButton = nullptr;
    QPushButton* LabelButton = nullptr;
    QPushButton* VerifyAddressButton = nullptr;
    QPushButton* RefreshButton = nullptr;
    QPushButton* PhotoButton = nullptr;
    QPushButton* bbPhoto = nullptr;
    QPushButton* CloseBtn = nullptr;
    QWidget* QueryPanel = nullptr;
    QCheckBox* QueryCB = nullptr;
    QWidget* QuerySubPanel = nullptr;
    QPushButton* SetFilterButton = nullptr;
    QPushButton* ClearFilterButton = nullptr;
    QPushButton* CountRecordsButton = nullptr;
    QWidget* BottomPanel = nullptr;
    TtvnDBNavigator* MainNavigator = nullptr;
    QToolButton* FormBtn = nullptr;
    QToolButton* TableBtn = nullptr;
    TtvnSortComboBox* tvnSortComboBox1 = nullptr;
    QTimer* FlashTimer = nullptr;

    // --- components
    TtvnDataSource* PrimaryDataSource = nullptr;
    TtvnPageAssistant MainPageAssistant;
    TtvnDatasetAssistant MainDatasetAssistant;
    TtvnDBLookupDlg* MainSearchDlg = nullptr;
    TtvnSQLSearchComponent* MainQueryController = nullptr;
    TtvnImageDisplayHelper* PhotoImageHelper = nullptr;
    std::unique_ptr<TtvnBatchSQLDataset> MemberDivisionBDS;
    // The address corrector of the record (none unless the integrations library provides one).
    std::unique_ptr<ItvnAddressCorrector> MainAddressCorrector;

    // --- published properties
    TDataSet* PrimaryDataset = nullptr;
    QString PrimaryKeyField;
    TtvnDBLookupDlg* DefaultSearchDialog = nullptr;
    TDataSet* DivisionDataset = nullptr;
    TDataSet* PhotoDataset = nullptr;
    QString PhotoDataField;
    bool AutoAddScrollBoxes = false;
    // The page shown after an insert (TabSheet1 when none).
    QWidget* DefaultActivePage = nullptr;

    // --- state
    bool FormActive = false;
    bool IsInserting = false;
    bool IsDeleting = false;
    bool IsSearching = false;
    bool UserPressedSave = false;
    bool KeyChanged = false;
    QString DefaultSearchAction = QStringLiteral("SEARCH");
    bool NoAddressVerificationWarningGIven = false;
    int FlashCount = 0;
    QStringList NoticeMemoSaved;

    // The intervals of the flashing division message (milliseconds): the start and the visible
    // phase, the hidden phase, and the long last phase. Tests shorten them.
    struct TFlashIntervals {
        int Visible = 400;
        int Hidden = 200;
        int Last = 8000;
    };
    static TFlashIntervals& FlashIntervals();

    // --- virtual operations
    virtual bool AskToSaveChanges();
    virtual void VerifyAddressBeforeSave();
    virtual void UpdateDivisions();
    virtual void DeleteDivisions();
    virtual void SaveChanges();
    virtual void SaveAndRequery();
    virtual void GetMainRecord(TtvnDBLookupDlg* SearchDialog, const QString& FieldName, const QString& SearchAction);
    virtual void AfterGetMainRecord() {}
    virtual void AfterSearch();
    virtual void BeforeSearch();
    virtual void RefreshCaption() {}
    virtual void SetFormActive();
    virtual void SetFormInactive();
    virtual void UpdateButtonState();

    // Saves this screen's pending changes (after checking the address); other screens call it before
    // they act on the record.
    void VerifyAddressAndApplyUpdates();

    // --- the button handlers
    virtual void FindButtonClick();
    virtual void InsertButtonClick();
    virtual void DeleteButtonClick();
    virtual void SaveButtonClick(QObject* sender);
    virtual void CancelButtonClick();
    virtual void RevertButtonClick();
    // Re-reads the screen; other screens call it after they changed the record.
    virtual void RefreshButtonClick();
    virtual void LabelButtonClick();
    virtual void VerifyAddressButtonClick();
    virtual void bbPhotoClick();
    void QueryCBClick();
    void SetFilterButtonClick();
    void ClearFilterButtonClick();
    void CountRecordsButtonClick();
    void FormBtnClick();
    void TableBtnClick();
    virtual void MainGridDblClick();
    virtual void MainGridTitleButtonClick(const QString& fieldName);
    virtual void MainPageControlChange();
    void FlashTimerTimer();

    // Shows a message in the notice memo for a while, then the memo's own lines again and a refresh;
    // waits, processing window messages, until the flashing is over.
    void FlashMessage(const QString& message);
    bool InTableView() const;
    // Lets go of every data source that the form's data-aware controls, grids, navigators and search
    // dialogs are bound to (before the form's data sets and sources go).
    void DetachDataControls();
    // The primary data set is open with at least one record.
    bool HasRecords() const;

protected:
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    bool CloseQuery() override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    // Runs a handler of a control; an error is shown, and a silent abort ends it quietly.
    void Guarded(const std::function<void()>& handler);
    // The primary data set's rows carry MEMBER_TABLE_ID (their divisions are the member's).
    virtual bool RecordHasMemberKey() const;
    // Closes the primary data set before a statement replaces its rows while it is open. The
    // platform's data set tells its controls nothing of fields made anew when it was closed and opened
    // with its controls switched off (as the search does), so they would keep the fields of before.
    void CloseForRequery();
    // The optional "Save changes?" question, then the data-set assistant's write; with `written`
    // the changes are accepted by the caller after its transaction committed.
    void ApplyPrimaryChanges(THeldApply* written);
    // Stores one district of the record in the division data set.
    void StoreDivision(const QString& divisionType, const QString& district, const QString& state);

private:
    void BuildLayout();
    void DropGrids();
    void SetActiveFromRecords();
    QEventLoop* flashLoop_ = nullptr;
    std::unique_ptr<TMasterParamsLink> divisionLink_;
};
