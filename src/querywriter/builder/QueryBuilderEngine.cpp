/*
 * Runs the query designer for a query builder and turns saved query files into SQL. Activate and
 * MakeAndSaveQuery both create the engine's document, clear and connect it, optionally add the
 * required tables and fields, and open the designer on it. Saves made there come back through
 * SaveFromDesigner, which can test the SQL, settle the file name, write the file and fill the
 * builder's controls. BuildSavedSQL works on a separate local document, so fetching SQL doesn't
 * disturb the one in the designer.
 */
#include "querywriter/builder/QueryBuilderEngine.h"

#include "db/access/NoBDEDataSets.h"
#include "platform/data/DatabaseError.h"
#include "querywriter/builder/tvnDataModelHelper.h"
#include "querywriter/designer/MpqQueryDialog.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/sql/PowerQuery.h"
#include "querywriter/vocabulary/MessageBoxes.h"
#include "querywriter/vocabulary/TextCompare.h"
#include "querywriter/vocabulary/mpqTypes.h"
#include "shell/mainwindow/FileChoice.h"

#include <QFileInfo>

namespace {

// Look-ups that answer null instead of raising, for as long as it lives.
class TQuietLookups {
public:
    // A null schema is accepted and makes the guard do nothing.
    explicit TQuietLookups(TmpqSchema* schema) : schema_(schema), was_(schema && schema->ShowError) {
        if (schema_)
            schema_->ShowError = false;
    }
    ~TQuietLookups() {
        // Puts back the earlier value rather than true, so look-ups that were already quiet stay
        // quiet.
        if (schema_)
            schema_->ShowError = was_;
    }

private:
    // Not owned; it must outlive this guard.
    TmpqSchema* schema_;
    bool was_;
};

// A required field's two parts, split at the first point; false when either is missing.
bool SplitRequiredField(const QString& line, QString& table, QString& field) {
    // Only the first point splits: "ORDERS.CUST.NAME" gives table "ORDERS" and field "CUST.NAME".
    // Without a point the two outputs are left as they were.
    const qsizetype dot = line.indexOf(u'.');
    if (dot < 0)
        return false;
    table = line.left(dot).trimmed();
    field = line.mid(dot + 1).trimmed();
    return !table.isEmpty() && !field.isEmpty();
}

}  // namespace

QString QueryDesignerNotInThisBuildText() { return QStringLiteral("The query designer is not in this build yet."); }

TQueryBuilderEngine::TQueryBuilderEngine(TtvnQueryBuilder& builder) : builder_(builder) {}
TQueryBuilderEngine::~TQueryBuilderEngine() = default;

// The engine's own model comes first, the shared helper's second. The result can be null and can
// change between calls, so callers ask again instead of keeping the pointer.
TmpqDataModel* TQueryBuilderEngine::Model() const {
    return DataModel() ? DataModel() : MainDataModelHelper().DataModel();
}

// Later calls keep the existing document; PrepareDocument is what empties it for the next run.
void TQueryBuilderEngine::CreateDocument() {
    if (powerQuery_)
        return;
    // The designer's own document ("Internal"), whose save request the builder answers.
    powerQuery_ = std::make_unique<TmpqPowerQuery>();
    powerQuery_->DataModel = Model();
    if (TmpqDataModel* model = Model())
        model->DefaultFolder = builder_.QueryFolder;
}

// Needs CreateDocument first, as it uses powerQuery_ unchecked. Afterwards step 0 exists and is
// empty, which AddRequirements and loading rely on.
void TQueryBuilderEngine::PrepareDocument() {
    powerQuery_->DataModel = Model();
    powerQuery_->DatabaseName = builder_.DatabaseName;
    if (!powerQuery_->DataQuery) {
        // The engine owns this query and the document only holds a plain pointer to it, so it must
        // stay alive while the document uses it.
        dataQuery_ = std::make_unique<TQuery>();
        dataQuery_->SetDatabaseName(builder_.DatabaseName);
        powerQuery_->DataQuery = dataQuery_.get();
    }
    TmpqQuery& step = powerQuery_->GetQueryCount() ? *powerQuery_->Query(0) : powerQuery_->AddQuery();
    step.ClearTables();
    step.ClearJoins();
    step.ClearValues();
}

