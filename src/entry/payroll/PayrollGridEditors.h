#pragma once
// The payment grid's own editors: the job-class drop-down (a choice re-prices the row and, with
// option "PRDJobClassChange" 2, offers to change the member's class), the working-dues quantity
// spinner (each step moves the row's work period one month with it), the basic months spinner and
// the total deduction, where the space bar takes the subtotal. Other columns edit as the grid
// model edits them.
#include "entry/EntryExport.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <functional>

class TDataSetModel;
class TDatabase;
class TPayrollDeductionAmounts;

// A spinner that reports each step of its buttons or arrow keys.
class OSTRIVO_ENTRY_EXPORT TStepReportingSpinner : public QSpinBox {
    Q_OBJECT
public:
    using QSpinBox::QSpinBox;
    std::function<void(bool up)> OnStep;
    void stepBy(int steps) override;
};

// The in-grid editor of WORKING_DUES_QTY.
class OSTRIVO_ENTRY_EXPORT TWorkDuesQtySpinner : public TStepReportingSpinner {
    Q_OBJECT
public:
    using TStepReportingSpinner::TStepReportingSpinner;
};

// The in-grid editor of BASIC_MONTHS: a step to one month is refused for a second basic-dues payment.
class OSTRIVO_ENTRY_EXPORT TBasicMonthsSpinner : public TStepReportingSpinner {
    Q_OBJECT
public:
    using TStepReportingSpinner::TStepReportingSpinner;
};

// The in-grid editor of TOTAL_DEDUCTION_AMOUNT: the space bar copies the row's subtotal into it.
class OSTRIVO_ENTRY_EXPORT TTotalDeductionEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    std::function<void()> OnSpace;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class OSTRIVO_ENTRY_EXPORT TPayrollGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TPayrollGridDelegate(TDatabase& database, TDataSetModel& model, TPayrollDeductionAmounts& amounts,
                         QObject* parent = nullptr);

    // Saves the row after a grid edit (the screen's save, with its refusals).
    std::function<bool()> SaveRow;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QString FieldNameAt(const QModelIndex& index) const;
    TDatabase& database_;
    TDataSetModel& model_;
    TPayrollDeductionAmounts& amounts_;
};
