// The payment screen's batch chooser: the user's preferences forced only while it runs, and the
// batches it offers as the user's own (owned by him or shared with him).
#include "dues/activity/DuesBatchSelection.h"
#include "entry/batches/BatchPreferencesGuard.h"
#include "entry/payment/BatchSelect.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/ModalDialogDriver.h"
#include "support/NoBDEFixture.h"

#include <QPushButton>
#include <QTableWidget>
#include <stdexcept>

namespace entry::test {
namespace {

const QDate kPeriod(2026, 11, 30);

TPermissionRecord UsersOwnPreferences() {
    TPermissionRecord record;
    record.Initialized = true;
    record.UserPeriodPermission = prAny;
    record.UserPeriodPreference = prAny;
    record.MyBatchesOnlyPreference = false;
    record.OpenBatchesOnlyPreference = false;
    record.BatchDateRestriction = true;
    record.FromBatchDate = QDate(2026, 1, 1);
    record.TobatchDate = QDate(2026, 12, 31);
    return record;
}

void ExpectUsersOwn(const TPermissionRecord& record) {
    EXPECT_EQ(record.UserPeriodPreference, prAny);
    EXPECT_FALSE(record.MyBatchesOnlyPreference);
    EXPECT_FALSE(record.OpenBatchesOnlyPreference);
    EXPECT_TRUE(record.BatchDateRestriction);
}

TEST(BatchPreferences, ForcedWhileChoosingAndPutBackEvenAfterAnError) {
    TPermissionRecord record = UsersOwnPreferences();
    {
        const TBatchPreferencesGuard forced(&record);
        EXPECT_EQ(record.UserPeriodPreference, prWorking);
        EXPECT_TRUE(record.MyBatchesOnlyPreference);
        EXPECT_TRUE(record.OpenBatchesOnlyPreference);
        EXPECT_FALSE(record.BatchDateRestriction);
    }
    ExpectUsersOwn(record);
    try {
        const TBatchPreferencesGuard forced(&record);
        throw std::runtime_error("lost connection");
    } catch (const std::runtime_error&) {
    }
    ExpectUsersOwn(record);
    const TBatchPreferencesGuard none(nullptr);  // no option form: nothing happens
}

class BatchChooser : public NoBDEFixture {
protected:
    void AddBatch(int id, const QString& code, const QString& owner, const QString& reconciled = QStringLiteral("F")) {
        db_->Exec(QStringLiteral("insert into TRANSACTION_BATCH (TRANSACTION_BATCH_TABLE_ID, BATCH_CODE, BATCH_DATE, "
                                 "BATCH_PERIOD, BATCH_OWNER, RECONCILED) values (?, ?, ?, ?, ?, ?)"),
                  {id, code, QDate(2026, 12, id), kPeriod, owner, reconciled});
    }
    TBatchSelectionSettings Settings() {
        TBatchSelectionSettings settings;
        settings.Owner = QStringLiteral("CLERK");
        settings.WorkingPeriod = kPeriod;
        settings.Now = QDateTime(QDate(2026, 12, 29), QTime(9, 0));
        return settings;
    }
    TDialogTestScope dialogs;
};

// A batch shared with the user is his own as much as one he owns; another user's batch, shared with
// someone else, and a closed one are not offered.
TEST_F(BatchChooser, OffersOwnedAndSharedOpenBatches) {
    AddBatch(1, QStringLiteral("MINE"), QStringLiteral("CLERK"));
    AddBatch(2, QStringLiteral("SHARED WITH ME"), QStringLiteral("OTHER"));
    AddBatch(3, QStringLiteral("SHARED ELSEWHERE"), QStringLiteral("OTHER"));
    AddBatch(4, QStringLiteral("MINE CLOSED"), QStringLiteral("CLERK"), QStringLiteral("T"));
    db_->Exec(QStringLiteral("insert into USER_TRANSACTION_BATCH values (2, 'CLERK')"));
    db_->Exec(QStringLiteral("insert into USER_TRANSACTION_BATCH values (3, 'THIRD')"));
    TDuesBatchSelection rules(*database_, Settings());
    QStringList names;
    for (const TBatchChoice& choice : rules.Choices())
        names << choice.Code;
    EXPECT_EQ(names, QStringList({QStringLiteral("MINE"), QStringLiteral("SHARED WITH ME")}));
}

// The chooser forces the preferences while it shows and gives them back when it closes.
TEST_F(BatchChooser, ThePreferencesAreTheUsersAgainAfterTheChooserCloses) {
    AddBatch(1, QStringLiteral("MINE"), QStringLiteral("CLERK"));
    TPermissionRecord record = UsersOwnPreferences();
    TBatchSelectform chooser(*database_, Settings());
    chooser.Preferences = &record;
    bool forcedWhileShown = false;
    modal_dialogs::WhenModal<TBatchSelectform>([&](TBatchSelectform* shown) {
        forcedWhileShown = record.MyBatchesOnlyPreference && record.UserPeriodPreference == prWorking;
        shown->CancelBitBtn->click();
    });
    EXPECT_EQ(chooser.ShowFormIfNeeded(), mrCancel);
    EXPECT_TRUE(forcedWhileShown);
    EXPECT_EQ(chooser.BatchTableID(), -1);
    ExpectUsersOwn(record);
}

}  // namespace
}  // namespace entry::test
