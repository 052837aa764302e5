#pragma once
// The rows of IMPORT_SPECIFICATION and IMPORT_SPECIFICATION_DETAIL as "Manage Imports" keeps them:
// each saved or deleted row is written at once, in a transaction of its own. A value longer than its
// column is refused with the column's name, never cut, and a target must be one the flexible import
// writes.
#include "integrations/IntegrationsExport.h"

#include <QString>
#include <vector>

class TDatabase;

struct OSTRIVO_INTEGRATIONS_EXPORT TFlexSpecificationRow {
    QString ImportName;
    int SkipLineCount = 0;
    QString Delimitor;
    bool AllowNewMember = false;
    QString DefaultEmployerCode;
    QString DefaultLocalCode;
};

struct OSTRIVO_INTEGRATIONS_EXPORT TFlexDetailRow {
    int FieldPosition = 0;
    QString TargetFieldName;
};

class OSTRIVO_INTEGRATIONS_EXPORT TFlexSpecificationStore {
public:
    explicit TFlexSpecificationStore(TDatabase& database) : database_(database) {}

    std::vector<TFlexSpecificationRow> Specifications();
    // Writes the row under `originalName` (empty: a new row); its details follow a new name.
    void SaveSpecification(const TFlexSpecificationRow& row, const QString& originalName);
    // Deletes the specification with its detail rows.
    void DeleteSpecification(const QString& name);

    std::vector<TFlexDetailRow> Details(const QString& importName);
    // Writes the row under `originalPosition` (-1: a new row).
    void SaveDetail(const QString& importName, const TFlexDetailRow& row, int originalPosition);
    void DeleteDetail(const QString& importName, int position);

private:
    TDatabase& database_;
};
