#pragma once
// TtvnSQLSearchComponent: the engine of every search. Given a data set and criteria lines of the form
// FIELD, one operator character, VALUE, it takes the data set's base statement, adds one condition per
// line to its WHERE, sets its ORDER BY, puts the rewritten statement into the data set and reopens it.
//
// Every value typed into a search travels as a parameter (":S1", ":S2" ...), never as statement text,
// so nothing typed can change what the statement does. Field and column names that reach the
// statement must be plain identifiers (optionally qualified); a line naming anything else adds
// nothing. A beginning match is written as STARTING WITH, which the server answers from an index on
// the column and which finds every continuation, lower-case and accented letters included.
//
// Operators: ! differs, & is in the comma-separated list (text), + begins with (text) or at least
// (numbers, dates), - at most, < less, = equal, > begins with (text) or greater, | LIKE pattern
// (text), ~ containing (text). A value of "^" searches for an empty field. Memo, blob and Boolean
// fields take no condition.
//
// Three kinds of data set can be searched: a client data set paired with a query (TtvnClientDataSet,
// searched through its TVNQuery), a query component (TtvnQuery) and a self-writing SQL data set
// (TtvnCustomSQLDataset). While the filter-list manager holds a filter for a data set, its searches
// start from the filtered statement instead of the original one.
#include "components/ComponentsExport.h"
#include "components/grid/tvnDataSetType.h"
#include "db/sql/SqlParsingService.h"
#include "platform/data/FieldType.h"
#include "platform/data/Params.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TDataSet;

using TAfterSearchEvent = std::function<void(QObject* sender, TDataSet& dataSet)>;
using TBeforeSearchEvent =
    std::function<void(QObject* sender, TDataSet& dataSet, QStringList& sql, TParams& params, bool& runSQL)>;
using TSetOrderByEvent = std::function<void(QObject* sender, TDataSet& dataSet, QStringList& orderBy)>;

// --- routines shared with the search dialog (by data-set kind) -----------------------------------

// The kind of a data set; raises "tvnSearch must use a tvnDataSet" for none of the three (or null).
OSTRIVO_COMPONENTS_EXPORT TDataSetType SearchDataSetType(TDataSet* dataSet);
// The data set's current statement lines.
OSTRIVO_COMPONENTS_EXPORT QStringList SearchCurrentSQL(TDataSet& dataSet);
// The statement searches start from: the filtered statement while a filter is stored for the data
// set, else the SQL it was designed with.
OSTRIVO_COMPONENTS_EXPORT QStringList SearchOriginalSQL(TDataSet& dataSet);
// Sets the data set's statement (the data set closes).
OSTRIVO_COMPONENTS_EXPORT void SetSearchSQL(TDataSet& dataSet, const QStringList& lines);
OSTRIVO_COMPONENTS_EXPORT void SetSearchSQLText(TDataSet& dataSet, const QString& text);
// The parameters of the data set's statement.
OSTRIVO_COMPONENTS_EXPORT TParams& SearchParams(TDataSet& dataSet, TDataSetType type);

// One criteria line taken apart.
struct OSTRIVO_COMPONENTS_EXPORT TSearchCriterion {
    QString FieldName;  // as written before the operator, trimmed
    QChar Operator;     // one of ! & + - < = > | ~
    QString Value;      // after the operator, trimmed
};
// Empty when the line is empty, has no operator character or nothing after it.
OSTRIVO_COMPONENTS_EXPORT std::optional<TSearchCriterion> ParseCriteriaLine(const QString& line);

class OSTRIVO_COMPONENTS_EXPORT TtvnSQLSearchComponent : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString OrderByFieldName READ OrderByFieldName WRITE SetOrderByFieldName)

