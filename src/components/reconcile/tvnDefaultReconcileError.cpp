/*
 * Turns the field values of one failed record into display text and runs the modal dialog that
 * asks for an action. The constructor lays out the shared controls, then FormCreate fills the rows
 * once and, from the kind of update and the values found, picks the columns, filters and actions.
 * After that the base form calls Shows, OldCellText and WriteCorrection on those rows. A missing
 * value is recognised by its text, UnchangedText(), so the rows must be filled through ValueText.
 * The rows point to the data set's fields, so the data set has to outlive the dialog.
 */
#include "components/reconcile/tvnDefaultReconcileError.h"

#include "components/reconcile/ReconcileActionGroup.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DatabaseError.h"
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

// Validity is compared first, so CompareFieldValues gets two valid values or is not called. Two
// invalid values are the same; an invalid and a valid one differ.
bool SameValue(const TField& field, const QVariant& a, const QVariant& b) {
    if (a.isValid() != b.isValid())
        return false;
    return !a.isValid() || CompareFieldValues(a, b, field.DataType()) == 0;
}

}  // namespace

// The order of the tests matters: an unchanged binary field shows as unchanged, and an assigned
// one as "(Binary)" even when its value is null.
QString TtvnDefaultReconcileErrorForm::ValueText(const TField& field, const QVariant& value, bool assigned) {
    if (!assigned)
        return UnchangedText();
    if (field.DataType() == TFieldType::ftBlob || field.DataType() == TFieldType::ftGraphic)
        return QStringLiteral("(Binary)");
    // An assigned null shows as a blank cell, which keeps it apart from a value that was not
    // given.
    if (!value.isValid())
        return QString();
    // The conversion error ends here as cell text; otherwise one bad value would stop the whole
    // dialog from being built.
    try {
        return ConvertToFieldType(value, TFieldType::ftString).toString();
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    }
}

// Label2, BitBtn1 and BitBtn2 only point to controls of the base form, which is constructed before
// them. Without a data set the form gets its layout but no rows, columns or actions.
TtvnDefaultReconcileErrorForm::TtvnDefaultReconcileErrorForm(TClientDataSet* dataSet, TUpdateKind updateKind,
                                                             const QString& errorMessage,
                                                             const QString& errorContext, QWidget* parent)
    : TUpdateErrorForm(parent),
      Label2(ErrorLabel),
      BitBtn1(OKButton),
      BitBtn2(CancelButton),
      dataSet_(dataSet),
      updateKind_(updateKind) {
    BuildLayout();
    if (dataSet_)
        FormCreate(errorMessage, errorContext);
}

TtvnDefaultReconcileErrorForm::~TtvnDefaultReconcileErrorForm() = default;

void TtvnDefaultReconcileErrorForm::BuildLayout() {
    setObjectName(QStringLiteral("ReconcileErrorForm"));
    resize(527, 333);
    Label2->setObjectName(QStringLiteral("Label2"));
    // Room for three lines of text plus 12 pixels; the height gained goes to the grid, which has
    // the stretch in the main layout.
    ErrorMsg->setMaximumHeight(3 * ErrorMsg->fontMetrics().lineSpacing() + 12);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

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
    main->addLayout(UpdateTypeRow());
    main->addLayout(top);
    main->addWidget(UpdateData, 1);
    main->addLayout(checks);
}

