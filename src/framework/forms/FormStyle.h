#pragma once
// What the base forms and the form registry need to know about any form: whether it lives as an MDI
// child of the main window, whether its border lets the user resize it, how it is closed, and the
// application object's own Tag.
#include "framework/FrameworkExport.h"

#include <QString>

class QMdiArea;
class QWidget;

// What happens to a form when it is closed.
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// A form is an MDI child when it declares so (the property "FormStyle" holding "fsMDIChild") or when
// it already sits in an MDI sub-window.
OSTRIVO_FRAMEWORK_EXPORT bool IsMDIChildForm(const QWidget* form);
OSTRIVO_FRAMEWORK_EXPORT void SetMDIChildForm(QWidget* form, bool mdiChild);
// The MDI client area of the main form; null without a main form or without an area.
OSTRIVO_FRAMEWORK_EXPORT QMdiArea* MainMDIArea();
// The application's main form (from the shell services); null before it exists.
OSTRIVO_FRAMEWORK_EXPORT QWidget* ApplicationMainForm();
// True unless the form has a fixed size (minimum equals maximum) or asks for a fixed dialog border.
OSTRIVO_FRAMEWORK_EXPORT bool HasSizeableBorder(const QWidget* form);
// A form that was closed with caFree is marked so until it is deleted; the registry ignores it.
OSTRIVO_FRAMEWORK_EXPORT bool IsFormFreed(const QWidget* form);
// Closes a form for good: marks it freed and deletes it (with its MDI sub-window) once control
// returns to the event loop.
OSTRIVO_FRAMEWORK_EXPORT void FreeForm(QWidget* form);
// True when any MDI child of the main window is maximised.
OSTRIVO_FRAMEWORK_EXPORT bool AnyMDIChildMaximized();
// The number of open (not freed) MDI children of the main window.
OSTRIVO_FRAMEWORK_EXPORT int MDIChildCount();
// The application object's Tag (the property "Tag" of the application instance).
OSTRIVO_FRAMEWORK_EXPORT int ApplicationTag();
OSTRIVO_FRAMEWORK_EXPORT void SetApplicationTag(int tag);

// The steps a base form runs once its most derived constructor has finished (reading the designed
// layout is over then): the registry runs them right after making a form, and the form itself at
// its first show when it was made some other way.
class OSTRIVO_FRAMEWORK_EXPORT TFormCreationSteps {
public:
    virtual ~TFormCreationSteps() = default;
    void FinishCreation() {
        if (creationFinished_)
            return;
        creationFinished_ = true;
        RunCreationSteps();
    }
    bool CreationFinished() const { return creationFinished_; }

protected:
    virtual void RunCreationSteps() = 0;

private:
    bool creationFinished_ = false;
};
// Runs the creation steps of a form that has them.
OSTRIVO_FRAMEWORK_EXPORT void FinishFormCreation(QWidget* form);

// Maximises a form (its MDI sub-window for an MDI child); takes effect at its show when hidden.
OSTRIVO_FRAMEWORK_EXPORT void MaximizeForm(QWidget* form);
OSTRIVO_FRAMEWORK_EXPORT bool IsFormMaximized(const QWidget* form);
// The window that carries the form's frame: its MDI sub-window, or the form itself.
OSTRIVO_FRAMEWORK_EXPORT QWidget* FormWindow(QWidget* form);
// The one-shot request of the registry to skip saved heights and widths: when it is pending, every
// property saver among the form's children, last to first, is told to skip them and the request is
// cleared. True when the request was pending.
OSTRIVO_FRAMEWORK_EXPORT bool ConsumeSkipHeightWidthRequest(QWidget* form);
// Keeps a parentless top-level form above the application's main window, or above the modal dialog
// it is opened from (its window becomes transient for theirs), without making the main form its
// parent: the form stays a window of its own, owned by whoever made it, and a form being shown stays
// shown. Nothing happens without a main form.
OSTRIVO_FRAMEWORK_EXPORT void SetPopupParentToMainForm(QWidget* form);
