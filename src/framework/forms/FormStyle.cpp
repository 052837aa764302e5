#include "framework/forms/FormStyle.h"

#include "framework/forms/ShellServices.h"
#include "framework/genutil/tvnLibUtils.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>
#include <QWindow>
#include <QWidget>

bool IsMDIChildForm(const QWidget* form) {
    if (!form)
        return false;
    if (qobject_cast<const QMdiSubWindow*>(form->parentWidget()))
        return true;
    return form->property("FormStyle").toString() == QLatin1String("fsMDIChild");
}

void SetMDIChildForm(QWidget* form, bool mdiChild) {
    if (form)
        form->setProperty("FormStyle", mdiChild ? QStringLiteral("fsMDIChild") : QStringLiteral("fsNormal"));
}

QWidget* ApplicationMainForm() {
    return ShellServices().MainForm();
}

QMdiArea* MainMDIArea() {
    QWidget* main = ApplicationMainForm();
    return main ? main->findChild<QMdiArea*>() : nullptr;
}

bool HasSizeableBorder(const QWidget* form) {
    if (!form)
        return false;
    if (form->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint))
        return false;
    return form->minimumSize() != form->maximumSize();
}

bool IsFormFreed(const QWidget* form) {
    return form && form->property("FormFreed").toBool();
}

void FreeForm(QWidget* form) {
    if (!form)
        return;
    form->setProperty("FormFreed", true);
    form->hide();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        sub->deleteLater();
    else
        form->deleteLater();
}

bool AnyMDIChildMaximized() {
    QMdiArea* area = MainMDIArea();
    if (!area)
        return false;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (sub->isMaximized() && sub->widget() && !IsFormFreed(sub->widget()))
            return true;
    return false;
}

int MDIChildCount() {
    QMdiArea* area = MainMDIArea();
    if (!area)
        return 0;
    int count = 0;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (sub->widget() && !IsFormFreed(sub->widget()))
            ++count;
    return count;
}

int ApplicationTag() {
    return ComponentTag(QCoreApplication::instance());
}

void SetApplicationTag(int tag) {
    SetComponentTag(QCoreApplication::instance(), tag);
}

void FinishFormCreation(QWidget* form) {
    if (auto* steps = dynamic_cast<TFormCreationSteps*>(form))
        steps->FinishCreation();
}

QWidget* FormWindow(QWidget* form) {
    if (!form)
        return nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        return sub;
    return form;
}

void MaximizeForm(QWidget* form) {
    if (QWidget* window = FormWindow(form))
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

bool IsFormMaximized(const QWidget* form) {
    QWidget* window = FormWindow(const_cast<QWidget*>(form));
    return window && window->windowState().testFlag(Qt::WindowMaximized);
}

void SetPopupParentToMainForm(QWidget* form) {
    QWidget* main = ApplicationMainForm();
    if (!form || !main || form == main || form->parentWidget() || IsMDIChildForm(form))
        return;
    // The form keeps its own window and its owner: the main window only holds it above itself.
    // Re-parenting instead would hide a form that is being shown (the step runs in its show event
    // when it was not made by the registry), leaving a modal loop running on no window.
    // A form opened from a modal dialog stays above that dialog, so that the dialog, not the window
    // it blocks, gets the keys back when the form closes.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner || owner->window() == form)
        owner = main;
    // A window that has never been shown has nothing to hold the form above.
    QWindow* ownerWindow = owner->window()->windowHandle();
    if (!ownerWindow)
        return;
    form->winId();  // a top-level form's own window; it exists already once the form shows
    if (QWindow* own = form->windowHandle())
        own->setTransientParent(ownerWindow);
}
