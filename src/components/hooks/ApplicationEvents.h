#pragma once
// The application's message event: every event that reaches any object of the program passes through
// OnMessage first, with its receiver; a handler that sets `handled` stops the event there. Components
// add their handlers through the event hook service (by the address of OnMessage), each calling the
// handler that was there before it, so that any number of them share the event.
#include "components/ComponentsExport.h"

#include <QObject>
#include <functional>

class QEvent;

using TMessageEvent = std::function<void(QObject* receiver, QEvent* event, bool& handled)>;

class OSTRIVO_COMPONENTS_EXPORT TApplicationEvents : public QObject {
    Q_OBJECT
public:
    explicit TApplicationEvents(QObject* application);
    ~TApplicationEvents() override;

    TMessageEvent OnMessage;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The program's one instance, made on first use and freed with the application object.
OSTRIVO_COMPONENTS_EXPORT TApplicationEvents& ApplicationEvents();
