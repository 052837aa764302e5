// What each record factory writes: keys from the generators, the logged-in user, the member id masked
// for the snapshot, transaction numbers from the number generator, NULL for zero keys, and the
// override comments.
#include "shell/factories/RecordFactories.h"

#include "shell/factories/TableKeys.h"
#include "shell/fixtures/DuesRows.h"

namespace {

// Each test calls a factory on the fixture's station and then reads the written row back with SQL,
// so what is checked is the stored column, not just the returned key. The returned key is mostly
// used to find the row again.
class FactoryColumns : public ShellFixture {
protected:
    // The base fixture goes first because the factories are built from its Station().
    void SetUp() override {
        ShellFixture::SetUp();
        factories_ = std::make_unique<TRecordFactories>(Station());
    }
    // Reverse of SetUp: the factories go while the station they were built from still exists.
    void TearDown() override {
        factories_.reset();
        ShellFixture::TearDown();
    }
    // An increment of 0 returns the generator's current value without moving it. Read straight
    // after a factory call, it equals the key that call drew.
    int Generator(const char* name) {
        return Scalar(QStringLiteral("select gen_id(%1, 0) from rdb$database").arg(QString::fromLatin1(name))).toInt();
    }
    // All three arguments become SQL text, so they come from the tests' own literals and keys. The
    // condition should pick one row, since a single value is returned.
    QVariant Column(const QString& table, const QString& column, const QString& where) {
        return Scalar(QStringLiteral("select %1 from %2 where %3").arg(column, table, where));
    }
    // Holds everything fixed except the member id and the transaction number. The default "T-1" is
    // neither empty nor zero, so tests that pass only a member id do not draw a transaction
    // number.
    int MemberTransaction(const QString& memberId, const QString& number = QStringLiteral("T-1")) {
        return factories_->MakeMeAMemberTransactionRecord(3, 7, true, true, "A", "X", memberId, "Kane", "Ada", "B",
                                                          "JR", "ATL", "C7", "A", number, TDuesRows::Day(2024, 3, 5),
                                                          TDuesRows::Day(2024, 3, 31));
    }

