/*
 * Goes through the fields of an open data set and matches their names without regard to case,
 * showing the listed ones under their labels and hiding the others; the list does not change the
 * field order.
 */
#include "shell/options/SetupColumns.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

void ShowSetupColumns(TDataSet& data, std::initializer_list<TSetupColumn> columns) {
    for (int i = 0; i < data.FieldCount(); ++i) {
        TField* field = data.Fields()[i];
        const TSetupColumn* shown = nullptr;
        for (const TSetupColumn& column : columns)
            if (field->FieldName().compare(QLatin1String(column.field), Qt::CaseInsensitive) == 0)
                shown = &column;
        if (shown)
            field->SetDisplayLabel(QString::fromLatin1(shown->label));
        field->SetVisible(shown != nullptr);
    }
}
