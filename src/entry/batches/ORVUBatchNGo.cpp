/*
 * Puts the edition's batch rules behind the hooks of the generic batch screen and adds two
 * commands, receipts and journal. Each rule hook builds a short-lived rules object from the
 * current database and options, hands it ids or periods and passes its answer back. The commands
 * first ask about a missing journal or require the journal screen, then check the printers, and
 * only then open a dialog. The batch dialog hooks let the generic layer run first and then add the
 * edition's receipt option.
 */
#include "entry/batches/ORVUBatchNGo.h"

#include "entry/batches/BatchGridModels.h"

#include "components/search/SearchFormSupport.h"
#include "dues/activity/CustDuesActivityDataForm.h"
#include "dues/edition/CustORVUDuesActivityData.h"
#include "components/printing/tvnPrinter.h"
#include "entry/receipts/ORVUReceiptBatch.h"
#include "framework/registry/FormClassRegistry.h"
#include "framework/registry/Formutil.h"
#include "platform/data/ClientDataSet.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/ScreenInterfaces.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include "entry/batches/BatchListDataSet.h"
#include "entry/batches/BatchStore.h"
#include "entry/batches/ORVUBatchNew.h"
#include "framework/periods/tvnDBPeriodSpin.h"

#include <QCheckBox>
#include <QDialog>
#include <QPointer>
#include <QComboBox>
#include <QPushButton>

namespace {

// The person at the screen, asked through message dialogs.
class TScreenRulesHost : public IBatchRulesHost {
public:
    bool Confirm(const QString& text) override {
        const TModalResult answer = MessageDlg(text, mtConfirmation, mbYesNo);
        return answer == mrYes || answer == mrOk;
    }
    void Tell(const QString& text) override { MessageDlg(text, mtWarning, mbOK); }
};

// Rules objects keep a pointer to this host, so it lives at file scope and outlasts them. It holds
// no state, which lets all screens share it.
TScreenRulesHost gScreenHost;

}  // namespace

TORVUBatchNGoForm::TORVUBatchNGoForm(QWidget* parent) : TCustomBatchNGoForm(parent) {
    setObjectName(QStringLiteral("ORVUBatchNGoForm"));
    QList<TBatchColumn> columns = TBatchRowsModel::GenericColumns();
    QStringList titles;
    // The titles are read back from the model before SetColumns replaces them. They pair with the
    // columns by position, so the model must still show the generic set here.
    for (int column = 0; column < BatchModel->columnCount(); ++column)
        titles << BatchModel->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    // Both lists grow by one entry in the same call; a column added without its title would shift
    // the pairing.
    BatchModel->SetColumns(columns << bcJournalDate, titles << QStringLiteral("Journal Date"));
    ReceiptsBTN = new QPushButton(QStringLiteral("Receipts"), this);
    ReceiptsBTN->setObjectName(QStringLiteral("ReceiptsBTN"));
    JournalBTN = new QPushButton(QStringLiteral("Journal"), this);
    JournalBTN->setObjectName(QStringLiteral("JournalBTN"));
    // The buttons join the layout that is the second item beside Reconcile, ahead of its last
    // entry. With 5 entries, Receipts goes in at index 4; the count is then 6 and Journal goes in
    // at 5, so the former last entry stays last. If that item is no box layout, the buttons are
    // left unplaced.
    if (auto* column = qobject_cast<QBoxLayout*>(ReconcileBTN->parentWidget()->layout()->itemAt(1)->layout())) {
        column->insertWidget(column->count() - 1, ReceiptsBTN);
        column->insertWidget(column->count() - 1, JournalBTN);
    }
    connect(ReceiptsBTN, &QPushButton::clicked, this, [this] { ShowErrors([this] { ReceiptsBTNClick(); }); });
    connect(JournalBTN, &QPushButton::clicked, this, [this] { ShowErrors([this] { JournalBTNClick(); }); });
    // The levels are read at each call, not once here. CheckedSysdba keeps its default of false
    // unless the engine is the edition's own type.
    RightsUser = [this] {
        TBatchRightsUser user;
        user.ActivityLevel = StaffSecurityLevel(QStringLiteral("ACTIVITY_SECURITY_LEVEL"));
        user.MemberLevel = StaffSecurityLevel(QStringLiteral("MEMBER_SECURITY_LEVEL"));
        user.SystemLevel = StaffSecurityLevel(QStringLiteral("SYSTEM_SECURITY_LEVEL"));
        if (auto* edition = dynamic_cast<TCustORVUDuesActivityDataForm*>(&Engine()))
            user.CheckedSysdba = edition->CheckedSysdba();
        return user;
    };
}

