#pragma once
// TtvnQuery: the query component of the older screens and of every search form. Besides being a
// query it tells the search, filter and index controls what they need: its main table and that
// table's indexes and fields, the SQL and parameters it was designed with (to which a search goes
// back), the number of rows its statement returns, and which single search control drives it now.
// It never rewrites its own statement: the search controls do that, with values as parameters.
#include "db/DbExport.h"
#include "db/access/NoBDEDataSets.h"
#include "db/datasets/SQLTextSource.h"
#include "db/sql/tvnquery.h"
#include "platform/data/ChangeRecord.h"
#include "platform/data/Params.h"
#include "platform/data/Set.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

enum TQueryType : uint8_t { qtPrimary, qtShadow, qtLookup, qtView, qtIntermediate };

// How a filter criterion compares a field with its value.
enum TFieldFilterMatch : uint8_t { ffmStartOfField, ffmAnywhere, ffmExact, ffmRange };

// One field's criterion of the filter dialog, as the query keeps it between uses of the dialog.
struct OSTRIVO_DB_EXPORT TFieldFilterInfo {
    QString FieldName;
    QString DisplayLabel;
    TFieldFilterMatch MatchType = ffmStartOfField;
    QString FilterValue;
    QString MinValue;
    QString MaxValue;
    bool CaseSensitive = false;
    bool NonMatching = false;
    bool operator==(const TFieldFilterInfo&) const = default;
};
using TFieldFilterList = std::vector<TFieldFilterInfo>;

class OSTRIVO_DB_EXPORT TtvnQuery : public QObject, public TQuery, public ItvnSQLStatement {
    Q_OBJECT
    // Published: search controls, index combos and property savers reach these by name.
    Q_PROPERTY(QStringList AllTableNames READ AllTableNames)
    Q_PROPERTY(QString MainTableName READ MainTableName WRITE SetMainTableName)
    Q_PROPERTY(QStringList UniqueFieldNames READ UniqueFieldNames WRITE SetUniqueFieldNames)
    Q_PROPERTY(QStringList IndexedFields READ IndexedFields WRITE SetIndexedFields)
    Q_PROPERTY(QStringList IndexNames READ IndexNames WRITE SetIndexNames)
    Q_PROPERTY(QStringList TableFieldNames READ TableFieldNames WRITE SetTableFieldNames)
    Q_PROPERTY(bool DoReset READ DoReset WRITE SetDoReset)
    Q_PROPERTY(bool SearchAllowed READ SearchAllowed WRITE SetSearchAllowed)
    Q_PROPERTY(bool AutoPostCache READ AutoPostCache WRITE SetAutoPostCache)
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
    Q_PROPERTY(QString Group READ Group WRITE SetGroup)
    Q_PROPERTY(int QueryType READ QueryTypeOrdinal WRITE SetQueryTypeOrdinal)
    Q_PROPERTY(int VisibleRecordTypes READ VisibleRecordTypesBits WRITE SetVisibleRecordTypesBits)

public:
    // What the component is going through; while any of these holds, its table and index lists
    // are not read from the database.
    enum TComponentStateFlag : uint8_t { csLoading, csDesigning, csDestroying };
    using TComponentState = TSet<TComponentStateFlag>;

    explicit TtvnQuery(QObject* owner = nullptr);
    ~TtvnQuery() override;

    TComponentState ComponentState() const { return componentState_; }
    // A form that builds the query marks it as loading while it sets the properties, then calls
    // Loaded.
    void BeginLoading() { componentState_.Include(csLoading); }
    // Ends loading; captures the original SQL (and parameters) when none were captured yet.
    virtual void Loaded();
    // The layout tools set this while a screen is being designed.
    void SetDesigning(bool designing);

    // --- table and index knowledge (lazily loaded, kept until Resetall)
    const QStringList& AllTableNames() { return tableInfo_.AllTableNames(); }
    QString MainTableName() { return tableInfo_.MainTableName(); }
    void SetMainTableName(const QString& name) { tableInfo_.SetMainTableName(name); }
    const QStringList& UniqueFieldNames() { return tableInfo_.UniqueFieldNames(); }
    void SetUniqueFieldNames(const QStringList& names) { tableInfo_.SetUniqueFieldNames(names); }
    const QStringList& IndexedFields() { return tableInfo_.IndexedFields(); }
    void SetIndexedFields(const QStringList& names) { tableInfo_.SetIndexedFields(names); }
    const QStringList& IndexNames() { return tableInfo_.IndexNames(); }
    void SetIndexNames(const QStringList& names) { tableInfo_.SetIndexNames(names); }
    const QStringList& TableFieldNames() { return tableInfo_.TableFieldNames(); }
    void SetTableFieldNames(const QStringList& names) { tableInfo_.SetTableFieldNames(names); }
    // Reloads the unique fields, indexed fields and index names.
    void RefreshFields() { tableInfo_.RefreshFields(); }
    // Clears every list and reads them again. Always false.
    bool Resetall() { return tableInfo_.Resetall(); }
    // Setting it true while the query is being designed (SetDesigning) reloads every list. Reads false.
    bool DoReset() const { return false; }
    void SetDoReset(bool reset);

