#pragma once
// "Prepare Automatic Activities": the review of a prepared batch. The rows in a grid (sortable by
// a column's header), their total amount, and the clerk's choice: finish the batch (create its
// transactions), leave it to continue later, or delete it.
#include "activities/ActivitiesExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <memory>

class QLabel;
class QPushButton;
class QTableView;
class TClientDataSet;
class TDataSetModel;
class TDataSource;

class OSTRIVO_ACTIVITIES_EXPORT TAutoActivityPrepareForm : public TScaledForm {
    Q_OBJECT
public:
    enum TChoice { chLeave, chFinish, chDelete };

    TAutoActivityPrepareForm(TClientDataSet& rows, const QString& description, QWidget* parent = nullptr);
    ~TAutoActivityPrepareForm() override;

    TChoice Choice() const { return choice_; }

    QLabel* HeadingLabel;
    QTableView* RowsGrid;
    QLabel* TotalLabel;
    QPushButton* FinishButton;
    QPushButton* LeaveButton;
    QPushButton* DeleteButton;

private:
    void ShowTotal();

    TClientDataSet& rows_;
    std::unique_ptr<TDataSource> source_;
    TDataSetModel* model_ = nullptr;
    TChoice choice_ = chLeave;
};
