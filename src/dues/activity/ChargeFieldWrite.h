#pragma once
// The module's own writes of a charge's fields: they go in whatever read-only switches the screen's
// field access put on the current row (a program-made charge is not the user's edit).
#include "platform/data/Field.h"
#include "platform/data/Money.h"

#include <QVariant>

namespace dues {

inline void PutField(TField* field, const QVariant& value) {
    const bool readOnly = field->ReadOnly();
    field->SetReadOnly(false);
    try {
        field->SetValue(value);
    } catch (...) {
        field->SetReadOnly(readOnly);
        throw;
    }
    field->SetReadOnly(readOnly);
}

inline void PutMoney(TField* field, TMoney value) { PutField(field, QVariant::fromValue(value)); }

}  // namespace dues
