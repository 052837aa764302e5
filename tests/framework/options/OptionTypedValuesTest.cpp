// Typed views of an option's text, read on each access, and the text they write.
#include "framework/options/OptionDates.h"
#include "framework/options/tvnOptions.h"
#include "framework/options/tvnOptionsNoForm.h"
#include "platform/data/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

// A free-standing item (no container) keeps its value in memory only.
struct FreeItem {
    // The text goes in through LoadValue and not through a typed setter, so a case can hold text
    // that no setter would write, such as "abc" or "2,75".
    explicit FreeItem(const QString& value, const QString& factory = QString(), TtvnOptionDataType type = odtString) {
        item.SetName(QStringLiteral("Probe"));
        item.SetFactoryDefault(factory);
        item.SetDataType(type);
        item.LoadValue(value);
    }
    TtvnNoFormOptionItem item;
};

}  // namespace

TEST(OptionTypedValues, BooleansReadTheFirstLetter) {
    struct Case {
        const char* text;
        // Only the first character decides: T or Y in either case is true and all the other cases
        // are false. So "yellow" reads as true, while "1" is false, and " True" is false because
        // its first character is a space.
        bool expected;
    } cases[] = {{"True", true}, {"true", true}, {"TRUE", true}, {"Yes", true}, {"yellow", true},
                 {"False", false}, {"1", false}, {"", false}, {"no", false}, {" True", false}};
    for (const Case& c : cases)
        EXPECT_EQ(FreeItem(QString::fromLatin1(c.text)).item.AsBoolean(), c.expected) << c.text;
    // The braces matter: with round brackets this line would declare a function taking a QString,
    // not an item.
    FreeItem written{QString()};
    written.item.SetAsBoolean(true);
    EXPECT_EQ(written.item.Value(), QStringLiteral("True"));
    written.item.SetAsBoolean(false);
    EXPECT_EQ(written.item.Value(), QStringLiteral("False"));
}

TEST(OptionTypedValues, IntegersFallBackToTheFactoryDefault) {
    EXPECT_EQ(FreeItem(QStringLiteral("42"), QStringLiteral("7")).item.AsInteger(), 42);
    EXPECT_EQ(FreeItem(QStringLiteral("-3"), QStringLiteral("7")).item.AsInteger(), -3);
    // A fraction is neither rounded nor cut to 4. The text does not read as an integer, so the
    // factory default 7 is returned.
    EXPECT_EQ(FreeItem(QStringLiteral("4.5"), QStringLiteral("7")).item.AsInteger(), 7);
    // Empty text counts as unreadable too and gives the factory default.
    EXPECT_EQ(FreeItem(QString(), QStringLiteral("100")).item.AsInteger(), 100);
    FreeItem neither(QStringLiteral("abc"), QStringLiteral("xyz"));
    // When the factory default cannot be read either there is nothing left to fall back on, so the
    // read throws instead of returning 0.
    EXPECT_THROW(neither.item.AsInteger(), EtvnOptionError);
    neither.item.SetAsInteger(12);
    EXPECT_EQ(neither.item.Value(), QStringLiteral("12"));
}

TEST(OptionTypedValues, FloatsAndMoney) {
    EXPECT_DOUBLE_EQ(FreeItem(QStringLiteral("2.75")).item.AsFloat(), 2.75);
    // The decimal mark is a point whatever the locale, and with an empty factory default the
    // unreadable text has no fallback and throws.
    EXPECT_THROW(FreeItem(QStringLiteral("2,75")).item.AsFloat(), EtvnOptionError);
    // A tick is a ten-thousandth: 12.34567 is 123456.7 ticks, which rounds to 123457.
    EXPECT_EQ(FreeItem(QStringLiteral("12.34567")).item.AsCurrency(), TMoney::FromTicks(123457));
    FreeItem written{QString()};
    written.item.SetAsFloat(0.1);
    // A float is written in its short form, not with the digits of its binary approximation.
    EXPECT_EQ(written.item.Value(), QStringLiteral("0.1"));
    written.item.SetAsCurrency(TMoney::FromCents(1999));
    EXPECT_EQ(written.item.Value(), QStringLiteral("19.99"));
}

