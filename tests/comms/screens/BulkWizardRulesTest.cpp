// What the bulk message wizard decides without a window, and its store of the working copy and the
// templates on a fresh database, with a second workstation writing in between where a rule reads,
// decides and writes.
#include "comms/screens/AutoLetterChoiceWizardRules.h"
#include "support/NoBDEFixture.h"
#include "support/SecondAttachment.h"

#include <gtest/gtest.h>

namespace {

using W = IBulkMessageWizard;
using K = TBulkRecipientKind;

// Each row is one wizard type, checked against all three kinds of recipients. Members and
// employers get a column that depends on the type, while Other is expected to give EMAIL and to
// need no tables whatever the type is. A new wizard type needs a row here, as the loop covers just
// the types listed.
TEST(BulkWizardRules, EachTypeHasItsLetterTypeCaptionsAndAddressColumns) {
    struct Case {
        TWizardType type;
        const char* code;
        const char* window;
        const char* send;
        const char* word;
        const char* members;
        const char* employers;
    };
    const Case cases[] = {
        {W::wtMerge, "M", "Merge Document Wizard", "Create Merge", "merges?", "home_e_mail", "EMAIL_ADDRESS"},
        {W::wtEmail, "EM", "Bulk Email Wizard", "Send Email", "e-mailings?", "home_e_mail", "EMAIL_ADDRESS"},
        {W::wtSMS, "SMS", "Bulk Texting Wizard", "Send Text", "Texting broadcasts?", "home_mobile_phone", "EmployerOffice.Phone"},
        {W::wtPushNotification, "PUSH_NOTIFICATION", "Bulk Push Notification Wizard", "Send Push", "Push Notifications?",
         "entity_id", "employer.employer_code"},
    };
    for (const Case& c : cases) {
        // The trace adds the letter type code to a failure, since the expectations in the loop
        // share their line numbers across rows.
        SCOPED_TRACE(c.code);
        EXPECT_EQ(WizardLetterTypeCode(c.type), c.code);
        const TWizardCaptions captions = WizardCaptions(c.type);
        EXPECT_EQ(captions.Window, c.window);
        EXPECT_EQ(captions.SendButton, c.send);
        EXPECT_EQ(captions.SaveWord, c.word);
        EXPECT_EQ(WizardDestinationFieldName(K::Members, c.type), c.members);
        EXPECT_EQ(WizardDestinationFieldName(K::Employers, c.type), c.employers);
        EXPECT_EQ(WizardDestinationFieldName(K::Other, c.type), "EMAIL");
        EXPECT_TRUE(WizardRecipientQueryNeeds(K::Other, c.type).Tables.isEmpty());
    }
    // The two table names are one list entry joined by a comma, not two entries. Whoever reads the
    // list has to split the entry, as TFileQueryEngine in the screen tests does to get its first
    // table.
    EXPECT_EQ(WizardRecipientQueryNeeds(K::Employers, W::wtSMS).Tables, QStringList{"Employer,Employer_Office"});
    EXPECT_EQ(WizardRecipientQueryNeeds(K::Members, W::wtPushNotification).Fields, QStringList{"Member.entity_id"});
    EXPECT_EQ(BulkRecipientKindOf("M"), K::Members);
    EXPECT_EQ(BulkRecipientKindOf("E"), K::Employers);
    EXPECT_EQ(BulkRecipientKindOf(""), K::Other);
}

// The rows sit on both sides of each boundary, because the count is rounded up to whole messages.
// 160 characters still fit one message and show no warning, 161 need two, 320 fill exactly two and
// 321 start a third.
TEST(BulkWizardRules, TheTextCounterCountsAMessagePer160CharactersBegun) {
    struct Case {
        int characters;
        const char* text;
        bool over;
    };
    const Case cases[] = {
        {0, "Character Count: 0", false},
        {160, "Character Count: 160", false},
        {161, "Character Count: 161 (Over 160 char limit, 2 text messages/recipient)", true},
        {320, "Character Count: 320 (Over 160 char limit, 2 text messages/recipient)", true},
        {321, "Character Count: 321 (Over 160 char limit, 3 text messages/recipient)", true},
    };
    for (const Case& c : cases) {
        const TTextCount count = TextCharacterCount(c.characters);
        EXPECT_EQ(count.Text, c.text);
        EXPECT_EQ(count.OverLimit, c.over) << c.characters;
    }
}

// The code is the five characters of TEMP_ plus as much of the login as still fits into 35. The
// 33-character login therefore loses its last three characters and 5 + 30 = 35 remain. A shorter
// login such as CLERK is taken whole.
TEST(BulkWizardRules, TheWorkingCopyCodeFitsTheLetterCode) {
    EXPECT_EQ(WorkingCopyCode("CLERK"), "TEMP_CLERK");
    const QString longLogin = QStringLiteral("MARGARET_ELIZABETH_VANDERSTRAATEN");  // 33 characters
    const QString code = WorkingCopyCode(longLogin);
    EXPECT_EQ(code.size(), 35);
    EXPECT_EQ(code, "TEMP_" + longLogin.left(30));
    EXPECT_TRUE(IsWorkingCopyCode(code));
    // The prefix is recognised in lower case too, so a name cannot pass as an ordinary template by
    // its case alone.
    EXPECT_TRUE(IsWorkingCopyCode("temp_other"));
    EXPECT_FALSE(IsWorkingCopyCode("DUES REMINDER"));
}

// The rows show where the select list ends and how names compare. Case does not matter, and a
// table prefix or a "first 10" is no obstacle. A column named just in the where clause does not
// count. A "from" inside parentheses or quotes must not end the list, or LAST_NAME and
// EMAIL_ADDRESS in the fourth and fifth rows would be missed. Empty SQL mentions nothing.
TEST(BulkWizardRules, TheSelectListIsSearchedForTheAddressColumnOnly) {
    struct Case {
        const char* sql;
        const char* column;
        bool found;
    };
    const Case cases[] = {
        {"select MEMBER.HOME_MOBILE_PHONE, MEMBER.LAST_NAME from MEMBER", "home_mobile_phone", true},
        {"SELECT first 10 m.home_e_mail from MEMBER m", "HOME_E_MAIL", true},
        {"select MEMBER_TABLE_ID from MEMBER where HOME_MOBILE_PHONE is not null", "home_mobile_phone", false},
        {"select (select max(x) from Y) as home_e_mail_count, LAST_NAME from MEMBER", "LAST_NAME", true},
        {"select 'from' as A, E.EMAIL_ADDRESS from EMPLOYER E", "EMAIL_ADDRESS", true},
        {"", "home_e_mail", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectListMentions(QString::fromLatin1(c.sql), QString::fromLatin1(c.column)), c.found) << c.sql;
}

// Tests act through store_ and check the result through db_ with plain SQL, so a mistake in the
// store's own reading cannot hide a mistake in its writing.
class BulkWizardStore : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        store_ = std::make_unique<TBulkWizardStore>(database_->DatabaseName);
    }
    // The row is inserted past the store and its name checks, which is how working copies of other
    // people get into the table. NOTE_TEXT holds a marker that shows whether a copy took a column
    // the test does not set. Recipients are E by default, unlike the M of a new working copy, so
    // the two can be told apart.
    void AddTemplate(const QString& code, const QString& type, const QString& message, const QVariant& recipients = QStringLiteral("E")) {
        db_->Exec(QStringLiteral("insert into AUTO_LETTER (AUTO_LETTER_CODE, DESCRIPTION, AUTO_LETTER_TYPE_CODE, MESSAGE_TEXT, "
                                 "QUERY_FILE, RECIPIENTS, NOTE_TEXT) values (?, ?, ?, ?, 'phones.mpq', ?, 'kept')"),
                  {code, code + QStringLiteral(" description"), type, message, recipients});
    }
    // A missing row gives the text "<no row>", while a null column gives a null value, so a test
    // can tell a deleted template from an empty field. The column name is put into the SQL because
    // a parameter cannot stand for a name; the code is bound as a value.
    QVariant Column(const QString& code, const char* column) {
        const auto rows = db_->Rows(QStringLiteral("select %1 from AUTO_LETTER where AUTO_LETTER_CODE = ?").arg(QString::fromLatin1(column)),
                                    {code});
        return rows.empty() ? QVariant(QStringLiteral("<no row>")) : rows.at(0).at(0);
    }
    std::unique_ptr<TBulkWizardStore> store_;
};

