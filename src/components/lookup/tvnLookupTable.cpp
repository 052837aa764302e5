/*
 * Builds the in-memory copy of a code table behind a multi-select lookup. CreateLookupTable checks
 * the settings, SelectText turns them into a query, and FillLookupTable copies the opened reader's
 * structure and rows. Index, filter and read-only marks are put on after the copy. The grid's
 * column entries come last, since their titles are taken from the fields of the finished table.
 */
#include "components/lookup/tvnLookupTable.h"

#include "components/lookup/FormatNameCase.h"
#include "components/lookup/tvnLookupLists.h"
#include "db/access/SqlIdentifier.h"
#include "db/datasets/tvnSQLDataset.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

namespace {

// A column the table lacks still gets an entry, with its title made from the field name instead of
// the display label. The parts are joined by tabs, so width 20 gives the field name, "20", the
// title and "F".
QString ColumnEntry(const TClientDataSet& table, const QString& fieldName, int width) {
    const TField* field = table.FindField(fieldName);
    const QString label = field ? field->DisplayLabel() : fieldName;
    return fieldName + u'\t' + QString::number(width) + u'\t' + TitleFromName(label) + QStringLiteral("\tF");
}

// The column the lookup is ordered by comes first, so the description leads only under
// ldmDescription. The entries are appended; the caller makes sure that the list is empty.
void FillSelected(const TClientDataSet& table, const TtvnLookupTableSource& source, QStringList& selected) {
    const bool hasDescription = !source.DescriptionFieldName.isEmpty();
    const QString key = ColumnEntry(table, source.KeyFieldName, 20);
    if (hasDescription) {
        const QString description = ColumnEntry(table, source.DescriptionFieldName, 30);
        if (source.DisplayMode == ldmDescription)
            selected << description << key;
        else
            selected << key << description;
    } else {
        selected << key;
    }
    if (table.FindField(IncludeFieldName()))
        selected << IncludeFieldName() + QStringLiteral("\t5\t") + IncludeFieldName() + QStringLiteral("\tF");
}

// With a filter all columns are fetched, because the filter runs on the client and may name
// columns other than key and description. Without one, key CODE and description NAME of table T
// give "Select CODE, NAME From T".
QString SelectText(const TtvnLookupTableSource& source) {
    const QString table = PlainSqlIdentifier(source.TableName);
    if (!source.LookupFilter.isEmpty())
        return QStringLiteral("Select * From ") + table;
    QString columns = PlainSqlIdentifier(source.KeyFieldName);
    if (!source.DescriptionFieldName.isEmpty())
        columns += QStringLiteral(", ") + PlainSqlIdentifier(source.DescriptionFieldName);
    return QStringLiteral("Select ") + columns + QStringLiteral(" From ") + table;
}

}  // namespace

// The tick is added after the reader's columns, so index i means the same column in both data sets
// while rows are copied. The field definitions must be complete before CreateDataSet.
void FillLookupTable(TClientDataSet& table, TDataSet& reader) {
    for (int i = 0; i < reader.FieldCount(); ++i) {
        const TField& f = *reader.Fields()[i];
        TFieldDef& def = table.FieldDefs().Add(f.FieldName(), f.DataType(), f.Size());
        def.Precision = f.Precision();
    }
    table.FieldDefs().Add(IncludeFieldName(), TFieldType::ftBoolean);
    table.SetLogChanges(false);
    table.CreateDataSet();
    const int columns = reader.FieldCount();
    for (reader.First(); !reader.Eof(); reader.Next()) {
        table.Append();
        for (int i = 0; i < columns; ++i)
            table.Fields()[i]->SetValue(reader.Fields()[i]->Value());
        table.Post();
    }
}

QString LookupCaption(const QString& tableName) { return QStringLiteral("Select ") + TitleFromName(tableName); }

std::unique_ptr<TClientDataSet> CreateLookupTable(const TtvnLookupTableSource& source, QStringList& selected) {
    // A description on its own does not count as "no settings": it passes this test and raises the
    // error below.
    if (source.DatabaseName.isEmpty() && source.TableName.isEmpty() && source.KeyFieldName.isEmpty() &&
        source.DescriptionFieldName.isEmpty())
        return nullptr;
    if (source.DatabaseName.isEmpty() || source.TableName.isEmpty() || source.KeyFieldName.isEmpty())
        throw EDatabaseError(QStringLiteral(
            "Programmer Error: You must have a lookup table or  a DatabaseName/TableName/KeyFieldName."));
    // Composed outside the try block, so a name that is no plain identifier keeps its own message
    // without the "not created" prefix.
    const QString select = SelectText(source);
    auto table = std::make_unique<TClientDataSet>();
    table->SetName(DefaultLookupTableName());
    try {
        TtvnBatchSQLDataset reader;
        reader.SetDatabaseName(source.DatabaseName);
        reader.SetSQLText(select);
        reader.Open();
        FillLookupTable(*table, reader);
        const int columns = reader.FieldCount();
        // ldmDescription without a description column falls back to key order.
        table->SetIndexFieldNames(source.DisplayMode == ldmDescription && !source.DescriptionFieldName.isEmpty()
                                      ? source.DescriptionFieldName
                                      : source.KeyFieldName);
        if (!source.LookupFilter.isEmpty()) {
            table->SetFilter(source.LookupFilter);
            table->SetFiltered(true);
        }
        // Only the tick is the person's to change.
        for (int i = 0; i < columns; ++i)
            table->Fields()[i]->SetReadOnly(true);
        table->First();
        if (selected.isEmpty())
            FillSelected(*table, source, selected);
    } catch (const std::exception& e) {
        throw EDatabaseError(QStringLiteral("Programmer Error: Lookup table not created. ") + ExceptionMessage(e));
    }
    return table;
}
