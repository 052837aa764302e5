// The month spin edit: the month texts and their reading as a table, spinning by months with the year
// carried (also from an empty edit), the limits (a lower limit alone no longer clamps every value to
// 0), number steps, and a bound date field written as the first of the month.
#include "components/controls/ESBMnthSpinEdit.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Drives the month edit through its text, its value, its buttons and real key events, first on its
// own and then bound to fields. A month is held as a number of days, the value of its first day,
// and the text is derived from it; reading the value parses the text again. Unbound edits are told
// to work with dates, while bound ones take their mode from the field: a date field shows months,
// and an integer or date-time field shows a plain number.
double Month(int year, int month) { return TESBMnthSpinEdit::DateToValue(QDate(year, month, 1)); }

TEST(MonthSpinEditTest, MonthTextsAndTheirReading) {
    // The day plays no part in the text: 17 March reads the same as 1 March.
    EXPECT_EQ(TESBMnthSpinEdit::MonthText(TESBMnthSpinEdit::DateToValue(QDate(2024, 3, 17))), QStringLiteral("3/2024"));
    EXPECT_EQ(TESBMnthSpinEdit::MonthText(Month(1999, 12)), QStringLiteral("12/1999"));
    // Both 0 and 1 stand for no month and give an empty text.
    EXPECT_EQ(TESBMnthSpinEdit::MonthText(1), QString());
    EXPECT_EQ(TESBMnthSpinEdit::MonthText(0), QString());

    TESBMnthSpinEdit edit;
    edit.UnboundDataType = udtDate;
    // Two-digit years read by the program's one window: up to 20 years ahead, else the century before.
    const int thisYear = QDate::currentDate().year();
    // Pads to two digits, so 2005 becomes "05" and not "5".
    auto twoDigits = [](int year) { return QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0')); };
    // With a current year of 2030, "50" would be read as 2050 and "51" as 1951. A three-digit year
    // is taken as it stands, and a month of 13, an empty text or "0" reads as 0 without an error.
    const struct {
        QString text;
        double expected;
    } cases[] = {
        {"3/2024", Month(2024, 3)},
        {"3/24", Month(2024, 3)},
        {"3/75", Month(1975, 3)},
        {"6/" + twoDigits(thisYear + 20), Month(thisYear + 20, 6)},
        {"6/" + twoDigits(thisYear + 21), Month(thisYear + 21 - 100, 6)},
        {"3/60", Month(1960, 3)},
        {"11/150", Month(150, 11)},
        {"13/2024", 0},
        {"", 0},
        {"0", 0},
    };
    for (const auto& c : cases) {
        edit.setText(c.text);
        EXPECT_EQ(edit.Value(), c.expected) << c.text.toStdString();
    }
    // Malformed text is accepted by the edit and raises the error when the value is read.
    for (const char* bad : {"3-2024", "x/2024", "3/"}) {
        edit.setText(QString::fromUtf8(bad));
        EXPECT_THROW(edit.Value(), std::invalid_argument) << bad;
    }
    edit.SetValue(Month(2024, 3));
    EXPECT_EQ(edit.text(), QStringLiteral("3/2024"));
}

TEST(MonthSpinEditTest, SpinningStepsByMonthsAndCarriesTheYear) {
    TESBMnthSpinEdit edit;
    edit.UnboundDataType = udtDate;
    edit.Loaded();
    EXPECT_EQ(edit.text(), QString());
    edit.DownClick();
    const QDate today = QDate::currentDate();
    // An empty edit spins from the current month, so one step down gives the month before it.
    EXPECT_EQ(edit.DateValue(), QDate(today.year(), today.month(), 1).addMonths(-1));

    edit.setText(QStringLiteral("1/2024"));
    edit.DownClick();
    EXPECT_EQ(edit.text(), QStringLiteral("12/2023"));
    edit.UpClick();
    // Two steps up from 12/2023 pass 1/2024 and end at 2/2024, crossing the year again.
    edit.UpClick();
    EXPECT_EQ(edit.text(), QStringLiteral("2/2024"));
    edit.setText(QStringLiteral("12/2024"));
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&edit, &up);
    EXPECT_EQ(edit.text(), QStringLiteral("1/2025"));
    // The keypad's minus steps a month back instead of being typed into the text.
    QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::KeypadModifier, QStringLiteral("-"));
    QApplication::sendEvent(&edit, &minus);
    EXPECT_EQ(edit.text(), QStringLiteral("12/2024"));
}

TEST(MonthSpinEditTest, ALowerLimitAloneKeepsLaterMonths) {
    TESBMnthSpinEdit edit;
    edit.UnboundDataType = udtDate;
    edit.MinValue = Month(2020, 1);
    edit.SetValue(Month(2024, 3));
    EXPECT_EQ(edit.text(), QStringLiteral("3/2024"));
    // A month below the limit is raised to the limit itself, not refused.
    edit.SetValue(Month(2019, 6));
    EXPECT_EQ(edit.text(), QStringLiteral("1/2020"));
    edit.MaxValue = Month(2022, 12);
    edit.SetValue(Month(2024, 3));
    EXPECT_EQ(edit.text(), QStringLiteral("12/2022"));
    // A limit of 0 means no limit, so 1950 is kept although it lies below the earlier minimum.
    edit.MinValue = edit.MaxValue = 0;
    edit.SetValue(Month(1950, 5));
    EXPECT_EQ(edit.text(), QStringLiteral("5/1950"));
}

