// The settings columns of the calculation data sets, the lookup types they hold, the names of new
// components and the data sources named in the columns.
#include "dues/calc/CalcDatasetSettings.h"

#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/TypedFields.h"

#include <QRandomGenerator>

namespace dues {

namespace {

// Moves settings between a component and the columns of a data set row, with the helpers this
// needs: conversion between lookup types and field types, data sources found by name, and unused
// names for new components. ShowSettings and TakeSettings mirror each other, so a setting added to
// one needs its line in the other. Lookup columns take part only when the component is a lookup.
// DefaultRandom serves UniqueCalcName when the caller gives no generator.
int DefaultRandom() { return int(QRandomGenerator::global()->bounded(2147483647u)); }

// The lookup settings a component takes from a row's columns (a LookupType of 0 leaves its own).
void WriteLookupSettings(TtvnCustomLookupCalc& lookup, TDataSet& row, const char* typeName, const char* fieldName,
                         const char* sourceName) {
    const TCalcOwner* owner = lookup.Owner();
    // An unknown name throws here, ahead of the first assignment, so the lookup keeps its settings
    // whole. A component without an owner gets no data source.
    TDataSource* source = owner ? DataSourceNamed(*owner, row.FieldByName(QString::fromLatin1(sourceName))->AsString().trimmed())
                                : nullptr;
    const int type = row.FieldByName(QString::fromLatin1(typeName))->AsInteger();
    if (type != 0)
        lookup.LookupType = LookupTypeOfField(TFieldType(type));
    lookup.LookupFieldName1 = row.FieldByName(QString::fromLatin1(fieldName))->AsString();
    lookup.LookupDatasource1 = source;
}

}  // namespace

TtvnCustomLookupCalc* AsLookup(TtvnCustomCalc* calc) { return dynamic_cast<TtvnCustomLookupCalc*>(calc); }

// A missing column counts like an empty cell and gives 0.
TMoney MoneyOfColumn(const TField* field) {
    return !field || field->IsNull() ? TMoney() : TMoney::FromDouble(field->AsFloat());
}

// The settings every component shows (its description under `descriptionColumn`).
void ShowSettings(TDataSet& row, const TtvnCustomCalc& calc, const char* descriptionColumn) {
    // The row must already be in edit; this function neither starts the edit nor posts it.
    row.FieldByName(QStringLiteral("Max"))->SetAsFloat(calc.Max.ToDouble());
    row.FieldByName(QStringLiteral("Min"))->SetAsFloat(calc.Min.ToDouble());
    row.FieldByName(QStringLiteral("UseMin"))->SetAsBoolean(calc.UseMin);
    row.FieldByName(QStringLiteral("UseMax"))->SetAsBoolean(calc.UseMax);
    row.FieldByName(QStringLiteral("RoundOffDecimalPlaces"))->SetAsInteger(calc.RoundOffDecimalPlaces);
    // The method travels as its ordinal: rmNormal is 0, rmNone 1, rmUp 2, rmDown 3. Reordering the
    // enum would change what a number in this column means.
    row.FieldByName(QStringLiteral("RoundOffMethod"))->SetAsInteger(int(calc.RoundOffMethod));
    // For a component that is not a lookup the three lookup columns are left untouched.
    if (const auto* lookup = dynamic_cast<const TtvnCustomLookupCalc*>(&calc)) {
        row.FieldByName(QStringLiteral("LookupType"))->SetAsInteger(int(LookupFieldType(lookup->LookupType)));
        if (lookup->LookupDatasource1)
            row.FieldByName(QStringLiteral("DatasourceName1"))->SetAsString(lookup->LookupDatasource1->Name());
        row.FieldByName(QStringLiteral("FieldName1"))->SetAsString(lookup->LookupFieldName1);
    }
    row.FieldByName(QString::fromLatin1(descriptionColumn))->SetAsString(calc.Description);
}

// The component takes the settings of the row. The data source is looked up first: an unknown name
// changes nothing of the component.
void TakeSettings(TtvnCustomCalc& calc, TDataSet& row, const char* descriptionColumn) {
    if (TtvnCustomLookupCalc* lookup = AsLookup(&calc))
        WriteLookupSettings(*lookup, row, "LookupType", "FieldName1", "DatasourceName1");
    // Reached only after the lookup part succeeded. An empty Max or Min cell becomes 0, which is a
    // bound only if UseMax or UseMin is set as well.
    calc.Max = MoneyOfColumn(row.FieldByName(QStringLiteral("Max")));
    calc.Min = MoneyOfColumn(row.FieldByName(QStringLiteral("Min")));
    calc.UseMin = row.FieldByName(QStringLiteral("UseMin"))->AsBoolean();
    calc.UseMax = row.FieldByName(QStringLiteral("UseMax"))->AsBoolean();
    calc.RoundOffDecimalPlaces = row.FieldByName(QStringLiteral("RoundOffDecimalPlaces"))->AsInteger();
    calc.RoundOffMethod = TtvnRoundOffMethod(row.FieldByName(QStringLiteral("RoundOffMethod"))->AsInteger());
    calc.Description = row.FieldByName(QString::fromLatin1(descriptionColumn))->AsString();
}

TFieldType LookupFieldType(TtvnLookupType type) {
    switch (type) {
    case TtvnLookupType::ftString: return TFieldType::ftString;
    case TtvnLookupType::ftSmallint: return TFieldType::ftSmallint;
    // Two lookup types share one field type, so the way back is not one to one: ftWord is shown as
    // ftInteger and is read back as ftInteger.
    case TtvnLookupType::ftInteger:
    case TtvnLookupType::ftWord: return TFieldType::ftInteger;
    case TtvnLookupType::ftFloat: return TFieldType::ftFloat;
    case TtvnLookupType::ftCurrency: return TFieldType::ftCurrency;
    case TtvnLookupType::ftDate: return TFieldType::ftDate;
    case TtvnLookupType::ftTime: return TFieldType::ftTime;
    case TtvnLookupType::ftDateTime: return TFieldType::ftDateTime;
    case TtvnLookupType::ftBoolean: return TFieldType::ftBoolean;
    case TtvnLookupType::ftBCD: return TFieldType::ftBCD;
    case TtvnLookupType::ftUnknown: return TFieldType::ftUnknown;
    }
    return TFieldType::ftUnknown;
}

// Inverts LookupFieldType by trying each candidate through it, so the pairs are written down in
// one place. A field type that no candidate maps to gives ftUnknown.
TtvnLookupType LookupTypeOfField(TFieldType type) {
    for (TtvnLookupType t : {TtvnLookupType::ftString, TtvnLookupType::ftSmallint, TtvnLookupType::ftInteger,
                             TtvnLookupType::ftFloat, TtvnLookupType::ftCurrency, TtvnLookupType::ftDate,
                             TtvnLookupType::ftTime, TtvnLookupType::ftDateTime, TtvnLookupType::ftBoolean,
                             TtvnLookupType::ftBCD})
        if (LookupFieldType(t) == type)
            return t;
    return TtvnLookupType::ftUnknown;
}

// The name is free only at the moment of the check; the caller should add the component under it
// before drawing another. With the prefix RangeLookup_ and a drawn 17 the result is
// RangeLookup_17. A supplied generator must vary its numbers, or a taken name would keep the loop
// going.
QString UniqueCalcName(const TCalcOwner& owner, const QString& prefix, const TtvnRandomName& random) {
    // A drawn number may repeat: a name another component has is drawn again.
    for (;;) {
        const QString name = prefix + QString::number(random ? random() : DefaultRandom());
        if (!owner.FindCalc(name))
            return name;
    }
}

// An empty name is a valid answer, meaning no data source, and gives null. A name that the owner
// doesn't know is an error, so a caller can tell the two apart.
TDataSource* DataSourceNamed(const TCalcOwner& owner, const QString& name) {
    if (name.isEmpty())
        return nullptr;
    TDataSource* source = owner.FindDataSource(name);
    if (!source)
        throw EtvnCalcError(QStringLiteral("No data source is named %1").arg(name), nullptr);
    return source;
}

}  // namespace dues
