// Rows read as cells give exactly the values the QVariant read gives: every column type, NULLs,
// text of one byte per character and of more, CHAR padding either way, blobs, and dates and times
// at the ends of the range and around the calendar's turning points.
#include "db/fb/FbAttachment.h"
#include "db/fb/FbCursor.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"
#include "platform/data/Money.h"
#include "platform/data/RowCell.h"
#include "support/TestDatabase.h"
#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTime>
#include <gtest/gtest.h>

namespace {

// Stores rows with awkward values, reads them back once with Fetch and once with FetchCells, and
// requires both reads to agree in type and value. CompareReads walks the two cursors in step,
// ExpectSameValue judges each pair, and the returned counts show how many rows were seen and how
// many cells fell back to a QVariant. The last test goes the other way and has the server turn
// written dates and times into text. Money dereferences the parse result unchecked, so its
// literals must be valid amounts.
TMoney Money(const char* text) { return *TMoney::Parse(QString::fromLatin1(text)); }

// The commit matters: CompareReads and later statements run in transactions of their own, which
// would not see an uncommitted table or row.
void Execute(FbAttachment& attachment, const QString& sql, const std::vector<QVariant>& params) {
    FbTransaction transaction(attachment);
    FbStatement statement(attachment, transaction, sql);
    statement.Execute(transaction, params);
    transaction.Commit();
}

void ExpectSameValue(const QVariant& fromCell, const QVariant& value, const std::string& where) {
    // A fatal assertion leaves only this helper, so the caller goes on to the remaining columns.
    ASSERT_EQ(fromCell.metaType(), value.metaType()) << where;
    // Unpacked so that the amounts are compared by their own operator and not by QVariant's
    // handling of custom types.
    if (value.metaType() == QMetaType::fromType<TMoney>())
        EXPECT_EQ(fromCell.value<TMoney>(), value.value<TMoney>()) << where;
    else
        EXPECT_EQ(fromCell, value) << where;
    // A null QString equals an empty one, so the comparison above would miss a NULL read as empty
    // text or the reverse.
    if (value.metaType().id() == QMetaType::QString)
        EXPECT_EQ(fromCell.toString().isNull(), value.toString().isNull()) << where;
    // QDateTime compares moments: equal values may still differ in time specification, which is
    // therefore checked apart.
    if (value.metaType().id() == QMetaType::QDateTime)
        EXPECT_EQ(fromCell.toDateTime().timeSpec(), value.toDateTime().timeSpec()) << where;
}

struct Compared {
    int rows = 0;
    int spilled = 0;  // cells that carry a QVariant instead of a typed value
};

// Reads `sql` twice side by side, as values and as cells, and compares every value.
Compared CompareReads(FbAttachment& attachment, const QString& sql) {
    FbTransaction transaction(attachment);
    FbStatement asValues(attachment, transaction, sql);
    // Two statements, because both cursors are open at once. Rows are paired by position, so the
    // query passed in needs an ORDER BY.
    FbStatement asCells(attachment, transaction, sql);
    FbCursor values = asValues.OpenCursor(transaction);
    FbCursor cells = asCells.OpenCursor(transaction);
    std::vector<QVariant> row;
    std::vector<TRowCell> cellRow;
    std::vector<QVariant> spill;
    Compared result;
    while (values.Fetch(row)) {
        // The row and spill buffers are used again for each fetch, so a row is compared completely
        // before the next one is read.
        EXPECT_TRUE(cells.FetchCells(cellRow, spill));
        EXPECT_EQ(cellRow.size(), row.size());
        // Bounded by both sizes, so that a differing column count is reported above without
        // reading past the shorter row.
        for (size_t i = 0; i < row.size() && i < cellRow.size(); ++i) {
            ExpectSameValue(RowCellValue(cellRow[i]), row[i],
                            sql.toStdString() + " row " + std::to_string(result.rows) + " column " + std::to_string(i));
            result.spilled += cellRow[i].kind == TRowCell::Value;
        }
        ++result.rows;
    }
    // The loop ends with the value cursor; this catches a cell cursor that still has rows.
    EXPECT_FALSE(cells.FetchCells(cellRow, spill));
    return result;
}

class FbRowCells : public ::testing::Test {
protected:
    void SetUp() override {
        db.ExecScript(QStringLiteral(
            "CREATE TABLE V (ID INTEGER NOT NULL PRIMARY KEY, S SMALLINT, I INTEGER, N92 NUMERIC(9,2), "
            "N41 NUMERIC(4,1), N94 NUMERIC(9,4), N152 NUMERIC(15,2), F FLOAT, D DOUBLE PRECISION, DT DATE, "
            "TS TIMESTAMP, C CHAR(5), VC VARCHAR(20), MEMO BLOB SUB_TYPE TEXT, BIN BLOB SUB_TYPE 0, B BOOLEAN, "
            "OC CHAR(4) CHARACTER SET OCTETS, OV VARCHAR(8) CHARACTER SET OCTETS);"));
    }
    TestDatabase db;
    // Values bind by position: a new column has to be added to the table, this list, its markers,
    // the select below and the values of each full row.
    const QString insert = QStringLiteral(
        "INSERT INTO V (ID, S, I, N92, N41, N94, N152, F, D, DT, TS, C, VC, MEMO, BIN, B, OC, OV) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString select = QStringLiteral(
        "SELECT S, I, N92, N41, N94, N152, F, D, DT, TS, C, VC, MEMO, BIN, B, OC, OV FROM V ORDER BY ID");
};

TEST_F(FbRowCells, EveryColumnTypeReadsAsTheValueRead) {
    const QDateTime stamp(QDate(2024, 2, 29), QTime(23, 59, 59, 999), Qt::UTC);
    // The length is given because these are raw bytes, and the last one, a blank, is data that has
    // to survive in the full CHAR(4).
    const QByteArray octets("\x01\xff\x80 ", 4);
    // Text of one byte per character, with and without CHAR padding; then text beyond it.
    Execute(db.Attachment(), insert,
            {1, -32768, 2147483647, QVariant::fromValue(Money("-1234567.89")), QVariant::fromValue(Money("-999.9")),
             QVariant::fromValue(Money("12.3456")), QVariant::fromValue(Money("9876543210123.45")), 1.5, -3.0e300,
             QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC), stamp, QStringLiteral("ab"),
             QStringLiteral("O'Brien \"Bob\""), QStringLiteral("memo"), QByteArray("\0\1\2", 3), true, octets,
             QByteArray("\xe9t\xe9", 3)});
    // The extremes of the date range, and the smallest steps around zero. The four spilled cells
    // are C and VC, whose letters take more than one byte in UTF-8, and the two blobs, since an
    // empty blob is not NULL.
    Execute(db.Attachment(), insert,
            {2, 0, 0, QVariant::fromValue(Money("0.01")), QVariant::fromValue(Money("0")), QVariant::fromValue(Money("-0.0001")),
             QVariant::fromValue(Money("-0.01")), 0.0, 0.0, QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC),
             QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC), QStringLiteral("äöü"),
             QStringLiteral("Zürich – 日本"), QStringLiteral("Zeile – äöü"), QByteArray(), false, QByteArray("a"),
             QByteArray("")});
    // Whole numbers go into the scaled columns here, so 1 has to be stored as 1.00 or 1.0000. The
    // date lies in the gap of the 1582 calendar reform, which neither Qt nor the engine leaves
    // out. The timestamp is one day before the engine's day zero, 1858-11-17: a negative day
    // number with a positive time of 1 ms. The null QString gives an empty memo, and only the
    // invalid QVariant gives NULL.
    Execute(db.Attachment(), insert,
            {3, 1, 1, 1, 1, 1, 1, 1, 1, QDateTime(QDate(1582, 10, 10), QTime(12, 0), Qt::UTC),
             QDateTime(QDate(1858, 11, 16), QTime(0, 0, 0, 1), Qt::UTC), QStringLiteral("abcde"), QStringLiteral(""),
             QString(), QVariant(), false, QByteArray("    "), QByteArray("  ")});
    // Leaves every selected column NULL; none of these cells may spill.
    Execute(db.Attachment(), QStringLiteral("INSERT INTO V (ID) VALUES (4)"), {});

    const Compared compared = CompareReads(db.Attachment(), select);
    EXPECT_EQ(compared.rows, 4);
    // Only blobs (a NULL one not), and text with characters beyond one byte, need a QVariant: row 1
    // has two blobs, row 2 two blobs and two such texts, row 3 an empty memo.
    EXPECT_EQ(compared.spilled, 2 + 4 + 1);
}

