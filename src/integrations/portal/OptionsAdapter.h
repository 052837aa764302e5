#pragma once
// How the portal login reads its options: through an adapter, so that a batch caller or a test can
// hand it options of its own. TGlobalOptionsAdapter reads the program's global option store.
#include "integrations/IntegrationsExport.h"

#include <QVariant>

class OSTRIVO_INTEGRATIONS_EXPORT IOptionsAdapter {
public:
    virtual ~IOptionsAdapter() = default;
    virtual bool HasOption(const QString& name) const = 0;
    // The option's value by its data type (text, integer, float, boolean, date-time); an unknown name
    // is reported by the store.
    virtual QVariant GetOptionValue(const QString& name) const = 0;
    // GetOptionValue when the option exists and has a value, else the default.
    QVariant GetOptionValueDef(const QString& name, const QVariant& defaultValue) const;
    bool BooleanOption(const QString& name, bool defaultValue) const;
};

class OSTRIVO_INTEGRATIONS_EXPORT TGlobalOptionsAdapter : public IOptionsAdapter {
public:
    bool HasOption(const QString& name) const override;
    QVariant GetOptionValue(const QString& name) const override;
};
