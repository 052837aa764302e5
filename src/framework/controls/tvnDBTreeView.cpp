/*
 * Builds a tree in which each level has its own source with a view data set for the nodes and an
 * edit data set for single records. Building is recursive: each parent record narrows the view
 * below it to the rows that share its keys. A node's text starts with its key, up to a tab, and
 * the keys along the path to the root are used again to fill query parameters, ranges and new
 * records. Loaded hooks the edit data sets, so that a post changes or adds a node. Sorting is left
 * to the nodes, which carry their sort key, its type and their direction.
 */
#include "framework/controls/tvnDBTreeView.h"

#include "db/access/TransactionScope.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/controls/EditDataSetHooks.h"
#include "framework/registry/FormClassRegistry.h"
#include "framework/rights/ChoiceRights.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <stdexcept>

namespace {

constexpr int SortKeyRole = Qt::UserRole + 2;
// The type stored here decides whether two keys are compared by value or as text; a node without
// it reads as 0 and is compared as text.
constexpr int SortTypeRole = Qt::UserRole + 3;

// A node that orders its siblings by their sort keys: numbers by value, texts by character codes,
// reversed on a descending level; a node without a key counts as the empty text.
class TtvnTreeNode : public QTreeWidgetItem {
public:
    TtvnTreeNode(bool descending) : descending_(descending) {}

    // Qt is asked for ascending order throughout, so a descending level turns the answer round
    // here. With keys 5 and 3 the order is positive, and on a descending level 5 comes before 3.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int order = Compare(*this, other);
        return descending_ ? order > 0 : order < 0;
    }

private:
    // Values are compared as numbers if both nodes have the same numeric type; otherwise their
    // texts decide. As numbers 9 comes before 10, as texts "10" comes before "9".
    static int Compare(const QTreeWidgetItem& a, const QTreeWidgetItem& b) {
        const QVariant ka = a.data(0, SortKeyRole);
        const QVariant kb = b.data(0, SortKeyRole);
        const int ta = a.data(0, SortTypeRole).toInt();
        const int tb = b.data(0, SortTypeRole).toInt();
        if (ta == tb && ta != int(TFieldType::ftString) && ta != 0)
            return CompareFieldValues(ka, kb, TFieldType(ta));
        const int order = ka.toString().compare(kb.toString());
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    bool descending_;
};

// Reduces field types to four kinds, so that keys from different integer types still compare by
// value. Whatever is not an integer, float or BCD type is sorted by its text.
TFieldType SortTypeOf(TFieldType type) {
    if (IsIntegerType(type))
        return TFieldType::ftLargeint;
    if (type == TFieldType::ftFloat)
        return TFieldType::ftFloat;
    if (IsBcdType(type))
        return TFieldType::ftBCD;
    return TFieldType::ftString;
}

// The deletion switch of the program's data sets is on for the delete the person confirmed.
class TDeletesAllowed {
public:
    // The former setting is put back by the destructor, also when the deletion throws. A data set
    // of another type is left alone.
    explicit TDeletesAllowed(TDataSet* dataSet) : dataSet_(dynamic_cast<TtvnCustomClientDataset*>(dataSet)) {
        if (dataSet_) {
            before_ = dataSet_->AllowDeletes();
            dataSet_->SetAllowDeletes(true);
        }
    }
    ~TDeletesAllowed() {
        if (dataSet_)
            dataSet_->SetAllowDeletes(before_);
    }
    TDeletesAllowed(const TDeletesAllowed&) = delete;
    TDeletesAllowed& operator=(const TDeletesAllowed&) = delete;

private:
    TtvnCustomClientDataset* dataSet_;
    bool before_ = true;
};

// Ties the wait cursor to a scope, so that an exception or an early return also takes it off the
// widget.
class TWaitCursor {
public:
    explicit TWaitCursor(QWidget* widget) : widget_(widget) { widget_->setCursor(Qt::WaitCursor); }
    ~TWaitCursor() { widget_->unsetCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    QWidget* widget_;
};

// Lists a node after all its descendants: for A with the children B and D, and C below B, the
// result is C, B, D, A. DeleteSubtree needs this order to delete detail rows before the rows they
// depend on.
void PostOrder(QTreeWidgetItem* node, std::vector<QTreeWidgetItem*>& out) {
    for (int i = 0; i < node->childCount(); ++i)
        PostOrder(node->child(i), out);
    out.push_back(node);
}

}  // namespace

// --- TtvnTreeSource

TtvnTreeSource::TtvnTreeSource() : editDataSource_(std::make_unique<TDataSource>()) {}
TtvnTreeSource::~TtvnTreeSource() = default;

void TtvnTreeSource::Assign(const TtvnTreeSource& source) {
    DataSetDescription = source.DataSetDescription;
    ViewDataSet = source.ViewDataSet;
    EditDataSet = source.EditDataSet;
    // The data set is handed over, not the data source object, so controls attached to this
    // source's EditDataSource stay connected.
    editDataSource_->SetDataSet(source.EditDataSource()->DataSet());
    IndexField = source.IndexField;
    DescriptionField = source.DescriptionField;
    EditFormType = source.EditFormType;
    SortField = source.SortField;
}

// The collection owns the source. Since it is held by pointer, the returned address stays valid
// when more sources are added.
TtvnTreeSource* TtvnTreeSources::Add() {
    items_.push_back(std::make_unique<TtvnTreeSource>());
    return items_.back().get();
}

// --- TtvnDBTreeView

TtvnDBTreeView::TtvnDBTreeView(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setSortingEnabled(false);
    setMouseTracking(true);  // hot tracking
    setRootIsDecorated(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    OnDblClick = [this] { NewDblClick(); };
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (OnDblClick)
            OnDblClick();
    });
    // With no sources the highest level is -1, which RefreshDataToLevel accepts and which gives an
    // empty tree.
    RefreshData(false);
}

