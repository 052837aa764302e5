/*
 * Copies batch rows into a new in-memory data set that the caller owns. The fields are defined
 * first, then the set is created, then one record is appended and posted per row. Values the row
 * lacks become null fields, and the two flags go back to the T and F text.
 */
#include "entry/batches/BatchListDataSet.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"
#include "platform/data/FieldDefs.h"

std::unique_ptr<TClientDataSet> BatchListDataSet(const QList<TBatchRow>& rows) {
    auto data = std::make_unique<TClientDataSet>();
    TFieldDefs& defs = data->FieldDefs();
    defs.Add(QStringLiteral("TRANSACTION_BATCH_TABLE_ID"), TFieldType::ftInteger);
    defs.Add(QStringLiteral("BATCH_CODE"), TFieldType::ftString, 50);
    defs.Add(QStringLiteral("BATCH_DATE"), TFieldType::ftDateTime);
    defs.Add(QStringLiteral("BATCH_PERIOD"), TFieldType::ftDate);
    defs.Add(QStringLiteral("BATCH_OWNER"), TFieldType::ftString, 35);
    defs.Add(QStringLiteral("RECONCILED"), TFieldType::ftString, 1);
    defs.Add(QStringLiteral("BATCH_TYPE_CODE"), TFieldType::ftString, 35);
    defs.Add(QStringLiteral("DESCRIPTION"), TFieldType::ftString, 50);
    defs.Add(QStringLiteral("CHECK_NUMBER"), TFieldType::ftString, 35);
    defs.Add(QStringLiteral("LAST_JOURNAL_DATE"), TFieldType::ftDate);
    defs.Add(QStringLiteral("PRINT_BA_RECEIPTS"), TFieldType::ftString, 1);
    data->CreateDataSet();
    // An invalid or null value is skipped, which leaves the field of the newly appended record
    // null. The calls below therefore turn empty type codes, descriptions, check numbers and
    // invalid dates into an empty QVariant first.
    const auto set = [&data](const char* name, const QVariant& value) {
        if (value.isValid() && !value.isNull())
            data->FieldByName(QString::fromLatin1(name))->SetValue(value);
    };
    for (const TBatchRow& row : rows) {
        data->Append();
        set("TRANSACTION_BATCH_TABLE_ID", row.ID);
        set("BATCH_CODE", row.Code);
        set("BATCH_DATE", row.Date.isValid() ? QVariant(row.Date) : QVariant());
        set("BATCH_PERIOD", row.Period.isValid() ? QVariant(row.Period) : QVariant());
        set("BATCH_OWNER", row.Owner);
        set("RECONCILED", row.Closed ? QStringLiteral("T") : QStringLiteral("F"));
        set("BATCH_TYPE_CODE", row.TypeCode.isEmpty() ? QVariant() : QVariant(row.TypeCode));
        set("DESCRIPTION", row.TypeDescription.isEmpty() ? QVariant() : QVariant(row.TypeDescription));
        set("CHECK_NUMBER", row.CheckNumber.isEmpty() ? QVariant() : QVariant(row.CheckNumber));
        set("LAST_JOURNAL_DATE", row.JournalDate.isValid() ? QVariant(row.JournalDate) : QVariant());
        set("PRINT_BA_RECEIPTS", row.PrintBAReceipts ? QStringLiteral("T") : QStringLiteral("F"));
        data->Post();
    }
    // Appending leaves the cursor on the last record, so it is moved back for a reader that starts
    // at the current one.
    data->First();
    return data;
}