TEST(FbRowCellsFixedChar, PaddingToTheDeclaredLengthIsKeptWhenTrimmingIsOff) {
    TestDatabase db;
    db.ExecScript(QStringLiteral("CREATE TABLE C (ID INTEGER NOT NULL PRIMARY KEY, C CHAR(4), O CHAR(3) CHARACTER SET OCTETS);"));
    // One character but two bytes in UTF-8: padded to CHAR(4) it is four characters in five bytes,
    // so the padding has to be counted in characters, not bytes.
    db.Exec(QStringLiteral("INSERT INTO C (ID, C, O) VALUES (1, ?, ?)"), {QStringLiteral("ä"), QByteArray("x")});
    db.Exec(QStringLiteral("INSERT INTO C (ID, C, O) VALUES (2, ?, ?)"), {QStringLiteral("ab"), QByteArray("")});
    db.Exec(QStringLiteral("INSERT INTO C (ID, C, O) VALUES (3, ?, ?)"), {QStringLiteral(""), QVariant()});
    FbConnectParams params = TestDatabase::Params();
    // Set before opening a second attachment, as the parameters are handed over with Opened.
    params.trimFixedChar = false;
    FbAttachment attachment = FbAttachment::Opened(db.Path(), params);
    EXPECT_EQ(CompareReads(attachment, QStringLiteral("SELECT C, O FROM C ORDER BY ID")).rows, 3);
}