    std::unique_ptr<TRecordFactories> factories_;
};

TEST_F(FactoryColumns, ABatchIsOwnedByTheLoggedInUserAndDatedWhenReconciled) {
    // Both states run in one test because the reconcile date depends on the flag: present when
    // true, NULL when false.
    for (bool reconciled : {false, true}) {
        SCOPED_TRACE(reconciled);
        // The last argument names another owner on purpose; the stored BATCH_OWNER is still
        // expected to be the logged-in CLERK1.
        const int key = factories_->MakeMeATransactionBatch("PRD 03/24", "PRD", "1001", TDuesRows::Day(2024, 3, 5),
                                                            TDuesRows::Day(2024, 3, 31), TDuesRows::Units("1234.50"),
                                                            true, true, reconciled, "SOMEONE ELSE");
        EXPECT_EQ(key, Generator("TRANSACTION_BATCH_TABLE_ID")) << "the key is the generator's new value";
        const QString where = QStringLiteral("TRANSACTION_BATCH_TABLE_ID = %1").arg(key);
        EXPECT_EQ(Column("TRANSACTION_BATCH", "BATCH_OWNER", where).toString(), "CLERK1");
        EXPECT_EQ(Column("TRANSACTION_BATCH", "RECONCILED", where).toString(), reconciled ? "T" : "F");
        EXPECT_EQ(Column("TRANSACTION_BATCH", "RECONCILE_DATE", where).isValid(), reconciled);
        EXPECT_EQ(Column("TRANSACTION_BATCH", "PRINT_BA_RECEIPTS", where).toString(), "T");
        // Compared as money rather than text, so the way the database formats 1234.50 does not
        // matter.
        EXPECT_EQ(TDuesRows::AsMoney(Column("TRANSACTION_BATCH", "CHECK_AMOUNT", where)), TDuesRows::Units("1234.50"));
        EXPECT_EQ(Column("TRANSACTION_BATCH", "BATCH_PERIOD", where).toDate(), QDate(2024, 3, 31));
        EXPECT_TRUE(Column("TRANSACTION_BATCH", "LAST_TRANSACTION_DATE", where).isValid());
    }
}

// Masking zeroes the leading digits and keeps the separators. With IsCanada off, 123-45-6789 keeps
// its last four digits and becomes 000-00-6789; with it on, 123 456 789 keeps its last three and
// becomes 000 000 789. The five-character id is stored as given under both settings.
TEST_F(FactoryColumns, TheSnapshotMasksAnElevenCharacterMemberId) {
    struct Case {
        const char* memberId;
        bool canada;
        const char* snapshot;
    };
    for (const Case& c : {Case{"123-45-6789", false, "000-00-6789"}, Case{"123 456 789", true, "000 000 789"},
                          Case{"98765", false, "98765"}, Case{"98765", true, "98765"}}) {
        SCOPED_TRACE(c.memberId);
        // Changed after SetUp has built the factories, so the factory has to look at the setting
        // at the time of the call; a copy taken in its constructor would fail the Canadian case.
        Station().MainFormSettings().IsCanada = c.canada;
        // Every pass writes another row with the same number "T-1", so the row is looked up by its
        // key and not by its transaction number.
        const int key = MemberTransaction(QString::fromLatin1(c.memberId));
        EXPECT_EQ(Column("MEMBER_TRANSACTION", "SNAP_MEMBER_ID", QStringLiteral("TRANSACTION_TABLE_ID = %1").arg(key))
                      .toString(),
                  c.snapshot);
    }
}

TEST_F(FactoryColumns, AMemberTransactionCarriesTheUserTheStampsAndTheSnapshot) {
    // Five characters, so masking plays no part here.
    const int key = MemberTransaction(QStringLiteral("12345"));
    EXPECT_EQ(key, Generator("TRANSACTION_TABLE_ID"));
    // The checks below address columns by position in this list, so a new column belongs at the
    // end or the indexes have to move with it.
    const auto row = Rows(QStringLiteral("select USER_CODE, LAST_EDIT_USER, VOIDED, OFFICIAL_RECEIPT, SNAP_LAST_NAME, "
                                         "SNAP_ATL, TRANSACTION_BATCH_TABLE_ID, TRANSACTION_NUMBER, CREATE_DATE "
                                         "from MEMBER_TRANSACTION where TRANSACTION_TABLE_ID = ?"),
                          {key});
    // An assertion rather than an expectation: with no row, row[0] below would read past the end
    // of an empty result.
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0][0].toString(), "CLERK1");
    EXPECT_EQ(row[0][1].toString(), "CLERK1");
    EXPECT_EQ(row[0][2].toString(), "F");
    EXPECT_EQ(row[0][3].toString(), "T");
    EXPECT_EQ(row[0][4].toString(), "Kane");
    EXPECT_EQ(row[0][5].toString(), "ATL");
    EXPECT_EQ(row[0][6].toInt(), 3);
    EXPECT_EQ(row[0][7].toString(), "T-1");
    EXPECT_TRUE(row[0][8].isValid());

    // A zero batch key is written as NULL.
    const int loose = factories_->MakeMeAMemberTransactionRecord(0, 7, false, true, "", "X", "1", "", "", "", "", "",
                                                                 "", "", "T-2", QDateTime(), QDateTime());
    EXPECT_FALSE(Column("MEMBER_TRANSACTION", "TRANSACTION_BATCH_TABLE_ID",
                        QStringLiteral("TRANSACTION_TABLE_ID = %1").arg(loose))
                     .isValid());
}

