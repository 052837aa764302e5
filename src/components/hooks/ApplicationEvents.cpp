#include "components/hooks/ApplicationEvents.h"

#include <QCoreApplication>
#include <QPointer>

TApplicationEvents::TApplicationEvents(QObject* application) : QObject(application) {
    setObjectName(QStringLiteral("ApplicationEvents"));
    if (application)
        application->installEventFilter(this);
}

TApplicationEvents::~TApplicationEvents() {
    if (QObject* application = parent())
        application->removeEventFilter(this);
}

bool TApplicationEvents::eventFilter(QObject* watched, QEvent* event) {
    if (!OnMessage)
        return false;
    // A copy: a handler may unhook itself (or another) while it runs.
    const TMessageEvent handler = OnMessage;
    bool handled = false;
    handler(watched, event, handled);
    return handled;
}

TApplicationEvents& ApplicationEvents() {
    static QPointer<TApplicationEvents> instance;
    if (!instance)
        instance = new TApplicationEvents(QCoreApplication::instance());
    return *instance;
}
