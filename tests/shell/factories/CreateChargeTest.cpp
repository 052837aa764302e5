// The database's charge creation (procedure CREATE_CHARGE) through the factory that calls it, on
// purpose-built charge codes: prices per period from the dated rates, the periods a quantity covers
// by the code's kind, unit-cost charges rounded to cents, the member's paid-through row moved by the
// kind, and the payment that pays the charge.
#include "shell/factories/RecordFactories.h"

#include "shell/fixtures/DuesRows.h"

namespace {

// Calls CREATE_CHARGE through MakeMeAChargeAndItems and reads back what it wrote to CHARGE,
// CHARGE_ITEM and MEMBER_PAYMENT_DATE. SetUp lays down one monthly code, 'D', with dated rates,
// and payment 60 on transaction 20 in the batch of March 2024. The Charge helper makes charges for
// member 7 on that transaction: ptid 60 makes a paid charge and 0 an unpaid one. Tests that need
// another kind add their own codes, so kinds do not disturb one another's paid-through rows.
class CreateCharge : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        factories_ = std::make_unique<TRecordFactories>(Station());
        rows_ = std::make_unique<TDuesRows>(TDuesRows{*db_});
        // Monthly dues: item 1 at 30, 35 from March 2024 (dated rates); item 2 at 5 (undated).
        rows_->ChargeType("D", "M");
        rows_->Item("D", 1, "T", "T");
        rows_->Item("D", 2, "T", "F");
        rows_->Item("D", 3, "F", "F");  // inactive: never priced
        rows_->Rate("D", 1, "A", 30, QDate(2024, 1, 1));
        // The second dated rate replaces the first from 1 March on, so a charge across that day
        // needs both: January and February at 30, March at 35.
        rows_->Rate("D", 1, "A", 35, QDate(2024, 3, 1));
        rows_->Rate("D", 2, "A", 5);
        // Far above the other rates, so the inactive item would stand out in a total if it were
        // priced by mistake.
        rows_->Rate("D", 3, "A", 1000);
        rows_->Batch(3, QDate(2024, 3, 31));
        rows_->Transaction(20, 7, 3);
        rows_->Payment(60, 20);
    }
    void TearDown() override {
        // The factory keeps a prepared call on the station's connection, so it is released before
        // the fixture takes the database down.
        factories_.reset();
        ShellFixture::TearDown();
    }
    // Fills in the arguments the tests share. Calculate prices the charge from the rates and
    // otherwise unitCost counts; an empty first date means that no period is given. It returns the
    // new charge's key and hands the total back through amount when a pointer is given.
    int Charge(const QString& code, int quantity, const QDateTime& first, bool calculate, TMoney unitCost, int ptid,
               TMoney* amount = nullptr, int flags = 0) {
        TMoney result;
        const int key = factories_->MakeMeAChargeAndItems(code, "", "", "A", calculate, first, first, TMoney(), TMoney(),
                                                          unitCost, 0, quantity, 7, ptid, 20, flags, true, result,
                                                          "EMP1", 0, QDateTime());
        if (amount)
            *amount = result;
        return key;
    }
    TMoney ItemAmount(int charge, int item) {
        return TDuesRows::AsMoney(Scalar(
            QStringLiteral("select ITEM_AMOUNT from CHARGE_ITEM where CHARGE_TABLE_ID = ? and ITEM_NUMBER = ?"), {charge, item}));
    }
    // A column name cannot be bound as a parameter, so it is put into the text, while the key
    // travels as a value.
    QVariant ChargeColumn(int charge, const char* column) {
        return Scalar(QStringLiteral("select %1 from CHARGE where CHARGE_TABLE_ID = ?").arg(QString::fromLatin1(column)),
                      {charge});
    }

    std::unique_ptr<TRecordFactories> factories_;
    std::unique_ptr<TDuesRows> rows_;
};

