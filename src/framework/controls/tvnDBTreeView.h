#pragma once
// The data-aware tree of a tree-choice screen: one level per source, each level's items from its view
// data set, hung under the item of the level above whose key equals the row's parent field. A level
// edits through its edit data set and opens a detail form of its configured class.
#include <QPointer>
#include <QString>
#include <QTreeWidget>
#include <functional>
#include <vector>

class TDataSet;

struct TtvnTreeSource {
    QString DataSetDescription;
    TDataSet* ViewDataSet = nullptr;
    TDataSet* EditDataSet = nullptr;
    // The key of a row, and the text shown.
    QString IndexField;
    QString DescriptionField;
    // The field of a row that holds the key of its parent (empty on the first level).
    QString ParentField;
    // The registered class name of the detail form.
    QString EditFormType;
};

class TtvnDBTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TtvnDBTreeView(QWidget* parent = nullptr);

    std::vector<TtvnTreeSource> Source;

    static constexpr int KeyRole = Qt::UserRole;
    static constexpr int LevelRole = Qt::UserRole + 1;
    // The level of a node (0 for roots), -1 for none.
    static int NodeLevel(const QTreeWidgetItem* node);
    QTreeWidgetItem* Selected() const;
    QWidget* DetailForm() const { return detailForm_; }

    // Run on a double-click; empty means a double-click does nothing.
    std::function<void()> OnDblClick;

    // Rebuilds every level from the view data sets (reopened when `reload`).
    void RefreshData(bool reload = true);
    // Prepares the level's edit data set for a new record under `parent` and shows the detail form.
    void AddNewDetail(int level, QTreeWidgetItem* parent);
    // Finds the selected node's record and shows a new detail form, or says it cannot be found.
    void DblClick();
    // Deletes the selected node's record after the typed confirmation, with the node's children.
    bool DeleteSelectedNode();
    // Expands every node above `level`.
    void ExpandTreeNodes(int level);

private:
    void ShowDetailForm(const TtvnTreeSource& source, bool fresh);

    QPointer<QWidget> detailForm_;
};
