#include "shell/startup/ProgramIcon.h"

#include <QApplication>

// The resources of a library are registered by name; the call must stand outside any namespace.
static void InitShellIconResources() { Q_INIT_RESOURCE(shell_icons); }

QIcon ProgramIcon() {
    InitShellIconResources();
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/ostrivo/icons/ostrivo-%1.png").arg(size), QSize(size, size));
    return icon;
}

void InstallProgramIcon() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setWindowIcon(ProgramIcon());
}