TEST_F(CreateCharge, EachPeriodIsPricedAtTheRateInEffectThen) {
    TMoney amount;
    // Three monthly periods starting with the first: 31 January, 29 February and 31 March. Item 1
    // costs 30 + 30 + 35 = 95, item 2 costs 3 * 5 = 15, and the total is 110.
    const int key = Charge("D", 3, TDuesRows::Day(2024, 1, 31), true, TMoney(), 0, &amount);
    // With a step of 0 the generator is read without moving, so it still holds the key of the
    // charge just made.
    EXPECT_EQ(key, Scalar("select gen_id(CHARGE_TABLE_ID, 0) from rdb$database").toInt());
    EXPECT_EQ(ItemAmount(key, 1), TDuesRows::Units("95")) << "30 + 30 + 35";
    EXPECT_EQ(ItemAmount(key, 2), TDuesRows::Units("15"));
    EXPECT_EQ(Count(QStringLiteral("CHARGE_ITEM where CHARGE_TABLE_ID = %1").arg(key)), 2) << "the inactive item is left out";
    EXPECT_EQ(amount, TDuesRows::Units("110"));
    EXPECT_EQ(TDuesRows::AsMoney(ChargeColumn(key, "CHARGE_AMOUNT")), TDuesRows::Units("110"));
    EXPECT_EQ(ChargeColumn(key, "PAID_THRU_DATE").toDate(), QDate(2024, 3, 31));
    EXPECT_EQ(ChargeColumn(key, "CHARGE_QUANTITY").toInt(), 3);
    EXPECT_EQ(ChargeColumn(key, "APPLIED").toString(), "F");
    EXPECT_EQ(ChargeColumn(key, "MEMBER_TABLE_ID").toInt(), 7);
    EXPECT_EQ(ChargeColumn(key, "CHARGE_DATE").toDate(), QDate::currentDate()) << "no charge date given: today";
    // Unpaid: the charge-through date moves, the paid-through date does not.
    EXPECT_EQ(rows_->PaidThruColumn(7, "D", "CHARGE_THRU_DATE").toDate(), QDate(2024, 3, 31));
    EXPECT_FALSE(rows_->PaidThruColumn(7, "D", "PAID_THRU_DATE").isValid());
}

TEST_F(CreateCharge, TheKindSaysHowManyPeriodsAQuantityCovers) {
    struct Case {
        const char* kind;
        QDate first;
        int quantity;
        QDate end;
    };
    // The first date counts as a period, so a quantity of n moves on by n - 1 periods. Weekly, 3
    // from 2 March adds 14 days and ends on 16 March; two-weekly, 2 gets to the same day. Kind 'S'
    // alternates between the 15th and the month's last day: 15 January, 31 January, 15 February.
    // Month ends stay month ends, so 31 January leads to 29 February.
    const Case cases[] = {
        {"M", QDate(2024, 1, 31), 2, QDate(2024, 2, 29)},   {"M", QDate(2024, 11, 30), 3, QDate(2025, 1, 31)},
        {"Q", QDate(2024, 3, 31), 2, QDate(2024, 6, 30)},   {"H", QDate(2024, 6, 30), 2, QDate(2024, 12, 31)},
        {"Y", QDate(2023, 12, 31), 2, QDate(2024, 12, 31)}, {"W", QDate(2024, 3, 2), 3, QDate(2024, 3, 16)},
        {"B", QDate(2024, 3, 2), 2, QDate(2024, 3, 16)},    {"S", QDate(2024, 1, 15), 3, QDate(2024, 2, 15)},
        {"S", QDate(2024, 1, 31), 2, QDate(2024, 2, 15)},
    };
    for (const Case& c : cases) {
        // The code is built from the kind and the first date, for example KM0131 and KM1130, so
        // two cases of one kind do not share a charge type or a paid-through row.
        const QString code = QStringLiteral("K%1%2").arg(QString::fromLatin1(c.kind)).arg(c.first.toString("MMdd"));
        SCOPED_TRACE(code.toStdString());
        rows_->ChargeType(code, QString::fromLatin1(c.kind));
        rows_->Item(code, 1);
        rows_->Rate(code, 1, "A", 10);
        TMoney amount;
        const int key = Charge(code, c.quantity, QDateTime(c.first, QTime(0, 0), Qt::UTC), true, TMoney(), 0, &amount);
        EXPECT_EQ(ChargeColumn(key, "PAID_THRU_DATE").toDate(), c.end);
        // One undated rate of 10 makes the amount the plain product: a wrong number of periods
        // would show in the amount as well as in the end date.
        EXPECT_EQ(amount, TDuesRows::Units("10") * c.quantity);
    }
}

