// TtvnOneCalcDataset: the settings of one component in one row.
#include "dues/calc/CalcDatasetSettings.h"

#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/TypedFields.h"

#include <utility>

namespace dues {


TtvnOneCalcDataset::TtvnOneCalcDataset() : watch_(WatchShownCalc(*this, FCalcObject)) {}

TtvnOneCalcDataset::~TtvnOneCalcDataset() = default;

void TtvnOneCalcDataset::SetCalcObject(TtvnCustomCalc* calc) {
    FCalcObject = calc;
    watch_->Follow(calc ? calc->Owner() : nullptr);
    if (Active())
        Close();
}

void TtvnOneCalcDataset::MakeDataset() {
    if (Active())
        Close();
    FieldDefs().Clear();
    FieldDefs().Add(QStringLiteral("Description"), TFieldType::ftString, 50);
    FieldDefs().Add(QStringLiteral("Constant"), TFieldType::ftFloat);
    FieldDefs().Add(QStringLiteral("Min"), TFieldType::ftFloat);
    FieldDefs().Add(QStringLiteral("Max"), TFieldType::ftFloat);
    FieldDefs().Add(QStringLiteral("UseMin"), TFieldType::ftBoolean);
    FieldDefs().Add(QStringLiteral("UseMax"), TFieldType::ftBoolean);
    FieldDefs().Add(QStringLiteral("RoundOffMethod"), TFieldType::ftSmallint);
    FieldDefs().Add(QStringLiteral("RoundOffDecimalPlaces"), TFieldType::ftSmallint);
    FieldDefs().Add(QStringLiteral("LookupType"), TFieldType::ftSmallint);
    FieldDefs().Add(QStringLiteral("DatasourceName1"), TFieldType::ftString, 64);
    FieldDefs().Add(QStringLiteral("FieldName1"), TFieldType::ftString, 64);
    if (!FCalcObject)
        return;
    {
        TOwnRowsWork work(*this, FInternalInsert, false);
        CreateDataSet();
    }
    const std::pair<const char*, const char*> labels[] = {
        {"Description", "Description"}, {"Min", "Min"}, {"Max", "Max"}, {"UseMin", "Use Min"}, {"UseMax", "UseMax"},
        {"RoundOffMethod", "Roundoff Method"}, {"RoundOffDecimalPlaces", "Roundoff Decimal Places"},
        {"LookupType", "Range/Case Type"}, {"FieldName1", "Field Name 1"}, {"DatasourceName1", "DataSource Name1"}};
    for (const auto& [name, label] : labels) {
        TField* field = FieldByName(QString::fromLatin1(name));
        field->SetDisplayLabel(QString::fromLatin1(label));
        field->SetDisplayWidth(1);
        if (field->DataType() == TFieldType::ftFloat)
            field->SetDisplayFormat(QStringLiteral("0.00"));
    }
    LoadRow();
}

void TtvnOneCalcDataset::LoadRow() {
    TOwnRowsWork work(*this, FInternalInsert, false);
    while (!IsEmpty()) {
        First();
        Delete();
    }
    Insert();
    ShowSettings(*this, *FCalcObject, "Description");
    Post();
}

void TtvnOneCalcDataset::DoAfterPost() {
    TClientDataSet::DoAfterPost();
    if (FInternalInsert || !FCalcObject)
        return;
    TakeSettings(*FCalcObject, *this, "Description");
}


}  // namespace dues
