#pragma once
// A two-level tree: tables at the top, their fields below the last table added.
#include "querywriter/QuerywriterExport.h"

#include <QTreeWidget>

class OSTRIVO_QUERYWRITER_EXPORT TmpqTableTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit TmpqTableTree(QWidget* parent = nullptr);
    QTreeWidgetItem* AddLevel1(const QString& name);
    // A child of the last node added by AddLevel1; a top node when there is none yet.
    QTreeWidgetItem* AddLevel2(const QString& name);
    void Clear();

private:
    QTreeWidgetItem* lastLevel1_ = nullptr;
};