TEST_F(FactoryColumns, AnEmptyOrZeroTransactionNumberIsDrawnFromTheNumberGenerator) {
    // The database's own transaction numbering ("T").
    Exec(QStringLiteral("set generator T_GEN1 to 700"));
    // Looks up the stored number from the key the factory returned.
    const auto number = [&](int key) {
        return Column("MEMBER_TRANSACTION", "TRANSACTION_NUMBER", QStringLiteral("TRANSACTION_TABLE_ID = %1").arg(key))
            .toString();
    };
    // The generator stands at 700 and a draw adds one before use, so the empty number becomes 701.
    // The text "0" also counts as not given and takes 702, while 9001 is stored unchanged.
    EXPECT_EQ(number(MemberTransaction("1", "")), "701");
    EXPECT_EQ(number(MemberTransaction("1", "0")), "702");
    EXPECT_EQ(number(MemberTransaction("1", "9001")), "9001");
}

TEST_F(FactoryColumns, APaymentDrawsAKeyOnlyWhenGivenNone) {
    // A first argument of 0 asks for a new key. The receipt number is 0 as well, which the NULL
    // check further down relies on.
    const int drawn = factories_->MakeMeAPaymentRecord(0, 0, 0, "CASH", "", "", "", TDuesRows::Units("40"), TMoney(),
                                                       true, true, false);
    EXPECT_EQ(drawn, Generator("PAYMENT_TABLE_ID"));
    // Taken after the first payment has drawn its key, so any movement from here on would come
    // from the call with key 57.
    const int before = Generator("PAYMENT_TABLE_ID");
    EXPECT_EQ(factories_->MakeMeAPaymentRecord(57, 9, 123, "CASH", "", "", "note", TDuesRows::Units("40"),
                                               TDuesRows::Units("2.5"), true, true, true),
              57);
    EXPECT_EQ(Generator("PAYMENT_TABLE_ID"), before) << "a given key draws nothing";
    const auto row = Rows(QStringLiteral("select TRANSACTION_TABLE_ID, RECEIPT_NUMBER, APPLIED, RESTRICTED, CREDIT_AMOUNT "
                                         "from PAYMENT where PAYMENT_TABLE_ID = 57"));
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0][0].toInt(), 9);
    EXPECT_EQ(row[0][1].toString(), "123");
    EXPECT_EQ(row[0][2].toString(), "T");
    EXPECT_EQ(row[0][3].toString(), "T");
    EXPECT_EQ(TDuesRows::AsMoney(row[0][4]), TDuesRows::Units("2.5"));
    EXPECT_FALSE(Column("PAYMENT", "RECEIPT_NUMBER", QStringLiteral("PAYMENT_TABLE_ID = %1").arg(drawn)).isValid())
        << "a zero receipt number is NULL";

    // The credit is replaced, not added to: the row held 2.5 and must hold 7 afterwards, not 9.5.
    factories_->UpdatePaymentCreditAmount(57, TDuesRows::Units("7"), true, QString());
    EXPECT_EQ(Column("PAYMENT", "PAYMENT_NOTE", "PAYMENT_TABLE_ID = 57").toString(), "note")
        << "an empty note leaves the note";
    EXPECT_EQ(TDuesRows::AsMoney(Column("PAYMENT", "CREDIT_AMOUNT", "PAYMENT_TABLE_ID = 57")), TDuesRows::Units("7"));
}

