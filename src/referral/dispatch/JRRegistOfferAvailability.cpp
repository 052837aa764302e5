// The dispatch board's availability list: the marks and colours of its registrants, the registrant
// pop-up's items, and the scheduled status changes its opening applies.
#include "referral/dispatch/JRRegistOffer.h"

#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "platform/data/DatabaseError.h"
#include "referral/availability/ApplicantBidForm.h"
#include "referral/availability/BoardAvailability.h"
#include "referral/dispatch/ApplicantBidDlg.h"
#include "referral/processing/ReRegProcessingForm.h"
#include "shell/datamodule/ShellContext.h"

#include <QAction>
#include <QMenu>
#include <QTableWidget>

void TJRRegListOfferForm::BuildRegPopup() {
    // The grid is the menu's parent and deletes it.
    RegPopup = new QMenu(RegGrid);
    RegPopup->setObjectName(QStringLiteral("RegPopup"));
    // The pointer to the click method is captured by value, because the connection outlives this
    // helper and the function around it.
    auto item = [this](const char* name, const QString& text, void (TJRRegListOfferForm::*slot)()) {
        QAction* action = RegPopup->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
        return action;
    };
    AddAvailableItem = item("AddToAvailableList1", QStringLiteral("Add to available list"), &TJRRegListOfferForm::AddToAvailableClick);
    RemoveAvailableItem =
        item("RemoveFromAvailableList1", QStringLiteral("Remove from Available List"), &TJRRegListOfferForm::RemoveFromAvailableClick);
    ShowWebBidsItem = item("ShowWebBids1", QStringLiteral("Show Web Bids"), &TJRRegListOfferForm::ShowWebBidsClick);
    EnterBidsItem = item("EnterEditJobBids1", QStringLiteral("Enter/Edit Job Bids "), &TJRRegListOfferForm::EnterBidsClick);
    RegGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RegGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The items are set anew at each request, since they depend on the current row, the
        // settings and the status filter.
        PrepareRegPopup();
        if (!CurrentRegistrant())
            return;
        // A menu whose items are all hidden is not opened. PrepareRegPopup governs only the four
        // items made here, so an item added elsewhere keeps its own visibility and counts too.
        bool any = false;
        for (QAction* action : RegPopup->actions())
            any = any || action->isVisible();
        // The position arrives in the viewport's coordinates, not the grid's, so it is the
        // viewport that maps it to the screen.
        if (any)
            RegPopup->popup(RegGrid->viewport()->mapToGlobal(at));
    });
}

// A row not on the list gets the add item, except under the web status. A row with interest "W"
// gets the add item under its "Present" wording, plus removal and the web bids. A row with another
// interest gets removal only. Without a current row all four items are hidden.
void TJRRegListOfferForm::PrepareRegPopup() {
    const TOfferSettings& s = rules_->Settings;
    const TRegistrantRow* row = CurrentRegistrant();
    const bool interested = row && row->Interested;
    const bool web = interested && row->InterestType == QLatin1String("W");
    const bool addVisible = s.UseAppAvailability && Filter.RegistrationStatusFilter != rsWeb && row && (!interested || web);
    AddAvailableItem->setVisible(addVisible);
    AddAvailableItem->setText(web ? QStringLiteral("Change applicant from \"Web\" to \"Present\"") : QStringLiteral("Add to available list"));
    RemoveAvailableItem->setVisible(s.UseAppAvailability && interested);
    ShowWebBidsItem->setVisible(s.UseAppAvailability && web);
    // Bid entry follows its own setting and does not need the availability list to be in use.
    EnterBidsItem->setVisible(s.EnableManualBidding && row);
}

