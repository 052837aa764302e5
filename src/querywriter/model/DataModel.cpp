/*
 * Binds the model to a live connection: lists come from the session, and columns come from the
 * catalog or straight from the database. During an automatic load the catalog is filled once by
 * BeginAutoLoad and emptied by EndAutoLoad, and ReadColumns looks there before it queries a single
 * table. AddTableWithAlias joins the parts by reading the columns, creating the table and then
 * adding one field for each column.
 */
#include "querywriter/model/DataModel.h"

#include "db/access/NoBDESession.h"
#include "querywriter/vocabulary/EnumTexts.h"
#include "querywriter/vocabulary/MessageBoxes.h"
#include "querywriter/vocabulary/SqlLiterals.h"
#include "querywriter/vocabulary/SystemFiles.h"
#include "shell/mainwindow/NotInThisBuild.h"

QStringList TmpqDataModel::GetTableNames(const QString& databaseName, bool systemTables, bool procedures) {
    return Session().GetTableNames(databaseName, systemTables, procedures);
}

QStringList TmpqDataModel::GetDatabaseNames() { return Session().GetDatabaseNames(); }

QString TmpqDataModel::LookupDatabaseName(const QString& databaseName) {
    if (IsPathName(databaseName))
        return AddPathBackslash(databaseName);
    return TmpqModel::LookupDatabaseName(databaseName);
}

void TmpqDataModel::BeginAutoLoad(const QString& databaseName) { catalog_.LoadAll(databaseName); }
void TmpqDataModel::EndAutoLoad() { catalog_.Clear(); }

// Tries the cheapest source first. Procedure inputs are not part of the catalog and are queried
// directly; a table the catalog lacks falls through to its own query, and one without any
// described columns to an empty SELECT.
std::vector<TCatalogColumn> TmpqDataModel::ReadColumns(const QString& databaseName, const QString& name, bool procedure) {
    if (procedure)
        return TColumnCatalog::ProcedureInputs(databaseName, name);
    if (catalog_.Loaded())
        if (const auto* columns = catalog_.Find(name))
            return *columns;
    std::vector<TCatalogColumn> columns = TColumnCatalog::TableColumns(databaseName, name);
    if (!columns.empty())
        return columns;
    // No description of its columns: the columns of an empty result of the table itself.
    const QString quoted = QuoteQualifiedName(name, DatabaseType(), VerifyNames ? NameQuote : mpqQuoteNone);
    return TColumnCatalog::StatementColumns(databaseName, QStringLiteral("SELECT * FROM ") + quoted + QStringLiteral(" WHERE 1 = 0"));
}

int TmpqDataModel::AddTable(const QString& databaseName, const QString& tableName, bool hasParams) {
    return AddTableWithAlias(databaseName, tableName, QString(), hasParams);
}

int TmpqDataModel::AddTableWithAlias(const QString& databaseName, const QString& tableName, const QString& alias,
                                     bool hasParams) {
    const QString name = tableName.toUpper();
    try {
        if (DatabaseType() == mpqDbase || DatabaseType() == mpqParadox)
            throw EmpqError(NotAvailableText(QStringLiteral("dBase and Paradox tables are")));
        // Read before the table is created, so a failed read leaves no half-made table in the
        // model.
        const std::vector<TCatalogColumn> columns = ReadColumns(databaseName, name, hasParams);
        const bool show = ShowError;
        // With ShowError on, CreateTable raises its errors instead of returning -1, so the index
        // below is valid. The caller's setting is put back on both paths, because the outer
        // handler reads it to choose between box and ErrorMessage.
        ShowError = true;
        int index = -1;
        try {
            index = CreateTable(databaseName, name, alias, false);
        } catch (...) {
            ShowError = show;
            throw;
        }
        ShowError = show;
        TmpqTable* table = Table(index);
        // The column name serves as the first alias too, and Position counts from 0 in the order
        // the columns were read.
        for (size_t i = 0; i < columns.size(); ++i) {
            const TCatalogColumn& c = columns[i];
            TmpqField* field = table->FieldAt(table->CreateField(c.Name, c.Name, c.DataType, c.Size));
            field->Position = quint16(i);
            field->IsNullable = !c.Required;
            field->Alignment = IsNumericFieldType(c.DataType) ? taRightJustify : taLeftJustify;
        }
        return index;
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        if (ShowError) {
            MessageDlgOnTop(message.startsWith(QStringLiteral("Error: ")) ? message : QStringLiteral("Error: ") + message,
                            mtError, TMsgDlgButtons(mbOK));
        } else {
            // ErrorMessage is kept without the prefix, whose length is 7, because AutoLoad puts
            // "Error: " in front again.
            ErrorMessage = message.startsWith(QStringLiteral("Error: ")) ? message.mid(7) : message;
        }
        return -1;
    }
}

