/*
 * Keeps a client data set in a chosen local order and appends another data set's rows when it
 * opens. SetActive drives the cycle: the after-open hook adds the union rows, UpdateSort then
 * builds an index under one fixed name, and DoBeforeClose drops it. The free functions sort on
 * request through the index definitions and know nothing of the local sort settings. Both kinds of
 * sorting set the same current order, so the last one to set it decides.
 */
#include "db/datasets/tvnSQLDatasetLocalSort.h"

#include "platform/data/ControlsDisabled.h"
#include "platform/data/Field.h"

namespace {

// Deletes the index when it exists; a failure to delete it changes nothing that matters here.
void DeleteIndexIfPresent(TClientDataSet& dataSet, const QString& name) {
    if (dataSet.IndexDefs().IndexOf(name) < 0)
        return;
    try {
        dataSet.DeleteIndex(name);
    } catch (const std::exception&) {
    }
}

// `list` equals `start`, or begins with it followed by ";" (ignoring case).
bool ListServes(const QString& list, const QString& start) {
    // The separator keeps whole names apart: "City;Year" serves "City", but "CityCode" does not.
    // An empty start matches an empty list.
    return list.compare(start, Qt::CaseInsensitive) == 0 ||
           list.startsWith(start + QLatin1Char(';'), Qt::CaseInsensitive);
}

}  // namespace

// --- TQuarlinClientDataset

TQuarlinClientDataset::TQuarlinClientDataset() = default;

// Runs here because virtual calls made from this body still reach this class's overrides, and its
// members still exist; in a base destructor neither holds.
TQuarlinClientDataset::~TQuarlinClientDataset() { DestroyingDataSet(); }

TClientDataSet* TQuarlinClientDataset::UnionClientDataset() const {
    // The cast is unchecked; it holds because SetUnionClientDataset, the one place that fills the
    // private source, takes only a TClientDataSet.
    return static_cast<TClientDataSet*>(unionSource_.DataSet());
}

void TQuarlinClientDataset::SetActive(bool active) {
    // Setting the state it already has does nothing, so a changed sort setting needs UpdateSort or
    // Reset to take effect.
    if (active == Active())
        return;
    TtvnCustomClientDataset::SetActive(active);
    if (State() == dsInactive || State() == dsOpening)
        return;
    UpdateSort();
    // Rows sorted after the open, or union rows posted, moved the cursor away from the start;
    // whoever opens a data set reads it from its first record.
    if (active && !Bof())
        First();
}

void TQuarlinClientDataset::Reset() {
    Close();
    Open();
}

void TQuarlinClientDataset::Sort(TField* field1, TField* field2, TField* field3, bool, bool, bool, bool, bool,
                                 bool) {
    QString names;
    if (field1) {
        names = field1->FieldName();
        if (field2) {
            names += QLatin1Char(';') + field2->FieldName();
            if (field3)
                names += QLatin1Char(';') + field3->FieldName();
        }
    }
    SetIndexFieldNames(names);
}

void TQuarlinClientDataset::UpdateSort() {
    if (!Active() || !localSort_ || localSortFields_.isEmpty())
        return;
    TControlsDisabled disabled(*this);
    // The name is the same on each call, so an index over earlier fields has to go before the new
    // one can take it.
    DeleteIndexIfPresent(*this, LocalSortIndexName());
    AddIndex(LocalSortIndexName(), localSortFields_, localSortOptions_);
    IndexDefs().Update();
    SetIndexName(LocalSortIndexName());
}

void TQuarlinClientDataset::DoBeforeClose() {
    // If the base hook raises, the close stops here with the index still in place.
    TtvnCustomClientDataset::DoBeforeClose();
    if (IndexDefs().IndexOf(LocalSortIndexName()) >= 0)
        DeleteIndex(LocalSortIndexName());
    IndexDefs().Update();
}

void TQuarlinClientDataset::DoAfterOpen() {
    if (TClientDataSet* source = UnionClientDataset())
        AppendUnionRows(*source);
    TtvnCustomClientDataset::DoAfterOpen();
}

// An already open source stays open but ends up past its last row, as its cursor is not put back.
void TQuarlinClientDataset::AppendUnionRows(TClientDataSet& source) {
    // The destructor clears the flag on every way out, exceptions included.
    struct InternalInsertingFlag {
        bool& flag;
        explicit InternalInsertingFlag(bool& f) : flag(f) { flag = true; }
        ~InternalInsertingFlag() { flag = false; }
    } inserting(internalInserting_);

    const bool openedHere = !source.Active();
    if (openedHere)
        source.Open();
    try {
        for (source.First(); !source.Eof(); source.Next()) {
            try {
                Append();
                for (int i = 0; i < FieldCount(); ++i) {
                    // Fields pair by position: with 5 here and 4 in the source, i = 4 raises the
                    // error for field 5. Further source fields are not read.
                    if (i >= source.FieldCount())
                        DatabaseError(QStringLiteral("%1: the union data set has no field %2").arg(Name()).arg(i + 1));
                    Fields()[i]->SetValue(source.Fields()[i]->Value());
                }
                Post();
            } catch (const std::exception&) {
                // A row that cannot be taken is left out; the others still come.
                Cancel();
            }
        }
    } catch (...) {
        // Reached when moving through the source or cancelling a row fails; a source opened here
        // is closed before the error goes on.
        if (openedHere)
            source.Close();
        throw;
    }
    if (openedHere)
        source.Close();
}

