#pragma once
// Splitters of a screen whose upper pane has a designed height. A right click on a registered
// splitter's panes (outside their data controls, which have their own pop-up) offers
// "Return to default size settings", which gives every registered splitter its designed height again.
// The heights the person gave the upper panes are the UpperHeights property, for a property saver to
// keep per user.
#include "records/RecordsExport.h"

#include <QObject>
#include <QString>
#include <vector>

class QAction;
class QMenu;
class QSplitter;
class QWidget;

class OSTRIVO_RECORDS_EXPORT TDefaultSizeSplitters : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString UpperHeights READ UpperHeights WRITE SetUpperHeights)
public:
    explicit TDefaultSizeSplitters(QWidget* owner);

    // `upperHeight` is in design pixels; it is scaled to the zoom. The splitter starts at it.
    void Add(QSplitter* splitter, int upperHeight);
    // Every registered splitter's upper pane back to its designed height.
    void ReturnToDefaultSizes();
    // The upper panes' heights in design pixels, comma-separated in the order the splitters were
    // added (a pane the person moved, or the designed height). A value that is missing, not a
    // number or not positive leaves its splitter as it is.
    QString UpperHeights() const;
    void SetUpperHeights(const QString& heights);

    QMenu* Menu = nullptr;
    QAction* ReturnToDefaultSize = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TEntry {
        QSplitter* Splitter;
        int UpperHeight;
        int Current;  // design pixels, as last set or moved
    };
    void Apply(TEntry& entry, int upperHeight);
    std::vector<TEntry> entries_;
};