// Dialect 3: BIGINT, DATE, TIME and 64-bit exact numerics with more than four decimals.
TEST(FbRowCellsDialect3, LargeIntegersDatesAndTimesReadAsTheValueRead) {
    QTemporaryDir dir;
    FbConnectParams params = TestDatabase::Params();
    // Chosen before Create, and the reason for a separate database: in dialect 1 a DATE carries a
    // time of day, in dialect 3 it is a date alone.
    params.sqlDialect = 3;
    FbAttachment attachment;
    attachment.Create(dir.filePath(QStringLiteral("d3.fdb")), params, 8192, false);
    Execute(attachment,
            QStringLiteral("CREATE TABLE W (ID INTEGER NOT NULL PRIMARY KEY, BI BIGINT, DA DATE, TM TIME, "
                           "TS TIMESTAMP, N182 NUMERIC(18,2), N186 NUMERIC(18,6))"),
            {});
    const QString insert = QStringLiteral("INSERT INTO W (ID, BI, DA, TM, TS, N182, N186) VALUES (?, ?, ?, ?, ?, ?, ?)");
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; a detour through
    // double would return 9007199254740992.
    Execute(attachment, insert,
            {1, qint64(9007199254740993LL), QDate(1, 1, 1), QTime(0, 0), QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC),
             QVariant::fromValue(Money("-92233720368547.75")), QStringLiteral("1.234550")});
    // At scale 6 the last value is stored as -51. Its whole part is 0, which has no sign, so the
    // minus must be kept separately when the digits are split.
    Execute(attachment, insert,
            {2, qint64(-1), QDate(9999, 12, 31), QTime(23, 59, 59, 999),
             QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC), QVariant::fromValue(Money("0.01")),
             QStringLiteral("-0.000051")});
    Execute(attachment, insert,
            {3, qint64(0), QDate(1858, 11, 17), QTime(12, 30, 0, 5), QDateTime(QDate(2000, 2, 29), QTime(1, 2, 3, 4), Qt::UTC),
             QVariant(), QVariant()});
    const Compared compared =
        CompareReads(attachment, QStringLiteral("SELECT BI, DA, TM, TS, N182, N186 FROM W ORDER BY ID"));
    EXPECT_EQ(compared.rows, 3);
    // Even the numerics with six decimals and the NULLs must fit a typed cell.
    EXPECT_EQ(compared.spilled, 0);
}

