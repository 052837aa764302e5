/*
 * Binds the general filter dialog to one data source at a time and carries each data set's filter
 * across rebinding through the shared filter list. SetDataSource must have succeeded before
 * Execute, which opens the data set, shows the window and, on OK, lets the base class rewrite the
 * query's statement. The base then calls back into ExecuteSQL, which reruns the bound data set,
 * stores the filter in the list and aborts. DropFilter goes the other way and puts the earlier
 * statement back.
 */
#include "components/filter/tvnFilterDialog.h"

#include "components/printing/WaitCursor.h"
#include "platform/data/ControlsDisabled.h"
#include "components/filter/tvnFilterListManager.h"
#include "components/search/tvnSearchCommon.h"
#include "db/datasets/SQLTextSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/DataSource.h"


namespace {

}  // namespace

TtvnFilterDialog::TtvnFilterDialog(QObject* owner) : TwwFilterDialog(owner) {
    FilterMethod = fdByQueryModify;
    SQLQuoteFieldNames = false;
    Options = TwwFilterDialogOptions{fdShowOKCancel, fdShowViewSummary, fdShowFieldOrder, fdShowValueRangeTab,
                                     fdShowNonMatching};
    FilterOptimization = fdUseAllIndexes;
    OnExecuteSQL = [this](TwwFilterDialog&) { ExecuteSQL(); };
}

TtvnFilterDialog::~TtvnFilterDialog() = default;

void TtvnFilterDialog::SetDataSource(TDataSource* dataSource) {
    if (!dataSource || !dataSource->DataSet() || dataSource == dataSource_)
        return;
    TDataSet* next = dataSource->DataSet();
    // The checks come before any member changes, so a refused data set leaves the old binding and
    // its filter as they were.
    ItvnSQLStatement* statement = SQLStatementOf(next);
    if (!statement)
        throw EDatabaseError(QStringLiteral("TtvnFilterDialog must be connected to tvnDataSet"));
    TDataSet* query = &statement->StatementDataSet();

    // The list copies the criteria and original statement out of this dialog, so this must precede
    // the clearing below. The entry stays in the list, only marked inactive.
    if (boundDataSet_ && !FieldInfo.empty()) {
        FilterListManager().StoreFilter(boundDataSet_, this);
        FilterListManager().ClearFilter(boundDataSet_);
    }
    // Left empty, this makes the next ApplyFilter take the new query's own statement as its
    // starting point.
    OriginalSQL.clear();
    ClearFilter();

    dataSource_ = dataSource;
    boundDataSet_ = next;
    SetFilterDataSet(query);
    SetFieldSource(next);
    if (TtvnFilterInfo* info = FilterListManager().GetFilterInfo(next)) {
        FilterListManager().ReStoreFilter(next, this);
        info->FilterActive = true;
    }
}

void TtvnFilterDialog::Notification(TDataSource* removed) {
    if (removed && removed == dataSource_) {
        dataSource_ = nullptr;
        boundDataSet_ = nullptr;
        SetFilterDataSet(nullptr);
        SetFieldSource(nullptr);
    }
}

bool TtvnFilterDialog::Execute() {
    if (!dataSource_)
        throw EDatabaseError(QStringLiteral("DataSource must be set for ttvnFilterDialog"));
    if (!dataSource_->DataSet())
        throw EDatabaseError(QStringLiteral("DataSet must be set in DataSource for ttvnFilterDialog"));
    TDataSet& ds = *boundDataSet_;
    bool result = false;
    {
        TControlsDisabled detached(ds);
        try {
            // A search is dropped before filtering.
            if (!FilterListManager().FilterOn(&ds)) {
                // With a stored filter this is skipped, since the filtered statement differs from
                // the original on purpose.
                const QStringList original = SearchOriginalSQL(ds);
                if (SearchCurrentSQL(ds) != original) {
                    ds.Close();
                    SetSearchSQL(ds, original);
                }
            }
            {
                // The hourglass while the statement runs; the window itself gets the normal cursor.
                TNormalCursorAtExit normalCursor;
                SetHourglassCursor();
                ds.Open();
            }
            applied_ = false;
            result = TwwFilterDialog::Execute();
        } catch (...) {
            if (FieldInfo.empty() && FilterListManager().FilterOn(&ds))
                FilterListManager().FreeFilterInfo(&ds);
            throw;
        }
        // OK without criteria still stores an entry through ExecuteSQL; freeing it makes FilterOn
        // false again.
        if (FieldInfo.empty() && FilterListManager().FilterOn(&ds))
            FilterListManager().FreeFilterInfo(&ds);
    }
    return result;
}

void TtvnFilterDialog::ExecuteSQL() {
    TDataSet& ds = *boundDataSet_;
    {
        TControlsDisabled detached(ds);
        ds.Close();
        ds.Open();
    }
    applied_ = true;
    // Stored only after the reopening, so a statement that fails to run is not recorded.
    TtvnFilterInfo& info = FilterListManager().StoreFilter(&ds, this);
    info.FilterActive = true;
    // ApplyFilter swallows this EAbort, so Execute still returns true.
    Abort();
}

void TtvnFilterDialog::DropFilter() {
    if (!boundDataSet_)
        return;
    TDataSet& ds = *boundDataSet_;
    TtvnFilterInfo* info = FilterListManager().GetFilterInfo(&ds);
    if (!info)
        return;
    if (info->FilterActive)
        ClearFilter();
    // A copy, because the next line destroys the entry it comes from.
    const QStringList before = info->OriginalSQL;
    FilterListManager().FreeFilterInfo(&ds);
    OriginalSQL.clear();
    const bool wasOpen = ds.Active();
    TControlsDisabled detached(ds);
    ds.Close();
    SetSearchSQL(ds, before.isEmpty() ? SearchOriginalSQL(ds) : before);
    if (wasOpen)
        ds.Open();
}
