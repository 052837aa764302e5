// The viewer window's placement, kept for the user between runs, and its closing: the one viewer is
// never freed by closing, only hidden, and it lets go of its result set whenever it goes away.
#include "querywriter/viewer/MarlViewer.h"

#include "framework/properties/csPropertySaver.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <optional>

namespace {

// The stored window states: normal, minimised, maximised.
int StateNumber(Qt::WindowStates state) {
    if (state & Qt::WindowMinimized)
        return 1;
    if (state & Qt::WindowMaximized)
        return 2;
    return 0;
}

// The stored number, or none when nothing (or no number) is stored.
std::optional<int> Stored(TcsPropertySaver& saver, const QString& name) {
    QString text;
    saver.ReadProperty(QStringLiteral("MarlViewerForm"), name, text, QString());
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

void TMarlViewerForm::LoadPlacement() {
    TcsPropertySaver& saver = *csPropertySaver1;
    std::optional<int> left, top, width, height, state;
    try {
        saver.OpenRegistry();
        left = Stored(saver, QStringLiteral("Left"));
        top = Stored(saver, QStringLiteral("Top"));
        width = Stored(saver, QStringLiteral("Width"));
        height = Stored(saver, QStringLiteral("Height"));
        state = Stored(saver, QStringLiteral("WindowState"));
        saver.CloseRegistry();
    } catch (const std::exception&) {
        // An unreadable store leaves the window where it was made.
        saver.CloseRegistry();
        return;
    }
    // Nothing kept yet: the window stays at its made size, placed by the window system.
    if (left && top && width && height && *width > 0 && *height > 0)
        setGeometry(*left, *top, *width, *height);
    if (state == 2)
        setWindowState(Qt::WindowMaximized);
    else if (state == 1)
        setWindowState(Qt::WindowMinimized);
}

void TMarlViewerForm::StorePlacement() {
    TcsPropertySaver& saver = *csPropertySaver1;
    // A maximised or minimised window keeps the normal placement it comes back to.
    const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    const QString section = QStringLiteral("MarlViewerForm");
    try {
        saver.OpenRegistry();
        saver.WriteProperty(section, QStringLiteral("Height"), QString::number(normal.height()));
        saver.WriteProperty(section, QStringLiteral("Left"), QString::number(normal.x()));
        saver.WriteProperty(section, QStringLiteral("Top"), QString::number(normal.y()));
        saver.WriteProperty(section, QStringLiteral("Width"), QString::number(normal.width()));
        saver.WriteProperty(section, QStringLiteral("WindowState"), QString::number(StateNumber(windowState())));
        saver.CloseRegistry();
    } catch (const std::exception&) {
        // Not keeping the placement must not stop the window from going away.
        saver.CloseRegistry();
    }
}

void TMarlViewerForm::closeEvent(QCloseEvent* event) {
    Query1.Close();
    hide();
    event->accept();
}

void TMarlViewerForm::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Only the window's own hiding counts, not a minimising by the window system.
    if (event->spontaneous())
        return;
    Query1.Close();
    StorePlacement();
}
