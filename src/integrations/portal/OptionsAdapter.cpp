/*
 * Reads options by name and gives the caller's default when the name is unknown or has no value;
 * the global adapter supplies typed values from the program's option store.
 */
#include "integrations/portal/OptionsAdapter.h"

#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"

QVariant IOptionsAdapter::GetOptionValueDef(const QString& name, const QVariant& defaultValue) const {
    if (!HasOption(name))
        return defaultValue;
    const QVariant value = GetOptionValue(name);
    return value.isValid() && !value.isNull() ? value : defaultValue;
}

bool IOptionsAdapter::BooleanOption(const QString& name, bool defaultValue) const {
    const QVariant value = GetOptionValueDef(name, defaultValue);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Text outside this list is false, not the default: "on" with a default of true still gives
    // false. The default counts only when GetOptionValueDef finds no value.
    const QString text = value.toString().trimmed().toUpper();
    return text == QLatin1String("TRUE") || text == QLatin1String("T") || text == QLatin1String("1") ||
           text == QLatin1String("Y") || text == QLatin1String("YES");
}

bool TGlobalOptionsAdapter::HasOption(const QString& name) const { return OptionExists(name); }

QVariant TGlobalOptionsAdapter::GetOptionValue(const QString& name) const {
    TtvnOptionItem* item = GetOption(name, false);
    if (!item)
        return {};
    const QString text = item->AsString();
    // Empty text counts as no value, so a blank integer option leads to the caller's default
    // instead of being converted to a number.
    if (text.isEmpty())
        return {};
    using namespace tvnOptionTypes;
    switch (item->DataType()) {
    case odtInteger: return item->AsInteger();
    case odtFloat: return item->AsFloat();
    case odtBoolean: return item->AsBoolean();
    case odtDate:
    case odtTime:
    case odtDateTime: return item->AsDateTime();
    default: return text;
    }
}