TEST_F(BulkWizardStore, TheTemplateListHoldsTheTypesTemplatesAndNobodysWorkingCopy) {
    AddTemplate("DUES", "SMS", "Dues are due");
    AddTemplate("MEETING", "SMS", "Meeting");
    AddTemplate("NEWSLETTER", "EM", "News");
    AddTemplate("TEMP_OTHERCLERK", "SMS", "Someone else's pending text");
    AddTemplate("TEMP_CLERK", "SMS", "Mine");
    EXPECT_EQ(store_->Templates("TEMP_CLERK", "SMS"), (QStringList{"DUES", "MEETING"}));
    EXPECT_EQ(store_->Templates("TEMP_CLERK", "EM"), QStringList{"NEWSLETTER"});
    // The type is a value, not SQL.
    EXPECT_TRUE(store_->Templates("TEMP_CLERK", "SMS' or '1'='1").isEmpty());
    // Another's working copy can neither be copied nor deleted by naming it.
    EXPECT_THROW(store_->RebuildWorkingCopy("TEMP_CLERK", "TEMP_OTHERCLERK", W::wtSMS), EWizardError);
    EXPECT_THROW(store_->DeleteTemplate("TEMP_OTHERCLERK"), EWizardError);
    EXPECT_EQ(Column("TEMP_OTHERCLERK", "MESSAGE_TEXT").toString(), "Someone else's pending text");
    EXPECT_EQ(Column("TEMP_CLERK", "MESSAGE_TEXT").toString(), "Mine") << "a failed rebuild leaves the old copy";
}

