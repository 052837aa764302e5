/*
 * Connects data-bound controls with the audit history of their fields, from the right-click menu
 * to the history dialog. The menu routines keep a popup menu in a property of each control and
 * show its two special items according to the control's binding. The history routines turn a
 * control into a field, the field into table and column names, and these into query parameters for
 * a dialog that lives only for the call. The control and position of the last popup request are
 * kept for the whole program, so a menu handler can find out what was clicked.
 */
#include "components/audit/FieldAuditDisplay.h"

#include "components/audit/FieldAuditHistoryDlg.h"
#include "db/crypto/SSNUtils.h"
#include "db/datasets/tvnSQLDataset.h"
#include "framework/controls/DataAwareBinding.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QVariant>

namespace {

const QString kAuditHistory = QStringLiteral("Audit History");
const QString kWhatIsThisField = QStringLiteral("What is this Field?");
const char* const kPopupMenuProperty = "PopupMenu";

// The QPointer turns null when the control is destroyed, so a late reader gets null and not a
// dangling pointer.
QPointer<QWidget>& LastControl() {
    static QPointer<QWidget> control;
    return control;
}

QPoint& LastPosition() {
    // Stays at (-1, -1) until the first call of ShowFieldPopupMenu.
    static QPoint position(-1, -1);
    return position;
}

QAction* FindItem(QMenu* menu, const QString& caption) {
    if (!menu)
        return nullptr;
    for (QAction* item : menu->actions())
        if (QString(item->text()).remove(u'&').compare(caption, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

QAction* InsertFirst(QMenu* menu, const QString& caption, const TMenuClick& click, QWidget* screen) {
    auto* item = new QAction(caption, menu);
    // With a screen as the receiver, the connection ends when the screen is destroyed, even if the
    // menu lives on. The item itself belongs to the menu.
    QObject::connect(item, &QAction::triggered, screen ? static_cast<QObject*>(screen) : item, [click] {
        if (click)
            click();
    });
    QList<QAction*> items = menu->actions();
    // In an empty menu there is no first item; a null position makes insertAction append.
    menu->insertAction(items.isEmpty() ? nullptr : items.first(), item);
    return item;
}

bool ControlOrParentDisabled(const QWidget* control) {
    for (const QWidget* w = control; w; w = w->parentWidget())
        if (!w->isEnabled())
            return true;
    return false;
}

bool MixedCaseField(const QString& fieldName) {
    for (const char* name : {"LAST_NAME", "FIRST_NAME", "NAME_SUFFIX", "ADDRESS_1", "ADDRESS_2", "CITY"})
        if (fieldName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool ShowsCreation(const QString& fieldName) {
    // Names are listed with and without _MIXED because the caller may have added that suffix
    // before asking.
    for (const char* name : {"MEMBER_ID", "LAST_NAME_MIXED", "FIRST_NAME_MIXED", "LAST_NAME", "FIRST_NAME"})
        if (fieldName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// "Record Created: " with the creator and the creation date; false when the member has no row.
bool ShowCreation(TCustFieldAuditHistoryDlg& dialog, int memberTableID) {
    TtvnBatchSQLDataset& query = *dialog.CreationQuery;
    // Closed first so that the new member number takes effect even if the query was open.
    query.Close();
    query.QueryParams().ParamByName(QStringLiteral("MTID")).SetAsInteger(memberTableID);
    query.Open();
    if (query.IsEmpty())
        return false;
    QString text = query.FieldByName(QStringLiteral("CREATED_BY"))->AsString();
    const QDate created = query.FieldByName(QStringLiteral("CREATION_DATE"))->AsDate();
    // A missing date, or one up to 12/31/1899, is left out and the creator stands alone. Otherwise
    // UNKNOWN and March 5, 2020 give "UNKNOWN 03/05/2020".
    if (created.isValid() && created > QDate(1899, 12, 31))
        text += u' ' + created.toString(QStringLiteral("MM/dd/yyyy"));
    dialog.CreatedByLabel->setText(text);
    dialog.CreatedLabel->setVisible(true);
    dialog.CreatedByLabel->setVisible(true);
    return true;
}

// Undoes the SSN helper's preparation however the history ends.
class TDecipherPrepared {
public:
    // Remembers whether the helper was initialised at this moment, so the destructor undoes the
    // preparation only if it was made here.
    TDecipherPrepared() : prepared_(SSNHelper().Initialized()) {
        if (prepared_)
            SSNHelper().PrepareDatabaseForDecryptionQuery();
    }
    ~TDecipherPrepared() {
        if (prepared_) {
            // An exception leaving a destructor would end the program, so a failure to undo the
            // preparation is swallowed.
            try {
                SSNHelper().UnPrepareDatabaseForEncryptionQuery();
            } catch (...) {
                // The session handle ends with the attachment.
            }
        }
    }
    TDecipherPrepared(const TDecipherPrepared&) = delete;
    TDecipherPrepared& operator=(const TDecipherPrepared&) = delete;
    bool Prepared() const { return prepared_; }

private:
    bool prepared_;
};

}  // namespace

QWidget* FieldPopupControl() { return LastControl(); }
QPoint FieldPopupPosition() { return LastPosition(); }

// Gives null for a null control, a control without the property, or a property that holds no menu.
QMenu* ControlPopupMenu(const QWidget* control) {
    return control ? qobject_cast<QMenu*>(control->property(kPopupMenuProperty).value<QObject*>()) : nullptr;
}

void SetControlPopupMenu(QWidget* control, QMenu* menu) {
    if (!control)
        return;
    // Read before the property is overwritten: a control that already had a menu is already
    // connected, and a second connection would ask for the popup twice.
    const bool had = ControlPopupMenu(control) != nullptr;
    control->setProperty(kPopupMenuProperty, QVariant::fromValue(static_cast<QObject*>(menu)));
    if (had || !menu)
        return;
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // The lambda looks the menu up at each request, so replacing the menu later needs no new
    // connection. With the control as context, the connection ends with it.
    QObject::connect(control, &QWidget::customContextMenuRequested, control, [control](const QPoint& at) {
        if (QMenu* shown = ControlPopupMenu(control))
            shown->popup(control->mapToGlobal(at));
    });
}

void ShowFieldPopupMenu(QWidget* control, QMenu* screenMenu, TMenuClick whatIsThisFieldClick, QWidget* screen) {
    // Position and control are recorded before the null check, so a call without a control also
    // clears the remembered one.
    LastPosition() = QCursor::pos();
    LastControl() = control;
    if (!control)
        return;
    TDataBinding binding;
    ReadDataBinding(control, binding);
    const bool hasSource = binding.dataSource != nullptr;
    const bool hasField = !binding.dataField.isEmpty();
    QMenu* menu = ControlPopupMenu(control);
    if (menu) {
        menu->setSeparatorsCollapsible(true);
        if (QAction* item = FindItem(menu, kAuditHistory))
            item->setVisible(true);
        if (QAction* item = FindItem(menu, kWhatIsThisField))
            item->setVisible(true);
        if (hasSource && !FindItem(menu, kWhatIsThisField) && whatIsThisFieldClick)
            InsertFirst(menu, kWhatIsThisField, whatIsThisFieldClick, screen);
    } else if (hasSource && screenMenu && whatIsThisFieldClick) {
        SetControlPopupMenu(control, screenMenu);  // shown from the next right click on
        menu = screenMenu;
    }
    if (!menu)
        return;
    QAction* audit = FindItem(menu, kAuditHistory);
    QAction* what = FindItem(menu, kWhatIsThisField);
    // One menu can serve several controls, so visibility is set anew for the control just clicked.
    // A control with a data source but no field name shows "What is this Field?" without "Audit
    // History".
    if (audit)
        audit->setVisible(hasSource && hasField);
    if (what)
        what->setVisible(hasSource);
    // Qt sends no mouse events to a disabled widget, so the menu is opened here for a control that
    // is disabled or sits in a disabled parent. For an enabled one the connection made by
    // SetControlPopupMenu shows it.
    const bool anyShown = (audit && audit->isVisible()) || (what && what->isVisible());
    if (anyShown && ControlOrParentDisabled(control))
        menu->popup(LastPosition());
}

// Looks at direct children only, so nested containers need their own call. A bound child with its
// own menu gets the history item once; one without is given the shared menu, which is not changed
// here.
void AddAuditHistoryMenuItems(QWidget* container, QMenu* menu, TMenuClick auditHistoryClick, QWidget* screen) {
    if (!container)
        return;
    for (QWidget* child : container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        TDataBinding binding;
        ReadDataBinding(child, binding);
        if (!binding.dataSource)
            continue;
        if (QMenu* own = ControlPopupMenu(child)) {
            if (!FindItem(own, kAuditHistory))
                InsertFirst(own, kAuditHistory, auditHistoryClick, screen);
        } else if (menu) {
            SetControlPopupMenu(child, menu);
        }
    }
}

// Does nothing unless the control has a binding with a data source and a field that can be found.
void SetupFieldAudit(int memberTableID, QWidget* control, const QString& databaseName) {
    TDataBinding binding;
    if (!control || !ReadDataBinding(control, binding))
        return;
    TField* field = binding.Field();
    if (!binding.dataSource || !field)
        return;
    ShowDataFieldAuditHistory(memberTableID, *field, databaseName);
}

void ShowDataFieldAuditHistory(int memberTableID, TField& field, const QString& databaseName) {
    const QString origin = field.Origin().trimmed();
    // Splits at the first dot: "MEMBER.LAST_NAME" has it at index 6 and gives MEMBER and
    // LAST_NAME. A missing dot, or one at either end, would leave a name empty and raises the
    // error.
    const qsizetype dot = origin.indexOf(u'.');
    if (origin.isEmpty() || dot <= 0 || dot == origin.size() - 1)
        throw EDatabaseError(QStringLiteral("Field Origin could not be determined, Please call Tessaline for support."));
    const QString table = origin.left(dot);
    const QString fieldName = origin.mid(dot + 1);
    // Paid-through dates are audited per charge code, so the code is taken from the field's own
    // data set. It stays empty for other fields and when there is no such column.
    QString chargeCode;
    if (table.compare(QStringLiteral("MEMBER_PAYMENT_DATE"), Qt::CaseInsensitive) == 0 &&
        fieldName.compare(QStringLiteral("PAID_THRU_DATE"), Qt::CaseInsensitive) == 0 && field.DataSet())
        if (TField* code = field.DataSet()->FindField(QStringLiteral("CHARGE_CODE")))
            chargeCode = code->AsString();
    ShowMemberFieldAuditHistory(memberTableID, table, fieldName, databaseName, field.DisplayLabel(), chargeCode);
}

void ShowMemberFieldAuditHistory(int memberTableID, const QString& tableName, const QString& fieldName,
                                 const QString& databaseName, const QString& fieldLabel, const QString& chargeCode) {
    TFieldAuditHistoryDlg dialog;
    QString field = fieldName;
    // A given database name also changes the column looked up: LAST_NAME becomes LAST_NAME_MIXED.
    // This must come before the creation check and the parameters, which use the changed name.
    // Without a database name, both the column and the dialog's default database stay.
    if (!databaseName.isEmpty()) {
        if (MixedCaseField(field))
            field += QStringLiteral("_MIXED");  // the mixed-case twins are the audited columns
        dialog.SetDatabaseName(databaseName);
    }
    const bool created = ShowsCreation(field) && ShowCreation(dialog, memberTableID);
    TtvnBatchSQLDataset& audited = *dialog.AuditFieldQuery;
    // Names are sent in upper case because the query compares them exactly.
    audited.QueryParams().ParamByName(QStringLiteral("MyFieldName")).SetAsString(field.toUpper());
    audited.QueryParams().ParamByName(QStringLiteral("MyTableName")).SetAsString(tableName.toUpper());
    audited.Open();
    const bool isAudited = audited.Fields()[0]->AsInteger() != 0;
    TtvnBatchSQLDataset* history = nullptr;
    // A charge code selects the detail query, whose text already fixes table and field, so only
    // two parameters are set.
    if (!chargeCode.isEmpty()) {
        history = dialog.AutoAuditDetail2Query;
        history->QueryParams().ParamByName(QStringLiteral("MyMemberTableID")).SetAsInteger(memberTableID);
        history->QueryParams().ParamByName(QStringLiteral("MyChargeCode")).SetAsString(chargeCode);
    } else {
        history = dialog.AutoAuditQuery;
        history->QueryParams().ParamByName(QStringLiteral("MyMemberTableID")).SetAsInteger(memberTableID);
        history->QueryParams().ParamByName(QStringLiteral("MyTableName")).SetAsString(tableName.toUpper());
        history->QueryParams().ParamByName(QStringLiteral("MyFieldName")).SetAsString(field.toUpper());
    }
    history->Open();
    // The message replaces the dialog only when there is nothing at all to show. With a creation
    // record the dialog opens even over an empty grid.
    if (history->IsEmpty() && !created) {
        QString message = QStringLiteral("No audit history exists.");
        if (!isAudited && chargeCode.isEmpty())
            message += QStringLiteral("\r\rPlease note, changes made to this field are not currently being audited.");
        MessageDlg(message, mtInformation, mbOK);
        return;
    }
    // A history by charge code counts as audited whatever the count query returned.
    dialog.lblAuditStatus->setText(isAudited || !chargeCode.isEmpty() ? QStringLiteral("On") : QStringLiteral("Off"));
    dialog.lblFieldName->setText(fieldLabel);
    dialog.ShowHistory(history);
    dialog.exec();
    // Detaches the query from the grid before the dialog and its queries are destroyed.
    dialog.ShowHistory(nullptr);
}

// Shows the changes of a member's SSN. The creation record is read for every member, and the
// status is set to On without asking the audit table.
void ShowFieldAuditHistory(int memberTableID, bool fullSSNAuthorized, const QString& databaseName) {
    TFieldAuditHistoryDlg dialog;
    if (!databaseName.isEmpty())
        dialog.SetDatabaseName(databaseName);
    const bool created = ShowCreation(dialog, memberTableID);
    // Declared after the dialog and so destroyed before it: the preparation is undone on every way
    // out, including the early return, while the query still exists.
    TDecipherPrepared prepared;
    TtvnBatchSQLDataset& history = *dialog.EMEMBERIDAuditQuery;
    history.QueryParams().ParamByName(QStringLiteral("MTID")).SetAsInteger(memberTableID);
    history.QueryParams().ParamByName(QStringLiteral("SSN_AUTHORIZED")).SetAsString(fullSSNAuthorized ? QStringLiteral("T") : QStringLiteral("F"));
    history.Open();
    if (history.IsEmpty() && !created) {
        MessageDlg(QStringLiteral("No audit history exists."), mtInformation, mbOK);
        return;
    }
    // Enciphered numbers come back only to an authorised, prepared session: the program deciphers them.
    if (prepared.Prepared())
        for (const char* name : {"OLD_VALUE", "NEW_VALUE"})
            if (TField* value = history.FindField(QString::fromLatin1(name)))
                value->OnGetText = [&history](TField& f, QString& text, bool) {
                    // The rows can hold changes of several fields, so each value is checked by its
                    // own row's FIELD_NAME. Only a non-null E_MEMBER_ID value is deciphered;
                    // others are shown as stored.
                    const TField* kind = history.FindField(QStringLiteral("FIELD_NAME"));
                    if (kind && kind->AsString() == QStringLiteral("E_MEMBER_ID") && !f.IsNull())
                        text = SSNHelper().CoderGetSSN(f.AsString());
                    else
                        text = f.AsString();
                };
    dialog.lblAuditStatus->setText(QStringLiteral("On"));
    dialog.lblFieldName->setText(QStringLiteral("SSN"));
    dialog.ShowHistory(&history);
    dialog.exec();
    dialog.ShowHistory(nullptr);
}
