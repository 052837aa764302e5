#pragma once
// The batch search of the batch screen's "Find Batch": batches by name (case sensitive), last day of
// the period, owner and creation date. With "DoSubQuery" = "T" only the batches of "CURRENT_USER"
// are found: those he owns and those shared with him.
#include "entry/EntryExport.h"
#include "components/search/tvnSearchForm.h"

class TcsPropertySaver;
class TDBPictureEdit;

class OSTRIVO_ENTRY_EXPORT TCustomtvnBatchSearchForm : public TtvnSearchForm {
    Q_OBJECT
public:
    explicit TCustomtvnBatchSearchForm(TtvnDBLookupDlg* owner);

    TDBPictureEdit *BatchNameEdit, *BatchPeriodEdit, *BatchOwnerEdit, *BatchDateEdit;
    TcsPropertySaver* MyPropSaver;

protected:
    void FormShow() override;
    void hideEvent(QHideEvent* event) override;
};
