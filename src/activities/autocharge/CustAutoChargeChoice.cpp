#include "activities/autocharge/CustAutoChargeChoice.h"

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
    list->OnDblClick = [this](QObject*) {
        if (chargeTB_->isEnabled())
            ChargeTBClick();
    };
    if (auto* toolbar = findChild<QToolBar*>(QStringLiteral("ChoiceToolbar"))) {
        chargeTB_ = new QToolButton(toolbar);
        chargeTB_->setObjectName(QStringLiteral("ChargeTB"));
        chargeTB_->setText(QStringLiteral("Charge"));
        chargeTB_->setToolTip(QStringLiteral("Create a group of charges"));
        toolbar->addWidget(chargeTB_);
    } else {
        chargeTB_ = new QToolButton(this);
        chargeTB_->setObjectName(QStringLiteral("ChargeTB"));
    }
    connect(chargeTB_, &QToolButton::clicked, this, [this] { ChargeTBClick(); });
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateChargeButton(); });
    UpdateChargeButton();
}

TCustomAutoChargeChoiceForm::~TCustomAutoChargeChoiceForm() { delete DBListViewer()->DetailForm(); }

void TCustomAutoChargeChoiceForm::FormCreate(QObject* sender) {
    TListChoiceEntryForm::FormCreate(sender);
    ShowingRunErrors([this] {
        const QString database = RunScreenData().Database().DatabaseName;
        edit_->SetDatabaseName(database);
        view_->SetDatabaseName(database);
        view_->Open();
        RefreshList();
    });
    UpdateChargeButton();
}

void TCustomAutoChargeChoiceForm::UpdateChargeButton() { chargeTB_->setEnabled(DBListViewer()->Selected() != nullptr); }

void TCustomAutoChargeChoiceForm::ChargeTBClick() {
    QTreeWidgetItem* item = DBListViewer()->Selected();
    if (!item)
        return;
    const QString code = item->text(0);
    ShowingRunErrors([&] {
        try {
            activities::RunAutoChargeWithScreens(code, this);
        } catch (const EAbort&) {
        }
    });
    // The next date moved.
    ShowingRunErrors([this] {
        view_->Close();
        view_->Open();
        RefreshList();
        if (!DBListViewer()->Selected())
            UpdateChargeButton();
    });
}
