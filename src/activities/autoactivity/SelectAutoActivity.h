#pragma once
// "Choose a batch": the prepared batches of a definition that are not open elsewhere, by save date,
// and the choice of a new batch.
#include "activities/ActivitiesExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <QDateTime>
#include <vector>

class QListWidget;
class QPushButton;
class TDatabase;

class OSTRIVO_ACTIVITIES_EXPORT TSelectAutoActivityBatchDlg : public TScaledForm {
    Q_OBJECT
public:
    TSelectAutoActivityBatchDlg(TDatabase& database, const QString& code, QWidget* parent = nullptr);

    bool HasBatches() const { return !saveDates_.empty(); }
    // The chosen batch's save date; invalid for a new batch.
    QDateTime ChosenSaveDate() const;

    QListWidget* BatchList;
    QPushButton* OpenButton;
    QPushButton* NewButton;

private:
    std::vector<QDateTime> saveDates_;
    bool newBatch_ = false;
};
