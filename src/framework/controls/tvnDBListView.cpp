/*
 * Fills a flat list from ViewDataSet and reaches single records through EditDataSet. Loaded runs
 * once to wrap the double-click handler, do the first refresh and hook the posts. A refresh goes
 * from headers to items to widths, and an exception in the first two steps empties the list.
 * Opening and deleting both take the text of column 0 as the key for FindEditRecord, which leaves
 * EditDataSet open on the record. After a post, the state noted beforehand in oldState_ decides
 * between updating the selected item and adding one.
 */
#include "framework/controls/tvnDBListView.h"

#include "db/datasets/tvnSQLDataset.h"
#include "framework/controls/EditDataSetHooks.h"
#include "framework/registry/FormClassRegistry.h"
#include "framework/rights/ChoiceRights.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QHeaderView>

TtvnDBListView::TtvnDBListView(QWidget* parent)
    : QTreeWidget(parent), editDataSource_(std::make_unique<TDataSource>()) {
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    // OnDblClick is read at the moment of the double-click, so Loaded can replace the handler
    // without a new connection.
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (OnDblClick)
            OnDblClick(this);
    });
}

TtvnDBListView::~TtvnDBListView() { destroying_ = true; }

// The class is looked up here and not when the form is opened, so it must be registered before
// this call. An empty detailFormClass_ is what OpenDetailForm and AddNewDetail test for "no detail
// screen".
void TtvnDBListView::SetEditFormType(const QString& className) {
    editFormType_ = className;
    detailFormClass_ = !className.isEmpty() && IsFormClassRegistered(className) ? className : QString();
}

QTreeWidgetItem* TtvnDBListView::Selected() const {
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

void TtvnDBListView::Loaded() {
    if (!firstTime_)
        return;
    firstTime_ = false;
    if (UseDefaultDblClickEvent) {
        oldEvent_ = OnDblClick;
        OnDblClick = [this](QObject* sender) { NewDblClick(sender); };
    }
    RefreshListView();
    // The set keeps a data set from being hooked twice, which would handle one post twice. The
    // first callback notes the state because EditDataSetAfterPost has to tell an edit from an
    // insert.
    if (EditDataSet && !hooked_.count(EditDataSet)) {
        hooked_.insert(EditDataSet);
        HookDataSetPosts(
            *EditDataSet, this, [this](TDataSet& ds) { oldState_ = ds.State(); },
            [this](TDataSet& ds) { EditDataSetAfterPost(ds); });
    }
}

QTreeWidgetItem* TtvnDBListView::AddItem(const QString& caption, const QStringList& subItems) {
    auto* item = new QTreeWidgetItem(QStringList{caption} + subItems);
    addTopLevelItem(item);
    if (OnInsert && !refreshing_)
        OnInsert(item);
    return item;
}

void TtvnDBListView::ShowBuildError(const std::exception& error) {
    clear();
    MessageDlg(ExceptionMessage(error), mtError, mbOK);
}

void TtvnDBListView::RefreshListView() {
    setUpdatesEnabled(false);
    try {
        SetupColumns();
        RefreshData();
    } catch (const std::exception& e) {
        // Painting is switched on again before the message box opens, so the emptied list can be
        // drawn behind it.
        setUpdatesEnabled(true);
        ShowBuildError(e);
        return;
    }
    AdjustColumnWidths();
    setUpdatesEnabled(true);
}

void TtvnDBListView::SetupColumns() {
    if (!ViewDataSet)
        return;
    QStringList headers;
    auto label = [this](const QString& name) {
        TField* field = ViewDataSet->FindField(name);
        // SetupColumns runs before RefreshData opens the view, so a field not found in a closed
        // data set is no error yet and its plain name becomes the header.
        if (!field && ViewDataSet->Active())
            throw EDatabaseError(QStringLiteral("Field '") + name + QStringLiteral("' not found"));
        return field ? field->DisplayName() : name;
    };
    if (!IndexField.isEmpty())
        headers << label(IndexField);
    for (const QString& name : DisplayFields)
        headers << label(name);
    clear();
    setColumnCount(int(headers.size()));
    setHeaderLabels(headers);
}

QStringList TtvnDBListView::DisplayTexts(const TDataSet& dataSet) const {
    QStringList texts;
    for (const QString& name : DisplayFields)
        texts << dataSet.FieldByName(name)->AsString();
    return texts;
}

void TtvnDBListView::RefreshData() {
    editDataSource_->SetDataSet(EditDataSet);
    if (!ViewDataSet)
        return;
    ViewDataSet->Open();
    if (IndexField.isEmpty())
        return;
    ViewDataSet->Refresh();
    ViewDataSet->First();
    // The guard below resets the flag on an exception too; if it stayed set, items added after
    // later posts would no longer raise OnInsert.
    refreshing_ = true;  // the item events stay off while the list is rebuilt
    struct TEventsBack {
        bool& flag;
        ~TEventsBack() { flag = false; }
    } back{refreshing_};
    clear();
    TField* index = ViewDataSet->FindField(IndexField);
    if (!index)
        throw EDatabaseError(QStringLiteral("Index Field ") + IndexField + QStringLiteral(" is missing"));
    for (; !ViewDataSet->Eof(); ViewDataSet->Next())
        AddItem(index->AsString(), DisplayTexts(*ViewDataSet));
}

void TtvnDBListView::AdjustColumnWidths() {
    // The width the column had does not count: a column left at its header's width would cut a
    // longer text, and one left wider than its texts would waste the room of the others.
    for (int c = 0; c < columnCount(); ++c) {
        // The header text plus 16 pixels is the least width. With a text 50 wide the floor is 66:
        // a column fitted to 40 is widened to 66, one fitted to 90 stays.
        const int headerWidth = header()->fontMetrics().horizontalAdvance(headerItem()->text(c)) + 16;
        resizeColumnToContents(c);
        if (columnWidth(c) < headerWidth)
            setColumnWidth(c, headerWidth);
    }
}

// An empty prefix matches the first item, since every text starts with it.
QTreeWidgetItem* TtvnDBListView::FindCaption(const QString& prefix) const {
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->text(0).startsWith(prefix, Qt::CaseInsensitive))
            return topLevelItem(i);
    return nullptr;
}

