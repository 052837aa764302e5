// The period spin edit and label as real widgets: typing under the picture mask, leaving, bounds, the
// step buttons, arrows and letter shortcuts, and the binding to a date field of a data set.
#include "framework/controls/PictureMask.h"
#include "framework/forms/ShellServices.h"
#include "framework/periods/tvnDBPeriodLabel.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

QDate D(int y, int m, int d) { return QDate(y, m, d); }

// Takes the place of the shell while a test runs, so refused keys and reported errors can be
// counted instead of being sounded or shown.
class TCountingServices : public TShellServices {
public:
    int beeps = 0;
    QStringList errors;
    void Beep() override { ++beeps; }
    // The exception arrives as a pointer without a usable type. Throwing it again is the way to
    // reach its message, which is kept for the tests to check.
    void HandleException(std::exception_ptr error) override {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            errors << QString::fromUtf8(e.what());
        }
    }
};

// The event goes straight to the widget and is handled before this returns, so no visible window
// or focus is needed. No key release is sent.
void Key(QWidget* w, int key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
}

void Type(QWidget* w, const QString& text) {
    // Characters are sent with key code 0 and only their text, so the control has to recognise
    // digits, signs and shortcut letters by the text of the event.
    for (QChar c : text)
        Key(w, 0, QString(c));
}

std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    // A fixed text stands for "nothing was thrown", so a missing error shows up as a readable
    // mismatch.
    return "(no error)";
}

class PeriodSpinTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedFormat_ = FormatSettings().ShortDateFormat;
        FormatSettings().ShortDateFormat = QStringLiteral("MM/dd/yyyy");
        // The services are installed before the control is created and withdrawn in TearDown,
        // because they are a member of this fixture and must not be reachable after it is gone.
        SetShellServices(&services);
        // The window is the parent and deletes the control with itself, so the plain pointer needs
        // no delete here.
        spin = new TtvnDBPeriodSpin(&window);
        spin->setGeometry(10, 10, 120, 24);
        window.resize(300, 100);
    }
    void TearDown() override {
        SetShellServices(nullptr);
        FormatSettings().ShortDateFormat = savedFormat_;
    }
    // Replaces the whole text by typing, as a person selecting it and typing over does.
    void TypeOver(const QString& text) {
        // With everything selected, the first character typed replaces the old text instead of
        // being added to it.
        spin->selectAll();
        Type(spin, text);
    }

    QString savedFormat_;
    TCountingServices services;
    QWidget window;
    TtvnDBPeriodSpin* spin = nullptr;
};

// A record with a paid-through date, for the bound control.
class BoundPeriodSpinTest : public PeriodSpinTest {
protected:
    void SetUp() override {
        PeriodSpinTest::SetUp();
        data.FieldDefs().Add(QStringLiteral("PAID_THRU"), TFieldType::ftDate);
        data.FieldDefs().Add(QStringLiteral("NAME"), TFieldType::ftString, 20);
        data.CreateDataSet();
        // The record exists before the control is bound, so the control has a period to show from
        // the start.
        data.AppendRecord({QDate(2024, 3, 31), QStringLiteral("Smith")});
        source.SetDataSet(&data);
        spin->SetDataSource(&source);
        spin->SetDataField(QStringLiteral("PAID_THRU"));
        spin->OnUserChangedPeriod = [this](QObject* sender, const QString& oldValue, const QString& newValue) {
            EXPECT_EQ(sender, spin);
            // Changes are noted as "old>new". An entry that starts with ">" therefore means that
            // the control was empty before.
            changes << oldValue + u'>' + newValue;
        };
    }
    void TearDown() override {
        // The control must go before the data source it is bound to. Members of this class are
        // destroyed before those of the base, so a control left to the base's window would outlive
        // the source and the data set.
        delete spin;
        spin = nullptr;
        PeriodSpinTest::TearDown();
    }
    // Reads the field and not the control's text, to show what really reached the data set.
    QDate Stored() { return data.FieldByName(QStringLiteral("PAID_THRU"))->AsDate(); }