TtvnDBTreeView::~TtvnDBTreeView() = default;

// A null node gives -1, so callers can test for a missing selection and an invalid level in one
// comparison.
int TtvnDBTreeView::NodeLevel(const QTreeWidgetItem* node) {
    return node ? node->data(0, LevelRole).toInt() : -1;
}

// Cuts the text at the first tab: "A1", tab, "Pump" gives "A1". Without a tab, or with one at the
// very start, the whole text is the key. A key must therefore contain no tab itself.
QString TtvnDBTreeView::NodeKey(const QTreeWidgetItem* node) {
    if (!node)
        return QString();
    const QString text = node->text(0);
    const qsizetype tab = text.indexOf(u'\t');
    return tab <= 0 ? text : text.left(tab);
}

// With the key A1, prefix "[", middle "/" and suffix "]", the description Pump and the additional
// text Steel give A1, tab, "[Pump/Steel]". If one of the two is empty, the middle is dropped:
// "[Pump]". If both are empty, there is no tab and the text is the key alone.
QString TtvnDBTreeView::NodeText(const TtvnTreeSource& source, const TDataSet& dataSet) {
    QString text = dataSet.FieldByName(source.IndexField)->AsString();
    const TField* description = source.DescriptionField.isEmpty() ? nullptr : dataSet.FieldByName(source.DescriptionField);
    const TField* additional = source.AdditionalField.isEmpty() ? nullptr : dataSet.FieldByName(source.AdditionalField);
    const QString d = description ? description->AsString() : QString();
    const QString a = additional ? additional->AsString() : QString();
    if (!d.isEmpty() && !a.isEmpty())
        text += u'\t' + source.DescriptionPrefix + d + source.DescriptionMiddle + a + source.DescriptionSuffix;
    else if (!d.isEmpty() || !a.isEmpty())
        text += u'\t' + source.DescriptionPrefix + (d.isEmpty() ? a : d) + source.DescriptionSuffix;
    return text;
}

// An item can be current without being selected, so the current item serves when the selection is
// empty.
QTreeWidgetItem* TtvnDBTreeView::Selected() const {
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? currentItem() : items.first();
}

// May be called again after sources were added: levels not yet hooked are hooked then, while a
// double-click handler set after the first call is kept.
void TtvnDBTreeView::Loaded() {
    if (!loaded_) {
        loaded_ = true;
        OnDblClick = [this] { NewDblClick(); };
    }
    for (int level = 0; level < Source.Count(); ++level)
        HookEditDataSet(Source[level]->EditDataSet);
}

