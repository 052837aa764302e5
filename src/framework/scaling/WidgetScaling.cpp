/*
 * Scales a form and its controls by a ratio of two integers. ScaleWidgetTree first takes a
 * snapshot of every widget, then applies fonts, size limits, layout metrics and geometry from
 * those stored values. The integer helpers at the top define the rounding that the rest depends
 * on, and FormControls fixes which widgets belong to the form and in which order they come.
 */
#include "framework/scaling/WidgetScaling.h"

#include <QFont>
#include <QGridLayout>
#include <QLayout>
#include <QMdiSubWindow>
#include <QWidget>

int MulDivRound(int value, int multiplier, int divisor) {
    if (divisor == 0)
        return value;
    // Exact rational rounding: floating arithmetic would miss exact halves such as 12.5.
    qint64 n = static_cast<qint64>(value) * multiplier;
    qint64 d = divisor;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    // Division truncates towards zero, so a negative remainder is moved to the floor first. For -5
    // / 2 this gives q = -3 and r = 1, an exact half; -3 is odd, so the result is -2. For 25 / 2,
    // q = 12 is even and stays.
    qint64 q = n / d, r = n % d;
    if (r < 0) {
        --q;
        r += d;
    }
    if (2 * r > d || (2 * r == d && (q % 2 != 0)))
        ++q;
    return static_cast<int>(q);
}

int MulDiv(int value, int multiplier, int divisor) {
    if (divisor == 0)
        return -1;
    const qint64 n = static_cast<qint64>(value) * multiplier;
    const qint64 d = divisor < 0 ? -divisor : divisor;
    const qint64 sign = ((n < 0) != (divisor < 0)) ? -1 : 1;
    const qint64 a = n < 0 ? -n : n;
    // Works on the magnitude and restores the sign, so 5 / 2 gives 3 and -5 / 2 gives -3;
    // MulDivRound gives 2 and -2.
    return static_cast<int>(sign * ((a + d / 2) / d));
}

namespace {

bool IsOtherForm(const QWidget* w) {
    return w->isWindow() || qobject_cast<const QMdiSubWindow*>(w) != nullptr;
}

void CollectControls(QWidget* parent, QList<QWidget*>& out) {
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Skipping another form also skips everything below it.
        if (!w || IsOtherForm(w))
            continue;
        out.append(w);
        CollectControls(w, out);
    }
}

bool LayoutHolds(const QLayout* layout, const QWidget* w) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w)
            return true;
        // Widgets in a nested layout still have the outer layout's widget as their parent, so the
        // search has to go into inner layouts.
        if (item->layout() && LayoutHolds(item->layout(), w))
            return true;
    }
    return false;
}

bool PlacedByLayout(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    return parent && parent->layout() && LayoutHolds(parent->layout(), w);
}

// Children that Qt's composite widgets make for themselves are placed by their owner.
bool IsInternalPart(const QWidget* w) {
    return w->objectName().startsWith(QLatin1String("qt_"));
}

void ScaleLayout(QLayout* layout, int m, int d) {
    if (!layout)
        return;
    QMargins margins = layout->contentsMargins();
    layout->setContentsMargins(MulDivRound(margins.left(), m, d), MulDivRound(margins.top(), m, d),
                               MulDivRound(margins.right(), m, d), MulDivRound(margins.bottom(), m, d));
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        // A negative spacing is no pixel value but leaves the choice to the style, so it is not
        // scaled.
        if (grid->horizontalSpacing() >= 0)
            grid->setHorizontalSpacing(MulDivRound(grid->horizontalSpacing(), m, d));
        if (grid->verticalSpacing() >= 0)
            grid->setVerticalSpacing(MulDivRound(grid->verticalSpacing(), m, d));
    } else if (layout->spacing() >= 0) {
        layout->setSpacing(MulDivRound(layout->spacing(), m, d));
    }
    // Only nested layouts are followed; a child widget's own layout is scaled when ScaleWidgetTree
    // reaches that widget.
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layout->itemAt(i)->layout())
            ScaleLayout(inner, m, d);
}

QFont ScaledFont(QFont font, int m, int d) {
    // The pixel size is -1 for a font set in points. Point sizes stay fractional: 9 points from 96
    // to 120 become 11.25.
    if (font.pixelSize() > 0)
        font.setPixelSize(MulDivRound(font.pixelSize(), m, d));
    else
        font.setPointSizeF(font.pointSizeF() * m / d);
    return font;
}

// A limit of 0 means no minimum and QWIDGETSIZE_MAX no maximum; both must survive unchanged, and a
// scaled value may not pass the limit.
int ScaleLimit(int value, int limit, int m, int d) {
    return value == 0 || value >= limit ? value : qMin(MulDivRound(value, m, d), limit);
}

struct TSnapshot {
    QWidget* Widget;
    bool OwnFont;
    QFont Font;
    QRect Geometry;
    QSize MinimumSize, MaximumSize;
    bool Placed;
};

}  // namespace

QList<QWidget*> FormControls(QWidget* form) {
    QList<QWidget*> controls;
    if (form)
        CollectControls(form, controls);
    return controls;
}

void ScaleWidgetTree(QWidget* form, int multiplier, int divisor) {
    if (!form || divisor == 0 || multiplier == divisor)
        return;
    const int m = multiplier, d = divisor;
    // Read everything first: a parent's new font or size must not be scaled a second time through its
    // children.
    QList<TSnapshot> shots;
    QList<QWidget*> widgets{form};
    widgets.append(FormControls(form));
    for (QWidget* w : widgets)
        shots.append({w, w == form || w->testAttribute(Qt::WA_SetFont), w->font(), w->geometry(),
                      w->minimumSize(), w->maximumSize(), w != form && (PlacedByLayout(w) || IsInternalPart(w))});
    for (const TSnapshot& s : shots) {
        QWidget* w = s.Widget;
        if (s.OwnFont)
            w->setFont(ScaledFont(s.Font, m, d));
        const QSize minimum(ScaleLimit(s.MinimumSize.width(), QWIDGETSIZE_MAX, m, d),
                            ScaleLimit(s.MinimumSize.height(), QWIDGETSIZE_MAX, m, d));
        const QSize maximum(ScaleLimit(s.MaximumSize.width(), QWIDGETSIZE_MAX, m, d),
                            ScaleLimit(s.MaximumSize.height(), QWIDGETSIZE_MAX, m, d));
        // Widen the room first, so that the limits never cross on the way.
        if (m > d) {
            w->setMaximumSize(maximum);
            w->setMinimumSize(minimum);
        } else {
            w->setMinimumSize(minimum);
            w->setMaximumSize(maximum);
        }
        ScaleLayout(w->layout(), m, d);
        if (w == form) {
            // The form changes size but keeps its position.
            w->resize(MulDivRound(s.Geometry.width(), m, d), MulDivRound(s.Geometry.height(), m, d));
        } else if (!s.Placed) {
            // By edges, so that neighbours that touched still touch.
            const int left = MulDivRound(s.Geometry.x(), m, d);
            const int top = MulDivRound(s.Geometry.y(), m, d);
            // From 96 to 120, a control at x 10 with width 10 gets edges 12 and 25, and a
            // neighbour at 20 starts at 25. Scaling the width alone would give 12 and leave a gap
            // of one pixel.
            const int right = MulDivRound(s.Geometry.x() + s.Geometry.width(), m, d);
            const int bottom = MulDivRound(s.Geometry.y() + s.Geometry.height(), m, d);
            w->setGeometry(left, top, right - left, bottom - top);
        }
    }
}