    TClientDataSet data;
    TDataSource source;
    QStringList changes;
};

TEST(PictureMaskTest, PeriodPicturesAcceptTheirTextOnly) {
    struct Case {
        TtvnPeriodType type;
        const char* good;
        const char* bad;
    };
    // The bad texts fail in different ways: 13 is no month, "1/24" has a short year, "20245" has a
    // digit too many and "7/2023" stops before the second year. Letters match in either case, as
    // "q2" and "summer" show.
    const Case cases[] = {
        {ptMonthly, "03/2024", "13/2024"},     {ptMonthly, "3/2024", "00/2024x"},
        {ptMonthly, "12/2024", "1/24"},        {ptQuarterly, "q2/2024", "Q2-2024"},
        {ptQuarterSeason, "summer/2024", "SUMMR/2024"}, {ptYearly, "2024", "20245"},
        {ptFiscalYearly, "7/2023-2024", "7/2023"}, {ptWeekly, "3/16/2024", "3/16/24"},
        {ptSemiMonthly, "02/P2/2024", "02/Q2/2024"}, {ptCount, "1000", "10a"},
        {ptBiAnnual, "2nd HALF/2024", "3rd HALF/2024"},
    };
    for (const Case& c : cases) {
        const QString picture = TtvnDBPeriodSpin::PeriodPicture(c.type);
        EXPECT_TRUE(PictureMaskMatches(picture, QString::fromLatin1(c.good))) << c.good;
        EXPECT_FALSE(PictureMaskMatches(picture, QString::fromLatin1(c.bad))) << c.bad;
    }
    // A star repeats what follows it any number of times, including none, so empty text matches.
    EXPECT_TRUE(PictureMaskMatches(QStringLiteral("*#"), QString()));
    // A number after the star fixes the count, here three digits. The semicolon makes the next
    // character literal, so the last one is a plain star.
    EXPECT_TRUE(PictureMaskMatches(QStringLiteral("*3#-;*"), QStringLiteral("123-*")));
}

TEST_F(PeriodSpinTest, TypedTextIsShownAsItsPeriodOnLeaving) {
    Type(spin, QStringLiteral("3/2024"));
    // Typing leaves the text as entered. The leading zero appears only when the control is left.
    EXPECT_EQ(spin->text(), "3/2024");
    spin->DoExit();
    EXPECT_EQ(spin->text(), "03/2024");
    // A period stands for its last day, so March 2024 gives the 31st.
    EXPECT_EQ(spin->PeriodDate(), D(2024, 3, 31));

    spin->SetPeriodType(ptWeekly);
    // A week is named by the Saturday that ends it. 3/15/2024 is a Friday, so it becomes
    // 03/16/2024.
    TypeOver(QStringLiteral("3/15/2024"));
    spin->DoExit();
    EXPECT_EQ(spin->text(), "03/16/2024");
}

TEST_F(PeriodSpinTest, ThePictureRefusesKeystrokesThatCannotFit) {
    Type(spin, QStringLiteral("13"));
    EXPECT_EQ(spin->text(), "1");  // after 1 only "/" or 0-2 can follow
    spin->SetPeriodType(ptQuarterly);
    TypeOver(QStringLiteral("q12"));
    // After the quarter's digit only "/" can follow, so the 2 is dropped. The small q stays as
    // typed until the control is left.
    EXPECT_EQ(spin->text(), "q1");
}

TEST_F(PeriodSpinTest, LeavingWithMalformedTextKeepsTheTextAndReportsTheError) {
    // setText does not go through the keystroke check, which is how malformed text gets in here.
    spin->setText(QStringLiteral("00/2024"));
    // QLineEdit clears its modified flag on setText, so the flag is set by hand to make the text
    // count as the user's own edit.
    spin->SetModified(true);
    EXPECT_EQ(MessageOf([&] { spin->DoExit(); }),
              "Invalid format: 00/2024. Should be of the form: MM/YYYY or M/YYYY");
    // The text and the flag survive the error, so the user can correct the entry instead of typing
    // it again.
    EXPECT_EQ(spin->text(), "00/2024");
    EXPECT_TRUE(spin->Modified());
}

