#pragma once
// TtvnDBListView: the rows of one data set as a read-only report-style list, one item per record: the
// caption (first column) is the record's key, further columns the display fields. Double-clicking an
// item opens the screen's detail screen on the record, found in the edit data set through its first
// parameter; the list-choice screen adds and deletes records through it. After the edit data set
// posts, the list updates the item or adds the new one.
//
// An error while the columns or the items are built (a field the view data set lacks) is shown, and
// the list is left empty rather than showing a part of the records.
#include "framework/FrameworkExport.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <functional>
#include <set>

class TDataSet;
class TDataSource;

class OSTRIVO_FRAMEWORK_EXPORT TtvnDBListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TtvnDBListView(QWidget* parent = nullptr);
    ~TtvnDBListView() override;

    // The records' name in the delete confirmation.
    QString DataSetDescription;
    // A SELECT of one record by its key as the first parameter.
    TDataSet* EditDataSet = nullptr;
    TDataSet* ViewDataSet = nullptr;
    QString IndexField;
    QStringList DisplayFields;
    // The registered class name of the detail screen; an unregistered name gives none.
    const QString& EditFormType() const { return editFormType_; }
    void SetEditFormType(const QString& className);
    const QString& DetailFormClass() const { return detailFormClass_; }
    // Whether a double-click opens the detail screen before the screen's own handler (decided in Loaded).
    bool UseDefaultDblClickEvent = true;
    // Points at EditDataSet after each refresh, for the detail screen's controls.
    TDataSource* EditDataSource() const { return editDataSource_.get(); }

    QWidget* DetailForm() const { return detailForm_; }
    QTreeWidgetItem* Selected() const;

    // The double-click handler (the screen's own until Loaded puts NewDblClick in front of it).
    std::function<void(QObject* sender)> OnDblClick;
    // The list's insertion and deletion events (not raised while the list is rebuilt).
    std::function<void(QTreeWidgetItem*)> OnInsert;
    std::function<void(QTreeWidgetItem*)> OnDeletion;
    // Raised after every attempt to open the detail screen, found or not.
    std::function<void(QObject* sender)> AfterOpenDetailForm;

    // The one-time set-up once the screen has set the properties: the double-click handler, a
    // refresh, and the hooks on the edit data set's posts. Later calls do nothing.
    void Loaded();
    // Rebuilds the columns and the items and fits the widths.
    void RefreshListView();
    void SetupColumns();
    void RefreshData();
    // Each column as wide as its header, or its content where that is wider.
    void AdjustColumnWidths();
    int GetWidthOfListColumn(int column) const { return columnWidth(column); }
    // The first item, from the top and not wrapping, whose caption begins with `prefix`.
    QTreeWidgetItem* FindCaption(const QString& prefix) const;
    // OpenDetailForm, then the screen's own double-click handler.
    void NewDblClick(QObject* sender = nullptr);
    void OpenDetailForm();
    // Opens the detail screen on a new record (no key is filled in).
    void AddNewDetail();
    // Deletes the selected record after the typed confirmation; true when it was deleted.
    bool DeleteSelectedNode();
    bool ComponentStillOwned(const QObject* component) const;

private:
    QTreeWidgetItem* AddItem(const QString& caption, const QStringList& subItems);
    bool FindEditRecord(const QString& caption);
    void ShowDetailForm();
    void EditDataSetAfterPost(TDataSet& dataSet);
    QStringList DisplayTexts(const TDataSet& dataSet) const;
    void ShowBuildError(const std::exception& error);

    QString editFormType_;
    QString detailFormClass_;
    std::unique_ptr<TDataSource> editDataSource_;
    std::function<void(QObject*)> oldEvent_;
    QPointer<QWidget> detailForm_;
    int oldState_ = 0;
    bool firstTime_ = true;
    bool refreshing_ = false;
    bool destroying_ = false;
    std::set<TDataSet*> hooked_;
};
