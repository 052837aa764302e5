#include "components/hooks/HookMouseUniversal.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

std::vector<TMouseControlHooker*>& Hookers() {
    static std::vector<TMouseControlHooker*> list;
    return list;
}

// Sees every button release that reaches a window of the program, once per release: the windows get
// the platform's events before the widgets inside them do.
class TButtonReleaseWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease || !watched->isWindowType())
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton)
            return false;
        QWidget* form = TopLevelOf(static_cast<QWindow*>(watched));
        if (!form)
            return false;  // not a window of a form
        QWidget* control = DeepestControlAt(form, mouse->globalPosition().toPoint());
        TMouseControlHooker* hooker = TMouseHookList::GetHookByWinControl(control ? control->window() : nullptr);
        if (hooker && hooker->aHookedEvent)
            hooker->aHookedEvent(control, mouse->button() == Qt::RightButton ? Qt::RightButton : Qt::LeftButton);
        return false;  // the release always goes on to the controls
    }

private:
    static QWidget* TopLevelOf(QWindow* window) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == window)
                return top;
        return nullptr;
    }
};

TButtonReleaseWatch*& Watch() {
    static TButtonReleaseWatch* watch = nullptr;
    return watch;
}

void StartWatching() {
    if (Watch() || !qApp)
        return;
    Watch() = new TButtonReleaseWatch;
    qApp->installEventFilter(Watch());
}

void StopWatching() {
    if (!Watch())
        return;
    // A control that holds the mouse would otherwise keep it after the watch has gone.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (qApp)
        qApp->removeEventFilter(Watch());
    delete Watch();
    Watch() = nullptr;
}

}  // namespace

TMouseControlHooker::TMouseControlHooker(QWidget* owner, THookedMouseEvent onMouseDown)
    : QObject(owner), aHookedEvent(std::move(onMouseDown)), form_(owner) {
    if (TMouseHookList::GetHookByWinControl(owner)) {
        setParent(nullptr);
        throw EMouseHookError(QStringLiteral("More than one mouse event hook created on ") + owner->objectName());
    }
    setObjectName(QStringLiteral("MouseControlHooker"));
    if (Hookers().empty())
        StartWatching();
    Hookers().push_back(this);
}

TMouseControlHooker::~TMouseControlHooker() {
    auto& list = Hookers();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (list.empty())
        StopWatching();
}

TMouseControlHooker* TMouseHookList::GetHookByWinControl(const QWidget* aWinControl) {
    if (!aWinControl || !aWinControl->isWindow())
        return nullptr;
    for (TMouseControlHooker* hooker : Hookers())
        if (hooker->aForm() == aWinControl)
            return hooker;
    return nullptr;
}

int TMouseHookList::Count() {
    return int(Hookers().size());
}

bool TMouseHookList::Watching() {
    return Watch() != nullptr;
}

QWidget* DeepestControlAt(QWidget* form, const QPoint& globalPosition) {
    if (!form)
        return nullptr;
    QWidget* current = form;
    for (bool descended = true; descended;) {
        descended = false;
        for (QObject* child : current->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (!widget || widget->isWindow() || !widget->isVisible())
                continue;
            if (widget->rect().contains(widget->mapFromGlobal(globalPosition))) {
                current = widget;
                descended = true;
                break;
            }
        }
    }
    return current;
}
