/*
 * Turns a table's spare-field plan into labelled, data-bound controls spread over group boxes that
 * are made once and refilled on each build. Build drops the old controls, asks TSpareFields for a
 * fresh plan, makes a label and a control per entry and shows the boxes that received one. The
 * column name is kept as the control's object name; the lookup by field and the two administrator
 * commands rely on it. A command that reports a change runs Build again with the remembered
 * context and font, so the context must outlive that use.
 */
#include "records/controls/SpareFieldBoxes.h"

#include "components/edits/DBPictureEdit.h"
#include "db/login/ServiceAccount.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/controls/DBControls.h"
#include "shell/datamodule/ShellContext.h"
#include "shell/practice/SpareFields.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// Has to equal the size of Boxes, which the header writes out as 7.
constexpr int kBoxes = 7;

}  // namespace

TSpareFieldBoxes::TSpareFieldBoxes(QWidget* owner, const QString& table, TDataSource* source, int fieldsPerBox,
                                   const QString& boxPrefix)
    : QObject(owner), table_(table), source_(source), fieldsPerBox_(fieldsPerBox) {
    for (int i = 0; i < kBoxes; ++i) {
        auto* box = new QGroupBox(owner);
        box->setObjectName(boxPrefix + QString::number(i + 1));
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(6, 6, 6, 6);
        layout->setSpacing(2);
        layout->addStretch(1);
        box->hide();
        Boxes[size_t(i)] = box;
    }
}

// Removes the labels and controls but leaves the boxes, their closing stretch and the pop-up for
// the next build. target_ is reset because it may point to a control just deleted.
void TSpareFieldBoxes::Clear() {
    for (QWidget* w : controls_)
        delete w;
    for (QWidget* w : labels_)
        delete w;
    controls_.clear();
    labels_.clear();
    target_ = nullptr;
}

QWidget* TSpareFieldBoxes::MakeControl(const TSpareFieldPlan& plan, QGroupBox* box) {
    QWidget* control = nullptr;
    if (plan.kind == TSpareControlKind::YesNoList || plan.kind == TSpareControlKind::DropDownList) {
        auto* combo = new TDBComboBox(box);
        combo->MapList = true;
        combo->addItem(QString(), QString());
        // An item without a matching value stands for itself: with three items and two values, the
        // third gets its own text as its value.
        for (qsizetype i = 0; i < plan.items.size(); ++i)
            combo->addItem(plan.items.at(i), i < plan.values.size() ? plan.values.at(i) : plan.items.at(i));
        combo->SetDataSource(source_);
        combo->SetDataField(plan.fieldName);
        control = combo;
    } else {
        auto* edit = new TDBPictureEdit(box);
        if (plan.kind == TSpareControlKind::NumberEdit || plan.kind == TSpareControlKind::CurrencyEdit)
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        else
            edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        edit->SetDataSource(source_);
        edit->SetDataField(plan.fieldName);
        control = edit;
    }
    control->setObjectName(plan.fieldName);
    control->setFont(font_);
    control->setToolTip(plan.caption);
    return control;
}

void TSpareFieldBoxes::Build(TShellContext& context, const QFont& font) {
    context_ = &context;
    font_ = font;
    Clear();
    const bool administrator = IsDatabaseAdminUser(context.CurrentUserID());
    if (administrator && !popup_) {
        popup_ = new QMenu(qobject_cast<QWidget*>(parent()));
        popup_->setObjectName(QStringLiteral("SparePositionPopup"));
        QAction* position = popup_->addAction(QStringLiteral("Change Position of this Spare Field"));
        position->setObjectName(QStringLiteral("ChangePositionSpare"));
        QAction* name = popup_->addAction(QStringLiteral("Change Display Name of this Spare Field"));
        name->setObjectName(QStringLiteral("ChangeSpareDisplayName"));
        connect(position, &QAction::triggered, this, [this] { ChangePosition(target_); });
        connect(name, &QAction::triggered, this, [this] { ChangeDisplayName(target_); });
    }
    plans_ = TSpareFields(context).Plan(table_, fieldsPerBox_);
    std::array<int, kBoxes> counts{};
    for (const TSpareFieldPlan& plan : plans_) {
        // A box number outside the range goes to the nearest box, so 9 becomes 6 and -1 becomes 0;
        // the array accesses below depend on this.
        const int index = qBound(0, plan.groupBox, kBoxes - 1);
        QGroupBox* box = Boxes[size_t(index)];
        auto* layout = static_cast<QVBoxLayout*>(box->layout());
        auto* label = new QLabel(plan.caption, box);
        label->setObjectName(plan.labelName);
        label->setFont(font);
        QWidget* control = MakeControl(plan, box);
        label->setBuddy(control);
        // Before the closing stretch.
        layout->insertWidget(layout->count() - 1, label);
        // The count is read again because the label has just moved the stretch: in an empty box
        // the label goes in at 0 and the control at 1, under it.
        layout->insertWidget(layout->count() - 1, control);
        if (popup_) {
            control->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(control, &QWidget::customContextMenuRequested, this, [this, control](const QPoint& at) {
                // One menu serves all the controls, so the control is noted before the menu opens;
                // the actions read target_ only when triggered.
                target_ = control;
                popup_->popup(control->mapToGlobal(at));
            });
        }
        labels_.push_back(label);
        controls_.push_back(control);
        ++counts[size_t(index)];
    }
    for (int i = 0; i < kBoxes; ++i)
        Boxes[size_t(i)]->setVisible(counts[size_t(i)] > 0);
    DressFields();
}

// Does nothing while the data set is closed, so the call at the end of Build has no effect then.
// Columns the data set lacks are skipped.
void TSpareFieldBoxes::DressFields() {
    TDataSet* data = source_ ? source_->DataSet() : nullptr;
    if (!data || !data->Active())
        return;
    for (const TSpareFieldPlan& plan : plans_)
        if (TField* field = data->FindField(plan.fieldName); field && plan.kind == TSpareControlKind::CurrencyEdit)
            field->SetDisplayFormat(QStringLiteral("$0.00"));
}

QWidget* TSpareFieldBoxes::ControlOf(const QString& fieldName) const {
    for (QWidget* control : controls_)
        if (control->objectName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return control;
    return nullptr;
}

// Judged by the labels inside rather than by visibility, which Qt reports as false while the owner
// itself is hidden.
std::vector<QGroupBox*> TSpareFieldBoxes::ShownBoxes() const {
    std::vector<QGroupBox*> shown;
    for (QGroupBox* box : Boxes)
        if (box->findChild<QLabel*>())
            shown.push_back(box);
    return shown;
}

void TSpareFieldBoxes::ChangePosition(QWidget* control) { ChangeColumn(control, &TSpareFields::ChangeSparePosition); }

void TSpareFieldBoxes::ChangeDisplayName(QWidget* control) { ChangeColumn(control, &TSpareFields::ChangeSpareDisplayName); }

// Build deletes the control passed in, so after a successful change the caller must not use that
// pointer again.
void TSpareFieldBoxes::ChangeColumn(QWidget* control, bool (TSpareFields::*change)(const QString&, const QString&)) {
    if (!control || !context_)
        return;
    TSpareFields spare(*context_);
    spare.UserIsSysdba = [this] { return IsDatabaseAdminUser(context_->CurrentUserID()); };
    if ((spare.*change)(table_, control->objectName()))
        Build(*context_, font_);
}
