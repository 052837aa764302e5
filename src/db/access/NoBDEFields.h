#pragma once
// The date-time field of the query data sets: 18 characters wide, and text assigned to it is trimmed
// before it is read as a time stamp.
#include "platform/data/TypedFields.h"

class TNoBDEDateTimeField : public TDateTimeField {
public:
    TNoBDEDateTimeField() { SetDisplayWidth(18); }

protected:
    QVariant StringToValue(const QString& text) const override { return TDateTimeField::StringToValue(text.trimmed()); }
};