// The data set is closed first so that the new parameter value takes effect when it opens. No row
// and several rows both count as not found, as does an edit data set of another type.
bool TtvnDBListView::FindEditRecord(const QString& caption) {
    auto* sql = dynamic_cast<TtvnCustomSQLDataset*>(EditDataSet);
    if (!sql)
        return false;
    sql->Close();
    if (sql->QueryParams().Count() > 0)
        sql->QueryParams()[0].SetValue(caption);
    sql->Open();
    return HoldsExactlyOneRow(*sql);
}

bool TtvnDBListView::ComponentStillOwned(const QObject* component) const {
    return component && children().contains(const_cast<QObject*>(component));
}

// The form is kept between calls and made again once it is gone or belongs to another parent. As a
// child of the list it is destroyed with it, while Qt::Window still gives it a window of its own.
// Callers check first that detailFormClass_ is not empty.
void TtvnDBListView::ShowDetailForm() {
    if (!(detailForm_ && ComponentStillOwned(detailForm_))) {
        QWidget* form = CreateRegisteredForm(detailFormClass_);
        form->setParent(this, Qt::Window);
        detailForm_ = form;
    }
    detailForm_->show();
    detailForm_->raise();
}

void TtvnDBListView::NewDblClick(QObject* sender) {
    OpenDetailForm();
    if (oldEvent_)
        oldEvent_(sender ? sender : this);
}

void TtvnDBListView::OpenDetailForm() {
    QTreeWidgetItem* item = Selected();
    if (!item || !dynamic_cast<TtvnCustomSQLDataset*>(EditDataSet))
        return;
    if (FindEditRecord(item->text(0))) {
        if (!detailFormClass_.isEmpty())
            ShowDetailForm();
    } else {
        MessageDlg(QStringLiteral("Record could not be found."), mtError, mbOK);
    }
    if (AfterOpenDetailForm)
        AfterOpenDetailForm(this);
}

void TtvnDBListView::AddNewDetail() {
    if (detailFormClass_.isEmpty())
        return;
    ShowDetailForm();
    if (EditDataSet) {
        EditDataSet->Open();
        EditDataSet->Insert();
    }
    if (AfterOpenDetailForm)
        AfterOpenDetailForm(this);
}

bool TtvnDBListView::DeleteSelectedNode() {
    QTreeWidgetItem* item = Selected();
    if (destroying_ || !item || !dynamic_cast<TtvnCustomSQLDataset*>(EditDataSet))
        return false;
    if (!ConfirmChoiceDelete(DataSetDescription))
        return false;
    if (!FindEditRecord(item->text(0))) {
        MessageDlg(QStringLiteral("Record could not be found."), mtError, mbOK);
        return false;
    }
    // FindEditRecord has left the data set on the record to delete. The item goes last: if Delete
    // throws it stays in the list, and OnDeletion still receives a valid pointer.
    EditDataSet->Delete();
    if (OnDeletion)
        OnDeletion(item);
    delete item;
    return true;
}

// On an edit the caption is rewritten too, because a changed key would otherwise make the next
// FindEditRecord search for the old one. Column 0 is the caption, so texts[0] goes to column 1.
// Without a selected item an edit changes nothing here.
void TtvnDBListView::EditDataSetAfterPost(TDataSet& dataSet) {
    const QString caption = dataSet.FieldByName(IndexField)->AsString();
    if (oldState_ == dsEdit) {
        if (QTreeWidgetItem* item = Selected()) {
            item->setText(0, caption);
            const QStringList texts = DisplayTexts(dataSet);
            for (int c = 0; c < texts.size(); ++c)
                item->setText(c + 1, texts[c]);
        }
    } else if (oldState_ == dsInsert) {
        AddItem(caption, DisplayTexts(dataSet));
    }
}