// One data set may serve several levels. Hooking it once keeps a single post from adding two
// nodes.
void TtvnDBTreeView::HookEditDataSet(TDataSet* dataSet) {
    if (!dataSet || hooked_.count(dataSet))
        return;
    hooked_.insert(dataSet);
    HookDataSetPosts(
        *dataSet, this, [this](TDataSet& ds) { oldState_ = ds.State(); },
        [this](TDataSet& ds) { EditDataSetAfterPost(ds); });
}

// Without a sort field the node's own text is the key. Numeric values are converted to the type
// from SortTypeOf, the one that MakeNode stores beside them and Compare relies on.
QVariant TtvnDBTreeView::SortKeyOf(const TtvnTreeSource& source, const TDataSet& dataSet,
                                   const QString& nodeText) const {
    if (source.SortField.isEmpty())
        return nodeText;
    const TField* field = dataSet.FieldByName(source.SortField);
    const TFieldType type = SortTypeOf(field->DataType());
    if (type == TFieldType::ftString)
        return field->AsString();
    return field->IsNull() ? QVariant() : ConvertToFieldType(field->Value(), type);
}

// The node is returned unattached, and the caller must put it into the tree, which then owns it.
// The sort type comes from the view's field even if the key was read from the edit data set, so
// that nodes added after a post compare with those built from the view.
QTreeWidgetItem* TtvnDBTreeView::MakeNode(int level, const QString& text, const QVariant& sortKey) {
    auto* node = new TtvnTreeNode(Source[level]->AlphaSortType == astDescending);
    node->setText(0, text);
    node->setData(0, LevelRole, level);
    if (sortKey.isValid() || !Source[level]->SortField.isEmpty()) {
        node->setData(0, SortKeyRole, sortKey);
        TFieldType type = TFieldType::ftString;
        if (!Source[level]->SortField.isEmpty() && Source[level]->ViewDataSet)
            if (const TField* f = Source[level]->ViewDataSet->FindField(Source[level]->SortField))
                type = SortTypeOf(f->DataType());
        node->setData(0, SortTypeRole, int(type));
    }
    return node;
}

// Takes the keys by position: the first keyCount fields of the parent view must be the keys from
// level 0 downwards, and the child's range must be over the same columns. The same keys at both
// ends select equal rows: for a level 1 record starting with 10 and 3, the level 2 view shows the
// rows from (10, 3) to (10, 3).
void TtvnDBTreeView::SetChildRange(int childLevel, const TClientDataSet& parentView, int keyCount) {
    TClientDataSet* child = Source[childLevel]->ViewDataSet;
    if (!child)
        return;
    QVariantList keys;
    for (int k = 0; k < keyCount; ++k)
        keys << parentView.Fields()[k]->Value();
    child->CancelRange();
    child->SetRange(keys, keys);
}

// Walks the view's current range and goes down for each record before moving to the next. The
// levels need separate view data sets, because the recursion moves the child's cursor while this
// loop is still under way. A missing or closed view ends the branch; it is not opened here.
void TtvnDBTreeView::AddLevelNodes(int level, QTreeWidgetItem* parent, int maxLevel) {
    const TtvnTreeSource& source = *Source[level];
    TClientDataSet* view = source.ViewDataSet;
    if (!view || !view->Active())
        return;
    for (view->First(); !view->Eof(); view->Next()) {
        const QString text = NodeText(source, *view);
        QTreeWidgetItem* node = MakeNode(level, text, SortKeyOf(source, *view, text));
        if (parent)
            parent->addChild(node);
        else
            addTopLevelItem(node);
        if (level < maxLevel) {
            SetChildRange(level + 1, *view, level + 1);
            AddLevelNodes(level + 1, node, maxLevel);
        }
    }
}

// Sorts the whole tree. The direction stays ascending because each node reverses the comparison
// itself on a descending level.
void TtvnDBTreeView::AlphaSort() { sortItems(0, Qt::AscendingOrder); }

void TtvnDBTreeView::ShowBuildError(const std::exception& error) {
    clear();
    MessageDlg(ExceptionMessage(error), mtError, mbOK);
}

void TtvnDBTreeView::RefreshData(bool reload) { RefreshDataToLevel(Source.Count() - 1, reload); }

