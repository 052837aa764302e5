// The preparation of automatic activity batches on the posting fixture: the payment amount of each
// method, the prepared batch kept and reopened in both storages, a batch open elsewhere, and a stored
// file name that is not a bare name.
#include "activities/autoactivity/AutoActivityPreparation.h"
#include "dues/posting/TransMakerForm.h"
#include "support/dues/PostingFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace activities::test {

namespace {

using dues::test::kPostingCalcs;

// Prepares batches from a definition's query, then saves, reopens and deletes them, checking
// amounts, stored settings and refusals. SetUp writes one definition and charges for two members;
// Make returns a preparation with a fixed day and a temporary save folder, so files left by a
// batch can be counted. This host plays the user who is asked about a batch already open: it
// returns the text set in Typed and keeps the prompts, which lets a test check both the answer's
// effect and how often the question came.
struct TypingHost : IAutoActivityPrepareHost {
    QString Typed;
    QStringList Asked;
    QString AskOpenInUse(const QString& prompt) override {
        Asked << prompt;
        return Typed;
    }
};

class AutoActivityPreparationTest : public dues::test::PostingFixture {
protected:
    void SetUp() override {
        PostingFixture::SetUp();
        Exec("update MEMBER set CREDIT_BALANCE = 12.5 where MEMBER_TABLE_ID = 7");
        Exec("update MEMBER set CREDIT_BALANCE = 0 where MEMBER_TABLE_ID = 8");
        // Member 7 gets unpaid charges of 17.50 ('D') and 3.00 ('Z') and a paid 'D' of 99.00. All
        // unpaid ones make 20.50 and unpaid 'D' alone 17.50; the 99.00 would show in either sum if
        // paid charges were counted. Member 8 has none.
        Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_AMOUNT, APPLIED) "
             "values (1, 7, 'D', '2024-01-01', 17.5, 'F')");
        Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_AMOUNT, APPLIED) "
             "values (2, 7, 'Z', '2024-01-01', 3, 'F')");
        Exec("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, CHARGE_AMOUNT, APPLIED) "
             "values (3, 7, 'D', '2023-01-01', 99, 'T')");
        // The query supplies a constant AMOUNT of 5, which tells a passed-through value from a
        // calculated one, and orders by member, so expected lists read 7, then 8.
        Exec("insert into AUTO_ACTIVITY (AUTO_ACTIVITY_CODE, ACTIVITY_CODE, DESCRIPTION, ACTIVITY_QUERY, INCLUDE_PAYMENT, "
             "PAYMENT_METHOD, CHARGE_CODE, CHARGE_QUANTITY) values ('RUN', 'X', 'Batch payments', 'select "
             "MEMBER_TABLE_ID, LAST_NAME, CREDIT_BALANCE, 5 as AMOUNT from MEMBER where MEMBER_TABLE_ID in (7, 8) "
             "order by MEMBER_TABLE_ID', 'T', 'N', 'D', 2)");
    }
    std::unique_ptr<TAutoActivityPreparation> Make() {
        auto prep = std::make_unique<TAutoActivityPreparation>(*database_, host);
        prep->UserID = QStringLiteral("TESTER");
        prep->SaveDirectory = folder.path();
        prep->Today = [] { return QDate(2024, 3, 15); };
        prep->PrepareEngine = [](dues::TTransMakerForm& engine) {
            engine.MyChargeCalcForm->LoadCalcDefinitions(kPostingCalcs);
            engine.MyChargeCalcForm->Today = [] { return QDate(2024, 3, 15); };
        };
        return prep;
    }
    // Writes a null amount as "-", so that "no amount" and 0.00 stay distinct in the comparisons.
    // The data set is left at its end.
    static QStringList Amounts(TClientDataSet& rows) {
        QStringList out;
        TField* amount = rows.FieldByName(QStringLiteral("AMOUNT"));
        for (rows.First(); !rows.Eof(); rows.Next())
            out << (amount->IsNull() ? QStringLiteral("-") : amount->AsCurrency().ToString(2));
        return out;
    }
    TypingHost host;
    QTemporaryDir folder;
};

}  // namespace

// An empty method acts like 'N' and leaves the amount null, whereas the unknown 'X' gives 0.00.
// With 'U' and 'T' a member without matching charges gets null, not zero. 'C' does not look at
// existing charges: two months of 17.50 make 35.00 for both members.
TEST_F(AutoActivityPreparationTest, EachPaymentMethodGivesItsAmount) {
    struct TCase {
        const char* method;
        QStringList amounts;
    } cases[] = {
        {"N", {"-", "-"}},
        {"", {"-", "-"}},
        {"U", {"20.50", "-"}},   // both unpaid charges of member 7, none of 8
        {"T", {"17.50", "-"}},   // the unpaid "D" only
        {"C", {"35.00", "35.00"}},  // two months of "D" priced by the calculator
        {"P", {"5.00", "5.00"}},  // as the query gives it
        {"B", {"-12.50", "0.00"}},  // the credit balance, negated
        {"X", {"0.00", "0.00"}},
    };
    for (const TCase& c : cases) {
        Exec(QStringLiteral("update AUTO_ACTIVITY set PAYMENT_METHOD = '%1'").arg(QString::fromLatin1(c.method)));
        TClientDataSet rows;
        Make()->Prepare(QStringLiteral("RUN"), rows);
        EXPECT_EQ(Amounts(rows), c.amounts) << c.method;
    }
    // Method "C" needs its charge code and quantity.
    Exec("update AUTO_ACTIVITY set PAYMENT_METHOD = 'C', CHARGE_QUANTITY = 0");
    TClientDataSet rows;
    try {
        // Prepare must throw here; if it returns, the next line records the failure.
        Make()->Prepare(QStringLiteral("RUN"), rows);
        ADD_FAILURE() << "refused";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "This method for calculation of payment amount needs a valid charge code and non-zero quantity");
    }
    // A query without the member's key is refused.
    Exec("update AUTO_ACTIVITY set PAYMENT_METHOD = 'N', ACTIVITY_QUERY = 'select LAST_NAME from MEMBER'");
    try {
        Make()->Prepare(QStringLiteral("RUN"), rows);
        ADD_FAILURE() << "refused";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Query is missing Member_Table_ID");
    }
}

