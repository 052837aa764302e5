#include "querywriter/viewer/ViewerReportWriter.h"

#include "db/connection/ProgramDatabaseName.h"
#include "db/connection/tvnDatabase.h"
#include "components/grid/tvnDBGrid.h"
#include "framework/printing/GridExport.h"
#include "querywriter/builder/tvnDataModelHelper.h"
#include "querywriter/designer/MpqDataModelDialog.h"
#include "querywriter/designer/MpqQueryDialog.h"
#include "db/access/NoBDEDataSets.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/viewer/MarlViewer.h"

#include <QSaveFile>


TViewerReportWriter::TViewerReportWriter() = default;
TViewerReportWriter::~TViewerReportWriter() = default;

TmpqDataModel& TViewerReportWriter::DataModel() {
    if (!model_) {
        model_ = std::make_unique<TmpqDataModel>();
        model_->SetDatabaseType(mpqInterBase);
        MainDataModelHelper().SetDataModel(model_.get());
    }
    return *model_;
}

TMarlViewerForm& TViewerReportWriter::Viewer() {
    const bool made = MarlViewerForm() != nullptr;
    TMarlViewerForm& viewer = InitializeMarlViewer(ProgramDatabaseName(), &DataModel(), nullptr, false, QString(),
                                                   folders_.ReportTemplatePath + QStringLiteral("DataModel.txt"));
    if (!made) {
        viewer.UpdateDirectoryVars(folders_.StandardReportPath, folders_.CustomReportPath, folders_.AddedReportPath,
                                   folders_.QueryFilePath, QString());
        // The program's own name for the designer the viewer opens.
        viewer.mrwReportDialog1.WindowCaption = QStringLiteral("Ostrivo Report Wizard");
        // Save As steers everyone but the database owner away from the standard reports' folder.
        const TtvnDatabase* database = FindApplicationDatabase();
        viewer.mrwReport1.FixStandardNames =
            !database || database->CurrentUserID().compare(QStringLiteral("SYSDBA"), Qt::CaseInsensitive) != 0;
    }
    return viewer;
}

bool TViewerReportWriter::ViewerExists() const { return MarlViewerForm() != nullptr; }

void TViewerReportWriter::UpdateFolders(const TReportFolders& folders) {
    folders_ = folders;
    Viewer().UpdateDirectoryVars(folders.StandardReportPath, folders.CustomReportPath, folders.AddedReportPath,
                                 folders.QueryFilePath, QString());
}

QString TViewerReportWriter::NewQuickReport(TNewQuickReport kind, bool addAutoHeader) {
    TMarlViewerForm& viewer = Viewer();
    TmrwReportDialog& designer = viewer.mrwReportDialog1;
    designer.FileName.clear();
    HeadNextReport(viewer, addAutoHeader);
    switch (kind) {
    case TNewQuickReport::Blank:
        viewer.OpenCustomMRWReport(QStringLiteral("NEW"), true, QString());
        break;
    case TNewQuickReport::Export: {
        // An export is its query: the layout page stays hidden while the wizard runs.
        designer.ShowLayout = false;
        struct Restore {
            TmrwReportDialog& designer;
            ~Restore() { designer.ShowLayout = true; }
        } restore{designer};
        viewer.OpenCustomMRWReport(QStringLiteral("NEW"), true, QString());
        break;
    }
    case TNewQuickReport::MemberExport: {
        if (!viewer.OpenCustomMRWReport(QStringLiteral("NEW"), false, QString()))
            return QString();
        TmpqQuery& step = viewer.mrwReport1.GetQueryCount() > 0 ? *viewer.mrwReport1.Query(0) : viewer.mrwReport1.AddQuery();
        const QString alias = step.Table(step.AddTable(QStringLiteral("Member"), QString(), false))->TableAlias();
        for (const char* field : {"LAST_NAME", "FIRST_NAME", "MI", "ADDRESS_1", "ADDRESS_2", "CITY", "STATE", "ZIP", "PLUS_4"})
            step.AddValue(alias, QString::fromLatin1(field), QString::fromLatin1(field));
        designer.Execute();
        break;
    }
    }
    return designer.IsActive() ? QString() : designer.FileName;
}

void TViewerReportWriter::HeadNextReport(TMarlViewerForm& viewer, bool addAutoHeader) {
    // Set or cleared every time: a procedure left from a call that opened nothing must not head the
    // next report, which was not asked for.
    if (addAutoHeader && AddAutoHeader)
        viewer.HeaderProcedure = [&viewer, this] { AddAutoHeader(viewer.mrwReport1); };
    else
        viewer.HeaderProcedure = nullptr;
}

void TViewerReportWriter::EditQuickReport(const QString& reportFile, bool addAutoHeader) {
    TMarlViewerForm& viewer = Viewer();
    HeadNextReport(viewer, addAutoHeader);
    viewer.OpenCustomMRWReport(QStringLiteral("EDIT"), true, reportFile);
}

QString TViewerReportWriter::DesignQuery(const QString& queryFile) {
    // The viewer reads the program's data model on first use.
    Viewer();
    TQuery dataQuery;
    dataQuery.SetDatabaseName(ProgramDatabaseName());
    TmpqPowerQuery document;
    document.DataModel = &DataModel();
    document.DatabaseName = ProgramDatabaseName();
    document.DataQuery = &dataQuery;
    document.AddQuery();
    TmpqQueryDialog dialog;
    dialog.PowerQuery = &document;
    dialog.SaveMethod = mpqSaveFile;
    if (!dialog.Execute(queryFile))
        return QString();
    return dialog.FileName;
}

QString TViewerReportWriter::NewQuery() { return DesignQuery(QString()); }