// A level out of bounds is thrown to the caller, whereas an error while building is shown and
// leaves the tree empty. The value -1 is valid and just clears the tree.
void TtvnDBTreeView::RefreshDataToLevel(int maxLevel, bool reload) {
    if (maxLevel > Source.Count() - 1 || maxLevel < -1)
        throw std::out_of_range("Refresh level out of bounds");
    TWaitCursor wait(this);
    try {
        for (int level = 0; level <= maxLevel; ++level) {
            TtvnTreeSource& source = *Source[level];
            source.EditDataSource()->SetDataSet(source.EditDataSet);
            if (reload && source.ViewDataSet)
                source.ViewDataSet->Refresh();
        }
        clear();
        if (maxLevel >= 0)
            AddLevelNodes(0, nullptr, maxLevel);
        AlphaSort();
    } catch (const std::exception& e) {
        ShowBuildError(e);
    }
}

// Keeps the nodes above startLevel and builds the rest anew. The views from reloadFrom downwards
// are closed and opened first; a negative value counts as 0, and one past the last level reopens
// none. A startLevel past the last level does nothing.
void TtvnDBTreeView::RefreshDataFromLevel(int startLevel, int reloadFrom) {
    if (startLevel < 0)
        throw std::out_of_range("Start level out of bounds");
    if (startLevel == 0) {
        // No level above to keep: the whole tree is built again.
        for (int level = std::max(reloadFrom, 0); level < Source.Count(); ++level)
            if (TClientDataSet* view = Source[level]->ViewDataSet) {
                view->Close();
                view->Open();
            }
        RefreshDataToLevel(Source.Count() - 1, false);
        return;
    }
    if (startLevel >= Source.Count())
        return;
    // The parents are collected before any children are removed, since deleting nodes during the
    // walk would disturb the iterator.
    std::vector<QTreeWidgetItem*> above;
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if (NodeLevel(*it) == startLevel - 1)
            above.push_back(*it);
    // takeChildren passes ownership to the caller, so the detached nodes have to be deleted here.
    for (QTreeWidgetItem* node : above)
        qDeleteAll(node->takeChildren());
    TWaitCursor wait(this);
    try {
        for (int level = std::max(reloadFrom, 0); level < Source.Count(); ++level)
            if (TClientDataSet* view = Source[level]->ViewDataSet) {
                view->Close();
                view->Open();
            }
        TClientDataSet* child = Source[startLevel]->ViewDataSet;
        for (QTreeWidgetItem* node : above) {
            if (!child)
                break;
            QVariantList keys;
            // The parent view does not stand on this node's record, so the keys come from the node
            // texts. Prepending while climbing puts level 0 first: node "3" below "10" gives
            // ("10", "3").
            for (QTreeWidgetItem* n = node; n; n = n->parent())
                keys.prepend(NodeKey(n));
            child->CancelRange();
            child->SetRange(keys, keys);
            AddLevelNodes(startLevel, node, Source.Count() - 1);
        }
        AlphaSort();
    } catch (const std::exception& e) {
        ShowBuildError(e);
    }
}

// The class is cleared first, so that a failed call does not leave the one from another level
// behind. False means the level is invalid or has no registered form.
bool TtvnDBTreeView::SetDetailFormClass(int level) {
    detailFormClass_.clear();
    if (level < 0 || level >= Source.Count() || Source[level]->EditFormType.isEmpty())
        return false;
    if (!IsFormClassRegistered(Source[level]->EditFormType))
        return false;
    detailFormClass_ = Source[level]->EditFormType;
    return true;
}

// With reuse, a form still owned by the tree is shown again; otherwise a new one is made.
// shownFormClass_ records its class for the comparison in NewDblClick.
void TtvnDBTreeView::ShowDetailForm(bool reuse) {
    if (!(reuse && detailForm_ && ComponentStillOwned(detailForm_))) {
        QWidget* form = CreateRegisteredForm(detailFormClass_);
        form->setParent(this, Qt::Window);
        detailForm_ = form;
        shownFormClass_ = detailFormClass_;
    }
    detailForm_->show();
    detailForm_->raise();
}

