#pragma once
// The saved layouts of the member data import (IMPORT_DEFINITION) and the member fields a layout may
// send a value to.
#include "integrations/IntegrationsExport.h"

#include <QString>
#include <QStringList>
#include <vector>

class TDatabase;

// The entry of a column that is not imported.
inline constexpr const char* kSkipField = "SKIP_FIELD";

struct OSTRIVO_INTEGRATIONS_EXPORT TImportDefinition {
    QString LayoutName;
    QString Delimitor = QStringLiteral(",");
    bool DoUpdate = true;
    bool DoInsert = false;
    QString UpdateLookupField = QStringLiteral("MEMBER_ID");  // or CARD_NUMBER
    bool SkipFirst = false;
    QStringList Fields;  // FIELDS_STRING: one entry per value position
    QString LastFileName;
    bool RemoveExistingData = false;

    QChar Separator() const { return Delimitor.isEmpty() ? QChar(u',') : Delimitor.at(0); }
};

class OSTRIVO_INTEGRATIONS_EXPORT TImportDefinitionStore {
public:
    explicit TImportDefinitionStore(TDatabase& database) : database_(database) {}
    QStringList Names();
    // Raises EDatabaseError when there is none of that name.
    TImportDefinition Load(const QString& name);
    // Writes the definition under `originalName` (empty: a new row). A name or file name too long for
    // its column is refused.
    void Save(const TImportDefinition& definition, const QString& originalName);

private:
    TDatabase& database_;
};

// A member field the import can write: a column of MEMBER or MEMBER_UNION, or the dues paid-through
// row's PAID_THRU_DATE, CHARGE_THRU_DATE and CHARGE_CODE.
struct OSTRIVO_INTEGRATIONS_EXPORT TDestinationField {
    QString Name;
    QString Table;  // MEMBER, MEMBER_UNION or MEMBER_PAYMENT_DATE
    int Type = 0;   // the catalogue's field type
    int Length = 0; // characters of a text column
};

// The destination fields, sorted by name.
OSTRIVO_INTEGRATIONS_EXPORT std::vector<TDestinationField> MemberImportDestinations(TDatabase& database);
