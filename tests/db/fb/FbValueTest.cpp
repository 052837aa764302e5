// Values through the driver both ways: every column type, NULLs, exact numerics, dates of both
// dialects, text, blobs, and parameters of one type given as another.
#include "db/fb/FbAttachment.h"
#include "db/fb/FbCursor.h"
#include "db/fb/FbError.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"
#include "platform/data/Money.h"
#include "support/TestDatabase.h"
#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTime>
#include <gtest/gtest.h>
#include <ibase.h>

namespace {

// The parse result is used without a check, so callers must pass text that TMoney::Parse accepts.
TMoney Money(const char* text) { return *TMoney::Parse(QString::fromLatin1(text)); }

// One row back from a select, through a fresh transaction.
std::vector<QVariant> FetchOne(FbAttachment& attachment, const QString& sql, const std::vector<QVariant>& params = {},
                               std::vector<FbColumn>* columns = nullptr) {
    FbTransaction transaction(attachment);
    FbStatement statement(attachment, transaction, sql);
    FbCursor cursor = statement.OpenCursor(transaction, params);
    // Copied out here because the cursor is gone when the function returns.
    if (columns)
        *columns = cursor.Columns();
    std::vector<QVariant> row;
    // An EXPECT, since GoogleTest's ASSERT macros cannot be used in a function that returns a
    // value. A missing row is reported and the row is returned as it stands.
    EXPECT_TRUE(cursor.Fetch(row)) << sql.toStdString();
    return row;
}

// Runs one statement in a transaction of its own. If preparing or executing throws, Commit is not
// reached and the transaction's destructor rolls back, so a refused value leaves nothing behind.
void Execute(FbAttachment& attachment, const QString& sql, const std::vector<QVariant>& params) {
    FbTransaction transaction(attachment);
    FbStatement statement(attachment, transaction, sql);
    statement.Execute(transaction, params);
    transaction.Commit();
}

// Finds a column by its label. The result refers into the caller's vector, which must outlive it.
const FbColumn& Column(const std::vector<FbColumn>& columns, const char* alias) {
    for (const FbColumn& c : columns)
        if (c.alias == QLatin1String(alias))
            return c;
    // ADD_FAILURE does not leave the function, so a reference must still be returned; the static
    // gives it something that lives on.
    static FbColumn none;
    ADD_FAILURE() << "no column " << alias;
    return none;
}

// The shared database's own dialect.
class FbDialect1Values : public ::testing::Test {
protected:
    void SetUp() override {
        db.ExecScript(QStringLiteral(
            "CREATE TABLE V (ID INTEGER NOT NULL PRIMARY KEY, S SMALLINT, I INTEGER, N92 NUMERIC(9,2), "
            "N41 NUMERIC(4,1), N94 NUMERIC(9,4), N152 NUMERIC(15,2), F FLOAT, D DOUBLE PRECISION, DT DATE, "
            "TS TIMESTAMP, C CHAR(5), VC VARCHAR(20), MEMO BLOB SUB_TYPE TEXT, BIN BLOB SUB_TYPE 0, B BOOLEAN);"));
    }
    TestDatabase db;
    // The tests read results by position, from row[0] for S to row[14] for B, so a change in this
    // order must be carried over to them. ID is only a condition and not a result column.
    const QString select = QStringLiteral(
        "SELECT S, I, N92, N41, N94, N152, F, D, DT, TS, C, VC, MEMO, BIN, B FROM V WHERE ID = ?");
    // Takes 16 values with the ID first, so each value stands one place later than its column does
    // in a fetched row.
    const QString insert = QStringLiteral(
        "INSERT INTO V (ID, S, I, N92, N41, N94, N152, F, D, DT, TS, C, VC, MEMO, BIN, B) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
};

TEST_F(FbDialect1Values, ColumnsAreDescribedInTheProgramsTypes) {
    std::vector<FbColumn> columns;
    // Only the ID is set. The descriptions do not depend on the values, but FetchOne expects a
    // row.
    Execute(db.Attachment(), QStringLiteral("INSERT INTO V (ID) VALUES (1)"), {});
    FetchOne(db.Attachment(), select, {1}, &columns);
    // For ftBCD the size is the number of decimals, so NUMERIC(9,2) has size 2 and scale -2; for
    // the other numbers it is the width in bytes. In dialect 1 NUMERIC(15,2) is held as a double,
    // hence ftFloat with 8 bytes, and DATE carries a time, hence ftDateTime.
    struct Case {
        const char* alias;
        TFieldType type;
        int size;
        int scale;
    } cases[] = {
        {"S", TFieldType::ftSmallint, 2, 0},     {"I", TFieldType::ftInteger, 4, 0},
        {"N92", TFieldType::ftBCD, 2, -2},       {"N41", TFieldType::ftBCD, 1, -1},
        {"N94", TFieldType::ftBCD, 4, -4},       {"N152", TFieldType::ftFloat, 8, -2},
        {"F", TFieldType::ftFloat, 4, 0},        {"D", TFieldType::ftFloat, 8, 0},
        {"DT", TFieldType::ftDateTime, 8, 0},    {"TS", TFieldType::ftDateTime, 8, 0},
        {"C", TFieldType::ftFixedChar, 5, 0},    {"VC", TFieldType::ftString, 20, 0},
        {"MEMO", TFieldType::ftMemo, 8, 0},      {"BIN", TFieldType::ftBlob, 8, 0},
        {"B", TFieldType::ftBoolean, 1, 0},
    };
    ASSERT_EQ(columns.size(), std::size(cases));
    for (const Case& c : cases) {
        const FbColumn& column = Column(columns, c.alias);
        EXPECT_EQ(int(column.fieldType), int(c.type)) << c.alias;
        EXPECT_EQ(column.size, c.size) << c.alias;
        EXPECT_EQ(column.scale, c.scale) << c.alias;
        EXPECT_EQ(column.relationName, QStringLiteral("V")) << c.alias;
        EXPECT_EQ(column.fieldName, QString::fromLatin1(c.alias));
        EXPECT_TRUE(column.nullable) << c.alias;
    }
    // The subtype separates text blobs from binary ones; both have size 8 above.
    EXPECT_EQ(Column(columns, "MEMO").blobSubType, 1);
    EXPECT_EQ(Column(columns, "BIN").blobSubType, 0);
}

TEST_F(FbDialect1Values, EveryTypeRoundTripsAndNullsStayNull) {
    // 768 bytes hold each byte value three times, zero included, so data cut at a zero byte or
    // passed through a text conversion would not compare equal.
    QByteArray binary;
    for (int i = 0; i < 256 * 3; ++i)
        binary.append(char(i % 256));
    // Each line has at least 15 characters, so the memo exceeds 300,000. That is more than the
    // 65,535 bytes one blob segment can hold, so it has to travel in several pieces, and its
    // multi-byte characters may fall across a boundary.
    QString longMemo;
    for (int i = 0; i < 20000; ++i)
        longMemo += QStringLiteral("Zeile %1 – äöü;\n").arg(i);
    const QString text = QStringLiteral("O'Brien \"Bob\" Zürich");
    const QDateTime stamp(QDate(2024, 2, 29), QTime(23, 59, 58, 123), Qt::UTC);
    // -32768 and 2147483647 are the ends of the SMALLINT and INTEGER ranges, and the time stamp
    // falls on a leap day and has milliseconds.
    Execute(db.Attachment(), insert,
            {1, -32768, 2147483647, QVariant::fromValue(Money("-1234567.89")), QVariant::fromValue(Money("-999.9")),
             QVariant::fromValue(Money("12.3456")), QVariant::fromValue(Money("9876543210123.45")), 1.5, 3.0e300,
             QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC), stamp, QStringLiteral("äb"), text, longMemo,
             binary, true});
    Execute(db.Attachment(), QStringLiteral("INSERT INTO V (ID) VALUES (2)"), {});