bool TORVUBatchNGoForm::OptionOn(const char* name) {
    TCustDuesActivityDataForm& engine = Engine();
    // OptionValue may be unset, which reads as an empty text and so as off. "T", "true" and " 1 "
    // count as on; "Yes" and "10" do not.
    const QString value = engine.OptionValue ? engine.OptionValue(QString::fromLatin1(name)).trimmed() : QString();
    return value.startsWith(u'T', Qt::CaseInsensitive) || value == u"1";
}

TEditionBatchOptions TORVUBatchNGoForm::Options() {
    TEditionBatchOptions options;
    options.ForceJournalBeforeReceipts = OptionOn("ForceJournalBeforeReceipts");
    options.ForceJournalBeforeClose = OptionOn("ForceJournalBeforeClose");
    options.PreventEarlyClosureOfWebBatch = OptionOn("PreventEarlyClosureOfWebBatch");
    TCustDuesActivityDataForm& engine = Engine();
    const QString type = engine.OptionValue ? engine.OptionValue(QStringLiteral("PeriodTypeStr")).trimmed() : QString();
    // An empty setting must not wipe out the default period type "M".
    if (!type.isEmpty())
        options.PeriodTypeStr = type;
    return options;
}

TEditionBatchRules TORVUBatchNGoForm::Rules() {
    // Options() is virtual, so a derived layer's additions reach the rules through this one place.
    // Building the object per call also picks up changed options.
    TEditionBatchRules rules(Database(), Options(), &gScreenHost);
    // An unset Clock would replace the rules' working default with an empty function, and calling
    // that throws.
    if (Clock)
        rules.Clock = Clock;
    return rules;
}

bool TORVUBatchNGoForm::CanCloseBatch(int batchId) { return Rules().CanCloseBatch(batchId); }

bool TORVUBatchNGoForm::BeforeReopenBatch(const TBatchRow& batch, bool& allowClosedPeriod) {
    if (!Rules().BeforeReopenBatch(batch.Period, FirstOpenPeriodDate, RightsUser()))
        return false;
    // Set only after the rules have judged the batch's period, so the caller need not refuse a
    // closed one again. On a No or an exception the flag stays as the caller passed it.
    allowClosedPeriod = true;
    return true;
}

QList<TBatchRow> TORVUBatchNGoForm::MoveTargets(int sourceId) { return TBatchList(Database()).OpenMoveTargets(sourceId); }

bool TORVUBatchNGoForm::ValidateTransactionMove(const TBatchTransRow& trans, const TBatchRow& source,
                                                const TBatchRow& target) {
    return Rules().ValidateTransactionMove(trans.ID, source.Period, target.Period);
}

