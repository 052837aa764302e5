/*
 * Gives the upper pane of each registered splitter a set height and tracks the height it has now.
 * Heights are kept in design pixels and converted only when sizes are given to or read from a
 * splitter, so saved values do not depend on the zoom. Add, the menu's reset and SetUpperHeights
 * all set sizes through Apply, while a drag comes back through splitterMoved.
 */
#include "records/controls/DefaultSizeSplitters.h"

#include "framework/scaling/DPIUtil.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSplitter>
#include <QStringList>

TDefaultSizeSplitters::TDefaultSizeSplitters(QWidget* owner) : QObject(owner) {
    Menu = new QMenu(owner);
    Menu->setObjectName(QStringLiteral("SplitterPopup"));
    ReturnToDefaultSize = Menu->addAction(QStringLiteral("Return to default size settings"));
    ReturnToDefaultSize->setObjectName(QStringLiteral("ReturnToDefaultSize1"));
    connect(ReturnToDefaultSize, &QAction::triggered, this, [this] { ReturnToDefaultSizes(); });
}

void TDefaultSizeSplitters::Add(QSplitter* splitter, int upperHeight) {
    entries_.push_back({splitter, upperHeight, upperHeight});
    const std::size_t index = entries_.size() - 1;
    // The handler captures the index and not a reference, because a later Add may move the entries
    // in memory.
    connect(splitter, &QSplitter::splitterMoved, this, [this, index] {
        TEntry& entry = entries_[index];
        entry.Current = UnscaleFromZoom(entry.Splitter->sizes().value(0));
    });
    // A growing or shrinking screen changes the lower pane; the upper keeps its height.
    splitter->setStretchFactor(0, 0);
    for (int i = 1; i < splitter->count(); ++i)
        splitter->setStretchFactor(i, 1);
    // The panes and the handle show the menu; a data control inside a pane keeps its own pop-up.
    splitter->installEventFilter(this);
    // Only panes already in the splitter are reached, so they must be inserted before Add is
    // called.
    for (int i = 0; i < splitter->count(); ++i)
        splitter->widget(i)->installEventFilter(this);
    Apply(entries_.back(), upperHeight);
}

void TDefaultSizeSplitters::ReturnToDefaultSizes() {
    for (TEntry& entry : entries_)
        Apply(entry, entry.UpperHeight);
}

QString TDefaultSizeSplitters::UpperHeights() const {
    QStringList heights;
    for (const TEntry& entry : entries_)
        heights << QString::number(entry.Current);
    return heights.join(QLatin1Char(','));
}

void TDefaultSizeSplitters::SetUpperHeights(const QString& heights) {
    const QStringList values = heights.split(QLatin1Char(','));
    // Extra values are ignored and bad ones skipped in place: "120,0,200" sets the first and third
    // splitters and leaves the second.
    for (std::size_t i = 0; i < entries_.size() && i < std::size_t(values.size()); ++i) {
        bool ok = false;
        const int height = values[qsizetype(i)].trimmed().toInt(&ok);
        if (ok && height > 0)
            Apply(entries_[i], height);
    }
}

void TDefaultSizeSplitters::Apply(TEntry& entry, int upperHeight) {
    entry.Current = upperHeight;
    const int upper = ScaleToZoom(upperHeight);
    QList<int> sizes = entry.Splitter->sizes();
    int total = 0;
    for (int size : sizes)
        total += size;
    // Before the first layout the splitter has no height yet: the rest then shares what remains later.
    const int rest = total > upper ? total - upper : upper;
    sizes = {upper};
    // With a total of 600 and an upper height of 200, two panes get 200 and 400, and a third would
    // get 0. With a total of 0 both get 200.
    for (int i = 1; i < entry.Splitter->count(); ++i)
        sizes.append(i == 1 ? rest : 0);
    entry.Splitter->setSizes(sizes);
}

bool TDefaultSizeSplitters::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        Menu->popup(menuEvent->globalPos());
        // Returning true ends the event here, so the pane does not also act on it.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
