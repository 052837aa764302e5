// Members made from online-form submissions: the compound fields, the one transaction of a member
// and its mark, and the required fields.
#include "integrations/imports/formstack/FormStackSubmissions.h"
#include "platform/data/DatabaseError.h"
#include "support/NoBDEFixture.h"

namespace {

// Checks how the field rows of one online-form submission become a member. Submit writes one
// FORMSTACK_DATA row per field, Application supplies the usual seven fields, and CreateMember
// builds the MEMBER row with its companion rows and then writes the new member's key into the
// submission's own rows. That key is the mark that takes a submission off the open list. The
// failure tests break one step and check that neither a member nor a mark remains.
class FormStackSubmissions : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // The cipher here is just the prefix "enc:", so the stored text and the plain number can
        // be told apart at sight: "enc:123456789" deciphers to 123456789.
        settings_.Decipher = [](const QString& stored) { return QString(stored).remove(QStringLiteral("enc:")); };
        settings_.UserId = QStringLiteral("CLERK");
    }
    // One submission of the fields, in the order given.
    void Submit(const QString& id, const std::vector<std::pair<const char*, QString>>& fields) {
        for (const auto& [name, value] : fields) {
            // The birth date goes into FIELD_DATE_VALUE with FIELD_VALUE null; the other fields
            // are stored the other way round.
            const bool date = QString::fromLatin1(name) == QLatin1String("member_date_of_birth");
            db_->Exec("insert into FORMSTACK_DATA (FORMSTACK_DATA_TABLE_ID, FORMSTACK_ID, FORM_NAME, FIELD_NAME, FIELD_VALUE, "
                      "FIELD_DATE_VALUE, SUBMISSION_TIMESTAMP) values (?, ?, 'Application', ?, ?, ?, '2026-12-01 10:00:00')",
                      {++rowId_, id, QString::fromLatin1(name), date ? QVariant() : QVariant(value),
                       date ? QVariant(QDate::fromString(value, Qt::ISODate)) : QVariant()});
        }
    }
    // The name and address each pack several parts into one value, one "key = value" per line. The
    // order of the list matters, since a later test removes the email by its position.
    std::vector<std::pair<const char*, QString>> Application(const QString& address) {
        return {{"member_name", "first = Ann\nlast = Lee\ninitial = B"},
                {"member_date_of_birth", "1980-04-05"},
                {"member_social_security_number", "enc:123456789"},
                {"member_address", address},
                {"member_email", "ann@example.org"},
                {"member_gender", "Female"},
                {"member_phone", "555-0100"}};
    }
    int Count(const char* table) { return db_->Scalar(QStringLiteral("select count(*) from ") + table).toInt(); }

    TFormStackSettings settings_;
    // Runs on over several Submit calls, so two submissions in one test get different row ids: S1
    // takes 1 to 7 and S2 starts at 8.
    int rowId_ = 0;
};

TEST_F(FormStackSubmissions, CompoundFieldsFillTheMemberAndTheSubmissionIsMarked) {
    // The second address has no address2 line, which must give a null ADDRESS_2 and leave the
    // parts after it in their own columns.
    struct Case {
        const char* id;
        const char* address;
        const char* expected;  // ADDRESS_1|ADDRESS_2|CITY|STATE|ZIP
    } const cases[] = {
            {"S1", "address = 1 Main St\naddress2 = Apt 4\ncity = Springfield\nstate = IL\nzip = 62701",
             "1 Main St|Apt 4|Springfield|IL|62701"},
            {"S2", "address = 9 Elm Rd\ncity = Peoria\nstate = IL\nzip = 61602", "9 Elm Rd|null|Peoria|IL|61602"},
    };
    TFormStackSubmissions submissions(*database_);
    for (const Case& c : cases) {
        Submit(QString::fromLatin1(c.id), Application(QString::fromLatin1(c.address)));
        TFormStackDataContainer made;
        const int key = submissions.CreateMember(QString::fromLatin1(c.id), settings_, &made);
        const auto row = db_->Rows("select FIRST_NAME, LAST_NAME, MI, NAME_PREFIX, GENDER, MEMBER_ID, E_MEMBER_ID, "
                                   "MEMBER_STATUS_CODE, BIRTHDATE, HOME_PHONE, ADDRESS_1, ADDRESS_2, CITY, STATE, ZIP "
                                   "from MEMBER where MEMBER_TABLE_ID = ?",
                                   {key});
        ASSERT_EQ(row.size(), 1u) << c.id;
        QStringList cells;
        // Nulls are spelled out, so that they differ from empty text, and a timestamp is cut to
        // its date.
        for (const QVariant& v : row[0])
            cells << (!v.isValid()                           ? QStringLiteral("null")
                      : v.typeId() == QMetaType::QDateTime ? v.toDateTime().date().toString(Qt::ISODate)
                                                           : v.toString());
        // The first ten cells are the same in both cases. E_MEMBER_ID is null because enciphered
        // ids are not switched on, and "Female" is stored as F.
        EXPECT_EQ(cells.mid(0, 10).join(u'|'),
                  QStringLiteral("ANN|LEE|B|null|F|123-45-6789|null|Z|1980-04-05|555-0100"))
                << c.id << " " << cells.join(u'|').toStdString();
        EXPECT_EQ(cells.mid(10).join(u'|'), QString::fromLatin1(c.expected)) << c.id << " " << cells.join(u'|').toStdString();
        // The public number keeps the last four digits and zeroes the rest: 123-45-6789 gives
        // 000-00-6789.
        EXPECT_EQ(made.PublicSSN, QStringLiteral("000-00-6789"));
        for (const char* table : {"MEMBER_OTHER", "MEMBER_UNION"})
            EXPECT_EQ(db_->Scalar(QStringLiteral("select count(*) from ") + table + " where MEMBER_TABLE_ID = ?", {key}).toInt(), 1);
        EXPECT_EQ(db_->Scalar("select REFERRAL_STATUS_CODE from JOB_APPLICANT where MEMBER_TABLE_ID = ?", {key}).toString(),
                  QStringLiteral("UNEMPLOYED"));
        // Seven is the number of fields in Application, so each row of the submission must carry
        // the key.
        EXPECT_EQ(db_->Scalar("select count(*) from FORMSTACK_DATA where FORMSTACK_ID = ? and MEMBER_TABLE_ID = ?",
                              {QString::fromLatin1(c.id), key})
                          .toInt(),
                  7);
    }
    EXPECT_TRUE(submissions.OpenSubmissions().empty());
    // A step of 0 reads the generator without advancing it. A value above 0 shows that the keys
    // were drawn from it.
    EXPECT_GT(db_->Scalar("select gen_id(MEMBER_TABLE_ID, 0) from RDB$DATABASE").toInt(), 0);
}

