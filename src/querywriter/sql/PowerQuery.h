#pragma once
// The query document as far as the SQL generator needs it: its steps over a data model, and
// BuildQuery, which writes the first step's SELECT into SQL, one clause item per line.
//
// The statement is SQL text that the SQL tab shows and other screens run, so filter values become
// literals, not parameters: texts are quoted by the model's string quote with their quotes doubled,
// elements of numeric values must read as numbers, and a run-time answer is never read as a field
// or literal escape. So no answer can change the statement's shape.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/model/QueryStep.h"

#include <functional>

class TmpqModel;
struct TmpqToken;

class OSTRIVO_QUERYWRITER_EXPORT TmpqPowerQuery {
public:
    TmpqPowerQuery();
    ~TmpqPowerQuery();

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

    int GetQueryCount() const { return int(steps_.size()); }
    TmpqQuery* Query(int index) { return steps_.at(size_t(index)).get(); }
    // A new step ("Step 1" for the first).
    TmpqQuery& AddQuery();

    bool BuildQuery();
    bool ValidateQuery();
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
    QString ParamAnswer(const QString& name) const;
    QString SafeInList(const QString& answer, bool numeric) const;
    void SubstituteParameter(const QString& name, const QString& value);
    void Fail(const QString& message);

    std::vector<std::unique_ptr<TmpqQuery>> steps_;
    TmpqQuery* step_ = nullptr;
    TmpqModel* model_ = nullptr;
    QString line_;
    QString asAlias_;
    QString filterOpening_;
};

// Values by kind of show mode.
OSTRIVO_QUERYWRITER_EXPORT bool IsShownValue(TmpqShow show);
OSTRIVO_QUERYWRITER_EXPORT bool IsGroupedValue(TmpqShow show);
OSTRIVO_QUERYWRITER_EXPORT bool IsAggregateValue(TmpqShow show);
