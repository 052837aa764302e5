#pragma once
// A dialog a screen opens modally, handed to the layout check from inside its loop and then rejected.
#include "support/ModalDialogDriver.h"
#include "support/screens/ScreenLayoutCheck.h"

#include <QApplication>
#include <functional>

template <class Dialog>
void InspectModalDialog(const TInspectScreen& inspect, const std::function<void()>& open) {
    bool shown = false;
    modal_dialogs::WhenModal<Dialog>([&](Dialog* dialog) {
        shown = true;
        QApplication::processEvents();
        inspect(dialog);
        dialog->reject();
    });
    open();
    EXPECT_TRUE(shown);
}