// Fills the parameters from the last to the first while climbing from the node. For a level 2 node
// and three parameters, the last gets its own key, the middle one the parent's and the first the
// grandparent's. With fewer parameters the upper ancestors are left out. The data set stays open
// afterwards, so on success the detail form or Delete works on the record found.
bool TtvnDBTreeView::LocateNodeRecord(QTreeWidgetItem* node, TtvnCustomSQLDataset& dataSet) {
    dataSet.Close();
    TParams& params = dataSet.QueryParams();
    QTreeWidgetItem* current = node;
    for (int i = params.Count() - 1; i >= 0 && current; --i) {
        params[i].SetValue(NodeKey(current));
        current = NodeLevel(current) > 0 ? current->parent() : nullptr;
    }
    dataSet.Open();
    return HoldsExactlyOneRow(dataSet);
}

void TtvnDBTreeView::NewDblClick() {
    QTreeWidgetItem* node = Selected();
    if (!node)
        return;
    const int level = NodeLevel(node);
    if (!SetDetailFormClass(level))
        return;
    // A detail screen of the same class opened before makes room for the new one.
    if (detailForm_ && ComponentStillOwned(detailForm_) && shownFormClass_ == detailFormClass_) {
        // Deleting the form also clears the QPointer, so detailForm_ does not dangle if the record
        // is then not found.
        detailForm_->close();
        delete detailForm_.data();
    }
    auto* edit = dynamic_cast<TtvnCustomSQLDataset*>(Source[level]->EditDataSet);
    if (edit && LocateNodeRecord(node, *edit))
        ShowDetailForm(false);
    else
        MessageDlg(QStringLiteral("Record could not be found."), mtError, mbOK);
}

// Starts a new record with the keys of its ancestors filled in. For level 2 below node "3" under
// "10", the index field of level 0 gets 10 and that of level 1 gets 3. The record is inserted even
// if the level has no form to show.
void TtvnDBTreeView::AddNewDetail(int level, QTreeWidgetItem* parent) {
    if (level < 0 || level >= Source.Count())
        return;
    const bool hasClass = SetDetailFormClass(level);
    if (TDataSet* edit = Source[level]->EditDataSet) {
        std::vector<std::pair<QString, QString>> keys;  // level 0 first
        if (level > 0)
            for (QTreeWidgetItem* n = parent; n; n = n->parent()) {
                const QString text = n->text(0);
                const qsizetype tab = text.indexOf(u'\t');
                keys.insert(keys.begin(), {Source[NodeLevel(n)]->IndexField, tab < 0 ? text : text.left(tab)});
            }
        edit->Open();
        edit->Insert();
        // Both limits matter: without a parent there are no keys to copy, and a parent deeper than
        // expected would bring more keys than the new record has levels above it.
        for (int k = 0; k < level && k < int(keys.size()); ++k)
            edit->FieldByName(Source[k]->IndexField)->SetAsString(keys[size_t(k)].second);
    }
    if (hasClass)
        ShowDetailForm(true);
    AlphaSort();
}

int TtvnDBTreeView::LevelOfEditDataSet(const TDataSet* dataSet) const {
    for (int level = 0; level < Source.Count(); ++level)
        if (Source[level]->EditDataSet == dataSet)
            return level;
    return -1;
}

// The level is found through the data set, so one that no longer belongs to any source is an
// error. If several levels share it, the first one is taken.
void TtvnDBTreeView::EditDataSetAfterPost(TDataSet& dataSet) {
    const int level = LevelOfEditDataSet(&dataSet);
    if (level < 0)
        throw EDatabaseError(QStringLiteral("Datasource not found in tvnDBTree named ") + objectName());
    const TtvnTreeSource& source = *Source[level];
    const QString text = NodeText(source, dataSet);
    QTreeWidgetItem* selected = Selected();
    if (oldState_ == dsEdit) {
        if (selected)
            selected->setText(0, text);
    } else if (oldState_ == dsInsert) {
        // The edit data set holds the sort field where it lists the same columns as the view.
        QVariant sortKey;
        if (source.SortField.isEmpty())
            sortKey = text;
        else if (const TField* f = dataSet.FindField(source.SortField))
            sortKey = SortTypeOf(f->DataType()) == TFieldType::ftString || f->IsNull()
                          ? QVariant(f->AsString())
                          : ConvertToFieldType(f->Value(), SortTypeOf(f->DataType()));
        QTreeWidgetItem* node = MakeNode(level, text, sortKey);
        // A selected node of the same level makes the new node its sibling; any other selected
        // node becomes its parent. For a new level 1 record, a selected level 1 node lends its
        // parent, while a selected level 0 node takes the new one as a child. Without a parent the
        // node goes to the top.
        QTreeWidgetItem* parent = selected && NodeLevel(selected) == level ? selected->parent() : selected;
        if (parent)
            parent->addChild(node);
        else
            addTopLevelItem(node);
        setCurrentItem(node);
    }
    if (source.ViewDataSet)
        source.ViewDataSet->Refresh();
    AlphaSort();
}

