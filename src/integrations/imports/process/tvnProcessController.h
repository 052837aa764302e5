#pragma once
// The runner of a batch process: it asks the person to confirm, collects the process's input, guards
// against running a periodic process twice, optionally fills its data set from an import file, runs
// the per-record exception checks and actions record by record, shows progress and counts, stores the
// run's source and exception data sets and reports completion.
//
// A run owns one transaction on its connection (joining one the caller already has open), committed
// once at its very end, after AfterProcess and the stored data sets; any error that ends the run rolls
// it back and reaches the caller. A refusal (confirmation, input, run guard) ends the run with the
// silent abort before any transaction starts. With an exception controller, each record runs inside a
// save point of the run's transaction: an error in its actions takes back everything the record wrote,
// then becomes an exception row (999, "Unexpected error") and the run goes on; a record that ends well
// (or stops itself with the silent abort) releases its save point and keeps its writes. Without an
// exception controller, that error ends the run.
//
// TtvnImportController fills the data set from a file through the filer, all at once or a record at a
// time, after an optional clean-up pass over the file's lines. TtvnProcessList and TtvnProcessItem are
// the processes an import screen offers.
#include "components/importexport/tvnImportExportFiler.h"
#include "components/process/tvnActionController.h"
#include "components/process/tvnIndexedSheep.h"
#include "components/process/tvnProcessCreationController.h"
#include "components/process/tvnProcessExceptionController.h"
#include "components/process/tvnUserInputController.h"
#include "components/progress/tvnProgressPanel.h"
#include "integrations/imports/convert/tvnDatasetConverter.h"
#include "integrations/IntegrationsExport.h"
#include "platform/data/DataSource.h"
#include "platform/data/Set.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class TDatabase;
class TField;
class TfrmProgress;
class TTransactionScope;

enum TtvnProcessOption { poShowProgress, poManageTransactions, poAskForConfirmation, poShowCompletion };
using TtvnProcessOptions = TSet<TtvnProcessOption>;

// Given one line of the import file, the line to write in its place (an empty one is dropped).
using TAlterRecordFunction = std::function<QString(const QString& line)>;
using TProcessNotifyEvent = std::function<void(QObject* sender)>;

class OSTRIVO_INTEGRATIONS_EXPORT TtvnImportController : public QObject {
    Q_OBJECT
public:
    explicit TtvnImportController(QObject* owner = nullptr);

    // Forgotten when freed.
    TtvnImportExportFiler* ImportExportFiler() const { return filer_; }
    void SetImportExportFiler(TtvnImportExportFiler* filer) { filer_ = filer; }
    TtvnDatasetConverter* DatasetConverter() const { return converter_; }
    void SetDatasetConverter(TtvnDatasetConverter* converter) { converter_ = converter; }
    QString Description;
    bool SingleRecordMode = false;
    TAlterRecordFunction OnCleanRecord;

    // Single-record mode: reads one record (and converts it when a converter is set) and returns
    // whether one was read. Otherwise cleans the file and imports it whole; true. Raises "Import
    // processing requires an ImportExportFiler" without a filer.
    bool Execute();
    // With OnCleanRecord: writes "<file>Cleaned<ext>" beside the file, each line passed through the
    // handler (empty results dropped), and points the filer at it.
    void CleanFile();
    // The name of the cleaned copy of `fileName` (data.txt gives data.txtCleaned.txt).
    static QString CleanedFileName(const QString& fileName);

private:
    QPointer<TtvnImportExportFiler> filer_;
    QPointer<TtvnDatasetConverter> converter_;
};

class OSTRIVO_INTEGRATIONS_EXPORT TtvnProcessController : public QObject {
    Q_OBJECT
public:
    explicit TtvnProcessController(QObject* owner = nullptr);
    ~TtvnProcessController() override;

    QString Title;
    TtvnUserInputController* UserInputController() const { return userInput_; }
    void SetUserInputController(TtvnUserInputController* c) { userInput_ = c; }
    TtvnProcessExceptionController* ExceptionController() const { return exceptions_; }
    void SetExceptionController(TtvnProcessExceptionController* c) { exceptions_ = c; }
    TtvnActionController* ActionController() const { return actions_; }
    void SetActionController(TtvnActionController* c) { actions_ = c; }
    TtvnProcessCreationController* CreationController() const { return creation_; }
    void SetCreationController(TtvnProcessCreationController* c) { creation_ = c; }
    TtvnImportController* ImportController() const { return import_; }
    void SetImportController(TtvnImportController* c) { import_ = c; }
    TtvnProgressPanel* ProgressPanel() const { return panel_; }
    void SetProgressPanel(TtvnProgressPanel* panel) { panel_ = panel; }

