/*
 * Lists the AUTO_CHECK definitions and starts the creation and export runs on them. One dataset
 * fills the list; the other is parameterised by AUTO_CHECK_CODE and serves the setup form. The
 * selection decides whether "Create" is enabled, and both runs pass through ShowingRunErrors and
 * end in Reload, so the list is read again however a run ended.
 */
#include "activities/checks/AutoCheckChoice.h"

#include "activities/definitions/DefinitionList.h"
#include "activities/checks/AutoCheckScreens.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnSQLDataset.h"
#include "entry/arrears/EntryRunScreen.h"
#include "framework/controls/tvnDBListView.h"
#include "platform/data/DatabaseError.h"

#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

TCustomAutoCheckChoiceForm::TCustomAutoCheckChoiceForm(QWidget* owner)
    : TListChoiceEntryForm(owner), edit_(std::make_unique<TtvnSQLDataSet>()), view_(std::make_unique<TtvnSQLDataSet>()) {
    setObjectName(QStringLiteral("CustAutoCheckChoiceForm"));
    setWindowTitle(QStringLiteral("Automatic Checks"));
    edit_->SetSQLText(QStringLiteral("SELECT * FROM AUTO_CHECK WHERE AUTO_CHECK_CODE=:AUTO_CHECK_CODE"));
    view_->SetSQLText(QStringLiteral("SELECT * FROM AUTO_CHECK ORDER BY AUTO_CHECK_CODE"));
    TtvnDBListView* list = DBListViewer();
    list->DataSetDescription = QStringLiteral("Automatic Check");
    list->IndexField = QStringLiteral("AUTO_CHECK_CODE");
    list->DisplayFields = {QStringLiteral("DESCRIPTION"), QStringLiteral("NEXT_CHECK_DATE"),
                           QStringLiteral("NEXT_CHECK_DATE_EXPORT")};
    list->EditDataSet = edit_.get();
    list->ViewDataSet = view_.get();
    list->SetEditFormType(QStringLiteral("TAutoCheckEditForm"));
    // The button is found by its object name; when there is none, or it is no QToolButton, the
    // form goes on without the new caption.
    if (QWidget* editButton = findChild<QWidget*>(QStringLiteral("EditTB"))) {
        if (auto* tb = qobject_cast<QToolButton*>(editButton)) {
            tb->setText(QStringLiteral("Edit Setup"));
            tb->setToolTip(QStringLiteral("Edit the setup information for creating batches"));
        }
    }
    // Both buttons must exist before UpdateButtons runs, as it uses createTB_ without a null
    // check.
    createTB_ = AddDefinitionListButton(*this, "CreateTB", QStringLiteral("Create"), QStringLiteral("Create a batch of checks"));
    exportButton_ = AddDefinitionListButton(*this, "ExportButton", QStringLiteral("Export/Edit Checks"),
                               QStringLiteral("Review, edit and export checks"));
    connect(createTB_, &QToolButton::clicked, this, [this] { CreateTBClick(); });
    connect(exportButton_, &QToolButton::clicked, this, [this] { ExportButtonClick(); });
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    UpdateButtons();
}

// The detail form goes first, while edit_ and view_ still exist: members are destroyed only after
// the destructor's body.
TCustomAutoCheckChoiceForm::~TCustomAutoCheckChoiceForm() { delete DBListViewer()->DetailForm(); }

void TCustomAutoCheckChoiceForm::FormCreate(QObject* sender) {
    TListChoiceEntryForm::FormCreate(sender);
    OpenDefinitionList(*edit_, *view_, [this] { RefreshList(); });
    UpdateButtons();
}

void TCustomAutoCheckChoiceForm::UpdateButtons() { createTB_->setEnabled(DBListViewer()->Selected() != nullptr); }

// Close and Open run the view query again. The buttons are updated last because refilling the list
// can change the selection.
void TCustomAutoCheckChoiceForm::Reload() {
    ShowingRunErrors([this] {
        view_->Close();
        view_->Open();
        RefreshList();
        UpdateButtons();
    });
}

void TCustomAutoCheckChoiceForm::CreateTBClick() {
    QTreeWidgetItem* item = DBListViewer()->Selected();
    if (!item)
        return;
    // The code is copied out before the run, so nothing depends on the list item once Reload
    // refills the list.
    const QString code = item->text(0);
    ShowingRunErrors([&] {
        try {
            // EAbort is caught inside ShowingRunErrors, so a cancelled run ends quietly while
            // other exceptions still reach it.
            activities::RunAutoCheckCreationWithScreens(code, this, PrepareCreateForm);
        } catch (const EAbort&) {
        }
    });
    Reload();
}

void TCustomAutoCheckChoiceForm::ExportButtonClick() {
    QTreeWidgetItem* item = DBListViewer()->Selected();
    // Without a selection the code stays empty and the run still starts, unlike in CreateTBClick.
    const QString code = item ? item->text(0) : QString();
    ShowingRunErrors([&] {
        try {
            activities::RunAutoCheckExportWithScreens(code, this, PrepareExportForm);
        } catch (const EAbort&) {
        }
    });
    Reload();
}
