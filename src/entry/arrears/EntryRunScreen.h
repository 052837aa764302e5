#pragma once
// What the arrears and billing screens share: the program's data module they run on, and the one way
// a button's work ends in a message instead of reaching the event loop (a feature not in this build
// is told as information, any other failure as an error).
#include "platform/dialogs/MessageDialogs.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/NotInThisBuild.h"

#include <exception>
#include <stdexcept>

inline TDataForm& RunScreenData() {
    TDataForm* data = DataForm();
    if (!data)
        throw std::runtime_error("The data module is not open.");
    return *data;
}

template <class F>
void ShowingRunErrors(F&& f) {
    try {
        f();
    } catch (const ENotInThisBuild& e) {
        MessageDlg(e.Message(), mtInformation, mbOK);
    } catch (const std::exception& e) {
        MessageDlg(QString::fromStdString(e.what()), mtError, mbOK);
    }
}
