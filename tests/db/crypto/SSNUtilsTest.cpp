/*
 * Tests TSSNHelper, which enciphers social security numbers under a key made from the local's type
 * and number and, on request, deciphers them into a table for one transaction. Initialize has to
 * come first; CoderSetSSN then gives the form kept in MEMBER.E_MEMBER_ID, and MakeSSNTable fills
 * MEMBER_GOV_ID from those values. Session variables on the connection tell the server whether
 * deciphering is in progress. Most helpers here query through the program's connection, while
 * Scalar looks in from another attachment, which is how the tests tell private rows from shared
 * ones. The last fixture adds a second workstation whose settings give another key.
 */
#include "db/crypto/SSNUtils.h"

#include "support/FactorySecrets.h"
#include "support/NoBDEFixture.h"
#include "db/crypto/HashUtils.h"
#include "platform/crypto/Crypto.h"
#include "platform/data/Field.h"
#include "platform/settings/SecretSettings.h"
#include "support/TestDatabaseName.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// Returns the message of what was raised, or an empty string when the work ran through, so callers
// can compare both outcomes as text. Exceptions not derived from std::exception pass on to
// GoogleTest.
QString ErrorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    }
    return QString();
}

TEST(SSNHelperTest, LastFourDigits) {
    // Nine digits are required, with or without the dashes. Eight or ten digits give an empty
    // result rather than the last four of a wrong number.
    const std::pair<const char*, const char*> cases[] = {
        {"123-45-6789", "6789"}, {"123456789", "6789"}, {"12345678", ""}, {"", ""},
        {"1234567890", ""},
    };
    for (const auto& [number, last4] : cases)
        EXPECT_EQ(TSSNHelper::ConvertRealSSNToLast4(QString::fromLatin1(number)), QString::fromLatin1(last4)) << number;
}

// Fixture with a database and a helper that starts uninitialized in each test. Run, ProgramScalar
// and ProgramGovIds find the program's connection by its database name, so they take part in a
// transaction opened on database_ and see its uncommitted rows.
class SSNHelperDatabaseTest : public NoBDEFixture {
protected:
    void SetUp() override {
        UseFactorySecrets();
        // GoogleTest runs just the overriding SetUp, so the base's has to be called by hand for
        // database_ to be usable.
        NoBDEFixture::SetUp();
    }

    void Initialize(TSSNHelper& helper) {
        // The number is passed as text here, yet the resulting key must equal GetLocalCode with
        // the integer 42, as later tests check.
        helper.Initialize(QStringLiteral("IUOE"), QStringLiteral("42"), database_.get());
    }

    // A statement on the program's connection, with parameters.
    void Run(const QString& sql, const std::map<QString, QVariant>& params = {}) {
        TLiteQuery query;
        query.SetDatabaseName(TestDatabaseName());
        query.SetSQLText(sql);
        for (const auto& [name, value] : params)
            query.ParamByName(name).SetValue(value);
        query.ExecSQL();
    }
    QVariant ProgramScalar(const QString& sql, const std::map<QString, QVariant>& params = {}) {
        TLiteQuery query;
        query.SetDatabaseName(TestDatabaseName());
        query.SetSQLText(sql);
        for (const auto& [name, value] : params)
            query.ParamByName(name).SetValue(value);
        query.Open();
        // No row gives an invalid QVariant, so callers use isValid to tell "not found" from a
        // value.
        return query.Eof() ? QVariant() : query.Fields().Field(0)->Value();
    }
    QString SessionValue(const char* name) {
        // USER_SESSION variables belong to one attachment, so this must run on the program's
        // connection. An unset variable is null and comes back as an empty string.
        return ProgramScalar(QStringLiteral("select rdb$get_context('USER_SESSION', :NAME) from rdb$database"),
                             {{QStringLiteral("NAME"), QString::fromLatin1(name)}})
            .toString();
    }
    // An invalid QVariant stores null and an empty QString an empty text, two cases the table
    // build has to pass over.
    void AddMember(int key, const QVariant& stored, const QString& masked = QStringLiteral("000-00-0000")) {
        Run(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, E_MEMBER_ID) values (:K, :M, :E)"),
            {{QStringLiteral("K"), key}, {QStringLiteral("M"), masked}, {QStringLiteral("E"), stored}});
    }
    // MEMBER_GOV_ID as the program's connection sees it (in its transaction when one is open).
    std::map<int, QString> ProgramGovIds() {
        TLiteQuery query;
        query.SetDatabaseName(TestDatabaseName());
        query.SetSQLText(QStringLiteral("select MEMBER_TABLE_ID, GOV_ID from MEMBER_GOV_ID"));
        query.Open();
        // The map orders rows by member key, so the query needs no order by and results compare
        // directly with a literal map.
        std::map<int, QString> rows;
        for (; !query.Eof(); query.Next())
            rows[query.Fields().Field(0)->AsInteger()] = query.Fields().Field(1)->AsString();
        return rows;
    }

    TSSNHelper helper_;
};

