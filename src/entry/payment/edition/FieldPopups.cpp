// The right-click help of the payment screen's data controls: "What is this Field?" names the table
// and column behind the control, and "Enter/Edit Lookup Values" opens the editor of a lookup's table.
// Only the data controls get the field pop-up, so the Prev and Next buttons keep their sort menu.
#include "entry/payment/edition/ORVUEXPDuesActivityForm.h"

#include "components/audit/FieldAuditDisplay.h"
#include "components/hooks/HookMouseUniversal.h"
#include "components/prompts/EditLookupDlg.h"
#include "entry/BoundFieldControls.h"
#include "db/datasets/tvnSQLDataset.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "framework/controls/DataAwareBinding.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/documents/tvnDocumentManager.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

namespace {

void Bind(QWidget* control, TDataSource* source, const char* field) { BindFieldControl(control, source, QString::fromLatin1(field)); }

}  // namespace

void TORVUEXPDuesActivityForm::BuildFieldPopups() {
    WhatIsThisFieldPopupMenu = new QMenu(this);
    WhatIsThisFieldPopupMenu->setObjectName(QStringLiteral("WhatIsThisFieldPopupMenu"));
    WhatisthisField1 = WhatIsThisFieldPopupMenu->addAction(QStringLiteral("What is this Field?"));
    WhatisthisField1->setObjectName(QStringLiteral("WhatisthisField1"));
    connect(WhatisthisField1, &QAction::triggered, this, [this] { Guarded([this] { WhatIsThisFieldClick(); }); });

    // The document manager's own pop-up carries the lookup item beside its unlink command.
    LookupTablePopup = DocumentManagerPopup ? DocumentManagerPopup : new QMenu(this);
    EnterEditLookupValues1 = LookupTablePopup->addAction(QStringLiteral("Enter/Edit Lookup Values"));
    EnterEditLookupValues1->setObjectName(QStringLiteral("EnterEditLookupValues1"));
    connect(EnterEditLookupValues1, &QAction::triggered, this,
            [this] { Guarded([this] { EnterEditLookupValuesClick(); }); });

    BindDataControls();
    // Every click records the control under the mouse (and its lookup); a right click gives a data
    // control the field pop-up.
    new TMouseControlHooker(this, [this](QWidget* control, Qt::MouseButton button) {
        TargetControl = control;
        targetLookup_ = nullptr;
        for (QWidget* part = control; part && part != this; part = part->parentWidget())
            if (dynamic_cast<ItvnLookupCombo*>(part)) {
                targetLookup_ = part;
                break;
            }
        // The check number keeps its own menu, which carries the item already.
        if (button == Qt::RightButton && control != CheckNoEdit)
            ShowFieldPopupMenu(control, WhatIsThisFieldPopupMenu, [this] { Guarded([this] { WhatIsThisFieldClick(); }); },
                               this);
    });
}

void TORVUEXPDuesActivityForm::BindDataControls() {
    TCustDuesActivityDataForm& engine = Engine();
    paymentFieldSource_.SetDataSet(&engine.PaymentBDS);
    Bind(PaymentAmountEdit, &paymentFieldSource_, "PAYMENT_AMOUNT");
    Bind(CheckNoEdit, &paymentFieldSource_, "CHECK_NUMBER");
    Bind(PaymentNoteEdit, &paymentFieldSource_, "PAYMENT_NOTE");
    Bind(PaymentTypeLookup, &paymentFieldSource_, "PAYMENT_TYPE_CODE");
    Bind(PaymentSourceLookup, &paymentFieldSource_, "PAYMENT_SOURCE_CODE");
    Bind(BatchtvnEdit, &engine.BatchSource, "BATCH_CODE");
    Bind(BatchPeriodEdit, &engine.BatchSource, "BATCH_PERIOD");
    // The pop-up is there from the first right click on; the check number's own menu gets the item.
    CheckNoPopupItems << WhatisthisField1;
    for (QWidget* control : std::initializer_list<QWidget*>{PaymentAmountEdit, PaymentNoteEdit,
                                                            PaymentTypeLookup, PaymentSourceLookup, BatchtvnEdit,
                                                            BatchPeriodEdit})
        if (control && !ControlPopupMenu(control))
            SetControlPopupMenu(control, WhatIsThisFieldPopupMenu);
}

ItvnLookupCombo* TORVUEXPDuesActivityForm::TargetLookup() const {
    return dynamic_cast<ItvnLookupCombo*>(targetLookup_.data());
}

void TORVUEXPDuesActivityForm::EnterEditLookupValuesClick() {
    if (ItvnLookupCombo* lookup = TargetLookup()) {
        EditLookupValues(lookup, nullptr);
        return;
    }
    if (!DocumentManager)
        return;
    // The document types, edited in a data set of their own; the manager reads its list again after.
    TtvnSQLDataSet types;
    types.SetDatabaseName(TCustDuesActivityDataForm::DatabaseAlias());
    types.SetSQLText(QStringLiteral("Select * from DOCUMENT_TYPE"));
    EditLookupValues(nullptr, &types);
    if (DocumentManager->Active())
        DocumentManager->RefreshDataSet();
}