    const std::vector<QVariant> row = FetchOne(db.Attachment(), select, {1});
    EXPECT_EQ(row[0].toInt(), -32768);
    // toInt would also convert text, so the type held in the variant is checked on its own. A
    // SMALLINT arrives as a plain int.
    EXPECT_EQ(row[0].metaType().id(), QMetaType::Int);
    EXPECT_EQ(row[1].toInt(), 2147483647);
    EXPECT_EQ(row[2].value<TMoney>(), Money("-1234567.89"));
    EXPECT_EQ(row[3].value<TMoney>(), Money("-999.9"));
    EXPECT_EQ(row[4].value<TMoney>(), Money("12.3456"));
    // NUMERIC(15,2) comes back as a double in this dialect, so it is compared with a tolerance of
    // a few units in the last place and not as TMoney.
    EXPECT_DOUBLE_EQ(row[5].toDouble(), 9876543210123.45);
    EXPECT_DOUBLE_EQ(row[6].toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(row[7].toDouble(), 3.0e300);
    EXPECT_EQ(row[8].toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC));
    // QDateTime compares instants, so equality alone would not show that the value is marked as
    // UTC.
    EXPECT_EQ(row[8].toDateTime().timeSpec(), Qt::UTC);
    EXPECT_EQ(row[9].toDateTime(), stamp);
    EXPECT_EQ(row[10].toString(), QStringLiteral("äb"));   // CHAR values come without their padding
    EXPECT_EQ(row[11].toString(), text);
    EXPECT_EQ(row[12].toString(), longMemo);
    EXPECT_EQ(row[12].metaType().id(), QMetaType::QString);
    EXPECT_EQ(row[13].toByteArray(), binary);
    EXPECT_EQ(row[13].metaType().id(), QMetaType::QByteArray);
    EXPECT_EQ(row[14].toBool(), true);

