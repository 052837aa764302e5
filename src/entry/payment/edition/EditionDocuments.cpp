// The Documents tab: the supporting document an activity sends to the international office. One
// document per activity; each new one is linked to the transaction and the member with the type
// "ACTIVITY", and the link can be removed again from the document's popup menu.
#include "entry/payment/edition/CustORVUDuesActivityForm.h"

#include "db/access/OneStatement.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/documents/RecordDocumentSettings.h"
#include "records/documents/tvnDocumentManager.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

// Builds the tab, sets the manager up and adds the unlink item to its menu. An exception during
// the set-up costs only this tab: the user is warned, the sheet is disabled and DocumentManager
// ends up null, which the other methods here test before using it.
void TCustORVUDuesActivityForm::BuildDocumentsSheet() {
    DocumentsSheet = new QWidget();
    DocumentsSheet->setObjectName(QStringLiteral("DocumentsSheet"));
    DuesActivityPageControl->addTab(DocumentsSheet, QStringLiteral("Documents"));
    auto* layout = new QVBoxLayout(DocumentsSheet);
    try {
        DocumentManager = new TtvnDocumentManager(DocumentsSheet);
        DocumentManager->setObjectName(QStringLiteral("DocumentManager"));
        DocumentManager->setToolTip(QStringLiteral("Enter supporting documents to send to the IO"));
        layout->addWidget(DocumentManager, 1);
        const TDocumentManagerSettings settings = RecordDocumentSettings();
        DocumentManager->DatabaseName = TCustDuesActivityDataForm::DatabaseAlias();
        DocumentManager->TableName = QStringLiteral("DOCUMENT");
        DocumentManager->KeyFieldName = QStringLiteral("TRANSACTION_TABLE_ID");
        DocumentManager->TypeLookupTableName = QStringLiteral("DOCUMENT_TYPE");
        // The manager is given the address of the engine's own transaction source, so that source
        // has to outlive it. The key field above and the parameter of SelectText carry the same
        // name, TRANSACTION_TABLE_ID.
        DocumentManager->MasterSource = &Engine().TransactionSource;
        DocumentManager->UserFieldName = settings.UserFieldName.isEmpty() ? QStringLiteral("USER_ID") : settings.UserFieldName;
        DocumentManager->DefaultUser = settings.DefaultUser;
        DocumentManager->DefaultTypeCode = QStringLiteral("ACTIVITY");
        DocumentManager->DocumentSearchDirectory = settings.DocumentSearchDirectory;
        DocumentManager->SetDocumentStorageDirectory(settings.DocumentStorageDirectory);
        DocumentManager->SetStorageMode(smTable);
        DocumentManager->SetTableRecordLock(settings.TableRecordLock);
        DocumentManager->SortType = dstDateAscending;
        DocumentManager->SelectText = QStringLiteral(
            "Select Document.* from Document Where Transaction_Table_ID = :Transaction_Table_ID Order by DOCUMENT_DATE");
        // This hook is where the one-document rule is enforced and the links are filled in.
        DocumentManager->BeforePost = [this](TDataSet& document) { DocumentBeforePost(document); };
        // The item joins the manager's own menu when there is one; otherwise a new menu is made
        // that the manager owns.
        DocumentManagerPopup = DocumentManager->PopupMenu ? DocumentManager->PopupMenu : new QMenu(DocumentManager);
        UnlinkDocumentItem = DocumentManagerPopup->addAction(QStringLiteral("Unlink this Document from Membership Activity"));
        UnlinkDocumentItem->setObjectName(QStringLiteral("UnlinkDocumentItem"));
        // UnlinkDocument throws for a document without a link, so the click runs through Guarded,
        // as the tab change below does.
        connect(UnlinkDocumentItem, &QAction::triggered, this, [this] { Guarded([this] { UnlinkDocument(); }); });
    } catch (const std::exception& e) {
        MessageDlg(QString::fromLocal8Bit(e.what()) + QStringLiteral("\n\nDocument Manager is not available."), mtWarning,
                   mbOK);
        DocumentsSheet->setEnabled(false);
        delete DocumentManager;
        DocumentManager = nullptr;
    }
    // Connected even when the set-up failed; DocumentsSheetShown then returns at once.
    connect(DuesActivityPageControl, &QTabWidget::currentChanged, this, [this](int) {
        if (DuesActivityPageControl->currentWidget() == DocumentsSheet)
            Guarded([this] { DocumentsSheetShown(); });
    });
}

