/*
 * Two helpers for work done in place on data sets. The guard quiets and bookmarks each open set
 * when constructed, and its destructor undoes this in reverse order. The save points are also
 * taken at construction but go back only when Restore is called, so leaving the scope without it
 * keeps the changes.
 */
#include "dues/pricing/CalcCursorGuard.h"

#include "platform/data/ClientDataSet.h"

#include <algorithm>

namespace dues {

TCalcCursorGuard::TCalcCursorGuard(std::initializer_list<TDataSet*> dataSets) {
    for (TDataSet* ds : dataSets) {
        if (!ds || !ds->Active())
            continue;
        // A set listed twice is kept once, so one disable meets one enable.
        if (std::any_of(kept_.begin(), kept_.end(), [ds](const Kept& k) { return k.DataSet == ds; }))
            continue;
        ds->DisableControls();
        // An empty set gets a null bookmark; the destructor then goes to the first row if rows
        // were added meanwhile.
        kept_.push_back({ds, ds->IsEmpty() ? TBookmark{} : ds->GetBookmark()});
    }
}

TCalcCursorGuard::~TCalcCursorGuard() {
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
        TDataSet* ds = it->DataSet;
        try {
            if (ds->Active() && !ds->IsEditing()) {
                if (!it->Position.IsNull() && ds->BookmarkValid(it->Position))
                    ds->GotoBookmark(it->Position);
                else if (!ds->IsEmpty())
                    ds->First();
            }
        } catch (...) {
            // Putting a cursor back must never hide the computation's own outcome.
        }
        // Outside the try, so controls return even when moving the cursor failed.
        ds->EnableControls();
    }
}

TCalcSavePoints::TCalcSavePoints(std::initializer_list<TClientDataSet*> dataSets) {
    for (TClientDataSet* ds : dataSets)
        if (ds && ds->Active())
            points_.emplace_back(ds, ds->SavePoint());
}

void TCalcSavePoints::Restore() {
    for (auto& [ds, point] : points_) {
        if (!ds->Active())
            continue;
        if (ds->IsEditing())
            ds->Cancel();
        ds->SetSavePoint(point);
    }
}

}  // namespace dues
