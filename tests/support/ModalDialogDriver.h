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

}  // namespace modal_dialogs
