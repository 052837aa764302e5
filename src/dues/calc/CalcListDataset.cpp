// TtvnCalcListDataset: one row per entry of a case or range component's list.
#include "dues/calc/CalcDatasetSettings.h"

#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/data/TypedFields.h"

#include <utility>

namespace dues {


TtvnCalcListDataset::TtvnCalcListDataset() : watch_(WatchShownCalc(*this, FCalcObject)) {}

// Defined here because the header only forward-declares TCalcOwnerWatch, and unique_ptr needs the
// full type to delete it.
TtvnCalcListDataset::~TtvnCalcListDataset() = default;

// The component is not owned. Rows come back only with MakeDataset, so callers make both calls in
// this order, as DoAfterScroll does for the detail view.
void TtvnCalcListDataset::SetCalcObject(TtvnCustomLookupListCalc* calc) {
    FCalcObject = calc;
    watch_->Follow(calc ? calc->Owner() : nullptr);
    if (Active())
        Close();
}

// Also false when no component is set, so false alone does not mean a case component.
bool TtvnCalcListDataset::IsRange() const { return dynamic_cast<TtvnRangeCalc*>(FCalcObject) != nullptr; }

void TtvnCalcListDataset::MakeDataset() {
    if (Active())
        Close();
    const bool range = IsRange();
    if (!FCalcObject || (!range && !dynamic_cast<TtvnCaseCalc*>(FCalcObject)))
        return;
    // The value columns take the lookup type, or the type of the lookup field itself.
    TFieldType type = LookupFieldType(FCalcObject->LookupType);
    int size = type == TFieldType::ftString ? 20 : 0;
    if (type == TFieldType::ftUnknown) {
        // Source and field name are taken as a pair: the first data source wins with
        // LookupFieldName1, and only without it do the second source and LookupFieldName2 count.
        TDataSource* source = FCalcObject->LookupDatasource1 ? FCalcObject->LookupDatasource1 : FCalcObject->LookupDatasource2;
        const QString& name =
            FCalcObject->LookupDatasource1 ? FCalcObject->LookupFieldName1 : FCalcObject->LookupFieldName2;
        if (!source || !source->DataSet())
            throw EtvnCalcError(QStringLiteral("Calc object %1 has no lookup field to take its type from")
                                    .arg(FCalcObject->Name()),
                                FCalcObject);
        TField* field = source->DataSet()->FieldByName(name);
        type = field->DataType();
        size = type == TFieldType::ftString ? field->Size() : 0;
    }
    // The component shown before may have been of the other kind, with other value columns.
    FieldDefs().Clear();
    if (range) {
        FieldDefs().Add(QStringLiteral("RangeFrom"), type, size);
        FieldDefs().Add(QStringLiteral("RangeTo"), type, size);
    } else {
        FieldDefs().Add(QStringLiteral("CaseValue"), type, size);
    }
    FieldDefs().Add(QStringLiteral("Constant"), TFieldType::ftFloat);
    FieldDefs().Add(QStringLiteral("Calc"), TFieldType::ftString, 64);
    FieldDefs().Add(QStringLiteral("ListIndex"), TFieldType::ftInteger);
    // Rows are sorted by value, not by list position. Entries "B", "A" show as "A" with ListIndex
    // 1, then "B" with ListIndex 0, which is why rows are tied to entries by that column.
    SetIndexFieldNames(range ? QStringLiteral("RangeFrom;RangeTo") : QStringLiteral("CaseValue"));
    {
        TOwnRowsWork work(*this, FInternalInsert, false);
        CreateDataSet();
    }
    // Both columns are hidden from grids but still needed: EntryOfRow finds the entry by
    // ListIndex, and DoAfterPost stores the name in Calc.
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
    LoadRows();
}

void TtvnCalcListDataset::LoadRows() {
    // The event handlers here return early on FInternalInsert. Otherwise each Delete would remove
    // an entry from the component, and each Append would add one to the very list being read.
    TOwnRowsWork work(*this, FInternalInsert);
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
            auto* r = static_cast<TtvnRangeCalcListItem*>(item);
            FieldByName(QStringLiteral("RangeFrom"))->SetAsString(r->RangeFrom());
            FieldByName(QStringLiteral("RangeTo"))->SetAsString(r->RangeTo());
        } else {
            FieldByName(QStringLiteral("CaseValue"))->SetAsString(static_cast<TtvnCaseCalcListItem*>(item)->CaseValue());
        }
        FieldByName(QStringLiteral("Calc"))->SetAsString(item->CalcName());
        // A zero amount leaves the column null, so the grid shows a blank and not 0.00.
        if (!item->Constant.IsZero())
            FieldByName(QStringLiteral("Constant"))->SetAsFloat(item->Constant.ToDouble());
        FieldByName(QStringLiteral("ListIndex"))->SetAsInteger(i);
        Post();
    }
    First();
}

// Gives null without a component or while ListIndex is still null. A set index must lie within the
// list: with three entries 0 to 2 pass, and 3 throws.
TtvnCustomCalcListItem* TtvnCalcListDataset::EntryOfRow() const {
    if (!FCalcObject)
        return nullptr;
    TField* index = FindField(QStringLiteral("ListIndex"));
    if (!index || index->IsNull())
        return nullptr;
    const int i = index->AsInteger();
    if (i < 0 || i >= FCalcObject->List().Count())
        throw EtvnCalcError(QStringLiteral("List index out of bounds (%1)").arg(i), FCalcObject);
    return FCalcObject->List().Item(i);
}

