#include "components/reconcile/tvnDefaultReconcileError.h"

#include "components/reconcile/ReconcileActionGroup.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString NoRecords = QStringLiteral("<No Records>");
const QString Unchanged = QStringLiteral("<Unchanged>");
// Editing starts when the user types, presses F2 or double-clicks the cell; never merely because the
// selection moved onto it.
constexpr QAbstractItemView::EditTriggers TypingEditTriggers =
    QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
    QAbstractItemView::AnyKeyPressed;

QString ActionText(TReconcileAction action) {
    switch (action) {
    case raSkip: return QStringLiteral("Skip - Do not update this record");
    case raAbort: return QStringLiteral("Abort - Stop now");
    case raMerge: return QStringLiteral("Merge - Post changes to database");
    case raCorrect: return QStringLiteral("Correct - Fix the local data");
    case raCancel: return QStringLiteral("Cancel - Drop all changes");
    case raRefresh: return QStringLiteral("Refresh - Cancel and get current data");
    }
    return QString();
}

QString UpdateKindText(TUpdateKind kind) {
    switch (kind) {
    case ukModify: return QStringLiteral("Modified");
    case ukInsert: return QStringLiteral("Inserted");
    case ukDelete: return QStringLiteral("Deleted");
    }
    return QString();
}

bool SameValue(const TField& field, const QVariant& a, const QVariant& b) {
    if (a.isValid() != b.isValid())
        return false;
    return !a.isValid() || CompareFieldValues(a, b, field.DataType()) == 0;
}

}  // namespace

QString TtvnDefaultReconcileErrorForm::ValueText(const TField& field, const QVariant& value, bool assigned) {
    if (!assigned)
        return Unchanged;
    if (field.DataType() == TFieldType::ftBlob || field.DataType() == TFieldType::ftGraphic)
        return QStringLiteral("(Binary)");
    if (!value.isValid())
        return QString();
    try {
        return ConvertToFieldType(value, TFieldType::ftString).toString();
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    }
}

TtvnDefaultReconcileErrorForm::TtvnDefaultReconcileErrorForm(TClientDataSet* dataSet, TUpdateKind updateKind,
                                                             const QString& errorMessage,
                                                             const QString& errorContext, QWidget* parent)
    : QDialog(parent), dataSet_(dataSet), updateKind_(updateKind) {
    BuildLayout();
    if (dataSet_)
        FormCreate(errorMessage, errorContext);
}

TtvnDefaultReconcileErrorForm::~TtvnDefaultReconcileErrorForm() = default;

