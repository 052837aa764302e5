/*
 * Supplies the cell editors of the payroll grid and moves values between them and the dataset
 * behind the model. The delegate picks an editor by the column's field name, fills it from the
 * row, and on commit puts the row into edit, sets the field and calls SaveRow if one is set. Some
 * editors act before the commit: a step of the work dues spinner or a space in the total deduction
 * changes the row at once through the amounts object. Dataset work goes through one wrapper that
 * turns exceptions into message boxes, since they must not escape into Qt's event handling.
 */
#include "entry/payroll/PayrollGridEditors.h"

#include "db/access/NoBDE.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "entry/payroll/PayrollDeductionAmounts.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace {

const QString kJobClass = QStringLiteral("JOB_CLASS_CODE");
const QString kWorkDuesQty = QStringLiteral("WORKING_DUES_QTY");
const QString kBasicMonths = QStringLiteral("BASIC_MONTHS");
const QString kTotalDeduction = QStringLiteral("TOTAL_DEDUCTION_AMOUNT");
const QString kWorkPeriod = QStringLiteral("WORK_PERIOD");
const QString kDBQty = QStringLiteral("DB_QTY");
const QString kCalcBasic = QStringLiteral("CALC_BASIC");

// Runs the action and shows a failure as a message. EAbort ends it silently and must be caught
// ahead of the general handler. Whatever follows the throwing statement inside the action is
// skipped, so a failed field change is not followed by SaveRow.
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

// The base class steps first, so value() already holds the new number when OnStep runs. Typed
// digits and setValue do not pass through here and are not reported. Only the direction is passed
// on: a jump of ten steps gives one call.
void TStepReportingSpinner::stepBy(int steps) {
    QSpinBox::stepBy(steps);
    if (OnStep && steps != 0)
        OnStep(steps > 0);
}

// Only a space without modifiers counts; Shift+Space goes on to the line edit like other keys.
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

TBasicDuesExpander::TBasicDuesExpander(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("BasicDuesExpander"));
    // An editor lies on top of its cell, and without a filled background the cell's own text would
    // show through.
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 0, 0);
    layout->setSpacing(0);
    BasicDues = new QLabel(this);
    BasicDues->setObjectName(QStringLiteral("BasicDues"));
    BasicDues->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(BasicDues, 1);
    ExpandButton = new QToolButton(this);
    ExpandButton->setObjectName(QStringLiteral("ExpandButton"));
    ExpandButton->setText(QStringLiteral("+"));
    ExpandButton->setToolTip(QStringLiteral("Expand to view sub-charges"));
    // The button takes no focus, so a click on it leaves the keyboard focus where it was.
    ExpandButton->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(ExpandButton);
    setFocusPolicy(Qt::StrongFocus);

    // As a popup the frame is a window of its own, not clipped to the small cell, and Qt closes it
    // on a click outside. Its parent is still the expander, which deletes it.
    SubCharges = new QFrame(this, Qt::Popup);
    SubCharges->setObjectName(QStringLiteral("SubCharges"));
    SubCharges->setFrameShape(QFrame::StyledPanel);
    auto* parts = new QFormLayout(SubCharges);
    auto part = [&](const char* name, const char* caption) {
        auto* edit = new QLineEdit(SubCharges);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        parts->addRow(QString::fromLatin1(caption), edit);
        return edit;
    };
    IODues = part("IODues", "IO Dues");
    LocalDues = part("LocalDues", "Local Dues");
    SCDues = part("SCDues", "SC Dues");
    connect(ExpandButton, &QToolButton::clicked, this, [this] { Expand(); });
}

// The total is added up from the three parts, so the cell and the popup cannot disagree: 10.00,
// 20.00 and 2.50 show as 32.50.
void TBasicDuesExpander::SetParts(TMoney io, TMoney local, TMoney systemCouncil) {
    IODues->setText(io.ToString(2));
    LocalDues->setText(local.ToString(2));
    SCDues->setText(systemCouncil.ToString(2));
    BasicDues->setText((io + local + systemCouncil).ToString(2));
}

