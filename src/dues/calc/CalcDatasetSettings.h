#pragma once
// What the calculation data sets share: the settings columns read from and written to a component.
#include "dues/DuesExport.h"
#include "dues/calc/CalcDatasets.h"

#include <exception>
#include <functional>
#include <memory>

namespace dues {

// A calculation data set's watch on the owner of the components it shows: told of each component
// freed and of the owner going, so that it never keeps a reference to either.
class OSTRIVO_DUES_EXPORT TCalcOwnerWatch {
public:
    explicit TCalcOwnerWatch(std::function<void(const void* removed)> removed) : removed_(std::move(removed)) {}
    ~TCalcOwnerWatch() { Follow(nullptr); }
    TCalcOwnerWatch(const TCalcOwnerWatch&) = delete;
    TCalcOwnerWatch& operator=(const TCalcOwnerWatch&) = delete;
    void Follow(TCalcOwner* owner) {
        if (owner == owner_)
            return;
        if (owner_)
            owner_->Unwatch(this);
        owner_ = owner;
        if (owner_)
            owner_->Watch(this, [this](const void* removed) {
                if (removed == owner_)
                    owner_ = nullptr;
                removed_(removed);
            });
    }

private:
    std::function<void(const void*)> removed_;
    TCalcOwner* owner_ = nullptr;
};

// Closes a view whose component went: a pending edit is dropped, never posted.
inline void CloseWithoutPosting(TDataSet& dataSet) {
    if (!dataSet.Active())
        return;
    if (dataSet.IsEditing())
        dataSet.Cancel();
    dataSet.Close();
}

// The watch of a view on the component it shows: when the component or its owner is freed, the view
// lets go of it and closes.
template <class TCalc>
std::unique_ptr<TCalcOwnerWatch> WatchShownCalc(TDataSet& view, TCalc*& shown) {
    return std::make_unique<TCalcOwnerWatch>([&view, &shown](const void* removed) {
        if (!shown || (removed != shown && removed != shown->Owner()))
            return;
        shown = nullptr;
        CloseWithoutPosting(view);
    });
}

// While a data set works on its own rows: its flag set and its controls off; left by an exception,
// a pending edit is cancelled first.
class OSTRIVO_DUES_EXPORT TOwnRowsWork {
public:
    TOwnRowsWork(TDataSet& dataSet, bool& flag, bool controlsOff = true)
        : dataSet_(dataSet), flag_(flag), was_(flag), controlsOff_(controlsOff), exceptions_(std::uncaught_exceptions()) {
        flag_ = true;
        if (controlsOff_)
            dataSet_.DisableControls();
    }
    ~TOwnRowsWork() {
        if (std::uncaught_exceptions() > exceptions_ && dataSet_.IsEditing()) {
            try {
                dataSet_.Cancel();
            } catch (...) {
            }
        }
        if (controlsOff_)
            dataSet_.EnableControls();
        flag_ = was_;
    }
    TOwnRowsWork(const TOwnRowsWork&) = delete;
    TOwnRowsWork& operator=(const TOwnRowsWork&) = delete;

private:
    TDataSet& dataSet_;
    bool& flag_;
    bool was_, controlsOff_;
    int exceptions_;
};

OSTRIVO_DUES_EXPORT TtvnCustomLookupCalc* AsLookup(TtvnCustomCalc* calc);
// A money column's value (an empty cell is 0).
OSTRIVO_DUES_EXPORT TMoney MoneyOfColumn(const TField* field);
// The settings every component shows (its description under `descriptionColumn`).
OSTRIVO_DUES_EXPORT void ShowSettings(TDataSet& row, const TtvnCustomCalc& calc, const char* descriptionColumn);
// The component takes the settings of the row. The data source is looked up first: an unknown name
// changes nothing of the component.
OSTRIVO_DUES_EXPORT void TakeSettings(TtvnCustomCalc& calc, TDataSet& row, const char* descriptionColumn);

}  // namespace dues