TEST_F(AutoActivityPreparationTest, ABatchIsKeptAndReopenedInBothStorages) {
    Exec("update AUTO_ACTIVITY set PAYMENT_METHOD = 'U'");
    // The storage number doubles as the expected count of files: 0 keeps the batch in the database
    // alone, 1 writes one file to the save folder.
    for (int storage : {0, 1}) {
        Exec("delete from AUTO_ACTIVITY_PREPARE");
        auto prep = Make();
        prep->Storage = storage;
        prep->Now = [] { return QDateTime(QDate(2024, 3, 15), QTime(9, 30)); };
        TClientDataSet rows;
        prep->Prepare(QStringLiteral("RUN"), rows);
        // The sort order is set before Save because it is one of the things that must come back.
        rows.SetIndexFieldNames(QStringLiteral("LAST_NAME"));
        TPreparedBatch batch{QStringLiteral("RUN"), QDateTime(), QStringLiteral("MARCH RUN"), QStringLiteral("1042"), 3};
        const QDateTime saved = prep->Save(batch, rows);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), storage) << storage;

        TClientDataSet again;
        // Only the definition code and the save time returned by Save are given. The name, check
        // number, quantity and the rest must be filled in by Open.
        TPreparedBatch reopened{QStringLiteral("RUN"), saved};
        ASSERT_TRUE(prep->Open(reopened, again)) << storage;
        EXPECT_EQ(reopened.BatchName, "MARCH RUN");
        EXPECT_EQ(reopened.CheckNumber, "1042");
        EXPECT_EQ(reopened.ChargeQuantity, 3);
        EXPECT_EQ(again.IndexFieldNames(), "LAST_NAME");
        EXPECT_EQ(again.FieldCount(), rows.FieldCount());
        EXPECT_EQ(again.RecordCount(), 2);
        // Member 7's 20.50 plus member 8's null amount, which adds nothing.
        EXPECT_EQ(TAutoActivityPreparation::TotalAmount(again).ToString(2), "20.50");
        // The hidden aggregate and the grid's column list (the member's key left out) come back too.
        ASSERT_EQ(reopened.Aggregates.size(), 1u) << storage;
        EXPECT_EQ(reopened.Aggregates[0].Name, "Total Amount");
        EXPECT_EQ(reopened.Selected, "LAST_NAME\t12\tLAST_NAME\nCREDIT_BALANCE\t8\tCREDIT_BALANCE\nAMOUNT\t8\tAmount");
        EXPECT_FALSE(again.FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->Visible());
        // Sorted by name: JONES (8) before SMITH (7).
        again.First();
        EXPECT_EQ(again.FieldByName(QStringLiteral("LAST_NAME"))->AsString(), "JONES");

        // Open now: opening it again needs YES.
        TClientDataSet third;
        // The answer must match in capitals: "yes" is turned down and "YES" opens the batch.
        host.Typed = QStringLiteral("yes");
        EXPECT_FALSE(prep->Open(reopened, third));
        host.Typed = QStringLiteral("YES");
        EXPECT_TRUE(prep->Open(reopened, third));
        // Two prompts for three openings, so the first one, on a batch not yet open, asked
        // nothing.
        EXPECT_EQ(host.Asked.size(), 2);
        // The host serves both storages, so its record is emptied before the next round counts
        // prompts.
        host.Asked.clear();
        host.Typed.clear();

        prep->Delete(reopened);
        EXPECT_EQ(Count("select count(*) from AUTO_ACTIVITY_PREPARE"), 0);
        // Deleting takes the data file along with the database row.
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty()) << storage;
    }
}

TEST_F(AutoActivityPreparationTest, AStoredFileNameWithAPathIsRefusedBeforeAnythingIsReadOrDeleted) {
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("keep.txt"));
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    // An absolute path, and a step to the parent folder written with either kind of slash.
    for (const QString& name : {victim, QStringLiteral("../keep.txt"), QStringLiteral("..\\keep.txt")}) {
        Exec("delete from AUTO_ACTIVITY_PREPARE");
        // The name is put straight into the record, bound as bytes, instead of going through Save.
        // Code and save time must equal those in the batch below, which is how Open and Delete are
        // told which record is meant.
        db_->Exec(QStringLiteral("insert into AUTO_ACTIVITY_PREPARE (AUTO_ACTIVITY_CODE, SAVE_DATE, DATA) values ('RUN', "
                                 "'2024-03-15 09:30:00', ?)"),
                  {name.toUtf8()});
        auto prep = Make();
        TPreparedBatch batch{QStringLiteral("RUN"), QDateTime(QDate(2024, 3, 15), QTime(9, 30))};
        TClientDataSet rows;
        EXPECT_THROW(prep->Open(batch, rows), std::exception) << name.toStdString();
        EXPECT_THROW(prep->Delete(batch), std::exception) << name.toStdString();
        // Delete must refuse before it removes the record, so the row is still there after both
        // calls.
        EXPECT_EQ(Count("select count(*) from AUTO_ACTIVITY_PREPARE"), 1) << name.toStdString();
    }
    EXPECT_TRUE(QFile::exists(victim));
}

}  // namespace activities::test
