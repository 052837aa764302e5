// The second layer's default charges ('D' and "DB"): removed from the database when a transaction
// opens (each with its items, in one transaction), never paid at zero, and no change by themselves.
#include "support/dues/DuesEditionFixture.h"

#include "db/access/NoBDESession.h"
#include "db/access/OneStatement.h"
#include "support/SecondAttachment.h"
#include "support/TestDatabaseName.h"

namespace dues::test {
namespace {

// Another workstation: an engine of the edition of its own, on an attachment of its own. The engine
// finds its connection by the program's connection name; while the other workstation works, the session
// answers that name with its attachment, and with the test's own again afterwards.
class OtherWorkstation {
public:
    // The attachment opens under a name of its own, so it does not answer to the program's
    // connection name until Run lends it that name.
    explicit OtherWorkstation(TDatabase& own) : own_(own) {
        attachment_.AliasName = QStringLiteral("OVTEST");
        attachment_.DatabaseName = OwnName();
        attachment_.Open();
    }
    template <class Work>
    void Run(Work&& work) {
        // The test's own database leaves the session before the attachment takes its name, so the
        // name never stands for two connections at once.
        Session().RemoveDatabase(&own_);
        attachment_.DatabaseName = TestDatabaseName();
        // A destructor does the restoring, so the names go back even when the work throws. The
        // attachment gives up the shared name first, and only then does the test's own database
        // return to the session.
        struct Restore {
            OtherWorkstation& w;
            ~Restore() {
                w.attachment_.DatabaseName = OwnName();
                Session().AddDatabase(&w.own_);
            }
        } restore{*this};
        // Declared after the guard, the engine is destroyed before it: it is gone by the time its
        // connection's name changes back.
        TORVUEXPDuesActivityDataForm engine;
        work(engine);
    }
    // A round trip on its attachment still succeeds.
    bool Works() {
        try {
            // RDB$DATABASE is Firebird's system table of one row, so the select needs no table of
            // the program and gives exactly one 1.
            return SelectOne(attachment_, QStringLiteral("select 1 from RDB$DATABASE")).toInt() == 1;
        } catch (const std::exception&) {
            return false;
        }
    }

private:
    static QString OwnName() { return TestDatabaseName() + QStringLiteral("_B"); }
    TDatabase& own_;
    TDatabase attachment_;
};

// Adds the DB charge type to the fixture's data and counts rows straight from the database, so the
// tests see what is stored and not only what the engine's datasets show. Charges 101 and 102 are
// member 7's unapplied D charges.
class EditionDefaults : public DuesEditionFixture {
protected:
    void SetUp() override {
        DuesEditionFixture::SetUp();
        Exec("insert into CHARGE_TYPE (CHARGE_CODE, PRIORITY, ACTIVE_CHARGE) values ('DB', 3, 'T')");
    }
    // Items whose charge is gone; anything but 0 means a charge was removed without its items.
    int OrphanItems() {
        return Count("select count(*) from CHARGE_ITEM CI where not exists (select 1 from CHARGE C where "
                     "C.CHARGE_TABLE_ID = CI.CHARGE_TABLE_ID)");
    }
    // The ids are pasted into the IN list as text, such as "101, 102"; the list must not be empty.
    int StoredCharges(const char* ids) {
        return Count(QStringLiteral("select count(*) from CHARGE where CHARGE_TABLE_ID in (%1)").arg(QString::fromLatin1(ids)));
    }
    int StoredItems(const char* ids) {
        return Count(
            QStringLiteral("select count(*) from CHARGE_ITEM where CHARGE_TABLE_ID in (%1)").arg(QString::fromLatin1(ids)));
    }
    QStringList UnpaidIds() { return Ids(module->UnpaidChargeBDS, "CHARGE_TABLE_ID"); }
};

TEST_F(EditionDefaults, OpeningRemovesTheMembersUnappliedDefaultChargesWithTheirItems) {
    AddUnpaid(130, "DB", nullptr, 1, "12");
    AddItems(130, "DB", {{1, "12"}});
    AddUnpaid(120, "FE", nullptr, 1, "10");
    AddUnpaid(121, "FE", nullptr, 0, "0");
    // Has to be set before Open, since the clean-up happens as the transaction opens.
    Edition().RemovesDefaultChargesOnOpen = true;
    Open();
    EXPECT_EQ(StoredCharges("101, 102, 130"), 0) << "member 7's unapplied D and DB charges";
    EXPECT_EQ(StoredItems("101, 102, 130"), 0);
    // Charge 121 is counted here, as its row stays in the database; it is only missing from the
    // unpaid list checked below.
    EXPECT_EQ(StoredCharges("103, 105, 120, 121"), 4) << "a paid D, another member's D and other codes stay";
    EXPECT_EQ(StoredItems("103, 105"), 4);
    EXPECT_EQ(OrphanItems(), 0);
    EXPECT_FALSE(UnpaidIds().contains("121")) << "a charge of quantity 0 leaves the unpaid list";
    EXPECT_TRUE(UnpaidIds().contains("120"));
}

TEST_F(EditionDefaults, AWorkstationSavingTheChargesMeanwhileKeepsThemWholeAndTheOpeningGoesOn) {
    // The other workstation's save holds charge 102: the clean-up takes nothing, not even the items.
    SecondAttachment other(db_->Path());
    // The uncommitted update locks the row of 102 until ReleaseCursor. Charge 101 is not locked,
    // yet it must stay as well, because the clean-up is one transaction that succeeds or fails
    // whole.
    other.HoldCursor("update CHARGE set CHARGE_AMOUNT = 40 where CHARGE_TABLE_ID = 102");
    Edition().RemovesDefaultChargesOnOpen = true;
    Open();
    other.ReleaseCursor();
    EXPECT_EQ(StoredCharges("101, 102"), 2);
    EXPECT_EQ(StoredItems("101, 102"), 4) << "the items are removed with their charges or not at all";
    EXPECT_EQ(OrphanItems(), 0);
    EXPECT_TRUE(module->TransactionBDS.Active()) << "the transaction opens all the same";
    // The failed clean-up raises no error to the cashier's opening; the log is where it leaves its
    // trace.
    EXPECT_TRUE(log.join(' ').contains("unapplied default charges were not removed"));
}

TEST_F(EditionDefaults, AWorkstationHoldingTheRemovedChargesIsToldAtItsSave) {
    // This workstation opened the member's transaction before the clean-up and pays charge 101.
    Open();
    ASSERT_TRUE(PayId(101));
    module->SetPayment(TPaymentEntry{.PaymentType = QStringLiteral("C"), .AmountReceived = Money("40")});
    // Another workstation opens a transaction of the member: its clean-up, on its own attachment and
    // committed there, removes 101 and 102 with their items.
    OtherWorkstation other(*database_);
    const auto connectionOf = [](TDatabase& database) {
        return SelectOne(database, QStringLiteral("select current_connection from RDB$DATABASE")).toLongLong();
    };
    // Firebird's current_connection tells the attachments apart. It is compared inside Run, to
    // show that the engine there really works on the other one, and after Run, to show that this
    // module has its own back.
    const qint64 own = connectionOf(module->UpdateConnection());
    other.Run([&](TORVUEXPDuesActivityDataForm& engine) {
        ASSERT_NE(connectionOf(engine.UpdateConnection()), own) << "the other workstation's own attachment";
        // Called directly for member 7, so that the rows go away without a second transaction
        // being opened for the member.
        engine.CleanUpDefaultCharges(7);
    });
    ASSERT_EQ(connectionOf(module->UpdateConnection()), own);
    ASSERT_EQ(StoredCharges("101, 102"), 0);
    ASSERT_EQ(StoredItems("101, 102"), 0);
    QStringList asked;
    // Records the question and answers false, declining the reload, so the save has to end as
    // refused.
    module->OfferReloadAfterConflict = [&](const QString& message) {
        asked << message;
        return false;
    };
    // Starts as true so that only a refusal, by return value or by EAbort, can make the check
    // below pass.
    bool saved = true;
    try {
        saved = module->SaveTransaction();
    } catch (const EAbort&) {
        saved = false;  // a refused first save starts afresh
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(asked.size(), 1) << module->UntoldMessages.join(" | ").toStdString();
    EXPECT_TRUE(asked[0].startsWith("Another workstation changed this member's charges or payment")) << asked[0].toStdString();
    EXPECT_EQ(StoredCharges("101"), 0) << "the removed charge is not written back";
    EXPECT_EQ(Count("select count(*) from PAYMENT"), 1) << "only the fixture's";
    EXPECT_EQ(OrphanItems(), 0);
    // The engine that used the attachment is destroyed by now; the attachment itself must have
    // outlived it.
    EXPECT_TRUE(other.Works());
}

TEST_F(EditionDefaults, ZeroDefaultChargesAreSkippedByPayAllAndRefusedByHandInThePaymentActivity) {
    // Two default charges of 0.00, one of each code, beside a fee of 10 and a fee of 0.00: the
    // last shows that the code decides, not the amount alone.
    AddUnpaid(130, "DB", nullptr, 1, "0");
    AddUnpaid(140, "D", "2024-03-31", 1, "0");
    AddUnpaid(120, "FE", nullptr, 1, "10");
    AddUnpaid(141, "FE", nullptr, 1, "0");
    Open();
    module->PayAllCharges();
    QStringList paid = Ids(module->PaidChargeBDS, "CHARGE_TABLE_ID");
    paid.sort();
    EXPECT_EQ(paid, QStringList({"101", "102", "120", "141"})) << "the 0.00 D and DB charges are not paid";

    // Undoes the payments of PayAllCharges, so that the same charges can be tried one by one.
    module->RevertTransaction();
    ASSERT_TRUE(PayId(101));
    ASSERT_TRUE(PayId(102));
    struct Case {
        const char* name;
        int id;
        bool refused;
    };
    const Case cases[] = {
        {"a D charge of 0.00", 140, true},
        {"a DB charge of 0.00", 130, true},
        {"a fee of 0.00 is no default charge", 141, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", c.id));
        if (!c.refused) {
            EXPECT_TRUE(module->PayCharge());
            continue;
        }
        // By hand the refusal is an exception with a message, where PayAllCharges passes over the
        // same charges silently.
        try {
            module->PayCharge();
            ADD_FAILURE() << "paid";
        } catch (const EChargeException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Charge amount is required for this charge."));
        }
        // The exception must come before the charge reaches the paid list.
        EXPECT_FALSE(module->PaidChargeBDS.Locate("CHARGE_TABLE_ID", c.id));
    }
}

TEST_F(EditionDefaults, UnappliedDefaultChargesAloneAreNoChangeInThePaymentActivity) {
    AddUnpaid(120, "FE", nullptr, 1, "10");
    Open();
    ASSERT_FALSE(module->ChangesMade());
    // Charge 102 is an unapplied D charge; the clean-up would take such a charge anyway, so its
    // removal gives nothing to save.
    ASSERT_TRUE(module->RemoveChargeByKey(102));
    EXPECT_FALSE(module->ChangesMade()) << "an unpaid default charge removed";
    ASSERT_TRUE(PayId(101));
    EXPECT_TRUE(module->ChangesMade()) << "a default charge paid";
    // Taking the payment back and reverting clears the change just made, so that the last check
    // depends on the removal of fee 120 alone.
    UnpayId(101);
    module->RevertTransaction();
    ASSERT_TRUE(module->RemoveChargeByKey(120));
    EXPECT_TRUE(module->ChangesMade()) << "another charge removed";
}

// Each transaction opened tells the payment screen whether its batch period is the current month; the
// paid charges' periods and the batch period show as months.
TEST_F(EditionDefaults, TheBatchPeriodIsJudgedAgainstTheCurrentMonthAndPeriodsShowAsMonths) {
    struct Case {
        QDate today;
        bool notCurrent;
    };
    // Batch 1 is for March 2024. The first and last day of March are current; 2 April and 29
    // February, just outside on either side, are not.
    for (const Case& c : {Case{QDate(2024, 3, 1), false}, Case{QDate(2024, 3, 31), false}, Case{QDate(2024, 4, 2), true},
                          Case{QDate(2024, 2, 29), true}}) {
        // The date is set before the batch and transaction are opened, because the opening is what
        // judges the period.
        module->Today = [&c] { return c.today; };
        module->OpenBatch(1, false);
        ASSERT_TRUE(module->CreateATransaction(7));
        EXPECT_EQ(Edition().BatchPeriodNotCurrent(), c.notCurrent) << c.today.toString(Qt::ISODate).toStdString();
        module->RevertTransaction();
    }
    // Replaces the loop's callback, which refers to a case that no longer exists after the loop.
    module->Today = [] { return QDate(2024, 3, 15); };
    module->OpenBatch(1, false);
    ASSERT_TRUE(module->CreateATransaction(7));
    ASSERT_TRUE(module->UnpaidChargeBDS.Locate("CHARGE_TABLE_ID", 101));
    ASSERT_TRUE(module->PayCharge());
    // Only the display drops the day; the field still holds a full date.
    EXPECT_EQ(module->PaidChargeBDS.FieldByName("PAID_THRU_DATE")->DisplayText(), QStringLiteral("01/2024"));
    EXPECT_EQ(module->BatchSDS.FieldByName("BATCH_PERIOD")->DisplayText(), QStringLiteral("03/2024"));
    EXPECT_NE(module->PaidChargeBDS.FindField("UNIQUE_CHARGE_DESC"), nullptr);
}

}  // namespace
}  // namespace dues::test
