// The calculation data sets: the components' settings shown as columns and rows, edits written back
// into the components.
#include "dues/calc/CalcDatasets.h"

#include "dues/records/DuesExceptions.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/TypedFields.h"

#include <QRandomGenerator>
#include <utility>

namespace dues {

namespace {

// Shows calculation components as data set rows and writes posted edits back into them.
// TtvnCalcDataset finds a component by the name in its row and hands it on scroll to a detail
// TtvnCalcListDataset, which has a row for each list entry and passes a nested list on to its own
// detail. TtvnOneCalcDataset shows a single component. For these two, SetCalcObject comes first
// and closes the data set, then MakeDataset builds it anew. While a data set fills its own rows,
// FCalcMode or FInternalInsert is set, so that its event methods leave the components alone.
int DefaultRandom() { return int(QRandomGenerator::global()->bounded(2147483647u)); }

// Null-tolerant reading of a money cell: no field or an empty cell gives 0, which matches LoadRows
// leaving the cell of a zero constant empty.
TMoney MoneyOf(const TField* field) {
    return !field || field->IsNull() ? TMoney() : TMoney::FromDouble(field->AsFloat());
}

TtvnCustomLookupCalc* AsLookup(TtvnCustomCalc* calc) { return dynamic_cast<TtvnCustomLookupCalc*>(calc); }

// The lookup settings a component takes from a row's columns (a LookupType of 0 leaves its own).
void WriteLookupSettings(TtvnCustomLookupCalc& lookup, TDataSet& row, const char* typeName, const char* fieldName,
                         const char* sourceName) {
    const TCalcOwner* owner = lookup.Owner();
    // Resolved before the first assignment below, because DataSourceNamed throws on an unknown
    // name and the lookup must then stay unchanged.
    TDataSource* source = owner ? DataSourceNamed(*owner, row.FieldByName(QString::fromLatin1(sourceName))->AsString().trimmed())
                                : nullptr;
    const int type = row.FieldByName(QString::fromLatin1(typeName))->AsInteger();
    if (type != 0)
        lookup.LookupType = LookupTypeOfField(TFieldType(type));
    lookup.LookupFieldName1 = row.FieldByName(QString::fromLatin1(fieldName))->AsString();
    lookup.LookupDatasource1 = source;
}

}  // namespace

TFieldType LookupFieldType(TtvnLookupType type) {
    switch (type) {
    case TtvnLookupType::ftString: return TFieldType::ftString;
    case TtvnLookupType::ftSmallint: return TFieldType::ftSmallint;
    // ftInteger and ftWord fall together, as both are shown in an integer column.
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

TtvnLookupType LookupTypeOfField(TFieldType type) {
    // ftWord is missing from the candidates because it maps to the same field type as ftInteger;
    // an integer field therefore reads back as ftInteger.
    for (TtvnLookupType t : {TtvnLookupType::ftString, TtvnLookupType::ftSmallint, TtvnLookupType::ftInteger,
                             TtvnLookupType::ftFloat, TtvnLookupType::ftCurrency, TtvnLookupType::ftDate,
                             TtvnLookupType::ftTime, TtvnLookupType::ftDateTime, TtvnLookupType::ftBoolean,
                             TtvnLookupType::ftBCD})
        if (LookupFieldType(t) == type)
            return t;
    return TtvnLookupType::ftUnknown;
}

QString UniqueCalcName(const TCalcOwner& owner, const QString& prefix, const TtvnRandomName& random) {
    // A drawn number may repeat: a name another component has is drawn again.
    for (;;) {
        // The caller's generator is used when there is one, which makes the names predictable;
        // otherwise the number lies between 0 and 2147483646 and fits an int.
        const QString name = prefix + QString::number(random ? random() : DefaultRandom());
        if (!owner.FindCalc(name))
            return name;
    }
}

// Null stands for an empty name only. A name that is given but not found throws, so a mistyped
// source is not silently taken for none.
TDataSource* DataSourceNamed(const TCalcOwner& owner, const QString& name) {
    if (name.isEmpty())
        return nullptr;
    TDataSource* source = owner.FindDataSource(name);
    if (!source)
        throw EtvnCalcError(QStringLiteral("No data source is named %1").arg(name), nullptr);
    return source;
}

// --- TtvnCalcDataset

TtvnCalcDataset::TtvnCalcDataset() {
    // The handler takes effect once DoAfterOpen turns filtering on.
    SetOnFilterRecord([this](TDataSet&, bool& accept) { AcceptRow(accept); });
}

// Looks the component up anew from the row's text each time, so the result follows the current
// row. Blanks around the stored name are ignored.
TtvnCustomCalc* TtvnCalcDataset::CalcOfRow() {
    if (!CalcForm || CalcObjectFieldName.isEmpty())
        return nullptr;
    TField* name = FindField(CalcObjectFieldName);
    return name ? CalcForm->FindCalc(name->AsString().trimmed()) : nullptr;
}

void TtvnCalcDataset::AcceptRow(bool& accept) {
    if (!CalcForm)
        return;
    TtvnCustomCalc* calc = CalcOfRow();
    // A row without a component has nothing to edit, so it is hidden before the mode is looked at.
    if (!calc) {
        accept = false;
        return;
    }
    // The mode is matched against the component's real class. With cemRange, for instance, a row
    // naming a TtvnConstantCalc is rejected and one naming a TtvnRangeCalc is kept.
    switch (CalcEditMode) {
    case cemRange: accept = dynamic_cast<TtvnRangeCalc*>(calc) != nullptr; break;
    case cemCase: accept = dynamic_cast<TtvnCaseCalc*>(calc) != nullptr; break;
    case cemConstant: accept = dynamic_cast<TtvnConstantCalc*>(calc) != nullptr; break;
    case cemAll: break;
    }
    // Narrows the choice further to components whose value doesn't depend on others; a row already
    // rejected is not asked again.
    if (accept && FinalCalcsOnly)
        accept = calc->IsFinalCalc();
}

void TtvnCalcDataset::DoBeforeOpen() {
    struct Column {
        const char* name;
        TFieldType type;
        int size;
        const char* label;
        const char* format;
    };
    static const Column columns[] = {
        {"CalcDescription", TFieldType::ftString, 50, "Calc Description", nullptr},
        {"ConstantValue", TFieldType::ftFloat, 0, "Constant Value", "0.00"},
        {"UseMin", TFieldType::ftBoolean, 0, "Use Min", nullptr},
        {"UseMax", TFieldType::ftBoolean, 0, "Use Max", nullptr},
        {"Min", TFieldType::ftFloat, 0, "Min", "0.00"},
        {"Max", TFieldType::ftFloat, 0, "Max", "0.00"},
        {"RoundOffDecimalPlaces", TFieldType::ftSmallint, 0, "Round Off Places", nullptr},
        {"RoundOffMethod", TFieldType::ftSmallint, 0, "Round Off Method", nullptr},
        {"LookupType", TFieldType::ftSmallint, 0, "Data type", nullptr},
        {"FieldName1", TFieldType::ftString, 50, "Field Name 1", nullptr},
        {"DatasourceName1", TFieldType::ftString, 50, "Datasource1", nullptr},
    };
    // A column the form declared itself is used as it is; each missing one is an internal column.
    for (const Column& c : columns) {
        const QString name = QString::fromLatin1(c.name);
        if (Fields().FindField(name))
            continue;
        TField* field = nullptr;
        // ftSmallint has no case of its own and is served by the default branch.
        switch (c.type) {
        case TFieldType::ftString: field = AddField<TStringField>(name, fkInternalCalc); break;
        case TFieldType::ftFloat: field = AddField<TFloatField>(name, fkInternalCalc); break;
        case TFieldType::ftBoolean: field = AddField<TBooleanField>(name, fkInternalCalc); break;
        default: field = AddField<TSmallintField>(name, fkInternalCalc); break;
        }
        if (c.size)
            field->SetSize(c.size);
        field->SetDisplayLabel(QString::fromLatin1(c.label));
        if (c.format)
            field->SetDisplayFormat(QString::fromLatin1(c.format));
    }
    // Called after the columns are added, since they have to exist before the base carries on with
    // opening.
    TtvnSQLDataSet::DoBeforeOpen();
}

void TtvnCalcDataset::DoAfterOpen() {
    TtvnSQLDataSet::DoAfterOpen();
    // Set before the first move or post: otherwise DoAfterPost would write half-known rows into
    // components and DoAfterScroll would rebuild the detail for each row passed.
    FCalcMode = true;
    DisableControls();
    try {
        // In cemAll mode no filter is needed, so rows that name no component remain visible there;
        // their settings columns just stay unfilled.
        SetFiltered(CalcEditMode != cemAll);
        for (First(); !Eof(); Next()) {
            SetCalcFieldValues();
            // Only a row for which SetCalcFieldValues found a component was put in edit.
            if (IsEditing())
                Post();
        }
        First();
    } catch (...) {
        // The open edit is cancelled before controls and flag are restored, so that bound controls
        // don't come back to a half-filled row and the cancel still runs under the flag.
        if (IsEditing())
            Cancel();
        EnableControls();
        FCalcMode = false;
        throw;
    }
    EnableControls();
    FCalcMode = false;
}

// Serves both the fill after opening and a fresh insert. It also sets FCalcObject, the component
// that a later post will write to.
void TtvnCalcDataset::SetCalcFieldValues() {
    if (!CalcForm)
        return;
    FCalcObject = CalcOfRow();
    TtvnCustomCalc* calc = FCalcObject;
    if (!calc)
        return;
    // After an insert the row is already being edited; during the fill after opening it is not and
    // must be put in edit first.
    if (!IsEditing())
        Edit();
    FieldByName(QStringLiteral("Max"))->SetAsFloat(calc->Max.ToDouble());
    FieldByName(QStringLiteral("Min"))->SetAsFloat(calc->Min.ToDouble());
    FieldByName(QStringLiteral("UseMin"))->SetAsBoolean(calc->UseMin);
    FieldByName(QStringLiteral("UseMax"))->SetAsBoolean(calc->UseMax);
    FieldByName(QStringLiteral("RoundOffDecimalPlaces"))->SetAsInteger(calc->RoundOffDecimalPlaces);
    // Stored as the enum's ordinal, which DoAfterPost casts back: rmUp goes out as 2 and comes
    // back as rmUp.
    FieldByName(QStringLiteral("RoundOffMethod"))->SetAsInteger(int(calc->RoundOffMethod));
    if (TtvnCustomLookupCalc* lookup = AsLookup(calc)) {
        FieldByName(QStringLiteral("LookupType"))->SetAsInteger(int(LookupFieldType(lookup->LookupType)));
        if (lookup->LookupDatasource1) {
            FieldByName(QStringLiteral("DatasourceName1"))->SetAsString(lookup->LookupDatasource1->Name());
            FieldByName(QStringLiteral("FieldName1"))->SetAsString(lookup->LookupFieldName1);
        }
    }
    FieldByName(QStringLiteral("CalcDescription"))->SetAsString(calc->Description);
    if (auto* constant = dynamic_cast<TtvnConstantCalc*>(calc))
        FieldByName(QStringLiteral("ConstantValue"))->SetAsFloat(constant->ConstantValue.ToDouble());
}

// Makes an empty component of the wanted kind in CalcForm, under a prefix that tells the kind and
// a number not yet taken. Null means that nothing was made, either for itNone or for want of an
// owner.
TtvnCustomCalc* TtvnCalcDataset::CreateNewCalc(TtvnInsertType calcType) {
    if (calcType == itNone || !CalcForm)
        return nullptr;
    switch (calcType) {
    case itRange: return CalcForm->Add<TtvnRangeCalc>(UniqueCalcName(*CalcForm, QStringLiteral("RangeLookup_"), RandomNumber));
    case itCase: return CalcForm->Add<TtvnCaseCalc>(UniqueCalcName(*CalcForm, QStringLiteral("CaseLookup_"), RandomNumber));
    case itConstant:
        return CalcForm->Add<TtvnConstantCalc>(UniqueCalcName(*CalcForm, QStringLiteral("ConstantRate_"), RandomNumber));
    case itNone: break;
    }
    return nullptr;
}

void TtvnCalcDataset::DoAfterInsert() {
    TtvnSQLDataSet::DoAfterInsert();
    if (FCalcMode)
        return;
    // With itNone no component is made; the row shows the settings of the component it names, if
    // it names one by now.
    if (InsertType == itNone) {
        SetCalcFieldValues();
        return;
    }
    TtvnCustomCalc* calc = CreateNewCalc(InsertType);
    // Must precede SetCalcFieldValues, which reaches the component through this very column and
    // would otherwise find none.
    if (calc && !CalcObjectFieldName.isEmpty())
        FieldByName(CalcObjectFieldName)->SetAsString(calc->Name());
    SetCalcFieldValues();
    // Told last, when row and component are already tied together. The argument is null if no
    // component could be made.
    if (OnNewCalc)
        OnNewCalc(calc);
}

void TtvnCalcDataset::DoAfterPost() {
    TtvnSQLDataSet::DoAfterPost();
    // Posts made while filling carry values that came from the components, so writing them back
    // would be pointless; a null FCalcObject means that the row names no component.
    if (FCalcMode || !FCalcObject)
        return;
    TtvnCustomCalc* calc = FCalcObject;
    // The data source is checked first: an unknown name changes nothing of the component.
    if (TtvnCustomLookupCalc* lookup = AsLookup(calc))
        WriteLookupSettings(*lookup, *this, "LookupType", "FieldName1", "DatasourceName1");
    // The constant's value is taken only for a TtvnConstantCalc; for other kinds the column means
    // nothing and is ignored.
    if (auto* constant = dynamic_cast<TtvnConstantCalc*>(calc))
        constant->ConstantValue = MoneyOf(FieldByName(QStringLiteral("ConstantValue")));
    calc->Max = MoneyOf(FieldByName(QStringLiteral("Max")));
    calc->Min = MoneyOf(FieldByName(QStringLiteral("Min")));
    calc->UseMin = FieldByName(QStringLiteral("UseMin"))->AsBoolean();
    calc->UseMax = FieldByName(QStringLiteral("UseMax"))->AsBoolean();
    calc->RoundOffDecimalPlaces = FieldByName(QStringLiteral("RoundOffDecimalPlaces"))->AsInteger();
    calc->RoundOffMethod = TtvnRoundOffMethod(FieldByName(QStringLiteral("RoundOffMethod"))->AsInteger());
    calc->Description = FieldByName(QStringLiteral("CalcDescription"))->AsString();
}

void TtvnCalcDataset::DoAfterScroll() {
    TtvnSQLDataSet::DoAfterScroll();
    if (FCalcMode || !CalcForm)
        return;
    // Refreshed on each scroll, because DoAfterPost relies on FCalcObject being the component of
    // the current row.
    FCalcObject = CalcOfRow();
    if (DetailDataset) {
        // Settles an edit still open in the detail before its component is exchanged, so that the
        // edit reaches the entry it was made for.
        if (DetailDataset->Active())
            DetailDataset->CheckBrowseMode();
        // Null for a component that has no list. MakeDataset then returns early and the detail
        // stays closed.
        DetailDataset->SetCalcObject(dynamic_cast<TtvnCustomLookupListCalc*>(FCalcObject));
        DetailDataset->MakeDataset();
    }
}

// --- TtvnCalcListDataset

TtvnCalcListDataset::TtvnCalcListDataset() = default;

// Takes the new component and closes the view, since its rows belong to the former one. The rows
// of the new component appear when MakeDataset is called.
void TtvnCalcListDataset::SetCalcObject(TtvnCustomLookupListCalc* calc) {
    FCalcObject = calc;
    if (Active())
        Close();
}

bool TtvnCalcListDataset::IsRange() const { return dynamic_cast<TtvnRangeCalc*>(FCalcObject) != nullptr; }

// Rebuilds the data set from nothing: columns according to the kind of list and the type of its
// lookup, then one row per entry. With no component, or with one that is neither range nor case,
// it ends closed.
void TtvnCalcListDataset::MakeDataset() {
    if (Active())
        Close();
    const bool range = IsRange();
    if (!FCalcObject || (!range && !dynamic_cast<TtvnCaseCalc*>(FCalcObject)))
        return;
    // The value columns take the lookup type, or the type of the lookup field itself.
    TFieldType type = LookupFieldType(FCalcObject->LookupType);
    // Text columns get 20 characters when the type comes from the component itself; the field's
    // own size is used further down when the type comes from the field.
    int size = type == TFieldType::ftString ? 20 : 0;
    if (type == TFieldType::ftUnknown) {
        // The first data source wins, and the field name is taken from the same side, so source
        // and name belong together.
        TDataSource* source = FCalcObject->LookupDatasource1 ? FCalcObject->LookupDatasource1 : FCalcObject->LookupDatasource2;
        const QString& name =
            FCalcObject->LookupDatasource1 ? FCalcObject->LookupFieldName1 : FCalcObject->LookupFieldName2;
        // Without a field there is no type to give the value columns, and creating them as
        // ftUnknown would not serve, so building stops here.
        if (!source || !source->DataSet())
            throw EtvnCalcError(QStringLiteral("Calc object %1 has no lookup field to take its type from")
                                    .arg(FCalcObject->Name()),
                                FCalcObject);
        TField* field = source->DataSet()->FieldByName(name);
        type = field->DataType();
        size = type == TFieldType::ftString ? field->Size() : 0;
    }
    // Definitions of an earlier build are removed first; the columns for a range and for a case
    // list differ.
    FieldDefs().Clear();
    if (range) {
        FieldDefs().Add(QStringLiteral("RangeFrom"), type, size);
        FieldDefs().Add(QStringLiteral("RangeTo"), type, size);
    } else {
        FieldDefs().Add(QStringLiteral("CaseValue"), type, size);
    }
    FieldDefs().Add(QStringLiteral("Constant"), TFieldType::ftFloat);
    FieldDefs().Add(QStringLiteral("Calc"), TFieldType::ftString, 64);
    // The entry's position in the component's list. It is the link from a row to its entry, which
    // the row number can't provide because the rows are sorted.
    FieldDefs().Add(QStringLiteral("ListIndex"), TFieldType::ftInteger);
    // Sorts the rows by value and not by list order. Case entries 30 and 10, for example, appear
    // as 10 with ListIndex 1, then 30 with ListIndex 0.
    SetIndexFieldNames(range ? QStringLiteral("RangeFrom;RangeTo") : QStringLiteral("CaseValue"));
    // Keeps the scroll and insert handlers quiet while the data set is being created and its rows
    // don't exist yet.
    FInternalInsert = true;
    try {
        CreateDataSet();
    } catch (...) {
        FInternalInsert = false;
        throw;
    }
    FInternalInsert = false;
    // Both columns are bookkeeping for the write-back and are hidden from the user.
    FieldByName(QStringLiteral("ListIndex"))->SetVisible(false);
    FieldByName(QStringLiteral("Calc"))->SetVisible(false);
    if (range) {
        FieldByName(QStringLiteral("RangeFrom"))->SetDisplayLabel(QStringLiteral("From"));
        FieldByName(QStringLiteral("RangeFrom"))->SetDisplayWidth(10);
        FieldByName(QStringLiteral("RangeTo"))->SetDisplayLabel(QStringLiteral("To"));
        FieldByName(QStringLiteral("RangeTo"))->SetDisplayWidth(10);
    } else {
        FieldByName(QStringLiteral("CaseValue"))->SetDisplayLabel(QStringLiteral("Lookup Value"));
        FieldByName(QStringLiteral("CaseValue"))->SetDisplayWidth(15);
    }
    FieldByName(QStringLiteral("Constant"))->SetDisplayLabel(QStringLiteral("Charge Rate"));
    FieldByName(QStringLiteral("Constant"))->SetDisplayFormat(QStringLiteral("0.00"));
    // Comes last, when the columns exist and FInternalInsert is down again; LoadRows sets the flag
    // for itself.
    LoadRows();
}

// Copies the entries of the list into rows, in list order. FCalcObject must not be null;
// MakeDataset checks that before calling.
void TtvnCalcListDataset::LoadRows() {
    FInternalInsert = true;
    DisableControls();
    try {
        // These deletions affect rows only: with FInternalInsert set, DoBeforeDelete doesn't touch
        // the entries of the component.
        while (!IsEmpty()) {
            First();
            Delete();
        }
        const TtvnCustomCalcList& list = FCalcObject->List();
        const bool range = IsRange();
        for (int i = 0; i < list.Count(); ++i) {
            TtvnCustomCalcListItem* item = list.Item(i);
            Append();
            if (range) {
                // The static_cast relies on a range component holding range entries; IsRange was
                // asked for the same component just above.
                auto* r = static_cast<TtvnRangeCalcListItem*>(item);
                FieldByName(QStringLiteral("RangeFrom"))->SetAsString(r->RangeFrom());
                FieldByName(QStringLiteral("RangeTo"))->SetAsString(r->RangeTo());
            } else {
                FieldByName(QStringLiteral("CaseValue"))->SetAsString(static_cast<TtvnCaseCalcListItem*>(item)->CaseValue());
            }
            FieldByName(QStringLiteral("Calc"))->SetAsString(item->CalcName());
            // A zero constant leaves the cell empty. DoAfterPost reads an empty cell as 0, so the
            // entry keeps its value when the row is posted again.
            if (!item->Constant.IsZero())
                FieldByName(QStringLiteral("Constant"))->SetAsFloat(item->Constant.ToDouble());
            FieldByName(QStringLiteral("ListIndex"))->SetAsInteger(i);
            Post();
        }
        First();
    } catch (...) {
        // The unfinished row is dropped while the flag is still set, then controls and flag are
        // restored before the error goes on.
        if (IsEditing())
            Cancel();
        EnableControls();
        FInternalInsert = false;
        throw;
    }
    EnableControls();
    FInternalInsert = false;
}

// Gives the entry behind the current row by way of ListIndex. Null means that the row has no entry
// yet or that no component is shown.
TtvnCustomCalcListItem* TtvnCalcListDataset::EntryOfRow() const {
    if (!FCalcObject)
        return nullptr;
    TField* index = FindField(QStringLiteral("ListIndex"));
    if (!index || index->IsNull())
        return nullptr;
    const int i = index->AsInteger();
    // A position outside the list means that rows and entries no longer agree. It raises an error,
    // because editing whichever entry lay nearest would damage the wrong one.
    if (i < 0 || i >= FCalcObject->List().Count())
        throw EtvnCalcError(QStringLiteral("List index out of bounds (%1)").arg(i), FCalcObject);
    return FCalcObject->List().Item(i);
}

void TtvnCalcListDataset::DoAfterInsert() {
    TClientDataSet::DoAfterInsert();
    if (FInternalInsert || !FCalcObject)
        return;
    // The entry is made at once, not on posting, so that DoBeforePost can validate the values
    // against it.
    TtvnCustomCalcListItem* item = FCalcObject->AddItem();
    // The new entry is the last one: with three entries already present, Count is now 4 and the
    // row gets ListIndex 3.
    FieldByName(QStringLiteral("ListIndex"))->SetAsInteger(FCalcObject->List().Count() - 1);
    TtvnCustomCalc* made = nullptr;
    // For these two insert types the entry leads on to a further lookup list, which needs the
    // owner to live in; without an owner a plain entry is made.
    if ((InsertType == itRange || InsertType == itCase) && FCalcObject->Owner()) {
        TCalcOwner& owner = *FCalcObject->Owner();
        // The nested component carries its parent's name as prefix. A list called RangeLookup_5
        // and a drawn 17 give RangeLookup_5_17.
        const QString name = UniqueCalcName(owner, FCalcObject->Name() + u'_', RandomNumber);
        TtvnCustomLookupCalc* lookup = nullptr;
        if (InsertType == itRange)
            lookup = owner.Add<TtvnRangeCalc>(name);
        else
            lookup = owner.Add<TtvnCaseCalc>(name);
        // Gives the new list a definite type, so that MakeDataset can build its value columns
        // without a lookup field being set.
        lookup->LookupType = TtvnLookupType::ftString;
        item->SetCalc(lookup);
        made = lookup;
    }
    // The handler is called for a plain entry as well, with null, since no component was made for
    // it.
    if (OnNewCalc)
        OnNewCalc(made);
}

void TtvnCalcListDataset::DoBeforePost() {
    TClientDataSet::DoBeforePost();
    if (FInternalInsert)
        return;
    // The values are checked against the lookup field's type before the row is posted: a refused
    // value leaves the row in edit and the entry as it was.
    if (TtvnCustomCalcListItem* item = EntryOfRow()) {
        // A range has two values to check and a case one. ValidateValue is relied on to throw for
        // a value it refuses, which stops the post.
        if (IsRange()) {
            item->ValidateValue(FieldByName(QStringLiteral("RangeFrom"))->AsString());
            item->ValidateValue(FieldByName(QStringLiteral("RangeTo"))->AsString());
        } else {
            item->ValidateValue(FieldByName(QStringLiteral("CaseValue"))->AsString());
        }
    }
}

// Carries the posted row into its entry. The values were checked in DoBeforePost, so by now they
// are known to be acceptable to the entry.
void TtvnCalcListDataset::DoAfterPost() {
    TClientDataSet::DoAfterPost();
    if (FInternalInsert)
        return;
    // Posting may have moved the row to another place in the sort order; ListIndex moves with it
    // and still leads to the right entry.
    TtvnCustomCalcListItem* item = EntryOfRow();
    if (!item)
        return;
    if (IsRange()) {
        auto* r = static_cast<TtvnRangeCalcListItem*>(item);
        r->SetRangeFrom(FieldByName(QStringLiteral("RangeFrom"))->AsString());
        r->SetRangeTo(FieldByName(QStringLiteral("RangeTo"))->AsString());
    } else {
        static_cast<TtvnCaseCalcListItem*>(item)->SetCaseValue(FieldByName(QStringLiteral("CaseValue"))->AsString());
    }
    // The nested component is passed by name, from the hidden column that LoadRows or
    // UpdateListCalc filled.
    item->SetCalcName(FieldByName(QStringLiteral("Calc"))->AsString());
    item->Constant = MoneyOf(FieldByName(QStringLiteral("Constant")));
}

// Removes the entry while its row still exists, because ListIndex can't be read once the row is
// gone. The position is handed to DoAfterDelete through deletedIndex_.
void TtvnCalcListDataset::DoBeforeDelete() {
    TClientDataSet::DoBeforeDelete();
    // Reset first, so that a position left by an earlier deletion can't make DoAfterDelete
    // renumber the rows wrongly; -1 means nothing to renumber.
    deletedIndex_ = -1;
    if (FInternalInsert || !FCalcObject)
        return;
    if (EntryOfRow()) {
        deletedIndex_ = FieldByName(QStringLiteral("ListIndex"))->AsInteger();
        FCalcObject->List().Delete(deletedIndex_);
    }
}

void TtvnCalcListDataset::DoAfterDelete() {
    TClientDataSet::DoAfterDelete();
    // Returns when the row deleted had no entry, as the other rows' positions are then still
    // right.
    if (FInternalInsert || deletedIndex_ < 0)
        return;
    // The entries behind the deleted one moved up a place: so do their rows' positions.
    const int deleted = std::exchange(deletedIndex_, -1);
    // The flag keeps the posts below from writing each row into an entry and the moves from
    // rebuilding the detail.
    FInternalInsert = true;
    DisableControls();
    // Remembered before the walk over the rows moves the cursor away.
    const int position = RecNo();
    try {
        for (First(); !Eof(); Next()) {
            TField* index = FieldByName(QStringLiteral("ListIndex"));
            // With entries 0 to 3 and entry 1 deleted, the rows holding 2 and 3 now get 1 and 2,
            // and the row holding 0 stays as it is. ListIndex is not part of the sort, so changing
            // it doesn't move a row during the walk.
            if (index->AsInteger() > deleted) {
                Edit();
                index->SetAsInteger(index->AsInteger() - 1);
                Post();
            }
        }
        // Returns to the place where the user was, provided that a row with that number still
        // exists.
        if (position > 0 && position <= RecordCount())
            SetRecNo(position);
    } catch (...) {
        if (IsEditing())
            Cancel();
        EnableControls();
        FInternalInsert = false;
        throw;
    }
    EnableControls();
    FInternalInsert = false;
}

// Keeps the detail in step with the current entry: it shows the entry's nested list, or is closed
// if there is none.
void TtvnCalcListDataset::DoAfterScroll() {
    TClientDataSet::DoAfterScroll();
    if (FInternalInsert)
        return;
    // Once the component is gone, the detail must not go on showing a list that was reached
    // through it.
    if (!FCalcObject) {
        if (DetailDataset)
            DetailDataset->Close();
        return;
    }
    if (!DetailDataset)
        return;
    // An empty data set has no row to ask for its ListIndex. A row just inserted, before its
    // ListIndex is set, gives null too.
    TtvnCustomCalcListItem* item = IsEmpty() ? nullptr : EntryOfRow();
    auto* nested = item ? dynamic_cast<TtvnCustomLookupListCalc*>(item->Calc()) : nullptr;
    if (nested) {
        // The same order as in TtvnCalcDataset: the pending edit is settled first, then the
        // component is exchanged, then the rows are rebuilt.
        if (DetailDataset->Active())
            DetailDataset->CheckBrowseMode();
        DetailDataset->SetCalcObject(nested);
        DetailDataset->MakeDataset();
    } else {
        DetailDataset->Close();
    }
}

// Ties another component to the entry of the current row, for a caller that chose or created one.
// It does nothing while rows are being loaded or when the row has no entry.
void TtvnCalcListDataset::UpdateListCalc(TtvnCustomCalc* newCalc) {
    if (FInternalInsert)
        return;
    if (TtvnCustomCalcListItem* item = EntryOfRow()) {
        item->SetCalc(newCalc);
        // The column has to follow the entry, because DoAfterPost sets the entry's component from
        // this name and would otherwise put the former one back.
        if (TField* calc = FindField(QStringLiteral("Calc")); calc && IsEditing())
            calc->SetAsString(item->CalcName());
    }
}

// --- TtvnOneCalcDataset

TtvnOneCalcDataset::TtvnOneCalcDataset() = default;

// Closing matters here too: an open row would still show the former component, while a post would
// write into the new one.
void TtvnOneCalcDataset::SetCalcObject(TtvnCustomCalc* calc) {
    FCalcObject = calc;
    if (Active())
        Close();
}

// Builds a one-row data set with the columns that the settings need. The definitions are made even
// without a component, but then no data set is created and it stays closed.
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
    FInternalInsert = true;
    try {
        CreateDataSet();
    } catch (...) {
        FInternalInsert = false;
        throw;
    }
    FInternalInsert = false;
    const std::pair<const char*, const char*> labels[] = {
        {"Description", "Description"}, {"Min", "Min"}, {"Max", "Max"}, {"UseMin", "Use Min"}, {"UseMax", "UseMax"},
        {"RoundOffMethod", "Roundoff Method"}, {"RoundOffDecimalPlaces", "Roundoff Decimal Places"},
        {"LookupType", "Range/Case Type"}, {"FieldName1", "Field Name 1"}, {"DatasourceName1", "DataSource Name1"}};
    for (const auto& [name, label] : labels) {
        TField* field = FieldByName(QString::fromLatin1(name));
        field->SetDisplayLabel(QString::fromLatin1(label));
        field->SetDisplayWidth(1);
        // Only Min and Max are floats among the labelled columns, so the two-decimal format goes
        // to the money bounds and not to the rounding settings.
        if (field->DataType() == TFieldType::ftFloat)
            field->SetDisplayFormat(QStringLiteral("0.00"));
    }
    LoadRow();
}

// Replaces whatever rows there are by a single one holding the settings. The caller makes sure
// that FCalcObject is set, as it is dereferenced without a check.
void TtvnOneCalcDataset::LoadRow() {
    FInternalInsert = true;
    try {
        while (!IsEmpty()) {
            First();
            Delete();
        }
        TtvnCustomCalc& calc = *FCalcObject;
        Insert();
        FieldByName(QStringLiteral("Description"))->SetAsString(calc.Description);
        FieldByName(QStringLiteral("Min"))->SetAsFloat(calc.Min.ToDouble());
        FieldByName(QStringLiteral("Max"))->SetAsFloat(calc.Max.ToDouble());
        FieldByName(QStringLiteral("UseMin"))->SetAsBoolean(calc.UseMin);
        FieldByName(QStringLiteral("UseMax"))->SetAsBoolean(calc.UseMax);
        FieldByName(QStringLiteral("RoundOffMethod"))->SetAsInteger(int(calc.RoundOffMethod));
        FieldByName(QStringLiteral("RoundOffDecimalPlaces"))->SetAsInteger(calc.RoundOffDecimalPlaces);
        // For a component that is no lookup these columns stay empty, and DoAfterPost doesn't read
        // them either.
        if (TtvnCustomLookupCalc* lookup = AsLookup(&calc)) {
            FieldByName(QStringLiteral("LookupType"))->SetAsInteger(int(LookupFieldType(lookup->LookupType)));
            if (lookup->LookupDatasource1)
                FieldByName(QStringLiteral("DatasourceName1"))->SetAsString(lookup->LookupDatasource1->Name());
            FieldByName(QStringLiteral("FieldName1"))->SetAsString(lookup->LookupFieldName1);
        }
        Post();
    } catch (...) {
        // An insert left open would keep a half-filled row in edit, so it is cancelled while the
        // flag is still set.
        if (IsEditing())
            Cancel();
        FInternalInsert = false;
        throw;
    }
    FInternalInsert = false;
}

void TtvnOneCalcDataset::DoAfterPost() {
    TClientDataSet::DoAfterPost();
    // The post that ends LoadRow arrives here as well; the flag keeps it from writing the
    // component's own values back.
    if (FInternalInsert || !FCalcObject)
        return;
    TtvnCustomCalc& calc = *FCalcObject;
    // The data source is checked first: an unknown name changes nothing of the component.
    if (TtvnCustomLookupCalc* lookup = AsLookup(&calc))
        WriteLookupSettings(*lookup, *this, "LookupType", "FieldName1", "DatasourceName1");
    calc.Description = FieldByName(QStringLiteral("Description"))->AsString();
    // Clearing the cell sets the bound to 0 and doesn't switch it off; whether it applies is
    // decided by UseMin, and for Max by UseMax.
    calc.Min = MoneyOf(FieldByName(QStringLiteral("Min")));
    calc.Max = MoneyOf(FieldByName(QStringLiteral("Max")));
    calc.UseMin = FieldByName(QStringLiteral("UseMin"))->AsBoolean();
    calc.UseMax = FieldByName(QStringLiteral("UseMax"))->AsBoolean();
    calc.RoundOffMethod = TtvnRoundOffMethod(FieldByName(QStringLiteral("RoundOffMethod"))->AsInteger());
    calc.RoundOffDecimalPlaces = FieldByName(QStringLiteral("RoundOffDecimalPlaces"))->AsInteger();
}

}  // namespace dues
