#pragma once
// The calculator works on the caller's data sets in place (their rows are the ones it must change).
// For the time of one computation this guard keeps the callers' controls quiet and puts each cursor
// back on the record it was on, so that the caller sees changed rows but an unmoved position.
#include "dues/DuesExport.h"
#include "platform/data/DataSet.h"

class TClientDataSet;

#include <initializer_list>
#include <vector>

namespace dues {

class OSTRIVO_DUES_EXPORT TCalcCursorGuard {
public:
    explicit TCalcCursorGuard(std::initializer_list<TDataSet*> dataSets);
    ~TCalcCursorGuard();
    TCalcCursorGuard(const TCalcCursorGuard&) = delete;
    TCalcCursorGuard& operator=(const TCalcCursorGuard&) = delete;

private:
    struct Kept {
        TDataSet* DataSet;
        TBookmark Position;
    };
    std::vector<Kept> kept_;
};

// Save points of the caller's data sets, taken together and restored together.

class OSTRIVO_DUES_EXPORT TCalcSavePoints {
public:
    explicit TCalcSavePoints(std::initializer_list<TClientDataSet*> dataSets);
    // Cancels pending edits and returns every data set to its save point.
    void Restore();

private:
    std::vector<std::pair<TClientDataSet*, int>> points_;
};

}  // namespace dues