// Adds what the builder requires and the step doesn't have yet. With numbered set, table ORDERS
// gets the alias "ORDERS_1", otherwise "ORDERS". Tables go in before fields because a field is
// added under its table's alias.
void TQueryBuilderEngine::AddRequirements(bool numbered) {
    TmpqQuery& step = *powerQuery_->Query(0);
    // Error reporting stays off for this document's step.
    step.ShowError = false;
    for (const QString& line : builder_.RequiredTables) {
        const QString name = line.trimmed().toUpper();
        // A table that came with the loaded file is not added a second time, so reopening a saved
        // query doesn't pile up copies.
        if (name.isEmpty() || step.GetTableNameIndex(name) >= 0)
            continue;
        const QString alias = numbered ? name + QStringLiteral("_1") : name;
        try {
            // Joins are tried only for a table that was really added; a negative index means it
            // was not.
            if (step.AddTable(name, alias, false) >= 0)
                step.AutoJoinTables(name, alias);
        } catch (const EmpqError&) {
            // an alias already taken by another table: that table stays as it is
        }
    }
    for (const QString& line : builder_.RequiredFields) {
        QString table, field;
        if (!SplitRequiredField(line, table, field))
            continue;
        const QString alias = numbered ? table + QStringLiteral("_1") : table;
        bool present = false;
        for (int i = 0; i < step.GetValueCount() && !present; ++i) {
            const TmpqQueryValue& v = *step.Value(i);
            // A value marked deleted doesn't count as present, so a required field that was
            // deleted is added again.
            present = !v.IsDeleted && SameText(v.TableAlias, alias) && SameText(v.Expression, field);
        }
        if (present)
            continue;
        try {
            step.AddValue(alias, field, field);
        } catch (const EmpqError&) {
            // a field the model does not know is left for the check on saving to name
        }
    }
}

// Returns whether at least one save succeeded while the dialog was open, not how it was closed; a
// later failed or cancelled save doesn't take an earlier one back.
bool TQueryBuilderEngine::ShowDesigner() {
    // The designer's saves come here, so the builder names the file and fills its controls.
    bool saved = false;
    powerQuery_->OnSaveQuery = [this, &saved](QObject*, bool saveAs) {
        const bool done = SaveFromDesigner(saveAs);
        saved = saved || done;
        return done;
    };
    TmpqQueryDialog dialog;
    dialog.Name = QStringLiteral("Internal");
    dialog.PowerQuery = powerQuery_.get();
    dialog.Execute();
    // The handler refers to the local variable saved, so it has to be detached before this
    // function returns.
    powerQuery_->OnSaveQuery = nullptr;
    return saved;
}

// The order matters: the document is emptied before loading, and requirements are added after it
// so that they are checked against the tables and fields the file brought.
bool TQueryBuilderEngine::Activate(const QString& fileName) {
    CreateDocument();
    const QString name = builder_.ActivateFileName(fileName);
    PrepareDocument();
    // A missing or unreadable file has shown the engine's message; the designer opens on the empty query.
    if (!name.isEmpty())
        powerQuery_->LoadFromFile(name);
    powerQuery_->FileName = name;
    if (builder_.AutoSetup)
        AddRequirements(true);
    return ShowDesigner();
}

bool TQueryBuilderEngine::MakeAndSaveQuery(const QString& fileName) {
    CreateDocument();
    // While this is false, SaveFromDesigner writes straight to the document's file name, with no
    // test, no name question and no controls filled.
    saveRequestAttached_ = false;
    // The name is used as given when it carries its own path, otherwise it is placed in the
    // builder's query folder.
    const QString name = builder_.UsePathInFilename ? fileName : TtvnQueryBuilder::JoinFolder(builder_.QueryFolder, fileName);
    PrepareDocument();
    powerQuery_->FileName = name;
    if (builder_.AutoSetup)
        AddRequirements(false);
    // The file is written before the designer opens; the return value tells only of saves made in
    // the designer.
    powerQuery_->SaveToFile(name);
    return ShowDesigner();
}

