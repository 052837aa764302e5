/*
 * A list form over the report batch table that can also run the selected batch. One data set reads
 * the whole list and the other a single definition by its code; the form owns both and the list
 * viewer only points to them. After a run the list is read again, and the Run button follows the
 * selection throughout.
 */
#include "activities/reportbatch/AutoReportChoice.h"

#include "activities/definitions/DefinitionList.h"
#include "activities/reportbatch/AutoReportRun.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnSQLDataset.h"
#include "entry/arrears/EntryRunScreen.h"
#include "framework/controls/tvnDBListView.h"
#include "platform/data/DatabaseError.h"

#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

TCustomAutoReportChoiceForm::TCustomAutoReportChoiceForm(QWidget* owner)
    : TListChoiceEntryForm(owner), edit_(std::make_unique<TtvnSQLDataSet>()), view_(std::make_unique<TtvnSQLDataSet>()) {
    setObjectName(QStringLiteral("CustAutoReportChoiceForm"));
    setWindowTitle(QStringLiteral("Report Batches"));
    edit_->SetSQLText(QStringLiteral("SELECT * FROM AUTO_REPORT WHERE AUTO_REPORT_CODE=:AUTO_REPORT_CODE"));
    view_->SetSQLText(QStringLiteral("SELECT * FROM AUTO_REPORT ORDER BY AUTO_REPORT_CODE"));
    TtvnDBListView* list = DBListViewer();
    list->DataSetDescription = QStringLiteral("Report Batch");
    list->IndexField = QStringLiteral("AUTO_REPORT_CODE");
    list->DisplayFields = {QStringLiteral("DESCRIPTION"), QStringLiteral("NEXT_RUN_DATE")};
    list->EditDataSet = edit_.get();
    list->ViewDataSet = view_.get();
    list->SetEditFormType(QStringLiteral("TAutoReportEditForm"));
    runTB_ = AddDefinitionListButton(*this, "RunTB", QStringLiteral("Run"), QStringLiteral("Run the selected report batch"));
    connect(runTB_, &QToolButton::clicked, this, [this] { RunTBClick(); });
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    UpdateButtons();
}

// The detail form goes first, while edit_ and view_ still exist; as members they are destroyed
// only after this body.
TCustomAutoReportChoiceForm::~TCustomAutoReportChoiceForm() { delete DBListViewer()->DetailForm(); }

void TCustomAutoReportChoiceForm::FormCreate(QObject* sender) {
    TListChoiceEntryForm::FormCreate(sender);
    OpenDefinitionList(*edit_, *view_, [this] { RefreshList(); });
    UpdateButtons();
}

void TCustomAutoReportChoiceForm::UpdateButtons() { runTB_->setEnabled(DBListViewer()->Selected() != nullptr); }

void TCustomAutoReportChoiceForm::RunTBClick() {
    QTreeWidgetItem* item = DBListViewer()->Selected();
    if (!item)
        return;
    // The code is copied before the run, so nothing later depends on the list item, which a
    // refresh may replace.
    const QString code = item->text(0);
    // An EAbort ends the run without a message; other exceptions go on to ShowingRunErrors.
    ShowingRunErrors([&] {
        try {
            activities::RunAutoReportInProgram(code);
        } catch (const EAbort&) {
        }
    });
    // Kept apart from the run so that an aborted one still refreshes the list. Closing and
    // reopening view_ fetches the rows anew, and the button is set last because the refresh can
    // change the selection.
    ShowingRunErrors([this] {
        view_->Close();
        view_->Open();
        RefreshList();
        UpdateButtons();
    });
}
