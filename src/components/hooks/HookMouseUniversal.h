#pragma once
// The mouse button hook: a form's handler is called whenever the left or right mouse button is
// released over any of the form's controls, whichever control it is, without the controls' own mouse
// events. One hooker per form; while any hooker exists the program watches every button release
// that reaches one of its windows.
#include "components/ComponentsExport.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

class QWidget;

// The control under the cursor and the button released (Qt::LeftButton or Qt::RightButton).
using THookedMouseEvent = std::function<void(QWidget* aWinControl, Qt::MouseButton button)>;

class OSTRIVO_COMPONENTS_EXPORT EMouseHookError : public std::runtime_error {
public:
    explicit EMouseHookError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

class OSTRIVO_COMPONENTS_EXPORT TMouseControlHooker : public QObject {
    Q_OBJECT
public:
    // Owned by the form. Raises EMouseHookError "More than one mouse event hook created on <name>"
    // when the form has a hooker already (the form keeps that one).
    TMouseControlHooker(QWidget* owner, THookedMouseEvent onMouseDown);
    ~TMouseControlHooker() override;

    QWidget* aForm() const { return form_; }
    THookedMouseEvent aHookedEvent;

private:
    QPointer<QWidget> form_;
};

// The program's hookers.
class OSTRIVO_COMPONENTS_EXPORT TMouseHookList {
public:
    // The hooker of a top-level form, or none (also for a control that is not a form).
    static TMouseControlHooker* GetHookByWinControl(const QWidget* aWinControl);
    static int Count();
    // Whether the program is watching button releases (exactly while a hooker exists).
    static bool Watching();
};

// The deepest visible control of `form` under the global position: among a control's child widgets
// in their order, the first visible one whose area contains the point, repeatedly; the form itself
// when no child contains it.
OSTRIVO_COMPONENTS_EXPORT QWidget* DeepestControlAt(QWidget* form, const QPoint& globalPosition);
