/*
 * Brings one dataset field in line with a control's value.
 */
#include "activities/definitions/DefinitionFields.h"

#include "entry/arrears/EntryRunScreen.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

void WriteDefinitionField(TDataSet* record, const QString& name, const QVariant& value) {
    if (!record || !record->Active())
        return;
    TField* f = record->FindField(name);
    // Comparing first keeps an untouched record out of edit mode.
    if (!f || f->Value() == value)
        return;
    // Edit and the assignment can both raise.
    ShowingRunErrors([&] {
        if (!record->IsEditing())
            record->Edit();
        f->SetValue(value);
    });
}
