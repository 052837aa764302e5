/*
 * Arranges the controls of forms whose layout is kept in dynamic properties, because plain Qt
 * widgets carry no alignment or tab rank. Tab ranks are read through ControlTabOrder and written
 * back through MoveInTabOrder, which renumbers the whole sibling list, so button stacking can
 * derive positions from ranks. The scroll box functions chain: AddScrollBoxesToPages looks up a
 * page's box, has WrapControlsInScrollBox create or fill it, then stores it on the page for the
 * next lookup. The remaining functions size a dialog, search data sets for conflicting fields and
 * walk up from the focused control.
 */
#include "framework/forms/LayoutHelpers.h"

#include "framework/scaling/DPIUtil.h"
#include "framework/genutil/tvnLibUtils.h"
#include "platform/data/DataSet.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVariant>
#include <algorithm>

namespace {
// Direct children only, in Qt's child order; labels and children that are windows themselves, such
// as dialogs, are left out.
QList<QWidget*> WindowedChildren(const QWidget* parent) {
    QList<QWidget*> children;
    for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (IsWindowedControl(child) && !child->isWindow())
            children.append(child);
    return children;
}

// The parent's windowed controls in tab order.
QList<QWidget*> TabOrderList(const QWidget* parent) {
    QList<QWidget*> list = WindowedChildren(parent);
    // The sort is stable, so controls with equal ranks stay in child order.
    std::stable_sort(list.begin(), list.end(),
                     [](const QWidget* a, const QWidget* b) { return ControlTabOrder(a) < ControlTabOrder(b); });
    return list;
}

// Setting a control's tab order moves it to that place in its parent's list and renumbers the list.
void MoveInTabOrder(QList<QWidget*>& list, QWidget* control, int tabOrder) {
    list.removeOne(control);
    // The rank is clamped after the removal: in a list of four, 999 becomes 3, the last place, and
    // a negative rank becomes 0.
    list.insert(qBound(0, tabOrder, int(list.size())), control);
    for (int i = 0; i < list.size(); ++i)
        list[i]->setProperty("TabOrder", i);
}

// Tests isHidden() rather than isVisible(), so buttons still count while the panel itself has not
// been shown.
bool IsVisibleButton(const QWidget* control) {
    return qobject_cast<const QPushButton*>(control) && !control->isHidden();
}

QWidget* ActiveForm() {
    return QApplication::activeWindow();
}
}  // namespace

TAlign ControlAlign(const QWidget* control) {
    // An unset property converts to 0, which is alNone.
    return control ? TAlign(control->property("Align").toInt()) : alNone;
}

void SetControlAlign(QWidget* control, TAlign align) {
    if (control)
        control->setProperty("Align", int(align));
}

bool IsWindowedControl(const QWidget* control) {
    return control && !qobject_cast<const QLabel*>(control);
}

// A stored rank wins over the position among the siblings. Without one, a control with no parent
// gives 0, and a label gives -1 because it is not in the list searched.
int ControlTabOrder(const QWidget* control) {
    if (!control)
        return -1;
    const QVariant stored = control->property("TabOrder");
    if (stored.isValid())
        return stored.toInt();
    const QWidget* parent = control->parentWidget();
    return parent ? int(WindowedChildren(parent).indexOf(const_cast<QWidget*>(control))) : 0;
}

// Stores explicit ranks on all listed siblings, not just on this control. Qt's own focus chain is
// not touched here.
void SetControlTabOrder(QWidget* control, int tabOrder) {
    if (!control || !control->parentWidget())
        return;
    QList<QWidget*> list = TabOrderList(control->parentWidget());
    MoveInTabOrder(list, control, tabOrder);
}

void ArrangePanelButtons(QWidget* panel, int height, int gap, int top) {
    if (!panel)
        return;
    height = ScaleToZoom(height);
    gap = ScaleToZoom(gap);
    top = ScaleToZoom(top);
    QList<QWidget*> order = TabOrderList(panel);
    // Hidden buttons count as others too, so they leave no hole in the stack.
    const QList<QWidget*> others = [&] {
        QList<QWidget*> list;
        for (QWidget* control : order)
            if (!IsVisibleButton(control))
                list.append(control);
        return list;
    }();
    // Every tab order is noted before any moves, so that each control gets its own back.
    for (QWidget* control : others)
        SetComponentTag(control, ControlTabOrder(control));
    // Moving the others to the end leaves the visible buttons with ranks 0, 1, 2 and so on, which
    // the positions below are computed from.
    for (QWidget* control : others)
        MoveInTabOrder(order, control, 999);
    QWidget* first = nullptr;
    // Child order, not tab order, decides which button supplies the left edge and width.
    for (QWidget* control : WindowedChildren(panel))
        if (IsVisibleButton(control)) {
            first = control;
            break;
        }
    if (first) {
        for (QWidget* control : order) {
            if (!IsVisibleButton(control))
                continue;
            const int tabOrder = ControlTabOrder(control);
            // With a scaled height of 25, gap of 5 and top of 10, ranks 0, 1 and 2 land at y 10,
            // 40 and 70. The first button keeps its own x and width, so reading them stays valid
            // while the loop moves it.
            control->setGeometry(first->x(), top + height * tabOrder + gap * tabOrder, first->width(), height);
        }
    }
    // Goes from the lowest noted rank up, so places already restored do not shift. For edit, b1,
    // combo, b2 the list is now b1, b2, edit, combo; putting edit at 0 and combo at 2 gives the
    // old order back.
    for (QWidget* control : others) {
        MoveInTabOrder(order, control, ComponentTag(control));
        SetComponentTag(control, 0);
    }
    // The ranks are only properties; this makes the Tab key follow them.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void FitDialogToButton(QWidget* dialog, QWidget* button) {
    if (!dialog || !button)
        return;
    // Qt sizes a window by its client area, so the frame difference of the platform drops out.
    dialog->resize(button->x() + button->width() + 6, button->y() + button->height() + 6);
}