TEST_F(FactoryColumns, AChargeWritesItsUnitCostOnlyAboveATenthOfACent) {
    // Nine ticks is an amount above zero that still falls below the limit, so the unit cost must
    // come out as NULL, just like the zero quantity, control flag and transaction key.
    const int withoutCost = factories_->MakeMeACharge(7, 0, 0, 0, 0, "FEE", TMoney::FromTicks(9), TDuesRows::Units("25"),
                                                      QDateTime(), TDuesRows::Day(2024, 3, 31),
                                                      TDuesRows::Day(2024, 3, 5), true, false);
    // The three dates all differ, so a paid-through date taken from the wrong argument would show
    // up in the check for 30 April.
    const int withCost = factories_->MakeMeACharge(7, 0, 0, 2, 4096, "FEE", TDuesRows::Units("12.5"),
                                                   TDuesRows::Units("25"), TDuesRows::Day(2024, 4, 30),
                                                   TDuesRows::Day(2024, 3, 31), TDuesRows::Day(2024, 3, 5), true, true);
    EXPECT_EQ(withCost, Generator("CHARGE_TABLE_ID"));
    // Keys rise with each draw, so ordering by key puts the charge without a cost in rows[0] and
    // the one with a cost in rows[1].
    const auto rows = Rows(QStringLiteral("select CHARGE_UNIT_COST, CHARGE_QUANTITY, CONTROL_FLAG, TRANSACTION_TABLE_ID, "
                                          "APPLIED, PAID_THRU_DATE from CHARGE where CHARGE_TABLE_ID in (?, ?) "
                                          "order by CHARGE_TABLE_ID"),
                           {withoutCost, withCost});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[0][0].isValid());
    EXPECT_FALSE(rows[0][1].isValid()) << "zero integers are NULL";
    EXPECT_FALSE(rows[0][2].isValid());
    EXPECT_FALSE(rows[0][3].isValid());
    EXPECT_EQ(rows[0][4].toString(), "F");
    EXPECT_EQ(TDuesRows::AsMoney(rows[1][0]), TDuesRows::Units("12.5"));
    EXPECT_EQ(rows[1][1].toInt(), 2);
    EXPECT_EQ(rows[1][2].toInt(), 4096);
    EXPECT_EQ(rows[1][5].toDate(), QDate(2024, 4, 30));
}

TEST_F(FactoryColumns, ADateOverrideIsCommentedManualOverride) {
    struct Case {
        const char* comment;
        const char* written;
    };
    // Incremented before each call, giving the cases transactions 41, 42 and 43 and so a row each.
    // It stays at 43 after the loop, which is the row the later update must hit.
    int transaction = 40;
    // The comment is trimmed before it is judged: three blanks count as no comment and leave the
    // bare prefix, while "  late card  " loses its outer blanks and follows the prefix after a
    // colon.
    for (const Case& c : {Case{"", "Manual Override"}, Case{"   ", "Manual Override"},
                          Case{"  late card  ", "Manual Override: late card"}}) {
        SCOPED_TRACE(c.comment);
        // The type of the last argument selects the overload: a date here, a whole number in the
        // count test below.
        factories_->OverrideMPDRecord(++transaction, 7, "D", QString::fromLatin1(c.comment), TDuesRows::Day(2024, 6, 30));
        EXPECT_EQ(Column("MEMBER_PAYMENT_DATE_OVERRIDE", "OVERRIDE_COMMENT",
                         QStringLiteral("TRANSACTION_TABLE_ID = %1").arg(transaction))
                      .toString(),
                  c.written);
    }
    // The same transaction, member and code: the row is updated.
    factories_->OverrideMPDRecord(transaction, 7, "D", "", TDuesRows::Day(2024, 9, 30));
    EXPECT_EQ(Count(QStringLiteral("MEMBER_PAYMENT_DATE_OVERRIDE where TRANSACTION_TABLE_ID = %1").arg(transaction)), 1);
    EXPECT_EQ(Column("MEMBER_PAYMENT_DATE_OVERRIDE", "PAID_THRU_DATE",
                     QStringLiteral("TRANSACTION_TABLE_ID = %1").arg(transaction))
                  .toDate(),
              QDate(2024, 9, 30));
}

// Unlike the date overload, the count overload adds no prefix and does not trim, so the blanks
// around "as typed" must survive.
TEST_F(FactoryColumns, ACountOverrideKeepsItsCommentAndWritesZeroAsNull) {
    factories_->OverrideMPDRecord(51, 7, "DB", "Initial Value", 12);
    factories_->OverrideMPDRecord(52, 7, "DB", "  as typed  ", 0);
    // There is no condition on the query, so the two overrides above must be the table's only
    // rows; ordering by transaction puts 51 before 52.
    const auto rows = Rows(QStringLiteral("select PAID_THRU_COUNT, OVERRIDE_COMMENT from MEMBER_PAYMENT_DATE_OVERRIDE "
                                          "order by TRANSACTION_TABLE_ID"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].toInt(), 12);
    EXPECT_EQ(rows[0][1].toString(), "Initial Value");
    EXPECT_FALSE(rows[1][0].isValid());
    EXPECT_EQ(rows[1][1].toString(), "  as typed  ");
}

