#include "shell/mainwindow/MAIN.h"

#include <QAction>
#include <QMenu>

TMainForm::TMainForm(QWidget* parent) : TORVUEXPMainForm(parent) {
    setWindowTitle(QStringLiteral("MainForm"));
    // The leaf offers the grievance set-up that the edition hides, and names short calls its way.
    if (QAction* setup = Item(QStringLiteral("GrievanceSetup1")))
        setup->setVisible(true);
}
