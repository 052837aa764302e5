#pragma once
// Runs the per-record exception tests of a batch process and collects every exception in an in-memory
// data set (member, running number, code, type, description, details, record description), so that a
// run goes on past failing records and shows them all at the end.
#include "components/ComponentsExport.h"
#include "components/process/tvnIndexedSheep.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>

class TtvnProcessExceptionController;

// The test of one kind of exception: it decides whether the record raises the exception and whether
// testing and processing go on.
using TtvnExceptionTestEvent = std::function<void(QObject* sender, bool& canContinueTesting, bool& canContinueProcessing,
                                                  bool& createException, QString& addedMessage)>;
using TtvnExceptionEvent = std::function<void(QObject* sender, QString& addedMessage)>;

class OSTRIVO_COMPONENTS_EXPORT TtvnProcessException : public TtvnCustomIndexedSheepComponent {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TtvnProcessException(QObject* owner = nullptr);

    int ExceptionCode = 0;
    QString ExceptionType;
    QString UserMessage;
    TtvnExceptionTestEvent OnTest;
    TtvnExceptionEvent OnExecute;

    TtvnProcessExceptionController* Controller() const;
    // OnExecute (which may change the message), then this item's exception row; false (with the
    // unexpected-error row) when that raised.
    bool Execute(const QString& additionalInfo);
    // Runs the test as one step of the controller's Execute: true without a test; otherwise whether
    // testing may go on. Raises the silent abort when processing may not.
    bool ExecuteWithTest();
};

class OSTRIVO_COMPONENTS_EXPORT TtvnProcessExceptionController : public TtvnCustomIndexedComponentShepherd {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TtvnProcessExceptionController(QObject* owner = nullptr);
    ~TtvnProcessExceptionController() override;

    QString GetSheepName() const override { return QStringLiteral("Exception"); }
    const QMetaObject* GetSheepClass() const override { return &TtvnProcessException::staticMetaObject; }

    bool SingleExceptionMode = false;
    std::function<void(QObject* sender)> OnDisplay;
    // May replace the description of the record an exception row is added for.
    std::function<void(QString& recordDescription)> OnGetSourceRecordDescription;
    // The member of the record being processed.
    int MemberTableID = 0;
    int ExceptionCount = 0;
    // The running number of the current record's exceptions.
    int ExceptionNumber = 0;

    // The exception data set of the run (made by CreateExceptionDataset, owned here).
    TClientDataSet* Dataset() const { return dataset_.get(); }
    // The records being processed; forgotten when freed.
    TDataSet* SourceDataset() const { return source_.DataSet(); }
    void SetSourceDataset(TDataSet* dataSet) { source_.SetDataSet(dataSet); }

    void CreateExceptionDataset();
    // Finds the source's name and member id fields (each may be missing).
    void InitializeSourceDataset();
    void AddException(int mtid, int exceptionCode, const QString& exceptionType, const QString& userMessage,
                      const QString& addedMessage);
    // The tests of the current record; raises the silent abort when a test forbids further processing.
    bool Execute();
    // Types must be unique ("Duplicates not allowed").
    void PrepareExceptionLookup();
    void ClearExceptionLookup();
    TtvnProcessException* GetExceptionByType(const QString& exceptionType);
    void Display();

    // Adds the row of an error raised inside a test or an item's execution.
    void AddUnexpectedError(const QString& message);

private:
    // Runs one item's test; true when the walk goes on.
    bool RunTest(TtvnProcessException& item, bool& stopTesting);
    QString RecordDescription();

    std::unique_ptr<TClientDataSet> dataset_;
    TDataSource source_;
    TField* lastNameField_ = nullptr;
    TField* firstNameField_ = nullptr;
    TField* miField_ = nullptr;
    TField* suffixField_ = nullptr;
    TField* memberIdField_ = nullptr;
    std::map<QString, TtvnProcessException*> byType_;
    bool lookupPrepared_ = false;
};