// Each false return before the write means the save was refused or cancelled, with the builder and
// its controls left as they were.
bool TQueryBuilderEngine::SaveFromDesigner(bool saveAs) {
    if (!powerQuery_)
        return false;
    // The model may have been freed or replaced since the designer opened.
    powerQuery_->DataModel = Model();
    if (!saveRequestAttached_)
        return powerQuery_->SaveToFile(powerQuery_->FileName);
    QString sql;
    // The SQL is built only when the test or the SQL control needs it. If building fails, sql
    // stays empty: the test is skipped, the control keeps its text, and the save still goes on.
    if (builder_.AutoValidate || builder_.SQLControl) {
        if (powerQuery_->BuildQuery())
            sql = powerQuery_->SQL.join(u'\n');
    }
    if (builder_.AutoValidate && !sql.isEmpty() && !TestQuerySQL())
        return false;
    const QString folder = Model() ? Model()->DefaultFolder : builder_.QueryFolder;
    // A reference to the document's own name, so assigning to file below renames the document as
    // well.
    QString& file = powerQuery_->FileName;
    // Three cases. With SkipCustomSave and a name already set, nothing is asked. Without paths in
    // file names, the name is asked on each save, starting from the current one. With paths, the
    // file dialog appears only for an unnamed query or for "save as".
    if (!(builder_.SkipCustomSave && !file.isEmpty())) {
        if (!builder_.UsePathInFilename) {
            QString typed = QFileInfo(file).fileName();
            if (!InputQueryOnTop(QStringLiteral("New file name"), QStringLiteral("Enter new query name"), typed))
                return false;
            const QString named = TtvnQueryBuilder::TypedQueryFileName(typed, folder);
            if (named.isEmpty()) {
                MessageDlgOnTop(QStringLiteral("Error: The query name cannot be blank"), mtError, TMsgDlgButtons(mbOK));
                return false;
            }
            file = named;
        } else if (file.isEmpty() || saveAs) {
            const QString start = file.isEmpty() ? folder : QFileInfo(file).absolutePath();
            QString chosen = ChooseSaveFile(nullptr, QStringLiteral("Save Query"), start,
                                            file.isEmpty() ? QString() : QFileInfo(file).fileName(),
                                            QStringLiteral("Queries (*.mpq)"));
            if (chosen.isEmpty())
                return false;
            // "sales" becomes "sales.mpq", while "sales.v2" already has a suffix and stays as
            // typed.
            if (QFileInfo(chosen).suffix().isEmpty())
                chosen += QStringLiteral(".mpq");
            file = chosen;
        }
    }
    if (!powerQuery_->SaveToFile(file))
        return false;
    // From here on the file is written, so the builder and its controls can't end up naming a
    // query that was not saved.
    builder_.SetFileName(powerQuery_->FileName);
    designerFileName_ = powerQuery_->FileName;
    if (builder_.SQLControl && !sql.isEmpty())
        TtvnQueryBuilder::WriteIntoControl(builder_.SQLControl, sql);
    if (builder_.FileNameControl && !powerQuery_->FileName.isEmpty())
        TtvnQueryBuilder::WriteIntoControl(builder_.FileNameControl, builder_.ControlFileName(powerQuery_->FileName));
    return true;
}