void TQuarlinClientDataset::DoBeforeInsert() {
    TDataSource* master = DataSource();
    // Only a master in insert state is posted, not one being edited. If its Post raises, the
    // detail insert does not go ahead.
    if (master && master->DataSet() && master->DataSet()->State() == dsInsert)
        master->DataSet()->Post();
    TtvnCustomClientDataset::DoBeforeInsert();
}

void TQuarlinClientDataset::InternalRefresh() {
    TDataSource* master = DataSource();
    if (master && !(master->DataSet() && master->DataSet()->Active()))
        return;
    TtvnCustomClientDataset::InternalRefresh();
}

void TQuarlinClientDataset::SetFieldData(TField& field, const QVariant& value) {
    if (!field.ReadOnly()) {
        TtvnCustomClientDataset::SetFieldData(field, value);
        return;
    }
    // The flag is lifted for this one write and set again on both the normal and the failing path.
    field.SetReadOnly(false);
    try {
        TtvnCustomClientDataset::SetFieldData(field, value);
    } catch (...) {
        field.SetReadOnly(true);
        throw;
    }
    field.SetReadOnly(true);
}

// --- sorting through index definitions

const TIndexDef* tvnGetIndexForFields(const TClientDataSet& dataSet, const QString& fields,
                                      const QString& descFields) {
    for (const TIndexDef& def : dataSet.IndexDefs()) {
        const bool descending = def.Options.Contains(ixDescending);
        const bool expression = def.Options.Contains(ixExpression);
        // Without descending fields only a plain index fits; with them the index must carry
        // ixDescending. Expression indexes never fit.
        const bool kindFits = descFields.isEmpty() ? (!descending && !expression) : (descending && !expression);
        if (kindFits && ListServes(def.Fields, fields) && ListServes(def.DescFields, descFields))
            return &def;
    }
    return nullptr;
}

void tvnSQLSort(TClientDataSet& dataSet, const QString& fieldName1, bool descending1, const QString& fieldName2,
                bool descending2) {
    auto counts = [&dataSet](const QString& name) {
        if (name.isEmpty())
            return false;
        TField* field = dataSet.FindField(name);
        return field && !field->IsBlob();
    };
    if (!counts(fieldName1))
        return;
    const bool second = counts(fieldName2);

    // City ascending with Year descending gives the name "City_Year", sort fields "City;Year" and
    // descending fields "Year".
    QString indexName = fieldName1;
    QString sortFields = fieldName1;
    QString descFields = descending1 ? fieldName1 : QString();
    if (second) {
        indexName += QLatin1Char('_') + fieldName2;
        sortFields += QLatin1Char(';') + fieldName2;
        if (descending2)
            descFields += (descFields.isEmpty() ? QString() : QStringLiteral(";")) + fieldName2;
    }
    // Index names are kept as short as the server's identifiers.
    indexName = indexName.left(31);
    // With master field Id the list becomes "Id;City;Year"; the index name and the descending
    // fields stay as they were.
    if (!dataSet.MasterFields().isEmpty())
        sortFields = dataSet.MasterFields() + QLatin1Char(';') + sortFields;

    if (descending1 || (second && descending2)) {
        if (const TIndexDef* found = tvnGetIndexForFields(dataSet, sortFields, descFields)) {
            dataSet.SetIndexName(found->Name);
            return;
        }
        TControlsDisabled disabled(dataSet);
        dataSet.IndexDefs().Update();
        // The name tells neither direction nor master fields, and may be cut, so another order can
        // hold it. "City_Year" built with City descending does not serve Year descending and is
        // replaced.
        DeleteIndexIfPresent(dataSet, indexName);
        dataSet.AddIndex(indexName, sortFields, TIndexOptions{ixCaseInsensitive, ixDescending}, descFields,
                         sortFields);
        dataSet.IndexDefs().Update();
        dataSet.SetIndexName(indexName);
        return;
    }

    if (dataSet.IndexFieldNames() == sortFields)
        return;
    if (const TIndexDef* found = tvnGetIndexForFields(dataSet, sortFields, QString()))
        dataSet.SetIndexName(found->Name);
    else
        dataSet.SetIndexFieldNames(sortFields);
}
