#pragma once
// The right-click menu of data-aware controls: "What is this Field?" (the screen explains the field)
// and "Audit History", which shows the audited changes of the field behind the control for the current
// member. Screens call ShowFieldPopupMenu from their right-button hook and AddAuditHistoryMenuItems
// once at creation.
//
// A control's popup menu is the QMenu in its "PopupMenu" property; SetControlPopupMenu gives one and
// shows it on the control's context-menu request. A control is data-aware when ReadDataBinding knows
// its data source and field.
#include "components/ComponentsExport.h"

#include <QPoint>
#include <QString>
#include <functional>

class QMenu;
class QWidget;
class TField;

using TMenuClick = std::function<void()>;

// The control last right-clicked (null when none or gone), and the cursor position of that click in
// screen coordinates ((-1, -1) before the first).
OSTRIVO_COMPONENTS_EXPORT QWidget* FieldPopupControl();
OSTRIVO_COMPONENTS_EXPORT QPoint FieldPopupPosition();

OSTRIVO_COMPONENTS_EXPORT QMenu* ControlPopupMenu(const QWidget* control);
OSTRIVO_COMPONENTS_EXPORT void SetControlPopupMenu(QWidget* control, QMenu* menu);

// Called on a right-button click over `control`: remembers it, shows "Audit History" (with a data
// source and field) and "What is this Field?" (with a data source) in its menu, giving the control the
// screen's menu when it has none, and pops the menu up itself over a disabled control, which shows
// none of its own.
OSTRIVO_COMPONENTS_EXPORT void ShowFieldPopupMenu(QWidget* control, QMenu* screenMenu, TMenuClick whatIsThisFieldClick, QWidget* screen);
// Offers "Audit History" on each data-aware direct child of `container` that has a data source.
OSTRIVO_COMPONENTS_EXPORT void AddAuditHistoryMenuItems(QWidget* container, QMenu* menu, TMenuClick auditHistoryClick, QWidget* screen);

// The history of the field behind a data-aware control; nothing for a control without data source or
// field.
OSTRIVO_COMPONENTS_EXPORT void SetupFieldAudit(int memberTableID, QWidget* control, const QString& databaseName);
// The history of a data-set field by its origin (table and column); "Field Origin could not be
// determined, Please call Tessaline for support." for a field without one. The paid-through date of
// MEMBER_PAYMENT_DATE is the history of the row's charge code.
OSTRIVO_COMPONENTS_EXPORT void ShowDataFieldAuditHistory(int memberTableID, TField& field, const QString& databaseName);
// Shows the history dialog, or says that there is none ("No audit history exists.", with the note
// that the field is not audited when that is so).
OSTRIVO_COMPONENTS_EXPORT void ShowMemberFieldAuditHistory(int memberTableID, const QString& tableName, const QString& fieldName,
                                 const QString& databaseName, const QString& fieldLabel, const QString& chargeCode);
// The history of the member's government number; the values in full only for a user with the full-SSN
// right (enciphered numbers deciphered by the program's SSN helper).
OSTRIVO_COMPONENTS_EXPORT void ShowFieldAuditHistory(int memberTableID, bool fullSSNAuthorized, const QString& databaseName);