// The long login gives a code of the full 35 characters, so building, reading and replacing the
// copy are tested at the limit of the column. The second rebuild uses another type and a template,
// and must replace the first copy under the same code.
TEST_F(BulkWizardStore, ANewWorkingCopyHasTheDefaultsAndATemplateCopyTakesEveryColumn) {
    const QString working = WorkingCopyCode(QStringLiteral("MARGARET_ELIZABETH_VANDERSTRAATEN"));
    store_->RebuildWorkingCopy(working, QString(), W::wtEmail);
    TBulkWorkingCopy copy = store_->ReadWorkingCopy(working);
    EXPECT_EQ(copy.TypeCode, "EM");
    EXPECT_EQ(copy.Recipients, "M");
    EXPECT_EQ(copy.AddressField, "E_MAIL_ADDRESS");
    EXPECT_EQ(Column(working, "MERGE_TYPE").toString(), "B");
    EXPECT_EQ(Column(working, "CREATE_NOTE").toString(), "F");

    AddTemplate("DUES", "SMS", "Dues are due", QVariant());
    store_->RebuildWorkingCopy(working, "DUES", W::wtSMS);
    copy = store_->ReadWorkingCopy(working);
    EXPECT_EQ(copy.Message, "Dues are due");
    EXPECT_EQ(copy.QueryFile, "phones.mpq");
    EXPECT_EQ(copy.Recipients, "M") << "an empty kind of recipients becomes members";
    EXPECT_EQ(Column(working, "NOTE_TEXT").toString(), "kept");
    // The two rows are the DUES template and the working copy. Three would mean that the second
    // rebuild added a copy instead of replacing the first.
    EXPECT_EQ(db_->Rows("select count(*) from AUTO_LETTER").at(0).at(0).toInt(), 2);
}

TEST_F(BulkWizardStore, ATemplateDeletedOnAnotherWorkstationIsNotFoundAndTheOldCopyStays) {
    AddTemplate("DUES", "SMS", "Dues are due");
    store_->RebuildWorkingCopy("TEMP_CLERK", QString(), W::wtSMS);
    // The list is read before the other workstation deletes the row, so the rebuild works from a
    // choice that was valid when it was shown and no longer is.
    ASSERT_EQ(store_->Templates("TEMP_CLERK", "SMS"), QStringList{"DUES"});
    SecondAttachment other(db_->Path());
    other.Rows(QStringLiteral("delete from AUTO_LETTER where AUTO_LETTER_CODE = 'DUES'"));
    try {
        store_->RebuildWorkingCopy("TEMP_CLERK", "DUES", W::wtSMS);
        ADD_FAILURE() << "a template that is gone was copied";
    } catch (const EWizardError& e) {
        EXPECT_EQ(e.Message(), "Problem locating template");
    }
    // The old copy was built with the default M and DUES was inserted with E, so M here proves
    // that the failed rebuild neither removed nor changed the copy.
    EXPECT_EQ(Column("TEMP_CLERK", "RECIPIENTS").toString(), "M");
}

