// Errors about members' government numbers and enciphered values never show the value: Firebird quotes
// the text it failed to convert, and the text may be any member's stored number.
#include "support/FactorySecrets.h"
#include "support/NoBDEFixture.h"
#include "db/crypto/HashUtils.h"
#include "db/fb/SensitiveValues.h"
#include "support/TestDatabaseName.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class SensitiveErrorText : public NoBDEFixture {
protected:
    void SetUp() override {
        UseFactorySecrets();
        NoBDEFixture::SetUp();
        db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, E_MEMBER_ID, LAST4, CITY) "
                                 "values (1, '123-45-6789', ?, '67x9', 'Springfield')"),
                  {EncryptWithKey(QStringLiteral("123-45-6789"), QStringLiteral("key"))});
        Exec(QStringLiteral("create view MEMBER_NUMBERS (N) as select MEMBER_ID from MEMBER"));
    }
    // The error text of a statement on the program's connection.
    QString ErrorOf(const QString& sql, const QVariant& param = QVariant()) {
        TLiteQuery query;
        query.SetDatabaseName(TestDatabaseName());
        query.SetSQLText(sql);
        if (param.isValid())
            query.ParamByName(QStringLiteral("P")).SetValue(param);
        try {
            query.Open();
        } catch (const EDBEngineError& e) {
            EXPECT_GT(e.ErrorCount(), 0);
            if (e.ErrorCount() > 0) {
                EXPECT_EQ(e.Errors(0).Message(), e.Message());
            }
            return e.Message();
        }
        return QString();
    }
};

TEST_F(SensitiveErrorText, ConversionErrorsHideNumbersAndEncipheredValues) {
    struct Case {
        const char* sql;
        QVariant param;
        bool conversion;  // false: the server fails otherwise (a cipher text is too long to convert)
    };
    const std::vector<Case> cases = {
        {"select count(*) from MEMBER where MEMBER_ID = 5", {}, true},    // a stored number, read by the server
        {"select count(*) from MEMBER where LAST4 > 0", {}, true},        // part of a number
        {"select count(*) from MEMBER_NUMBERS where N = 5", {}, true},    // a view hides the column's name
        {"select count(*) from MEMBER where MEMBER_TABLE_ID = :P", QStringLiteral("987-65-4321"), true},  // the driver's own
        {"select count(*) from MEMBER where E_MEMBER_ID = 5", {}, false},  // a stored cipher text
    };
    for (const Case& c : cases) {
        const QString error = ErrorOf(QString::fromLatin1(c.sql), c.param);
        SCOPED_TRACE(c.sql);
        EXPECT_FALSE(error.isEmpty());
        if (c.conversion) {
            EXPECT_TRUE(error.contains(QStringLiteral("conversion error from string"))) << error.toStdString();
            EXPECT_TRUE(error.contains(QStringLiteral("(the value is not shown)"))) << error.toStdString();
        }
        for (const char* secret : {"6789", "4321", "67x9", "v1:"})
            EXPECT_FALSE(error.contains(QLatin1String(secret))) << error.toStdString();
    }
    // Other columns' errors keep their value, which helps whoever wrote the statement.
    const QString city = ErrorOf(QStringLiteral("select count(*) from MEMBER where CITY = 5"));
    EXPECT_TRUE(city.contains(QStringLiteral("conversion error from string \"Springfield\""))) << city.toStdString();
}

TEST(SensitiveColumns, NamesAndShapes) {
    const std::pair<const char*, bool> statements[] = {
        {"select member_id from MEMBER", true},   {"update MEMBER set E_MEMBER_ID = ?", true},
        {"select m.LAST4 from MEMBER m", true},   {"select GOV_ID from MEMBER_GOV_ID", true},
        {"select SSN from X", true},              {"select FULL_SSN_TEXT from X", true},
        {"select LOGIN_PASSWORD from STAFF", true}, {"select CLASSNAME, LAST4X, MY_MEMBER_ID2 from X", false},
        {"select MEMBER_TABLE_ID from MEMBER", false},
    };
    for (const auto& [sql, sensitive] : statements)
        EXPECT_EQ(NamesSensitiveColumn(QString::fromLatin1(sql)), sensitive) << sql;
    const std::pair<const char*, bool> values[] = {
        {"123-45-6789", true}, {"123456789", true}, {"123 456 789", true}, {"v1:abc", true}, {"v1p:abc", true},
        {"12345", false},      {"Springfield", false}, {"1234567890", false},
    };
    for (const auto& [value, sensitive] : values)
        EXPECT_EQ(LooksLikeSensitiveValue(QString::fromLatin1(value)), sensitive) << value;
}

}  // namespace
