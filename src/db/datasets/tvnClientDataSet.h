#pragma once
// TtvnClientDataSet: the older client data set of the program. It caches the rows of a query on the
// same form (reached through a provider named by ProviderName), keeps the person's changes in its
// change log until they are applied, and gives the navigator what it needs to work with such cached
// changes: whether anything changed in a master and its details, applying or cancelling the changes
// of the whole master-detail tree, a read-only view of only the changed records, colours on the
// data-aware controls of the current record by its update state, a random key for new records and
// the warning before moving to the last of many records.
//
// A tree is the top data set (walking up the master data sources) and, depth first, each data set's
// DetailDataSets. Applying the tree is one transaction on each connection involved: started here only
// when the connection has none open, committed when every change of every data set was written, and
// rolled back as a whole on any failure, which leaves every change of every data set pending. Inside
// a caller's transaction nothing is committed or rolled back here; a failure is raised to the caller.
#include "db/DbExport.h"
#include "db/datasets/SQLTextSource.h"
#include "db/datasets/tvnCustomClientDataset.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <utility>
#include <vector>

class QWidget;
class TDataSource;
class TQueryProvider;
class TtvnQuery;

enum THighlightStyleFlag : uint8_t { hsDelete, hsInsert, hsModify, hsField };
using THighlightStyle = TSet<THighlightStyleFlag>;

class OSTRIVO_DB_EXPORT TtvnClientDataSet : public QObject, public TtvnCustomClientDataset, public ItvnSQLTextSource {
    Q_OBJECT
    // Published: the navigator and the detail data sets reach these by name.
    Q_PROPERTY(bool AutoIntKey READ AutoIntKey WRITE SetAutoIntKey)
    Q_PROPERTY(bool UpdateOnPost READ UpdateOnPost WRITE SetUpdateOnPost)
    Q_PROPERTY(int ScrollRecordLimit READ ScrollRecordLimit WRITE SetScrollRecordLimit)
    Q_PROPERTY(QColor HighlightColorInsert MEMBER HighlightColorInsert)
    Q_PROPERTY(QColor HighlightColorDelete MEMBER HighlightColorDelete)
    Q_PROPERTY(QColor HighlightColorModify MEMBER HighlightColorModify)
    Q_PROPERTY(QColor HighlightColorField MEMBER HighlightColorField)
    Q_PROPERTY(QString ProviderName READ ProviderName WRITE SetProviderName)

public:
    // The owner holds the provider (found by name among its children).
    explicit TtvnClientDataSet(QObject* owner = nullptr);
    ~TtvnClientDataSet() override;

    const QString& ProviderName() const { return providerName_; }
    void SetProviderName(const QString& name);

    // The query behind the provider, found on first use: the owner's child provider of ProviderName,
    // when its data set is a query component. Null when there is none.
    TtvnQuery* TVNQuery();

    // Its statement is its query's (null without one).
    TDataSetType SQLDataSetType() const override { return dstvnClientDS; }
    ItvnSQLStatement* SQLStatement() override;

    // --- stored settings
    TUpdateStatusSet VisibleRecordTypes{usUnmodified, usModified, usInserted, usDeleted};
    THighlightStyle HighlightStyle{hsDelete, hsInsert, hsModify};
    QColor HighlightColorInsert{0x00, 0xFF, 0x00};
    QColor HighlightColorDelete{0xFF, 0x00, 0x00};
    QColor HighlightColorModify{0x00, 0xFF, 0xFF};
    QColor HighlightColorField{0xFF, 0xFF, 0x00};
    bool DoNotOpen = false;
    // The persistent fields were checked against the field definitions at the first open.
    bool CheckedFieldObjects = false;

    bool AutoIntKey() const { return autoIntKey_; }
    void SetAutoIntKey(bool on) { autoIntKey_ = on; }
    bool UpdateOnPost() const { return updateOnPost_; }
    void SetUpdateOnPost(bool on) { updateOnPost_ = on; }
    int ScrollRecordLimit() const { return scrollRecordLimit_; }
    void SetScrollRecordLimit(int limit) { scrollRecordLimit_ = limit; }

    // --- the tree
    // The detail data sets the tree operations walk (each at most once).
    const std::vector<TtvnClientDataSet*>& DetailDataSets() const { return details_; }
    void AddDetailDataSet(TtvnClientDataSet* detail);
    void RemoveDetailDataSet(TtvnClientDataSet* detail);
    // True when any data set of the tree has a change in its change log.
    bool AnyChanged();
    // Writes every change of the tree (see the class comment). maxErrors is passed to each data
    // set's apply (-1: no limit). Raises the first error a change raised; nothing is accepted then.
    void ApplyAllChanges(int maxErrors);
    // Undoes every change of the tree; with `ask` only after the person confirms.
    void CancelAllChanges(bool ask);

    // --- the changed-records view (only for a data set without a master data source)
    bool ShowingChanged() const { return showingChanged_; }
    void ShowChangedRecords();
    void CancelShowChanged();

    // While the changed-records view is on, the local record count; with a query, the number of
    // rows its statement returns; otherwise -1.
    int GetSQLRecordCount();

    // Colours the active form's data-aware controls of this data set by the current record's state.
    void UpdateStatusColors();

    // Re-synchronises; leaves the changed-records view when no change is left to show.
    void Resync();

protected:
    void DataEvent(TDataEvent event, TField* field = nullptr, int info = 0) override;
    void DoBeforeOpen() override;
    void DoBeforeInsert() override;
    void DoAfterInsert() override;
    void DoAfterPost() override;
    void DoAfterDelete() override;
    void DoAfterCancel() override;
    void DoBeforeClose() override;
    void DoAfterScroll() override;
    bool InternalLast() override;

private:
    using TTreeOperation = std::function<void(TtvnClientDataSet&)>;
    // The top of this data set's tree; null when a master is not one of ours.
    TtvnClientDataSet* TopOfTree();
    static bool AnyChangedFrom(TtvnClientDataSet& dataSet);
    static void WalkTree(TtvnClientDataSet& dataSet, const TTreeOperation& operation);
    static void ResyncTree(TtvnClientDataSet& top);
    void TellMaster();
    void RemoveFieldsWithoutDefinition();
    void RestoreColors(QWidget* form);

    QString providerName_;
    TtvnQuery* query_ = nullptr;
    std::vector<TtvnClientDataSet*> details_;
    bool showingChanged_ = false;
    bool colorChecked_ = false;
    int scrollRecordLimit_ = 500;
    bool cancelLastFlag_ = false;
    TBookmark lastPos_;
    bool autoIntKey_ = false;
    bool updateOnPost_ = false;
    bool inResync_ = false;
    // Controls whose colour was changed, with their former colour.
    std::vector<std::pair<QPointer<QObject>, QColor>> controlsChanged_;
};

// The data source's data set when it is a TtvnClientDataSet, else null.
OSTRIVO_DB_EXPORT TtvnClientDataSet* ClientDataSetOfSource(TDataSource* dataSource);
