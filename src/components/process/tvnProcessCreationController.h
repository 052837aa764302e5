#pragma once
// Decides whether a batch run may start and records it: standard tests against the process's last two
// runs in PROCESS_INFORMATION (the same file, the same file time, the same or a later period), the
// process's own creation tests, a warning the person may accept or an error that stops the run; then
// this run becomes the current one and the one before the previous. It also keeps the run's exception
// and source data sets (in the row's blob columns or in files).
//
// The run is recorded in one transaction, and only when the row is still as the checks saw it: when
// another workstation recorded a run of the same process meanwhile, the answer is false and the
// person is told. Any error inside the checks or the recording is shown and stops the run.
#include "components/ComponentsExport.h"
#include "components/process/tvnIndexedSheep.h"
#include "platform/data/DataSource.h"
#include "platform/data/Set.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class TClientDataSet;
class TDatabase;
class TtvnBatchSQLDataset;
class TtvnProcessCreationController;

enum TtvnTestType { ttFileName, ttTimeStamp, ttTransPeriod, ttChargePeriod };
using TtvnTestTypes = TSet<TtvnTestType>;
enum TtvnDatasetStorageMode { dsmField, dsmFile };

using TtvnProcessTestEvent =
    std::function<void(QString& currentMessage, bool& passesTest, TtvnProcessCreationController& controller)>;

class OSTRIVO_COMPONENTS_EXPORT TtvnProcessCreationTest : public TtvnCustomIndexedSheepComponent {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TtvnProcessCreationTest(QObject* owner = nullptr);

    // Whether a failed test still lets the run go on (after the warning).
    bool CanContinue = false;
    QString TestMessage;
    TtvnProcessTestEvent OnTest;
    bool TestDisabled = false;
};

class OSTRIVO_COMPONENTS_EXPORT TtvnProcessCreationController : public TtvnCustomIndexedComponentShepherd {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TtvnProcessCreationController(QObject* owner = nullptr);
    ~TtvnProcessCreationController() override;

    QString GetSheepName() const override { return QStringLiteral("Creation Test"); }
    const QMetaObject* GetSheepClass() const override { return &TtvnProcessCreationTest::staticMetaObject; }

    QString ProcessCode;
    QString ProcessSubCode;
    // Failing one of StandardTests stops the run; failing one of StandardWarnings only warns.
    TtvnTestTypes StandardTests;
    TtvnTestTypes StandardWarnings;
    // The connection the controller makes its process table on (the program's when none).
    TDatabase* Database = nullptr;
    // Warnings never stop the run.
    bool AllowOverride = false;
    // A process table given by the form; forgotten when freed. None: the controller makes its own.
    TtvnBatchSQLDataset* Dataset() const;
    void SetDataset(TtvnBatchSQLDataset* dataSet);
    bool DisableAllTests = false;
    TtvnDatasetStorageMode DatasetStorageMode = dsmField;
    const QString& DatasetStorageFolder() const { return storageFolder_; }
    // Trimmed, and given a trailing folder separator when not empty.
    void SetDatasetStorageFolder(const QString& folder);

    QString UserMessage;
    QDateTime Timestamp;
    QString FileName;
    QDate ChargePeriod;
    QDate TransactionPeriod;
    int WarningCount = 0;

    // Checks and records the run; false stops it. Raises "Problem with Process Information Table: "
    // when the table cannot be opened.
    bool Execute();
    void AddWarning(const QString& text);
    // Opens the process table and positions on the row of the code and subcode.
    bool GetProcessRecord(const QString& code, const QString& subcode);
    // The row exists and its current or previous transaction period is the date.
    bool WasProcessCompleted(const QString& code, const QString& subcode, const QDate& transPeriodDate);

    bool GetCurrentExceptionDataset(TClientDataSet& dataSet);
    bool GetPreviousExceptionDataset(TClientDataSet& dataSet);
    bool GetCurrentSourceDataset(TClientDataSet& dataSet);
    bool GetPreviousSourceDataset(TClientDataSet& dataSet);
    // The run's data set becomes the current one, the stored current the previous one. None clears
    // the current one (field mode). Errors are raised.
    void SaveExceptionDataset(TClientDataSet* dataSet);
    // Only in file mode.
    void SaveSourceDataset(TClientDataSet* dataSet);

private:
    TtvnBatchSQLDataset& OpenProcessTable();
    TtvnBatchSQLDataset& Table();
    QString Alias() const;
    void CreateProcessRow();
    bool EnsureProcessRow();
    void StandardChecks(bool& answer);
    void CreationTests(bool& answer);
    void AskOrRefuse(bool& answer);
    void RecordRun();
    // Writes the table's pending change in one transaction; `seenProcessDate` guards the row.
    void WriteRow(const QVariant* seenProcessDate);
    void CancelPending();
    QString StorageFile(const QString& name) const;
    bool LoadStored(const QString& name, TClientDataSet& dataSet);
    void SaveStored(const QString& kind, TClientDataSet* dataSet);

    TDataSource given_;
    std::unique_ptr<TtvnBatchSQLDataset> own_;
    QString storageFolder_;
    QDateTime fileDate_;
};