    // --- stored for the screens
    bool SearchAllowed() const { return searchAllowed_; }
    void SetSearchAllowed(bool allowed) { searchAllowed_ = allowed; }
    bool AutoPostCache() const { return autoPostCache_; }
    void SetAutoPostCache(bool value) { autoPostCache_ = value; }
    const QString& Description() const { return description_; }
    void SetDescription(const QString& text) { description_ = text; }
    const QString& Group() const { return group_; }
    void SetGroup(const QString& text) { group_ = text; }
    TQueryType QueryType() const { return queryType_; }
    void SetQueryType(TQueryType type) { queryType_ = type; }
    TUpdateStatusSet VisibleRecordTypes() const { return visibleRecordTypes_; }
    void SetVisibleRecordTypes(TUpdateStatusSet types) { visibleRecordTypes_ = types; }

    // --- the statement it was designed with
    QStringList OriginalSQL;
    TParams OriginalParams;
    void SaveOriginalSQL() { OriginalSQL = SQL(); }
    void SaveOriginalParams() { OriginalParams.Assign(Params()); }

    // --- the statement as the search, filter and index controls reach it
    TDataSetType SQLDataSetType() const override { return dstvnQuery; }
    TDataSet& StatementDataSet() override { return *this; }
    QStringList StatementSQL() const override { return SQL(); }
    void SetStatementSQL(const QStringList& lines) override { SetSQL(lines); }
    QStringList OriginalStatementSQL() const override { return OriginalSQL; }
    TParams& StatementParams() override { return Params(); }
    QStringList IndexedFieldNames() override { return IndexedFields(); }
    TLiteQuery& StatementQuery() override { return LiteQuery(); }

    // Opening is cancelled silently (EAbort) while set.
    bool DoNotOpen = false;
    bool CheckedFieldObjects = false;

    // The number of rows the current statement returns, counted by the server with the query's
    // parameters, under the SQL-wait cursor.
    int GetSQLRecordCount();

    // --- the one search control and the sort control that drive the query
    // True when the control holds the search (now or already); false, after telling the person,
    // when another control holds it.
    bool RegisterSearch(QObject* searchControl);
    // Always true: the control becomes the sort control.
    bool RegisterSort(QObject* sortControl);
    bool SearchOn() const { return searchOn_; }
    // Switching off tells the registered control (its EndSearch property becomes false) and
    // forgets it.
    void SetSearchOn(bool on);
    bool SortOn() const { return sortOn_; }
    // A change forgets the sort control.
    void SetSortOn(bool on);
    bool FilterOn() const { return filterOn_; }
    void SetFilterOn(bool on) { filterOn_ = on; }
    QObject* SearchComponent() const { return searchComponent_; }
    QObject* SortObject() const { return sortObject_; }

    // --- the filter dialog's criteria, kept while the dialog works on other data sets
    // Replaces the kept criteria by copies of the list's.
    void SaveFilterInfo(const TFieldFilterList& criteria) { savedFilter_ = criteria; }
    // Appends a copy of every kept criterion to the list.
    void SetFilterInfo(TFieldFilterList& criteria) const;

protected:
    void DoBeforeOpen() override;

private:
    int QueryTypeOrdinal() const { return int(queryType_); }
    void SetQueryTypeOrdinal(int type);
    int VisibleRecordTypesBits() const { return int(visibleRecordTypes_.Bits()); }
    void SetVisibleRecordTypesBits(int bits);
    // Captures the original SQL and parameters that are still missing.
    void SaveMissingOriginals();

    TComponentState componentState_;
    TtvnQueryTableInfo tableInfo_;
    bool searchAllowed_ = true;
    bool autoPostCache_ = true;
    QString description_;
    QString group_;
    TQueryType queryType_ = qtPrimary;
    TUpdateStatusSet visibleRecordTypes_{usUnmodified, usModified, usInserted, usDeleted};

    bool searchOn_ = false;
    bool sortOn_ = false;
    bool filterOn_ = false;
    bool endingSearch_ = false;
    QPointer<QObject> searchComponent_;
    QPointer<QObject> sortObject_;
    TFieldFilterList savedFilter_;
};