TEST_F(PeriodSpinTest, RealFocusChangeNormalises) {
    auto* other = new QLineEdit(&window);
    other->move(10, 50);
    window.show();
    window.activateWindow();
    // Focus events reach a widget only in an active window, so the pending events are handled
    // before the focus is set.
    QApplication::processEvents();
    spin->setFocus();
    Type(spin, QStringLiteral("4/2024"));
    // Moving the focus to another control does what the other tests do by calling DoExit directly.
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(spin->text(), "04/2024");
}

TEST_F(PeriodSpinTest, BoundsAreNormalisedAndKeepTheValueWithin) {
    spin->SetMinValue(QStringLiteral("1/2008"));
    spin->SetMaxValue(QStringLiteral("12/2050"));
    EXPECT_EQ(spin->MinValue(), "01/2008");
    EXPECT_EQ(spin->MaxValue(), "12/2050");
    // A value outside the bounds is moved to the nearer bound and not refused: 5/2001 becomes
    // 01/2008, and 1/2060 further down becomes 12/2050.
    spin->SetValue(QStringLiteral("5/2001"));
    EXPECT_EQ(spin->text(), "01/2008");
    // A step beyond a bound leaves the value on the bound, without an error.
    spin->DownClick(spin);
    EXPECT_EQ(spin->text(), "01/2008");
    spin->SetValue(QStringLiteral("1/2060"));
    EXPECT_EQ(spin->text(), "12/2050");
    spin->UpClick(spin);
    EXPECT_EQ(spin->text(), "12/2050");

    EXPECT_EQ(MessageOf([&] { spin->SetMaxValue(QStringLiteral("12/2007")); }), "MaxValue cannot be less than MinValue");
    // A bound that would cross the other one is refused before anything is stored, so the old
    // maximum still holds afterwards.
    EXPECT_THROW(spin->SetMinValue(QStringLiteral("1/2051")), EtvnPeriodException);
    EXPECT_EQ(spin->MaxValue(), "12/2050");
    // Setting the type clears both bounds, even when the type stays monthly. Bounds therefore have
    // to be set after the type.
    spin->SetPeriodType(ptMonthly);
    EXPECT_EQ(spin->MinValue(), "");
    EXPECT_EQ(spin->MaxValue(), "");
}

TEST_F(PeriodSpinTest, PeriodDateNeedsADateTypeAndAValue) {
    EXPECT_EQ(MessageOf([&] { spin->PeriodDate(); }), "Date conversion requires a value.");
    spin->SetMinValue(QStringLiteral("2/2024"));
    // With no text in the control, Value gives the minimum, and PeriodDate follows it: the last
    // day of February 2024 is the 29th.
    EXPECT_EQ(spin->Value(), "02/2024");
    EXPECT_EQ(spin->PeriodDate(), D(2024, 2, 29));
    // Any day of a period selects that period, so July 4 shows as 07/2024.
    spin->SetPeriodDate(D(2024, 7, 4));
    EXPECT_EQ(spin->text(), "07/2024");
    EXPECT_EQ(MessageOf([&] { spin->SetPeriodDate(QDate()); }), "Date conversion requires a valid Date/Time.");
    // A count is no stretch of time, so both reading and setting a date are refused for this type.
    spin->SetPeriodType(ptCount);
    EXPECT_EQ(MessageOf([&] { spin->PeriodDate(); }), "Date requires appropriate period type.");
    EXPECT_EQ(MessageOf([&] { spin->SetPeriodDate(D(2024, 1, 1)); }), "Setting date requires appropriate period type.");
}