TEST(MonthSpinEditTest, AFieldOfAnotherKindStepsByTheIncrementAndADateFieldTakesTheMonth) {
    TClientDataSet data;
    data.FieldDefs().Add(QStringLiteral("PERIODS"), TFieldType::ftInteger);
    data.FieldDefs().Add(QStringLiteral("PAID_THRU"), TFieldType::ftDate);
    data.CreateDataSet();
    data.AppendRecord({4, QDate(2024, 3, 31)});
    TDataSource source(&data);

    TESBMnthSpinEdit count;
    count.Increment = 2;
    count.SetDataSource(&source);
    count.SetDataField(QStringLiteral("PERIODS"));
    EXPECT_EQ(count.text(), QStringLiteral("4"));
    // On an integer field a step is the increment, so 4 goes to 6 and no month is involved.
    count.UpClick();
    EXPECT_EQ(count.text(), QStringLiteral("6"));

    TESBMnthSpinEdit month;
    month.SetDataSource(&source);
    month.SetDataField(QStringLiteral("PAID_THRU"));
    EXPECT_EQ(month.text(), QStringLiteral("3/2024"));
    month.UpClick();
    EXPECT_EQ(month.text(), QStringLiteral("4/2024"));
    data.Post();  // the edit's text is written into the field
    // The field held 31 March; after one step up it holds 1 April, since the text keeps no day.
    EXPECT_EQ(data.FieldByName(QStringLiteral("PAID_THRU"))->AsDate(), QDate(2024, 4, 1));
    EXPECT_EQ(data.FieldByName(QStringLiteral("PERIODS"))->AsInteger(), 6);

    month.SetReadOnly(true);
    month.UpClick();  // refused with a beep
    EXPECT_EQ(month.text(), QStringLiteral("4/2024"));
}

TEST(MonthSpinEditTest, ADateTimeFieldTakesTheNumberOfItsValueNotAMonthText) {
    TClientDataSet data;
    data.FieldDefs().Add(QStringLiteral("LAST_EDIT_DATE"), TFieldType::ftDateTime);
    data.CreateDataSet();
    data.AppendRecord({QDateTime(QDate(2024, 3, 15), QTime(12, 0))});
    TDataSource source(&data);

    TESBMnthSpinEdit edit;
    edit.SetDataSource(&source);
    edit.SetDataField(QStringLiteral("LAST_EDIT_DATE"));
    EXPECT_FALSE(edit.DateMode());
    // The whole part of the value counts days and the fraction is the time of day, so noon adds
    // 0.5.
    const double noonOfTheFifteenth = TESBMnthSpinEdit::DateToValue(QDate(2024, 3, 15)) + 0.5;
    EXPECT_EQ(edit.text(), QString::number(noonOfTheFifteenth, 'g', 15));
    EXPECT_EQ(edit.Value(), noonOfTheFifteenth);
    edit.SetValue(Month(2024, 4));
    EXPECT_EQ(edit.text(), QString::number(Month(2024, 4), 'g', 15)) << "the number's text, not \"4/2024\"";
    // Typed as a number, written back as the date and time it stands for.
    data.Edit();
    // Selects the old number so that the first typed character replaces it.
    edit.selectAll();
    for (QChar c : QString::number(Month(2024, 4) + 0.25, 'g', 15)) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&edit, &key);
    }
    ASSERT_EQ(edit.text(), QString::number(Month(2024, 4) + 0.25, 'g', 15));
    data.Post();
    // The fraction 0.25 is a quarter of a day, so the field receives six o'clock in the morning.
    EXPECT_EQ(data.FieldByName(QStringLiteral("LAST_EDIT_DATE"))->AsDateTime(), QDateTime(QDate(2024, 4, 1), QTime(6, 0)));
}

TEST(MonthSpinEditTest, OnlyDigitsAndTheSlashReachTheText) {
    TESBMnthSpinEdit edit;
    edit.UnboundDataType = udtDate;
    edit.clear();
    // The a, the plus and the minus are dropped and the rest makes "3/2024". The events carry no
    // key code, so plus and minus arrive as characters here and do not spin the month.
    for (QChar c : QStringLiteral("3a/+2-024")) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&edit, &key);
    }
    EXPECT_EQ(edit.text(), QStringLiteral("3/2024"));
    // With the editor switched off even a valid digit leaves the text unchanged.
    edit.EditorEnabled = false;
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QApplication::sendEvent(&edit, &digit);
    EXPECT_EQ(edit.text(), QStringLiteral("3/2024"));
}

}  // namespace
