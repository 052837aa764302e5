#pragma once
// Answering a modal dialog from a test: the drive function runs on the dialog once its event loop
// runs. A dialog it leaves open is rejected after three minutes so that a failing test cannot hang
// (long work inside the drive function, such as a database upgrade on a loaded machine or under the
// sanitizers, stays inside it); the watchdog lives with the dialog, so it never reaches a later
// test's dialog.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace modal_dialogs {

template <class Form>
void WhenModal(std::function<void(Form*)> drive) {
    QTimer::singleShot(0, [drive] {
        auto* form = qobject_cast<Form*>(QApplication::activeModalWidget());
        if (!form) {
            ADD_FAILURE() << "no modal dialog of the expected kind";
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                other->reject();
            return;
        }
        QTimer::singleShot(180000, form, [form] {
            ADD_FAILURE() << "dialog left open";
            form->reject();
        });
        drive(form);
    });
}

// For a dialog whose opener runs events before it is modal (so a single shot at once comes too early):
// while alive, it watches for a modal `Form`, drives it once with `drive` and ends it with `finish`. A
// dialog left open is closed after three minutes, by a timer that goes with this object.
template <class Form>
class TModalPoll {
public:
    TModalPoll(std::function<void(Form*)> drive, std::function<void(Form*)> finish) {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this, drive = std::move(drive), finish = std::move(finish)] {
            auto* form = qobject_cast<Form*>(QApplication::activeModalWidget());
            if (!form || shown_)
                return;
            shown_ = true;
            poll_.stop();
            drive(form);
            finish(form);
        });
        watchdog_.setSingleShot(true);
        QObject::connect(&watchdog_, &QTimer::timeout, [] {
            if (auto* form = qobject_cast<Form*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "dialog left open";
                form->close();
            }
        });
        poll_.start();
        watchdog_.start(180000);
    }
    // Whether the dialog was seen and driven.
    bool Shown() const { return shown_; }

private:
    QTimer poll_, watchdog_;
    bool shown_ = false;
};

}  // namespace modal_dialogs
