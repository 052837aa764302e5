#pragma once
// The query document as far as the SQL generator needs it: its steps over a data model, and
// BuildQuery, which writes the first step's SELECT into SQL, one clause item per line.
//
// The statement is SQL text that the SQL tab shows and other screens run, so filter values become
// literals, not parameters: texts are quoted by the model's string quote with their quotes doubled,
// elements of numeric values must read as numbers, and a run-time answer is never read as a field
// or literal escape. So no answer can change the statement's shape.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/document/QueryPage.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/params/ParamSpec.h"

#include <functional>
#include <vector>

class QObject;
class TmpqModel;
class TQuery;
class TTextWriter;
struct TmpqToken;
struct TmpqSyncRequest;

class OSTRIVO_QUERYWRITER_EXPORT TmpqPowerQuery {
public:
    TmpqPowerQuery();
    virtual ~TmpqPowerQuery();

    TmpqModel* DataModel = nullptr;
    // The connection the document's data query runs on: its engine version decides how "not equal" is
    // written.
    QString DatabaseName;
    QStringList SQL;
    // The answered run-time parameters ("name=value" lines).
    QStringList Params;
    QStringList FilterDisplayList, FilterDisplayUserList;
    std::function<void(TmpqPowerQuery& sender, bool& cancel)> OnBeforeQuery;
    std::function<void(TmpqPowerQuery& sender)> OnAfterQuery;

    // --- the document (its file, its run)
    // The data set that runs the statement; its connection is the document's DatabaseName when that
    // is blank. It always reads in a read-only transaction of its own.
    TQuery* DataQuery = nullptr;
    bool DisplayParams = true;
    TmpqPage Page;
    TmpqLabels Labels;
    static QString CurrentVersion() { return QStringLiteral("4.0 rev E2"); }
    // The version the last loaded file named.
    QString LoadedVersion;
    QStringList FileItems;
    QString FileName;
    bool IsReport = false;
    // The statement in SQL was typed by the user: the next Execute runs it once as it stands.
    bool UserSQL = false;
    bool ShowError = true;
    // The alignment of each dressed column of the data query, in field order.
    std::vector<TAlignment> FieldAlignments;
    // Where an export file named without a folder goes; when empty the ImportExportDirectory option
    // (the current folder where the program has no options).
    QString ExportFolder;
    std::function<void(TmpqPowerQuery& sender)> OnBeforeParams, OnAfterParams;
    // Asks the run-time questions (one row each, answers written back into the rows); false when the
    // person cancelled. Unset, the " Filter Values" prompt asks; a batch caller sets DisplayParams to
    // false instead, and the defaults are the answers.
    std::function<bool(TmpqPowerQuery& sender, std::vector<TtvnParamStructure>& rows)> AskParams;
    // Asks for the replacements of the first step's table or field names that the data model no longer
    // knows (written into the request's rows); false when the person cancelled. Unset, the " Data Model
    // Synchronization" dialog asks; with DisplayParams off (a batch caller) nobody is asked and the
    // check fails, naming the first such name.
    std::function<bool(TmpqPowerQuery& sender, TmpqSyncRequest& request)> AskSync;
    // The save and open requests of a designer working on this document, for callers that store the
    // query themselves. The designer copies its work into this document first and passes itself as
    // sender; the save answers whether it was done (false: cancelled or failed), and `saveAs` says the
    // person chose Save As. Unset, the designer saves by its save method and opens from a file.
    std::function<bool(QObject* sender, bool saveAs)> OnSaveQuery;
    std::function<void(QObject* sender)> OnOpenQuery;
    // The standard-report name rule: a file under a STANDARD folder is never overwritten in place by a
    // designer; it is saved through Save As, which proposes the bare file name.
    bool FixStandardNames = false;

    // Gathers the questions of the first step's filters into Params, asks them and applies the
    // "Show All" answers to this run's filters. False when the person cancelled or an answer was refused.
    bool CollectParams();
    // The rows the prompt of the last CollectParams was given (for tests and the prompt's callers).
    const std::vector<TtvnParamStructure>& ParamRows() const { return paramRows_; }

    // Overridden by the report document; the query document has no pages to print or export.
    virtual bool PrintReport(bool showDialog, int firstPage, int lastPage);
    virtual bool ExportReport(const QString& fileName, const QString& password);
    virtual bool ExportDocument(const QString& fileName);
    virtual bool FileNew();
    virtual bool FileOpen(const QString& fileName);
    virtual bool FileSave();
    virtual bool OpenFileItems(const QString& fileName);
    virtual bool LoadFromFile(const QString& fileName);
    virtual bool Execute(const QString& fileName = QString());
    virtual QString DocumentClassName() const { return QStringLiteral("TmpqPowerQuery"); }

    // Copies the page settings and the first step of another document.
    virtual void Assign(TmpqPowerQuery& source);
    bool SaveToFile(const QString& fileName);
    // The document as the normalised lines of its file, in FileItems.
    bool SaveFileItems();
    bool ValidateComponents();
    // The page setup of the query (its page and the first step's distinct flag); OK keeps the choices.
    bool ShowSetup();