    const std::vector<QVariant> nulls = FetchOne(db.Attachment(), select, {2});
    for (size_t i = 0; i < nulls.size(); ++i)
        EXPECT_FALSE(nulls[i].isValid()) << "column " << i;
}

TEST_F(FbDialect1Values, ParametersAreConvertedToTheColumnsTypes) {
    // Text into exact numerics and dates, numbers into text, a date into a time stamp, doubles into
    // exact numerics as the decimal a person would read.
    Execute(db.Attachment(), QStringLiteral("INSERT INTO V (ID, N92, N41, VC, DT, TS, C, I, B, MEMO, N94) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("7"), QStringLiteral("12.50"), 2.25, 42, QStringLiteral("2024-03-05"),
             QDate(2024, 3, 6), 12, QStringLiteral(" 15 "), QStringLiteral("true"), 3.5, 2.675});
    const auto row = FetchOne(db.Attachment(),
                              QStringLiteral("SELECT N92, N41, VC, DT, TS, C, I, B, MEMO, N94 FROM V WHERE ID = 7"));
    EXPECT_EQ(row[0].value<TMoney>(), Money("12.50"));
    // 2.25 lies exactly between 2.2 and 2.3; rounding half to even would give 2.2.
    EXPECT_EQ(row[1].value<TMoney>(), Money("2.3"));   // half away from zero, as Firebird rounds
    EXPECT_EQ(row[2].toString(), QStringLiteral("42"));
    // A date without a time becomes midnight UTC, whether given as text or as a QDate.
    EXPECT_EQ(row[3].toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(row[4].toDateTime(), QDateTime(QDate(2024, 3, 6), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(row[5].toString(), QStringLiteral("12"));
    EXPECT_EQ(row[6].toInt(), 15);
    EXPECT_EQ(row[7].toBool(), true);
    EXPECT_EQ(row[8].toString(), QStringLiteral("3.5"));
    // The double nearest to 2.675 lies slightly below it, so cutting its exact value to four
    // decimals would give 2.6749.
    EXPECT_EQ(row[9].value<TMoney>(), Money("2.675"));
}

TEST_F(FbDialect1Values, ValuesThatDoNotFitAreRefusedWithFirebirdsWording) {
    // The codes come from ibase.h. Text that is no number or date is a conversion error. A value
    // of the right kind that is too large is an arithmetic one: 70000 exceeds 32767, 21 characters
    // exceed VARCHAR(20) and six exceed CHAR(5).
    struct Case {
        const char* column;
        QVariant value;
        int64_t code;
    } cases[] = {
        {"I", QStringLiteral("abc"), isc_convert_error},
        {"N92", QStringLiteral("12,5x"), isc_convert_error},
        {"DT", QStringLiteral("yesterday"), isc_convert_error},
        {"S", 70000, isc_arith_except},
        {"VC", QString(21, QLatin1Char('x')), isc_arith_except},   // the server's own truncation error
        {"C", QStringLiteral("abcdef"), isc_arith_except},
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        try {
            // A column name cannot be a parameter, so it is put into the SQL text, while the value
            // is still bound.
            Execute(db.Attachment(), QStringLiteral("INSERT INTO V (ID, %1) VALUES (?, ?)").arg(QLatin1String(c.column)),
                    {++id, c.value});
            // ADD_FAILURE lets the loop go on, so the remaining cases are still tried.
            ADD_FAILURE() << "accepted " << c.value.toString().toStdString();
        } catch (const FbError& e) {
            EXPECT_EQ(e.GdsCode(), c.code) << e.Message().toStdString();
            if (c.code == isc_convert_error)
                EXPECT_TRUE(e.Message().startsWith(QLatin1String("conversion error from string"))) << e.Message().toStdString();
            else
                EXPECT_TRUE(e.Message().contains(QLatin1String("arithmetic exception, numeric overflow, or string truncation")))
                    << e.Message().toStdString();
        }
    }
    // No refused insert left a row, not even one with only its ID.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM V")).toInt(), 0);
}

TEST_F(FbDialect1Values, NonAsciiTextFillsCharAndVarcharByCharactersNotBytes) {
    // These 60 bytes must fit a VARCHAR(20), because the declared length counts characters.
    const QString twenty = QString(20, QChar(0x65E5));   // 20 characters of 3 bytes each
    // Five characters of two bytes each fill the CHAR(5) completely, so there is no padding to
    // trim.
    const QString five = QStringLiteral("äöüßé");
    Execute(db.Attachment(), QStringLiteral("INSERT INTO V (ID, VC, C) VALUES (?, ?, ?)"), {1, twenty, five});
    const auto row = FetchOne(db.Attachment(), QStringLiteral("SELECT VC, C FROM V WHERE ID = 1"));
    EXPECT_EQ(row[0].toString(), twenty);
    EXPECT_EQ(row[1].toString(), five);
}

TEST(FbFixedChar, KeepsPaddingToTheDeclaredLengthWhenTrimmingIsOff) {
    TestDatabase db;
    db.ExecScript(QStringLiteral("CREATE TABLE C (ID INTEGER NOT NULL PRIMARY KEY, C CHAR(4));"));
    db.Exec(QStringLiteral("INSERT INTO C (ID, C) VALUES (1, ?)"), {QStringLiteral("ä")});
    FbConnectParams params = TestDatabase::Params();
    // Must be set before the attachment is opened with these parameters. The test needs a second
    // connection for it, since the database's own one uses the defaults.
    params.trimFixedChar = false;
    FbAttachment attachment = FbAttachment::Opened(db.Path(), params);
    // One character and three spaces make the declared four. Counting the two bytes of ä would
    // leave only two spaces.
    EXPECT_EQ(FetchOne(attachment, QStringLiteral("SELECT C FROM C"))[0].toString(), QStringLiteral("ä   "));
}

// Types that only dialect 3 has: BIGINT, DATE without time, TIME; and exact numerics in 64 bits.
class FbDialect3Values : public ::testing::Test {
protected:
    void SetUp() override {
        FbConnectParams params = TestDatabase::Params();
        // The dialect is set before Create, so that DATE in the table below means a date without a
        // time.
        params.sqlDialect = 3;
        attachment.Create(dir.filePath(QStringLiteral("d3.fdb")), params, 8192, false);
        Execute(attachment,
                QStringLiteral("CREATE TABLE W (ID INTEGER NOT NULL PRIMARY KEY, BI BIGINT, DA DATE, TM TIME, "
                               "TS TIMESTAMP, N182 NUMERIC(18,2), N186 NUMERIC(18,6), N180 NUMERIC(18,0))"),
                {});
    }
    // Members are destroyed in reverse order, so the attachment goes before the directory that
    // holds its database file is removed. Keep this order.
    QTemporaryDir dir;
    FbAttachment attachment;
};

TEST_F(FbDialect3Values, LargeIntegersDatesAndTimesKeepTheirOwnTypes) {
    // 9007199254740993 is 2 to the power 53 plus 1, which a double cannot hold; passing through
    // one would give a neighbouring number. The 18-digit text for N180 is beyond that limit as
    // well.
    Execute(attachment, QStringLiteral("INSERT INTO W (ID, BI, DA, TM, TS, N182, N180) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {1, qint64(9007199254740993LL), QDate(1, 1, 1), QTime(13, 14, 15, 678),
             QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC),
             QVariant::fromValue(Money("-92233720368547.75")), QStringLiteral("123456789012345678")});
    std::vector<FbColumn> columns;
    const auto row =
        FetchOne(attachment, QStringLiteral("SELECT BI, DA, TM, TS, N182, N180 FROM W WHERE ID = 1"), {}, &columns);
    EXPECT_EQ(int(columns[0].fieldType), int(TFieldType::ftLargeint));
    EXPECT_EQ(int(columns[1].fieldType), int(TFieldType::ftDate));
    EXPECT_EQ(int(columns[2].fieldType), int(TFieldType::ftTime));
    EXPECT_EQ(int(columns[3].fieldType), int(TFieldType::ftDateTime));
    EXPECT_EQ(int(columns[4].fieldType), int(TFieldType::ftBCD));
    // A NUMERIC with no decimals is treated as a whole number, unlike N182 with its two.
    EXPECT_EQ(int(columns[5].fieldType), int(TFieldType::ftLargeint));
    EXPECT_EQ(columns[4].precision, 18);
    EXPECT_EQ(row[0].metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(row[0].toLongLong(), 9007199254740993LL);
    EXPECT_EQ(row[1].toDate(), QDate(1, 1, 1));
    EXPECT_EQ(row[2].toTime(), QTime(13, 14, 15, 678));
    EXPECT_EQ(row[3].toDateTime(), QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC));
    EXPECT_EQ(row[4].value<TMoney>(), Money("-92233720368547.75"));
    EXPECT_EQ(row[5].toLongLong(), 123456789012345678LL);
}

TEST_F(FbDialect3Values, MoreThanFourDecimalsRoundHalfToEven) {
    struct Case {
        const char* stored;
        const char* read;
    } cases[] = {
        {"1.234565", "1.2346"},   {"1.234550", "1.2346"},   {"1.234650", "1.2346"},
        {"-1.234550", "-1.2346"}, {"-1.234650", "-1.2346"}, {"0.000049", "0.0000"},
        {"2.125000", "2.125"},    {"-0.000051", "-0.0001"},
    };
    int id = 0;
    // The numbers are given as text so that all six decimals reach the column exactly.
    for (const Case& c : cases)
        Execute(attachment, QStringLiteral("INSERT INTO W (ID, N186) VALUES (?, ?)"),
                {++id, QString::fromLatin1(c.stored)});
    // Starting again at 0 pairs each case with the id it was stored under, 1 to 8.
    id = 0;
    for (const Case& c : cases) {
        const auto row = FetchOne(attachment, QStringLiteral("SELECT N186 FROM W WHERE ID = ?"), {++id});
        EXPECT_EQ(row[0].value<TMoney>(), Money(c.read)) << c.stored;
    }
}

}  // namespace