void TViewerReportWriter::EditDataModel(const QString& dataModelFile) {
    // The viewer reads the program's data model on first use.
    Viewer();
    TmpqDataModel& model = DataModel();
    TmpqDataModelDialog dialog;
    dialog.DataModel = &model;
    // Closing the window without accepting a change leaves the model file as it is.
    if (!dialog.Execute() || !dialog.IsChanged)
        return;
    const bool show = model.ShowError;
    model.ShowError = false;
    try {
        model.RemoveTable(QStringLiteral("WEB_USER"));
    } catch (const std::exception&) {
        // a model without the portal's table is what is wanted
    }
    model.ShowError = show;
    if (!model.SaveToFile(dataModelFile))
        throw EmpqError(QStringLiteral("Error: The data model file \"") + dataModelFile + QStringLiteral("\" could not be written"));
}

void TViewerReportWriter::EditQuery(const QString& queryFile) { DesignQuery(queryFile); }

void TViewerReportWriter::RebuildDataModel(const QString& dataModelFile) {
    TQueryWriterReportWriter::RebuildDataModel(dataModelFile);
    // The model the program reads from is the one just written, also when it was read before (a file
    // that cannot be read says so itself).
    if (model_)
        model_->LoadFromFile(dataModelFile);
}

void TViewerReportWriter::OutputQuickReport(const QString& reportFile, bool preview, bool addAutoHeader, bool readOnly) {
    TMarlViewerForm& viewer = Viewer();
    if (!viewer.OpenMarloxReport(reportFile, QString(), true, false))
        return;
    if (addAutoHeader && AddAutoHeader)
        AddAutoHeader(viewer.mrwReport1);
    viewer.DisplayOrPrintMarloxReport(preview, !preview, readOnly, true, false, false, false);
}

void TViewerReportWriter::ExportQuickReport(const QString& reportFile, const QString& exportFile, TtvnReportAction format) {
    TMarlViewerForm& viewer = Viewer();
    if (!viewer.OpenMarloxReport(reportFile, QString(), true, false))
        return;
    // Only the report's query runs: its records go out under their field names.
    if (!viewer.mrwReport1.TmpqPowerQuery::Execute())
        return;
    if (format == raExportComma || format == raExportTab) {
        viewer.mrwReport1.ExportRecords(exportFile, format == raExportComma ? mpqExportComma : mpqExportTab, true, false);
        return;
    }
    // Fixed-length columns, each as wide as its widest cell.
    QSaveFile file(exportFile);
    if (!file.open(QIODevice::WriteOnly))
        throw EmpqError(QStringLiteral("Error: The export file \"") + exportFile + QStringLiteral("\" could not be written"));
    file.write(GridExportText(GridExportTable(viewer.PreviewGrid), wwgetTxt, QString()).toUtf8());
    if (!file.commit())
        throw EmpqError(QStringLiteral("Error: The export file \"") + exportFile + QStringLiteral("\" could not be written"));
}

QString TViewerReportWriter::SQLFromQueryFields(const QString& queryText, const QString& queryFile, bool askForParams) {
    return Viewer().GetSQLFromQueryTexts(queryText, queryFile, askForParams);
}

// --- the loaded quick report of the main window's report operations

bool TViewerReportWriter::OpenQuickReport(const QString& fileName, bool fullPathName, bool suppressErrorMessage) {
    // The main window has made its job's printer current already.
    return Viewer().OpenMarloxReport(fileName, QString(), fullPathName, suppressErrorMessage);
}

bool TViewerReportWriter::SetQuickReportFilter(const QString& field, int filterNum, TOldMarlOperator op,
                                               const QStringList& values, const QString& filterText,
                                               bool useExplicitFilterNumber) {
    return Viewer().SetMarloxFilter(field, static_cast<qint16>(filterNum), op, values, filterText, useExplicitFilterNumber);
}

bool TViewerReportWriter::DeleteQuickReportFilter(const QString& field) { return Viewer().DeleteMarloxFilter(field); }

bool TViewerReportWriter::EditQuickReportLabel(const QString& labelName, const QString& caption) {
    return Viewer().EditReportLabel(labelName, caption);
}

bool TViewerReportWriter::SetQuickReportPipeline(const QString& pipelineName, TDataSet* data) {
    Viewer().mrwReport1.SetPipeline(pipelineName, data);
    return true;
}

bool TViewerReportWriter::SetQuickReportPage(const QString& documentName, double paperWidth, double paperHeight,
                                             double margin) {
    TmrwReport& report = Viewer().mrwReport1;
    report.DocumentName = documentName;
    TmpqPage& page = report.Page;
    page.PageWidth = paperWidth;
    page.PageHeight = paperHeight;
    const bool letter = qFuzzyCompare(paperWidth, 8.5) && qFuzzyCompare(paperHeight, 11.0);
    const bool legal = qFuzzyCompare(paperWidth, 8.5) && qFuzzyCompare(paperHeight, 14.0);
    page.PageSize = letter ? mpqPageLetter : legal ? mpqPageLegal : mpqPageCustom;
    page.PageOrientation = paperWidth > paperHeight ? mpqPageLandscape : mpqPagePortrait;
    page.MarginTop = page.MarginBottom = page.MarginLeft = page.MarginRight = margin;
    return true;
}

bool TViewerReportWriter::DisplayOrPrintQuickReport(bool preview, bool askAboutPrinter, bool readOnly,
                                                    bool allowPrintFromPreview, bool executeBeforeEdit,
                                                    bool suppressEmptyMsg, bool disableExportOnPreview) {
    return Viewer().DisplayOrPrintMarloxReport(preview, askAboutPrinter, readOnly, allowPrintFromPreview, executeBeforeEdit,
                                               suppressEmptyMsg, disableExportOnPreview);
}