TEST_F(CreateCharge, AUnitCostChargeIsRoundedToCentsInOneItem) {
    rows_->ChargeType("FEE", "");
    rows_->Item("FEE", 4);
    TMoney amount;
    // 2 * 12.3425 = 24.685, which is rounded once, on the total, to 24.69. Rounding the unit cost
    // first would give 2 * 12.34 = 24.68.
    const int key = Charge("FEE", 2, QDateTime(), false, TDuesRows::Units("12.3425"), 0, &amount);
    EXPECT_EQ(amount, TDuesRows::Units("24.69")) << "24.685 rounds away from zero";
    EXPECT_EQ(ItemAmount(key, 4), TDuesRows::Units("24.69")) << "the code's first active item";
    EXPECT_FALSE(ChargeColumn(key, "PAID_THRU_DATE").isValid()) << "a code without a kind covers no period";
    EXPECT_EQ(Count(QStringLiteral("MEMBER_PAYMENT_DATE where CHARGE_CODE = 'FEE'")), 0) << "and has no paid-through row";
    // A calculated charge whose code has no rate falls back on the unit cost.
    const int fallback = Charge("FEE", 1, QDateTime(), true, TDuesRows::Units("7"), 0, &amount);
    EXPECT_EQ(amount, TDuesRows::Units("7"));
    EXPECT_EQ(ItemAmount(fallback, 4), TDuesRows::Units("7"));
}

