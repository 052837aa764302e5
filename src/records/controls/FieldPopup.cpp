/*
 * Builds the menu and installs a mouse hook that remembers the control under the mouse and opens
 * the menu on a right click. Its action passes the control found by PopupControl to the screen's
 * callback.
 */
#include "records/controls/FieldPopup.h"

#include "components/audit/FieldAuditDisplay.h"
#include "components/hooks/HookMouseUniversal.h"

#include <QAction>
#include <QMenu>

TFieldPopup::TFieldPopup(QWidget* screen, std::function<void(QWidget* control)> whatIsThisField)
    : QObject(screen), whatIsThisField_(std::move(whatIsThisField)) {
    setObjectName(QStringLiteral("FieldPopupHook"));
    Menu = new QMenu(screen);
    Menu->setObjectName(QStringLiteral("FieldPopup"));
    WhatIsThisField = Menu->addAction(QStringLiteral("What is this Field?"));
    WhatIsThisField->setObjectName(QStringLiteral("WhatIsThisField1"));
    const auto answer = [this] {
        if (whatIsThisField_)
            whatIsThisField_(PopupControl());
    };
    connect(WhatIsThisField, &QAction::triggered, this, answer);
    new TMouseControlHooker(screen, [this, screen, answer](QWidget* control, Qt::MouseButton button) {
        // Recorded for each button reported, before the test for a right click.
        target_ = control;
        if (button == Qt::RightButton && control && control->contextMenuPolicy() != Qt::CustomContextMenu)
            ShowFieldPopupMenu(control, Menu, answer, screen);
    });
}

QWidget* TFieldPopup::PopupControl() const {
    QWidget* clicked = FieldPopupControl();
    // Falls back to the last hooked control; target_ is a QPointer, so a destroyed control yields
    // null.
    return clicked ? clicked : target_.data();
}