// With the setting on, the two id columns change roles: MEMBER_ID shows the masked number and
// E_MEMBER_ID holds the submitted text without deciphering it.
TEST_F(FormStackSubmissions, EncipheredIdsKeepTheStoredFormAndTheMaskedNumber) {
    Submit("S1", Application("address = 1 Main St"));
    settings_.EncipheredIds = true;
    const int key = TFormStackSubmissions(*database_).CreateMember("S1", settings_);
    EXPECT_EQ(db_->Scalar("select MEMBER_ID from MEMBER where MEMBER_TABLE_ID = ?", {key}).toString(), QStringLiteral("000-00-6789"));
    EXPECT_EQ(db_->Scalar("select E_MEMBER_ID from MEMBER where MEMBER_TABLE_ID = ?", {key}).toString(),
              QStringLiteral("enc:123456789"));
}

TEST_F(FormStackSubmissions, AFailingMarkOrAMissingFieldLeavesNoMember) {
    // The mark fails: the member rows written before it go too.
    Submit("S1", Application("address = 1 Main St"));
    Exec("create exception NO_MARK 'marking refused'");
    // The trigger acts on updates alone, so Submit can still insert rows while the marking fails.
    Exec("create trigger FORMSTACK_NO_MARK for FORMSTACK_DATA before update as begin exception NO_MARK; end");
    TFormStackSubmissions submissions(*database_);
    EXPECT_THROW(submissions.CreateMember("S1", settings_), EDatabaseError);
    EXPECT_EQ(Count("MEMBER"), 0);
    EXPECT_EQ(Count("MEMBER_UNION"), 0);
    EXPECT_EQ(Count("JOB_APPLICANT"), 0);
    // The submission is still open, so it can be tried again.
    EXPECT_EQ(submissions.OpenSubmissions().size(), 1u);

    auto withoutEmail = Application("address = 1 Main St");
    // Index 4 is member_email in the order that Application returns.
    withoutEmail.erase(withoutEmail.begin() + 4);
    Submit("S2", withoutEmail);
    try {
        submissions.CreateMember("S2", settings_);
        ADD_FAILURE();
    } catch (const EDatabaseError& e) {
        // The marking trigger is still in place and would also raise an error, so the exact text
        // is what proves that the missing field was found.
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot locate member_email in Formstack data"));
    }
    EXPECT_EQ(Count("MEMBER"), 0);
}

TEST_F(FormStackSubmissions, ASubmissionMarkedMeanwhileMakesNoSecondMemberAndDeletingRemovesEveryRow) {
    Submit("S1", Application("address = 1 Main St"));
    TFormStackSubmissions submissions(*database_);
    submissions.CreateMember("S1", settings_);
    // The first call left its key in the rows of S1. A second call must throw and not add another
    // member.
    EXPECT_THROW(submissions.CreateMember("S1", settings_), EDatabaseError);
    EXPECT_EQ(Count("MEMBER"), 1);
    Submit("S2", Application("address = 1 Main St"));
    submissions.DeleteSubmission("S2");
    EXPECT_EQ(db_->Scalar("select count(*) from FORMSTACK_DATA where FORMSTACK_ID = 'S2'").toInt(), 0);
    // Deleting S2 must not reach the rows of S1, which stay even though their member has been
    // made.
    EXPECT_EQ(db_->Scalar("select count(*) from FORMSTACK_DATA where FORMSTACK_ID = 'S1'").toInt(), 7);
}

}  // namespace