void TORVUBatchNGoForm::ReceiptsBTNClick() {
    const int batch = CurrentBatchID();
    if (batch <= 0)
        return;
    TEditionBatchRules rules = Rules();
    // The option is tested first, so JournalMissing is not consulted when the option is off. Any
    // answer but Yes, including closing the message, stops here.
    if (Options().ForceJournalBeforeReceipts && rules.JournalMissing(batch) &&
        MessageDlg(QStringLiteral("A Cash Receipts Journal has not been run since the last update to this batch.  Continue?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    // Both receipt jobs need a printer (the main window's printer setup asks for one where missing).
    if (TCustomMainForm* main = TCustomMainForm::Instance())
        if (TtvnPrinter* control = main->PrinterControl)
            if (!control->SetCurrentPrinter(QStringLiteral("Batch Official Receipts"), true) ||
                !control->SetCurrentPrinter(QStringLiteral("Batch Misc Receipts"), true))
                return;
    TReceiptBatch dialog(this);
    dialog.SetBatches(batches_, SelectedBatchIDs());
    dialog.CurrentUser = UserId;
    // The hook runs once batches and user are set and must come before exec, which returns only
    // when the dialog is closed.
    PrepareReceiptBatch(&dialog);
    dialog.exec();
    // Receipt numbers may have changed.
    DisplayTransactions(true);
}

void TORVUBatchNGoForm::JournalBTNClick() {
    // The cash-receipts journal is prepared on the per-capita preparation screen, which another part
    // of the program brings; until it is registered the command says so.
    RequireScreenClass(QStringLiteral("TPerCapitaPrepForm"), QStringLiteral("Cash Receipts Journal"));
    if (TCustomMainForm* main = TCustomMainForm::Instance())
        if (TtvnPrinter* control = main->PrinterControl)
            if (!control->SetCurrentPrinter(QStringLiteral("Reports"), true))
                return;
    QPointer<QWidget> form = TFormUtility::CreateOrReadForm(QStringLiteral("TPerCapitaPrepForm"));
    // Deletes the form on every way out, exceptions included. The reference to the QPointer
    // matters: if the form was destroyed meanwhile it reads null, and deleting null does nothing.
    struct TFree {
        QPointer<QWidget>& form;
        ~TFree() { delete form.data(); }
    } freeAfter{form};
    if (!form)
        return;
    // Qt ignores a change of modality on a visible window, so a form that came up shown is hidden
    // before exec shows it modally.
    form->hide();
    // The batches go in before one is selected, and InitializeCJ comes last so that it finds both.
    // A form without this interface is still shown, but unprepared.
    if (IPerCapitaJournalPrep* prep = ScreenInterface<IPerCapitaJournalPrep>(form)) {
        prep->SetBatchSDS(BatchListDataSet(batches_));
        if (const TBatchRow* current = CurrentBatch())
            prep->SelectBatch(current->ID);
        prep->InitializeCJ();
    }
    if (auto* modal = qobject_cast<QDialog*>(form.data()))
        modal->exec();
}

void TORVUBatchNGoForm::PrepareReceiptBatch(QWidget*) {}

void TORVUBatchNGoForm::BeforeShowBatchEditForm(TCustomBatchNewForm& dialog, const TBatchValues& batch, bool newBatch) {
    TCustomBatchNGoForm::BeforeShowBatchEditForm(dialog, batch, newBatch);
    // A batch with no stored receipt option counts as ticked. Another dialog class fails the cast
    // and is left as the generic layer filled it.
    if (auto* edition = qobject_cast<TORVUBatchNewForm*>(&dialog))
        edition->BAReceiptCB->setChecked(batch.PrintBAReceipts.value_or(true));
    dialog.PeriodDTP->setEnabled(newBatch || AllowPeriodEdit());
    dialog.TypeLookup->setEnabled(batch.TypeCode.compare(QStringLiteral("WEBAUTO"), Qt::CaseInsensitive) != 0);
}

void TORVUBatchNGoForm::StoreBatchEditExtras(TCustomBatchNewForm& dialog, TBatchValues& values) {
    TCustomBatchNGoForm::StoreBatchEditExtras(dialog, values);
    if (auto* edition = qobject_cast<TORVUBatchNewForm*>(&dialog))
        edition->StoreReceiptOption(values);
}

// Closing the message counts as No and returns false before the generic layer is reached; after a
// Yes its result decides.
bool TORVUBatchNGoForm::ChangeBatchPeriod(const QDate& period) {
    if (MessageDlg(QStringLiteral("You have changed the period on an existing batch.  This is NOT recommended for any batch "
                                  "which contains any of the following activities: New Member, Withdrawal, Return from "
                                  "Withdrawal, Reinstatements,  or any payments for members who are currently 3 months "
                                  "behind. In addition, dues payments may be reported to the International Office  in the "
                                  "wrong order and may cause problems with the IO month-end report.  Do you still want to "
                                  "continue?"),
                   mtWarning, mbYesNo) != mrYes)
        return false;
    return TCustomBatchNGoForm::ChangeBatchPeriod(period);
}
