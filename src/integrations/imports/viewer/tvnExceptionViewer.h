#pragma once
// Shows the exceptions a batch process stored with its current or previous run: through a dialog of
// choices, as a report, or in the browser of grids. The stored exception and source data sets are
// loaded through a creation controller (from PROCESS_INFORMATION or from files); the viewer owns the
// data sets it loaded.
//
// The reports are report-writer reports (".mrw") in the standard or custom report folder, run through
// the report hook the application installs; without one, or without the template, the report is said
// to be not available.
#include "components/process/tvnIndexedSheep.h"
#include "components/process/tvnProcessCreationController.h"
#include "integrations/IntegrationsExport.h"
#include "platform/data/Set.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class TClientDataSet;
class TDatabase;
class TtvnBatchSQLDataset;

enum TtvnExecutionMode { emDialog, emStandardReport, emCustomReport, emDoNothing };
enum TtvnStandardReportType { rmByException, rmByMember };
enum TtvnDialogOption { doBrowser, doStandardReports, doCustomReports, doSorting, doPeriod, doErrorNotice, doEditing };
using TtvnDialogOptions = TSet<TtvnDialogOption>;
enum TtvnPeriodMode { pmCustom, pmCurrent, pmPrevious };

class OSTRIVO_INTEGRATIONS_EXPORT TtvnExceptionReportListItem : public TtvnCustomIndexedSheepComponent {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TtvnExceptionReportListItem(QObject* owner = nullptr);

    QString Description;
    QString TemplateFileName;
    std::function<void()> BeforePrint;
};

class OSTRIVO_INTEGRATIONS_EXPORT TtvnExceptionReportList : public TtvnCustomIndexedComponentShepherd {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TtvnExceptionReportList(QObject* owner = nullptr);

    QString GetSheepName() const override { return QStringLiteral("Exception Report"); }
    const QMetaObject* GetSheepClass() const override { return &TtvnExceptionReportListItem::staticMetaObject; }
};

// What a report run is given: the template, the ordered exception data and the source data, preview
// or print, or the designer.
struct OSTRIVO_INTEGRATIONS_EXPORT TExceptionReportRequest {
    QString TemplateFile;
    TClientDataSet* ExceptionData = nullptr;
    TClientDataSet* SourceData = nullptr;
    // "Process: CODE SUBCODE" and the period, for a "ProcessLabel" of the template.
    QString ProcessLabel;
    bool Preview = true;
    bool Edit = false;
};

// Runs an exception report; the application installs the report writer's runner.
using TExceptionReportRunner = std::function<void(const TExceptionReportRequest&)>;
OSTRIVO_INTEGRATIONS_EXPORT void SetExceptionReportRunner(TExceptionReportRunner runner);

class OSTRIVO_INTEGRATIONS_EXPORT TtvnExceptionViewer : public QObject {
    Q_OBJECT
public:
    explicit TtvnExceptionViewer(QObject* owner = nullptr);
    ~TtvnExceptionViewer() override;

    QString ProcessCode, ProcessSubcode;
    TClientDataSet* SourceDataSet() const { return source_.get(); }
    TClientDataSet* ExceptionDataSet() const { return exceptions_.get(); }
    TDatabase* Database = nullptr;
    TtvnExecutionMode ExecutionMode = emDialog;
    TtvnStandardReportType DefaultStandardReportType = rmByException;
    TtvnExceptionReportListItem* DefaultCustomReport() const { return defaultCustom_; }
    void SetDefaultCustomReport(TtvnExceptionReportListItem* item) { defaultCustom_ = item; }
    TtvnDialogOptions DialogOptions;
    TtvnPeriodMode PeriodMode = pmCustom;
    TtvnExceptionReportList* CustomReportList() const { return reportList_; }
    void SetCustomReportList(TtvnExceptionReportList* list) { reportList_ = list; }
    QString StandardReportDirectory;
    QString CustomReportDirectory;
    TtvnDatasetStorageMode DatasetStorageMode = dsmField;
    QString DatasetStorageFolder;
    // The PROCESS_INFORMATION table handed to the loader (none: the loader makes its own).
    TtvnBatchSQLDataset* ProcessDataset = nullptr;
    QDateTime PeriodDate;

    // By ExecutionMode; true when something was shown.
    virtual bool Execute();
    // Loads the stored data of PeriodMode; false for pmCustom or when nothing is stored.
    bool LoadData();
    bool ShowExceptionDialog();
    void ShowStandardReport(TtvnStandardReportType type, bool preview);
    void EditStandardReport(TtvnStandardReportType type);
    void ShowCustomReport(TtvnExceptionReportListItem& item, bool preview);
    void EditCustomReport(TtvnExceptionReportListItem& item);
    virtual void ShowBrowser();

    // The template of a standard report in the standard folder; of a custom report in the custom
    // folder (which must end with its separator).
    QString StandardTemplatePath(TtvnStandardReportType type) const;
    QString CustomTemplatePath(const TtvnExceptionReportListItem& item) const;
    // The order of the exception rows in a standard report.
    static QString StandardOrder(TtvnStandardReportType type);

private:
    void RunReport(const QString& templateFile, const QString& order, bool preview, bool edit);

    std::unique_ptr<TClientDataSet> source_;
    std::unique_ptr<TClientDataSet> exceptions_;
    QPointer<TtvnExceptionReportListItem> defaultCustom_;
    QPointer<TtvnExceptionReportList> reportList_;
};
