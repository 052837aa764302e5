/*
 * One flag guards Qt's stack of override cursors, so that repeated requests push a single
 * hourglass and one reset pops it.
 */
#include "components/printing/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
bool hourglassOn = false;
}

void SetHourglassCursor() {
    if (hourglassOn || !qGuiApp)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    hourglassOn = true;
}

void SetNormalCursor() {
    if (!hourglassOn)
        return;
    hourglassOn = false;
    if (qGuiApp)
        QGuiApplication::restoreOverrideCursor();
}
