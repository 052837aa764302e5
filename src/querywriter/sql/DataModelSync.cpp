/*
 * Finds the query tables and values that have no match in the data model, collects them as rows to
 * be answered, and writes the answered names back into the step. UnmatchedTables and
 * UnmatchedFields fill a request that points at the live model and step, so both must outlive it.
 * ApplySync tests the rows before its first change, which is why a false result leaves the step as
 * it was. Name lookups go through Quietly, which turns off the ShowError flag of the object
 * searched and puts it back afterwards.
 */
#include "querywriter/sql/DataModelSync.h"

#include "querywriter/model/Model.h"
#include "querywriter/model/QueryStep.h"

#include <algorithm>

namespace {

// Looks up without the schema's error boxes: a missing name is the answer here, not a fault.
template <class Schema, class Lookup>
auto Quietly(Schema& schema, Lookup lookup) {
    const bool show = schema.ShowError;
    schema.ShowError = false;
    auto result = lookup();
    // The saved value is put back rather than true, so a caller that had already switched the
    // messages off keeps them off.
    schema.ShowError = show;
    return result;
}

TmpqQueryTable* QueryTable(TmpqQuery& step, const QString& alias) {
    // The cast gives null for an unknown alias and for a table of another type alike, so callers
    // have one case to test.
    return dynamic_cast<TmpqQueryTable*>(Quietly(step, [&] { return step.TableByAlias(alias); }));
}

bool HasField(TmpqTable* table, const QString& alias) {
    // A null table counts as holding no field, so callers can pass on a failed table lookup
    // without testing it first.
    return table && Quietly(*table, [&] { return table->GetFieldAliasIndex(alias); }) >= 0;
}

}  // namespace

QStringList TmpqSyncRequest::Choices(int row) const {
    if (Mode == TmpqSyncMode::Tables)
        return Model ? Model->ListTables() : QStringList();
    if (!Query || row < 0 || row >= int(Rows.size()))
        return {};
    return Quietly(*Query, [&] { return Query->ListFields(Rows[size_t(row)].TableAlias); });
}

QString TmpqSyncRequest::Unassigned(int* row) const {
    for (size_t i = 0; i < Rows.size(); ++i)
        if (!Rows[i].Name.trimmed().isEmpty() && Rows[i].Replacement.trimmed().isEmpty()) {
            // The index is written only when a row is found; otherwise the caller's variable keeps
            // its old value.
            if (row)
                *row = int(i);
            return QStringLiteral("Error: The new name for [") + Rows[i].Name + QStringLiteral("] has not been assigned");
        }
    return QString();
}

TmpqSyncRequest UnmatchedTables(TmpqQuery& step, TmpqModel& model) {
    TmpqSyncRequest request;
    request.Mode = TmpqSyncMode::Tables;
    request.Model = &model;
    for (int i = 0; i < step.GetTableCount(); ++i) {
        auto* table = dynamic_cast<TmpqQueryTable*>(step.Table(i));
        if (!table || table->IsDeleted || table->ModelTable())
            continue;
        // Two query tables that name Orders and ORDERS share one row, because ApplySync renames
        // every table of that name, letter case aside.
        const bool listed = std::any_of(request.Rows.begin(), request.Rows.end(), [&](const TmpqSyncRow& r) {
            return r.Name.compare(table->TableName(), Qt::CaseInsensitive) == 0;
        });
        if (!listed)
            request.Rows.push_back(TmpqSyncRow{table->TableName(), QString(), QString(), QString()});
    }
    return request;
}

TmpqSyncRequest UnmatchedFields(TmpqQuery& step, TmpqModel& model) {
    TmpqSyncRequest request;
    request.Mode = TmpqSyncMode::Fields;
    request.Model = &model;
    request.Query = &step;
    for (TmpqQueryValue* v : step.OrderedValues()) {
        // A value without a table alias is a free expression, so there is no single field to look
        // up.
        if (v->TableAlias.isEmpty())
            continue;
        TmpqQueryTable* table = QueryTable(step, v->TableAlias);
        // A value whose table has no model table gets a row too, because HasField is false for
        // null.
        if (HasField(table ? table->ModelTable() : nullptr, v->Expression))
            continue;
        request.Rows.push_back(TmpqSyncRow{v->TableAlias + u'.' + v->Expression, QString(), v->TableAlias, v->ValueAlias()});
    }
    return request;
}

bool ApplySync(TmpqQuery& step, const TmpqSyncRequest& request) {
    if (!request.Unassigned().isEmpty())
        return false;
    if (request.Mode == TmpqSyncMode::Tables) {
        if (!request.Model)
            return false;
        // The replacements are all looked up before the loop below renames the first table.
        for (const TmpqSyncRow& row : request.Rows)
            if (!Quietly(*request.Model, [&] { return request.Model->TableByAlias(row.Replacement); }))
                return false;
        for (int i = 0; i < step.GetTableCount(); ++i) {
            TmpqTable* table = step.Table(i);
            if (!table || table->IsDeleted)
                continue;
            for (const TmpqSyncRow& row : request.Rows)
                if (table->TableName().compare(row.Name, Qt::CaseInsensitive) == 0) {
                    table->SetTableName(row.Replacement);
                    // The first matching row wins. Without the break, a table renamed from A to B
                    // could be caught again by a later row that maps B to C.
                    break;
                }
        }
        return true;
    }
    // The changes wait here until the last row has passed, so a failure in row three does not
    // leave rows one and two applied.
    std::vector<std::pair<TmpqQueryValue*, QString>> changes;
    for (const TmpqSyncRow& row : request.Rows) {
        if (row.Name.trimmed().isEmpty())
            continue;
        TmpqQueryTable* table = QueryTable(step, row.TableAlias);
        const int index = Quietly(step, [&] { return step.GetValueAliasIndex(row.ValueAlias); });
        if (index < 0 || !HasField(table ? table->ModelTable() : nullptr, row.Replacement))
            return false;
        changes.emplace_back(step.Value(index), row.Replacement);
    }
    for (auto& [value, expression] : changes)
        value->Expression = expression;
    return true;
}
