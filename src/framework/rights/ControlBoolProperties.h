#pragma once
// Reading and writing a control's Boolean properties by name, the way rights and role settings
// need them: Visible and Enabled are the control's own state (not whether its parents show it),
// and a page of a tab widget answers Visible and TabVisible with its tab's visibility, Enabled and
// TabEnabled with its tab's enabledness. Other names go through the published properties.
#include "framework/FrameworkExport.h"

#include <QString>
#include <optional>

class QObject;
class QTabWidget;
class QWidget;

// The tab widget of a page and the page's index; null when the widget is no tab page.
OSTRIVO_FRAMEWORK_EXPORT QTabWidget* TabWidgetOfPage(const QWidget* widget, int* index = nullptr);

// The property's value; none when the component does not have it.
OSTRIVO_FRAMEWORK_EXPORT std::optional<bool> ReadBoolProperty(const QObject* component, const QString& propertyName);
// False when the component does not have the property.
OSTRIVO_FRAMEWORK_EXPORT bool WriteBoolProperty(QObject* component, const QString& propertyName, bool value);
