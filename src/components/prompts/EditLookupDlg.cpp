/*
 * Edits or shows the rows of a lookup table in a modal grid that works directly on the caller's
 * data set. EditLookupValues asks the installed rights function first, then finds the data set,
 * borrows its BeforePost and, where needed, its read-only setting, picks the code and description
 * fields and runs the dialog. TLookupTableRestore returns what was borrowed on every way out.
 * Meanwhile posts pass through TEditLookupDlg::BeforePost, which calls the borrowed handler first;
 * the changes of a batch data set are applied after the dialog closes.
 */
#include "components/prompts/EditLookupDlg.h"

#include "components/grid/tvnDBGrid.h"
#include "components/grid/tvnDBNav.h"
#include "db/datasets/tvnDataSource.h"
#include "db/datasets/tvnSQLDataset.h"
#include "db/datasets/tvnSQLTableList.h"
#include "platform/data/DatabaseError.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <memory>

namespace {

TLookupEditRights& Rights() {
    static TLookupEditRights rights;
    return rights;
}

QString Spaced(const QString& name) { return QString(name).replace(u'_', u' '); }

// Puts the data set's state back however the dialog ends.
class TLookupTableRestore {
public:
    // Copies the handler at construction, so this object must be made before BeforePost is
    // replaced.
    TLookupTableRestore(TDataSet& ds, TClientDataSet* readOnlyTable, bool wasReadOnly)
        : ds_(ds), table_(readOnlyTable), wasReadOnly_(wasReadOnly), beforePost_(ds.BeforePost) {}
    ~TLookupTableRestore() {
        ds_.BeforePost = beforePost_;
        if (table_)
            table_->SetReadOnly(wasReadOnly_);
    }
    TLookupTableRestore(const TLookupTableRestore&) = delete;
    TLookupTableRestore& operator=(const TLookupTableRestore&) = delete;

private:
    TDataSet& ds_;
    TClientDataSet* table_;
    bool wasReadOnly_;
    TDataSetNotifyEvent beforePost_;
};

}  // namespace

void SetLookupEditRights(TLookupEditRights rights) { Rights() = std::move(rights); }

TEditLookupDlg::TEditLookupDlg(QWidget* parent) : TGetMeADatasetRecordDlg(parent) {
    setObjectName(QStringLiteral("EditLookupDlg"));
    setWindowTitle(QStringLiteral("Edit Lookup Table"));
    resize(866, 540);
    wwDBGrid1->SetReadOnly(false);
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    wwDBNavigator1 = new TtvnDBNavigator(this);
    wwDBNavigator1->setObjectName(QStringLiteral("wwDBNavigator1"));
    wwDBNavigator1->SetVisibleButtons({nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbPost, nbCancel});
    wwDBNavigator1->SetDataSource(MyDataSource);
    // Above the grid, below the top label.
    static_cast<QBoxLayout*>(layout())->insertWidget(1, wwDBNavigator1);
}

// The picker frees its data source before its child widgets go.
TEditLookupDlg::~TEditLookupDlg() { wwDBNavigator1->SetDataSource(nullptr); }

void TEditLookupDlg::BeforePost(TDataSet& dataSet) {
    if (MyBeforePostEvent)
        MyBeforePostEvent(dataSet);
    // Only new rows are completed; an existing row may be saved with either field blank. Code A1
    // without a description gives the description A1, and the other way round; with both empty
    // nothing changes.
    if (!CodeField || !DescriptionField || dataSet.State() != dsInsert)
        return;
    if (DescriptionField->AsString().isEmpty())
        DescriptionField->SetAsString(CodeField->AsString());
    else if (CodeField->AsString().isEmpty())
        CodeField->SetAsString(DescriptionField->AsString());
}

