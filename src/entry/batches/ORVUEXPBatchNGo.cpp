/*
 * Specializes the edition's batch screen with its own columns, button rights and a custom report.
 * The constructor replaces the column set, turns totals on and rereads the list, so it depends on
 * the layers below being built first. Button states pass through the lower layer and are then
 * narrowed by the user's rights, while options take the opposite route, with this layer adding the
 * re-opening privilege that the shared rules read. The generic transaction list button is reused
 * for the custom report and appears only where its file is found.
 */
#include "entry/batches/ORVUEXPBatchNGo.h"

#include "dues/activity/CustDuesActivityDataForm.h"
#include "entry/batches/BatchGridModels.h"

#include "entry/batches/BatchNGoReports.h"
#include "entry/batches/CustBatchNew.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/DatabaseError.h"
#include "shell/mainwindow/CustMAIN.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

TORVUEXPBatchNGoForm::TORVUEXPBatchNGoForm(QWidget* parent) : TORVUBatchNGoForm(parent) {
    setObjectName(QStringLiteral("ORVUEXPBatchNGoForm"));
    setWindowTitle(QStringLiteral("Batch Management"));
    BatchGRD->setToolTip(QStringLiteral("Use Ctrl-Click to Select multiple batches"));
    LastMemberBtn->hide();
    TransListBtn->setText(QStringLiteral("Custom Report"));
    TransListBtn->setVisible(WorkingDuesReportExists());
    TransModel->MarkVoidedNotes = true;
    // Read once and held for the life of the screen; Options() copies it into each rules object,
    // so a later change of the setting is not seen here.
    RequireFullSystemPrivilegeToReOpenBatch = OptionOn("RequireFullSystemPrivilegeToReOpenBatch");
    // Replaces the columns the lower layer set, journal date included. The two lists pair by
    // position, so a column and its title must be added, moved or removed together.
    BatchModel->SetColumns({bcName, bcCreationDate, bcPeriod, bcOwner, bcClosed, bcCheckNumber, bcBatchType, bcTotalCount,
                            bcTotalReceived, bcLastTransactionDate, bcJournalDate, bcDescription},
                           {QStringLiteral("Batch Name"), QStringLiteral("Creation Date"), QStringLiteral("IO Period"),
                            QStringLiteral("Owner"), QStringLiteral("Closed"), QStringLiteral("Check #"),
                            QStringLiteral("Batch Type"), QStringLiteral("Total Count"), QStringLiteral("Total Received"),
                            QStringLiteral("Last Trans. Date"), QStringLiteral("Journal Date"),
                            QStringLiteral("Description")});
    // Every row carries its totals: the list is read again with them. What stops the list (no
    // database, no working period) the generic layer has already said.
    ListWithTotals = true;
    try {
        // The current batch is remembered by id, because a reread may change the rows and their
        // positions.
        const int keep = CurrentBatchID();
        ResetBatches();
        LocateBatch(keep);
    } catch (const std::exception&) {
    }
    // A virtual call made while a base class is being constructed does not reach this override, so
    // the rights are applied here.
    SetBtnStates();
}

void TORVUEXPBatchNGoForm::changeEvent(QEvent* event) {
    // ActivationChange arrives on gaining and on losing the focus; isActiveWindow limits the
    // refresh to the gain. An empty list is not refreshed.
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
    // Without a source of rights, the states of the lower layer stand as they are.
    if (!RightsUser)
        return;
    const TBatchRightsUser user = RightsUser();
    const TBatchButtonRights rights = TEditionBatchRules::ButtonRights(user);
    const TBatchRow* batch = CurrentBatch();
    // The rights can only take away: a button the lower layer disabled stays disabled even for a
    // user with full rights. This is why that layer has to run first.
    for (QPushButton* button : {ReconcileBTN, InsertTransBTN, MoveTransBtn, EditBatchBtn, NewBatchBTN})
        button->setEnabled(button->isEnabled() && rights.MayEdit);
    // Set outright instead of combined with the earlier state. The null test comes first because
    // there may be no current batch.
    DeleteBatchBTN->setEnabled(batch && !batch->Closed && !batches_.isEmpty() && rights.MayDeleteBatch);
    NewMemberBtn->setEnabled(rights.MayAddMember);
}

void TORVUEXPBatchNGoForm::BeforeShowBatchEditForm(TCustomBatchNewForm& dialog, const TBatchValues& batch, bool newBatch) {
    TORVUBatchNGoForm::BeforeShowBatchEditForm(dialog, batch, newBatch);
    if (!newBatch)
        return;
    TtvnDBPeriodSpin& period = *dialog.PeriodDTP;
    // An invalid working period leaves the date the dialog already has.
    if (WorkingPeriodDate.isValid())
        period.SetPeriodDate(WorkingPeriodDate);
    // The colour marks a real choice of period; where minimum and maximum are equal there is
    // nothing to choose.
    if (period.MinValue() != period.MaxValue())
        period.setStyleSheet(QStringLiteral("background-color: yellow;"));
}

bool TORVUEXPBatchNGoForm::WorkingDuesReportExists() {
    // The folders as the main window read them from their options, which is where the report is
    // then searched; without a main window, the options themselves.
    QStringList folders;
    if (TCustomMainForm* main = TCustomMainForm::Instance()) {
        folders << main->StandardReportPath << main->CustomReportPath;
    } else {
        TCustDuesActivityDataForm& engine = Engine();
        for (const char* option : {"StandardReportDirectory", "CustomReportDirectory"})
            folders << (engine.OptionValue ? engine.OptionValue(QString::fromLatin1(option)).trimmed() : QString());
    }
    // Each folder is copied because a separator may be appended: "D:/Reports" becomes
    // "D:/Reports/", while one ending in either slash is left alone. An empty folder is skipped,
    // as it would otherwise turn into the root "/".
    for (QString folder : folders) {
        if (folder.isEmpty())
            continue;
        if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
            folder += u'/';
        if (QFileInfo(folder + QStringLiteral("WorkingDues.mrw")).isFile())
            return true;
    }
    return false;
}

void TORVUEXPBatchNGoForm::TransListBtnClick() {
    if (!CurrentBatch())
        throw EDatabaseError(QStringLiteral("No batch present to report on."));
    QStringList keys;
    for (int id : SelectedBatchIDs())
        keys << QString::number(id);
    // With batches 12 and 15 selected the keys are "12" and "15"; with none selected, the current
    // batch alone is reported.
    if (keys.isEmpty())
        keys << QString::number(CurrentBatchID());
    TCustomMainForm& main = BatchReportMainForm();
    // The filter applies to the report opened here, so this must succeed before the filter is set
    // and the report displayed.
    if (!main.InitializeMarloxReport(QStringLiteral("WorkingDues.mrw"), false, QStringLiteral("Reports"), false))
        return;
    // A report without the batch field still runs, over every batch.
    try {
        main.SetMarloxFilter(BatchReportKeyField(), 1, mrwIsEqual, keys);
    } catch (const std::exception&) {
    }
    main.DisplayOrPrintMRWReport(true, false, true, false, false);
}
