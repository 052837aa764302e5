#include "entry/batches/ORVUEXPBatchNGo.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "entry/batches/BatchGridModels.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

TORVUEXPBatchNGoForm::TORVUEXPBatchNGoForm(QWidget* parent) : TORVUBatchNGoForm(parent) {
    setObjectName(QStringLiteral("ORVUEXPBatchNGoForm"));
    setWindowTitle(QStringLiteral("Batch Management"));
    BatchGRD->setToolTip(QStringLiteral("Use Ctrl-Click to Select multiple batches"));
    LastMemberBtn->hide();
    TransModel->MarkVoidedNotes = true;
    RequireFullSystemPrivilegeToReOpenBatch = OptionOn("RequireFullSystemPrivilegeToReOpenBatch");
    BatchTotalsLabel = new QLabel(this);
    BatchTotalsLabel->setObjectName(QStringLiteral("BatchTotalsLabel"));
    if (auto* column = qobject_cast<QBoxLayout*>(ReconcileBTN->parentWidget()->layout()->itemAt(1)->layout()))
        column->insertWidget(column->count() - 1, BatchTotalsLabel);
    SetBtnStates();
}

void TORVUEXPBatchNGoForm::changeEvent(QEvent* event) {
    TORVUBatchNGoForm::changeEvent(event);
    // Another workstation may have saved into the batches meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !batches_.isEmpty())
        ShowErrors([this] { bbRefreshClick(); });
}

TEditionBatchOptions TORVUEXPBatchNGoForm::Options() {
    TEditionBatchOptions options = TORVUBatchNGoForm::Options();
    options.RequireFullSystemPrivilegeToReOpenBatch = RequireFullSystemPrivilegeToReOpenBatch;
    return options;
}

bool TORVUEXPBatchNGoForm::BeforeShowTransaction(const TBatchTransRow& trans) {
    return Rules().MayShowTransaction(trans.ActivityCode);
}

void TORVUEXPBatchNGoForm::PrepareReceiptBatch(QWidget* dialog) {
    // The e-mailed official receipts are offered by option ReceiptAltFormat.
    dialog->setProperty("EmailBAReceiptOption", OptionOn("ReceiptAltFormat"));
}

void TORVUEXPBatchNGoForm::SetBtnStates() {
    TORVUBatchNGoForm::SetBtnStates();
    if (!RightsUser)
        return;
    const TBatchRightsUser user = RightsUser();
    const TBatchButtonRights rights = TEditionBatchRules::ButtonRights(user);
    const TBatchRow* batch = CurrentBatch();
    for (QPushButton* button : {ReconcileBTN, InsertTransBTN, MoveTransBtn, EditBatchBtn, NewBatchBTN})
        button->setEnabled(button->isEnabled() && rights.MayEdit);
    DeleteBatchBTN->setEnabled(batch && !batch->Closed && !batches_.isEmpty() && rights.MayDeleteBatch);
    NewMemberBtn->setEnabled(rights.MayAddMember);
    if (BatchTotalsLabel) {
        if (batch) {
            const TBatchTotals totals = Rules().Totals(batch->ID);
            BatchTotalsLabel->setText(QStringLiteral("Total Count: %1\nTotal Received: $%2")
                                          .arg(totals.Count)
                                          .arg(totals.TotalReceived.ToString(2)));
        } else {
            BatchTotalsLabel->clear();
        }
    }
}