TEST_F(SSNHelperDatabaseTest, EveryKeyedOperationRaisesBeforeInitialize) {
    const QString notInitialized = QStringLiteral("Coding error: SSNHelper not initialized.");
    TSSNHelper helper;
    EXPECT_FALSE(helper.Initialized());
    EXPECT_EQ(ErrorOf([&] { helper.CoderSetSSN(QStringLiteral("123-45-6789")); }), notInitialized);
    // Even an empty text raises here, although after Initialize an empty text simply reads as
    // empty. The check for Initialize comes before any look at the value.
    EXPECT_EQ(ErrorOf([&] { helper.CoderGetSSN(QString()); }), notInitialized);
    EXPECT_EQ(ErrorOf([&] { helper.PrepareDatabaseForDecryptionQuery(); }), notInitialized);
    EXPECT_EQ(ErrorOf([&] { helper.MakeSSNTable(); }), notInitialized);
    EXPECT_EQ(ErrorOf([&] { helper.ClearSSNTable(); }), notInitialized);

    // Each call has one thing wrong, so each message can be tied to its cause. A failed call must
    // leave the helper uninitialized, as the last line of the test confirms.
    EXPECT_EQ(ErrorOf([&] { helper.Initialize("IUOE", "42", nullptr); }),
              QStringLiteral("No CustomConnection in SSNHelper.Initialize"));
    EXPECT_EQ(ErrorOf([&] { helper.Initialize("", "42", database_.get()); }),
              QStringLiteral("No Local Type specified in SSNHelper.Initialize"));
    EXPECT_EQ(ErrorOf([&] { helper.Initialize("IUOE", "", database_.get()); }),
              QStringLiteral("No Local Number specified in SSNHelper.Initialize"));
    // 4x is not a number. Just the fact of an error is checked, not its wording.
    EXPECT_FALSE(ErrorOf([&] { helper.Initialize("IUOE", "4x", database_.get()); }).isEmpty());
    EXPECT_FALSE(helper.Initialized());
}

TEST_F(SSNHelperDatabaseTest, NumbersRoundTripUnderTheLocalsKey) {
    Initialize(helper_);
    const QString stored = helper_.CoderSetSSN(QStringLiteral("123-45-6789"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("v1:")));
    EXPECT_EQ(helper_.CoderGetSSN(stored), QStringLiteral("123-45-6789"));
    EXPECT_EQ(helper_.CoderGetSSN(QString()), QString());
    // Pins the key and the cipher together: numbers already stored stay readable, and can be
    // found, only while both give this same result.
    EXPECT_EQ(stored, EncryptWithKey(QStringLiteral("123-45-6789"), GetLocalCode(QStringLiteral("IUOE"), 42)));
    // A value that happens to be a stored form is a value like any other: it reads back as itself.
    EXPECT_NE(helper_.CoderSetSSN(stored), stored);
    EXPECT_EQ(helper_.CoderGetSSN(helper_.CoderSetSSN(stored)), stored);
}

