#pragma once
// Screen diagnostics for the administrator who sets up role rights and for the person who asks
// "What is this Field?": the form and control under the user's hand in the terms of the rights
// tables (object name = the form's class, sub-object name = the control's name), the controls that
// cannot be clicked, and the database table and column behind a data-aware control.
//
// Each Show... routine shows its text in an information dialog; the ...Text routines build it.
#include "framework/FrameworkExport.h"

#include <QPoint>
#include <QPointer>
#include <QString>

class QWidget;
class TField;

// The control on which a field pop-up menu was last opened and the screen point where it opened;
// set by the pop-up routine of the data-aware controls, reset after ShowDatabaseFieldInfo.
extern OSTRIVO_FRAMEWORK_EXPORT QPointer<QWidget> FieldPopupControl;
extern OSTRIVO_FRAMEWORK_EXPORT QPoint FieldPopupPoint;

OSTRIVO_FRAMEWORK_EXPORT QString ActiveControlInfoText(QWidget* form, QWidget* control);
OSTRIVO_FRAMEWORK_EXPORT void ShowActiveControlInfo();

// Empty `form` gives the error "You must select a form on the screen." in ShowUnselectableObjects.
OSTRIVO_FRAMEWORK_EXPORT QString UnselectableObjectsText(QWidget* form);
OSTRIVO_FRAMEWORK_EXPORT void ShowUnselectableObjects();

// The description of a field's column type ("Text field, size: 30 characters", "Date", ...).
OSTRIVO_FRAMEWORK_EXPORT QString FieldTypeText(const TField& field);
// The text of "What is this Field?" for a control of a form.
OSTRIVO_FRAMEWORK_EXPORT QString DatabaseFieldInfoText(QWidget* form, QWidget* control);
OSTRIVO_FRAMEWORK_EXPORT void ShowDatabaseFieldInfo();
