#pragma once
// The data-aware list of a list-choice screen: one item per row of its view data set (caption from
// the index field, sub-items from the display fields). It opens the detail form of its configured
// class for the chosen record, found in the edit data set through that set's first query parameter.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <functional>

class TDataSet;

class TtvnDBListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TtvnDBListView(QWidget* parent = nullptr);

    QString DataSetDescription;
    TDataSet* ViewDataSet = nullptr;
    // Its first query parameter selects one record by an item's caption.
    TDataSet* EditDataSet = nullptr;
    // The registered class name of the detail form.
    QString EditFormType;
    QString IndexField;
    QStringList DisplayFields;

    QWidget* DetailForm() const { return detailForm_; }
    QTreeWidgetItem* Selected() const;

    std::function<void(QTreeWidgetItem*)> OnInsert;
    std::function<void(QTreeWidgetItem*)> OnDeletion;
    std::function<void()> OnAfterOpenDetail;

    // Rebuilds the columns and items from the opened view data set and fits the widths.
    void RefreshListView();
    // Each column as wide as its header, or its content where that is wider.
    void AdjustColumnWidths();
    // The first item, from the top and not wrapping, whose caption begins with `prefix`.
    QTreeWidgetItem* FindCaption(const QString& prefix) const;
    // Opens the detail form of the selected record.
    void NewDblClick();
    // Opens the detail form for a new record.
    void AddNewDetail();
    // Deletes the selected record after the typed confirmation; true when it was deleted.
    bool DeleteSelectedNode();

private:
    QTreeWidgetItem* AddItem(const QString& caption, const QStringList& subItems);
    bool FindEditRecord(const QString& caption);
    void ShowDetailForm();

    QPointer<QWidget> detailForm_;
};
