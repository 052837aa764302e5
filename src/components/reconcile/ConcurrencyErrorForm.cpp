#include "components/reconcile/ConcurrencyErrorForm.h"

#include "components/reconcile/ReconcileActionGroup.h"
#include "platform/StringListValues.h"
#include "platform/data/DataSet.h"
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

QString ActionName(TReconcileAction action) {
    switch (action) {
    case raSkip: return QStringLiteral("Skip");
    case raAbort: return QStringLiteral("Abort");
    case raMerge: return QStringLiteral("Merge");
    case raCorrect: return QStringLiteral("Correct");
    case raCancel: return QStringLiteral("Cancel");
    case raRefresh: return QStringLiteral("Refresh");
    }
    return QString();
}

std::optional<TPostError> BadFieldKind(const TBadFieldList& badFields, const QString& name) {
    for (const TBadField& bad : badFields)
        if (bad.FieldName.compare(name, Qt::CaseInsensitive) == 0)
            return bad.PostError;
    return std::nullopt;
}

}  // namespace

TConcurrencyErrorForm::TConcurrencyErrorForm(const TConcurrencyConflict& conflict, QWidget* parent)
    : QDialog(parent), conflict_(conflict) {
    BuildLayout();
    if (conflict_.LocalDataSet)
        FormCreate();
}

TConcurrencyErrorForm::~TConcurrencyErrorForm() = default;

