/*
 * Installs itself as an event filter on the target widget and turns a file drop into a call of the
 * given function. Both drag-enter and drop are answered with true, so the target's own handlers do
 * not see them.
 */
#include "records/documents/FileDropForwarder.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {
QString FirstLocalFile(const QMimeData* data) {
    if (data)
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                return url.toLocalFile();
    return {};
}
} // namespace

// The target becomes the parent, so the filter is destroyed with the widget it watches and needs
// no other owner.
TFileDropForwarder::TFileDropForwarder(QWidget& target, std::function<void(const QString&)> dropped)
    : QObject(&target), dropped_(std::move(dropped)) {
    target.setAcceptDrops(true);
    target.installEventFilter(this);
}

bool TFileDropForwarder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::DragEnter) {
        auto* enter = static_cast<QDragEnterEvent*>(event);
        // A drag without a local file is left unaccepted.
        if (!FirstLocalFile(enter->mimeData()).isEmpty())
            enter->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString file = FirstLocalFile(drop->mimeData());
        if (!file.isEmpty()) {
            drop->acceptProposedAction();
            dropped_(file);
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}