// Every kind of charge writes exactly these rows: its charge, its items with their unit costs, and
// the member's paid-through rows, through periods priced one by one, a negative quantity, unit costs
// that do not divide evenly, paid and unpaid charges and a second charge on a row already there.
TEST_F(CreateCharge, EachKindOfChargeWritesTheseRows) {
    rows_->ChargeType("DB", "C");
    rows_->Item("DB", 1);
    rows_->Rate("DB", 1, "A", 2);
    rows_->ChargeType("DF", "Z");
    rows_->Item("DF", 1);
    rows_->ChargeType("FEE", "");
    rows_->Item("FEE", 4);
    rows_->ChargeType("QD", "Q");
    rows_->Item("QD", 1);
    rows_->Rate("QD", 1, "A", 10);
    struct Case {
        const char* code;
        int quantity;
        QDate first;
        bool calculate;
        const char* unitCost;
        int ptid;
    };
    // The order matters, as the charges share member 7 and build on one another's paid-through
    // rows. Unpaid and paid charges are mixed, a negative quantity follows a positive one, and 'D'
    // is charged both by rate and by unit cost.
    const Case cases[] = {
        {"D", 3, QDate(2024, 1, 31), true, "0", 0},      {"D", 1, QDate(2024, 4, 30), true, "0", 60},
        {"D", -2, QDate(2024, 3, 31), true, "0", 60},    {"D", 3, QDate(2024, 5, 31), false, "10.01", 60},
        {"DB", 2, QDate(), true, "0", 60},               {"DB", 1, QDate(), true, "0", 0},
        {"DF", 3, QDate(), false, "13.3333", 60},        {"DF", 1, QDate(), false, "15", 0},
        {"FEE", 2, QDate(), false, "12.3425", 60},       {"QD", 2, QDate(2024, 3, 31), true, "0", 0},
        {"QD", 1, QDate(2024, 12, 31), true, "0", 60},
    };
    // An invalid date is passed on as an empty QDateTime, which the count, money and kindless
    // codes use because they cover no dated period.
    for (const Case& c : cases)
        Charge(QString::fromLatin1(c.code), c.quantity, c.first.isValid() ? QDateTime(c.first, QTime(0, 0), Qt::UTC) : QDateTime(),
               c.calculate, TDuesRows::Units(c.unitCost), c.ptid);
    // Turns a result into one line per row, so that a difference shows up as readable text. Nulls
    // become '-', which keeps them apart from zero and empty text; money has four decimals, so
    // rounding stays visible; a timestamp is cut down to its date.
    auto text = [this](const QString& sql) {
        QStringList lines;
        for (const std::vector<QVariant>& row : Rows(sql)) {
            QStringList cells;
            for (const QVariant& cell : row)
                cells << (cell.isNull() ? QStringLiteral("-")
                          : cell.metaType() == QMetaType::fromType<TMoney>() ? cell.value<TMoney>().ToString(4)
                          : cell.metaType().id() == QMetaType::QDateTime ? cell.toDateTime().date().toString(Qt::ISODate)
                                                                           : cell.toString());
            lines << cells.join(QLatin1Char(' '));
        }
        return lines;
    };
    const QStringList charges = text(QStringLiteral(
            "select CHARGE_CODE, CHARGE_QUANTITY, CHARGE_AMOUNT, CHARGE_UNIT_COST, PAID_THRU_DATE, APPLIED, "
            "PAYMENT_TABLE_ID, PAID_PERIOD, CHARGE_PERIOD, CONTROL_FLAG from CHARGE order by CHARGE_TABLE_ID"));
    const QStringList items = text(QStringLiteral(
            "select C.CHARGE_CODE, I.ITEM_NUMBER, I.ITEM_QUANTITY, I.ITEM_UNIT_COST, I.ITEM_AMOUNT, I.PAYMENT_TABLE_ID "
            "from CHARGE_ITEM I join CHARGE C on C.CHARGE_TABLE_ID = I.CHARGE_TABLE_ID "
            "order by I.CHARGE_TABLE_ID, I.ITEM_NUMBER"));
    const QStringList paidThru = text(QStringLiteral(
            "select CHARGE_CODE, CHARGE_THRU_DATE, PAID_THRU_DATE, PAYMENT_TABLE_ID, CHARGE_THRU_COUNT, "
            "PAID_THRU_COUNT, CHARGE_AMOUNT, PAID_AMOUNT from MEMBER_PAYMENT_DATE where MEMBER_TABLE_ID = 7 "
            "order by CHARGE_CODE"));
    // Ordered by key, so the lines follow the cases. The unit cost comes out rounded: 110 / 3
    // gives 36.67. For DF, 3 * 13.3333 = 39.9999 becomes 40.00. Paid charges carry 'T', payment 60
    // and the period of its batch, 31 March; unpaid ones carry 'F' and dashes there.
    EXPECT_EQ(charges, (QStringList{
                               "D 3 110.0000 36.6700 2024-03-31 F - - 2024-01-31 -",
                               "D 1 40.0000 40.0000 2024-04-30 T 60 2024-03-31 2024-04-30 -",
                               "D -2 -80.0000 40.0000 2024-04-30 T 60 2024-03-31 2024-03-31 -",
                               "D 3 30.0300 10.0100 2024-07-31 T 60 2024-03-31 2024-05-31 -",
                               "DB 2 4.0000 2.0000 - T 60 2024-03-31 - -",
                               "DB 1 2.0000 2.0000 - F - - - -",
                               "DF 3 40.0000 13.3300 - T 60 2024-03-31 - -",
                               "DF 1 15.0000 15.0000 - F - - - -",
                               "FEE 2 24.6900 12.3500 - T 60 2024-03-31 - -",
                               "QD 2 20.0000 10.0000 2024-06-30 F - - 2024-03-31 -",
                               "QD 1 10.0000 10.0000 2024-12-31 T 60 2024-03-31 2024-12-31 -",
                       }));
    // A charge priced by rate has a line for items 1 and 2 of 'D', while the unit-cost charge of
    // 10.01 puts the whole 30.03 on item 1. An item's unit cost may differ from that of its
    // charge: item 1 of the first charge shows 95 / 3 = 31.67, and the FEE item shows 12.34 where
    // the charge shows 12.35.
    EXPECT_EQ(items, (QStringList{
                             "D 1 3 31.6700 95.0000 -",
                             "D 2 3 5.0000 15.0000 -",
                             "D 1 1 35.0000 35.0000 60",
                             "D 2 1 5.0000 5.0000 60",
                             "D 1 -2 35.0000 -70.0000 60",
                             "D 2 -2 5.0000 -10.0000 60",
                             "D 1 3 10.0100 30.0300 60",
                             "DB 1 2 2.0000 4.0000 60",
                             "DB 1 1 2.0000 2.0000 -",
                             "DF 1 3 13.3300 40.0000 60",
                             "DF 1 1 15.0000 15.0000 -",
                             "FEE 4 2 12.3400 24.6900 60",
                             "QD 1 2 10.0000 20.0000 -",
                             "QD 1 1 10.0000 10.0000 60",
                     }));
    // One row per code, in the form its kind needs: dates for 'D' and 'QD', counts for 'DB',
    // amounts for 'DF'. DB was charged 2 + 1 = 3 and paid 2; DF was charged 40 + 15 = 55 and paid
    // 40. FEE has no kind and so no row.
    EXPECT_EQ(paidThru, (QStringList{
                                "D 2024-07-31 2024-07-31 60 - - - -",
                                "DB - - - 3 2 - -",
                                "DF - - - - - 55.0000 40.0000",
                                "QD 2024-12-31 2024-12-31 60 - - - -",
                        }));
}

