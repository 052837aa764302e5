// File › User Options on the running main window, as an ordinary clerk and as an administrator: the
// screen opens and saves without a permission error, and an option that cannot be saved is reported
// once, not once per option or per later write.
#include "support/shell/MainWindowFixture.h"

#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "shell/options/MainOption.h"
#include "shell/options/OptionAccessor.h"

namespace {

class UserOptionsTest : public MainWindowFixture {
protected:
    // Opens File › User Options and, once it shows, runs `onScreen` on it and presses OK (or Cancel).
    void ChooseUserOptions(const std::function<void(TMainOptionForm&)>& onScreen, bool ok = true) {
        bool shown = false;
        QTimer::singleShot(0, &Main(), [&] {
            TMainOptionForm* form = GlobalMainOptionForm();
            if (!form || !form->isVisible()) {
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
                return;
            }
            shown = true;
            if (onScreen)
                onScreen(*form);
            if (ok)
                form->OKBitBtn->click();
            if (form->isVisible())
                form->CancelBitBtn->click();
        });
        Item("UserOptions1")->trigger();
        Settle();
        EXPECT_TRUE(shown) << messages_.join(" | ").toStdString();
    }
};

TEST_F(UserOptionsTest, AClerkAndAnAdministratorOpenAndSaveTheirOptionsWithoutAnError) {
    AddStaff(QStringLiteral("CLERK1"), QStringLiteral("stilt-Margin-7"), {{QStringLiteral("SYSTEM"), 0}, {QStringLiteral("CODE"), 1}});
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("snipe-Column-2"), {});
    for (const char* user : {"CLERK1", "ADMIN1"}) {
        SCOPED_TRACE(user);
        const QString password = QString::fromLatin1(user) == QLatin1String("CLERK1") ? QStringLiteral("stilt-Margin-7")
                                                                                      : QStringLiteral("snipe-Column-2");
        ASSERT_TRUE(Start(QString::fromLatin1(user), password)) << messages_.join(" | ").toStdString();
        TakeMessages();
        ASSERT_TRUE(Item("UserOptions1")->isVisible());
        ChooseUserOptions({});
        EXPECT_EQ(TakeMessages(), QStringList()) << "opened and saved without a message";
        // And a second time, as the clerk comes back to it.
        ChooseUserOptions({});
        EXPECT_EQ(TakeMessages(), QStringList());
        Stop();
    }
}

}  // namespace

namespace {

// The office's options written as the shell's services write them while the main window runs.
class OptionSavesTest : public UserOptionsTest {
protected:
    void StartAdministrator() {
        AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("snipe-Column-2"), {});
        ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("snipe-Column-2"))) << messages_.join(" | ").toStdString();
        TakeMessages();
    }
    QString Stored(const QString& name) {
        return db_->Scalar(QStringLiteral("select OPTION_VALUE from OPTION_VALUE where OPTION_CODE = ?"), {name}).toString();
    }
    void Save(const QString& name, const QString& value) {
        // As a command does: an error goes to the main window's handling.
        Main().RunCommand([&] { SetOptionValue(value, name, false, &Database()); });
    }
};

TEST_F(OptionSavesTest, AnOptionThatCannotBeSavedIsReportedOnceNotOncePerWrite) {
    StartAdministrator();
    // Saves are refused while the switch is 1 (a generator: the program sees it at once).
    db_->ExecScript("CREATE EXCEPTION E_TEST_REFUSED 'refused by the test';\n"
                    "CREATE GENERATOR TEST_REFUSE_ON;\n"
                    "SET TERM ^ ;\n"
                    "CREATE TRIGGER TEST_REFUSE FOR OPTION_VALUE BEFORE INSERT OR UPDATE AS\n"
                    "BEGIN IF (GEN_ID(TEST_REFUSE_ON, 0) = 1) THEN EXCEPTION E_TEST_REFUSED; END^\n"
                    "SET TERM ; ^\n"
                    "SET GENERATOR TEST_REFUSE_ON TO 1;\n");
    for (const char* value : {"21", "22", "23"})
        Save(QStringLiteral("Max_Shortcall_Days"), QString::fromLatin1(value));
    Save(QStringLiteral("Max_Number_Rejections"), QStringLiteral("5"));
    const QStringList reported = TakeMessages();
    ASSERT_EQ(reported.size(), 1) << reported.join(" | ").toStdString();
    EXPECT_TRUE(reported.value(0).startsWith(QStringLiteral("The option Max_Shortcall_Days could not be saved: ")))
        << reported.value(0).toStdString();
    EXPECT_TRUE(Stored(QStringLiteral("Max_Shortcall_Days")).isEmpty());

    // Once saving works again, a later failure is told again.
    db_->ExecScript("SET GENERATOR TEST_REFUSE_ON TO 0;\n");
    Save(QStringLiteral("Max_Shortcall_Days"), QStringLiteral("24"));
    EXPECT_EQ(TakeMessages(), QStringList());
    EXPECT_EQ(Stored(QStringLiteral("Max_Shortcall_Days")), QStringLiteral("24"));
    db_->ExecScript("SET GENERATOR TEST_REFUSE_ON TO 1;\n");
    Save(QStringLiteral("Max_Shortcall_Days"), QStringLiteral("25"));
    Save(QStringLiteral("Max_Shortcall_Days"), QStringLiteral("26"));
    EXPECT_EQ(TakeMessages().size(), 1);
}

}  // namespace
