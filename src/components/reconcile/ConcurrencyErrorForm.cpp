/*
 * Builds the conflict dialog on top of TUpdateErrorForm. The constructor lays out the inherited
 * controls, then FormCreate turns the conflict into one row per data field, chooses the grid
 * columns and offers the actions that fit. The base form's Run shows the dialog and calls back
 * into Shows, OldCellText and WriteCorrection while it fills the grid and applies corrections.
 */
#include "components/reconcile/ConcurrencyErrorForm.h"

#include "components/reconcile/ReconcileActionGroup.h"
#include "platform/StringListValues.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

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

// Names match without regard to case and the first entry wins. An empty result means the field is
// not listed, which keeps it apart from every real error kind.
std::optional<TPostError> BadFieldKind(const TBadFieldList& badFields, const QString& name) {
    for (const TBadField& bad : badFields)
        if (bad.FieldName.compare(name, Qt::CaseInsensitive) == 0)
            return bad.PostError;
    return std::nullopt;
}

}  // namespace

// The three aliases can be bound here because the base constructor has already created the
// controls. Without a local data set no rows, columns or actions are added, and SelectedAction
// then yields raAbort.
TConcurrencyErrorForm::TConcurrencyErrorForm(const TConcurrencyConflict& conflict, QWidget* parent)
    : TUpdateErrorForm(parent), Label3(ErrorLabel), OKBtn(OKButton), CancelBtn(CancelButton), conflict_(conflict) {
    BuildLayout();
    if (conflict_.LocalDataSet)
        FormCreate();
}

TConcurrencyErrorForm::~TConcurrencyErrorForm() = default;

void TConcurrencyErrorForm::BuildLayout() {
    setObjectName(QStringLiteral("ConcurrencyErrorForm"));
    resize(527, 311);
    UpdateType->setText(QStringLiteral("Modified"));
    QFont bold = UpdateType->font();
    bold.setBold(true);
    UpdateType->setFont(bold);
    Label3->setObjectName(QStringLiteral("Label3"));
    // Hidden widgets take no room in the layout, so the grid moves up into their place.
    Label3->hide();
    ErrorMsg->hide();
    UpdateData->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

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
    main->addLayout(UpdateTypeRow());
    main->addWidget(Label3);
    main->addWidget(ErrorMsg);
    main->addWidget(UpdateData, 1);
    main->addLayout(bottom);
}

void TConcurrencyErrorForm::FormCreate() {
    TDataSet& dataSet = *conflict_.LocalDataSet;
    bool deleted = conflict_.PostError.Contains(peRecordDeleted);
    bool anyServerValue = false;
    for (TField* field : dataSet.DataFields()) {
        TConcurrencyFieldData data;
        data.Field = field;
        // For a deleted record the user's value stays blank.
        if (!deleted)
            data.NewValue = field->Text();
        // A server value counts as present when its name is listed, even if the value is empty.
        // Otherwise the user's value stands in for it, and the field gets no error kind.
        qsizetype line = IndexOfName(conflict_.ServerFieldValues, field->FieldName());
        if (line >= 0) {
            data.CurValue = ValueOfName(conflict_.ServerFieldValues, field->FieldName());
            data.PostError = BadFieldKind(conflict_.BadFields, field->FieldName());
            anyServerValue = true;
        } else {
            data.CurValue = data.NewValue;
        }
        // Old values are looked up by the field's index, not by the loop's position; an index
        // outside the list leaves the old value unset.
        int position = field->Index();
        if (position >= 0 && position < conflict_.OldFieldValues.size())
            data.OldValue = conflict_.OldFieldValues[position];
        Rows().push_back(data);
    }

    QStringList titles{QStringLiteral("Field Name"), QStringLiteral(" Your Value")};
    // Column 0 holds the field names, so index 0 can stand for "no such column". With server
    // values the old value lands in column 3, without them in column 2.
    int curColumn = 0;
    if (anyServerValue) {
        curColumn = 2;
        titles << QStringLiteral("Current Server Value");
    }
    const int oldColumn = int(titles.size());
    titles << QStringLiteral("Original Server Value");
    SetColumns(titles, 1, curColumn, oldColumn);

    setWindowTitle(QStringLiteral("Update Error - %1").arg(dataSet.Name()));

    // Needs SetColumns to have run, since it asks for the current-value column.
    ConflictsOnly->setEnabled(CurColIdx() > 0);
    // The rules preset the filters. setChecked does not emit clicked, so nothing is drawn yet; the
    // first show fills the grid.
    if (conflict_.ReconcileRules == rrAlertConflictOnly) {
        ConflictsOnly->setEnabled(true);
        ConflictsOnly->setChecked(true);
    } else if (conflict_.ReconcileRules == rrAlertAlways) {
        ChangedOnly->setEnabled(true);
        ChangedOnly->setChecked(true);
    }

    ActionGroup->AddItem(ActionName(raCancel), raCancel);
    ActionGroup->AddItem(ActionName(raCorrect), raCorrect);
    // Refresh and Merge need server values, so they are offered only when that column exists.
    if (CurColIdx() > 0) {
        ActionGroup->AddItem(ActionName(raRefresh), raRefresh);
        ActionGroup->AddItem(ActionName(raMerge), raMerge);
    }
    // Items are in the order Cancel, Correct, Refresh, Merge: with four, index 3 preselects Merge;
    // with two, index 1 preselects Correct.
    ActionGroup->SetItemIndex(ActionGroup->Count() >= 4 ? 3 : ActionGroup->Count() - 1);
}

// When both boxes are ticked the conflict filter decides, being the stricter. A field without an
// error kind passes only while both are clear.
bool TConcurrencyErrorForm::Shows(const TUpdateErrorFieldData& data) const {
    if (ConflictsOnly->isChecked() && data.PostError != peCurrentFieldChange)
        return false;
    if (ChangedOnly->isChecked() && data.PostError != peDiffFieldChange && data.PostError != peCurrentFieldChange)
        return false;
    return true;
}

// With an old value "A" and a current value "B", Refresh shows "B" and every other action shows
// "A".
QString TConcurrencyErrorForm::OldCellText(TReconcileAction action, const TUpdateErrorFieldData& data) const {
    return action == raRefresh && data.CurValue != data.OldValue ? data.CurValue : data.OldValue;
}

// Writes straight into the data set's field, which the row only points to, so the data set must
// outlive the dialog.
void TConcurrencyErrorForm::WriteCorrection(TUpdateErrorFieldData& data) { data.Field->SetText(data.EditValue); }

TReconcileAction TConcurrencyErrorFormDialog::Execute(const TConcurrencyConflict& conflict) {
    TConcurrencyErrorForm form(conflict, QApplication::activeWindow());
    return form.Run();
}

void InstallConcurrencyErrorForm() {
    // Static, so that the registered pointer stays valid after this function returns.
    static TConcurrencyErrorFormDialog dialog;
    SetConcurrencyErrorDialog(&dialog);
}
