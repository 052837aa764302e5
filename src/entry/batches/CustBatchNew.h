#pragma once
// The batch dialog "Start a New Batch" / "Edit Batch": name (upper case), date, period, type,
// reference number and dates, whether it becomes the default batch, and the users the batch is
// shared with. OK is possible only while name, date and period are filled in; OK writes the batch and
// its sharing rows through TBatchStore, a refusal keeps the dialog open, and Cancel writes nothing.
#include "entry/EntryExport.h"
#include "entry/batches/BatchStore.h"
#include "framework/periods/Periods.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TDatabase;
class TtvnDBPeriodSpin;

class OSTRIVO_ENTRY_EXPORT TCustomBatchNewForm : public QDialog {
    Q_OBJECT
public:
    TCustomBatchNewForm(TDatabase& database, QWidget* parent = nullptr);

    // The batch owner's user id, set by the caller before LoadBatch.
    QString BatchOwner;
    // The dialog creates a batch (true until the caller says otherwise).
    bool NewBatch = true;
    // The name when editing began.
    QString OriginalBatchName;
    // Option ForceUniqueBatchName.
    bool ForceUniqueBatchName = false;
    // The caller's last word before OK writes the batch: it may complete the values (the edition's
    // receipt option) or decline (a period change the person did not confirm), which closes the dialog
    // as Cancel does, with nothing written.
    std::function<bool(TBatchValues& values)> BeforeSave;

    // Fills the fields from a batch (ID 0: a new batch) and opens its sharing list and the users it may
    // be shared with.
    void LoadBatch(const TBatchValues& values, TtvnPeriodType periodType);
    // The fields as a batch.
    TBatchValues Values() const;
    // The key OK wrote (0 before).
    int SavedBatchID() const { return savedId_; }

    virtual bool InputIsComplete() const;
    virtual void UpdateOKButton();

    // Leaving the name or the reference field: with ForceUniqueBatchName the name is made unique within
    // the period, and the person told.
    void BatchNameExit();
    virtual void OKBtnClick();
    void CancelBtnClick();
    // The sharing navigator: the user of the drop-down added, the current row removed.
    void InsertSharingUser();
    void DeleteSharingUser();

    QLineEdit* BatchNameEDT;
    QDateTimeEdit* BatchDateDTP;
    TtvnDBPeriodSpin* PeriodDTP;
    QComboBox* TypeLookup;
    QLineEdit* RefEdit;
    QDateEdit* RefDateDTP;
    QDateEdit* ChargeDateDTP;
    QCheckBox* cbBatchDefault;
    QTableWidget* SharingGRD;
    QComboBox* UserLookupCombo;
    QPushButton *InsertUserBtn, *DeleteUserBtn, *OKBtn, *CancelBtn;

protected:
    TDatabase& database_;
    // The labelled fields, and the caption of the sharing list, for the edition's layouts.
    QFormLayout* FieldsLayout;
    QLabel* SharingLabel;

private:
    QStringList SharingUsers() const;
    TBatchValues loaded_;
    int savedId_ = 0;
};
