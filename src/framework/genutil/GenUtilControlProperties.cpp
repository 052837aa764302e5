/*
 * Reads and changes the properties of controls by name, in good part by passing the call on to
 * plain routines. ConformProperties copies a filtered set of properties from one object to
 * another, and FancyEnabled switches a control together with its colour, read-only state and
 * button. The methods keep no state of their own; what changes is the object or the output
 * argument passed in.
 */
#include "framework/genutil/GenUtilControlProperties.h"

#include "framework/controls/ControlHints.h"
#include "framework/properties/PropertyByName.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPalette>
#include <QSizePolicy>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

// Names that never travel from one control to another: identity, place and position.
bool IsSkippedName(const QString& name) {
    static const QStringList skipped = {
        QStringLiteral("OWNER"),    QStringLiteral("PARENT"),   QStringLiteral("NAME"),          QStringLiteral("OBJECTNAME"),
        QStringLiteral("TOP"),      QStringLiteral("LEFT"),     QStringLiteral("POS"),           QStringLiteral("X"),
        QStringLiteral("Y"),        QStringLiteral("GEOMETRY"), QStringLiteral("FRAMEGEOMETRY"), QStringLiteral("NORMALGEOMETRY"),
    };
    return skipped.contains(name.toUpper());
}


bool IsFloat(const QMetaProperty& p) {
    const int id = p.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

// The settings objects of a control, which the slave takes over as they are.
bool IsSettingsObject(const QMetaProperty& p) {
    switch (p.metaType().id()) {
    case QMetaType::QFont:
    case QMetaType::QPalette:
    case QMetaType::QSize:
    case QMetaType::QSizePolicy:
    case QMetaType::QColor:
        return true;
    default:
        return false;
    }
}

// False converts to 0 and counts as zero. When a value does not convert to an integer, only an
// invalid variant counts, so the text "abc" is not zero.
bool IsZero(const QVariant& value) {
    bool ok = false;
    qlonglong n = value.toLongLong(&ok);
    return ok ? n == 0 : !value.isValid();
}

// Edits show their colour as the background of their text.
bool ShowsColor(const QWidget* control) {
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QAbstractSpinBox*>(control) ||
           qobject_cast<const QComboBox*>(control) || qobject_cast<const QAbstractScrollArea*>(control);
}

}  // namespace

bool TGenUtilsControlProperties::PropertyAvailable(const QObject* component, const QString& propertyName) const {
    return PropertyExists(component, propertyName);
}

bool TGenUtilsControlProperties::ChangeStringProperty(QObject* component, const QString& propertyName,
                                                      const QString& text) const {
    return SetStrPropertyValue(component, propertyName, text);
}

bool TGenUtilsControlProperties::ChangeOrdProperty(QObject* component, const QString& propertyName, qint64 value) const {
    return SetOrdPropertyValue(component, propertyName, value);
}

bool TGenUtilsControlProperties::GetStringProperty(const QObject* component, const QString& propertyName,
                                                   QString& text) const {
    return GetStrPropertyValue(component, propertyName, text);
}

bool TGenUtilsControlProperties::GetOrdProperty(const QObject* component, const QString& propertyName,
                                                qint64& value) const {
    return GetOrdPropertyValue(component, propertyName, value);
}

// A null component gives false and leaves componentClass as the caller set it.
bool TGenUtilsControlProperties::GetComponentClass(const QObject* component, const QMetaObject*& componentClass) const {
    if (!component)
        return false;
    componentClass = component->metaObject();
    return true;
}

bool TGenUtilsControlProperties::GetControlClass(const QObject* control, const QMetaObject*& controlClass) const {
    // The cast also gives null for a null control, so that case and an object that is no widget
    // are refused together.
    if (!qobject_cast<const QWidget*>(control))
        return false;
    controlClass = control->metaObject();
    return true;
}

