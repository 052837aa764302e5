// TtvnCalcDataset: the rows that name a component, with internal columns for its settings.
#include "dues/calc/CalcDatasetSettings.h"

#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/TypedFields.h"

#include <utility>

namespace dues {


// Fills internal columns of a row with the settings of the component that the row names, and
// writes them back once the row is posted. CalcOfRow finds the component in CalcForm by the name
// held in the column CalcObjectFieldName, and FCalcObject keeps it between scroll, insert and
// post. Opening adds the columns, sets the filter and fills the rows with FCalcMode set, which
// keeps the insert, post and scroll handlers from taking that work for a user's edit. The watch
// clears the kept pointers when the component or its owner is freed.
TtvnCalcDataset::TtvnCalcDataset()
    : watch_(std::make_unique<TCalcOwnerWatch>([this](const void* removed) {
          // This test must come before CalcForm is cleared below: when the owner itself goes, the
          // comparison with CalcForm is what drops FCalcObject too.
          if (removed == FCalcObject || removed == CalcForm)
              FCalcObject = nullptr;
          if (removed == CalcForm)
              CalcForm = nullptr;
      })) {
    SetOnFilterRecord([this](TDataSet&, bool& accept) { AcceptRow(accept); });
}

// Destroying watch_ makes it follow nullptr, which takes this data set off the owner's list of
// watchers.
TtvnCalcDataset::~TtvnCalcDataset() = default;

// Null when there is no owner, no name column or no component of that name. The name is trimmed,
// so a value padded with blanks still matches.
TtvnCustomCalc* TtvnCalcDataset::CalcOfRow() {
    if (!CalcForm || CalcObjectFieldName.isEmpty())
        return nullptr;
    TField* name = FindField(CalcObjectFieldName);
    return name ? CalcForm->FindCalc(name->AsString().trimmed()) : nullptr;
}

// Without CalcForm the row's acceptance stays as it was passed in. With it, a row that names no
// component is dropped whatever the edit mode.
void TtvnCalcDataset::AcceptRow(bool& accept) {
    if (!CalcForm)
        return;
    TtvnCustomCalc* calc = CalcOfRow();
    if (!calc) {
        accept = false;
        return;
    }
    switch (CalcEditMode) {
    case cemRange: accept = dynamic_cast<TtvnRangeCalc*>(calc) != nullptr; break;
    case cemCase: accept = dynamic_cast<TtvnCaseCalc*>(calc) != nullptr; break;
    case cemConstant: accept = dynamic_cast<TtvnConstantCalc*>(calc) != nullptr; break;
    case cemAll: break;
    }
    if (accept && FinalCalcsOnly)
        accept = calc->IsFinalCalc();
}

void TtvnCalcDataset::DoBeforeOpen() {
    // The watch has to be on the current CalcForm before rows are filled, since filling stores
    // component pointers in FCalcObject.
    watch_->Follow(CalcForm);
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
        switch (c.type) {
        case TFieldType::ftString: field = AddField<TStringField>(name, fkInternalCalc); break;
        case TFieldType::ftFloat: field = AddField<TFloatField>(name, fkInternalCalc); break;
        case TFieldType::ftBoolean: field = AddField<TBooleanField>(name, fkInternalCalc); break;
        default: field = AddField<TSmallintField>(name, fkInternalCalc); break;
        }
        // A size of 0 in the table means the column type takes no size.
        if (c.size)
            field->SetSize(c.size);
        field->SetDisplayLabel(QString::fromLatin1(c.label));
        if (c.format)
            field->SetDisplayFormat(QString::fromLatin1(c.format));
    }
    // The base is called last, so that the internal columns are already there when it goes on with
    // the opening.
    TtvnSQLDataSet::DoBeforeOpen();
}

void TtvnCalcDataset::DoAfterOpen() {
    TtvnSQLDataSet::DoAfterOpen();
    // With FCalcMode set, the Post calls below don't write the columns back into the components
    // and Next doesn't rebuild the detail data set. The guard also restores flag and controls if a
    // row fails.
    TOwnRowsWork work(*this, FCalcMode);
    SetFiltered(CalcEditMode != cemAll);
    for (First(); !Eof(); Next()) {
        SetCalcFieldValues();
        // SetCalcFieldValues leaves the row in edit only if it found a component, so a row without
        // one is not posted.
        if (IsEditing())
            Post();
    }
    First();
}

void TtvnCalcDataset::SetCalcFieldValues() {
    if (!CalcForm)
        return;
    FCalcObject = CalcOfRow();
    TtvnCustomCalc* calc = FCalcObject;
    if (!calc)
        return;
    if (!IsEditing())
        Edit();
    // The row must be in edit here, because the settings are assigned to its columns. Posting is
    // left to the caller.
    ShowSettings(*this, *calc, "CalcDescription");
    if (auto* constant = dynamic_cast<TtvnConstantCalc*>(calc))
        FieldByName(QStringLiteral("ConstantValue"))->SetAsFloat(constant->ConstantValue.ToDouble());
}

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
    if (InsertType == itNone) {
        SetCalcFieldValues();
        return;
    }
    TtvnCustomCalc* calc = CreateNewCalc(InsertType);
    // The name goes into the row before SetCalcFieldValues runs, because that method finds the new
    // component again through this column.
    if (calc && !CalcObjectFieldName.isEmpty())
        FieldByName(CalcObjectFieldName)->SetAsString(calc->Name());
    SetCalcFieldValues();
    if (OnNewCalc)
        OnNewCalc(calc);
}

void TtvnCalcDataset::DoAfterPost() {
    TtvnSQLDataSet::DoAfterPost();
    // FCalcObject was set by the last scroll or fill; it is null for a row that names no
    // component, and then there is nothing to write to.
    if (FCalcMode || !FCalcObject)
        return;
    TtvnCustomCalc* calc = FCalcObject;
    TakeSettings(*calc, *this, "CalcDescription");
    if (auto* constant = dynamic_cast<TtvnConstantCalc*>(calc))
        constant->ConstantValue = MoneyOfColumn(FieldByName(QStringLiteral("ConstantValue")));
}

void TtvnCalcDataset::DoAfterScroll() {
    TtvnSQLDataSet::DoAfterScroll();
    if (FCalcMode || !CalcForm)
        return;
    FCalcObject = CalcOfRow();
    if (DetailDataset) {
        // A pending edit in the detail is settled while the detail still refers to the former
        // component; SetCalcObject then switches and closes it.
        if (DetailDataset->Active())
            DetailDataset->CheckBrowseMode();
        // The cast gives null for a component without a list, such as a constant, and MakeDataset
        // then leaves the detail closed.
        DetailDataset->SetCalcObject(dynamic_cast<TtvnCustomLookupListCalc*>(FCalcObject));
        DetailDataset->MakeDataset();
    }
}


}  // namespace dues