TEST(OptionTypedValues, DatesReadInTheThreeWrittenForms) {
    struct Case {
        const char* text;
        // An invalid QDate means "no date". Both empty text and day 0 of the date count read as
        // that.
        QDate expected;
    } cases[] = {
        {"12/31/2024", QDate(2024, 12, 31)},
        {"1/2/2024", QDate(2024, 1, 2)},
        {"2024-12-31", QDate(2024, 12, 31)},  // as the "en-ca" locale writes it
        {"12-31-2024", QDate(2024, 12, 31)},
        {"12/31/2024 3:15:00 PM", QDate(2024, 12, 31)},
        {"", QDate()},
        {"12/30/1899", QDate()},  // day 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(FreeItem(QString::fromLatin1(c.text), {}, odtDate).item.AsDate(), c.expected) << c.text;
    // The expected value is in UTC, so the comparison does not depend on the time zone of the
    // machine.
    EXPECT_EQ(FreeItem(QStringLiteral("12/31/2024 3:15:00 PM"), {}, odtDateTime).item.AsDateTime(),
              QDateTime(QDate(2024, 12, 31), QTime(15, 15), Qt::UTC));
    EXPECT_EQ(FreeItem(QStringLiteral("3:15:30 PM"), {}, odtTime).item.AsTime(), QTime(15, 15, 30));
}

TEST(OptionTypedValues, AnUnreadableDateIsReportedNamingTheOption) {
    FreeItem bad(QStringLiteral("not a date"), {}, odtDate);
    try {
        bad.item.AsDate();
        // Reached only when AsDate returns normally, so a silent fallback to an empty date fails
        // the test.
        FAIL() << "expected a report";
    } catch (const EtvnOptionError& e) {
        // Only the start of the message is compared. It has to carry the option's name and the
        // text that could not be read.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Cannot write/save date option for: Probe.  Value = not a date.")))
            << e.Message().toStdString();
    }
}

TEST(OptionTypedValues, DateWritesUseTheTextFormsOfTheStore) {
    FormatSettings().ShortDateFormat = QStringLiteral("MM/dd/yyyy");
    FreeItem item(QString(), {}, odtDate);
    item.item.SetAsDate(QDate(2024, 3, 7));
    EXPECT_EQ(item.item.Value(), QStringLiteral("03/07/2024"));
    item.item.SetAsDateTime(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 0), Qt::UTC));
    EXPECT_EQ(item.item.Value(), QStringLiteral("03/07/2024 9:05:00 AM"));
    // A time of midnight is left out of the text, so this writes the same as a plain date.
    item.item.SetAsDateTime(QDateTime(QDate(2024, 3, 7), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(item.item.Value(), QStringLiteral("03/07/2024"));
    item.item.SetAsTime(QTime(23, 59, 1));
    EXPECT_EQ(item.item.Value(), QStringLiteral("11:59:01 PM"));
    // An invalid date-time is written as day 0 and not as empty text. Reading day 0 gives an
    // invalid value again, so "no date" survives the round trip.
    item.item.SetAsDateTime(QDateTime());
    EXPECT_EQ(item.item.Value(), QStringLiteral("12/30/1899"));
    EXPECT_FALSE(item.item.AsDateTime().isValid());
}

// A date written through the store reads back at the next start whatever the process's short date
// format was when it was written: the store writes month/day/year, the form its readers parse.
TEST(OptionTypedValues, ADateWrittenUnderAnyProcessFormatReadsBack) {
    // The format settings are shared by the whole process, so the old format is put back at the
    // end for the tests that follow.
    const QString saved = FormatSettings().ShortDateFormat;
    const QDate period(2024, 6, 30);
    // "MM/yyyy" is the telling case: a date written with it would lose its day, and June 30 could
    // not be read back.
    for (const char* format : {"MM/dd/yyyy", "MM/yyyy", "yyyy-MM-dd", "dd.MM.yyyy"}) {
        SCOPED_TRACE(format);
        FormatSettings().ShortDateFormat = QString::fromLatin1(format);
        FreeItem plain(QString(), {}, odtDate);
        plain.item.SetAsDate(period);
        EXPECT_EQ(plain.item.Value(), QStringLiteral("06/30/2024"));
        // The full item class is checked beside the plain one, here also without a container,
        // because both must write the same text.
        TtvnOptionItem bound(nullptr);
        bound.SetName(QStringLiteral("FirstOpenPeriod"));
        bound.SetDataType(odtDate);
        bound.SetAsDate(period);
        EXPECT_EQ(bound.Value(), QStringLiteral("06/30/2024"));
        // The format is changed between the write and the read, as when the next start runs with
        // other settings.
        FormatSettings().ShortDateFormat = QStringLiteral("MM/dd/yyyy");
        EXPECT_EQ(plain.item.AsDate(), period);
        EXPECT_EQ(bound.AsDate(), period);
    }
    FormatSettings().ShortDateFormat = saved;
}

TEST(OptionTypedValues, FreeStandingItemsChangeOnlyThemselvesAndTellTheirListener) {
    FreeItem item{QString()};
    QString heard;
    // The listener receives the new value as text, and it is called although no container is there
    // to pass the change on.
    item.item.OnModified = [&](QObject*, const QString& value) { heard = value; };
    item.item.SetAsString(QStringLiteral("Anything"));
    EXPECT_EQ(item.item.AsString(), QStringLiteral("Anything"));
    EXPECT_EQ(heard, QStringLiteral("Anything"));
}
