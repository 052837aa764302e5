#pragma once
// The date-time field of the query data sets: 18 characters wide, and text assigned to it is trimmed
// before it is read as a time stamp.
#include "db/DbExport.h"
#include "platform/data/TypedFields.h"

class OSTRIVO_DB_EXPORT TNoBDEDateTimeField : public TDateTimeField {
public:
    TNoBDEDateTimeField() { SetDisplayWidth(18); }

protected:
    QVariant StringToValue(const QString& text) const override { return TDateTimeField::StringToValue(text.trimmed()); }
};
