#pragma once
// The payment grid's own editors: the job-class drop-down (a choice re-prices the row and, with
// option "PRDJobClassChange" 2, offers to change the member's class), the working-dues quantity
// spinner (each step moves the row's work period one month with it), the basic months spinner and
// the total deduction, where the space bar takes the subtotal, the work period's period spin, the
// death-benefit quantity's spin and the basic dues' expander, which shows their three parts. Other
// columns edit as the grid model edits them.
#include "entry/EntryExport.h"

#include "platform/data/Money.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <functional>

class QFrame;
class QLabel;
class QToolButton;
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

// The in-grid control of CALC_BASIC: the basic dues and a button "Expand to view sub-charges" that
// shows their parts, read-only, under the cell.
class OSTRIVO_ENTRY_EXPORT TBasicDuesExpander : public QWidget {
    Q_OBJECT
public:
    explicit TBasicDuesExpander(QWidget* parent = nullptr);
    void SetParts(TMoney io, TMoney local, TMoney systemCouncil);
    // Shows the parts (the button's click).
    void Expand();

    QLabel* BasicDues;
    QToolButton* ExpandButton;
    // The parts: "IO Dues", "Local Dues" and "SC Dues".
    QFrame* SubCharges;
    QLineEdit *IODues, *LocalDues, *SCDues;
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