TEST_F(PeriodSpinTest, StepsByIncrementFromButtonsAndArrows) {
    spin->SetValue(QStringLiteral("03/2024"));
    // The fraction is cut off, not rounded: 3.7 steps by 3, from 03/2024 to 06/2024.
    spin->SetIncrement(3.7);
    spin->UpClick(spin);
    EXPECT_EQ(spin->text(), "06/2024");
    Key(spin, Qt::Key_Down);
    EXPECT_EQ(spin->text(), "03/2024");
    // The plus and minus keys move by one period whatever the increment is, while the arrow keys
    // use the increment.
    Key(spin, 0, QStringLiteral("+"));
    EXPECT_EQ(spin->text(), "04/2024");
    Key(spin, 0, QStringLiteral("-"));
    EXPECT_EQ(spin->text(), "03/2024");
    // Given a number, the click moves by that many periods instead of the increment: twelve months
    // back from 03/2024 is 03/2023.
    spin->DownClick(12);
    EXPECT_EQ(spin->text(), "03/2023");
    EXPECT_TRUE(spin->Modified());

    // The spin button's own clicks.
    window.show();
    TtvnTimerSpeedButton* up = spin->Button()->UpButton();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(up->mapToGlobal(QPoint(3, 3))), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(up->mapToGlobal(QPoint(3, 3))),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Press and release are sent without running the event loop between them. The click must give
    // exactly one step of three months, from 03/2023 to 06/2023.
    QApplication::sendEvent(up, &press);
    QApplication::sendEvent(up, &release);
    EXPECT_EQ(spin->text(), "06/2023");
}

