#pragma once
// The writer the main window reaches quick reports through: the viewer's folders, output, exports
// and query-field SQL, and new and edited queries through the query designer. Creating and editing
// reports open the report designer on the viewer's report.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/builder/QueryBuilderEngine.h"
#include "querywriter/model/DataModelRebuild.h"
#include "shell/mainwindow/reports/ReportDispatch.h"

#include <functional>
#include <memory>

class TMarlViewerForm;
class TmpqDataModel;
class TmrwReport;

class OSTRIVO_QUERYWRITER_EXPORT TViewerReportWriter : public TQueryWriterReportWriter {
public:
    TViewerReportWriter();
    ~TViewerReportWriter() override;

    void UpdateFolders(const TReportFolders& folders) override;
    bool ViewerExists() const override;
    QString NewQuickReport(TNewQuickReport kind, bool addAutoHeader) override;
    void EditQuickReport(const QString& reportFile, bool addAutoHeader) override;
    void OutputQuickReport(const QString& reportFile, bool preview, bool addAutoHeader, bool readOnly) override;
    void ExportQuickReport(const QString& reportFile, const QString& exportFile, TtvnReportAction format) override;
    QString NewQuery() override;
    void EditQuery(const QString& queryFile) override;
    // Rebuilt from the database and saved; a model already read is read again from the file.
    void RebuildDataModel(const QString& dataModelFile) override;
    // The data-model window on the program's model; only an accepted change is saved to the model
    // file (without the portal's table).
    void EditDataModel(const QString& dataModelFile) override;
    QString SQLFromQueryFields(const QString& queryText, const QString& queryFile, bool askForParams) override;
    bool OpenQuickReport(const QString& fileName, bool fullPathName, bool suppressErrorMessage) override;
    bool SetQuickReportFilter(const QString& field, int filterNum, TOldMarlOperator op, const QStringList& values,
                              const QString& filterText, bool useExplicitFilterNumber) override;
    bool DeleteQuickReportFilter(const QString& field) override;
    bool EditQuickReportLabel(const QString& labelName, const QString& caption) override;
    bool SetQuickReportPipeline(const QString& pipelineName, TDataSet* data) override;
    bool SetQuickReportPage(const QString& documentName, double paperWidth, double paperHeight, double margin) override;
    bool DisplayOrPrintQuickReport(bool preview, bool askAboutPrinter, bool readOnly, bool allowPrintFromPreview,
                                   bool executeBeforeEdit, bool suppressEmptyMsg, bool disableExportOnPreview) override;

    // The viewer, made on first use with the program's alias, the main data model (from the report
    // template folder's "DataModel.txt") and the folders last given.
    TMarlViewerForm& Viewer();
    // Adds the standard automatic header to a new or edited report when the caller asked for it;
    // installed by the library that builds the header.
    std::function<void(TmrwReport& report)> AddAutoHeader;
    TmpqDataModel& DataModel();

private:
    // The viewer's header procedure for the report it opens next: the automatic header when asked.
    void HeadNextReport(TMarlViewerForm& viewer, bool addAutoHeader);
    // The query designer on a new query (blank name) or a query file; the file it was saved to.
    QString DesignQuery(const QString& queryFile);

    TReportFolders folders_;
    std::unique_ptr<TmpqDataModel> model_;
};
