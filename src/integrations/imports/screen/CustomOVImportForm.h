#pragma once
// The generic import screen "Import files into the database": the person chooses a process from the
// list, gives its input and file, and runs it; the screen shows the import file, explains the file
// format the process expects, and prints or browses the exceptions of the last run. It carries the
// run options and the batch selection of the generic member update; descendants list their own
// processes.
#include "framework/forms/Entry.h"
#include "integrations/IntegrationsExport.h"
#include "integrations/imports/engine/GenericMemberUpdate.h"
#include "integrations/imports/process/tvnProcessController.h"
#include "integrations/imports/viewer/tvnExceptionViewer.h"

#include <QStringList>
#include <memory>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class TDatabase;
class TGenericSetupData;
class TSetupGridDelegate;
class TtvnDBGrid;
class TtvnDBNavigator;
class TtvnDBPeriodSpin;

// The text of the "Import File Specifications" popup for a process.
OSTRIVO_INTEGRATIONS_EXPORT QString ImportFileSpecifications(TtvnProcessController* controller);

// Copies the PROCESS_FIELD rows of one generic update process to others, optionally deleting theirs
// first, in one transaction.
OSTRIVO_INTEGRATIONS_EXPORT void CopyProcessFields(TDatabase& database, const QString& fromSubcode,
                                                   const QStringList& toSubcodes, bool deleteExisting);

class OSTRIVO_INTEGRATIONS_EXPORT TCustomOVImportForm : public TEntryForm {
    Q_OBJECT
public:
    explicit TCustomOVImportForm(QWidget* owner = nullptr);
    ~TCustomOVImportForm() override;

    TtvnProcessList* ProcessList;
    QListWidget* ProcessListBox;
    QStackedWidget* UserPageControl;
    QWidget* NoProcessPage;
    QWidget* NoUserInputPage;
    QWidget* GenericUpdatePage;
    QLabel* FileNameLabel;
    QLineEdit* FileNameEdit;
    QPushButton* BrowseButton;
    TtvnProgressPanel* ImportProgressPanel;
    QPushButton* ProcessButton;
    QPushButton* ReportButton;
    QPushButton* ViewFileButton;
    QPushButton* ViewTestButton;
    QPushButton* InfoButton;
    QPushButton* DuplicateButton;
    QPushButton* CloseButton;
    TtvnExceptionViewer* ExceptionViewer;

    // The generic member update.
    TtvnProcessController* GenericUpdateProcessController;
    TtvnProcessCreationController* GenericCreationController;
    TtvnProcessExceptionController* GenericExceptionController;
    TtvnActionController* GenericActionController;
    TGenericMemberUpdate* GenericUpdate() const { return generic_.get(); }
    QCheckBox* MakeAuditCheck;
    QCheckBox* MakeChangesCheck;
    QRadioButton* SingleRecordsRadio;
    QRadioButton* BatchRadio;
    QCheckBox* ShowExceptionsCheck;
    QCheckBox* ClearImportCheck;
    QCheckBox* OnlyMyProcessesCheck;
    QTableWidget* BatchGrid;
    QPushButton* DeleteBatchesButton;
    // The exception kinds with their Include ticks.
    QTableWidget* ExceptionKindGrid;
    // "Batch Information: ": the transaction batch a run makes.
    QLineEdit* BatchNameEdit;
    TtvnDBPeriodSpin* BatchPeriodSpin;
    QDateEdit* BatchDateEdit;
    QComboBox* BatchOwnerCombo;
    QComboBox* BatchTypeCombo;
    TtvnDBPeriodSpin* ChargePeriodSpin;
    QDateEdit* ChargeDateEdit;
    // Today's date, the chosen item's description and the ticked batches' sub-codes.
    void ShowGenericBatchName();
    // Date now, the period of today, the charge period one monthly period before, owner the
    // logged-in user.
    void ResetBatchInformation();
    // "Process Setup" and "Field Setup": the generic update's processes with their fields, and the
    // field catalogue, edited in their grids and written by their navigators.
    TGenericSetupData& SetupData() const { return *setup_; }
    TtvnDBNavigator* ProcessNavigator;
    TtvnDBGrid* ProcessSetupGrid;
    TSetupGridDelegate* ProcessSetupEditors;
    // The current process's PROCESS_FIELD rows.
    TtvnDBNavigator* ProcessFieldNavigator;
    TtvnDBGrid* ProcessFieldGrid;
    TSetupGridDelegate* ProcessFieldEditors;
    QPushButton* AddFieldsButton;
    QPushButton* CopyFieldsButton;
    TtvnDBNavigator* FieldSetupNavigator;
    TtvnDBGrid* FieldSetupGrid;
    TSetupGridDelegate* FieldSetupEditors;
    // Open the pages' data sets on the update connection (kept open with their pending edits when
    // they are).
    void RefreshProcessSetup();
    void RefreshFieldSetup();
    // Reads the current process's fields again.
    void RefreshProcessFields();
    // The sub-code of the current process (empty while it is new).
    QString CurrentSetupSubcode() const;

    bool ExecuteDone = false;

    // Fills the list from ProcessList (descendants add their items first).
    void FillProcessList();
    // Chooses the list's line (-1: none).
    void ChooseProcess(int row);
    virtual void UpdateImportButtons();
    virtual bool CanProcess();
    virtual void ProcessClick();
    virtual void ReportClick();
    void InfoClick();
    void ViewImportFileClick();
    // Imports the named file into the process's import data set as a trial; false (with the error
    // shown) when it cannot.
    bool RunImportTest();
    // The trial import shown in a grid.
    virtual void ViewImportTestClick();
    // The batches that have staged records (the generic update's selection list).
    void RefreshBatchList();
    virtual void ShowProcessExceptions(QObject* sender);
    // The generic update's exceptions as "Generic Exception Report.mrw" of the standard report folder,
    // its pipelines "MemberInfoPL", "ImportInfoPL" and "ExceptionDetailPL" fed from the run's member
    // info, import info and exception detail; previewed, with the print dialog from the preview.
    virtual void PrintGenericExceptionReport();
    // Asks, then deletes the staged records of the ticked batches.
    void DeleteSelectedBatches();

protected:
    void FormCreate(QObject* sender) override;
    // The connection runs and their checks use (the program's update connection).
    TDatabase* UpdateDatabase() const;
    void PrepareGenericSheet();
    void ShowExceptionKinds();
    // Reads the batch grid's ticks and the option boxes into the generic update.
    void ReadGenericOptions();
    QWidget* ButtonRow;

private:
    void BuildGenericPage();
    void BuildSetupPages(QTabWidget* tabs);
    // The grids and navigators let go of the setup data before it goes.
    void UnbindSetupPages();
    void BuildBatchInformation(QBoxLayout* layout, QWidget* parent);
    std::unique_ptr<TGenericMemberUpdate> generic_;
    std::unique_ptr<TGenericSetupData> setup_;
};
