/*
 * Runs one parameterized statement again and again with new values, and copies query rows into an
 * in-memory data set. Both run methods bind first, so each value must have its :P number in the
 * SQL.
 */
#include "integrations/imports/support/ImportStatement.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

TImportStatement::TImportStatement(const QString& alias, const QString& sql) {
    query_.SetDatabaseName(alias);
    query_.SetSQLText(sql);
}

void TImportStatement::Bind(const std::vector<QVariant>& values) {
    for (size_t i = 0; i < values.size(); ++i)
        query_.ParamByName(QStringLiteral("P%1").arg(i)).SetValue(values[i]);
}

int TImportStatement::Exec(const std::vector<QVariant>& values) {
    Bind(values);
    return query_.ExecSQL();
}

TLiteQuery& TImportStatement::Open(const std::vector<QVariant>& values) {
    // Closing first makes a repeated call run the query again with the new values; rows read from
    // the previous opening are gone.
    query_.Close();
    Bind(values);
    query_.Open();
    return query_;
}

void FillFromQuery(TLiteQuery& query, TClientDataSet& target) {
    if (!target.Active()) {
        target.Fields().Clear();
        target.FieldDefs().Clear();
        for (TField* f : query.Fields())
            target.FieldDefs().Add(f->FieldName(), f->DataType(), f->Size());
        target.CreateDataSet();
    }
    // Columns are matched by name once; a target column the query lacks gets an invalid QVariant
    // in every row.
    std::vector<TField*> from;
    for (TField* f : target.Fields())
        from.push_back(query.FindField(f->FieldName()));
    QVariantList values;
    for (; !query.Eof(); query.Next()) {
        values.clear();
        for (TField* f : from)
            values << (f ? f->Value() : QVariant());
        target.AppendRecord(values);
    }
}