void EditLookupValues(ItvnLookupCombo* combo, TDataSet* dataSet, int width, int height, bool fixLabels,
                      const QString& title) {
    bool viewOnly = false;
    if (!Rights() || !Rights()(viewOnly))
        throw ELookupEditRefused();

    // An explicit data set wins over the combo's; with neither, the null pointer fails the cast
    // and ends in the error below.
    TDataSet* ds = dataSet ? dataSet : (combo ? combo->LookupTable() : nullptr);
    auto* sql = dynamic_cast<TtvnCustomSQLDataset*>(ds);
    if (sql)
        sql->InitTables();  // a data set not yet opened lists its tables from its statement
    if (!sql || sql->TableList().Count() == 0)
        DatabaseError(QStringLiteral("Lookup values can only be edited in an SQL data set that names its table"));

    // Declared before the restore object and so destroyed after it: the handler that captures the
    // dialog is off the data set before the dialog is freed.
    auto dialog = std::make_unique<TEditLookupDlg>();
    dialog->bbCancel->hide();
    // The combo's table is read-only for the combo's sake; here it is edited. In view-only mode the
    // table itself refuses every change, so that neither the grid nor the navigator reaches it.
    TClientDataSet* readOnlyTable = nullptr;
    bool wasReadOnly = false;
    // A passed data set with edit rights keeps its own read-only setting; in the other cases the
    // setting follows viewOnly until the function ends.
    if (!dataSet || viewOnly) {
        readOnlyTable = sql;
        wasReadOnly = sql->ReadOnly();
    }
    TLookupTableRestore restore(*ds, readOnlyTable, wasReadOnly);
    if (readOnlyTable)
        readOnlyTable->SetReadOnly(viewOnly);

    TEditLookupDlg* dlg = dialog.get();
    dlg->MyBeforePostEvent = ds->BeforePost;
    ds->BeforePost = [dlg](TDataSet& d) { dlg->BeforePost(d); };
    if (!ds->Active())
        ds->Open();
    TTableListItem* table = sql->TableList().Items(0);
    table->DeleteRules = drAlways;
    table->IgnoreTable = false;
    table->InsertRules = irAlways;
    table->SetRandomIntegerKey(false);
    table->ReturnDBValues = true;
    table->UpdateRules = urAlways;
    const QString shownTitle = title.isEmpty() ? Spaced(table->TableName) : title;

    for (TField* field : ds->Fields()) {
        if (fixLabels)
            field->SetDisplayLabel(Spaced(field->FieldName()));
        const QString upper = field->FieldName().toUpper();
        // Names match by substring and a later field overwrites an earlier one: STATE_CODE
        // followed by ZIP_CODE leaves ZIP_CODE as CodeField.
        if (upper.contains(QLatin1String("DESCRIPTION")))
            dlg->DescriptionField = field;
        if (upper.contains(QLatin1String("CODE")))
            dlg->CodeField = field;
    }
    // With a description but no code field the first column stands in: ABBREVIATION, DESCRIPTION
    // makes ABBREVIATION the CodeField.
    if (dlg->DescriptionField && !dlg->CodeField && ds->FieldCount() > 0 && ds->Fields()[0] != dlg->DescriptionField)
        dlg->CodeField = ds->Fields()[0];

    dlg->MyDataSource->SetDataSet(ds);
    if (combo) {
        QStringList columns;
        for (const QString& column : combo->Selected()) {
            // The field name is the part before the first tab, while the whole entry goes on to
            // the grid. Entries without a matching field are dropped, as are calculated and lookup
            // columns, whose values are derived.
            TField* field = ds->FindField(column.section(u'\t', 0, 0));
            if (field && field->FieldKind() != fkCalculated && field->FieldKind() != fkInternalCalc &&
                field->FieldKind() != fkLookup)
                columns << column;
        }
        dlg->wwDBGrid1->SetSelected(columns);
    } else {
        dlg->wwDBGrid1->SetSelected({});
    }

    if (viewOnly) {
        dlg->wwDBGrid1->SetReadOnly(true);
        dlg->wwDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
        dlg->wwDBNavigator1->SetVisibleButtons({nbFirst, nbPrior, nbNext, nbLast});
        dlg->MyDataSource->AutoEdit = false;
        dlg->PromptLabel->setText(QStringLiteral("Lookup values for ") + shownTitle);
        dlg->setWindowTitle(QStringLiteral("Lookup Values"));
    } else {
        dlg->PromptLabel->setText(QStringLiteral("Enter / Edit values for ") + shownTitle);
        dlg->setWindowTitle(QStringLiteral("Edit Lookup Values"));
    }
    // Zero keeps the current dimension, so 600 and 0 give 600 by 540.
    if (width != 0 || height != 0)
        dlg->resize(width != 0 ? width : dlg->width(), height != 0 ? height : dlg->height());

    // The result of exec is not read, so every way of closing leads to the same steps below.
    dlg->exec();
    dlg->MyDataSource->SetDataSet(nullptr);
    if (viewOnly) {
        if (ds->IsEditing())
            ds->Cancel();
        return;
    }
    // The restore object is still alive here, so a row posted by CheckBrowseMode goes through the
    // dialog's BeforePost and gets its missing code or description.
    if (ds->IsEditing())
        ds->CheckBrowseMode();
    if (auto* batch = dynamic_cast<TtvnBatchSQLDataset*>(ds))
        batch->ApplyChanges(0, true);
}