TEST_F(FactoryColumns, APayRateRowKeepsOnlyAmountsAboveATenthOfACent) {
    factories_->AddNewMemberGrossPayRateRecord(7, TDuesRows::Units("900"), TMoney(), TDuesRows::Day(2024, 3, 1));
    // Same member and date as the first call, with the amounts swapped round. The zero gross means
    // "not given"; were it written, the 900 from the first call would be lost.
    factories_->AddNewMemberGrossPayRateRecord(7, TMoney(), TDuesRows::Units("31.25"), TDuesRows::Day(2024, 3, 1));
    const auto rows = Rows(QStringLiteral("select GROSS, RATE from MEMBER_RATE where MEMBER_TABLE_ID = 7"));
    ASSERT_EQ(rows.size(), 1u) << "the second call updates the row of the same date";
    EXPECT_EQ(TDuesRows::AsMoney(rows[0][0]), TDuesRows::Units("900")) << "an amount not given is left alone";
    EXPECT_EQ(TDuesRows::AsMoney(rows[0][1]), TDuesRows::Units("31.25"));
}

TEST_F(FactoryColumns, ANoteIsWrittenByTheLoggedInUserWithItsFlags) {
    // No user is passed in; STAFF_CODE has to come from the login. The two flags differ so that
    // swapping PRIORITY and HOT would be noticed.
    factories_->MakeMemberNote(7, TDuesRows::Day(2024, 3, 5), "SYS", "Card mailed", true, false);
    const auto row = Rows(QStringLiteral("select NOTE_TABLE_ID, STAFF_CODE, PRIORITY, HOT, NOTE from MEMBER_NOTE"));
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0][0].toInt(), Generator("NOTE_TABLE_ID"));
    EXPECT_EQ(row[0][1].toString(), "CLERK1");
    EXPECT_EQ(row[0][2].toString(), "T");
    EXPECT_EQ(row[0][3].toString(), "F");
    EXPECT_EQ(row[0][4].toString(), "Card mailed");
}

TEST_F(FactoryColumns, AnAuditRowOfTheSameFieldIsUpdated) {
    factories_->CreateAutoAuditRecord(41, "MEMBER", "CITY", "Oslo", "Bergen");
    // Differs from the first call only in the new value, so a single row must remain, holding
    // Tromso instead of Bergen.
    factories_->CreateAutoAuditRecord(41, "MEMBER", "CITY", "Oslo", "Tromso");
    const auto rows = Rows(QStringLiteral("select OLD_VALUE, NEW_VALUE from AUTO_AUDIT where TRANSACTION_TABLE_ID = 41"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1].toString(), "Tromso");
}

TEST_F(FactoryColumns, AGeneratorNameMustBeAPlainIdentifier) {
    // The comma, bracket and blanks make this more than an identifier, and it must be refused with
    // EDatabaseError in particular. The well-formed but unknown name after it may raise any
    // exception.
    EXPECT_THROW(GenerateNextTableID(Db(), QStringLiteral("CHARGE_TABLE_ID,1) FROM RDB$DATABASE --"), 1), EDatabaseError);
    EXPECT_ANY_THROW(GenerateNextTableID(Db(), QStringLiteral("NO_SUCH_GENERATOR"), 1));
    // Asked for in lower case and compared with the upper-case name below, so both spellings must
    // reach the same generator.
    const int current = GenerateNextTableID(Db(), QStringLiteral("charge_table_id"), 0);
    EXPECT_EQ(GenerateNextTableID(Db(), QStringLiteral("CHARGE_TABLE_ID"), 0), current) << "increment 0 only reads";
    // A positive increment returns the value after the step, so the next key is current + 1.
    EXPECT_EQ(GenerateNextTableID(Db(), QStringLiteral("CHARGE_TABLE_ID"), 1), current + 1);
}

}  // namespace
