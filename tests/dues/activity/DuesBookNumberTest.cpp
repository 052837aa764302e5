// Card numbers drawn from and given back to the member type's generator, on the base module.
#include "support/dues/EditionModuleFixture.h"

namespace dues::test {
namespace {

class DuesBookNumber : public EditionModuleFixture<TCustDuesActivityDataForm> {
protected:
    void SetUp() override {
        EditionModuleFixture::SetUp();
        // The generator stands at 1000000 before the first draw, which makes 1000001 the first
        // number.
        AddCardGenerator();
    }
    // Numbers given back wait in this table until a draw takes them out again.
    int Reused() { return Count("select count(*) from GENERATOR_REUSE where GENERATOR_CODE = 'CNUM'"); }
};

TEST_F(DuesBookNumber, ADrawAndAGiveBackThatTheNextDrawReuses) {
    QString number;
    // The number comes back through the reference. With true the method draws and returns true;
    // with false it takes the number passed in, empties it and returns false even though giving it
    // back worked.
    EXPECT_TRUE(module->GetNewBookNumber(true, "A", number));
    EXPECT_EQ(number, "1000001");
    EXPECT_TRUE(log.contains("generating new number") && log.contains("finished generating new number"));

    EXPECT_FALSE(module->GetNewBookNumber(false, "A", number));
    EXPECT_TRUE(number.isEmpty());
    EXPECT_EQ(Reused(), 1);
    EXPECT_TRUE(log.contains("discarding old number") && log.contains("finished discarding old number"));

    EXPECT_TRUE(module->GetNewBookNumber(true, "A", number));
    EXPECT_EQ(number, "1000001") << "the number given back is handed out first";
    // The reused number did not advance the generator, so this draw goes on with 1000002.
    EXPECT_TRUE(module->GetNewBookNumber(true, "A", number));
    EXPECT_EQ(number, "1000002");

    // Nothing to give back: nothing happens.
    number.clear();
    EXPECT_FALSE(module->GetNewBookNumber(false, "A", number));
    // Zero for two reasons: the draw above took its row out, and an empty number adds none.
    EXPECT_EQ(Reused(), 0);
}

TEST_F(DuesBookNumber, NoActiveRangeNamesWhereCardNumbersAreSetUp) {
    Exec("update GENERATOR_RANGE set ACTIVE_RANGE = 'F' where GENERATOR_CODE = 'CNUM'");
    QString number;
    try {
        module->GetNewBookNumber(true, "A", number);
        // Without this line a draw that raised nothing would pass the test unnoticed.
        FAIL() << "drawn without a range";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "There are no more card numbers available to be issued. Please add card "
                                               "numbers in Tools | Generated Codes: Code CNUM");
    }
}

TEST_F(DuesBookNumber, ATypeWithoutGeneratorCodeNeverDraws) {
    // Giving back a number of such a type only empties it: there is no generator to draw from or give to.
    QString number = QStringLiteral("1234");
    EXPECT_FALSE(module->GetNewBookNumber(false, "NOGEN", number));
    EXPECT_TRUE(number.isEmpty());
    EXPECT_EQ(Count("select count(*) from GENERATOR_REUSE"), 0);

    const QString noCode = QStringLiteral("Generator code could not be determined for given Member_Type_Code ( %1)");
    struct Case {
        const char* type;
        bool getNew;
        const char* number;
    } cases[] = {{"NOGEN", true, ""}, {"NOGEN", true, "1234"}, {"NOGEN", false, ""}, {"UNKNOWN", true, ""}};
    // Giving back an empty number raises here, whereas giving back 1234 above did not. A draw
    // raises whether or not the variable already holds a number, and an unknown type gets the same
    // message as one without a code.
    for (const Case& c : cases) {
        QString n = QString::fromLatin1(c.number);
        try {
            module->GetNewBookNumber(c.getNew, QString::fromLatin1(c.type), n);
            ADD_FAILURE() << c.type << " getNew " << c.getNew << " number '" << c.number << "' raised nothing";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), noCode.arg(QString::fromLatin1(c.type))) << c.type;
        }
    }
    // A step of 0 reads the generator without moving it.
    EXPECT_EQ(Count("select gen_id(CARD_GEN1, 0) from RDB$DATABASE"), 1000000) << "no number was drawn";
}

}  // namespace
}  // namespace dues::test
