#pragma once
// TtvnDBTreeView: the rows of several data sets as one read-only tree. Level 0 lists the rows of the
// first level's view data set; under each node the next level lists the rows of its view data set that
// belong to that node. Each level (a TtvnTreeSource) names its view data set, the edit data set its
// detail screen edits, the key field of a node, the texts shown, the detail screen's class and a sort
// key.
//
// What the data must be: the view data set of level L is a client data set whose first L+1 fields are
// the key fields of levels 0 to L, in level order, and whose index begins with them, so that a range on
// those fields selects the rows under one node (child levels are never read by new queries). The edit
// data set of level L is an SQL data set whose parameters, in order, are the keys of levels 0 to L.
//
// Double-clicking a node opens the detail screen of its level on the node's record; after the edit
// data set posts, the node is updated or the new node added. Deleting a node deletes its record and the
// records of every node under it, deepest first, in one transaction, after the typed confirmation.
//
// Node order: by the level's sort field, numbers as numbers (negative and large keys included), other
// values by their text; descending where the level says so.
#include "framework/FrameworkExport.h"

#include <QPointer>
#include <QString>
#include <QTreeWidget>
#include <QVariant>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class TClientDataSet;
class TDataSet;
class TDataSource;
class TtvnCustomSQLDataset;

enum TtvnAlphaSortType { astAscending, astDescending };

class OSTRIVO_FRAMEWORK_EXPORT TtvnTreeSource {
public:
    TtvnTreeSource();
    ~TtvnTreeSource();
    TtvnTreeSource(const TtvnTreeSource&) = delete;
    TtvnTreeSource& operator=(const TtvnTreeSource&) = delete;

    // The level's name in messages ("Country", "State").
    QString DataSetDescription;
    TClientDataSet* ViewDataSet = nullptr;
    TDataSet* EditDataSet = nullptr;
    // Points at EditDataSet after each refresh; for the detail screen's controls.
    TDataSource* EditDataSource() const { return editDataSource_.get(); }
    QString IndexField;
    QString DescriptionField;
    QString AdditionalField;
    // The registered class name of the level's detail screen.
    QString EditFormType;
    QString SortField;
    TtvnAlphaSortType AlphaSortType = astAscending;
    QString DescriptionPrefix = QStringLiteral(" (");
    QString DescriptionMiddle = QStringLiteral(" -- ");
    QString DescriptionSuffix = QStringLiteral(")");

    // Copies the description, data sets, index, description, form type and sort fields (not the
    // additional field, the sort order or the three texts).
    void Assign(const TtvnTreeSource& source);

private:
    std::unique_ptr<TDataSource> editDataSource_;
};

class OSTRIVO_FRAMEWORK_EXPORT TtvnTreeSources {
public:
    TtvnTreeSource* Add();
    int Count() const { return int(items_.size()); }
    TtvnTreeSource* Items(int index) const { return items_.at(size_t(index)).get(); }
    TtvnTreeSource* operator[](int index) const { return Items(index); }
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TtvnTreeSource>> items_;
};

class OSTRIVO_FRAMEWORK_EXPORT TtvnDBTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TtvnDBTreeView(QWidget* parent = nullptr);
    ~TtvnDBTreeView() override;

    // One item per level.
    TtvnTreeSources Source;
    bool ReadOnly = true;

    static constexpr int LevelRole = Qt::UserRole + 1;
    // The level of a node (0 for roots), -1 for none.
    static int NodeLevel(const QTreeWidgetItem* node);
    // A node's key: its text before the first tab (the whole text without a tab or when the text
    // begins with one).
    static QString NodeKey(const QTreeWidgetItem* node);
    // The text of a node for the current row of `dataSet` with the level's fields.
    static QString NodeText(const TtvnTreeSource& source, const TDataSet& dataSet);
    QTreeWidgetItem* Selected() const;
    QWidget* DetailForm() const { return detailForm_; }

    // Run on a double-click: NewDblClick; a screen without the edit right empties it.
    std::function<void()> OnDblClick;

    // Sets the double-click handler (the first time) and hooks the edit data sets' posts (screens that
    // build their levels in code call it after adding them; calling it again hooks nothing twice).
    void Loaded();
    // Rebuilds the whole tree (view data sets re-read when `reload`).
    void RefreshData(bool reload);
    // Rebuilds the tree down to `maxLevel` (-1 empties it); "Refresh level out of bounds" beyond the
    // last level or below -1. An error while building is shown and leaves the tree empty, never a part.
    void RefreshDataToLevel(int maxLevel, bool reload);
    // Rebuilds the levels from `startLevel` on under the nodes kept above ("Start level out of bounds"
    // below 0); the view data sets from `reloadFrom` on are read again.
    void RefreshDataFromLevel(int startLevel, int reloadFrom);
    // Opens the detail screen of the selected node's level on its record.
    void NewDblClick();
    // Opens the detail screen of `level` on a new record under `parent`, its parents' keys filled in.
    void AddNewDetail(int level, QTreeWidgetItem* parent);
    // Deletes the selected node's record and those of every node under it, after the confirmations;
    // true when they were deleted.
    bool DeleteSelectedNode();
    // The first node whose text equals `value` ignoring case (null when none), made visible when asked.
    QTreeWidgetItem* GetNodeByText(const QString& value, bool visible);
    // Expands every node whose level is below `level`.
    void ExpandTreeNodes(int level);
    bool ComponentStillOwned(const QObject* component) const;
    // Sorts every level by its sort keys.
    void AlphaSort();

    // Finds the node's record in its edit data set: the parameters from the node's and its parents'
    // keys; true when exactly one row comes back.
    static bool LocateNodeRecord(QTreeWidgetItem* node, TtvnCustomSQLDataset& dataSet);

private:
    void AddLevelNodes(int level, QTreeWidgetItem* parent, int maxLevel);
    void SetChildRange(int childLevel, const TClientDataSet& parentView, int keyCount);
    QTreeWidgetItem* MakeNode(int level, const QString& text, const QVariant& sortKey);
    QVariant SortKeyOf(const TtvnTreeSource& source, const TDataSet& dataSet, const QString& nodeText) const;
    bool SetDetailFormClass(int level);
    void ShowDetailForm(bool reuse);
    void HookEditDataSet(TDataSet* dataSet);
    void EditDataSetAfterPost(TDataSet& dataSet);
    int LevelOfEditDataSet(const TDataSet* dataSet) const;
    void ShowBuildError(const std::exception& error);
    bool DeleteSubtree(QTreeWidgetItem* node);

    QPointer<QWidget> detailForm_;
    QString detailFormClass_;
    // The class the detail screen was made of.
    QString shownFormClass_;
    int oldState_ = 0;
    bool loaded_ = false;
    std::set<TDataSet*> hooked_;
};
