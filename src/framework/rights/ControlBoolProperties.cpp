/*
 * Maps property names, compared without regard to case, to a widget's Boolean state, with tab
 * pages as the special case. Reading and writing both ask TabWidgetOfPage first, so a page's
 * Visible or Enabled reaches its tab in either direction. Whatever the widget branches do not
 * answer falls through to the published properties, where a Boolean travels as an ordinal.
 */
#include "framework/rights/ControlBoolProperties.h"

#include "framework/properties/PropertyByName.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

namespace {

bool Is(const QString& name, const char* what) { return name.compare(QLatin1String(what), Qt::CaseInsensitive) == 0; }

bool IsVisibleName(const QString& name) { return Is(name, "Visible"); }
bool IsEnabledName(const QString& name) { return Is(name, "Enabled"); }
bool IsTabVisibleName(const QString& name) { return Is(name, "TabVisible"); }
bool IsTabEnabledName(const QString& name) { return Is(name, "TabEnabled"); }

}  // namespace

QTabWidget* TabWidgetOfPage(const QWidget* widget, int* index) {
    if (!widget)
        return nullptr;
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
    // grandparent. A control placed on a page has the page as its parent and fails this first
    // cast.
    auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    int at = tabs ? tabs->indexOf(const_cast<QWidget*>(widget)) : -1;
    if (at < 0)
        return nullptr;
    // Written only on success; otherwise the caller's variable keeps its old value.
    if (index)
        *index = at;
    return tabs;
}

std::optional<bool> ReadBoolProperty(const QObject* component, const QString& propertyName) {
    if (!component)
        return std::nullopt;
    if (const auto* widget = qobject_cast<const QWidget*>(component)) {
        int index = -1;
        if (QTabWidget* tabs = TabWidgetOfPage(widget, &index)) {
            if (IsVisibleName(propertyName) || IsTabVisibleName(propertyName))
                return tabs->isTabVisible(index);
            if (IsEnabledName(propertyName) || IsTabEnabledName(propertyName))
                return tabs->isTabEnabled(index);
        }
        // A control of a form not yet shown is not "visible" to Qt; what counts is whether it
        // would show with its parent.
        if (IsVisibleName(propertyName))
            return widget->parentWidget() ? widget->isVisibleTo(widget->parentWidget()) : !widget->isHidden();
        // isEnabledTo leaves the parent's own state out: a control on a disabled panel still reads
        // as enabled unless it was disabled itself.
        if (IsEnabledName(propertyName))
            return widget->parentWidget() ? widget->isEnabledTo(widget->parentWidget()) : widget->isEnabled();
    }
    qint64 value = 0;
    if (!PropertyExists(component, propertyName) || !GetOrdPropertyValue(component, propertyName, value))
        return std::nullopt;
    // Any nonzero ordinal counts as true, while a failed read gives none, so callers can tell
    // "false" from "no such property".
    return value != 0;
}

bool WriteBoolProperty(QObject* component, const QString& propertyName, bool value) {
    if (!component)
        return false;
    if (auto* widget = qobject_cast<QWidget*>(component)) {
        int index = -1;
        if (QTabWidget* tabs = TabWidgetOfPage(widget, &index)) {
            if (IsVisibleName(propertyName) || IsTabVisibleName(propertyName)) {
                tabs->setTabVisible(index, value);
                return true;
            }
            if (IsEnabledName(propertyName) || IsTabEnabledName(propertyName)) {
                tabs->setTabEnabled(index, value);
                return true;
            }
        }
    }
    if (!PropertyExists(component, propertyName))
        return false;
    return SetOrdPropertyValue(component, propertyName, value ? 1 : 0);
}
