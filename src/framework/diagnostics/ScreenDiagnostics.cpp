/*
 * Turns the active form, the focused control and the field behind it into plain text, and shows
 * that text in a message dialog. The Show routines find the live widgets and pass them to the Text
 * routines, which work only on their arguments, so a text can also be built for a form that is not
 * active. The field text is reached from the control through its data binding to the field, and
 * then to the facts read from the field's origin. FieldPopupControl is shared state that
 * ShowDatabaseFieldInfo prefers to the focus and clears afterwards.
 */
#include "framework/diagnostics/ScreenDiagnostics.h"

#include "framework/controls/DataAwareBinding.h"
#include "framework/forms/FormStyle.h"
#include "framework/properties/PropertyByName.h"
#include "platform/data/Field.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>

// A QPointer turns null by itself when the widget is destroyed, so a control closed since the
// pop-up opened is seen as no control.
QPointer<QWidget> FieldPopupControl;
QPoint FieldPopupPoint(-1, -1);

namespace {
const QString kLineBreak = QStringLiteral("\r\n");

QString ClassNameOf(const QObject* object) {
    return QString::fromLatin1(object->metaObject()->className());
}

// The active form: the active MDI child of the active window when it has one, else the window.
QWidget* ActiveForm() {
    QWidget* window = QApplication::activeWindow();
    // No window of the application is active, for instance while another program has the focus;
    // the callers accept a null form.
    if (!window)
        return nullptr;
    // The search covers all depths. Without an active child, or with a child that has no inner
    // widget, the window itself is the form.
    if (auto* area = window->findChild<QMdiArea*>())
        if (QMdiSubWindow* sub = area->activeSubWindow(); sub && sub->widget())
            return sub->widget();
    return window;
}

// The form counts as belonging to itself. A null on either side gives false, so callers need no
// null test of their own.
bool BelongsTo(const QWidget* control, const QWidget* form) {
    return control && form && (control == form || form->isAncestorOf(control));
}

bool IsShowingChain(const QWidget* control, const QWidget* form) {
    // The walk stops below the form, so the form's own state does not matter. One hidden or
    // zero-sized parent is enough to rule the control out, which also drops controls on tab pages
    // that are not in front.
    for (const QWidget* w = control; w && w != form; w = w->parentWidget())
        if (w->isHidden() || w->width() == 0 || w->height() == 0)
            return false;
    return true;
}

// Holds either a note with the rest left at its defaults, or an empty note with both flags set and
// the table, column and type filled.
struct TFieldFacts {
    bool tableKnown = false;
    bool columnKnown = false;
    QString table;
    QString column;
    QString typeText;
    QString note;  // replaces the heading when the field is calculated
};

bool IsPlainDataField(const TField& field) {
    return field.FieldKind() == fkData;
}

// Splits the origin at its first dot: "customer.Name" gives table CUSTOMER and column Name, the
// column keeping its case. Without a dot the table reads UNKNOWN and the column is the field's own
// name in capitals.
TFieldFacts FactsOf(const TField& field) {
    TFieldFacts facts;
    const QString origin = field.Origin();
    const bool noOrigin = origin.isEmpty() || origin.compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0;
    // Both conditions are needed: a field of another kind that does have an origin still gets its
    // table and column, and a plain data field without one gets table UNKNOWN.
    if (!IsPlainDataField(field) && noOrigin) {
        facts.note = QStringLiteral("This field is calculated and is not in the database.");
        return facts;
    }
    const int dot = origin.indexOf(QLatin1Char('.'));
    facts.tableKnown = true;
    facts.table = dot >= 0 ? origin.left(dot).toUpper() : QStringLiteral("UNKNOWN");
    facts.columnKnown = true;
    if (dot >= 0)
        facts.column = origin.mid(dot + 1).left(99);
    else
        facts.column = field.FieldName().isEmpty() ? QStringLiteral("UNKNOWN") : field.FieldName().toUpper();
    facts.typeText = FieldTypeText(field);
    return facts;
}
}  // namespace

QString ActiveControlInfoText(QWidget* form, QWidget* control) {
    QString text = QStringLiteral("Object Name: ") + (form ? ClassNameOf(form) : QStringLiteral("No form is active"));
    text += kLineBreak + kLineBreak + QStringLiteral("SubObjectName: ") +
            (control ? control->objectName() : QStringLiteral("NA"));
    // The cast gives null for a null control as well as for other classes, so this needs no
    // separate test.
    if (auto* pages = qobject_cast<QTabWidget*>(control); pages && pages->currentWidget())
        text += kLineBreak + QStringLiteral("Tab SubObjectName: ") + pages->currentWidget()->objectName();
    QWidget* parent = control ? control->parentWidget() : nullptr;
    text += kLineBreak + kLineBreak + QStringLiteral("This object is on top of SubObjectName: ") +
            (parent ? parent->objectName() : QStringLiteral("NA"));
    return text;
}

void ShowActiveControlInfo() {
    QWidget* form = ActiveForm();
    QWidget* control = QApplication::focusWidget();
    // The focus can lie outside the chosen form. Dropping the control then keeps the text from
    // pairing one form's class with another form's control name.
    if (!BelongsTo(control, form))
        control = nullptr;
    MessageDlg(ActiveControlInfoText(form, control), mtInformation, TMsgDlgButtons(mbOK));
}

