#pragma once
// Counts the query designer windows that open while it lives and closes each one as the person would
// with Cancel (or runs the test's own drive function on it), so that callers which open the designer
// modally run to their end in a test.
#include "querywriter/designer/MpqQueryDialog.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <functional>

class TDesignerWatch : public QObject {
public:
    TDesignerWatch() { qApp->installEventFilter(this); }
    ~TDesignerWatch() override { qApp->removeEventFilter(this); }

    int Shown = 0;
    // What is done with a designer that opens; unset, it is cancelled.
    std::function<void(TfrmMpqQueryDialog&)> Drive;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* window = qobject_cast<TfrmMpqQueryDialog*>(watched)) {
                ++Shown;
                QPointer<TfrmMpqQueryDialog> open(window);
                QTimer::singleShot(0, window, [this, open] {
                    if (!open)
                        return;
                    if (Drive)
                        Drive(*open);
                    if (open && open->isVisible())
                        open->reject();
                });
            }
        return QObject::eventFilter(watched, event);
    }
};
