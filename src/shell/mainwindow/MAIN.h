#pragma once
// The leaf of the main window, the one that the program makes: it registers with the form registry
// under "TMainForm". The edition layers (start-up gates, practice data, officers, version and support,
// error handling, idle shut-down, edition commands) come between it and the product layer.
#include "shell/mainwindow/product/CustOVMAIN.h"

class TMainForm : public TCustomOVMainForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TMainForm(QWidget* parent = nullptr);
};