// The marks go onto the loaded rows, not the shown ones, so this has to run before the shown rows
// are taken from them. If the marks cannot be read, the message is shown and the board carries on
// with its rows.
void TJRRegListOfferForm::MarkAvailability() {
    if (!rules_->Settings.UseAppAvailability)
        return;
    try {
        ApplyAvailabilityMarks(registrants_, LoadAvailabilityMarks(context_->Database(), rules_->Settings.AvailabilityDate,
                                                                   Filter.CurrentApplicantBook, Filter.RequestFilterMode == rfNone));
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
}

void TJRRegListOfferForm::ColourRegistrantRows() {
    const QColor face = palette().color(QPalette::Button);
    // Both counts bound the loop, so a grid and a list of different lengths cannot lead to reading
    // past the end of the rows.
    for (int r = 0; r < RegGrid->rowCount() && r < int(shownRegistrants_.size()); ++r) {
        const QColor colour = AvailabilityRowColour(shownRegistrants_[size_t(r)], rules_->Settings.UseAppAvailability, face);
        // An invalid colour means the row has none of its own, and its cells are left as they are.
        if (!colour.isValid())
            continue;
        for (int c = 0; c < RegGrid->columnCount(); ++c)
            if (QTableWidgetItem* item = RegGrid->item(r, c)) {
                item->setBackground(colour);
                // The text colour is set along with the background, so it does not follow a
                // palette whose text is light.
                item->setForeground(Qt::black);
            }
    }
}

void TJRRegListOfferForm::AddToAvailableClick() {
    const TRegistrantRow* current = CurrentRegistrant();
    if (!current)
        return;
    // The work is done on a copy because the host may put questions to the person meanwhile; the
    // pointer into the board's list is not used again.
    TRegistrantRow row = *current;
    TProcessingDialogHost host;
    try {
        if (TBoardAvailability(*context_, *services_, host).AddToAvailableList(row, rules_->Settings.AvailabilityDate))
            ShowRegistrants();
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
}

void TJRRegListOfferForm::RemoveFromAvailableClick() {
    const TRegistrantRow* current = CurrentRegistrant();
    if (!current)
        return;
    // Copied for the same reason as in AddToAvailableClick.
    TRegistrantRow row = *current;
    TProcessingDialogHost host;
    try {
        if (TBoardAvailability(*context_, *services_, host).RemoveFromAvailableList(row, rules_->Settings.AvailabilityDate))
            ShowRegistrants();
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
}

void TJRRegListOfferForm::ShowWebBidsClick() {
    const TRegistrantRow* current = CurrentRegistrant();
    if (!current)
        return;
    TApplicantBidDlg dialog(this);
    // The dialog serves here for viewing, outside an offer, which is also why its Cancel and
    // Override buttons are hidden below.
    dialog.InOffering = false;
    dialog.NameLabel->setText(current->FullName());
    try {
        dialog.LoadBids(context_->Database(), current->MemberTableID, rules_->Settings.AvailabilityDate);
    } catch (const std::exception& e) {
        // When the bids cannot be read the dialog is never opened, so an empty one is not mistaken
        // for a member without bids.
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    // This has to follow LoadBids, as there is no bid to mark before that.
    dialog.MarkFirstOpenBid();
    dialog.CancelBtn->setVisible(false);
    dialog.OverrideBtn->setVisible(false);
    dialog.exec();
}

void TJRRegListOfferForm::EnterBidsClick() {
    const TRegistrantRow* current = CurrentRegistrant();
    if (!current)
        return;
    // The row is copied because the refresh below replaces the list that current points into.
    const TRegistrantRow row = *current;
    QString phone = row.HomePhone;
    bool updated = false;
    try {
        // The registrants are read again only when the editor returns true. The phone it may
        // change is a local copy, so a new number reaches the board through that reading. The
        // refresh is inside the try block, so its failure gives the same message.
        if (EditApplicantBids(row.FullName(), phone, QString(), row.MemberTableID, rules_->Settings.AvailabilityDate, updated, context_))
            RefreshRegistrantsInPlace();
    } catch (const std::exception& e) {
        MessageDlg(QStringLiteral("Problem updating database, please call support") + QStringLiteral("\r\n") + ExceptionMessage(e),
                   mtError, TMsgDlgButtons(mbOK));
    }
}

void TJRRegListOfferForm::ApplyDueStatusChanges() {
    try {
        TDatabase& db = context_->Database();
        TTransactionScope scope(db);
        // The procedure is selected from for its effect, and the counter it returns is not used.
        // The local calendar date is passed as midnight UTC: on 5 March the value is 5 March 00:00
        // at whatever hour the board opens. Midnight exists on every date in UTC, while a local
        // clock change can skip it.
        SelectOne(db, QStringLiteral("select COUNTER from APPLY_SCHEDULED_STATUS_CHANGES(:AS_OF)"),
                  {{QStringLiteral("AS_OF"), QDateTime(QDate::currentDate(), QTime(0, 0), Qt::UTC)}});
        // This is reached only when the select went through; an exception leaves the scope without
        // a commit, and the message is then shown.
        scope.Commit();
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
}
