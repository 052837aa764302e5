#include "db/crypto/SSNUtils.h"

#include "support/FactorySecrets.h"
#include "support/NoBDEFixture.h"
#include "db/crypto/HashUtils.h"
#include "platform/crypto/Crypto.h"
#include "platform/data/Field.h"

#include <gtest/gtest.h>
#include <map>

namespace {

QString ErrorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    }
    return QString();
}

TEST(SSNHelperTest, LastFourDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"123-45-6789", "6789"}, {"123456789", "6789"}, {"12345678", ""}, {"", ""},
        {"1234567890", ""},
    };
    for (const auto& [number, last4] : cases)
        EXPECT_EQ(TSSNHelper::ConvertRealSSNToLast4(QString::fromLatin1(number)), QString::fromLatin1(last4)) << number;
}

class SSNHelperDatabaseTest : public NoBDEFixture {
protected:
    void SetUp() override {
        UseFactorySecrets();
        NoBDEFixture::SetUp();
    }

    void Initialize(TSSNHelper& helper) {
        helper.Initialize(QStringLiteral("IUOE"), QStringLiteral("42"), database_.get());
    }

    // A statement on the program's connection, with parameters.
    void Run(const QString& sql, const std::map<QString, QVariant>& params = {}) {
        TLiteQuery query;
        query.SetDatabaseName(QStringLiteral("Ostrivo32Q"));
        query.SetSQLText(sql);
        for (const auto& [name, value] : params)
            query.ParamByName(name).SetValue(value);
        query.ExecSQL();
    }
    QVariant ProgramScalar(const QString& sql, const std::map<QString, QVariant>& params = {}) {
        TLiteQuery query;
        query.SetDatabaseName(QStringLiteral("Ostrivo32Q"));
        query.SetSQLText(sql);
        for (const auto& [name, value] : params)
            query.ParamByName(name).SetValue(value);
        query.Open();
        return query.Eof() ? QVariant() : query.Fields().Field(0)->Value();
    }
    QString SessionValue(const char* name) {
        return ProgramScalar(QStringLiteral("select rdb$get_context('USER_SESSION', :NAME) from rdb$database"),
                             {{QStringLiteral("NAME"), QString::fromLatin1(name)}})
            .toString();
    }
    void AddMember(int key, const QVariant& stored, const QString& masked = QStringLiteral("000-00-0000")) {
        Run(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, E_MEMBER_ID) values (:K, :M, :E)"),
            {{QStringLiteral("K"), key}, {QStringLiteral("M"), masked}, {QStringLiteral("E"), stored}});
    }
    // MEMBER_GOV_ID as the fixture's own connection sees it: committed rows only.
    std::map<int, QString> CommittedGovIds() {
        std::map<int, QString> rows;
        for (const auto& row : db_->Rows(QStringLiteral("select MEMBER_TABLE_ID, GOV_ID from MEMBER_GOV_ID")))
            rows[row[0].toInt()] = row[1].toString();
        return rows;
    }

    TSSNHelper helper_;
};

TEST_F(SSNHelperDatabaseTest, EveryKeyedOperationRaisesBeforeInitialize) {
    const QString notInitialized = QStringLiteral("Coding error: SSNHelper not initialized.");
    TSSNHelper helper;
    EXPECT_FALSE(helper.Initialized());
    EXPECT_EQ(ErrorOf([&] { helper.CoderSetSSN(QStringLiteral("123-45-6789")); }), notInitialized);
    EXPECT_EQ(ErrorOf([&] { helper.CoderGetSSN(QString()); }), notInitialized);
    EXPECT_EQ(ErrorOf([&] { helper.PrepareDatabaseForDecryptionQuery(); }), notInitialized);
    EXPECT_EQ(ErrorOf([&] { helper.MakeSSNTable(); }), notInitialized);
    EXPECT_EQ(ErrorOf([&] { helper.ClearSSNTable(); }), notInitialized);

    EXPECT_EQ(ErrorOf([&] { helper.Initialize("IUOE", "42", nullptr); }),
              QStringLiteral("No CustomConnection in SSNHelper.Initialize"));
    EXPECT_EQ(ErrorOf([&] { helper.Initialize("", "42", database_.get()); }),
              QStringLiteral("No Local Type specified in SSNHelper.Initialize"));
    EXPECT_EQ(ErrorOf([&] { helper.Initialize("IUOE", "", database_.get()); }),
              QStringLiteral("No Local Number specified in SSNHelper.Initialize"));
    EXPECT_FALSE(ErrorOf([&] { helper.Initialize("IUOE", "4x", database_.get()); }).isEmpty());
    EXPECT_FALSE(helper.Initialized());
}