// An empty propStr copies every property that passes the filters; otherwise just the one it names
// is copied, whatever the case of its letters. Text properties are not among the kinds collected,
// so a caption does not travel.
void TGenUtilsControlProperties::ConformProperties(const QObject* master, QObject* slave, const QString& propStr) const {
    if (!master || !slave)
        return;
    const QMetaObject* meta = master->metaObject();
    std::vector<QMetaProperty> properties;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        QMetaProperty p = meta->property(i);
        if (IsOrdinalProperty(p) || IsFloat(p) || IsSettingsObject(p))
            properties.push_back(p);
    }
    // Writes follow the names' alphabetical order, not the order of declaration. For a spin box
    // this puts maximum and minimum before value, so the value is not cut to the slave's old range
    // when the master's limits are copied.
    std::sort(properties.begin(), properties.end(),
              [](const QMetaProperty& a, const QMetaProperty& b) { return qstricmp(a.name(), b.name()) < 0; });
    for (const QMetaProperty& p : properties) {
        const QString name = QString::fromLatin1(p.name());
        if (!propStr.isEmpty() && name.compare(propStr, Qt::CaseInsensitive) != 0)
            continue;
        // The skip list also holds for a name asked for in propStr: "Geometry" copies nothing.
        if (IsSkippedName(name) || !PropertyExists(slave, name))
            continue;
        const QVariant value = p.read(master);
        // An ordinal of zero or false leaves the slave's value alone: a master whose enabled is
        // false does not disable the slave, while one whose enabled is true does enable it.
        if (IsOrdinalProperty(p) && IsZero(value))
            continue;
        const QMetaObject* slaveMeta = slave->metaObject();
        // This lookup is case-sensitive. A name it does not find gives index -1 and an invalid
        // property, which the test below turns away together with read-only ones.
        QMetaProperty target = slaveMeta->property(slaveMeta->indexOfProperty(p.name()));
        if (target.isValid() && target.isWritable())
            target.write(slave, value);
    }
    // The Tag of a plain component is held beside its published properties; it follows the same rule.
    const QVariant tag = master->property("Tag");
    // setProperty creates a dynamic property when the slave declares no Tag. A master Tag of 5 is
    // thus set on the slave, while 0 leaves the slave's own Tag in place.
    if (tag.isValid() && !IsZero(tag) && (propStr.isEmpty() || propStr.compare(QLatin1String("Tag"), Qt::CaseInsensitive) == 0))
        slave->setProperty("Tag", tag);
}

void TGenUtilsControlProperties::FancyEnabled(QWidget* control, bool enabled, bool doReadOnly,
                                              const QColor& enabledColor) const {
    if (!control)
        return;
    // A disabled control takes the application's button colour, and enabledColor is then not used.
    const QColor color = enabled ? enabledColor : QApplication::palette().color(QPalette::Button);
    // A control that publishes Color is left to apply it itself; for the other edit kinds the
    // palette's Base role is changed on a copy, which must be set back to take effect.
    if (PropertyExists(control, QStringLiteral("Color"))) {
        control->setProperty("Color", color);
    } else if (ShowsColor(control)) {
        QPalette palette = control->palette();
        palette.setColor(QPalette::Base, color);
        control->setPalette(palette);
    }
    // With doReadOnly the widget's enabled state is not touched. Called with enabled false, it
    // sets ReadOnly to 1, and a control without that property changes only its colour and its
    // ShowButton, if it has one.
    if (!doReadOnly)
        control->setEnabled(enabled);
    else if (PropertyExists(control, QStringLiteral("ReadOnly")))
        SetOrdPropertyValue(control, QStringLiteral("ReadOnly"), enabled ? 0 : 1);
    if (PropertyExists(control, QStringLiteral("ShowButton")))
        SetOrdPropertyValue(control, QStringLiteral("ShowButton"), enabled ? 1 : 0);
}

// The leading :: in the body picks the plain function; without it the name would find this method
// and call itself without end. GetHintImageStr below needs it for the same reason.
void TGenUtilsControlProperties::SetupControlHints(QWidget* form, TtvnHintType hintType, TtvnHintImage hintImage,
                                                   int delay, int hideAfter) const {
    ::SetupControlHints(form, hintType, hintImage, delay, hideAfter);
}

QString TGenUtilsControlProperties::GetHintImageStr(TtvnHintImage hintImage) const { return ::GetHintImageStr(hintImage); }
