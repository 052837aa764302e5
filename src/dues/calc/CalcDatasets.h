#pragma once
// Data sets over the calculation components, so that ordinary data-aware grids and edits show and
// change them: TtvnCalcDataset over rows that name a component (the charge-type items' CALC_NAME),
// with internal columns for the named component's settings; TtvnCalcListDataset, one row per entry of
// a case or range component's list; TtvnOneCalcDataset, the settings of one component in one row.
// They change the components in memory only.
#include "db/datasets/tvnSQLDataset.h"
#include "dues/DuesExport.h"
#include "dues/calc/CalcLookups.h"
#include "platform/data/ClientDataSet.h"

#include <functional>
#include <memory>

namespace dues {

enum TtvnInsertType { itNone, itRange, itCase, itConstant };
enum TtvnCalcEditMode { cemAll, cemRange, cemCase, cemConstant };
using TtvnNewCalcNotify = std::function<void(TtvnCustomCalc* calcObject)>;
// A number from 0 to 2147483646 for a new component's name.
using TtvnRandomName = std::function<int()>;

// The field type a lookup type stands for (its ordinal is what the "LookupType" columns hold).
OSTRIVO_DUES_EXPORT TFieldType LookupFieldType(TtvnLookupType type);
OSTRIVO_DUES_EXPORT TtvnLookupType LookupTypeOfField(TFieldType type);
// `prefix` followed by a random number, drawn again until no component of the owner has the name.
OSTRIVO_DUES_EXPORT QString UniqueCalcName(const TCalcOwner& owner, const QString& prefix, const TtvnRandomName& random);
// The owner's data source of that name; none for an empty name; an unknown name is refused with it.
OSTRIVO_DUES_EXPORT TDataSource* DataSourceNamed(const TCalcOwner& owner, const QString& name);

class TtvnCalcListDataset;
class TCalcOwnerWatch;

class OSTRIVO_DUES_EXPORT TtvnCalcDataset : public TtvnSQLDataSet {
public:
    TtvnCalcDataset();
    ~TtvnCalcDataset() override;

    TtvnCalcEditMode CalcEditMode = cemConstant;
    TtvnInsertType InsertType = itCase;
    TtvnCalcListDataset* DetailDataset = nullptr;
    QString CalcObjectFieldName;
    TCalcOwner* CalcForm = nullptr;
    TtvnNewCalcNotify OnNewCalc;
    bool FinalCalcsOnly = false;
    TtvnRandomName RandomNumber;

    // A new component of the kind, owned by CalcForm ("RangeLookup_", "CaseLookup_", "ConstantRate_"
    // and a number no other component's name has); none for itNone.
    TtvnCustomCalc* CreateNewCalc(TtvnInsertType calcType);
    // Fills the internal columns of the current row from the component it names.
    void SetCalcFieldValues();
    TtvnCustomCalc* CalcObject() const { return FCalcObject; }

protected:
    void DoBeforeOpen() override;
    void DoAfterOpen() override;
    void DoAfterInsert() override;
    void DoAfterPost() override;
    void DoAfterScroll() override;

private:
    TtvnCustomCalc* CalcOfRow();
    void AcceptRow(bool& accept);
    TtvnCustomCalc* FCalcObject = nullptr;
    bool FCalcMode = false;
    // CalcForm and the row's component are let go when freed.
    std::unique_ptr<TCalcOwnerWatch> watch_;
};

class OSTRIVO_DUES_EXPORT TtvnCalcListDataset : public TClientDataSet {
public:
    TtvnCalcListDataset();
    ~TtvnCalcListDataset() override;

    TtvnCustomLookupListCalc* CalcObject() const { return FCalcObject; }
    // Stores the component and closes the view.
    void SetCalcObject(TtvnCustomLookupListCalc* calc);
    TtvnCalcListDataset* DetailDataset = nullptr;
    TtvnInsertType InsertType = itCase;
    TtvnNewCalcNotify OnNewCalc;
    TtvnRandomName RandomNumber;

    // Rebuilds the view of the component (a case or range component; otherwise the view stays closed).
    void MakeDataset();
    // Gives the current row's entry the component (and its name as the stored calc name).
    void UpdateListCalc(TtvnCustomCalc* newCalc);

protected:
    void DoAfterInsert() override;
    void DoBeforePost() override;
    void DoAfterPost() override;
    void DoBeforeDelete() override;
    void DoAfterDelete() override;
    void DoAfterScroll() override;

private:
    TtvnCustomCalcListItem* EntryOfRow() const;
    bool IsRange() const;
    void LoadRows();
    TtvnCustomLookupListCalc* FCalcObject = nullptr;
    bool FInternalInsert = false;
    int deletedIndex_ = -1;
    // The shown component is let go (and the view closed) when it or its owner is freed.
    std::unique_ptr<TCalcOwnerWatch> watch_;
};

class OSTRIVO_DUES_EXPORT TtvnOneCalcDataset : public TClientDataSet {
public:
    TtvnOneCalcDataset();
    ~TtvnOneCalcDataset() override;

    TtvnCustomCalc* CalcObject() const { return FCalcObject; }
    void SetCalcObject(TtvnCustomCalc* calc);
    void MakeDataset();

protected:
    void DoAfterPost() override;

private:
    void LoadRow();
    TtvnCustomCalc* FCalcObject = nullptr;
    bool FInternalInsert = false;
    std::unique_ptr<TCalcOwnerWatch> watch_;
};

}  // namespace dues
