#include "platform/process/ProgramTermination.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

TProgramTermination::TProgramTermination(QObject* parent)
    : QObject(parent), signals_([this](int signal) { Terminate(signal); }) {}

TProgramTermination::~TProgramTermination() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool TProgramTermination::Requested() const { return signal_ != 0 || TTerminationSignals::Received() != 0; }

int TProgramTermination::ExitStatus() const {
    const int signal = signal_ != 0 ? signal_ : TTerminationSignals::Received();
    return signal != 0 ? 128 + signal : 0;
}

void TProgramTermination::Terminate(int signal) {
    const bool first = signal_ == 0;
    signal_ = signal;
    // No one is there to answer a dialog: each one is cancelled, now and whenever another one shows
    // (a question asked while the windows close among them).
    if (first)
        if (QCoreApplication* app = QCoreApplication::instance())
            app->installEventFilter(this);
    CancelOpenDialogs();
    if (mainLoop_) {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    }
}

void TProgramTermination::CancelOpenDialogs() {
    // The innermost modal widget first; each one cancelled leaves the stack. Bounded, in case a
    // widget will not go.
    for (int round = 0; round < 64; ++round) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        if (modal->isVisible())
            modal->hide();
    }
}

bool TProgramTermination::eventFilter(QObject* watched, QEvent* event) {
    // A dialog shown after the request is cancelled once its own loop runs.
    if (event->type() == QEvent::Show)
        if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow())
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}
