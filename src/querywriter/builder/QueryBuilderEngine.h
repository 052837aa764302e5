#pragma once
// The query writer's side of a screen's query builder (TtvnQueryBuilder): the query document it works
// on, opened from the builder's file and given the required tables and fields; the save the designer
// asks for (name, check, file, controls); the check of a built query against the requirements; and
// the SQL of a saved query file.
//
// Activate and MakeAndSaveQuery prepare the document (MakeAndSaveQuery also writes its file) and open
// the query designer on it; they answer true when the designer saved the query.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/builder/DataModelLink.h"
#include "framework/dialogs/tvnQueryBuilder.h"
#include "db/sql/SqlParsingService.h"

#include <memory>

class TmpqPowerQuery;
class TQuery;

class OSTRIVO_QUERYWRITER_EXPORT TQueryBuilderEngine : public IQueryBuilderEngine {
public:
    explicit TQueryBuilderEngine(TtvnQueryBuilder& builder);
    ~TQueryBuilderEngine() override;

    // The table and field catalogue of the builder's queries; when none is set, the main window's
    // (MainDataModelHelper). Not owned; forgotten when that model is freed.
    TmpqDataModel* DataModel() const { return dataModel_.Get(); }
    void SetDataModel(TmpqDataModel* model) { dataModel_.Set(model); }
    // The document the designer edits (component name "Internal"), made on the first Activate or
    // MakeAndSaveQuery; null before.
    TmpqPowerQuery* PowerQuery() const { return powerQuery_.get(); }

    bool Activate(const QString& fileName) override;
    bool MakeAndSaveQuery(const QString& fileName) override;
    QString GetSQLText() override;
    void GetSQLStrings(QStringList& lines) override;
    bool TestQuerySQL() override;

    // The document's save request, as the designer makes it (`saveAs`: the person chose Save As). True
    // when the file was written; false when the person cancelled a prompt or the write failed.
    bool SaveFromDesigner(bool saveAs);
    // The designer's file name: the last file saved through it.
    const QString& DesignerFileName() const { return designerFileName_; }

private:
    TmpqDataModel* Model() const;
    void CreateDocument();
    // Clears the first step's tables, joins and values and gives the document its data query.
    void PrepareDocument();
    // `numbered`: tables come under TABLE_1 and the fields under that alias; otherwise under their
    // own names.
    void AddRequirements(bool numbered);
    bool ShowDesigner();
    // The saved query's SQL built on a document of its own; raises when it cannot be built.
    QStringList BuildSavedSQL();

    TtvnQueryBuilder& builder_;
    TDataModelLink dataModel_;
    std::unique_ptr<TmpqPowerQuery> powerQuery_;
    std::unique_ptr<TQuery> dataQuery_;
    TSqlParsingService parser_;
    QString designerFileName_;
    // MakeAndSaveQuery detaches the save request: the designer then saves straight to the file.
    bool saveRequestAttached_ = true;
};

// The engine of a builder made by the writer (the one InstallQueryWriterLibrary installs); raises
// when the builder has another engine or none.
OSTRIVO_QUERYWRITER_EXPORT TQueryBuilderEngine& QueryWriterEngine(TtvnQueryBuilder& builder);
// Installs the writer's engine into every query builder.
OSTRIVO_QUERYWRITER_EXPORT void InstallQueryBuilderEngine();
// "The query designer is not in this build yet."
OSTRIVO_QUERYWRITER_EXPORT QString QueryDesignerNotInThisBuildText();