QScrollArea* WrapControlsInScrollBox(QWidget* container, QScrollArea* box) {
    if (!container)
        return box;
    if (box) {
        box->setVisible(true);
        box->setEnabled(true);
    } else {
        box = new QScrollArea(container);
    }
    box->setParent(container);
    SetControlAlign(box, alClient);
    box->setGeometry(container->rect());
    // The scroll area owns its content widget. With resizing off, the content keeps its own size
    // and can outgrow the viewport, which is what makes it scroll.
    if (!box->widget()) {
        box->setWidget(new QWidget());
        box->setWidgetResizable(false);
    }
    QWidget* content = box->widget();
    // A copy of the child list, since each setParent below takes a child out of the container. The
    // box is itself in the list and is skipped.
    const QList<QWidget*> children = container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QRect bounds;
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        QWidget* child = *it;
        if (child == box || child->isWindow())
            continue;
        // setParent hides a widget and moves it to the origin of its new parent, so geometry and
        // hidden state are read first and put back afterwards.
        const QRect geometry = child->geometry();
        const bool hidden = child->isHidden();
        child->setParent(content);
        child->setGeometry(geometry);
        child->setHidden(hidden);
        bounds |= geometry;
    }
    // Grows the content to reach the far corner of the moved controls, measured from its origin:
    // bounds at (10, 20) sized 200 by 100 need at least 210 by 120. It never shrinks, and with
    // nothing moved it stays as it is.
    content->resize(content->size().expandedTo(bounds.size() + QSize(bounds.x(), bounds.y())));
    // A box that is new or came from another parent is hidden until this call.
    box->show();
    return box;
}

QScrollArea* FindTabSheetScrollBox(QWidget* sheet, bool warn) {
    if (!sheet)
        return nullptr;
    if (auto* stored = qobject_cast<QScrollArea*>(sheet->property("ScrollBox").value<QObject*>()))
        return stored;
    auto* box = sheet->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    if (!box)
        return nullptr;
    // Remembering the box also limits the message below to the first lookup for this sheet.
    sheet->setProperty("ScrollBox", QVariant::fromValue<QObject*>(box));
    if (warn)
        ShowMessage(QStringLiteral("Programmer info: Please set the scroll box property for ") + sheet->objectName() +
                    " to " + box->objectName() + " to speed up processing and eliminate this message");
    return box;
}

void AddScrollBoxesToPages(QTabWidget* pages, bool warn) {
    if (!pages)
        return;
    for (int i = 0; i < pages->count(); ++i) {
        QWidget* page = pages->widget(i);
        // A page without a box passes null and gets a new one. A repeated call reuses the page's
        // box and moves only controls added since.
        QScrollArea* box = WrapControlsInScrollBox(page, FindTabSheetScrollBox(page, warn));
        page->setProperty("ScrollBox", QVariant::fromValue<QObject*>(box));
    }
}

QString FindCurrencyFieldsWithDisplayFormat(const std::vector<TDataSet*>& dataSets) {
    QString names;
    for (TDataSet* dataSet : dataSets) {
        if (!dataSet)
            continue;
        for (int i = 0; i < dataSet->FieldCount(); ++i) {
            auto* field = dynamic_cast<TBCDField*>(dataSet->Fields()[i]);
            if (field && field->Currency && !field->DisplayFormat().isEmpty())
                names += field->FieldName() + "\r";
        }
    }
    return names;
}

QWidget* FindAlignedParentControl(QWidget* activeControl) {
    // The search includes the control itself but stops before the window. Controls with alNone or
    // alClient are passed over.
    for (QWidget* control = activeControl; control && !control->isWindow(); control = control->parentWidget()) {
        const TAlign align = ControlAlign(control);
        if (align == alTop || align == alBottom || align == alLeft || align == alRight)
            return control;
    }
    return nullptr;
}

QWidget* FindAlignedParentControl() {
    QWidget* form = ActiveForm();
    QWidget* control = QApplication::focusWidget();
    // The active window only has to exist; the walk starts at the focused widget.
    if (!form || !control)
        return nullptr;
    return FindAlignedParentControl(control);
}
