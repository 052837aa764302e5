// A charge priced by a rate formula takes its job class, employer, gross, rate and hours from the
// latest formula charge among the unpaid ones, or from the member and the member's current pay rate.
#include "support/dues/DuesEditionFixture.h"

namespace dues::test {
namespace {

// Adding a charge of code W makes the engine look for inputs to its rate formula, and the tests
// read them back from the new unpaid row. Two callbacks stand in for the rest of the program: one
// says which codes depend on a formula, the other gives a pay rate and gross and records each
// question. AddFormulaCharge stores earlier charges to copy from and has to run before Open, which
// loads the unpaid list. Later tests follow the rate through repricing, display and saving.
class EditionFormula : public DuesEditionFixture {
protected:
    void SetUp() override {
        DuesEditionFixture::SetUp();
        Exec("update MEMBER set JOB_CLASS_CODE = 'CLERK', EMPLOYER_CODE = 'E9' where MEMBER_TABLE_ID = 7");
        // W is the only formula code here, which leaves FE as the counterexample.
        Edition().ChargeDependsOnFormula = [](const QString& code) { return code == QLatin1String("W"); };
        // Each question is kept as "member/job class/date", so a test can prove both what was
        // asked and that nothing was asked. The rate of 33.3333 has four decimals to show up any
        // rounding to cents.
        Edition().CurrentPayRateAndGross = [this](int member, const QString& jobClass, const QDate& day) {
            asked << QStringLiteral("%1/%2/%3").arg(member).arg(jobClass, day.toString(Qt::ISODate));
            return TORVUEXPDuesActivityDataForm::TPayRateAndGross{Money("33.3333"), Money("2500")};
        };
    }
    void AddFormulaCharge(int id, const char* date, const char* gross, const char* rate, const char* hours,
                          const char* jobClass, const char* employer) {
        // Gross, rate and hours go into the statement unquoted as numbers; the dates and codes are
        // quoted. The charge is unapplied, so it belongs to the unpaid ones.
        Exec(QStringLiteral("insert into CHARGE (CHARGE_TABLE_ID, MEMBER_TABLE_ID, CHARGE_CODE, CHARGE_DATE, PAID_THRU_DATE, "
                            "CHARGE_QUANTITY, CHARGE_AMOUNT, APPLIED, CONTROL_FLAG, GROSS, RATE, HOURS, JOB_CLASS_CODE, "
                            "EMPLOYER_CODE) values (%1, 7, 'W', '%2', '2024-03-31', 1, 25, 'F', 0, %3, %4, %5, '%6', '%7')")
                 .arg(id)
                 .arg(QString::fromLatin1(date), QString::fromLatin1(gross), QString::fromLatin1(rate),
                      QString::fromLatin1(hours), QString::fromLatin1(jobClass), QString::fromLatin1(employer)));
    }
    // The new charge's inputs as "gross/rate/hours/job class/employer".
    std::string Inputs(int key) {
        TClientDataSet& unpaid = module->UnpaidChargeBDS;
        // A charge missing from the list gives "-", which matches no expected text, instead of the
        // values of whichever row is current.
        if (!unpaid.Locate("CHARGE_TABLE_ID", key))
            return "-";
        // The rate is written with four decimals, so 21.12 reads "21.1200"; a field without a
        // value reads as empty text between the slashes.
        return QStringLiteral("%1/%2/%3/%4/%5")
            .arg(unpaid.FieldByName("GROSS")->AsCurrency().ToString(), unpaid.FieldByName("RATE")->AsCurrency().ToString(4),
                 unpaid.FieldByName("HOURS")->AsString(), unpaid.FieldByName("JOB_CLASS_CODE")->AsString(),
                 unpaid.FieldByName("EMPLOYER_CODE")->AsString())
            .toStdString();
    }
    QStringList asked;
};

TEST_F(EditionFormula, AFormulaChargeCopiesTheLatestFormulaCharge) {
    // The later date has the lower key: 150 is of March and 151 of January. Picking by key would
    // copy HELPER and E2 and fail.
    AddFormulaCharge(150, "2024-03-01", "1000", "21.12", "40", "LINEMAN", "E1");
    AddFormulaCharge(151, "2024-01-01", "900", "19.5", "35", "HELPER", "E2");
    Open();
    const int key = module->AddCharge(QStringLiteral("W"));
    EXPECT_EQ(Inputs(key), "1000.00/21.1200/40/LINEMAN/E1");
    EXPECT_TRUE(asked.isEmpty()) << "no pay rate is looked up";
}

TEST_F(EditionFormula, WithoutOneTheMemberAndTheCurrentPayRateGiveTheInputs) {
    Open();
    const int key = module->AddCharge(QStringLiteral("W"));
    // Job class and employer come from the member, rate and gross from the callback. Neither gives
    // hours, so that place stays empty.
    EXPECT_EQ(Inputs(key), "2500.00/33.3333//CLERK/E9");
    EXPECT_EQ(asked, QStringList({"7/CLERK/2024-03-15"}));
    // A code without a formula takes nothing.
    const int fee = module->AddCharge(QStringLiteral("FE"));
    EXPECT_EQ(Inputs(fee), "0.00/0.0000///");
}

TEST_F(EditionFormula, AChangeOfHoursRateOrGrossPricesAFormulaChargeAgain) {
    Open();
    const int formula = module->AddCharge(QStringLiteral("W"));
    const int fee = module->AddCharge(QStringLiteral("FE"));
    TClientDataSet& unpaid = module->UnpaidChargeBDS;
    struct Case {
        const char* field;
        int key;
        const char* expected;
    };
    // A formula charge goes back to its computed 25.00 whichever of the three inputs changes; the
    // fee keeps the 99.00 put into it.
    const Case cases[] = {
        {"HOURS", formula, "25.00"}, {"RATE", formula, "25.00"}, {"GROSS", formula, "25.00"}, {"HOURS", fee, "99.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ASSERT_TRUE(unpaid.Locate("CHARGE_TABLE_ID", c.key));
        unpaid.Edit();
        TField* amount = unpaid.FieldByName("CHARGE_AMOUNT");
        // The amount may be read-only to the user, so the flag is lifted for the planted 99 and
        // then put back as it was.
        const bool readOnly = amount->ReadOnly();
        amount->SetReadOnly(false);
        amount->SetAsCurrency(Money("99"));
        amount->SetReadOnly(readOnly);
        // Setting the field is what triggers the pricing; the amount is checked before any Post.
        unpaid.FieldByName(c.field)->SetAsFloat(12);
        EXPECT_EQ(unpaid.FieldByName("CHARGE_AMOUNT")->AsCurrency().ToString(), QString::fromLatin1(c.expected));
        // Throws away the planted amount and the new input, so the next case edits an unchanged
        // row.
        unpaid.Cancel();
    }
}

TEST_F(EditionFormula, AnUnpaidChargeShowsItsEmployersName) {
    Exec("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, INACTIVE_RECORD) values ('E1', 'Northwind Line Works', 'F')");
    AddFormulaCharge(150, "2024-03-01", "1000", "21.12", "40", "LINEMAN", "E1");
    AddFormulaCharge(151, "2024-01-01", "900", "19.5", "35", "HELPER", "E2");
    Open();
    const int copied = module->AddCharge(QStringLiteral("W"));
    TClientDataSet& unpaid = module->UnpaidChargeBDS;
    // The new charge copies employer E1 from 150, the later of the two, and must show the name
    // too. E2 has no EMPLOYER row, so its name is empty, not an error.
    const std::pair<int, const char*> cases[] = {{150, "Northwind Line Works"}, {copied, "Northwind Line Works"}, {151, ""}};
    for (const auto& [key, expected] : cases) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(unpaid.Locate("CHARGE_TABLE_ID", key));
        EXPECT_EQ(unpaid.FieldByName("EMPLOYER_NAME")->AsString().toStdString(), expected) << "E2 is no employer";
    }
}

// The rate shows as money, or with its four decimals under "FourDecimalRateFormula"; its value is kept either way.
class EditionRateDisplay : public EditionFormula, public ::testing::WithParamInterface<bool> {};

TEST_P(EditionRateDisplay, TheRateShowsAsMoneyOrWithItsFourDecimals) {
    // A rate of 21.1234 differs in the two displays: as money it is cut to $21.12, with the option
    // it shows whole.
    AddFormulaCharge(150, "2024-03-01", "1000", "21.1234", "40", "LINEMAN", "E1");
    Edition().FourDecimalRateFormula = GetParam();
    Open();
    TClientDataSet& unpaid = module->UnpaidChargeBDS;
    ASSERT_TRUE(unpaid.Locate("CHARGE_TABLE_ID", 150));
    EXPECT_EQ(unpaid.FieldByName("RATE")->DisplayText().toStdString(), GetParam() ? "21.1234" : "$21.12");
    EXPECT_EQ(unpaid.FieldByName("HOURS")->DisplayText().toStdString(), "40.00");
    // Read as a value and not as display text, the rate must have all four decimals under either
    // setting.
    EXPECT_EQ(unpaid.FieldByName("RATE")->AsCurrency().ToString(4).toStdString(), "21.1234");
}
// Runs the test twice, with the option off and on.
INSTANTIATE_TEST_SUITE_P(Option, EditionRateDisplay, ::testing::Bool());

TEST_F(EditionFormula, AFourDecimalRateKeepsItsDecimalsThroughTwoSaves) {
    // The database itself turns the rate into text, so the comparison sees the stored decimals
    // without a conversion in the program.
    auto storedRate = [this](int key) {
        return Scalar(QStringLiteral("select cast(RATE as varchar(20)) from CHARGE where CHARGE_TABLE_ID = %1").arg(key))
            .toString()
            .toStdString();
    };
    // Paying a default charge gives the transaction something to save; the edited W charge stays
    // unpaid and is saved along with it.
    auto saveWith = [this](int paid) {
        ASSERT_TRUE(PayId(paid));
        module->SetPayment(TPaymentEntry{.PaymentType = QStringLiteral("C"), .AmountReceived = Money("40")});
        ASSERT_TRUE(module->SaveTransaction()) << module->UntoldMessages.join(" | ").toStdString();
    };
    Open();
    const int key = module->AddCharge(QStringLiteral("W"));
    TClientDataSet& unpaid = module->UnpaidChargeBDS;
    ASSERT_TRUE(unpaid.Locate("CHARGE_TABLE_ID", key));
    unpaid.Edit();
    // Kept to cents anywhere on the way, this would come back as 21.1200.
    unpaid.FieldByName("RATE")->SetAsCurrency(Money("21.1234"));
    unpaid.Post();
    saveWith(101);
    ASSERT_EQ(storedRate(key), "21.1234");

    // Reopened, the rate reads as stored; a change of the charge's hours saves it again unchanged.
    Open();
    ASSERT_TRUE(unpaid.Locate("CHARGE_TABLE_ID", key));
    EXPECT_EQ(unpaid.FieldByName("RATE")->AsCurrency().ToString(4).toStdString(), "21.1234");
    unpaid.Edit();
    // Changing another field makes the row one to be saved again, which would store a shortened
    // rate if the reading had lost decimals.
    unpaid.FieldByName("HOURS")->SetAsFloat(12);
    unpaid.Post();
    // Charge 101 was paid by the first save, so this one pays 102.
    saveWith(102);
    EXPECT_EQ(storedRate(key), "21.1234");
    EXPECT_EQ(Scalar(QStringLiteral("select cast(HOURS as varchar(20)) from CHARGE where CHARGE_TABLE_ID = %1").arg(key))
                  .toString(),
              QStringLiteral("12.00"));
}

}  // namespace
}  // namespace dues::test