// Dates and times written by the codec's own arithmetic are the ones the server reads back as text.
TEST(FbRowCellsDialect3, DatesAndTimesAreWrittenAsTheServerReadsThem) {
    QTemporaryDir dir;
    FbConnectParams params = TestDatabase::Params();
    params.sqlDialect = 3;
    FbAttachment attachment;
    attachment.Create(dir.filePath(QStringLiteral("d3.fdb")), params, 8192, false);
    const struct {
        QVariant value;
        const char* cast;
        const char* text;
    } cases[] = {
        {QDate(1, 1, 1), "DATE", "0001-01-01"},
        {QDate(1582, 10, 10), "DATE", "1582-10-10"},
        {QDate(1858, 11, 16), "DATE", "1858-11-16"},
        {QDate(1858, 11, 17), "DATE", "1858-11-17"},
        {QDate(2024, 2, 29), "DATE", "2024-02-29"},
        {QDate(9999, 12, 31), "DATE", "9999-12-31"},
        {QTime(0, 0), "TIME", "00:00:00.0000"},
        {QTime(23, 59, 59, 999), "TIME", "23:59:59.9990"},
        {QDateTime(QDate(1900, 3, 1), QTime(7, 8, 9, 10), Qt::UTC), "TIMESTAMP", "1900-03-01 07:08:09.0100"},
        {QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59, 999), Qt::UTC), "TIMESTAMP", "1969-12-31 23:59:59.9990"},
        {QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC), "TIMESTAMP", "1970-01-01 00:00:00.0000"},
        // Another time zone's date-time is taken as its wall-clock reading.
        {QDateTime(QDate(2026, 7, 1), QTime(0, 30), Qt::LocalTime), "TIMESTAMP", "2026-07-01 00:30:00.0000"},
        {QDateTime(QDate(2026, 7, 1), QTime(23, 30), Qt::OffsetFromUTC, -5 * 3600), "TIMESTAMP",
         "2026-07-01 23:30:00.0000"},
    };
    FbTransaction transaction(attachment);
    for (const auto& c : cases) {
        // The inner cast gives the parameter its type, so the value is written in that type's
        // binary form. The outer one lets the server produce the text, so an error in writing
        // cannot be hidden by the same error in reading. The type name is spliced in because SQL
        // takes no parameter there.
        FbStatement statement(attachment, transaction,
                              QStringLiteral("SELECT CAST(CAST(? AS %1) AS VARCHAR(30)) FROM RDB$DATABASE")
                                  .arg(QLatin1String(c.cast)));
        FbCursor cursor = statement.OpenCursor(transaction, {c.value});
        std::vector<QVariant> row;
        ASSERT_TRUE(cursor.Fetch(row));
        // The engine counts time in ten-thousandths of a second, so 999 ms shows as .9990 and 10
        // ms as .0100.
        EXPECT_EQ(row[0].toString(), QLatin1String(c.text));
    }
    // Outside the server's range of dates, and no date at all: refused, as before.
    FbStatement statement(attachment, transaction, QStringLiteral("SELECT CAST(? AS DATE) FROM RDB$DATABASE"));
    // The first two lie one day beyond either end of the range: Qt has no year 0, so 31 December
    // of year -1 is the day before 0001-01-01. The third is an invalid date, which must not be
    // sent as some day number.
    for (const QDate& date : {QDate(10000, 1, 1), QDate(-1, 12, 31), QDate()})
        EXPECT_ANY_THROW(statement.OpenCursor(transaction, {date})) << date.toString(Qt::ISODate).toStdString();
}

}  // namespace
