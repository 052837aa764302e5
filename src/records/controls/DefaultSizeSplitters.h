#pragma once
// Splitters of a screen whose upper pane has a designed height. A right click on a registered
// splitter's panes (outside their data controls, which have their own pop-up) offers
// "Return to default size settings", which gives every registered splitter its designed height again.
#include "records/RecordsExport.h"

#include <QObject>
#include <vector>

class QAction;
class QMenu;
class QSplitter;
class QWidget;

class OSTRIVO_RECORDS_EXPORT TDefaultSizeSplitters : public QObject {
    Q_OBJECT
public:
    explicit TDefaultSizeSplitters(QWidget* owner);

    // `upperHeight` is in design pixels; it is scaled to the zoom. The splitter starts at it.
    void Add(QSplitter* splitter, int upperHeight);
    // Every registered splitter's upper pane back to its designed height.
    void ReturnToDefaultSizes();

    QMenu* Menu = nullptr;
    QAction* ReturnToDefaultSize = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TEntry {
        QSplitter* Splitter;
        int UpperHeight;
    };
    void Apply(const TEntry& entry);
    std::vector<TEntry> entries_;
};