TEST_F(SSNHelperDatabaseTest, TheServerIsToldHandlesNeverTheKey) {
    Initialize(helper_);
    // Initialize alone sets the first handle, a 64-character value that differs from the key. The
    // second handle stays unset until deciphering is prepared.
    const QString keyHandle = SessionValue("SESSION_HANDLE");
    EXPECT_EQ(keyHandle.size(), 64);
    EXPECT_NE(keyHandle, GetLocalCode(QStringLiteral("IUOE"), 42));
    EXPECT_TRUE(SessionValue("SESSION_HANDLE_2").isEmpty());

    helper_.PrepareDatabaseForDecryptionQuery();
    const QString connection = ProgramScalar(QStringLiteral("select current_connection from rdb$database")).toString();
    const QString question =
        ProgramScalar(QStringLiteral("select F_Get_Question(current_connection) from rdb$database")).toString();
    EXPECT_FALSE(question.isEmpty());
    // The second handle combines the connection number with the question the server issued for it,
    // hashed with HashPair. A handle computed for one connection therefore does not fit another.
    EXPECT_EQ(SessionValue("SESSION_HANDLE_2"), HashPair(connection, question));
    // The question stays the connection's own; another connection number gets none.
    EXPECT_EQ(ProgramScalar(QStringLiteral("select F_Get_Question(current_connection) from rdb$database")).toString(),
              question);
    // rdb$database holds exactly one row, so the invalid value here stands for a null answer, not
    // for a missing row.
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
    // Works because CoderSetSSN gives the same form for the same number. The next search differs
    // in the last digit alone and finds nothing.
    EXPECT_EQ(ProgramScalar(find, {{QStringLiteral("E"), helper_.CoderSetSSN(QStringLiteral("234-56-7890"))}}).toInt(), 2);
    EXPECT_FALSE(ProgramScalar(find, {{QStringLiteral("E"), helper_.CoderSetSSN(QStringLiteral("234-56-7891"))}}).isValid());

    // MakeSSNTable needs an open transaction of the caller's, since its rows vanish when the
    // transaction ends.
    database_->StartTransaction();
    helper_.MakeSSNTable();
    // Members 3 and 4, with null and empty numbers, get no row.
    const std::map<int, QString> expected = {{1, QStringLiteral("123-45-6789")}, {2, QStringLiteral("234-56-7890")}};
    EXPECT_EQ(ProgramGovIds(), expected);
    // After the build, the decipher handle is unset again and the load table is empty, so nothing
    // of the work remains but the result.
    EXPECT_TRUE(SessionValue("SESSION_HANDLE_2").isEmpty());
    EXPECT_EQ(ProgramScalar(QStringLiteral("select count(*) from MEMBER_GOV_ID_LOAD")).toInt(), 0);

    // Built again after a change, it holds the members' numbers as they are now.
    Run(QStringLiteral("update MEMBER set E_MEMBER_ID = :E where MEMBER_TABLE_ID = 2"),
        {{QStringLiteral("E"), helper_.CoderSetSSN(QStringLiteral("345-67-8901"))}});
    Run(QStringLiteral("delete from MEMBER where MEMBER_TABLE_ID = 1"));
    // A second build replaces the first. Member 1 must disappear and member 2 must show the new
    // number; adding to the old rows would leave member 1 behind.
    helper_.MakeSSNTable();
    EXPECT_EQ(ProgramGovIds(), (std::map<int, QString>{{2, QStringLiteral("345-67-8901")}}));

    helper_.ClearSSNTable();
    // Checked before Commit: the end of the transaction would empty the table anyway and hide a
    // ClearSSNTable that did nothing.
    EXPECT_TRUE(ProgramGovIds().empty());
    database_->Commit();
}

// Checks from three sides that deciphered numbers stay private: the table types, the view from
// another attachment, and the rows after the transaction ends. In the closing catalogue query,
// types 4 and 5 are Firebird's temporary tables, and coalesce turns a null type into 0, because
// null not in (4, 5) is not true and such a table would go uncounted.
TEST_F(SSNHelperDatabaseTest, FullNumbersLiveOnlyInTheCallersAttachmentAndTransaction) {
    Initialize(helper_);
    AddMember(1, helper_.CoderSetSSN(QStringLiteral("123-45-6789")));
    // Both tables are global temporary tables whose rows go with the transaction.
    for (const char* table : {"MEMBER_GOV_ID", "MEMBER_GOV_ID_LOAD"})
        EXPECT_EQ(Scalar(QStringLiteral("select rdb$relation_type from rdb$relations where rdb$relation_name = '%1'")
                             .arg(QLatin1String(table)))
                      .toInt(),
                  5)
            << table;

    // Without a transaction the numbers would be gone before anyone read them.
    const QString noTransaction = ErrorOf([&] { helper_.MakeSSNTable(); });
    EXPECT_TRUE(noTransaction.startsWith(QStringLiteral("Full SSN's are kept only for the work of one transaction")))
        << noTransaction.toStdString();
    // The refusal must not leave the decipher handle set.
    EXPECT_TRUE(SessionValue("SESSION_HANDLE_2").isEmpty());

    // Both endings are tried, since the rows have to go on commit just as on rollback.
    for (bool commit : {true, false}) {
        database_->StartTransaction();
        helper_.MakeSSNTable();
        EXPECT_TRUE(database_->InTransaction());
        EXPECT_EQ(ProgramGovIds(), (std::map<int, QString>{{1, QStringLiteral("123-45-6789")}}));
        // Another attachment (another workstation, or anyone with the service account) sees none.
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from MEMBER_GOV_ID")).toInt(), 0);
        if (commit)
            database_->Commit();
        else
            database_->Rollback();
        // Read on the program's own connection, where the rows were visible a moment ago; the
        // other attachment saw none even then.
        EXPECT_TRUE(ProgramGovIds().empty()) << "commit " << commit;
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from MEMBER_GOV_ID")).toInt(), 0);
    }
    // No permanent table has a column for deciphered numbers.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from rdb$relation_fields f join rdb$relations r "
                                    "on r.rdb$relation_name = f.rdb$relation_name "
                                    "where f.rdb$field_name = 'GOV_ID' and coalesce(r.rdb$relation_type, 0) not in (4, 5)"))
                  .toInt(),
              0);
}

