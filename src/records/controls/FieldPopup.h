#pragma once
// The field pop-up of a record screen: a right click on any of its data controls offers "What is
// this Field?", which the screen answers for the control clicked. Controls with a pop-up of their
// own (the spare fields) keep it. The screen's mouse hook is installed here.
#include "records/RecordsExport.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QAction;
class QMenu;
class QWidget;

class OSTRIVO_RECORDS_EXPORT TFieldPopup : public QObject {
    Q_OBJECT
public:
    TFieldPopup(QWidget* screen, std::function<void(QWidget* control)> whatIsThisField);

    QMenu* Menu = nullptr;
    QAction* WhatIsThisField = nullptr;
    // The control the mouse was last released over, and the one last right-clicked.
    QWidget* TargetControl() const { return target_; }
    QWidget* PopupControl() const;

private:
    QPointer<QWidget> target_;
    std::function<void(QWidget*)> whatIsThisField_;
};
