/*
 * Turns name/value rows into in-memory records and back. An open builds field definitions from the
 * structure table and makes an empty data set, then sorts the fields into keys, ignored and
 * dynamic ones and fills one record per key combination found in the value rows. Rows are read and
 * written through ranges on the value table, so range values must follow the order of the index
 * that IndexValueTable sets. A post moves rows to changed keys before it writes the dynamic
 * fields; a delete removes the record's rows. internalOpening_ and internalInserting_ keep this
 * work from triggering its own handlers.
 */
#include "db/datasets/tvnParmDataset.h"

#include "db/sql/tvnquery.h"
#include "platform/data/ControlsDisabled.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/TypedFields.h"

#include <algorithm>

namespace {

// Field names longer than this do not fit the definitions.
constexpr int kMaxFieldNameLength = 31;

// Runs `undo` when the scope ends, also by an error.
template <class F>
class TScopeExit {
public:
    explicit TScopeExit(F undo) : undo_(std::move(undo)) {}
    ~TScopeExit() { undo_(); }
    // A copy would run the undo a second time, so copying is ruled out.
    TScopeExit(const TScopeExit&) = delete;
    TScopeExit& operator=(const TScopeExit&) = delete;

private:
    F undo_;
};

// The names of a ";"-separated list, trimmed, empty ones left out.
QStringList NameList(const QString& text) {
    // The text "ID; ;YEAR;" gives ID and YEAR: blank segments and a trailing separator do no harm.
    QStringList segments;
    SplitToStrings(QLatin1Char(';'), text, segments);
    QStringList names;
    for (const QString& segment : segments) {
        const QString name = segment.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

// Memos are not counted here, because they have a value column of their own.
bool IsBlobValue(TFieldType type) { return type == TFieldType::ftBlob || type == TFieldType::ftGraphic; }

}  // namespace

// A code without a case, such as 12, gives ftUnknown. BuildFieldDefs still adds a definition for
// it, while CreateField makes no field.
TFieldType ParmFieldTypeOfCode(int typeCode) {
    switch (typeCode) {
    case 1: return TFieldType::ftString;
    case 2: return TFieldType::ftSmallint;
    case 3:
    case 4:  // a word: unsigned 16 bits, held as an integer
        return TFieldType::ftInteger;
    case 5: return TFieldType::ftBoolean;
    case 6: return TFieldType::ftFloat;
    case 7: return TFieldType::ftCurrency;
    case 8: return TFieldType::ftBCD;
    case 9: return TFieldType::ftDate;
    case 10: return TFieldType::ftTime;
    case 11: return TFieldType::ftDateTime;
    case 15:
    case 18:  // formatted memo: kept as bytes
        return TFieldType::ftBlob;
    case 16: return TFieldType::ftMemo;
    case 17: return TFieldType::ftGraphic;
    case 23: return TFieldType::ftFixedChar;
    default: return TFieldType::ftUnknown;
    }
}

int ParmFieldSizeOfCode(int typeCode) {
    if (typeCode == 1 || typeCode == 23)
        return 255;
    // A BCD definition's size is its decimals: the four of a BCD field made without one.
    if (typeCode == 8)
        return 4;
    return 0;
}

// --- the master link

void TParmDataLink::ActiveChanged() {
    // A closed data set stays closed: the master's opening reloads only a data set that is already
    // open.
    if (Active() && dataSet_->Active())
        dataSet_->RefreshFromMaster();
}

void TParmDataLink::RecordChanged(TField* field) {
    // A null field means that the whole record changed, as when the master moves. A change to one
    // master field does not reload.
    if (!field && dataSet_->Active())
        dataSet_->RefreshFromMaster();
}

void TParmDataLink::CheckBrowseMode() {
    // Pending edits are settled here while the master still stands on their record, before it
    // moves and the reload discards the in-memory data.
    if (dataSet_->Active())
        dataSet_->CheckBrowseMode();
}

// --- the data set

TtvnParmDataset::TtvnParmDataset() : masterLink_(std::make_unique<TParmDataLink>(this)) {}

TtvnParmDataset::~TtvnParmDataset() {
    DestroyingDataSet();
    // The link's callbacks use this data set, so it is cut from the master while the object still
    // exists.
    masterLink_->SetDataSource(nullptr);
}

// Later steps use these four references without testing them again; BuildFieldLists, for one, goes
// straight to the master's data set. Only their presence is checked here, not whether the master
// is open.
void TtvnParmDataset::CheckConfiguration() {
    TDataSource* master = ParmMasterDataSource();
    if (!master)
        DatabaseError(QStringLiteral("ParmMasterDatasource Property is missing for ") + Name());
    if (!master->DataSet())
        DatabaseError(QStringLiteral("Dataset Property is missing for ") + master->Name());
    if (!ValueTable)
        DatabaseError(QStringLiteral("FValueTable Property is missing for ") + Name());
    if (!StructureTable)
        DatabaseError(QStringLiteral("StructureTable Property is missing for ") + Name());
}

// Must run again after each reopening of the structure table, since closing a data set can destroy
// the field objects these pointers refer to. Both columns are required.
void TtvnParmDataset::FindStructureColumns() {
    structName_ = StructCodeFieldName.isEmpty() ? nullptr : StructureTable->FindField(StructCodeFieldName);
    structType_ = StructCodeTypeFieldName.isEmpty() ? nullptr : StructureTable->FindField(StructCodeTypeFieldName);
    if (!structName_ || !structType_)
        DatabaseError(QStringLiteral("StructCodeFieldName Property not set or invalid in ") + Name());
}

void TtvnParmDataset::DoBeforeOpen() {
    // CreateInMemoryData opens this data set itself while making it. Without this return, that
    // inner open would start the whole preparation again.
    if (internalOpening_)
        return;
    TtvnParmDatasetBase::DoBeforeOpen();
    CheckConfiguration();
    if (!ValueTable->Active())
        ValueTable->Open();
    if (!StructureTable->Active())
        StructureTable->Open();
    if (StructureTable->IsEmpty())
        DatabaseError(QStringLiteral("No records in StructureTable: ") + StructureTable->Name());
    FindStructureColumns();
    // The code column must exist, so FieldByName raises an error for a wrong name. The three value
    // columns are optional and may stay null; a missing one is reported only when a value needs
    // it.
    valueCode_ = ValueTable->FieldByName(ParmCodeFieldName);
    valueValue_ = ParmValueFieldName.isEmpty() ? nullptr : ValueTable->FindField(ParmValueFieldName);
    valueMemo_ = ParmMemoFieldName.isEmpty() ? nullptr : ValueTable->FindField(ParmMemoFieldName);
    valueBlob_ = ParmBlobFieldName.isEmpty() ? nullptr : ValueTable->FindField(ParmBlobFieldName);

    // With AutoStructureRebuild off, existing fields or definitions are kept as they are, and the
    // structure rows are read only when there are neither.
    if ((FieldCount() == 0 && FieldDefs().Count() == 0) || AutoStructureRebuild)
        BuildFieldDefs();
    CreateInMemoryData();
}

void TtvnParmDataset::CreateInMemoryData() {
    // A closed parameter data set holds no records: every open starts from empty data made from the
    // current definitions, and the records are loaded after the open.
    const bool wasReadOnly = ReadOnly();
    SetReadOnly(false);
    internalOpening_ = true;
    // Declared before the data set is made, so that a failing CreateDataSet also clears the flag
    // and puts the read-only setting back.
    TScopeExit restore([&] {
        internalOpening_ = false;
        SetReadOnly(wasReadOnly);
    });
    CreateDataSet();
    Close();
}

void TtvnParmDataset::CreateFieldDefs() { BuildFieldDefs(); }

void TtvnParmDataset::BuildFieldDefs() {
    // The handler takes over completely: the definitions are not cleared for it, and the structure
    // table is neither reopened nor read.
    if (OverrideBuildStructure) {
        OverrideBuildStructure(*this);
        return;
    }
    if (!StructureTable)
        DatabaseError(QStringLiteral("StructureTable Property is missing for ") + Name());
    FieldDefs().Clear();
    // Reopening picks up structure rows changed since the table was last opened.
    StructureTable->Close();
    StructureTable->Open();
    FindStructureColumns();
    for (StructureTable->First(); !StructureTable->Eof(); StructureTable->Next()) {
        const QString name = structName_->AsString().trimmed();
        // A name of 31 characters passes and one of 32 stops the build, and with it the open.
        if (name.length() > kMaxFieldNameLength)
            DatabaseError(QStringLiteral("Field Name: ") + name + QStringLiteral("  too long"));
        const int code = structType_->AsInteger();
        FieldDefs().Add(name, ParmFieldTypeOfCode(code), ParmFieldSizeOfCode(code), false);
    }
}

void TtvnParmDataset::CreateFields() {
    if (!StructureTable)
        DatabaseError(QStringLiteral("StructureTable Property is missing for ") + Name());
    // Fields can be replaced only while the data set is closed; an open one raises an error here.
    CheckInactive();
    StructureTable->Close();
    StructureTable->Open();
    FindStructureColumns();
    Fields().Clear();
    FieldDefs().Clear();
    for (StructureTable->First(); !StructureTable->Eof(); StructureTable->Next()) {
        const QString name = structName_->AsString().trimmed();
        const int code = structType_->AsInteger();
        const int size = ParmFieldSizeOfCode(code);
        // The size doubles as the display width, so a string field gets 255 for both. A code that
        // gives no field returns nullptr, and its row is passed over.
        CreateField(code, name, name, size, size, fkData);
    }
}

TField* TtvnParmDataset::CreateField(int typeCode, const QString& fieldName, const QString& displayLabel,
                                     int displayWidth, int size, TFieldKind fieldKind) {
    const TFieldType type = ParmFieldTypeOfCode(typeCode);
    // Fixed-length strings exist as definitions only.
    if (type == TFieldType::ftUnknown || type == TFieldType::ftFixedChar)
        return nullptr;
    std::unique_ptr<TField> field = CreateFieldOfType(type);
    // The other types keep the size their class starts with, whatever size the caller passes.
    if (type == TFieldType::ftString)
        field->SetSize(size);
    field->SetFieldName(fieldName);
    field->SetFieldKind(fieldKind);
    field->SetDisplayLabel(displayLabel);
    field->SetDisplayWidth(displayWidth);
    TField* made = AdoptField(std::move(field));
    // Called last, so the handler sees a field that is already attached and fully set up, and its
    // own settings stand.
    if (OnCreateField)
        OnCreateField(*made);
    return made;
}

void TtvnParmDataset::DoAfterOpen() {
    if (internalOpening_)
        return;
    // Without a change log, loaded records do not pile up as pending changes. Edits reach storage
    // through the value table instead.
    SetLogChanges(false);
    // The calculation handler is set aside during the load, so it does not run on half-filled
    // records. The guard below puts it back, also after an error.
    TDataSetNotifyEvent calcFields = std::move(OnCalcFields);
    OnCalcFields = nullptr;
    // While this is set, DoBeforePost and DoBeforeDelete return at once. Otherwise each loaded
    // record would be written straight back to the rows it came from.
    internalInserting_ = true;
    {
        TScopeExit restore([&] {
            OnCalcFields = std::move(calcFields);
            internalInserting_ = false;
        });
        // The order matters: the index is made from the key lists, and the ranges used for loading
        // need that index.
        BuildFieldLists();
        IndexValueTable();
        LoadRecords();
        First();
    }
    // The base runs last, with the flag cleared and the records loaded, so whatever it triggers
    // finds the data complete.
    TtvnParmDatasetBase::DoAfterOpen();
}

// Sorts the fields by role. Names in the three lists get those roles, and a name may stand in more
// than one, such as an extra key that is also ignored. Every field left over becomes dynamic,
// calculated ones included; the copying and writing steps skip those themselves.
void TtvnParmDataset::BuildFieldLists() {
    masterKeys_.clear();
    extraKeys_.clear();
    dynamicFields_.clear();
    ignoreFields_.clear();
    TDataSet* master = ParmMasterDataSource()->DataSet();
    QStringList named;
    auto add = [&](std::vector<std::unique_ptr<TParmField>>& list, TParmFieldType type, const QString& names) {
        for (const QString& name : NameList(names)) {
            auto item = std::make_unique<TParmField>();
            item->ParmFieldType = type;
            item->ParmField = FieldByName(name);
            item->ValueTableNameField = valueCode_;
            if (type == pfMasterKey)
                item->MasterField = master->FieldByName(name);
            // A key must have a column of the same name in the value table, or the open fails. An
            // ignored field may lack one, and its pointer is then null.
            item->ValueTableValueField =
                type == pfIgnoreField ? ValueTable->FindField(name) : ValueTable->FieldByName(name);
            // Kept in upper case, so that the search for leftover fields below ignores case.
            named << name.toUpper();
            list.push_back(std::move(item));
        }
    };
    add(masterKeys_, pfMasterKey, MasterKeyFieldNames);
    add(extraKeys_, pfExtraKey, ExtraKeyFieldNames);
    add(ignoreFields_, pfIgnoreField, IgnoreFieldNames);
    for (TField* field : Fields()) {
        if (named.contains(field->FieldName().toUpper()))
            continue;
        auto item = std::make_unique<TParmField>();
        item->ParmFieldType = pfDynamicField;
        item->ParmField = field;
        item->ValueTableNameField = valueCode_;
        // Blobs and memos use their own column when it is set, and otherwise fall back to the
        // general value column, which may itself be null.
        if (IsBlobValue(field->DataType()) && valueBlob_)
            item->ValueTableValueField = valueBlob_;
        else if (field->DataType() == TFieldType::ftMemo && valueMemo_)
            item->ValueTableValueField = valueMemo_;
        else
            item->ValueTableValueField = valueValue_;
        dynamicFields_.push_back(std::move(item));
    }
}

// Builds an index such as ID;YEAR;CODE from the master keys, the extra keys and the code column,
// in that order. Each limit supplies values for a leading part of it, so a change of order here
// must be made in LimitValueTable and LimitToRemembered too.
void TtvnParmDataset::IndexValueTable() {
    QStringList names;
    for (const auto& key : masterKeys_)
        names << key->ParmField->FieldName();
    for (const auto& key : extraKeys_)
        names << key->ParmField->FieldName();
    names << valueCode_->FieldName();
    ValueTable->SetIndexFieldNames(names.join(QLatin1Char(';')));
}

// The same values serve as both ends of the range, so only exact matches remain. With ID 7, YEAR
// 2020 and a dynamic field COLOR, the limit is (7, 2020, COLOR); with master keys alone it is (7)
// and covers the master's rows for every year. If there are extra keys, `dynamic` needs
// withExtraKeys, or the code would land in the position of an extra key.
void TtvnParmDataset::LimitValueTable(TKeySource keys, bool withExtraKeys, TDataSet* extraSource,
                                      const TParmField* dynamic) {
    QVariantList values;
    for (const auto& key : masterKeys_)
        values << (keys == TKeySource::Master ? key->MasterField->Value() : key->ParmField->Value());
    if (withExtraKeys)
        for (const auto& key : extraKeys_) {
            TDataSet* source = extraSource ? extraSource : this;
            values << source->FieldByName(key->ParmField->FieldName())->Value();
        }
    if (dynamic)
        values << dynamic->ParmField->FieldName();
    try {
        ValueTable->SetRange(values, values);
    } catch (...) {
        // A failed limit is removed altogether, so the table is not left on a range that was only
        // partly set.
        ValueTable->CancelRange();
        throw;
    }
}

// Selects the rows under the keys as they were when editing began, whatever the record holds now.
// The code is left out, so the rows of all attributes are included.
void TtvnParmDataset::LimitToRemembered() {
    QVariantList values;
    for (const auto& key : masterKeys_)
        values << key->OriginalValue;
    for (const auto& key : extraKeys_)
        values << key->OriginalValue;
    try {
        ValueTable->SetRange(values, values);
    } catch (...) {
        ValueTable->CancelRange();
        throw;
    }
}

// Fills the empty data set from the master's rows. Without extra keys these make one record; with
// them, rows for the years 2020, 2020 and 2021 make two. Each record needs its own range on the
// value table, so the combinations are first collected in a separate data set that the changing
// ranges do not disturb.
void TtvnParmDataset::LoadRecords() {
    TControlsDisabled ownControls(this);
    TControlsDisabled valueControls(ValueTable);
    // Loading is the program's own inserting: it passes the switch that refuses inserts to the
    // person and the read-only flag.
    const bool wasReadOnly = ReadOnly();
    const bool insertsAllowed = AllowInserts();
    SetReadOnly(false);
    SetAllowInserts(true);
    TScopeExit restore([&] {
        SetReadOnly(wasReadOnly);
        SetAllowInserts(insertsAllowed);
    });

    if (extraKeys_.empty()) {
        LimitValueTable(TKeySource::Master, false);
        LoadOneRecord();
    } else {
        // Every distinct combination of extra key values among the master's rows, in key order.
        TClientDataSet combinations;
        QStringList names;
        for (const auto& key : extraKeys_) {
            const TField* field = key->ParmField;
            combinations.FieldDefs().Add(field->FieldName(), field->DataType(), field->Size(), false);
            names << field->FieldName();
        }
        const QString nameList = names.join(QLatin1Char(';'));
        combinations.CreateDataSet();
        combinations.SetIndexFieldNames(nameList);
        LimitValueTable(TKeySource::Master, false);
        for (ValueTable->First(); !ValueTable->Eof(); ValueTable->Next()) {
            const QVariant values = ValueTable->FieldValues(nameList);
            if (combinations.Locate(nameList, values))
                continue;
            combinations.Append();
            combinations.SetFieldValues(nameList, values);
            combinations.Post();
        }
        for (combinations.First(); !combinations.Eof(); combinations.Next()) {
            LimitValueTable(TKeySource::Master, true, &combinations);
            LoadOneRecord();
        }
    }
    First();
    // The last limit covered a single combination; this one shows all the master's rows again.
    LimitValueTable(TKeySource::Master, false);
}

void TtvnParmDataset::LoadOneRecord() {
    // No rows means no record, so a master without attributes leaves the data set empty.
    if (ValueTable->IsEmpty())
        return;
    // Appended, so that the records keep the order of the extra keys.
    Append();
    try {
        // The range gives each row the same keys, so setting them again for each row changes
        // nothing. A row whose code matches no dynamic field is skipped, and if a code occurs
        // twice the later row wins. Fields without a row stay null.
        for (ValueTable->First(); !ValueTable->Eof(); ValueTable->Next()) {
            for (const auto& key : masterKeys_)
                key->ParmField->SetValue(key->ValueTableValueField->Value());
            for (const auto& key : extraKeys_)
                key->ParmField->SetValue(key->ValueTableValueField->Value());
            TParmField* dynamic = FindDynamic(valueCode_->AsString().trimmed());
            if (dynamic)
                CopyRowValue(*dynamic);
        }
    } catch (...) {
        // The record is kept with what was copied; the copy's error is the one that surfaces.
        try {
            Post();
        } catch (...) {
        }
        throw;
    }
    Post();
}

// Takes the value from the column that fits the field's type. A column that was not found raises
// its error here, at the first row that needs it.
void TtvnParmDataset::CopyRowValue(TParmField& dynamic) {
    TField* field = dynamic.ParmField;
    if (field->Calculated())
        return;
    const TFieldType type = field->DataType();
    if (IsBlobValue(type)) {
        if (!valueBlob_)
            MissingValueColumn("ParmBlobFieldName");
        field->SetValue(valueBlob_->Value());
    } else if (type == TFieldType::ftMemo) {
        if (!valueMemo_)
            MissingValueColumn("ParmMemoFieldName");
        field->SetValue(valueMemo_->Value());
    } else {
        if (!valueValue_)
            MissingValueColumn("ParmValueFieldName");
        // The text is read by the field's own type: numbers, dates, Booleans.
        field->SetValue(valueValue_->Value());
    }
}

TParmField* TtvnParmDataset::FindDynamic(const QString& name) const {
    for (const auto& dynamic : dynamicFields_)
        if (dynamic->ParmField->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return dynamic.get();
    return nullptr;
}

void TtvnParmDataset::MissingValueColumn(const char* propertyName) const {
    DatabaseError(QString::fromLatin1(propertyName) + QStringLiteral(" has not been set or is not a real fieldname"));
}

void TtvnParmDataset::DoBeforeEdit() {
    TtvnParmDatasetBase::DoBeforeEdit();
    // Remembered as text once the base has let the edit begin. RekeyValueRows compares against
    // these values and uses them to find the old rows.
    for (const auto& key : masterKeys_)
        key->OriginalValue = key->ParmField->AsString();
    for (const auto& key : extraKeys_)
        key->OriginalValue = key->ParmField->AsString();
}

// Writes the record to the value rows before it is posted in memory, so an error here stops the
// post. Re-keying comes first: WriteDynamicField searches under the record's present keys and
// would otherwise miss the existing rows and append new ones beside them.
void TtvnParmDataset::DoBeforePost() {
    if (internalInserting_)
        return;
    TtvnParmDatasetBase::DoBeforePost();
    TControlsDisabled valueControls(ValueTable);
    // Only an edited record has rows under remembered keys; a new record's rows are its own.
    if (State() == dsEdit)
        RekeyValueRows();
    for (const auto& dynamic : dynamicFields_) {
        const TFieldKind kind = dynamic->ParmField->FieldKind();
        if (kind == fkCalculated || kind == fkLookup || kind == fkInternalCalc)
            continue;
        WriteDynamicField(*dynamic);
    }
    LimitValueTable(TKeySource::Master, false);
}

// Moves all rows of the record to its new keys if one of them changed. A change in an ignored
// extra key alone does not start this, but once another key has changed, the ignored one is
// written as well.
void TtvnParmDataset::RekeyValueRows() {
    bool changed = false;
    for (const auto& key : masterKeys_)
        changed = changed || key->ParmField->AsString() != key->OriginalValue;
    for (const auto& key : extraKeys_) {
        const bool ignored = std::any_of(ignoreFields_.begin(), ignoreFields_.end(), [&](const auto& ignore) {
            return ignore->ParmField == key->ParmField;
        });
        changed = changed || (!ignored && key->ParmField->AsString() != key->OriginalValue);
    }
    if (!changed)
        return;
    // If YEAR goes from 2020 to 2021 with three rows, the limit holds the 2020 rows. Each pass
    // re-keys the first one and sets the limit again, leaving two, one and then none.
    LimitToRemembered();
    // Each row leaves the limit once re-keyed; the count bounds the loop should one not leave it.
    for (int remaining = ValueTable->RecordCount(); remaining > 0 && !ValueTable->IsEmpty(); --remaining) {
        ValueTable->First();
        ValueTable->Edit();
        try {
            for (const auto& key : masterKeys_)
                key->ValueTableValueField->SetValue(key->ParmField->Value());
            for (const auto& key : extraKeys_)
                key->ValueTableValueField->SetValue(key->ParmField->Value());
            ValueTable->Post();
        } catch (...) {
            ValueTable->Cancel();
            throw;
        }
        LimitToRemembered();
    }
}

// A null field is stored as no row at all, which matches loading, where a field without a row
// stays null. Clearing a field therefore deletes its row, and a value without a row appends one.
void TtvnParmDataset::WriteDynamicField(TParmField& dynamic) {
    LimitValueTable(TKeySource::Record, true, nullptr, &dynamic);
    const int rows = ValueTable->RecordCount();
    if (dynamic.ParmField->IsNull()) {
        if (rows == 1)
            ValueTable->Delete();
        return;
    }
    if (rows == 1) {
        UpdateValueRow(dynamic);
    } else if (rows == 0) {
        ValueTable->Append();
        try {
            // The new row gets the full key and code of the current limit, so it stays inside the
            // range and is the current row when UpdateValueRow edits it.
            for (const auto& key : masterKeys_)
                key->ValueTableValueField->SetValue(key->ParmField->Value());
            for (const auto& key : extraKeys_)
                key->ValueTableValueField->SetValue(key->ParmField->Value());
            valueCode_->SetValue(dynamic.ParmField->FieldName());
            ValueTable->Post();
        } catch (...) {
            ValueTable->Cancel();
            throw;
        }
        UpdateValueRow(dynamic);
    }
}

// Writes to the value table's current row, so the caller must have placed it there. Values outside
// the blob and memo columns are stored as text, which the field's own type reads again on loading.
void TtvnParmDataset::UpdateValueRow(TParmField& dynamic) {
    TField* field = dynamic.ParmField;
    const TFieldType type = field->DataType();
    ValueTable->Edit();
    try {
        if (IsBlobValue(type) && !ParmBlobFieldName.isEmpty())
            ValueTable->FieldByName(ParmBlobFieldName)->SetValue(field->Value());
        else if (type == TFieldType::ftMemo && !ParmMemoFieldName.isEmpty())
            ValueTable->FieldByName(ParmMemoFieldName)->SetValue(field->Value());
        else {
            if (!dynamic.ValueTableValueField)
                MissingValueColumn("ParmValueFieldName");
            dynamic.ValueTableValueField->SetAsString(field->AsString());
        }
        ValueTable->Post();
    } catch (...) {
        ValueTable->Cancel();
        throw;
    }
}

void TtvnParmDataset::DoBeforeDelete() {
    if (internalInserting_)
        return;
    // The base's refusal (a switch, a handler's abort) comes first, so that a refused delete leaves
    // the value rows in place.
    TtvnParmDatasetBase::DoBeforeDelete();
    TControlsDisabled valueControls(ValueTable);
    LimitValueTable(TKeySource::Record, true);
    // Each deletion shrinks the range, so the first row is taken again and again until none is
    // left.
    while (!ValueTable->IsEmpty()) {
        ValueTable->First();
        ValueTable->Delete();
    }
    LimitValueTable(TKeySource::Master, false);
}

bool TtvnParmDataset::ValuesExist() {
    // Without dynamic fields there is nothing to hold a value, so even a modified record gives
    // false.
    if (dynamicFields_.empty())
        return false;
    if (Modified())
        return true;
    return std::any_of(dynamicFields_.begin(), dynamicFields_.end(),
                       [](const auto& dynamic) { return !dynamic->ParmField->IsNull(); });
}

// Closing and opening again runs the whole load for the master's present record. If the master is
// missing, closed or taking search keys, there is no usable record to load from and the present
// data stays.
void TtvnParmDataset::RefreshFromMaster() {
    TControlsDisabled ownControls(this);
    TDataSource* source = ParmMasterDataSource();
    TDataSet* master = source ? source->DataSet() : nullptr;
    if (!master || !master->Active() || master->State() == dsSetKey)
        return;
    Close();
    Open();
}