void TtvnDefaultReconcileErrorForm::BuildLayout() {
    setObjectName(QStringLiteral("ReconcileErrorForm"));
    setWindowTitle(QStringLiteral("Update Error"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(527, 333);

    IconImage = new QLabel(this);
    IconImage->setObjectName(QStringLiteral("IconImage"));
    int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    IconImage->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(iconSize));
    Label1 = new QLabel(QStringLiteral("Update Type:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    UpdateType = new QLabel(this);
    UpdateType->setObjectName(QStringLiteral("UpdateType"));
    Label2 = new QLabel(QStringLiteral("Error Message:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ErrorMsg = new QPlainTextEdit(this);
    ErrorMsg->setObjectName(QStringLiteral("ErrorMsg"));
    ErrorMsg->setReadOnly(true);
    ErrorMsg->setMaximumHeight(3 * ErrorMsg->fontMetrics().lineSpacing() + 12);

    ActionGroup = new TReconcileActionGroup(QStringLiteral(" Reconcile Action "), this);
    ActionGroup->setObjectName(QStringLiteral("ActionGroup"));

    UpdateData = CreateUpdateDataGrid(this);

    ConflictsOnly = new QCheckBox(QStringLiteral("Show conflicting fields only"), this);
    ConflictsOnly->setObjectName(QStringLiteral("ConflictsOnly"));
    ChangedOnly = new QCheckBox(QStringLiteral("Show changed fields only"), this);
    ChangedOnly->setObjectName(QStringLiteral("ChangedOnly"));
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto* head = new QHBoxLayout;
    head->addWidget(IconImage);
    head->addWidget(Label1);
    head->addWidget(UpdateType);
    head->addStretch();
    auto* message = new QVBoxLayout;
    message->addWidget(Label2);
    message->addWidget(ErrorMsg);
    auto* top = new QHBoxLayout;
    top->addLayout(message, 1);
    top->addWidget(ActionGroup);
    auto* checks = new QHBoxLayout;
    checks->addWidget(ConflictsOnly);
    checks->addWidget(ChangedOnly);
    checks->addStretch();
    checks->addWidget(BitBtn1);
    checks->addWidget(BitBtn2);
    auto* main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addLayout(top);
    main->addWidget(UpdateData, 1);
    main->addLayout(checks);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ActionGroup, &TReconcileActionGroup::Clicked, this, &TtvnDefaultReconcileErrorForm::DisplayFieldValues);
    connect(ConflictsOnly, &QCheckBox::clicked, this, &TtvnDefaultReconcileErrorForm::DisplayFieldValues);
    connect(ChangedOnly, &QCheckBox::clicked, this, &TtvnDefaultReconcileErrorForm::DisplayFieldValues);
    connect(UpdateData, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) { UpdateDataSelectCell(row, column); });
    connect(UpdateData, &QTableWidget::itemChanged, this, &TtvnDefaultReconcileErrorForm::UpdateDataSetEditText);
}

void TtvnDefaultReconcileErrorForm::FormCreate(const QString& errorMessage, const QString& errorContext) {
    bool hasCurValues = false;
    for (TField* field : dataSet_->DataFields()) {
        TReconcileFieldData data;
        data.Field = field;
        QVariant oldValue = field->OldValue();
        QVariant newValue = field->NewValue();
        QVariant curValue = field->CurValue();
        if (updateKind_ != ukDelete) {
            // The platform keeps no "unassigned": a new value counts as given when it changes something.
            bool assigned = updateKind_ == ukInsert ? newValue.isValid() : !SameValue(*field, oldValue, newValue);
            data.NewValue = ValueText(*field, newValue, assigned);
        }
        data.CurValue = ValueText(*field, curValue, curValue.isValid());
        if (updateKind_ != ukInsert)
            data.OldValue = ValueText(*field, oldValue, true);
        hasCurValues = hasCurValues || curValue.isValid();
        dataFields_.push_back(data);
    }

    QStringList titles{QStringLiteral("Field Name")};
    if (updateKind_ == ukDelete) {
        oldColIdx_ = int(titles.size());
        titles << QStringLiteral("Original Value");
    } else {
        newColIdx_ = int(titles.size());
        titles << UpdateKindText(updateKind_) + QStringLiteral(" Value");
    }
    if (hasCurValues) {
        curColIdx_ = int(titles.size());
        titles << QStringLiteral("Conflicting Value");
    }
    if (updateKind_ == ukModify) {
        oldColIdx_ = int(titles.size());
        titles << QStringLiteral("Original Value");
    }
    UpdateData->setColumnCount(int(titles.size()));
    UpdateData->setHorizontalHeaderLabels(titles);

    setWindowTitle(QStringLiteral("Update Error - %1").arg(dataSet_->Name()));
    UpdateType->setText(UpdateKindText(updateKind_));
    ErrorMsg->setPlainText(errorContext.isEmpty() ? errorMessage : errorMessage + u'\n' + errorContext);

    ConflictsOnly->setEnabled(curColIdx_ > 0);
    ConflictsOnly->setChecked(curColIdx_ > 0);
    ChangedOnly->setEnabled(newColIdx_ > 0);

    ActionGroup->AddItem(ActionText(raSkip), raSkip);
    ActionGroup->AddItem(ActionText(raCancel), raCancel);
    ActionGroup->AddItem(ActionText(raCorrect), raCorrect);
    if (curColIdx_ > 0) {
        ActionGroup->AddItem(ActionText(raRefresh), raRefresh);
        ActionGroup->AddItem(ActionText(raMerge), raMerge);
    }
    ActionGroup->SetItemIndex(0);

    UpdateData->verticalHeader()->setDefaultSectionSize(
        UpdateData->fontMetrics().boundingRect(QStringLiteral("SWgjp")).height() + 7);
}

TReconcileAction TtvnDefaultReconcileErrorForm::SelectedAction() const { return ActionGroup->SelectedAction(); }

void TtvnDefaultReconcileErrorForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    DisplayFieldValues();
}

void TtvnDefaultReconcileErrorForm::SetCell(int row, int column, const QString& text, int dataIndex) {
    SetUpdateDataCell(UpdateData, row, column, text, dataIndex);
}

void TtvnDefaultReconcileErrorForm::DisplayFieldValues() {
    if (!isVisible())
        return;
    filling_ = true;
    TReconcileAction action = SelectedAction();
    UpdateData->clearContents();
    UpdateData->setRowCount(1);
    SetCell(0, 0, NoRecords);
    for (int column = 1; column < UpdateData->columnCount(); ++column)
        SetCell(0, column, QString());

    int row = 0;
    for (size_t i = 0; i < dataFields_.size(); ++i) {
        const TReconcileFieldData& data = dataFields_[i];
        if (ConflictsOnly->isChecked() && data.CurValue == Unchanged)
            continue;
        if (ChangedOnly->isChecked() && data.NewValue == Unchanged)
            continue;
        if (row >= UpdateData->rowCount())
            UpdateData->setRowCount(row + 1);
        SetCell(row, 0, data.Field->DisplayName());
        if (newColIdx_ > 0) {
            QString shown;
            if (action == raCancel || action == raRefresh)
                shown = Unchanged;
            else if (action == raCorrect)
                shown = data.Edited ? data.EditValue : data.NewValue;
            else
                shown = data.NewValue;
            SetCell(row, newColIdx_, shown, int(i));
        }
        if (curColIdx_ > 0)
            SetCell(row, curColIdx_, data.CurValue);
        if (oldColIdx_ > 0)
            SetCell(row, oldColIdx_,
                    (action == raMerge || action == raRefresh) && data.CurValue != Unchanged ? data.CurValue
                                                                                              : data.OldValue);
        ++row;
    }
    UpdateData->setCurrentCell(0, 1);

    int others = UpdateData->columnCount() - 1;
    if (others > 0) {
        int share = (UpdateData->viewport()->width() - UpdateData->columnWidth(0)) / others - 1;
        for (int column = 1; column <= others; ++column)
            UpdateData->setColumnWidth(column, share);
    }
    filling_ = false;
    UpdateDataSelectCell(UpdateData->currentRow(), UpdateData->currentColumn());
}

void TtvnDefaultReconcileErrorForm::UpdateDataSelectCell(int, int column) {
    bool editable = newColIdx_ > 0 && column == newColIdx_ && SelectedAction() == raCorrect;
    UpdateData->setEditTriggers(editable ? TypingEditTriggers : QAbstractItemView::NoEditTriggers);
}

void TtvnDefaultReconcileErrorForm::UpdateDataSetEditText(QTableWidgetItem* item) {
    if (filling_ || !item)
        return;
    QVariant index = item->data(Qt::UserRole);
    if (!index.isValid())
        return;
    TReconcileFieldData& data = dataFields_.at(size_t(index.toInt()));
    data.EditValue = item->text();
    data.Edited = true;
}

void TtvnDefaultReconcileErrorForm::WriteCorrections() {
    for (TReconcileFieldData& data : dataFields_)
        if (data.Edited)
            data.Field->SetNewValue(data.EditValue);
}

TReconcileAction ShowReconcileErrorDialog(TClientDataSet* dataSet, TUpdateKind updateKind,
                                          const EDatabaseError& reconcileError, const QString& context) {
    TtvnDefaultReconcileErrorForm form(dataSet, updateKind, reconcileError.Message(), context,
                                       QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted)
        return raAbort;
    TReconcileAction action = form.SelectedAction();
    if (action == raCorrect)
        form.WriteCorrections();
    return action;
}

TReconcileAction TtvnDefaultReconcileErrorDialog::Execute(TClientDataSet& dataSet, TUpdateKind updateKind,
                                                          const EDatabaseError& error, const QString& context) {
    return ShowReconcileErrorDialog(&dataSet, updateKind, error, context);
}

void InstallDefaultReconcileErrorForm() {
    static TtvnDefaultReconcileErrorDialog dialog;
    SetReconcileErrorDialog(&dialog);
}