// Deletes the node's records from the bottom up in one transaction. Returning early or throwing
// leaves the scope without Commit, so the deletions take effect together or not at all.
bool TtvnDBTreeView::DeleteSubtree(QTreeWidgetItem* node) {
    auto* edit = dynamic_cast<TtvnCustomSQLDataset*>(Source[NodeLevel(node)]->EditDataSet);
    if (!edit)
        return false;
    std::vector<QTreeWidgetItem*> order;  // children before their parents
    PostOrder(node, order);
    TTransactionScope scope(*edit->Database());
    for (QTreeWidgetItem* n : order) {
        const int level = NodeLevel(n);
        auto* levelEdit = dynamic_cast<TtvnCustomSQLDataset*>(Source[level]->EditDataSet);
        if (!levelEdit)
            continue;  // a level the tree cannot edit: the database decides whether its rows may stay
        if (!LocateNodeRecord(n, *levelEdit)) {
            // A missing record matters for the node the user chose, while a descendant without a
            // record needs no deletion.
            if (n == node) {
                MessageDlg(QStringLiteral("Record could not be found."), mtError, mbOK);
                return false;
            }
            continue;  // already gone
        }
        // Declared inside the loop, so the switch is back at its former setting before the next
        // record is looked up.
        TDeletesAllowed allowed(levelEdit);
        levelEdit->Delete();
    }
    scope.Commit();
    return true;
}

bool TtvnDBTreeView::DeleteSelectedNode() {
    QTreeWidgetItem* node = Selected();
    // Without a selection the level is -1, so the check below covers that case as well.
    const int level = NodeLevel(node);
    if (level < 0 || level >= Source.Count() || !Source[level]->EditDataSet)
        return false;
    if (!ConfirmChoiceDelete(Source[level]->DataSetDescription))
        return false;
    try {
        // The node is removed after the database work has succeeded; on any failure the tree stays
        // as it was. EAbort is caught separately because it stands for a silent cancellation and
        // should show no message.
        if (!DeleteSubtree(node))
            return false;
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
        return false;
    }
    delete node;  // its children go with it
    // The views read again, so that rebuilding the tree from them cannot bring the nodes back.
    try {
        // Levels above the deleted node lost no rows and are not read again. An error here is
        // shown, but the result stays true because the records are already gone.
        for (int l = level; l < Source.Count(); ++l)
            if (TClientDataSet* view = Source[l]->ViewDataSet; view && view->Active())
                view->Refresh();
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
    return true;
}

// Compares the whole node text, description included, ignoring case: "a1" finds a node "A1" but
// not one whose key is followed by a tab and a description. With visible set, scrolling also opens
// the collapsed parents.
QTreeWidgetItem* TtvnDBTreeView::GetNodeByText(const QString& value, bool visible) {
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if ((*it)->text(0).compare(value, Qt::CaseInsensitive) == 0) {
            if (visible)
                scrollToItem(*it);
            return *it;
        }
    return nullptr;
}

// Expands the nodes above the given level so that this level can be seen: 1 opens the level 0
// nodes, 0 opens none. Nodes that are already open further down are not closed.
void TtvnDBTreeView::ExpandTreeNodes(int level) {
    setUpdatesEnabled(false);
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if (NodeLevel(*it) < level)
            (*it)->setExpanded(true);
    setUpdatesEnabled(true);
}

// Looks at direct children and compares addresses without using the object, so a form that was
// given another parent no longer counts.
bool TtvnDBTreeView::ComponentStillOwned(const QObject* component) const {
    return component && children().contains(const_cast<QObject*>(component));
}