void TCustORVUDuesActivityForm::DocumentsSheetShown() {
    if (!DocumentManager)
        return;
    // The first showing opens the manager, and each later one rereads the rows, since the
    // transaction may have changed while another tab was in front.
    if (!DocumentManager->Active())
        DocumentManager->SetActive(true);
    else
        DocumentManager->RefreshDataSet();
    // The documents of one activity have one type: no filter by type.
    for (QWidget* filter : {static_cast<QWidget*>(DocumentManager->TypeFilter), static_cast<QWidget*>(DocumentManager->TypeFilterLabel)})
        if (filter)
            filter->hide();
}

void TCustORVUDuesActivityForm::DocumentBeforePost(TDataSet& document) {
    // Only new rows are checked and linked. UnlinkDocument posts an edited row, which must pass
    // here untouched, or its cleared link would be refused or written again.
    if (document.State() != dsInsert)
        return;
    TClientDataSet& trans = Engine().TransactionBDS;
    if (!trans.Active() || trans.IsEmpty())
        throw EDatabaseError(QStringLiteral("No transaction is open for a supporting document."));
    const int transId = trans.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->AsInteger();
    // Counted in the table itself, not in the rows on screen. The row being posted is not stored
    // yet, so a first document finds 0 and a second finds 1 and is refused.
    const int documents = SelectOne(TCustDuesActivityDataForm::DatabaseAlias(),
                                    QStringLiteral("select count(*) from DOCUMENT where TRANSACTION_TABLE_ID = :ID"),
                                    {{QStringLiteral("ID"), transId}})
                              .toInt();
    const TDocumentInsertCheck check = DocumentInsertCheck(TransactionText("DISPLAY_CODE"), documents);
    if (check.refusal)
        throw EDatabaseError(*check.refusal);
    // Anything but Yes ends in Abort, a silent exception that stops the post without a further
    // error message.
    if (check.question && MessageDlg(*check.question, mtWarning, mbYesNo) != mrYes)
        Abort();
    // The links are written only after every check has passed, and the type is set to ACTIVITY
    // whatever the row held before.
    document.FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"))->SetAsInteger(transId);
    document.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->SetAsInteger(
        trans.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger());
    document.FieldByName(QStringLiteral("DOCUMENT_TYPE_CODE"))->SetAsString(QStringLiteral("ACTIVITY"));
}

// Removes only the link of the current document: the row stays in DOCUMENT and keeps its member.
// With no manager, a closed dataset or no rows it does nothing.
void TCustORVUDuesActivityForm::UnlinkDocument() {
    TDataSet* documents = DocumentManager ? DocumentManager->DocumentsDataSet() : nullptr;
    if (!documents || !documents->Active() || documents->IsEmpty())
        return;
    TField* link = documents->FieldByName(QStringLiteral("TRANSACTION_TABLE_ID"));
    // Null and 0 both count as not linked.
    if (link->IsNull() || link->AsInteger() == 0)
        throw EDatabaseError(QStringLiteral("This document is not currently linked to any activity"));
    if (MessageDlg(QStringLiteral("This will remove the link between this document and the associated membership "
                                  "activity, continue?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    documents->Edit();
    // Clear stores null, so the count in DocumentBeforePost drops from 1 to 0 and the activity can
    // take another document.
    link->Clear();
    documents->Post();
    // The row no longer matches the transaction in SelectText, so rereading takes it off the list.
    DocumentManager->RefreshDataSet();
}
