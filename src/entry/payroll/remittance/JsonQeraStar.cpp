/*
 * Prepares the data set that receives the QeraStar JSON records, with text columns sorted by name,
 * an integer key and a hidden error text, and leaves it open and empty when construction ends.
 */
#include "entry/payroll/remittance/JsonQeraStar.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/Field.h"

void DefineQeraStarColumns(TClientDataSet& records) {
    static const std::pair<const char*, int> kText[] = {
            {"ssn", 9},      {"lname", 50},     {"fname", 35}, {"classlevel", 35},      {"period", 6},
            {"accountname", 50}, {"fedid", 10}, {"hoursclock", 3}, {"gross", 8},        {"dues", 3},
            {"work_dues", 8}, {"months_credited", 1}, {"death_fund", 3}};
    // The set is closed before its definitions are replaced; the new ones take effect in
    // CreateDataSet.
    records.Close();
    records.FieldDefs().Clear();
    for (const auto& [name, size] : kText)
        records.FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftString, size);
    records.FieldDefs().Add(QStringLiteral("id"), TFieldType::ftInteger);
    // Wide enough for both validation errors of a record together (62 characters).
    records.FieldDefs().Add(QStringLiteral("error"), TFieldType::ftString, 100);
    records.CreateDataSet();
    records.SetIndexFieldNames(QStringLiteral("lname;fname"));
    // Looked up after CreateDataSet, which makes the fields from the definitions.
    if (TField* error = records.FindField(QStringLiteral("error")))
        error->SetVisible(false);
}

TJsonQeraStar::TJsonQeraStar(TClientDataSet& records) : TBaseJsonDataSet(&records, QStringLiteral("QeraStar")), records_(records) {
    CloseOnFree = false;
    if (records_.FieldDefs().Count() == 0)
        DefineQeraStarColumns(records_);
    // DefineQeraStarColumns leaves the set open, so a newly defined one also takes the
    // EmptyDataSet path.
    if (records_.Active())
        records_.EmptyDataSet();
    else
        records_.CreateDataSet();
    SetKeyFields(QStringLiteral("id"));
}
