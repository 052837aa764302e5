// The referral menu's Dispatch: the dispatch screen opens once with its saved layout, and its request
// side is shown and filled when it is not.
#include "support/shell/MainWindowFixture.h"

#include "shell/mainwindow/ScreenInterfaces.h"

#include <QMdiArea>

namespace {

// Stands in for the dispatch screen and writes down each call the main window makes on it. The
// main window creates it by its registered class name, and its two flags start false, so the first
// dispatch has to show and fill the request side.
class TRegListOfferForm : public QWidget, public IDispatchScreen {
    Q_OBJECT
public:
    // Static because the program creates the form itself and the test holds no pointer to it; it
    // is cleared before each click.
    static QStringList Calls;
    void GetLastFormSetting() override { Calls << QStringLiteral("layout"); }
    bool RequestPanelVisible() const override { return requestSide_; }
    void ShowRequestSide(int splitterHeight) override {
        Calls << QStringLiteral("request side %1").arg(splitterHeight > 0 ? QStringLiteral("shown") : QStringLiteral("flat"));
        requestSide_ = true;
    }
    bool RequestsOpen() const override { return requestsOpen_; }
    void OpenRequestStuff() override {
        Calls << QStringLiteral("requests");
        requestsOpen_ = true;
    }
    void UpdateChoiceForm(bool value) override { Calls << QStringLiteral("choices %1").arg(value); }

private:
    bool requestSide_ = false;
    bool requestsOpen_ = false;
};
QStringList TRegListOfferForm::Calls;

TEST_F(MainWindowFixture, DispatchOpensTheScreenOnceAndFillsItsRequestSide) {
    RegisterFormClass<TRegListOfferForm>();
    struct TUnregister {
        // A destructor does this so that the class is also unregistered when the assert on Start
        // leaves the test early.
        ~TUnregister() { UnregisterFormClass(QStringLiteral("TRegListOfferForm")); }
    } unregister;
    AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("wren-Ledger-7"), {});
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("wren-Ledger-7")));
    TRegListOfferForm::Calls.clear();
    Main().Dispatch1Click();
    // The order matters: the layout is restored first, then the side is shown, then its requests
    // are opened.
    EXPECT_EQ(TRegListOfferForm::Calls,
              (QStringList{"layout", "request side shown", "requests", "choices 1"}));
    TRegListOfferForm::Calls.clear();
    Main().Dispatch1Click();
    EXPECT_EQ(TRegListOfferForm::Calls, QStringList()) << "brought forward as it is";
}

}  // namespace

#include "DispatchCommandTest.moc"
