/*
 * Reads and changes flag words held in data-set fields. The two writers rewrite the whole word, so
 * bits outside the mask survive; they need a real field, unlike FlagValue.
 */
#include "dues/records/DuesFlags.h"

#include "platform/data/Field.h"

namespace dues {

qint32 FlagValue(const TField* field) {
    if (!field || field->IsNull())
        return 0;
    return qint32(field->AsInteger());
}

void SetFieldFlag(TField* field, TFlagMask mask) {
    qint32 value = FlagValue(field);
    SetFlag(value, mask);
    field->SetAsInteger(value);
}

void ClearFieldFlag(TField* field, TFlagMask mask) {
    qint32 value = FlagValue(field);
    ClearFlag(value, mask);
    field->SetAsInteger(value);
}

}  // namespace dues