TEST_F(SSNHelperDatabaseTest, AnUnreadableStoredNumberChangesNothing) {
    Initialize(helper_);
    AddMember(1, helper_.CoderSetSSN(QStringLiteral("123-45-6789")));
    database_->StartTransaction();
    // A good build comes first, so that the failing one has earlier content it could spoil.
    helper_.MakeSSNTable();
    AddMember(7, QStringLiteral("987-65-4321"));  // never enciphered

    const QString error = ErrorOf([&] { helper_.MakeSSNTable(); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("The stored SSN of member 7 cannot be deciphered"))) << error.toStdString();
    // The message names the member but must not quote the value, which here is a number in the
    // clear.
    EXPECT_FALSE(error.contains(QStringLiteral("987")));
    EXPECT_TRUE(database_->InTransaction()) << "the caller's transaction is the caller's to end";
    // The earlier rows survive the failed build. Deciphering stops at member 7, and neither a
    // half-filled table nor leftover load rows or a set handle may remain.
    EXPECT_EQ(ProgramGovIds(), (std::map<int, QString>{{1, QStringLiteral("123-45-6789")}}));
    EXPECT_EQ(ProgramScalar(QStringLiteral("select count(*) from MEMBER_GOV_ID_LOAD")).toInt(), 0);
    EXPECT_TRUE(SessionValue("SESSION_HANDLE_2").isEmpty());
    database_->Rollback();
}

// Puts a row into the load table by hand and calls the procedure directly. Initialize has set the
// first handle but not the second, and without it SSN_LOAD must move nothing into MEMBER_GOV_ID.
TEST_F(SSNHelperDatabaseTest, TheProcedureDoesNothingWithoutTheHandles) {
    Initialize(helper_);
    database_->StartTransaction();
    // The decipher handle is set only around the helper's own call.
    Run(QStringLiteral("insert into MEMBER_GOV_ID_LOAD (MEMBER_TABLE_ID, GOV_ID) values (5, '555-55-5555')"));
    Run(QStringLiteral("execute procedure SSN_LOAD"));
    EXPECT_TRUE(ProgramGovIds().empty());
    database_->Rollback();
}

// The office's settings file on one workstation, and a fresh installation's on another: two keys.
class SSNKeyCheckTest : public SSNHelperDatabaseTest {
protected:
    void UseOtherInstallation() {
        // The variable is set before Install, so the fresh settings are written to this folder and
        // the factory file stays as it is.
        qputenv("OSTRIVO_SECRETS_FILE", QFile::encodeName(otherFolder_.filePath(QStringLiteral("secrets.ini"))));
        TSecretSettings::Install(FactoryDefaultsFile());
    }
    std::unique_ptr<TDatabase> SecondWorkstation() {
        auto second = std::make_unique<TDatabase>();
        second->AliasName = QStringLiteral("OVTEST");
        // A database name of its own makes this a separate connection beside database_, while the
        // alias leads to the same data. The caller owns it and must keep it alive as long as a
        // helper uses it.
        second->DatabaseName = TestDatabaseName() + QStringLiteral("_Second");
        second->Open();
        return second;
    }
    // Scalar reads from another attachment and so sees just committed rows: a value found here is
    // already visible to other workstations.
    QVariant StoredCheckValue() { return Scalar(QStringLiteral("select CHECK_VALUE from SSN_KEY_CHECK")); }
    void TearDown() override {
        // Restored first, since otherFolder_ is deleted with the fixture and the variable would
        // still point into it.
        UseFactorySecrets();
        SSNHelperDatabaseTest::TearDown();
    }