void TtvnCalcListDataset::DoAfterInsert() {
    TClientDataSet::DoAfterInsert();
    if (FInternalInsert || !FCalcObject)
        return;
    // The entry joins the component at insert, not at post. With three entries before, the count
    // becomes 4 and the row gets ListIndex 3.
    TtvnCustomCalcListItem* item = FCalcObject->AddItem();
    FieldByName(QStringLiteral("ListIndex"))->SetAsInteger(FCalcObject->List().Count() - 1);
    TtvnCustomCalc* made = nullptr;
    if ((InsertType == itRange || InsertType == itCase) && FCalcObject->Owner()) {
        TCalcOwner& owner = *FCalcObject->Owner();
        const QString name = UniqueCalcName(owner, FCalcObject->Name() + u'_', RandomNumber);
        TtvnCustomLookupCalc* lookup = nullptr;
        if (InsertType == itRange)
            lookup = owner.Add<TtvnRangeCalc>(name);
        else
            lookup = owner.Add<TtvnCaseCalc>(name);
        // With a set type, MakeDataset can show the new component at once; an unknown type would
        // make it ask for a lookup field, which nobody has assigned yet.
        lookup->LookupType = TtvnLookupType::ftString;
        item->SetCalc(lookup);
        made = lookup;
    }
    // Called with null too, when InsertType makes no component or the shown one has no owner.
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
        if (IsRange()) {
            // Both ends are checked before DoAfterPost stores either, so a refused RangeTo cannot
            // leave a new RangeFrom in the entry.
            item->ValidateValue(FieldByName(QStringLiteral("RangeFrom"))->AsString());
            item->ValidateValue(FieldByName(QStringLiteral("RangeTo"))->AsString());
        } else {
            item->ValidateValue(FieldByName(QStringLiteral("CaseValue"))->AsString());
        }
    }
}

void TtvnCalcListDataset::DoAfterPost() {
    TClientDataSet::DoAfterPost();
    if (FInternalInsert)
        return;
    // Posting may have moved the row in the sort order, but ListIndex travels with it and still
    // finds the entry.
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
    item->SetCalcName(FieldByName(QStringLiteral("Calc"))->AsString());
    item->Constant = MoneyOfColumn(FieldByName(QStringLiteral("Constant")));
}

void TtvnCalcListDataset::DoBeforeDelete() {
    TClientDataSet::DoBeforeDelete();
    // Clears what a delete that never reached DoAfterDelete may have left, which would shift the
    // wrong rows.
    deletedIndex_ = -1;
    if (FInternalInsert || !FCalcObject)
        return;
    if (EntryOfRow()) {
        // Taken while the row still exists, because DoAfterDelete can no longer read it.
        deletedIndex_ = FieldByName(QStringLiteral("ListIndex"))->AsInteger();
        FCalcObject->List().Delete(deletedIndex_);
    }
}

void TtvnCalcListDataset::DoAfterDelete() {
    TClientDataSet::DoAfterDelete();
    if (FInternalInsert || deletedIndex_ < 0)
        return;
    // The entries behind the deleted one moved up a place: so do their rows' positions.
    const int deleted = std::exchange(deletedIndex_, -1);
    // Without this each Post below would run DoAfterPost and write rows into entries while the
    // positions are only partly shifted.
    TOwnRowsWork work(*this, FInternalInsert);
    const int position = RecNo();
    // ListIndex is not in the sort key, so posting it does not move a row within the loop.
    for (First(); !Eof(); Next()) {
        TField* index = FieldByName(QStringLiteral("ListIndex"));
        // After deleting entry 1 of four, the rows with 2 and 3 become 1 and 2, while the row with
        // 0 stays.
        if (index->AsInteger() > deleted) {
            Edit();
            index->SetAsInteger(index->AsInteger() - 1);
            Post();
        }
    }
    // The loop ends behind the last row, so the cursor goes back to where the delete left it, if
    // that row number exists.
    if (position > 0 && position <= RecordCount())
        SetRecNo(position);
}

void TtvnCalcListDataset::DoAfterScroll() {
    TClientDataSet::DoAfterScroll();
    if (FInternalInsert)
        return;
    if (!FCalcObject) {
        if (DetailDataset)
            DetailDataset->Close();
        return;
    }
    if (!DetailDataset)
        return;
    // A row whose entry has a plain constant, or a component without a list, has nothing to show
    // below it, and the detail view is closed.
    TtvnCustomCalcListItem* item = IsEmpty() ? nullptr : EntryOfRow();
    auto* nested = item ? dynamic_cast<TtvnCustomLookupListCalc*>(item->Calc()) : nullptr;
    if (nested) {
        // Finishes a pending edit while the detail view still has its old component; after
        // SetCalcObject its ListIndex would point into another list.
        if (DetailDataset->Active())
            DetailDataset->CheckBrowseMode();
        DetailDataset->SetCalcObject(nested);
        DetailDataset->MakeDataset();
    } else {
        DetailDataset->Close();
    }
}

void TtvnCalcListDataset::UpdateListCalc(TtvnCustomCalc* newCalc) {
    if (FInternalInsert)
        return;
    if (TtvnCustomCalcListItem* item = EntryOfRow()) {
        item->SetCalc(newCalc);
        // DoAfterPost hands this column to SetCalcName, so it must carry the new name by then. A
        // field takes values only while the row is in edit.
        if (TField* calc = FindField(QStringLiteral("Calc")); calc && IsEditing())
            calc->SetAsString(item->CalcName());
    }
}


}  // namespace dues
