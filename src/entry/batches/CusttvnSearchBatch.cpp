/*
 * Sets up a batch search on top of TtvnSearchForm: the query, four search fields and the result
 * columns are defined in the constructor, and a property saver carries the active control from one
 * showing to the next. The saver is loaded in FormShow and stored in hideEvent.
 */
#include "entry/batches/CusttvnSearchBatch.h"

#include "components/edits/DBPictureEdit.h"
#include "components/grid/tvnDBGrid.h"
#include "components/search/SearchFormSupport.h"
#include "db/sql/tvnQueryComponent.h"
#include "framework/properties/csPropertySaver.h"

#include <QGroupBox>

TCustomtvnBatchSearchForm::TCustomtvnBatchSearchForm(TtvnDBLookupDlg* owner) : TtvnSearchForm(owner) {
    setObjectName(QStringLiteral("CustomtvnBatchSearchForm"));
    setWindowTitle(QStringLiteral("Search for transaction batch"));
    // The statement is set between BeginLoading and Loaded. DoSubQuery = 'F' makes the first
    // condition true for each row and so lists all batches. With another value a batch needs a
    // matching owner or sharing row; OWNER_USER feeds the first test and CURRENT_USER the second,
    // so both must name the same user to find his own and his shared batches.
    LocalSearchQuery->BeginLoading();
    // A batch is the user's own when he owns it or a sharing row names him.
    LocalSearchQuery->SetSQLText(QStringLiteral(
        "Select * from TRANSACTION_BATCH TRANSACTION_BATCH\n"
        "WHERE ((:DoSubQuery = 'F') or (TRANSACTION_BATCH.BATCH_OWNER = :OWNER_USER) or\n"
        "EXISTS(Select * from USER_TRANSACTION_BATCH U where\n"
        "   ((U.Transaction_Batch_Table_ID = TRANSACTION_BATCH.Transaction_Batch_Table_ID) and\n"
        "   (U.RDB$USER = :CURRENT_USER))))"));
    LocalSearchQuery->Loaded();
    BatchNameEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Batch Name"),
                                  QStringLiteral("BATCH_CODE"));
    BatchNameEdit->setToolTip(QStringLiteral("(Case sensitive)"));
    BatchPeriodEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Last Day of Batch Period"),
                                    QStringLiteral("BATCH_PERIOD"));
    BatchOwnerEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Batch Owner"),
                                   QStringLiteral("BATCH_OWNER"));
    BatchDateEdit = AddSearchEdit(SearchGroupBox, LocalSearchDataSource, QStringLiteral("Batch Date on or after"),
                                  QStringLiteral("BATCH_DATE"));
    SetSearchColumns(tvndbGrid1, {{"BATCH_CODE", 30, "Batch Name"},
                                  {"BATCH_DATE", 11, "Date"},
                                  {"BATCH_PERIOD", 8, "Period"},
                                  {"BATCH_OWNER", 12, "Owner"},
                                  {"RECONCILED", 6, "Closed"}});
    // Created here because FormShow and hideEvent use it without a null check.
    MyPropSaver = MakeSearchSaver(this, {QStringLiteral("tvnBatchSearchForm.ActiveControl")});
}

void TCustomtvnBatchSearchForm::FormShow() {
    TtvnSearchForm::FormShow();
    MyPropSaver->Load();
}

// Focus moves to the name field before the saver stores the active control, so that the name is
// what gets remembered. The base class handles the event last.
void TCustomtvnBatchSearchForm::hideEvent(QHideEvent* event) {
    if (BatchNameEdit->isVisible())
        BatchNameEdit->setFocus();
    StoreQuietly(MyPropSaver);
    TtvnSearchForm::hideEvent(event);
}