void TConcurrencyErrorForm::BuildLayout() {
    setObjectName(QStringLiteral("ConcurrencyErrorForm"));
    setWindowTitle(QStringLiteral("Update Error"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(527, 311);

    IconImage = new QLabel(this);
    IconImage->setObjectName(QStringLiteral("IconImage"));
    int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    IconImage->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(iconSize));
    Label1 = new QLabel(QStringLiteral("Update Type:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    UpdateType = new QLabel(QStringLiteral("Modified"), this);
    UpdateType->setObjectName(QStringLiteral("UpdateType"));
    QFont bold = UpdateType->font();
    bold.setBold(true);
    UpdateType->setFont(bold);
    Label3 = new QLabel(QStringLiteral("Error Message:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->hide();
    ErrorMsg = new QPlainTextEdit(this);
    ErrorMsg->setObjectName(QStringLiteral("ErrorMsg"));
    ErrorMsg->setReadOnly(true);
    ErrorMsg->hide();

    UpdateData = CreateUpdateDataGrid(this);
    UpdateData->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    ActionGroup = new TReconcileActionGroup(QStringLiteral(" Reconcile Action "), this);
    ActionGroup->setObjectName(QStringLiteral("ActionGroup"));
    ConflictsOnly = new QCheckBox(QStringLiteral("Show conflicting fields only"), this);
    ConflictsOnly->setObjectName(QStringLiteral("ConflictsOnly"));
    ChangedOnly = new QCheckBox(QStringLiteral("Show changed fields only"), this);
    ChangedOnly->setObjectName(QStringLiteral("ChangedOnly"));
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto* head = new QHBoxLayout;
    head->addWidget(IconImage);
    head->addWidget(Label1);
    head->addWidget(UpdateType);
    head->addStretch();
    auto* checks = new QVBoxLayout;
    checks->addWidget(ConflictsOnly);
    checks->addWidget(ChangedOnly);
    checks->addStretch();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ActionGroup);
    bottom->addLayout(checks);
    bottom->addStretch();
    bottom->addLayout(buttons);
    auto* main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(Label3);
    main->addWidget(ErrorMsg);
    main->addWidget(UpdateData, 1);
    main->addLayout(bottom);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ActionGroup, &TReconcileActionGroup::Clicked, this, &TConcurrencyErrorForm::DisplayFieldValues);
    connect(ConflictsOnly, &QCheckBox::clicked, this, &TConcurrencyErrorForm::DisplayFieldValues);
    connect(ChangedOnly, &QCheckBox::clicked, this, &TConcurrencyErrorForm::DisplayFieldValues);
    connect(UpdateData, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) { UpdateDataSelectCell(row, column); });
    connect(UpdateData, &QTableWidget::itemChanged, this, &TConcurrencyErrorForm::UpdateDataSetEditText);
}

void TConcurrencyErrorForm::FormCreate() {
    TDataSet& dataSet = *conflict_.LocalDataSet;
    bool deleted = conflict_.PostError.Contains(peRecordDeleted);
    bool anyServerValue = false;
    for (TField* field : dataSet.DataFields()) {
        TConcurrencyFieldData data;
        data.Field = field;
        if (!deleted)
            data.NewValue = field->Text();
        qsizetype line = IndexOfName(conflict_.ServerFieldValues, field->FieldName());
        if (line >= 0) {
            data.CurValue = ValueOfName(conflict_.ServerFieldValues, field->FieldName());
            data.PostError = BadFieldKind(conflict_.BadFields, field->FieldName());
            anyServerValue = true;
        } else {
            data.CurValue = data.NewValue;
        }
        int position = field->Index();
        if (position >= 0 && position < conflict_.OldFieldValues.size())
            data.OldValue = conflict_.OldFieldValues[position];
        dataFields_.push_back(data);
    }

    QStringList titles{QStringLiteral("Field Name"), QStringLiteral(" Your Value")};
    newColIdx_ = 1;
    if (anyServerValue) {
        curColIdx_ = 2;
        titles << QStringLiteral("Current Server Value");
    }
    oldColIdx_ = int(titles.size());
    titles << QStringLiteral("Original Server Value");
    UpdateData->setColumnCount(int(titles.size()));
    UpdateData->setHorizontalHeaderLabels(titles);

    setWindowTitle(QStringLiteral("Update Error - %1").arg(dataSet.Name()));

    ConflictsOnly->setEnabled(curColIdx_ > 0);
    if (conflict_.ReconcileRules == rrAlertConflictOnly) {
        ConflictsOnly->setEnabled(true);
        ConflictsOnly->setChecked(true);
    } else if (conflict_.ReconcileRules == rrAlertAlways) {
        ChangedOnly->setEnabled(true);
        ChangedOnly->setChecked(true);
    }

    ActionGroup->AddItem(ActionName(raCancel), raCancel);
    ActionGroup->AddItem(ActionName(raCorrect), raCorrect);
    if (curColIdx_ > 0) {
        ActionGroup->AddItem(ActionName(raRefresh), raRefresh);
        ActionGroup->AddItem(ActionName(raMerge), raMerge);
    }
    ActionGroup->SetItemIndex(ActionGroup->Count() >= 4 ? 3 : ActionGroup->Count() - 1);

    UpdateData->verticalHeader()->setDefaultSectionSize(
        UpdateData->fontMetrics().boundingRect(QStringLiteral("SWgjp")).height() + 7);
}

TReconcileAction TConcurrencyErrorForm::SelectedAction() const { return ActionGroup->SelectedAction(); }

void TConcurrencyErrorForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    DisplayFieldValues();
}

bool TConcurrencyErrorForm::Passes(const TConcurrencyFieldData& data) const {
    if (ConflictsOnly->isChecked() && data.PostError != peCurrentFieldChange)
        return false;
    if (ChangedOnly->isChecked() && data.PostError != peDiffFieldChange && data.PostError != peCurrentFieldChange)
        return false;
    return true;
}

void TConcurrencyErrorForm::SetCell(int row, int column, const QString& text, int dataIndex) {
    SetUpdateDataCell(UpdateData, row, column, text, dataIndex);
}

void TConcurrencyErrorForm::DisplayFieldValues() {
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
        const TConcurrencyFieldData& data = dataFields_[i];
        if (!Passes(data))
            continue;
        if (row >= UpdateData->rowCount())
            UpdateData->setRowCount(row + 1);
        SetCell(row, 0, data.Field->DisplayName());
        QString yours;
        if (action == raCorrect)
            yours = data.Edited ? data.EditValue : data.NewValue;
        else if (action == raCancel || action == raRefresh)
            yours = Unchanged;
        else
            yours = data.NewValue;
        SetCell(row, newColIdx_, yours, int(i));
        if (curColIdx_ > 0)
            SetCell(row, curColIdx_, data.CurValue);
        SetCell(row, oldColIdx_,
                action == raRefresh && data.CurValue != data.OldValue ? data.CurValue : data.OldValue);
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

void TConcurrencyErrorForm::UpdateDataSelectCell(int, int column) {
    bool editable = column == newColIdx_ && SelectedAction() == raCorrect;
    UpdateData->setEditTriggers(editable ? TypingEditTriggers : QAbstractItemView::NoEditTriggers);
}

void TConcurrencyErrorForm::UpdateDataSetEditText(QTableWidgetItem* item) {
    if (filling_ || !item)
        return;
    QVariant index = item->data(Qt::UserRole);
    if (!index.isValid())
        return;
    TConcurrencyFieldData& data = dataFields_.at(size_t(index.toInt()));
    data.EditValue = item->text();
    data.Edited = true;
}

void TConcurrencyErrorForm::WriteCorrections() {
    for (TConcurrencyFieldData& data : dataFields_)
        if (data.Edited)
            data.Field->SetText(data.EditValue);
}

TReconcileAction TConcurrencyErrorFormDialog::Execute(const TConcurrencyConflict& conflict) {
    TConcurrencyErrorForm form(conflict, QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted)
        return raAbort;
    TReconcileAction action = form.SelectedAction();
    if (action == raCorrect)
        form.WriteCorrections();
    return action;
}

void InstallConcurrencyErrorForm() {
    static TConcurrencyErrorFormDialog dialog;
    SetConcurrencyErrorDialog(&dialog);
}