    TtvnProcessOptions Options;
    // With poManageTransactions, a transaction the run owns is committed and restarted after every
    // this many records; 0 commits once at the end.
    int CommitInterval = 0;
    // The progress text is refreshed every this many records (and at record 1); 0 for every record.
    int ProgressDisplayInterval = 0;
    // The records to process; forgotten when freed.
    TDataSet* Dataset() const { return dataset_.DataSet(); }
    void SetDataset(TDataSet* dataSet) { dataset_.SetDataSet(dataSet); }
    // The connection whose transaction the run owns (not owned).
    TDatabase* Database = nullptr;
    TProcessNotifyEvent BeforeProcess, AfterProcess, BeforeActions;
    QString ProcessCode, ProcessSubcode;
    // When not 0, the record total instead of the data set's record count.
    int TotalRecords = 0;

    // The time of the first run unless a caller sets it; invalid before.
    const QDateTime& Timestamp() const { return timestamp_; }
    void SetTimestamp(const QDateTime& timestamp) { timestamp_ = timestamp; }
    // The data set's "Member_Table_ID" field, found when the data set is prepared (null when absent).
    TField* MemberTableIDField() const { return memberTableIdField_; }
    int RecordsDone() const { return recordsDone_; }
    int RecordTotal() const { return recordTotal_; }
    // The progress form of the run in progress (null without one).
    TfrmProgress* ProgressForm() const { return progressForm_.get(); }

    // Runs the process; true when it ran to its end. Refusals raise the silent abort.
    bool Execute();

private:
    void Run(std::unique_ptr<TTransactionScope>& scope);
    void RunWholeDataset(std::unique_ptr<TTransactionScope>& scope);
    void RunSingleRecords(std::unique_ptr<TTransactionScope>& scope);
    void PrepareDataset(TDataSet& dataSet);
    void PerRecordStep();
    void AfterRecordStep(std::unique_ptr<TTransactionScope>& scope);
    int CurrentMemberKey() const;
    // An error of the file load or of an action, kept as an exception row when there is an exception
    // controller; otherwise raised again.
    void RecordUnexpected(const std::exception& error, const QString& description);
    void ShowProgressStart();
    void ShowProgressCaption(const QString& caption, const QString& comment);
    void DisplayProgress(bool final);
    void CloseProgress();

    QPointer<TtvnUserInputController> userInput_;
    QPointer<TtvnProcessExceptionController> exceptions_;
    QPointer<TtvnActionController> actions_;
    QPointer<TtvnProcessCreationController> creation_;
    QPointer<TtvnImportController> import_;
    QPointer<TtvnProgressPanel> panel_;
    TDataSource dataset_;
    QDateTime timestamp_;
    TField* memberTableIdField_ = nullptr;
    int recordsDone_ = 0;
    int recordTotal_ = 0;
    std::unique_ptr<TfrmProgress> progressForm_;
};

// One process an import screen offers.
class OSTRIVO_INTEGRATIONS_EXPORT TtvnProcessItem : public TtvnCustomIndexedSheepComponent {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TtvnProcessItem(QObject* owner = nullptr);

    // The text of the screen's process list.
    QString Description;
    // The tab of user input shown when the item is chosen; forgotten when freed.
    QWidget* TabSheet() const { return tabSheet_; }
    void SetTabSheet(QWidget* tab) { tabSheet_ = tab; }
    TtvnProcessController* ProcessController() const { return controller_; }
    void SetProcessController(TtvnProcessController* c) { controller_ = c; }
    // Stored for the screen; the runner does not raise it.
    TProcessNotifyEvent BeforeProcess;
    // Fill the file name with the import folder and FileName when the item is chosen.
    bool ShowFilenameDefault = false;
    // The default file name, and the last one processed.
    QString FileName;

private:
    QPointer<QWidget> tabSheet_;
    QPointer<TtvnProcessController> controller_;
};

class OSTRIVO_INTEGRATIONS_EXPORT TtvnProcessList : public TtvnCustomIndexedComponentShepherd {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TtvnProcessList(QObject* owner = nullptr);

    QString GetSheepName() const override { return QStringLiteral("Import Item"); }
    const QMetaObject* GetSheepClass() const override { return &TtvnProcessItem::staticMetaObject; }

    TtvnProcessItem* CurrentProcess() const { return current_; }
    void SetCurrentProcess(TtvnProcessItem* item) { current_ = item; }

private:
    QPointer<TtvnProcessItem> current_;
};