TEST_F(CreateCharge, APaidChargeMovesThePaidThroughDateForwardOnly) {
    // Two months from 29 February end on 31 March, and payment 60 makes the charge paid, so both
    // dates of the row move there together.
    const int first = Charge("D", 2, TDuesRows::Day(2024, 2, 29), true, TMoney(), 60);
    EXPECT_EQ(ChargeColumn(first, "APPLIED").toString(), "T");
    EXPECT_EQ(ChargeColumn(first, "PAYMENT_TABLE_ID").toInt(), 60);
    EXPECT_EQ(ChargeColumn(first, "PAID_PERIOD").toDate(), QDate(2024, 3, 31)) << "the period of the payment's batch";
    EXPECT_EQ(rows_->PaidThruColumn(7, "D", "PAID_THRU_DATE").toDate(), QDate(2024, 3, 31));
    EXPECT_EQ(rows_->PaidThruColumn(7, "D", "PAYMENT_TABLE_ID").toInt(), 60);
    // An earlier period paid afterwards does not move the date back.
    Charge("D", 1, TDuesRows::Day(2024, 1, 31), true, TMoney(), 60);
    // Still 31 March after January was paid: the row keeps the later of the stored and the new
    // date, or a late payment for an old month would make the member look behind.
    EXPECT_EQ(rows_->PaidThruColumn(7, "D", "PAID_THRU_DATE").toDate(), QDate(2024, 3, 31));
    EXPECT_EQ(rows_->PaidThruColumn(7, "D", "CHARGE_THRU_DATE").toDate(), QDate(2024, 3, 31));
}

TEST_F(CreateCharge, CountAndMoneyCodesAddUpTheirRow) {
    rows_->ChargeType("DB", "C");
    rows_->Item("DB", 1);
    rows_->Rate("DB", 1, "A", 2);
    rows_->ChargeType("DF", "Z");
    rows_->Item("DF", 1);
    // The same code is charged paid and then unpaid. The charged count takes in both, 2 + 1 = 3,
    // while the paid count stays at 2.
    Charge("DB", 2, QDateTime(), true, TMoney(), 60);
    Charge("DB", 1, QDateTime(), true, TMoney(), 0);
    EXPECT_EQ(rows_->PaidThruColumn(7, "DB", "PAID_THRU_COUNT").toInt(), 2);
    EXPECT_EQ(rows_->PaidThruColumn(7, "DB", "CHARGE_THRU_COUNT").toInt(), 3);
    TMoney amount;
    // The money kind works the same way in amounts: 40 paid and 15 unpaid give 55 charged and 40
    // paid.
    Charge("DF", 1, QDateTime(), false, TDuesRows::Units("40"), 60, &amount);
    Charge("DF", 1, QDateTime(), false, TDuesRows::Units("15"), 0);
    EXPECT_EQ(TDuesRows::AsMoney(rows_->PaidThruColumn(7, "DF", "PAID_AMOUNT")), TDuesRows::Units("40"));
    EXPECT_EQ(TDuesRows::AsMoney(rows_->PaidThruColumn(7, "DF", "CHARGE_AMOUNT")), TDuesRows::Units("55"));
}

