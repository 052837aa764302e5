/*
 * Fills a two-level tree by remembering the newest top node as the parent for children.
 */
#include "querywriter/controls/MpqTableTree.h"

TmpqTableTree::TmpqTableTree(QWidget* parent) : QTreeWidget(parent) { setHeaderHidden(true); }

QTreeWidgetItem* TmpqTableTree::AddLevel1(const QString& name) {
    lastLevel1_ = new QTreeWidgetItem(this, {name});
    return lastLevel1_;
}

QTreeWidgetItem* TmpqTableTree::AddLevel2(const QString& name) {
    if (!lastLevel1_) return AddLevel1(name);
    return new QTreeWidgetItem(lastLevel1_, {name});
}

void TmpqTableTree::Clear() {
    clear();
    // clear() deletes the nodes, so the remembered pointer would dangle without this.
    lastLevel1_ = nullptr;
}
