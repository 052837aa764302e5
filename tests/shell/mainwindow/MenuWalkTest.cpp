// Every item of the main window's menus chosen once, as SYSDBA sees them (every item shown), with no
// screen of a later subsystem registered: each one answers with a message, a file dialog or a dialog
// of its own, or does its visible work on the window; none crashes and none does nothing silently.
// Items that need an open screen are disabled while none is open.
#include "support/shell/MainWindowFixture.h"

#include <QMenu>
#include <QMdiArea>
#include <QSet>
#include <QStatusBar>
#include <QToolBar>

namespace {

class MenuWalkTest : public MainWindowFixture {
protected:
    // Every modal window that opens is noted and closed, so that the walk goes on.
    void WatchModalWindows() {
        watcher_ = new QTimer(&Main());
        watcher_->setInterval(5);
        QObject::connect(watcher_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            ++modalWindows_;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        watcher_->start();
    }
    QMenu* MenuOf(QAction* item) {
        for (QMenu* menu : Main().findChildren<QMenu*>())
            if (menu->actions().contains(item))
                return menu;
        return nullptr;
    }
    QTimer* watcher_ = nullptr;
    int modalWindows_ = 0;
};

TEST_F(MenuWalkTest, EveryItemAnswersWithNoScreenRegistered) {
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("lark-Folio-9"), {});
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("lark-Folio-9")));
    Database().ResetMenu(Main().MainMenu);
    for (QAction* item : Main().AllMenuItems())
        item->setVisible(true);
    WatchModalWindows();
    TakeMessages();

    // Disabled while no screen is open (or disabled as designed).
    const QSet<QString> expectedDisabled = {
        "PrintForm1", "PrintTable1", "ExportTable1", "CopyTable1", "OpenTableAsSpreadsheet1", "Undo1", "Cut1", "Copy1",
        "Paste1", "SelectColumns1", "AllowMultipleRecordSelection1", "Next1", "Previous1", "First1", "Last1", "Insert1",
        "Delete1", "Save1", "RefreshTable1", "CancelChanges1", "RefreshForm1", "CloseForm1", "AdvancedLabelSpecial1",
        "ViewAGroupOfMembers1",
        // Hidden (and so disabled) when their menu opens: nothing focused sits in a splitter, the zoom
        // toolbar is off, no PDF driver installer lies beside the program, address verification is not
        // enabled in the options, and only SYSDBA sees the connected users.
        "MoveToTop1", "MoveToBottom1", "MoveToLeft1", "MoveToRight1", "Zoom1", "InstallPDFDriver1", "Verification1",
        "ConnectedUsers1",
        // Off in the edition's menus.
        "AdvancedChargesFormulas1", "ChangeRoles1", "CurrentNSFs1", "HistoryProcessing1", "ReportBatches1", "TaxStatement1",
        "UpdatePoliticalDistrictTables1", "ManageBasicLocalDuesChargeAmounts1", "OtherChargeSetup1", "Reminders1",
        "Processes1", "ManageStewards1", "MemberForm21",
        // Hidden by the edition (or by the office's options), which the rights keep so: the menu reset
        // leaves them off.
        "AdvancedChargeSetup1", "AutoLetters1", "BatchProcessSetup1", "BulkEmail", "BulkSMS1", "ChargePropertyManager1",
        "CommitUnsavedData1", "ConvertEncryptedSSN1", "CustomReports1", "DataSurgery1", "Directory1", "Education1",
        "EventOrganizing1", "ExportTableData1", "FlatRateChargeSetup1", "GRievanceSummary1", "GeneratedCodes1", "Grievances1",
        "IOJobClassCodeReport1", "IOJobClassifications1", "ImportMemberInfo1", "ImportMemberPaymentData1", "MailingExport1",
        "MenuDesigner1", "NoticeSetup1", "Officers1", "ReminderSetup1", "Security1", "ShowMemberForm1", "ShowSpecialObjects1",
        "Skills1", "StartAnotherMemberForm1", "Test1", "VerifyMonthEnd1", "WhatisthisObject1", "Yearly1",
        // The change of user, chosen early in the walk, applies the edition's rules again: batch charges
        // are off in the options, and the practice data's items belong to the practice database.
        "BatchCharges1", "RecreatePracticeData1", "UpdatePracticeDataDates1"};
    // Their work is seen on the window itself.
    const QSet<QString> actsOnTheWindow = {
        "Tile1", "Cascade1", "Arrange1", "CloseAll1",
        // The login dialog (answered by the test's driver) logs the same user in again.
        "ChangeUser1"};

    QList<QAction*> items = Main().AllMenuItems();
    items += Main().MemberButtonPopup->actions();
    QSet<QString> disabled, silent, answered;
    QStringList chosen;
    for (QAction* item : items) {
        const QString name = item->objectName();
        // Exit and the switch between practice and production end the program; the database owner's
        // commands switch the login (each tested on its own).
        static const QSet<QString> onTheirOwn = {"Exit1", "PracticeMode1", "DatabaseMaintenance1", "SpareFields1"};
        if (item->menu() || item->isSeparator() || name.isEmpty() || onTheirOwn.contains(name) ||
            name.startsWith(QLatin1String("LastReport")))
            continue;
        SCOPED_TRACE(name.toStdString());
        if (QMenu* menu = MenuOf(item))
            emit menu->aboutToShow();
        if (!item->isEnabled()) {
            disabled << name;
            continue;
        }
        const int before = int(messages_.size() + fileRequests_.size()) + modalWindows_;
        const auto toolbars = [this] { return std::pair{Main().StandardToolbar->isVisible(), Main().FormsToolbar->isVisible()}; };
        const auto toolbarsBefore = toolbars();
        Main().fcStatusBar->clearMessage();
        item->trigger();
        Settle();
        chosen << name;
        const bool toolbarsChanged = toolbarsBefore != toolbars();
        // A command with nothing to show says on the status bar what it did.
        if (int(messages_.size() + fileRequests_.size()) + modalWindows_ > before ||
            !Main().fcStatusBar->currentMessage().isEmpty())
            answered << name;
        else if (!toolbarsChanged)
            silent << name;
        ASSERT_TRUE(Main().isVisible()) << "the window is still there";
        // What an item opened goes again before the next one.
        Main().ClientArea->closeAllSubWindows();
        if (item->isCheckable() && name.endsWith(QLatin1String("Toolbar1")))
            item->trigger();
    }
    auto text = [](const QSet<QString>& set) {
        QStringList sorted(set.cbegin(), set.cend());
        sorted.sort();
        return sorted.join(u' ').toStdString();
    };
    EXPECT_EQ(text(disabled), text(expectedDisabled));
    EXPECT_EQ(text(silent), text(actsOnTheWindow));
    EXPECT_GT(answered.size(), 80) << answered.size() << ": " << chosen.join(u' ').toStdString();

    // Screens of later subsystems say so, by name and class.
    EXPECT_TRUE(messages_.contains(QStringLiteral("The screen \"Committees\" (TCommitteeCodeGroupForm) is not in this build yet.")));
    EXPECT_TRUE(messages_.contains(QStringLiteral("The screen \"Dispatch\" (TRegListOfferForm) is not in this build yet.")));
    // What needs a Windows program says plainly that it is not available here.
    EXPECT_TRUE(messages_.contains(QStringLiteral("The KDQ import (\"Utils/ImportKDQ/ImportKDQOV.exe\") is not available on this "
                                                  "system.")));
    EXPECT_TRUE(messages_.contains(QStringLiteral("Checking for updates with the updater (\"Updates/tvnUpdaterStarter.exe\") is "
                                                  "not available on this system.")));
    EXPECT_TRUE(messages_.contains(QStringLiteral("The screen \"Members\" (TMemberForm) is not in this build yet.")));
    EXPECT_TRUE(messages_.contains(QStringLiteral("The query and report writer is not in this build yet.")));
    EXPECT_TRUE(messages_.contains(QStringLiteral("Advanced reports (.rtm, .raf) and their designer are not available on "
                                                  "this system.")));
    EXPECT_TRUE(messages_.contains(QStringLiteral("\"Add User\" is not in this build yet.")));

    // Exit closes the window, as the last choice.
    Item("Exit1")->trigger();
    Settle();
    EXPECT_FALSE(Main().isVisible());
}

}  // namespace
