#pragma once
// The lookup table that a multi-select lookup makes for itself from a code table: every row of the
// code table (its key and description columns, or all columns under a client-side filter) held in
// memory with an added boolean column "Include", the tick. It is never written back to the database.
#include "components/ComponentsExport.h"

#include <QString>
#include <QStringList>
#include <memory>

class TClientDataSet;
class TDataSet;

enum TtvnLookupDisplayMode { ldmKey, ldmDescription };

struct OSTRIVO_COMPONENTS_EXPORT TtvnLookupTableSource {
    QString DatabaseName;
    QString TableName;
    QString KeyFieldName;
    QString DescriptionFieldName;
    TtvnLookupDisplayMode DisplayMode = ldmKey;
    // A client-side filter expression on the code table's rows.
    QString LookupFilter;
};

// The name the made table carries.
inline QString DefaultLookupTableName() { return QStringLiteral("DefaultLookupBDS"); }

// Makes and opens the lookup table, ordered by the description (ldmDescription) or the key. Nothing
// (null) when database, table, key and description are all empty; "Programmer Error: You must have a
// lookup table or  a DatabaseName/TableName/KeyFieldName." when one of the first three is missing.
// Table and column names must be plain identifiers. An empty `selected` column list is filled with
// the key and description columns and the tick ("FIELD<tab>WIDTH<tab>TITLE<tab>F"). Any failure
// while reading is raised as "Programmer Error: Lookup table not created. " and its cause.
OSTRIVO_COMPONENTS_EXPORT std::unique_ptr<TClientDataSet> CreateLookupTable(const TtvnLookupTableSource& source, QStringList& selected);

// Gives the empty table the reader's columns (sizes and precision kept) and the tick "Include", and
// copies every row of the open reader into it, unticked; changes are not logged.
OSTRIVO_COMPONENTS_EXPORT void FillLookupTable(TClientDataSet& table, TDataSet& reader);

// The caption a lookup dialog takes from its code table: "Select " and the table's title.
OSTRIVO_COMPONENTS_EXPORT QString LookupCaption(const QString& tableName);