void TtvnDefaultReconcileErrorForm::FormCreate(const QString& errorMessage, const QString& errorContext) {
    bool hasCurValues = false;
    for (TField* field : dataSet_->DataFields()) {
        TReconcileFieldData data;
        data.Field = field;
        QVariant oldValue = field->OldValue();
        QVariant newValue = field->NewValue();
        QVariant curValue = field->CurValue();
        // A deletion has no new value, so NewValue stays empty there. For a modification, old 5
        // and new 5 give the unchanged text, while old 5 and new null give a blank, since the user
        // cleared the field.
        if (updateKind_ != ukDelete) {
            // The platform keeps no "unassigned": a new value counts as given when it changes something.
            bool assigned = updateKind_ == ukInsert ? newValue.isValid() : !SameValue(*field, oldValue, newValue);
            data.NewValue = ValueText(*field, newValue, assigned);
        }
        // An invalid current value counts as not reported and gets the unchanged text, which the
        // conflict filter looks for.
        data.CurValue = ValueText(*field, curValue, curValue.isValid());
        // The first-read value is always passed as assigned, so a null shows blank. An inserted
        // record has none.
        if (updateKind_ != ukInsert)
            data.OldValue = ValueText(*field, oldValue, true);
        hasCurValues = hasCurValues || curValue.isValid();
        Rows().push_back(data);
    }

    QStringList titles{QStringLiteral("Field Name")};
    // Each index is the size of the title list just before its title is added. Column 0 is the
    // field name, so 0 can mean absent. A modification with conflicts gives new 1, current 2, old
    // 3; without conflicts new 1, current 0, old 2; a deletion with conflicts old 1, current 2,
    // new 0.
    int newColumn = 0, curColumn = 0, oldColumn = 0;
    if (updateKind_ == ukDelete) {
        oldColumn = int(titles.size());
        titles << QStringLiteral("Original Value");
    } else {
        newColumn = int(titles.size());
        titles << UpdateKindText(updateKind_) + QStringLiteral(" Value");
    }
    if (hasCurValues) {
        curColumn = int(titles.size());
        titles << QStringLiteral("Conflicting Value");
    }
    if (updateKind_ == ukModify) {
        oldColumn = int(titles.size());
        titles << QStringLiteral("Original Value");
    }
    SetColumns(titles, newColumn, curColumn, oldColumn);

    setWindowTitle(QStringLiteral("Update Error - %1").arg(dataSet_->Name()));
    UpdateType->setText(UpdateKindText(updateKind_));
    ErrorMsg->setPlainText(errorContext.isEmpty() ? errorMessage : errorMessage + u'\n' + errorContext);

    // These lines read the column indexes, so they come after SetColumns. With no current value in
    // any row the conflict filter would hide them all, so it is then switched off and disabled;
    // otherwise the dialog opens with only the conflicting fields.
    ConflictsOnly->setEnabled(CurColIdx() > 0);
    ConflictsOnly->setChecked(CurColIdx() > 0);
    ChangedOnly->setEnabled(NewColIdx() > 0);

    ActionGroup->AddItem(ActionText(raSkip), raSkip);
    ActionGroup->AddItem(ActionText(raCancel), raCancel);
    ActionGroup->AddItem(ActionText(raCorrect), raCorrect);
    // Refresh and merge are offered only when at least one field came with a current database
    // value.
    if (CurColIdx() > 0) {
        ActionGroup->AddItem(ActionText(raRefresh), raRefresh);
        ActionGroup->AddItem(ActionText(raMerge), raMerge);
    }
    // Skip, added first, is the preselected action.
    ActionGroup->SetItemIndex(0);
}

// With both filters checked a row must pass both, so it needs a conflicting value and a changed
// one.
bool TtvnDefaultReconcileErrorForm::Shows(const TUpdateErrorFieldData& data) const {
    if (ConflictsOnly->isChecked() && data.CurValue == UnchangedText())
        return false;
    if (ChangedOnly->isChecked() && data.NewValue == UnchangedText())
        return false;
    return true;
}

// With 5 first read and 7 now in the database, merge and refresh show 7 and the other actions 5. A
// field without a current value shows the first-read value under every action.
QString TtvnDefaultReconcileErrorForm::OldCellText(TReconcileAction action, const TUpdateErrorFieldData& data) const {
    return (action == raMerge || action == raRefresh) && data.CurValue != UnchangedText() ? data.CurValue
                                                                                           : data.OldValue;
}

void TtvnDefaultReconcileErrorForm::WriteCorrection(TUpdateErrorFieldData& data) { data.Field->SetNewValue(data.EditValue); }

TReconcileAction ShowReconcileErrorDialog(TClientDataSet* dataSet, TUpdateKind updateKind,
                                          const EDatabaseError& reconcileError, const QString& context) {
    TtvnDefaultReconcileErrorForm form(dataSet, updateKind, reconcileError.Message(), context,
                                       QApplication::activeWindow());
    return form.Run();
}

TReconcileAction TtvnDefaultReconcileErrorDialog::Execute(TClientDataSet& dataSet, TUpdateKind updateKind,
                                                          const EDatabaseError& error, const QString& context) {
    return ShowReconcileErrorDialog(&dataSet, updateKind, error, context);
}

// The static object lives until the program ends, so the pointer handed over stays valid, and a
// repeated call passes the same object again.
void InstallDefaultReconcileErrorForm() {
    static TtvnDefaultReconcileErrorDialog dialog;
    SetReconcileErrorDialog(&dialog);
}