    QTemporaryDir otherFolder_;
};

TEST_F(SSNKeyCheckTest, AWorkstationWithAnotherKeyRefusesToEncipherOrDecipher) {
    Initialize(helper_);
    const QString key = GetLocalCode(QStringLiteral("IUOE"), 42);
    // Reading stores nothing; the first number enciphered stores the key's check value.
    EXPECT_THROW(helper_.CoderGetSSN(QStringLiteral("v1:AAAA")), ECryptoError);
    EXPECT_FALSE(StoredCheckValue().isValid());
    const QString stored = helper_.CoderSetSSN(QStringLiteral("123-45-6789"));
    const QString check = StoredCheckValue().toString();
    EXPECT_EQ(check, KeyCheckValue(key));
    EXPECT_NE(check, key);
    EXPECT_NE(check, Sha256Hex(key));
    // A check value that carried even the first 16 characters of the key would give part of it
    // away.
    EXPECT_FALSE(check.contains(key.left(16)));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from SSN_KEY_CHECK")).toInt(), 1);

    UseOtherInstallation();
    auto second = SecondWorkstation();
    TSSNHelper other;
    // Initialize succeeds with the wrong key. The mismatch shows when a number is enciphered or
    // deciphered, and both ways are tried below.
    other.Initialize(QStringLiteral("IUOE"), QStringLiteral("42"), second.get());
    for (const auto& work : std::vector<std::function<void()>>{[&] { other.CoderSetSSN(QStringLiteral("234-56-7890")); },
                                                               [&] { other.CoderGetSSN(stored); }}) {
        const QString error = ErrorOf(work);
        EXPECT_TRUE(error.contains(QStringLiteral("this office's settings file is missing here"))) << error.toStdString();
        // The message has to name the settings file in use on this workstation, so the reader
        // knows which one to replace.
        EXPECT_TRUE(error.contains(TSecretSettings::FilePath()));
    }
    EXPECT_EQ(StoredCheckValue().toString(), check) << "the second key was not stored over the first";

    // The same local on a workstation with the office's file works on.
    UseFactorySecrets();
    TSSNHelper office;
    office.Initialize(QStringLiteral("IUOE"), QStringLiteral("42"), second.get());
    EXPECT_EQ(office.CoderGetSSN(stored), QStringLiteral("123-45-6789"));
    // The same number gives the same stored form on both workstations, so a search from either
    // finds the member.
    EXPECT_EQ(office.CoderSetSSN(QStringLiteral("123-45-6789")), stored);
    // Another local number is another key for the same database: refused too.
    TSSNHelper otherLocal;
    otherLocal.Initialize(QStringLiteral("IUOE"), QStringLiteral("43"), second.get());
    EXPECT_THROW(otherLocal.CoderSetSSN(QStringLiteral("123-45-6789")), ESSNHelperError);
}

TEST_F(SSNKeyCheckTest, TheFirstKeyIsSeenAtOnceByAWorkstationWhileTheFirstOnesWorkIsOpen) {
    Initialize(helper_);
    // The order matters: helper_ took its key from the factory settings in Initialize and must
    // keep it after this switch. If it read the settings again at each call, it would end up with
    // the same key as the other helper and nothing would be refused.
    UseOtherInstallation();
    auto second = SecondWorkstation();
    TSSNHelper other;
    other.Initialize(QStringLiteral("IUOE"), QStringLiteral("42"), second.get());

    // The first workstation enciphers inside a transaction it has not ended yet.
    database_->StartTransaction();
    // Enciphering the first number also stores the check value. That has to be committed apart
    // from this open transaction, or the second workstation could not see it on the next line.
    AddMember(1, helper_.CoderSetSSN(QStringLiteral("123-45-6789")));
    EXPECT_THROW(other.CoderSetSSN(QStringLiteral("234-56-7890")), ESSNHelperError);
    // Takes back the member's row but not the check value, so the other key is still refused and
    // the first one still works.
    database_->Rollback();
    // The claim stands on its own: the database keeps one key whatever became of that work.
    EXPECT_THROW(other.CoderSetSSN(QStringLiteral("234-56-7890")), ESSNHelperError);
    EXPECT_NO_THROW(helper_.CoderSetSSN(QStringLiteral("234-56-7890")));
}

}  // namespace
