#include "framework/controls/tvnDBListView.h"

#include "db/datasets/tvnSQLDataset.h"
#include "framework/rights/ChoiceRights.h"
#include "framework/registry/FormClassRegistry.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QHeaderView>

TtvnDBListView::TtvnDBListView(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { NewDblClick(); });
}

QTreeWidgetItem* TtvnDBListView::Selected() const {
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

QTreeWidgetItem* TtvnDBListView::AddItem(const QString& caption, const QStringList& subItems) {
    auto* item = new QTreeWidgetItem(QStringList{caption} + subItems);
    addTopLevelItem(item);
    if (OnInsert)
        OnInsert(item);
    return item;
}

void TtvnDBListView::RefreshListView() {
    clear();
    QStringList headers{IndexField};
    if (ViewDataSet) {
        if (TField* f = ViewDataSet->FindField(IndexField))
            headers[0] = f->DisplayLabel();
        for (const QString& name : DisplayFields) {
            TField* f = ViewDataSet->FindField(name);
            headers << (f ? f->DisplayLabel() : name);
        }
    }
    setHeaderLabels(headers);
    if (ViewDataSet && ViewDataSet->Active()) {
        try {
            TField* index = ViewDataSet->FindField(IndexField);
            if (!index)
                throw EDatabaseError(QStringLiteral("Index Field ") + IndexField + QStringLiteral(" is missing"));
            ViewDataSet->First();
            while (!ViewDataSet->Eof()) {
                QStringList subItems;
                for (const QString& name : DisplayFields) {
                    TField* f = ViewDataSet->FindField(name);
                    subItems << (f ? f->AsString() : QString());
                }
                AddItem(index->AsString(), subItems);
                ViewDataSet->Next();
            }
        } catch (const EDatabaseError&) {
            // A list without its index field stays empty.
        }
    }
    AdjustColumnWidths();
}

void TtvnDBListView::AdjustColumnWidths() {
    for (int c = 0; c < columnCount(); ++c) {
        const int before = columnWidth(c);
        const int headerWidth = header()->fontMetrics().horizontalAdvance(headerItem()->text(c)) + 16;
        setColumnWidth(c, headerWidth);
        if (headerWidth < before) {
            resizeColumnToContents(c);
            if (columnWidth(c) < headerWidth)
                setColumnWidth(c, headerWidth);
        }
    }
}

QTreeWidgetItem* TtvnDBListView::FindCaption(const QString& prefix) const {
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->text(0).startsWith(prefix, Qt::CaseInsensitive))
            return topLevelItem(i);
    return nullptr;
}

bool TtvnDBListView::FindEditRecord(const QString& caption) {
    if (!EditDataSet)
        return false;
    EditDataSet->Close();
    if (auto* sql = dynamic_cast<TtvnCustomSQLDataset*>(EditDataSet); sql && sql->QueryParams().Count() > 0)
        sql->QueryParams()[0].SetValue(caption);
    EditDataSet->Open();
    return EditDataSet->RecordCount() == 1;
}

void TtvnDBListView::ShowDetailForm() {
    if (!detailForm_ && !EditFormType.isEmpty()) {
        QWidget* form = CreateRegisteredForm(EditFormType);
        form->setParent(this, Qt::Window);
        detailForm_ = form;
    }
    if (detailForm_) {
        detailForm_->show();
        detailForm_->raise();
    }
}

void TtvnDBListView::NewDblClick() {
    QTreeWidgetItem* item = Selected();
    if (!item)
        return;
    if (FindEditRecord(item->text(0)))
        ShowDetailForm();
    else
        MessageDlg(QStringLiteral("Record could not be found."), mtError, mbOK);
    if (OnAfterOpenDetail)
        OnAfterOpenDetail();
}

void TtvnDBListView::AddNewDetail() {
    ShowDetailForm();
    if (!EditDataSet)
        return;
    if (!EditDataSet->Active())
        EditDataSet->Open();
    EditDataSet->Append();
}

bool TtvnDBListView::DeleteSelectedNode() {
    QTreeWidgetItem* item = Selected();
    if (!item || !ConfirmChoiceDelete(DataSetDescription))
        return false;
    if (!FindEditRecord(item->text(0))) {
        MessageDlg(QStringLiteral("Record could not be found."), mtError, mbOK);
        return false;
    }
    EditDataSet->Delete();
    if (OnDeletion)
        OnDeletion(item);
    delete item;
    return true;
}