QString UnselectableObjectsText(QWidget* form) {
    if (!form)
        return {};
    QString text = QStringLiteral("Object Name: ") + ClassNameOf(form) + kLineBreak + kLineBreak +
                   QStringLiteral("SubObject names for objects that cannot be selected:") + kLineBreak + kLineBreak;
    for (QWidget* control : form->findChildren<QWidget*>()) {
        // Only controls without a window of their own cannot take the focus to be selected.
        if (!qobject_cast<QLabel*>(control) || qobject_cast<QSplitter*>(control) || !IsShowingChain(control, form))
            continue;
        QString caption;
        TDataBinding binding;
        // A bound label shows the field's current value; when the field is missing or its value is
        // empty, the data field's name stands in so that the line still tells what the label is
        // for.
        if (ReadDataBinding(control, binding)) {
            TField* field = binding.Field();
            caption = field ? field->AsString() : QString();
            if (caption.isEmpty())
                caption = binding.dataField;
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            caption = label->text();
        } else {
            caption = "(" + ClassNameOf(control) + ")";
        }
        text += caption + QStringLiteral(":  ") + control->objectName() + kLineBreak;
    }
    return text;
}

void ShowUnselectableObjects() {
    QWidget* form = ActiveForm();
    if (!form) {
        MessageDlg(QStringLiteral("You must select a form on the screen."), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    MessageDlg(UnselectableObjectsText(form), mtInformation, TMsgDlgButtons(mbOK));
}

QString FieldTypeText(const TField& field) {
    switch (field.DataType()) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftWideString:
        // Sizes 0 and 1 both give the singular text; size 30 gives "Text field, size: 30
        // characters".
        return field.Size() < 2 ? QStringLiteral("Text field, size: 1 character")
                                : QStringLiteral("Text field, size: ") + QString::number(field.Size()) +
                                      QStringLiteral(" characters");
    case TFieldType::ftSmallint:
        return QStringLiteral("Small integer, range -32,768..32,767");
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc:
        return QStringLiteral("Long integer, range \u20132,147,483,648..2,147,483,647\t");
    case TFieldType::ftBoolean:
        return QStringLiteral("Boolean (True or False)");
    case TFieldType::ftFloat:
        return QStringLiteral("Decimal number");
    case TFieldType::ftCurrency:
        return QStringLiteral("Currency number");
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd: {
        // The type alone does not tell money from other decimals, so the Currency flag decides. A
        // field of another class makes the cast null and reads as Numeric/Decimal.
        auto* bcd = dynamic_cast<const TBCDField*>(&field);
        return bcd && bcd->Currency ? QStringLiteral("Currency") : QStringLiteral("Numeric/Decimal");
    }
    case TFieldType::ftDate:
        return QStringLiteral("Date");
    case TFieldType::ftTime:
        return QStringLiteral("Time");
    case TFieldType::ftDateTime:
    case TFieldType::ftTimeStamp:
        return QStringLiteral("Date/time");
    case TFieldType::ftBlob:
    case TFieldType::ftGraphic:
        return QStringLiteral("\"BLOB\" Binary Large Object, stores images");
    case TFieldType::ftMemo:
        return QStringLiteral("Memo");
    default:
        return QStringLiteral("Unknown field type");
    }
}

QString DatabaseFieldInfoText(QWidget* form, QWidget* control) {
    if (!form)
        return QStringLiteral("No form is active");
    if (!control)
        return QStringLiteral("No object is selected.");
    TDataBinding binding;
    // The control's own binding comes first. The parent is asked only one level up, never when it
    // is a window, and not for a radio button.
    bool bound = ReadDataBinding(control, binding);
    // The inner edit of a composite control: its owner carries the binding.
    if (!bound && !qobject_cast<QRadioButton*>(control) && control->parentWidget() &&
        !control->parentWidget()->isWindow())
        bound = ReadDataBinding(control->parentWidget(), binding);
    if (!bound)
        return QStringLiteral("This object is not connected to a database field.") + kLineBreak +
               QStringLiteral("You must click into a database field or grid to use this feature.");
    TField* field = binding.Field();
    if (!field)
        return QStringLiteral("This field is calculated and is not in the database.");
    const TFieldFacts facts = FactsOf(*field);
    if (!facts.note.isEmpty())
        return facts.note;
    QString text = QStringLiteral("This object is connected to a database field:");
    // A calculated field gets this far only when it has an origin, since FactsOf answers with a
    // note otherwise. With origin "ORDERS.TOTAL" the notice comes first, then table ORDERS and
    // field TOTAL.
    if ((field->FieldKind() == fkCalculated || field->FieldKind() == fkInternalCalc) &&
        (facts.tableKnown || facts.columnKnown))
        text += QStringLiteral("\rPlease note, this field may be modified for display purposes");
    if (facts.tableKnown)
        text += kLineBreak + kLineBreak + QStringLiteral("Table: \t") + facts.table;
    text += kLineBreak + QStringLiteral("Field: \t") + facts.column + " (" + facts.typeText + ")";
    return text;
}

void ShowDatabaseFieldInfo() {
    QWidget* form = ActiveForm();
    // The control of the pop-up menu goes before the focus widget, because the menu may have been
    // opened on a control that does not hold the focus. A pop-up control from another form is
    // passed over.
    QWidget* control = BelongsTo(FieldPopupControl, form) ? FieldPopupControl.data() : QApplication::focusWidget();
    if (!BelongsTo(control, form))
        control = nullptr;
    const QString text = DatabaseFieldInfoText(form, control);
    MessageDlg(text, mtInformation, TMsgDlgButtons(mbOK));
    // Without this reset a later call on the same form would describe the old pop-up control
    // instead of the focused one.
    FieldPopupControl = nullptr;
    FieldPopupPoint = QPoint(-1, -1);
}
