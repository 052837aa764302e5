#pragma once
// The road of the e-mail settings tests from the running main window: the options command (`options`
// of `main`), then a "Configure" button; `drive` runs on the settings form of that button while it is
// open (it is closed afterwards if `drive` leaves it open); `settle` runs the events until all is done.
// False when the form never showed.
#include "shell/options/MainOption.h"
#include "shell/options/OptionAccessor.h"
#include "support/ModalDialogDriver.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

#include <QPushButton>
#include <functional>

template <class Form>
bool ThroughOptionScreenButton(QObject& main, QAction& options, const QString& buttonName,
                               const std::function<void(Form&)>& drive, const std::function<void()>& settle) {
    bool shown = false;
    QTimer::singleShot(0, &main, [&] {
        TMainOptionForm* screen = GlobalMainOptionForm();
        if (!screen || !screen->isVisible()) {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        auto* configure = screen->findChild<QPushButton*>(buttonName);
        if (configure && configure->isEnabled()) {
            modal_dialogs::WhenModal<Form>([&](Form* form) {
                shown = true;
                drive(*form);
                if (form->isVisible())
                    form->reject();
            });
            configure->click();
        }
        screen->CancelBitBtn->click();
    });
    options.trigger();
    settle();
    return shown;
}