TEST_F(SSNHelperDatabaseTest, NumbersRoundTripUnderTheLocalsKey) {
    Initialize(helper_);
    const QString stored = helper_.CoderSetSSN(QStringLiteral("123-45-6789"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("v1:")));
    EXPECT_EQ(helper_.CoderGetSSN(stored), QStringLiteral("123-45-6789"));
    EXPECT_EQ(helper_.CoderGetSSN(QString()), QString());
    EXPECT_EQ(stored, EncryptWithKey(QStringLiteral("123-45-6789"), GetLocalCode(QStringLiteral("IUOE"), 42)));

    TSSNHelper otherLocal;
    otherLocal.Initialize(QStringLiteral("IUOE"), QStringLiteral("43"), database_.get());
    EXPECT_NE(otherLocal.CoderSetSSN(QStringLiteral("123-45-6789")), stored);
    EXPECT_THROW(otherLocal.CoderGetSSN(stored), ECryptoError);
}

TEST_F(SSNHelperDatabaseTest, TheServerIsToldHandlesNeverTheKey) {
    Initialize(helper_);
    const QString keyHandle = SessionValue("SESSION_HANDLE");
    EXPECT_EQ(keyHandle.size(), 64);
    EXPECT_NE(keyHandle, GetLocalCode(QStringLiteral("IUOE"), 42));
    EXPECT_TRUE(SessionValue("SESSION_HANDLE_2").isEmpty());

    helper_.PrepareDatabaseForDecryptionQuery();
    const QString connection = ProgramScalar(QStringLiteral("select current_connection from rdb$database")).toString();
    const QString question =
        ProgramScalar(QStringLiteral("select F_Get_Question(current_connection) from rdb$database")).toString();
    EXPECT_FALSE(question.isEmpty());
    EXPECT_EQ(SessionValue("SESSION_HANDLE_2"), HashPair(connection, question));
    // The question stays the connection's own; another connection number gets none.
    EXPECT_EQ(ProgramScalar(QStringLiteral("select F_Get_Question(current_connection) from rdb$database")).toString(),
              question);
    EXPECT_FALSE(ProgramScalar(QStringLiteral("select F_Get_Question(current_connection + 1) from rdb$database")).isValid());

    helper_.UnPrepareDatabaseForEncryptionQuery();
    EXPECT_TRUE(SessionValue("SESSION_HANDLE_2").isEmpty());
}

TEST_F(SSNHelperDatabaseTest, StoredNumbersAreFoundAndFillTheFullNumberTable) {
    Initialize(helper_);
    AddMember(1, helper_.CoderSetSSN(QStringLiteral("123-45-6789")), QStringLiteral("000-00-6789"));
    AddMember(2, helper_.CoderSetSSN(QStringLiteral("234-56-7890")), QStringLiteral("000-00-7890"));
    AddMember(3, QVariant());
    AddMember(4, QString());

    // A typed number finds its member through its stored form.
    const QString find = QStringLiteral("select MEMBER_TABLE_ID from MEMBER where E_MEMBER_ID = :E");
    EXPECT_EQ(ProgramScalar(find, {{QStringLiteral("E"), helper_.CoderSetSSN(QStringLiteral("234-56-7890"))}}).toInt(), 2);
    EXPECT_FALSE(ProgramScalar(find, {{QStringLiteral("E"), helper_.CoderSetSSN(QStringLiteral("234-56-7891"))}}).isValid());

    helper_.MakeSSNTable();
    const std::map<int, QString> expected = {{1, QStringLiteral("123-45-6789")}, {2, QStringLiteral("234-56-7890")}};
    EXPECT_EQ(CommittedGovIds(), expected);
    EXPECT_TRUE(SessionValue("SESSION_HANDLE_2").isEmpty());
    EXPECT_EQ(ProgramScalar(QStringLiteral("select count(*) from MEMBER_GOV_ID_LOAD")).toInt(), 0);

    // Built again after a change, it holds the members' numbers as they are now.
    Run(QStringLiteral("update MEMBER set E_MEMBER_ID = :E where MEMBER_TABLE_ID = 2"),
        {{QStringLiteral("E"), helper_.CoderSetSSN(QStringLiteral("345-67-8901"))}});
    Run(QStringLiteral("delete from MEMBER where MEMBER_TABLE_ID = 1"));
    helper_.MakeSSNTable();
    EXPECT_EQ(CommittedGovIds(), (std::map<int, QString>{{2, QStringLiteral("345-67-8901")}}));

    helper_.ClearSSNTable();
    EXPECT_TRUE(CommittedGovIds().empty());
}

