/*
 * Lists the automatic charge definitions and runs the selected one. The list reads its rows
 * through view_, while the detail screen edits one record through edit_; both data sets are owned
 * here. The button and a double click both end in ChargeTBClick, which hands the selected code to
 * RunAutoChargeWithScreens and then reads the list again.
 */
#include "activities/autocharge/CustAutoChargeChoice.h"

#include "activities/definitions/DefinitionList.h"
#include "activities/autocharge/AutoChargeScreenHost.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnSQLDataset.h"
#include "entry/arrears/EntryRunScreen.h"
#include "framework/controls/tvnDBListView.h"
#include "platform/data/DatabaseError.h"

#include <QToolBar>
#include <QTreeWidget>
#include <QToolButton>

TCustomAutoChargeChoiceForm::TCustomAutoChargeChoiceForm(QWidget* owner)
    : TListChoiceEntryForm(owner), edit_(std::make_unique<TtvnSQLDataSet>()), view_(std::make_unique<TtvnSQLDataSet>()) {
    setObjectName(QStringLiteral("CustAutoChargeChoiceForm"));
    setWindowTitle(QStringLiteral("Edit Automatic Charges"));
    edit_->SetSQLText(QStringLiteral("SELECT * FROM AUTO_CHARGE WHERE AUTO_CHARGE_CODE=:AUTO_CHARGE_CODE"));
    view_->SetSQLText(QStringLiteral("SELECT * FROM AUTO_CHARGE ORDER BY AUTO_CHARGE_CODE"));
    TtvnDBListView* list = DBListViewer();
    list->DataSetDescription = QStringLiteral("Automatic Charge");
    list->IndexField = QStringLiteral("AUTO_CHARGE_CODE");
    list->DisplayFields = {QStringLiteral("CHARGE_CODE"), QStringLiteral("DESCRIPTION"), QStringLiteral("NEXT_CHARGE_DATE")};
    list->EditDataSet = edit_.get();
    list->ViewDataSet = view_.get();
    list->SetEditFormType(QStringLiteral("TAutoChargeEntryForm"));
    // A double click runs the selected definition, as the button does.
    list->UseDefaultDblClickEvent = false;
    // A double click does not pass through the button, so the button's state is asked for here.
    list->OnDblClick = [this](QObject*) {
        if (chargeTB_->isEnabled())
            ChargeTBClick();
    };
    chargeTB_ = AddDefinitionListButton(*this, "ChargeTB", QStringLiteral("Charge"), QStringLiteral("Create a group of charges"));
    connect(chargeTB_, &QToolButton::clicked, this, [this] { ChargeTBClick(); });
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateChargeButton(); });
    UpdateChargeButton();
}

// The detail form works on edit_, so it is deleted in the destructor's body, which runs before the
// members are destroyed.
TCustomAutoChargeChoiceForm::~TCustomAutoChargeChoiceForm() { delete DBListViewer()->DetailForm(); }

void TCustomAutoChargeChoiceForm::FormCreate(QObject* sender) {
    TListChoiceEntryForm::FormCreate(sender);
    OpenDefinitionList(*edit_, *view_, [this] { RefreshList(); });
    UpdateChargeButton();
}

void TCustomAutoChargeChoiceForm::UpdateChargeButton() { chargeTB_->setEnabled(DBListViewer()->Selected() != nullptr); }

void TCustomAutoChargeChoiceForm::ChargeTBClick() {
    QTreeWidgetItem* item = DBListViewer()->Selected();
    if (!item)
        return;
    const QString code = item->text(0);
    // EAbort is caught inside the callback, so a cancelled run ends here and shows no error.
    ShowingRunErrors([&] {
        try {
            activities::RunAutoChargeWithScreens(code, this);
        } catch (const EAbort&) {
        }
    });
    // The next date moved.
    ShowingRunErrors([this] {
        // Closing and opening reads the rows anew. This has a ShowingRunErrors of its own, so it
        // also happens after a run that failed.
        view_->Close();
        view_->Open();
        RefreshList();
        if (!DBListViewer()->Selected())
            UpdateChargeButton();
    });
}
