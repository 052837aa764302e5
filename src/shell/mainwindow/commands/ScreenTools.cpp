#include "shell/mainwindow/commands/ScreenTools.h"

#include <QSplitter>
#include <QWidget>

bool TAlignedPane::OffersTopBottom() const { return Splitter && Splitter->orientation() == Qt::Vertical; }
bool TAlignedPane::OffersLeftRight() const { return Splitter && Splitter->orientation() == Qt::Horizontal; }

TAlignedPane AlignedPaneOf(QWidget* focused) {
    for (QWidget* w = focused; w && !w->isWindow(); w = w->parentWidget())
        if (auto* splitter = qobject_cast<QSplitter*>(w->parentWidget()))
            return {splitter, w};
    return {};
}

bool MovePane(const TAlignedPane& pane, TPaneMove move) {
    if (!pane.Splitter || !pane.Pane)
        return false;
    const bool vertical = move == TPaneMove::ToTop || move == TPaneMove::ToBottom;
    if (vertical != pane.OffersTopBottom())
        return false;
    const bool toStart = move == TPaneMove::ToTop || move == TPaneMove::ToLeft;
    const int target = toStart ? 0 : pane.Splitter->count() - 1;
    if (pane.Splitter->indexOf(pane.Pane) == target)
        return false;
    pane.Splitter->insertWidget(target, pane.Pane);
    RestoreSplitters(pane.Pane->window());
    return true;
}

void RestoreSplitters(QWidget* form) {
    if (!form)
        return;
    for (QSplitter* splitter : form->findChildren<QSplitter*>()) {
        if (!splitter->isVisible())
            continue;
        QList<int> sizes = splitter->sizes();
        int total = 0, squeezed = 0;
        for (int i = 0; i < sizes.size(); ++i) {
            total += sizes[i];
            if (sizes[i] == 0 && splitter->widget(i) && !splitter->widget(i)->isHidden())
                ++squeezed;
        }
        if (!squeezed || sizes.isEmpty())
            continue;
        const int share = qMax(1, total / int(sizes.size()));
        for (int i = 0; i < sizes.size(); ++i)
            if (sizes[i] == 0 && splitter->widget(i) && !splitter->widget(i)->isHidden())
                sizes[i] = share;
        splitter->setSizes(sizes);
    }
}