TEST_F(SSNHelperDatabaseTest, TheTableIsFilledInsideTheCallersTransaction) {
    Initialize(helper_);
    AddMember(1, helper_.CoderSetSSN(QStringLiteral("123-45-6789")));
    database_->StartTransaction();
    helper_.MakeSSNTable();
    EXPECT_TRUE(database_->InTransaction());
    EXPECT_EQ(ProgramScalar(QStringLiteral("select GOV_ID from MEMBER_GOV_ID where MEMBER_TABLE_ID = 1")).toString(),
              QStringLiteral("123-45-6789"));
    EXPECT_TRUE(CommittedGovIds().empty());
    database_->Rollback();
    EXPECT_TRUE(CommittedGovIds().empty());
}

TEST_F(SSNHelperDatabaseTest, AnUnreadableStoredNumberChangesNothing) {
    Initialize(helper_);
    AddMember(1, helper_.CoderSetSSN(QStringLiteral("123-45-6789")));
    helper_.MakeSSNTable();
    AddMember(7, QStringLiteral("987-65-4321"));  // never enciphered

    const QString error = ErrorOf([&] { helper_.MakeSSNTable(); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("The stored SSN of member 7 cannot be deciphered"))) << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("987")));
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(CommittedGovIds(), (std::map<int, QString>{{1, QStringLiteral("123-45-6789")}}));
    EXPECT_TRUE(SessionValue("SESSION_HANDLE_2").isEmpty());
}

TEST_F(SSNHelperDatabaseTest, TheProcedureDoesNothingWithoutTheHandles) {
    Initialize(helper_);
    AddMember(1, helper_.CoderSetSSN(QStringLiteral("123-45-6789")));
    helper_.MakeSSNTable();
    // The fixture's own connection has no handles set.
    Exec(QStringLiteral("insert into MEMBER_GOV_ID_LOAD (MEMBER_TABLE_ID, GOV_ID) values (5, '555-55-5555')"));
    Exec(QStringLiteral("execute procedure SSN_LOAD"));
    EXPECT_EQ(CommittedGovIds(), (std::map<int, QString>{{1, QStringLiteral("123-45-6789")}}));
}

TEST_F(SSNHelperDatabaseTest, AConversionRunTwiceStillDeciphersToTheNumbers) {
    Initialize(helper_);
    const std::map<int, QString> numbers = {
        {1, QStringLiteral("123-45-6789")}, {2, QStringLiteral("234567890")}, {3, QStringLiteral("345 678 901")}};
    for (const auto& [key, number] : numbers)
        AddMember(key, number);

    // Enciphers every stored number in place, as a conversion of plain stored numbers does.
    const auto convert = [&] {
        std::map<int, QString> stored;
        for (const auto& row : db_->Rows(QStringLiteral("select MEMBER_TABLE_ID, E_MEMBER_ID from MEMBER")))
            stored[row[0].toInt()] = row[1].toString();
        for (const auto& [key, value] : stored)
            Run(QStringLiteral("update MEMBER set E_MEMBER_ID = :E where MEMBER_TABLE_ID = :K"),
                {{QStringLiteral("E"), helper_.CoderSetSSN(value)}, {QStringLiteral("K"), key}});
        return stored;
    };
    convert();
    const std::map<int, QString> afterFirst = convert();
    const std::map<int, QString> afterSecond = convert();
    EXPECT_EQ(afterFirst, afterSecond);
    for (const auto& [key, number] : numbers)
        EXPECT_EQ(helper_.CoderGetSSN(afterSecond.at(key)), number) << key;
}

}  // namespace
