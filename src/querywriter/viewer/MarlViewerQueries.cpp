// The viewer's query routines: query files and stored query texts turned into SQL or JSON, and the
// query designer's door.
#include "querywriter/viewer/MarlViewer.h"

#include "querywriter/viewer/ViewerReportWriter.h"

#include "querywriter/designer/MpqQueryDialog.h"
#include "querywriter/model/Model.h"

#include "components/json/BaseJsonDataSet.h"
#include "framework/genutil/GenUtilQueryPrompts.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// A name with a folder stands as it is; a bare name is looked for in the query folder.
QString QueryFilePath(const QString& folder, const QString& fileName) {
    if (fileName.contains(u'/') || fileName.contains(u'\\'))
        return fileName;
    return folder + fileName;
}

// Puts the document's DisplayParams back on however the build ends, so that a failing query file
// does not leave later runs without their questions.
class TDisplayParamsScope {
public:
    TDisplayParamsScope(TmpqPowerQuery& query, bool ask) : query_(query) { query_.DisplayParams = ask; }
    ~TDisplayParamsScope() { query_.DisplayParams = true; }
    TDisplayParamsScope(const TDisplayParamsScope&) = delete;
    TDisplayParamsScope& operator=(const TDisplayParamsScope&) = delete;

private:
    TmpqPowerQuery& query_;
};

}  // namespace

bool TMarlViewerForm::OpenMarloxPowerquery(const QString& mode, bool execute, const QString& targetFileName) {
    if (mpqPowerQuery1.DataModel)
        mpqPowerQuery1.DataModel->DefaultFolder = QueryDirectory;
    TmpqQuery& step = mpqPowerQuery1.GetQueryCount() ? *mpqPowerQuery1.Query(0) : mpqPowerQuery1.AddQuery();
    step.ClearTables();
    step.ClearJoins();
    step.ClearValues();
    mpqPowerQuery1.FileName.clear();
    if (mode.toUpper() == u"EDIT") {
        QString file = targetFileName;
        if (file.isEmpty()) {
            const QString filter = QStringLiteral("Queries (*.mpq);;All files (*.*)");
            file = Host.chooseReport ? Host.chooseReport(QStringLiteral("Open Query"), QueryDirectory, filter)
                                     : QFileDialog::getOpenFileName(this, QStringLiteral("Open Query"), QueryDirectory, filter);
            if (file.isEmpty())
                return true;
        }
        OpenFileName = file;
        mpqPowerQuery1.LoadFromFile(file);
        mpqPowerQuery1.FileName = file;
    } else {
        OpenFileName.clear();
    }
    if (execute) {
        TmpqQueryDialog dialog;
        dialog.Name = QStringLiteral("mpqQueryDialog1");
        dialog.PowerQuery = &mpqPowerQuery1;
        dialog.Execute();
    }
    return true;
}

bool TMarlViewerForm::OpentvnQueryBuilder(const QString& sFileName, bool fullPathName) {
    // The builder's own folder, not its query document, which exists only once it was activated.
    tvnQueryBuilder1.QueryFolder = QueryDirectory;
    if (sFileName.isEmpty()) {
        OpenFileName.clear();
    } else if (fullPathName) {
        OpenFileName = sFileName;
    } else {
        const QString path = QueryDirectory + sFileName;
        if (!QFileInfo(path).isFile()) {
            MessageDlg(QStringLiteral("Report file \"") + sFileName + QStringLiteral("\" could not be found in ") +
                           QStringLiteral("the system-specified query directory.  Please verify query file locations."),
                       mtError, TMsgDlgButtons(mbOK));
            return false;
        }
        OpenFileName = path;
    }
    // The name is a full path here, so the builder takes it as it stands.
    const bool usePath = tvnQueryBuilder1.UsePathInFilename;
    tvnQueryBuilder1.UsePathInFilename = true;
    struct TRestore {
        TtvnQueryBuilder& builder;
        bool usePath;
        ~TRestore() { builder.UsePathInFilename = usePath; }
    } restore{tvnQueryBuilder1, usePath};
    return tvnQueryBuilder1.Activate(OpenFileName);
}

QString TMarlViewerForm::GetSQLFromQueryFile(const QString& queryFileName, bool askForParams) {
    TDisplayParamsScope params(mpqPowerQuery1, askForParams);
    const QString path = QueryFilePath(QueryDirectory, queryFileName);
    if (!mpqPowerQuery1.LoadFromFile(path))
        throw EmpqError(QStringLiteral("Error: The query file \"") + path + QStringLiteral("\" could not be loaded"));
    if (!mpqPowerQuery1.BuildQuery())
        throw EmpqError(QStringLiteral("Error: The SQL of the query file \"") + path + QStringLiteral("\" could not be built"));
    return mpqPowerQuery1.SQL.join(u'\n');
}

QString TMarlViewerForm::GetSQLFromQueryTexts(const QString& queryText, const QString& queryFile, bool askForParams) {
    if (!queryFile.trimmed().isEmpty())
        return GetSQLFromQueryFile(queryFile.trimmed(), askForParams);
    if (!queryText.trimmed().isEmpty())
        return ResolveQueryParameters(queryText);
    return QString();
}

QString TMarlViewerForm::GetSQLFromQueryFields(TField* queryTextField, TField* queryFileField, bool askForParams) {
    return GetSQLFromQueryTexts(queryTextField ? queryTextField->AsString() : QString(),
                                queryFileField ? queryFileField->AsString() : QString(), askForParams);
}

QString TMarlViewerForm::GetJSONFromQueryFile(const QString& queryFileName, bool askForParams) {
    const QString sql = GetSQLFromQueryFile(queryFileName, askForParams);
    Query1.Close();
    Query1.SetSQLText(sql);
    Query1.Open();
    TBaseJsonDataSet records(&Query1, QStringLiteral("Record"));
    return records.JsonInstances();
}