TEST_F(PeriodSpinTest, EmptyControlStepsFromTodayAndSpaceShowsToday) {
    const QString thisMonth = PeriodToString(ptMonthly, QDate::currentDate());
    spin->UpClick(spin);
    // The expected text is worked out from today's date with the period functions themselves, so
    // the test holds in any month.
    EXPECT_EQ(spin->text(), PeriodToString(ptMonthly, IncPeriod(ptMonthly, 1, true, QDate::currentDate())));
    spin->clear();
    Key(spin, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(spin->text(), thisMonth);
}

TEST_F(PeriodSpinTest, LetterShortcutsMoveWithinMonthsAndYears) {
    struct Case {
        TtvnPeriodType type;
        const char* start;
        const char* keys;
        // There has to be one entry for each key, since the loop below uses the key's position as
        // the index.
        std::vector<const char*> after;  // the text after each key
    };
    // M and Y go to the first period of the month or year, H and R to the last. When already
    // there, they go on to the previous or next one. The week 03/23/2024 goes to 03/02 with M and
    // to 02/03 with a second M. A month has no smaller part, so there M and H move by one month.
    // In a plain year they do nothing, and in a fiscal year they move the starting month.
    const Case cases[] = {
        {ptWeekly, "03/23/2024", "MM", {"03/02/2024", "02/03/2024"}},
        {ptWeekly, "03/23/2024", "hh", {"03/30/2024", "04/27/2024"}},
        {ptMonthly, "05/2024", "YY", {"01/2024", "01/2023"}},
        {ptMonthly, "05/2024", "RR", {"12/2024", "12/2025"}},
        {ptMonthly, "05/2024", "MH", {"04/2024", "05/2024"}},
        {ptSemiMonthly, "03/P1/2024", "MH", {"02/P1/2024", "02/P2/2024"}},
        {ptSemiMonthly, "03/P2/2024", "MH", {"03/P1/2024", "03/P2/2024"}},
        {ptSemiMonthly, "03/P2/2024", "H", {"04/P2/2024"}},
        {ptFiscalYearly, "7/2023-2024", "MHH", {"6/2023-2024", "7/2023-2024", "8/2023-2024"}},
        {ptFiscalYearly, "7/2023-2024", "yR", {"7/2022-2023", "7/2023-2024"}},
        {ptYearly, "2024", "MHYR", {"2024", "2024", "2023", "2024"}},
        {ptQuarterly, "Q2/2024", "YR", {"Q1/2024", "Q4/2024"}},
        {ptBiAnnual, "2nd HALF/2024", "M", {"1st HALF/2024"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.keys);
        spin->SetPeriodType(c.type);
        // The start text is set directly, because typing it would run into the shortcuts being
        // tested.
        spin->setText(QString::fromLatin1(c.start));
        const QString keys = QString::fromLatin1(c.keys);
        for (int i = 0; i < keys.size(); ++i) {
            Key(spin, 0, QString(keys[i]));
            EXPECT_EQ(spin->text().toStdString(), c.after[size_t(i)]);
        }
    }
    // An error inside a key event goes to the shell services instead of reaching the test, so the
    // list is checked to show that no shortcut failed unnoticed.
    EXPECT_TRUE(services.errors.isEmpty()) << services.errors.join(u'\n').toStdString();
}

TEST_F(PeriodSpinTest, SeasonalTypesRAndFiscalTypesTheYearDash) {
    // Season names contain letters that are shortcuts in other types, so here they have to be
    // accepted as text.
    spin->SetPeriodType(ptQuarterSeason);
    Type(spin, QStringLiteral("Sp"));
    EXPECT_EQ(spin->text(), "Sp");
    Key(spin, 0, QStringLiteral("r"));  // typed: a letter of SPRING
    EXPECT_EQ(spin->text(), "Spr");

    spin->SetPeriodType(ptFiscalYearly);
    spin->clear();
    // The dash between the years is taken as text because the entry is not yet complete. Only
    // after a complete text does a dash mean one step down.
    Type(spin, QStringLiteral("7/2023-2024"));
    EXPECT_EQ(spin->text(), "7/2023-2024");
    Key(spin, 0, QStringLiteral("-"));  // a full fiscal text: one period down
    EXPECT_EQ(spin->text(), "7/2022-2023");
}

TEST_F(PeriodSpinTest, CountControlsStepByOneWithinTheirBounds) {
    spin->SetPeriodType(ptCount);
    spin->SetMinValue(QStringLiteral("1"));
    spin->SetMaxValue(QStringLiteral("1000"));
    EXPECT_EQ(MessageOf([&] { spin->SetMinValue(QStringLiteral("1001")); }), "MinValue cannot be greater than MaxValue");
    spin->SetIncrement(5);
    spin->SetValue(QStringLiteral("999"));
    // The step from 999 ends on the maximum, and the next one stays there.
    spin->UpClick(spin);
    EXPECT_EQ(spin->text(), "1000");
    spin->UpClick(spin);
    EXPECT_EQ(spin->text(), "1000");
    spin->SetValue(QStringLiteral("0"));
    EXPECT_EQ(spin->text(), "1");
    // Month and year shortcuts have no meaning for a count. The key is ignored without changing
    // the text or raising an error.
    Key(spin, 0, QStringLiteral("Y"));
    Key(spin, 0, QStringLiteral("m"));
    EXPECT_EQ(spin->text(), "1");
    EXPECT_TRUE(services.errors.isEmpty());
    spin->clear();
    // An empty count cannot start from today as the date types do. With a minimum of 1, the first
    // step up shows 1.
    spin->UpClick(spin);
    EXPECT_EQ(spin->text(), "1");
}

TEST_F(PeriodSpinTest, EditorDisabledStillSteps) {
    spin->SetValue(QStringLiteral("03/2024"));
    spin->SetEditorEnabled(false);
    // The cursor is put behind the last of the seven characters, so Backspace has something it
    // could delete.
    spin->setCursorPosition(7);
    Type(spin, QStringLiteral("5"));
    EXPECT_EQ(spin->text(), "03/2024");
    // A refused key beeps once. Backspace and Delete below add one each, which makes three.
    EXPECT_EQ(services.beeps, 1);
    Key(spin, Qt::Key_Backspace, QStringLiteral("\b"));
    Key(spin, Qt::Key_Delete);
    EXPECT_EQ(spin->text(), "03/2024");
    EXPECT_EQ(services.beeps, 3);
    // Switching the editor off blocks only changes by typing. The step keys still work.
    Key(spin, Qt::Key_Up);
    EXPECT_EQ(spin->text(), "04/2024");
}

TEST_F(PeriodSpinTest, ReadOnlyControlRefusesSteps) {
    spin->SetValue(QStringLiteral("03/2024"));
    spin->SetReadOnly(true);
    // Unlike a disabled editor, a read-only control refuses steps as well. The step and the typed
    // digit beep once each.
    spin->UpClick(spin);
    Type(spin, QStringLiteral("1"));
    EXPECT_EQ(spin->text(), "03/2024");
    EXPECT_EQ(services.beeps, 2);
}

TEST_F(PeriodSpinTest, ButtonSitsAtTheRightEdge) {
    window.show();
    EXPECT_EQ(spin->Button()->width(), 15);
    // QRect counts its right edge as the last column inside, so the control itself ends at width -
    // 1. Ending at width - 3 leaves two columns for the frame; at width 200 that is 197.
    EXPECT_EQ(spin->Button()->geometry().right(), spin->width() - 3);
    spin->resize(200, 30);
    EXPECT_EQ(spin->Button()->geometry().right(), 197);
    spin->SetShowButton(false);
    EXPECT_FALSE(spin->GetShowButton());
    // The button follows the control's enabled state even while it is hidden.
    spin->setEnabled(false);
    EXPECT_FALSE(spin->Button()->isEnabled());
}

TEST_F(BoundPeriodSpinTest, ShowsTheFieldsPeriodAndIsWritableOnlyWhileEditing) {
    EXPECT_EQ(spin->text(), "03/2024");
    EXPECT_TRUE(spin->isReadOnly());
    // The control is read-only while the data set is only browsing, yet the first key is not lost:
    // it starts the edit and is then entered.
    TypeOver(QStringLiteral("03/2024"));
    EXPECT_EQ(data.State(), dsEdit);  // typing started the edit
    EXPECT_FALSE(spin->isReadOnly());
    spin->DoExit();
    EXPECT_TRUE(changes.isEmpty());  // the same period: nothing to report

    TypeOver(QStringLiteral("04/2024"));
    // Leaving the control writes the new period to the field as its last day, April 30, and
    // reports the change. Retyping the same period above reported nothing.
    spin->DoExit();
    EXPECT_EQ(changes, QStringList{QStringLiteral("03/2024>04/2024")});
    EXPECT_EQ(Stored(), D(2024, 4, 30));
    // Posting ends the edit, so the control becomes read-only again.
    data.Post();
    EXPECT_TRUE(spin->isReadOnly());
    EXPECT_EQ(spin->text(), "04/2024");
}

TEST_F(BoundPeriodSpinTest, AReopenWhileTheControlsAreOffShowsTheNewRowsField) {
    // Reopened with other fields (as a data set read again is): the control must not read the old ones.
    data.DisableControls();
    data.Close();
    data.FieldDefs().Clear();
    data.FieldDefs().Add(QStringLiteral("NAME"), TFieldType::ftString, 20);
    // The date now comes second and belongs to a new field object, so neither the old position nor
    // the old object may be used.
    data.FieldDefs().Add(QStringLiteral("PAID_THRU"), TFieldType::ftDate);
    data.CreateDataSet();
    data.AppendRecord({QStringLiteral("Jones"), QDate(2024, 5, 31)});
    // While the controls are off they are not told of the changes. Switching them on again is what
    // makes the control look up its field by name and show the new row.
    data.EnableControls();
    EXPECT_EQ(spin->text(), "05/2024");
}

TEST_F(BoundPeriodSpinTest, AStepIsReportedAndStoredAtOnce) {
    // A step starts the edit by itself and writes the field at once, without waiting for the
    // control to be left.
    spin->UpClick(spin);
    EXPECT_EQ(changes, QStringList{QStringLiteral("03/2024>04/2024")});
    EXPECT_EQ(data.State(), dsEdit);
    EXPECT_EQ(Stored(), D(2024, 4, 30));
    data.Cancel();
    EXPECT_EQ(spin->text(), "03/2024");  // the field's value shown again
}

TEST_F(BoundPeriodSpinTest, LeavingAnEmptyControlStoresTheMinimum) {
    // The field can be cleared only while editing, so the edit is started first.
    data.Edit();
    data.FieldByName(QStringLiteral("PAID_THRU"))->Clear();
    EXPECT_EQ(spin->text(), "");
    spin->SetMinValue(QStringLiteral("1/2008"));
    // Leaving a bound control stores its Value, which is the minimum when the text is empty.
    // 01/2008 is stored as January 31.
    spin->DoExit();
    EXPECT_EQ(changes, QStringList{QStringLiteral(">01/2008")});
    EXPECT_EQ(Stored(), D(2008, 1, 31));
    EXPECT_EQ(spin->text(), "01/2008");
}

TEST_F(PeriodSpinTest, AnEmptyUnboundControlStaysEmptyOnLeaving) {
    spin->SetMinValue(QStringLiteral("1/2008"));
    spin->DoExit();
    // With no field to fill, the text stays empty on leaving, although Value still gives the
    // minimum.
    EXPECT_EQ(spin->text(), "");
    EXPECT_EQ(spin->Value(), "01/2008");
}

TEST_F(BoundPeriodSpinTest, RefusedStepsBeepAndChangeNothing) {
    // Without AutoEdit the control may not start an edit itself, so the step and the key are both
    // refused, with one beep each.
    source.AutoEdit = false;
    spin->UpClick(spin);
    Type(spin, QStringLiteral("1"));
    EXPECT_EQ(spin->text(), "03/2024");
    EXPECT_EQ(data.State(), dsBrowse);
    EXPECT_EQ(services.beeps, 2);

    source.AutoEdit = true;
    // Here an edit could be started, but the field takes no changes. The step is refused in the
    // same way, and the beep count goes on from two to three.
    data.FieldByName(QStringLiteral("PAID_THRU"))->SetReadOnly(true);
    spin->UpClick(spin);
    EXPECT_EQ(spin->text(), "03/2024");
    EXPECT_EQ(services.beeps, 3);
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(BoundPeriodSpinTest, EscapeShowsTheFieldAgain) {
    TypeOver(QStringLiteral("7/2024"));
    Key(spin, Qt::Key_Escape);
    EXPECT_EQ(spin->text(), "03/2024");
    // The field's text comes back fully selected, so the next key replaces it. The typed period
    // never reached the field, because the control was not left.
    EXPECT_EQ(spin->selectedText(), "03/2024");
    EXPECT_FALSE(spin->Modified());
}

TEST_F(BoundPeriodSpinTest, OverridePeriodTypeSwitchesTheType) {
    spin->OverridePeriodType = [](QObject*, QString& letter) { letter = QStringLiteral("Y"); };
    // Starting and cancelling an edit makes the data set notify its controls, and the control asks
    // for the period type again at that point.
    data.Edit();
    data.Cancel();
    EXPECT_EQ(spin->PeriodType(), ptYearly);
    EXPECT_EQ(spin->text(), "2024");
    EXPECT_EQ(spin->Picture(), "####");
    spin->OverridePeriodType = [](QObject*, QString& letter) { letter = QStringLiteral("x"); };
    // The handler runs inside the data set's notification, so the error for an unknown letter
    // comes out of Edit itself.
    EXPECT_EQ(MessageOf([&] { data.Edit(); }), "Invalid Periodtype: x");
}

TEST_F(BoundPeriodSpinTest, TheLabelShowsTheFieldsPeriod) {
    TtvnDBPeriodLabel label;
    label.SetDataSource(&source);
    label.SetDataField(QStringLiteral("PAID_THRU"));
    EXPECT_EQ(label.text(), "03/2024");
    label.OverridePeriodType = [](QObject*, QString& letter) { letter = QStringLiteral("Q"); };
    data.Edit();
    data.Cancel();
    EXPECT_EQ(label.text(), "Q1/2024");
    EXPECT_EQ(label.PeriodType(), ptQuarterly);
    data.Edit();
    // The label follows a field change before it is posted. August 2 lies in the third quarter.
    data.FieldByName(QStringLiteral("PAID_THRU"))->SetAsDate(D(2024, 8, 2));
    EXPECT_EQ(label.text(), "Q3/2024");
    data.Cancel();
    data.Close();
    // A closed data set has no value to show, so the label is emptied instead of keeping the last
    // period.
    EXPECT_EQ(label.text(), "");
}

}  // namespace
