#pragma once
// The control-property family of the general routines object: changing a control's published
// properties by name without knowing its class, copying settings from one control to another,
// enabling or disabling a control visibly, and setting up a form's hints. TGenUtils takes these
// methods over by deriving from this class.
#include "framework/FrameworkExport.h"
#include "db/datasets/tvnHintTypes.h"

#include <QColor>
#include <QString>
#include <QtGlobal>

class QMetaObject;
class QObject;
class QWidget;

class OSTRIVO_FRAMEWORK_EXPORT TGenUtilsControlProperties {
public:
    bool PropertyAvailable(const QObject* component, const QString& propertyName) const;
    // Each false when the component does not publish the property; none raises.
    bool ChangeStringProperty(QObject* component, const QString& propertyName, const QString& text) const;
    bool ChangeOrdProperty(QObject* component, const QString& propertyName, qint64 value) const;
    bool GetStringProperty(const QObject* component, const QString& propertyName, QString& text) const;
    bool GetOrdProperty(const QObject* component, const QString& propertyName, qint64& value) const;
    // Every component carries a Tag here, and every control (widget) a position: true with the
    // class for a component, and for a control respectively.
    bool GetComponentClass(const QObject* component, const QMetaObject*& componentClass) const;
    bool GetControlClass(const QObject* control, const QMetaObject*& controlClass) const;

    // Copies the master's published settings to the slave (only the property named by propStr when
    // it is not empty): ordinal values (integers, Booleans, enumerations, sets) when not zero,
    // floating point always, and the settings objects Font, Palette, sizes and size policy. Text
    // properties (Caption, Text, Hint) and the name, parent and position are never copied.
    void ConformProperties(const QObject* master, QObject* slave, const QString& propStr = QString()) const;

    // Enables or disables a control visibly: its colour (an edit's background, or a published
    // Color) becomes enabledColor or the button face; then Enabled follows, or with doReadOnly only
    // ReadOnly (its opposite); ShowButton follows too.
    void FancyEnabled(QWidget* control, bool enabled, bool doReadOnly, const QColor& enabledColor) const;

    void SetupControlHints(QWidget* form, TtvnHintType hintType, TtvnHintImage hintImage, int delay, int hideAfter) const;
    QString GetHintImageStr(TtvnHintImage hintImage) const;
};
