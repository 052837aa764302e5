#include "platform/look/ScreenLook.h"

#include <QAbstractSpinBox>
#include <QApplication>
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

// Hears every change of a control's read-only switch.
class ReadOnlyLookFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ReadOnlyChange || event->type() == QEvent::Polish)
            if (watched->isWidgetType())
                ApplyLook(static_cast<QWidget*>(watched));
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
    static ReadOnlyLookFilter* filter = nullptr;
    if (!filter) {
        filter = new ReadOnlyLookFilter(qApp);
        qApp->installEventFilter(filter);
    }
}
