#include "platform/look/ScreenLook.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>

namespace {
const QString kDesignFamily = QStringLiteral("Segoe UI");
const QString kDesignSemibold = QStringLiteral("Segoe UI Semibold");
constexpr int kDesignPointSize = 9;
// Marks a control whose base colour this look set (so that it gives back only what it changed).
const char* const kLookProperty = "ostrivoReadOnlyLook";

bool IsReadOnlyEdit(const QWidget* w, bool& readOnly) {
    if (auto* line = qobject_cast<const QLineEdit*>(w))
        readOnly = line->isReadOnly();
    else if (auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        readOnly = plain->isReadOnly();
    else if (auto* rich = qobject_cast<const QTextEdit*>(w))
        readOnly = rich->isReadOnly();
    else if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        readOnly = spin->isReadOnly();
    else
        return false;
    return true;
}

void ApplyLook(QWidget* w) {
    bool readOnly = false;
    if (!IsReadOnlyEdit(w, readOnly))
        return;
    const bool shown = w->property(kLookProperty).toBool();
    if (readOnly == shown)
        return;
    QPalette palette = w->palette();
    if (readOnly) {
        // A screen that coloured the edit itself (the option colours, a notice in red) keeps its colour.
        if (palette.isBrushSet(QPalette::Active, QPalette::Base) &&
            palette.color(QPalette::Base) != QApplication::palette(w).color(QPalette::Base))
            return;
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    } else {
        palette.setColor(QPalette::Base, QApplication::palette(w).color(QPalette::Base));
    }
    w->setProperty(kLookProperty, readOnly);
    w->setPalette(palette);
}

bool IsValueChoice(const QObject* w) {
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w);
}

// Hears every change of a control's read-only switch, and keeps the wheel of a value control that
// has no focus for the page under it.
class ScreenLookFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Polish:
            // The wheel would otherwise give the control the focus on its way to changing it.
            if (IsValueChoice(w) && w->focusPolicy() == Qt::WheelFocus)
                w->setFocusPolicy(Qt::StrongFocus);
            ApplyLook(w);
            break;
        case QEvent::ReadOnlyChange:
            ApplyLook(w);
            break;
        case QEvent::Wheel:
            // Ignored and handled here, the event goes on to the parent: the page scrolls.
            if (IsValueChoice(w) && !w->hasFocus()) {
                event->ignore();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }
};
}  // namespace

QString UIFontStandIn() { return QStringLiteral("Liberation Sans"); }

bool ShowsReadOnlyLook(const QWidget* control) { return control && control->property(kLookProperty).toBool(); }

void InstallScreenLook() {
    // Arimo is the same design under another name; DejaVu Sans is wider but always present.
    const QStringList standIns{UIFontStandIn(), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(kDesignFamily, standIns);
    QFont::insertSubstitutions(kDesignSemibold, standIns);
    QApplication::setFont(QFont(kDesignFamily, kDesignPointSize));
    static ScreenLookFilter* filter = nullptr;
    if (!filter) {
        filter = new ScreenLookFilter(qApp);
        qApp->installEventFilter(filter);
    }
}