// The popup is a window and needs screen coordinates; the point at x 0 and y height() is the lower
// left corner of the cell, so the frame opens right below it.
void TBasicDuesExpander::Expand() {
    SubCharges->adjustSize();
    SubCharges->move(mapToGlobal(QPoint(0, height())));
    SubCharges->show();
}

TPayrollGridDelegate::TPayrollGridDelegate(TDatabase& database, TDataSetModel& model, TPayrollDeductionAmounts& amounts,
                                           QObject* parent)
    : QStyledItemDelegate(parent), database_(database), model_(model), amounts_(amounts) {}

// A column without a field gives an empty name, which matches none of the special columns and so
// ends in Qt's standard handling.
QString TPayrollGridDelegate::FieldNameAt(const QModelIndex& index) const {
    TField* field = model_.FieldForColumn(index.column());
    return field ? field->FieldName() : QString();
}

// The type created here decides how setEditorData and setModelData treat the editor later, so a
// new kind of editor has to be handled in all three. The editor belongs to the parent widget.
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
            // The text shows code and description, while the item's data holds the code alone;
            // loading and storing use the data. If the query fails, the message is shown and the
            // box is returned with the items read so far.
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
        // Each step is stored at once, because the quantity must be in the row before the amounts
        // object is told of the click. It is written to the dataset's current row, which has to be
        // the one being edited.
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
        // Only a step that arrives at 1 while the row holds less than 1 needs consent. With 0
        // stored, a step up asks, and a refusal puts the spinner back to 0; with 3 stored,
        // stepping down to 1 asks nothing. setValue does not trigger OnStep again, and the row
        // itself is written at commit.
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
    if (name.compare(kCalcBasic, Qt::CaseInsensitive) == 0)
        return new TBasicDuesExpander(parent);
    if (name.compare(kWorkPeriod, Qt::CaseInsensitive) == 0) {
        auto* spin = new TtvnDBPeriodSpin(parent);
        spin->setObjectName(QStringLiteral("WorkPeriodSpin"));
        spin->SetPeriodType(ptMonthly);
        return spin;
    }
    if (name.compare(kDBQty, Qt::CaseInsensitive) == 0) {
        // A plain spin box has no type of its own to recognize, so setModelData finds this one by
        // its field name.
        auto* spin = new QSpinBox(parent);
        spin->setObjectName(QStringLiteral("DBQtySpin"));
        spin->setRange(0, 99);
        return spin;
    }
    if (name.compare(kTotalDeduction, Qt::CaseInsensitive) == 0) {
        auto* edit = new TTotalDeductionEdit(parent);
        edit->setObjectName(QStringLiteral("TotalDeductionEdit"));
        // The row number is copied because the index is only valid during this call, while the
        // space may be pressed much later.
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

// Fills the editors that Qt's standard handling cannot: the dues parts, the period and the job
// class. The others fall through to the base class at the end.
void TPayrollGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* expander = qobject_cast<TBasicDuesExpander*>(editor)) {
        ShowingErrors([&] {
            // Reading a row without moving to it is done through TClientDataSet, so with another
            // kind of dataset the expander stays blank. Model rows count from 0 and records from
            // 1, hence the + 1 below.
            auto* rows = dynamic_cast<TClientDataSet*>(model_.DataSource()->DataSet());
            if (!rows)
                return;
            // The row drawn, without moving to it.
            rows->PeekRecord(index.row() + 1, [&] {
                auto part = [&](const char* name) { return rows->FieldByName(QString::fromLatin1(name))->AsCurrency(); };
                expander->SetParts(part("BASIC_IO_DUES"), part("BASIC_LOCAL_DUES"), part("BASIC_SC_DUES"));
            });
        });
        return;
    }
    if (auto* period = qobject_cast<TtvnDBPeriodSpin*>(editor)) {
        ShowingErrors([&] {
            const QDate date = index.data(Qt::EditRole).toDate();
            // A row without a date clears the spinner, and setModelData takes empty text as no
            // change, so opening and leaving such a cell stores nothing.
            if (date.isValid())
                period->SetPeriodDate(date);
            else
                period->clear();
        });
        return;
    }
    if (auto* classes = qobject_cast<QComboBox*>(editor); classes && FieldNameAt(index) == kJobClass) {
        // A code that is not in the list gives -1, which leaves the box without a selection;
        // setModelData then keeps the row's code as it is.
        const int at = classes->findData(index.data(Qt::EditRole).toString());
        classes->setCurrentIndex(at);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

// Writes the edited value back. The order of the tests matters: editors with rules of their own
// return early, the rest go to the base class, and only the job class box and the work dues
// spinner reach the last block. The row is made current before it is changed, since field access
// works on the current record.
void TPayrollGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* classes = qobject_cast<QComboBox*>(editor);
    auto* spinner = qobject_cast<TWorkDuesQtySpinner*>(editor);
    if (qobject_cast<TBasicDuesExpander*>(editor))
        return;  // the basic dues are the sum of their parts, never typed
    if (auto* period = qobject_cast<TtvnDBPeriodSpin*>(editor)) {
        // The period's end date is stored; a cleared period leaves the row's as it was.
        ShowingErrors([&] {
            if (period->text().isEmpty())
                return;
            // Read first: putting the row into edit shows the stored value in the editor again.
            const QDate chosen = period->PeriodDate();
            model_.SetCurrentRow(index.row());
            TDataSet& rows = *model_.DataSource()->DataSet();
            // An unchanged period returns before Edit, so passing through the cell neither puts
            // the row into edit nor saves it.
            if (rows.FieldByName(kWorkPeriod)->AsDate() == chosen)
                return;
            if (!rows.IsEditing())
                rows.Edit();
            rows.FieldByName(kWorkPeriod)->SetAsDate(chosen);
            if (SaveRow)
                SaveRow();
        });
        return;
    }
    if (FieldNameAt(index).compare(kDBQty, Qt::CaseInsensitive) == 0) {
        if (auto* quantity = qobject_cast<QSpinBox*>(editor)) {
            ShowingErrors([&] {
                // Read first: putting the row into edit shows the stored value in the editor again.
                const int wanted = quantity->value();
                model_.SetCurrentRow(index.row());
                TDataSet& rows = *model_.DataSource()->DataSet();
                // Null is kept apart from 0: a row without a quantity gets 0 stored when the
                // editor closes on 0, while a stored 0 is left alone.
                if (!rows.FieldByName(kDBQty)->IsNull() && rows.FieldByName(kDBQty)->AsInteger() == wanted)
                    return;
                if (!rows.IsEditing())
                    rows.Edit();
                // Its change prices the death benefits.
                rows.FieldByName(kDBQty)->SetAsInteger(wanted);
                if (SaveRow)
                    SaveRow();
            });
            return;
        }
    }
    if (auto* months = qobject_cast<TBasicMonthsSpinner*>(editor)) {
        ShowingErrors([&] {
            model_.SetCurrentRow(index.row());
            TDataSet& rows = *model_.DataSource()->DataSet();
            // A commit without a change stops here, before the row is put into edit or saved.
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
    // Editors without special storing, such as the total deduction edit, are written through the
    // model by Qt.
    if (!classes && !spinner) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    ShowingErrors([&] {
        if (classes && classes->currentIndex() < 0)
            return;
        // Read first: putting the row into edit shows the stored value in the editor again.
        const QString chosen = classes ? classes->currentData().toString() : QString();
        const int quantity = spinner ? spinner->value() : 0;
        model_.SetCurrentRow(index.row());
        TDataSet& rows = *model_.DataSource()->DataSet();
        if (!rows.IsEditing())
            rows.Edit();
        if (classes) {
            // Only a different code calls JobClassChosen, so confirming the same class does not
            // run its follow-up again. The code is set first, so the row already holds it by then.
            if (rows.FieldByName(kJobClass)->AsString() != chosen) {
                rows.FieldByName(kJobClass)->SetAsString(chosen);
                amounts_.JobClassChosen();
            }
        } else {
            // Typed digits never reach OnStep, so the quantity is stored here as well; after a
            // step this writes the same number again.
            rows.FieldByName(kWorkDuesQty)->SetAsInteger(quantity);
        }
        if (SaveRow)
            SaveRow();
    });
}
