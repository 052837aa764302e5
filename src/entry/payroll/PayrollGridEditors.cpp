#include "entry/payroll/PayrollGridEditors.h"

#include "db/access/NoBDE.h"
#include "entry/payroll/PayrollDeductionAmounts.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QComboBox>
#include <QKeyEvent>

namespace {

const QString kJobClass = QStringLiteral("JOB_CLASS_CODE");
const QString kWorkDuesQty = QStringLiteral("WORKING_DUES_QTY");
const QString kBasicMonths = QStringLiteral("BASIC_MONTHS");
const QString kTotalDeduction = QStringLiteral("TOTAL_DEDUCTION_AMOUNT");

template <class F>
void ShowingErrors(F&& action) {
    try {
        action();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, mbOK);
    }
}

}  // namespace

void TStepReportingSpinner::stepBy(int steps) {
    QSpinBox::stepBy(steps);
    if (OnStep && steps != 0)
        OnStep(steps > 0);
}

void TTotalDeductionEdit::keyPressEvent(QKeyEvent* event) {
    // The space is swallowed: it stands for "the subtotal", never for a character.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        if (OnSpace)
            OnSpace();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

TPayrollGridDelegate::TPayrollGridDelegate(TDatabase& database, TDataSetModel& model, TPayrollDeductionAmounts& amounts,
                                           QObject* parent)
    : QStyledItemDelegate(parent), database_(database), model_(model), amounts_(amounts) {}

QString TPayrollGridDelegate::FieldNameAt(const QModelIndex& index) const {
    TField* field = model_.FieldForColumn(index.column());
    return field ? field->FieldName() : QString();
}

QWidget* TPayrollGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    const QString name = FieldNameAt(index);
    if (name.compare(kJobClass, Qt::CaseInsensitive) == 0) {
        auto* classes = new QComboBox(parent);
        classes->setObjectName(QStringLiteral("JobClassLookup"));
        TQuery list;
        list.SetDatabaseName(database_.DatabaseName);
        list.SetSQLText(QStringLiteral("Select JOB_CLASS_CODE, JOB_CLASS_DESCRIPTION from JOB_CLASS_CODE"));
        ShowingErrors([&] {
            list.Open();
            for (list.First(); !list.Eof(); list.Next())
                classes->addItem(list.FieldByName(QStringLiteral("JOB_CLASS_CODE"))->AsString() + QStringLiteral(" - ") +
                                         list.FieldByName(QStringLiteral("JOB_CLASS_DESCRIPTION"))->AsString(),
                                 list.FieldByName(QStringLiteral("JOB_CLASS_CODE"))->AsString());
        });
        return classes;
    }
    if (name.compare(kWorkDuesQty, Qt::CaseInsensitive) == 0) {
        auto* spinner = new TWorkDuesQtySpinner(parent);
        spinner->setObjectName(QStringLiteral("WorkDuesQtySpinner"));
        spinner->setRange(0, 99);
        spinner->OnStep = [this, spinner](bool up) {
            ShowingErrors([&] {
                TDataSet& rows = *model_.DataSource()->DataSet();
                if (!rows.IsEditing())
                    rows.Edit();
                rows.FieldByName(kWorkDuesQty)->SetAsInteger(spinner->value());
                amounts_.WorkDuesSpinnerClicked(up);
            });
        };
        return spinner;
    }
    if (name.compare(kBasicMonths, Qt::CaseInsensitive) == 0) {
        auto* spinner = new TBasicMonthsSpinner(parent);
        spinner->setObjectName(QStringLiteral("BasicMonthsSpinner"));
        spinner->setRange(0, 99);
        spinner->OnStep = [this, spinner](bool) {
            ShowingErrors([&] {
                TDataSet& rows = *model_.DataSource()->DataSet();
                if (spinner->value() == 1 && rows.FieldByName(kBasicMonths)->AsInteger() < 1 &&
                    !amounts_.BasicMonthsSpunToOne())
                    spinner->setValue(0);
            });
        };
        return spinner;
    }
    if (name.compare(kTotalDeduction, Qt::CaseInsensitive) == 0) {
        auto* edit = new TTotalDeductionEdit(parent);
        edit->setObjectName(QStringLiteral("TotalDeductionEdit"));
        edit->OnSpace = [this, edit, row = index.row()] {
            ShowingErrors([&] {
                model_.SetCurrentRow(row);
                TDataSet& rows = *model_.DataSource()->DataSet();
                if (!rows.IsEditing())
                    rows.Edit();
                // The row stays in edit mode; the editor shows the copied amount.
                TField* total = rows.FieldByName(kTotalDeduction);
                total->SetAsCurrency(amounts_.RowSubTotal());
                edit->setText(total->AsCurrency().ToString(2));
            });
        };
        return edit;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void TPayrollGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* classes = qobject_cast<QComboBox*>(editor); classes && FieldNameAt(index) == kJobClass) {
        const int at = classes->findData(index.data(Qt::EditRole).toString());
        classes->setCurrentIndex(at);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TPayrollGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* classes = qobject_cast<QComboBox*>(editor);
    auto* spinner = qobject_cast<TWorkDuesQtySpinner*>(editor);
    if (auto* months = qobject_cast<TBasicMonthsSpinner*>(editor)) {
        ShowingErrors([&] {
            model_.SetCurrentRow(index.row());
            TDataSet& rows = *model_.DataSource()->DataSet();
            if (rows.FieldByName(kBasicMonths)->AsInteger() == months->value())
                return;
            if (!rows.IsEditing())
                rows.Edit();
            rows.FieldByName(kBasicMonths)->SetAsInteger(months->value());
            if (SaveRow)
                SaveRow();
        });
        return;
    }
    if (!classes && !spinner) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    ShowingErrors([&] {
        model_.SetCurrentRow(index.row());
        TDataSet& rows = *model_.DataSource()->DataSet();
        if (!rows.IsEditing())
            rows.Edit();
        if (classes) {
            if (classes->currentIndex() < 0)
                return;
            const QString chosen = classes->currentData().toString();
            if (rows.FieldByName(kJobClass)->AsString() != chosen) {
                rows.FieldByName(kJobClass)->SetAsString(chosen);
                amounts_.JobClassChosen();
            }
        } else {
            rows.FieldByName(kWorkDuesQty)->SetAsInteger(spinner->value());
        }
        if (SaveRow)
            SaveRow();
    });
}