    // The open data query's rows to a comma- or tab-delimited file (a name without a folder goes to
    // the import and export folder); `fieldNames` writes a header line of the display labels.
    bool ExportRecords(const QString& fileName, TmpqExportType fileType, bool fieldNames, bool showResult);
    bool ExportTable(const QString& tableName, TmpqExportType tableType, bool showResult);
    // The rows of the open data query as a record list on the printer, after the print dialog; false
    // when the components are not valid, no rows are open, or nothing was printed. The list always
    // holds every row: the range is the callers' record range, which the list does not narrow.
    bool PrintRecords(int first, int last);
    // "Export": the file and format asked, then the export; false when cancelled or it failed.
    bool ShowExportDialog();

    int GetQueryCount() const { return int(steps_.size()); }
    TmpqQuery* Query(int index) { return steps_.at(size_t(index)).get(); }
    // A new step ("Step 1" for the first).
    TmpqQuery& AddQuery();

    bool BuildQuery();
    bool ValidateQuery();
    // The table and field checks before a build: names the model no longer knows are mapped through
    // AskSync and put in place; false when cancelled or nobody could be asked.
    bool ValidateTables();
    bool ValidateFields();
    // The expression with table aliases and field aliases of the step turned into the database's
    // names; `firstTableAlias` gets the first table alias met.
    QString TranslateExpression(const QString& expression, QString* firstTableAlias = nullptr);
    // The quoted table alias and field name of a field alias; false (named in an error box) when the
    // step or the model lacks it.
    bool ResolveField(QString& tableAlias, QString& fieldAlias);

    // The WHERE (pass 1) or HAVING (pass 2) filters; false when a field cannot be resolved.
    bool BuildFilters(int pass);
    // One filter's condition on a column ("[]": only the last element's SQL value).
    QString BuildCondition(const QString& column, const QString& filterText, int pass, TFieldType dataType,
                           TmpqFilterOper oper);
    QString TruncateDateExpression(const QString& column, TFieldType dataType, bool truncateDates) const;
    QString FormatFilterValue(const QString& format, const QString& value, TFieldType dataType) const;
    // The engine version of the data query's database (150 when it cannot be read).
    int EngineVersion() const;

protected:
    // What a derived document adds to its file: properties after the document's own, children after
    // its query steps.
    virtual void WriteDocumentProperties(TTextWriter&) const {}
    virtual void WriteDocumentChildren(TTextWriter&) const {}
    // Reads the query part of a document's text (a query or a report file); `source` names the file
    // in the refusal of a text nested too deep.
    void ReadDocument(const QString& text, const QString& source = QString());
    // The text of a document's file; false (after saying why, unless the name is blank) when it
    // cannot be read.
    static bool ReadFileText(const QString& fileName, QString& text);
    // A derived document's repair of the first step just read, before it is taken over.
    virtual void RepairReadQuery(TmpqQuery&) {}

private:
    bool BuildSelect();
    void BuildSelectList(bool& ok);
    bool BuildTableList();
    bool BuildJoins();
    bool WriteJoin(TmpqJoin& join, int kind, bool reversed, int& parens);
    void WalkJoins(TmpqJoin& current, int& parens, bool& ok);
    QString TableText(TmpqTable& table, bool* found);
    QString TableReference(TmpqTable& table, bool ignoreCase, bool* found);
    bool BuildWhereJoins();
    bool BuildGroupBy();
    bool BuildOrderBy();
    bool WriteFilter(TmpqQueryValue& value, TmpqQueryFilter& filter, int pass);
    bool WriteFilterText(TmpqQueryValue& value, TmpqQueryFilter& filter, const QString& text, TmpqFilterOper oper, int pass);
    QString ParamAnswer(const QString& name) const;
    QString SafeInList(const QString& answer, bool numeric) const;
    void SubstituteParameter(const QString& name, const QString& value);
    void Fail(const QString& message);
    bool Synchronize(TmpqSyncRequest& request, const QString& unmatchedText);

    void ApplyShowAll(const TtvnParamStructure& row);
    void RepairDateFilters(int fileOrder, QChar fileSeparator);
    void DressFields();

    std::vector<std::unique_ptr<TmpqQuery>> steps_;
    std::vector<TtvnParamStructure> paramRows_;
    int fileDateOrder_ = -1;
    QChar fileDateSeparator_;
    TmpqQuery* step_ = nullptr;
    TmpqModel* model_ = nullptr;
    QString line_;
    QString asAlias_;
    QString filterOpening_;
};

// The name of a question without its kind and choice marks ("Names\\T//M" is "Names"): questions and
// their answers meet by it.
OSTRIVO_QUERYWRITER_EXPORT QString QuestionKey(const QString& name);

// Values by kind of show mode.
OSTRIVO_QUERYWRITER_EXPORT bool IsShownValue(TmpqShow show);
OSTRIVO_QUERYWRITER_EXPORT bool IsGroupedValue(TmpqShow show);
OSTRIVO_QUERYWRITER_EXPORT bool IsAggregateValue(TmpqShow show);
