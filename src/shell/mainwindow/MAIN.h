#pragma once
// The leaf of the main window, the one that the program makes: it registers with the form registry
// under "TMainForm". Below it the express and union edition layers, the product layer and the
// generic frame.
#include "shell/ShellExport.h"
#include "shell/mainwindow/edition/ORVUEXPMain.h"

class OSTRIVO_SHELL_EXPORT TMainForm : public TORVUEXPMainForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TMainForm(QWidget* parent = nullptr);
};