// Checks the SQL left by the last BuildQuery and doesn't build it itself. True means that nothing
// required is missing or that the person chose to save anyway.
bool TQueryBuilderEngine::TestQuerySQL() {
    const QString sql = powerQuery_ ? powerQuery_->SQL.join(u'\n') : QString();
    bool parsed = !sql.trimmed().isEmpty();
    if (parsed) {
        try {
            parser_.SetSql(sql);
        } catch (const std::exception&) {
            parsed = false;  // nothing can be found in a statement that cannot be read
        }
    }
    TmpqDataModel* model = Model();
    // Required names may be unknown to the model; a failed look-up should then give null and not
    // an error message.
    TQuietLookups quiet(model);
    // Testing parsed first keeps the parser from being asked after a failed read. Each required
    // entry then counts as missing.
    auto present = [&](auto&& ask) {
        try {
            return parsed && ask();
        } catch (const std::exception&) {
            return false;  // a field of a table the statement lacks
        }
    };
    QStringList missingTables, missingFields;
    for (const QString& line : builder_.RequiredTables) {
        const QString required = line.trimmed();
        if (required.isEmpty())
            continue;
        QString name = required;
        // Requirements may name a table by its alias while the statement holds its real name. If
        // alias "Customers" stands for table "CUST", the statement is searched for "CUST", but the
        // message lists "Customers" as it was required.
        if (TmpqTable* table = model ? model->TableByAlias(required) : nullptr)
            name = table->TableName();
        if (!present([&] { return parser_.TablePresent(name, true); }))
            missingTables << required;
    }
    for (const QString& line : builder_.RequiredFields) {
        const QString required = line.trimmed();
        QString table, field;
        if (required.isEmpty())
            continue;
        QString name = required;
        // Translated only when both table and field are known to the model; otherwise the text is
        // looked up as it was written.
        if (SplitRequiredField(required, table, field) && model) {
            if (TmpqTable* t = model->TableByAlias(table)) {
                // A table has its own error switch, which the guard on the model doesn't cover.
                t->ShowError = false;
                TmpqField* f = t->FieldByName(field);
                t->ShowError = true;
                if (f)
                    name = t->TableName() + u'.' + f->FieldName();
            }
        }
        if (!present([&] { return parser_.SelectFieldPresent(name); }))
            missingFields << required;
    }
    if (missingTables.isEmpty() && missingFields.isEmpty())
        return true;
    QString text;
    if (!missingTables.isEmpty()) {
        text += QStringLiteral("The following required tables are missing:\r\r");
        for (const QString& t : missingTables)
            text += t + u'\r';
        text += QStringLiteral("\r\r");
    }
    if (!missingFields.isEmpty()) {
        text += QStringLiteral("The following required fields are missing:\r");
        for (const QString& f : missingFields)
            text += f + u'\r';
        text += QStringLiteral("\r\r");
    }
    text += QStringLiteral("Do you still to want to save the query?");
    // Any answer other than Yes gives false, which makes SaveFromDesigner stop before asking for a
    // name or writing.
    return MessageDlgOnTop(text, mtConfirmation, mbYesNo) == mrYes;
}

// Loading, collecting parameters and building run in that order, and the first one to fail ends
// the call through Abort. A missing model or file name raises an EmpqError with its own text
// instead.
QStringList TQueryBuilderEngine::BuildSavedSQL() {
    TmpqDataModel* model = Model();
    if (!model)
        throw EmpqError(QStringLiteral("Error: The query builder has no data model"));
    const QString file = builder_.SQLFileName();
    if (file.isEmpty())
        throw EmpqError(QStringLiteral("Error: No query file is named"));
    model->DefaultFolder = builder_.QueryFolder;
    TmpqPowerQuery document;
    document.DataModel = model;
    document.DatabaseName = builder_.DatabaseName;
    TQuery query;
    query.SetDatabaseName(builder_.DatabaseName);
    document.DataQuery = &query;
    // A file that cannot be read, a query that cannot be built or a cancelled question has been
    // told to the person already.
    if (!document.LoadFromFile(file) || !document.CollectParams() || !document.BuildQuery())
        Abort();
    return document.SQL;
}

QString TQueryBuilderEngine::GetSQLText() { return BuildSavedSQL().join(u'\n'); }

// Appends to the lines already there. The SQL is built first, so an error leaves the list
// unchanged.
void TQueryBuilderEngine::GetSQLStrings(QStringList& lines) { lines << BuildSavedSQL(); }

TQueryBuilderEngine& QueryWriterEngine(TtvnQueryBuilder& builder) {
    // The cast also gives null for a null engine, so a missing engine and one of another type
    // raise the same error.
    auto* engine = dynamic_cast<TQueryBuilderEngine*>(builder.Engine());
    if (!engine)
        throw EmpqError(QStringLiteral("Error: The query builder has no query writer engine"));
    return *engine;
}

void InstallQueryBuilderEngine() {
    // Each builder gets an engine of its own that keeps a reference to it, so the engine must not
    // outlive its builder.
    TtvnQueryBuilder::SetEngineFactory(
        [](TtvnQueryBuilder& builder) { return std::make_unique<TQueryBuilderEngine>(builder); });
}
