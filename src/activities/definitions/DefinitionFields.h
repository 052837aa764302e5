#pragma once
// What the automatic batch definition screens share in writing their controls into the definition.
#include "activities/ActivitiesExport.h"

#include <QString>
#include <QVariant>

class TDataSet;

// Writes a control's value into the definition's field, putting the record in edit first. An unchanged
// value, a missing field or a closed record writes nothing; a value the field refuses is shown.
OSTRIVO_ACTIVITIES_EXPORT void WriteDefinitionField(TDataSet* record, const QString& name, const QVariant& value);