public:
    explicit TtvnSQLSearchComponent(QObject* owner = nullptr);
    ~TtvnSQLSearchComponent() override;

    // Null once a data set that is a component was destroyed.
    TDataSet* DataSet() const {
        return dataSetType_ != dstvnCustomSQLDataset && dataSetObject_.isNull() ? nullptr : dataSet_;
    }
    // Takes the data set and its kind; none of the three kinds (or null) leaves DataSet empty and
    // raises "tvnSearch must use a tvnDataSet".
    void SetDataSet(TDataSet* dataSet);
    TDataSetType DataSetType() const { return dataSetType_; }
    // Forgets the data set when it is the one being removed.
    void Notification(TDataSet* removed);

    const QStringList& FieldValuesList() const { return fieldValuesList_; }
    void SetFieldValuesList(const QStringList& lines) { fieldValuesList_ = lines; }

    const QString& OrderByFieldName() const { return orderByFieldName_; }
    // A field name, "DEFAULT" (back to the statement's own order: none) or empty (the base's order).
    void SetOrderByFieldName(const QString& name) { orderByFieldName_ = name; }

    bool ExactSearch() const { return exactSearch_; }
    void SetExactSearch(bool on) { exactSearch_ = on; }
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool on) { caseSensitive_ = on; }
    // Upper-cases text values even when the search is case-sensitive.
    bool AutoCap() const { return autoCap_; }
    void SetAutoCap(bool on) { autoCap_ = on; }
    bool ContainingSearch() const { return containingSearch_; }
    void SetContainingSearch(bool on) { containingSearch_ = on; }
    // ";"-separated phone columns for the LAST_4_PHONE search.
    const QString& PhoneSearchFieldNames() const { return phoneSearchFieldNames_; }
    void SetPhoneSearchFieldNames(const QString& names) { phoneSearchFieldNames_ = names; }
    // Phone values match exactly instead of as the number's ending.
    bool PhoneSearchExact() const { return phoneSearchExact_; }
    void SetPhoneSearchExact(bool on) { phoneSearchExact_ = on; }

    // Stored for the controls that drive the component.
    bool UsePastParams = false;
    // The base statement's own WHERE is dropped before the criteria are added.
    bool DiscardOldWhereClause = false;
    // The WHERE text of the base statement at the last search that found one.
    const QStringList& OldWhereClause() const { return oldWhereClause_; }
    bool Prepared() const { return prepared_; }

    TAfterSearchEvent OnAfterSearch;
    TBeforeSearchEvent OnBeforeSearch;
    TSetOrderByEvent OnSetOrderBy;

    // Runs the search and reopens the data set; the result is RunSQL (true unless OnBeforeSearch
    // said no).
    bool ApplySQLSearch();
    // Builds the statement into the data set without opening it; when nothing was rewritten the
    // data set's statement goes back to the base statement. True when it was rewritten.
    bool ApplySQLButDontOpen();
    // Back to the base statement, reopened.
    void ClearSQLSearch();

private:
    struct FieldInfo {
        QString Name;
        TFieldType Type = TFieldType::ftUnknown;
        int Size = 0;
        QString Origin;
    };
    struct SearchValue {
        QString Name;
        QVariant Value;
        TFieldType Type = TFieldType::ftString;
    };

    void RequireDataSet() const;
    // What the data set's fields are (taken while it is still open, since closing drops the fields
    // made from its definitions and their origins with them).
    void SnapshotFields();
    const FieldInfo* LookupField(const QString& bareName) const;
    QString OriginOf(const QString& fieldName, const QString& asWritten) const;
    bool BuildStatement();
    QString Condition(const TSearchCriterion& criterion, const FieldInfo& field, const QString& column);
    QString PhoneCondition(const QString& value);
    // TABLE.COLUMN with the table written as the statement names it (its alias when it has one).
    QString AliasedColumn(const QString& table, const QString& column) const;
    QString AddValue(const QVariant& value, TFieldType type);
    void PutStatement(const QString& text);

    QStringList oldWhereClause_;
    std::unique_ptr<TSqlParsingService> parser_;
    TDataSet* dataSet_ = nullptr;
    QPointer<QObject> dataSetObject_;
    bool prepared_ = false;
    QStringList fieldValuesList_;
    bool exactSearch_ = false;
    bool caseSensitive_ = true;
    QString orderByFieldName_;
    bool autoCap_ = false;
    TDataSetType dataSetType_ = dsQuery;
    bool containingSearch_ = false;
    QString phoneSearchFieldNames_;
    bool phoneSearchExact_ = false;

    std::vector<FieldInfo> fields_;
    bool fieldsFromDefs_ = false;
    QStringList tableNames_;    // FROM sources of the loaded statement, object names
    QStringList tableAliases_;  // the same, alias where there is one
    QStringList baseParamNames_;
    std::vector<SearchValue> values_;
};
