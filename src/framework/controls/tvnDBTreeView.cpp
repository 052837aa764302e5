#include "framework/controls/tvnDBTreeView.h"

#include "framework/rights/ChoiceRights.h"
#include "framework/registry/FormClassRegistry.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QHash>

TtvnDBTreeView::TtvnDBTreeView(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    OnDblClick = [this] { DblClick(); };
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (OnDblClick)
            OnDblClick();
    });
}

int TtvnDBTreeView::NodeLevel(const QTreeWidgetItem* node) {
    return node ? node->data(0, LevelRole).toInt() : -1;
}

QTreeWidgetItem* TtvnDBTreeView::Selected() const {
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

void TtvnDBTreeView::RefreshData(bool reload) {
    setUpdatesEnabled(false);
    clear();
    QHash<QString, QTreeWidgetItem*> above;
    for (int level = 0; level < int(Source.size()); ++level) {
        const TtvnTreeSource& source = Source[size_t(level)];
        QHash<QString, QTreeWidgetItem*> here;
        TDataSet* data = source.ViewDataSet;
        if (data) {
            if (reload)
                data->Close();
            if (!data->Active())
                data->Open();
            TField* key = data->FindField(source.IndexField);
            TField* text = data->FindField(source.DescriptionField);
            TField* parentKey = level > 0 ? data->FindField(source.ParentField) : nullptr;
            for (data->First(); key && !data->Eof(); data->Next()) {
                QTreeWidgetItem* parent = nullptr;
                if (level > 0) {
                    parent = parentKey ? above.value(parentKey->AsString()) : nullptr;
                    if (!parent)
                        continue;  // a row whose parent is not listed has no place in the tree
                }
                auto* node = new QTreeWidgetItem(QStringList{text ? text->AsString() : key->AsString()});
                node->setData(0, KeyRole, key->Value());
                node->setData(0, LevelRole, level);
                if (parent)
                    parent->addChild(node);
                else
                    addTopLevelItem(node);
                here.insert(key->AsString(), node);
            }
        }
        above = here;
    }
    setUpdatesEnabled(true);
}

void TtvnDBTreeView::ShowDetailForm(const TtvnTreeSource& source, bool fresh) {
    if (fresh && detailForm_) {
        detailForm_->close();
        delete detailForm_.data();
    }
    if (!detailForm_ && !source.EditFormType.isEmpty()) {
        QWidget* form = CreateRegisteredForm(source.EditFormType);
        form->setParent(this, Qt::Window);
        detailForm_ = form;
    }
    if (detailForm_) {
        detailForm_->show();
        detailForm_->raise();
    }
}

void TtvnDBTreeView::AddNewDetail(int level, QTreeWidgetItem* parent) {
    if (level < 0 || level >= int(Source.size()))
        return;
    const TtvnTreeSource& source = Source[size_t(level)];
    if (TDataSet* edit = source.EditDataSet) {
        if (!edit->Active())
            edit->Open();
        edit->Append();
        if (parent && !source.ParentField.isEmpty())
            if (TField* f = edit->FindField(source.ParentField))
                f->SetValue(parent->data(0, KeyRole));
    }
    ShowDetailForm(source, false);
    sortItems(0, Qt::AscendingOrder);
}

void TtvnDBTreeView::DblClick() {
    QTreeWidgetItem* node = Selected();
    const int level = NodeLevel(node);
    if (level < 0 || level >= int(Source.size()))
        return;
    const TtvnTreeSource& source = Source[size_t(level)];
    TDataSet* edit = source.EditDataSet;
    if (edit && !edit->Active())
        edit->Open();
    if (edit && edit->Locate(source.IndexField, node->data(0, KeyRole)))
        ShowDetailForm(source, true);
    else
        MessageDlg(QStringLiteral("Record could not be found."), mtError, mbOK);
}

bool TtvnDBTreeView::DeleteSelectedNode() {
    QTreeWidgetItem* node = Selected();
    const int level = NodeLevel(node);
    if (level < 0 || level >= int(Source.size()))
        return false;
    const TtvnTreeSource& source = Source[size_t(level)];
    if (!ConfirmChoiceDelete(source.DataSetDescription))
        return false;
    TDataSet* edit = source.EditDataSet;
    if (edit && !edit->Active())
        edit->Open();
    if (!edit || !edit->Locate(source.IndexField, node->data(0, KeyRole))) {
        MessageDlg(QStringLiteral("Record could not be found."), mtError, mbOK);
        return false;
    }
    edit->Delete();
    delete node;  // its children go with it
    return true;
}

void TtvnDBTreeView::ExpandTreeNodes(int level) {
    setUpdatesEnabled(false);
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* node) {
        if (NodeLevel(node) < level)
            node->setExpanded(true);
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    for (int i = 0; i < topLevelItemCount(); ++i)
        walk(topLevelItem(i));
    setUpdatesEnabled(true);
}