TEST_F(CreateCharge, FlagsBecomeTheControlFlagAndNoCodeIsRefused) {
    // Two separate bits, 65536 and 4, are combined, so both a high and a low flag must arrive in
    // the column, and without changing each other.
    const int key = Charge("D", 1, TDuesRows::Day(2024, 1, 31), true, TMoney(), 0, nullptr, 65536 | 4);
    EXPECT_EQ(ChargeColumn(key, "CONTROL_FLAG").toInt(), 65536 | 4);
    // Counted before the refused call, so the comparison at the end shows that no half-made charge
    // was left behind.
    const int charges = Count(QStringLiteral("CHARGE"));
    try {
        Charge("", 1, QDateTime(), true, TMoney(), 0);
        // Reached only if the call did not throw; without it the test would pass silently when an
        // empty code was accepted.
        ADD_FAILURE() << "a charge without a code was made";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("Charge Code must be defined")) << e.what();
    }
    EXPECT_EQ(Count(QStringLiteral("CHARGE")), charges);
}

// The factory keeps its procedure call prepared: a refused call leaves it usable, the next call
// carries none of the last one's values, and a connection opened anew prepares it again.
TEST_F(CreateCharge, TheKeptCallSurvivesARefusalAndAReconnect) {
    TMoney first, second, third;
    Charge("D", 1, TDuesRows::Day(2024, 1, 31), true, TMoney(), 0, &first, 4);
    EXPECT_THROW(Charge("", 1, QDateTime(), true, TMoney(), 0), std::exception);
    // No flags are given this time. The first call passed 4, so a 0 in the column shows that the
    // kept call's parameters were set anew.
    const int key = Charge("D", 1, TDuesRows::Day(2024, 3, 31), true, TMoney(), 0, &second);
    EXPECT_EQ(ChargeColumn(key, "CONTROL_FLAG").toInt(), 0) << "the first call's flags stayed behind";
    // Closing the connection ends the statement prepared on it. The next charge works only if the
    // factory notices this and prepares the call again.
    Station().Database().Close();
    Station().Database().Open();
    Charge("D", 1, TDuesRows::Day(2024, 1, 31), true, TMoney(), 0, &third);
    // January costs 30 + 5 = 35 and March 35 + 5 = 40, so the amounts also show that the dates of
    // one call do not leak into the next.
    EXPECT_EQ(first, TMoney::FromCents(3500));
    EXPECT_EQ(second, TMoney::FromCents(4000));
    EXPECT_EQ(third, first);
}

TEST_F(CreateCharge, WithSystemCouncilsAnEmptyCouncilIsTheDefaultCouncil) {
    rows_->ChargeType("SC", "");
    rows_->Item("SC", 1, "T", "F", QString(), "T");
    rows_->Rate("SC", 1, "A", 10, {}, "JC1");
    rows_->Rate("SC", 1, "A", 20, {}, "DEFAULT");
    for (bool councils : {false, true}) {
        SCOPED_TRACE(councils);
        Station().MainFormSettings().DoSystemCouncil = councils;
        TMoney amount;
        // Called directly because the Charge helper passes an empty text where 'JC1' stands here.
        // The council argument after it is left empty.
        factories_->MakeMeAChargeAndItems("SC", "JC1", "", "A", true, QDateTime(), QDateTime(), TMoney(), TMoney(),
                                          TMoney(), 0, 1, 7, 0, 20, 0, true, amount, "", 0, QDateTime());
        // With system councils off, the rate is the one stored for 'JC1', 10. With them on, the
        // empty council is taken as 'DEFAULT' and its rate, 20, applies to the same call.
        EXPECT_EQ(amount, TDuesRows::Units(councils ? "20" : "10"));
    }
}

}  // namespace