// The copy goes through its whole life twice: rebuild, read, change, post, save. A save removes
// the working copy, so it has to be rebuilt before the second round. The last argument is false
// for a new name and true to write over an existing template.
TEST_F(BulkWizardStore, SavingWritesTheTemplateAndDeletesTheWorkingCopyTogether) {
    store_->RebuildWorkingCopy("TEMP_CLERK", QString(), W::wtSMS);
    TBulkWorkingCopy copy = store_->ReadWorkingCopy("TEMP_CLERK");
    copy.TypeCode = "SMS";
    copy.Message = "Dues are due Friday.";
    copy.QueryFile = "phones.mpq";
    store_->PostWorkingCopy(copy);

    store_->SaveAsTemplate("TEMP_CLERK", "Dues Reminder", false);
    EXPECT_EQ(Column("Dues Reminder", "MESSAGE_TEXT").toString(), "Dues are due Friday.");
    EXPECT_EQ(Column("Dues Reminder", "DESCRIPTION").toString(), "Dues Reminder") << "a new template is described by its name";
    EXPECT_EQ(Column("TEMP_CLERK", "MESSAGE_TEXT").toString(), "<no row>");

    // Over an existing one: its columns become the working copy's.
    store_->RebuildWorkingCopy("TEMP_CLERK", "Dues Reminder", W::wtSMS);
    copy = store_->ReadWorkingCopy("TEMP_CLERK");
    copy.Message = "Dues are due Monday.";
    store_->PostWorkingCopy(copy);
    store_->SaveAsTemplate("TEMP_CLERK", "Dues Reminder", true);
    EXPECT_EQ(Column("Dues Reminder", "MESSAGE_TEXT").toString(), "Dues are due Monday.");
    // One row is left after both rounds: the template was overwritten in place and its working
    // copy is gone.
    EXPECT_EQ(db_->Rows("select count(*) from AUTO_LETTER").at(0).at(0).toInt(), 1);

    // Refused with a word: a working copy's name, a name longer than the code.
    store_->RebuildWorkingCopy("TEMP_CLERK", QString(), W::wtSMS);
    EXPECT_THROW(store_->SaveAsTemplate("TEMP_CLERK", "TEMP_OTHERCLERK", false), EWizardError);
    // 36 characters are one more than the code can hold. The check after it shows that a refused
    // save leaves the working copy in place, so the person can try another name.
    EXPECT_THROW(store_->SaveAsTemplate("TEMP_CLERK", QString(36, u'N'), false), EWizardError);
    EXPECT_EQ(Column("TEMP_CLERK", "RECIPIENTS").toString(), "M");
}

TEST_F(BulkWizardStore, ANameAnotherWorkstationSavedMeanwhileIsRefusedAndNothingChanges) {
    store_->RebuildWorkingCopy("TEMP_CLERK", QString(), W::wtSMS);
    TBulkWorkingCopy copy = store_->ReadWorkingCopy("TEMP_CLERK");
    copy.Message = "Mine";
    store_->PostWorkingCopy(copy);
    // The name is free when asked and taken before the save, so the answer of TemplateExists
    // cannot be relied on later. The save itself has to notice the other row when it is told not
    // to overwrite.
    ASSERT_FALSE(store_->TemplateExists("Dues Reminder"));
    SecondAttachment other(db_->Path());
    other.Rows(QStringLiteral("insert into AUTO_LETTER (AUTO_LETTER_CODE, MESSAGE_TEXT) values ('Dues Reminder', 'Theirs')"));
    try {
        store_->SaveAsTemplate("TEMP_CLERK", "Dues Reminder", false);
        ADD_FAILURE() << "the other workstation's template was written over";
    } catch (const EWizardError& e) {
        EXPECT_TRUE(e.Message().contains("another workstation")) << e.Message().toStdString();
    }
    EXPECT_EQ(Column("Dues Reminder", "MESSAGE_TEXT").toString(), "Theirs");
    EXPECT_EQ(Column("TEMP_CLERK", "MESSAGE_TEXT").toString(), "Mine");

    // Still pending in the other's transaction: refused the same way.
    other.ExecuteHeld(QStringLiteral("insert into AUTO_LETTER (AUTO_LETTER_CODE, MESSAGE_TEXT) values ('Stewards', 'Held')"));
    EXPECT_THROW(store_->SaveAsTemplate("TEMP_CLERK", "Stewards", false), EWizardError);
    other.ReleaseCursor();
    EXPECT_EQ(Column("TEMP_CLERK", "MESSAGE_TEXT").toString(), "Mine");
}

// The subject is one character over its limit and the message is changed in the same post. The
// message must still be null afterwards, as in a new copy, which shows that the post is refused as
// a whole and not field by field.
TEST_F(BulkWizardStore, AFieldLongerThanItsColumnIsRefusedByName) {
    store_->RebuildWorkingCopy("TEMP_CLERK", QString(), W::wtEmail);
    TBulkWorkingCopy copy = store_->ReadWorkingCopy("TEMP_CLERK");
    copy.Subject = QString(51, u'S');
    copy.Message = "Changed";
    try {
        store_->PostWorkingCopy(copy);
        ADD_FAILURE() << "a 51-character subject was written";
    } catch (const EWizardError& e) {
        EXPECT_TRUE(e.Message().startsWith("Subject is longer than its 50 characters")) << e.Message().toStdString();
    }
    EXPECT_TRUE(Column("TEMP_CLERK", "MESSAGE_TEXT").isNull());
}

}  // namespace
