// The global merge form on a real database: the letter's query with the caller's condition, the group
// query, the RTF output reaching the shell's open action, and the member notes that follow it.
#include "comms/letters/merge/MergeKeyCondition.h"
#include "comms/letters/merge/MergeProcess.h"
#include "comms/letters/rtf/RTFReport2.h"
#include "comms/letters/wordmerge/msWordMerge.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/mainwindow/reports/ReportWriter.h"
#include "support/NoBDEFixture.h"
#include "MergeTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

namespace {

// Runs the call and gives the text of the expected exception type E. An exception of another type
// passes through and fails the test, and a call that ends normally gives "(no error)", which
// matches none of the expected messages.
template <class E>
QString MessageOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const E& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("(no error)");
}

}  // namespace

// The letters cover one way each of finding, or failing to find, a query, a source file and a
// member key, all over the same three people.
class MergeProcessTest : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        Exec("create table LETTER_PEOPLE (MEMBER_TABLE_ID integer, NAME varchar(40), CITY varchar(20), "
             "HOME_E_MAIL varchar(80), EMPLOYER_CODE varchar(20))");
        Exec("insert into LETTER_PEOPLE values (1, 'Smith', 'Dayton', 'smith@example.org', 'ACME')");
        Exec("insert into LETTER_PEOPLE values (2, 'Jones', 'Dayton', null, 'O\"BRIEN')");
        // The code O is what would be left of O"BRIEN if its quote ended the literal, so a wrongly
        // quoted key would find Brown instead of Jones.
        Exec("insert into LETTER_PEOPLE values (3, 'Brown', 'Akron', 'brown@example.org', 'O')");
        WriteFile("letter.rtf", "{\\rtf1 Dear \\\\A.NAME\\\\ of \\\\A.CITY\\\\\\par }");
        // The divisor 2-2 is 0, so any merge of this source fails while it is being evaluated.
        WriteFile("broken.rtf", "{\\rtf1 \\\\=1/(2-2)\\\\\\par }");
        WriteFile("people.sql", "select * from LETTER_PEOPLE where CITY = 'Akron'");
        AddLetter("DEAR", "Dear member", "select * from LETTER_PEOPLE where CITY = 'Dayton'", "", "letter.rtf");
        AddLetter("FILE", "From a file", "", "people.sql", "letter.rtf");
        AddLetter("BROKEN", "Broken", "select * from LETTER_PEOPLE", "", "broken.rtf");
        // This query leaves out MEMBER_TABLE_ID, which the notes need to know whose they are.
        AddLetter("NOKEY", "No key", "select NAME, CITY from LETTER_PEOPLE", "", "letter.rtf");
        AddLetter("NOBODY", "Nobody", "select * from LETTER_PEOPLE where CITY = 'Paris'", "", "letter.rtf");
        SetReportWriter(&writer_);
        SetRTFReportHost(&host_);
        form_ = std::make_unique<TMergeProcessForm>();
        form_->SetDatabaseName(TestDatabaseName());
        form_->SetDocumentDirectory(files_.path());
        // Bare query file names are looked up here and bare source names in the document folder;
        // the tests use one folder for both.
        form_->SetQueryDirectory(files_.path());
        form_->SetNoteStaffCode(QStringLiteral("ADMIN"));
    }
    void TearDown() override {
        form_.reset();
        SetRTFReportHost(nullptr);
        SetReportWriter(nullptr);
        // The output lies outside files_. It is removed so that the next test finds the name
        // MergeData.rtf free, which PreviewWritesTheLetterAndItsNotes expects to get.
        QFile::remove(TMergeProcessForm::TemporaryFolder() + QStringLiteral("/MergeData.rtf"));
        NoBDEFixture::TearDown();
    }
    void WriteFile(const QString& name, const QByteArray& text) {
        QFile out(files_.filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    // An empty query or file name is stored as NULL, not as an empty text, so a letter can be made
    // with just one of the two sources. Type D and the note settings are the same for all the
    // letters.
    void AddLetter(const QString& code, const QString& description, const QString& select, const QString& queryFile,
                   const QString& source) {
        db_->Exec("insert into AUTO_LETTER (AUTO_LETTER_CODE, DESCRIPTION, SELECT_QUERY, QUERY_FILE, SOURCE_FILE, "
                  "AUTO_LETTER_TYPE_CODE, CREATE_NOTE, NOTE_TYPE_CODE, NOTE_TEXT) values (?, ?, ?, ?, ?, 'D', 'T', "
                  "'LETTER', 'Thank you.')",
                  {code, description, select.isEmpty() ? QVariant() : QVariant(select),
                   queryFile.isEmpty() ? QVariant() : QVariant(queryFile), source});
    }
    // Walks the merge query from its first row to the end, so the cursor stands past the last row
    // afterwards.
    QStringList Names() {
        QStringList names;
        for (form_->MergeQuery.First(); !form_->MergeQuery.Eof(); form_->MergeQuery.Next())
            names << form_->MergeQuery.FieldByName("NAME")->AsString();
        return names;
    }
    int Notes() { return Scalar("select count(*) from MEMBER_NOTE").toInt(); }

    QTemporaryDir files_;
    LetterQueryWriter writer_;
    OpenedFiles host_;
    std::unique_ptr<TMergeProcessForm> form_;
};

TEST_F(MergeProcessTest, TheLetterIsReadWithItsFilesMadeFull) {
    // The letter table is named as its owner spelt it; only a plain name is taken.
    EXPECT_EQ(form_->AutoLetterQuery.SQL().join(u'\n'), "Select * from Auto_Letter Where Auto_Letter_Code=:Auto_Letter_Code");
    EXPECT_EQ(form_->AutoLetterListQuery.SQL().value(0), "Select * FROM Auto_Letter");
    // The table name becomes part of the SQL text and cannot be bound as a parameter, so anything
    // beyond a plain name has to be refused.
    EXPECT_ANY_THROW(form_->SetLetterTableName(QStringLiteral("Auto_Letter; delete from MEMBER")));
    // Setting a plain name after the refusal must leave a form that can still load letters, as the
    // next line does.
    form_->SetLetterTableName(QStringLiteral("Auto_Letter"));
    form_->SetAutoLetterInfo("DEAR");
    EXPECT_EQ(form_->Description, "Dear member");
    EXPECT_EQ(form_->LetterTypeCode, "D");
    EXPECT_EQ(form_->SourceFile, QDir(files_.path()).filePath("letter.rtf")) << "a bare name is in the document folder";
    EXPECT_TRUE(form_->CreateNote);
    // An unknown code is an error at once, not a form left holding the letter loaded before.
    EXPECT_EQ(MessageOf<EMergeError>([&] { form_->SetAutoLetterInfo("NONE"); }), "Auto Letter code \"NONE\" not found");
}

TEST_F(MergeProcessTest, TheCallersConditionJoinsTheLettersWithAnd) {
    form_->SetAutoLetterInfo("DEAR");
    // The letter asks for Dayton and the caller for key 2; both hold for Jones alone.
    form_->SetupIndividualMergeQuery(MergeKeyCondition("MEMBER_TABLE_ID", 2));
    EXPECT_EQ(Names(), QStringList{"Jones"});
    EXPECT_EQ(form_->MergeType, mtIndividual);

    // Brown is not in Dayton: the letter's own criteria hold ...
    EXPECT_EQ(MessageOf<EMergeError>([&] { form_->SetupIndividualMergeQuery(MergeKeyCondition("MEMBER_TABLE_ID", 3)); }),
              "Merge query for \"DEAR\" returns no records. Edit query before printing or editing merge letter.");
    // ... unless the merge is forced, which drops them.
    form_->ForceMergeCheck->setChecked(true);
    form_->SetupIndividualMergeQuery(MergeKeyCondition("MEMBER_TABLE_ID", 3));
    // Brown lives in Akron, so he can be found only because the letter's condition on Dayton was
    // left out.
    EXPECT_EQ(Names(), QStringList{"Brown"});
}

TEST_F(MergeProcessTest, AKeyHoldingAQuoteStaysOneLiteral) {
    // Inside a text in double quotes a quote is written twice, so O"BRIEN becomes "O""BRIEN"; the
    // key below is a number and goes in without quotes.
    EXPECT_EQ(MergeKeyCondition("Member.Employer_Code", QString("O\"BRIEN")), "Member.Employer_Code=\"O\"\"BRIEN\"");
    EXPECT_EQ(MergeKeyCondition("Member_Transaction.Transaction_Table_ID", 12), "Member_Transaction.Transaction_Table_ID=12");
    // The field name goes into the SQL as it is, so it must be a plain name, with a table name
    // before it at most; a line break in the value is refused as well.
    EXPECT_THROW(MergeKeyCondition("1=1 or X", 1), std::invalid_argument);
    EXPECT_THROW(MergeKeyCondition("CODE", QString("A\nB")), std::invalid_argument);

    // Forcing drops the condition on Dayton. Without that, Brown's code O could not be found even
    // by a wrongly split literal, and the test would prove nothing.
    form_->ForceMergeCheck->setChecked(true);
    form_->SetAutoLetterInfo("DEAR");
    form_->SetupIndividualMergeQuery(MergeKeyCondition("EMPLOYER_CODE", QString("O\"BRIEN")));
    EXPECT_EQ(Names(), QStringList{"Jones"}) << "the quote neither ends the literal nor matches the code O";
    // Nothing has that code: the whole text was one value.
    EXPECT_THROW(form_->SetupIndividualMergeQuery(MergeKeyCondition("EMPLOYER_CODE", QString("O\" or \"1\"=\"1"))),
                 EMergeError);
}

TEST_F(MergeProcessTest, TheLettersSqlMustBeOneSelect) {
    // The row is changed before SetAutoLetterInfo reads it, so the form takes up the text with two
    // statements.
    db_->Exec("update AUTO_LETTER set SELECT_QUERY = 'select * from LETTER_PEOPLE; delete from LETTER_PEOPLE' "
              "where AUTO_LETTER_CODE = 'DEAR'");
    form_->SetAutoLetterInfo("DEAR");
    EXPECT_TRUE(MessageOf<EMergeError>([&] { form_->SetupIndividualMergeQuery("MEMBER_TABLE_ID=1"); })
                    .startsWith("Illegal SQL statement for \"DEAR\" . "));
    // The individual and the group set-up word this error differently, so each is checked against
    // its own opening words.
    EXPECT_TRUE(MessageOf<EMergeError>([&] { form_->SetupGroupMergeQuery(false); })
                    .startsWith("Illegal SQL statement in merge query for \"DEAR. "));
    // All three people are still there: neither set-up ran the second statement.
    EXPECT_EQ(Scalar("select count(*) from LETTER_PEOPLE").toInt(), 3);
}

TEST_F(MergeProcessTest, GroupQueries) {
    // This letter has no query text of its own, just people.sql, which selects Akron.
    form_->SetAutoLetterInfo("FILE");
    form_->SetupGroupMergeQuery(false);
    EXPECT_EQ(Names(), QStringList{"Brown"}) << "the query file named by a bare name in the query folder";
    EXPECT_EQ(form_->MergeType, mtGroup);

    form_->SetAutoLetterInfo("DEAR");
    // With `true` the group is cut to a single row; the same letter finds both Smith and Jones
    // when all its rows are asked for.
    form_->SetupGroupMergeQuery(true);
    EXPECT_EQ(form_->MergeQuery.RecordCount(), 1) << "Select First 1";
    EXPECT_TRUE(form_->MergeQuery.LiteQuery().CommandText().startsWith("Select First 1 "));

    form_->SetAutoLetterInfo("NOBODY");
    // An empty group is checked for by its own exception type, so a caller can tell it from a
    // letter whose set-up is wrong.
    EXPECT_EQ(MessageOf<ENoRecordsInQuery>([&] { form_->SetupGroupMergeQuery(false); }),
              "Merge query for \"NOBODY\" returns no records. Edit query before printing or editing merge letter.");
    // The letter never had a query file, so without its query text it has neither source, and the
    // error changes from "no records" to a missing query.
    db_->Exec("update AUTO_LETTER set SELECT_QUERY = null where AUTO_LETTER_CODE = 'NOBODY'");
    form_->SetAutoLetterInfo("NOBODY");
    EXPECT_EQ(MessageOf<EMergeError>([&] { form_->SetupGroupMergeQuery(false); }),
              "Query File or Custom Query must be set for \"NOBODY\"");
}

TEST_F(MergeProcessTest, PreviewWritesTheLetterAndItsNotes) {
    form_->SetAutoLetterInfo("DEAR");
    form_->Option = fmsPreview;
    form_->SetupIndividualMergeQuery(MergeKeyCondition("MEMBER_TABLE_ID", 1));
    form_->RunMerge();
    const QString output = TMergeProcessForm::TemporaryFolder() + "/MergeData.rtf";
    // The path is compared in full: the first merge takes the plain name MergeData.rtf and opens
    // it once.
    ASSERT_EQ(host_.opened, QStringList{output});
    EXPECT_TRUE(host_.contents[0].contains("Dear Smith of Dayton"));

    const auto rows = db_->Rows("select NOTE_TABLE_ID, MEMBER_TABLE_ID, NOTE_TYPE_CODE, NOTE, STAFF_CODE from MEMBER_NOTE");
    ASSERT_EQ(rows.size(), 1u);
    // gen_id with a step of 0 reads the generator without moving it, so it still shows the key
    // that the one note drew.
    EXPECT_EQ(rows[0][0].toInt(), Scalar("select gen_id(NOTE_TABLE_ID, 0) from rdb$database").toInt()) << "the generator's key";
    EXPECT_EQ(rows[0][1].toInt(), 1);
    EXPECT_EQ(rows[0][2].toString(), "LETTER");
    // The text is the fixed words, the letter's description "Dear member" and its note text "Thank
    // you.".
    EXPECT_EQ(rows[0][3].toString(), "Letter sent: Dear member. Thank you.");
    EXPECT_EQ(rows[0][4].toString(), "ADMIN");
}

// Merged letters go to a folder of the process's own that only its user can open, never to a fixed
// name in the shared temporary folder; a second merge leaves the first one's letter as it was.
TEST_F(MergeProcessTest, MergedLettersGoToAPrivateFolderAndNeverOverwriteOneAnother) {
    const QString folder = TMergeProcessForm::TemporaryFolder();
    // Canonical paths are compared, so a symbolic link in the temporary path cannot make one
    // folder look like two.
    EXPECT_NE(QDir(folder).canonicalPath(), QDir(QDir::tempPath()).canonicalPath());
    // Qt reports the owner's rights under both Owner and User flags. With both sets masked out, a
    // bit that remains would belong to the group or to others.
    EXPECT_EQ(QFile::permissions(folder) & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                             QFile::WriteUser | QFile::ExeUser),
              QFileDevice::Permissions()) << "no one but the user may list or write the folder";

    form_->SetAutoLetterInfo("DEAR");
    form_->Option = fmsPreview;
    form_->SetupIndividualMergeQuery(MergeKeyCondition("MEMBER_TABLE_ID", 1));
    form_->RunMerge();
    // The letter stays loaded; a new condition is enough to merge it for another member.
    form_->SetupIndividualMergeQuery(MergeKeyCondition("MEMBER_TABLE_ID", 2));
    form_->RunMerge();
    ASSERT_EQ(host_.opened.size(), 2);
    EXPECT_NE(host_.opened[0], host_.opened[1]);
    for (const QString& file : host_.opened)
        EXPECT_EQ(QFileInfo(file).absolutePath(), folder);
    QFile first(host_.opened[0]);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_TRUE(first.readAll().contains("Dear Smith of Dayton")) << "the first letter is still the first member's";
    // The file is closed so that TearDown can remove it where an open file cannot be deleted.
    first.close();
    // The second letter got a name of its own, which TearDown does not know, so it is removed
    // here.
    QFile::remove(host_.opened[1]);
}

TEST_F(MergeProcessTest, PrintingSaysItIsNotAvailableAndNotesEveryRow) {
    form_->SetAutoLetterInfo("DEAR");
    form_->Option = fmsPrint;
    form_->SetupGroupMergeQuery(false);
    TDialogTestScope dialogs;
    // The box about printing is answered No, so the file is not opened in place of being printed.
    TDialogTestHook::Push(mrNo);
    form_->RunMerge();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.startsWith("Cannot print file"));
    EXPECT_TRUE(host_.opened.isEmpty());
    // Smith and Jones are both noted although nothing came out of a printer: the notes depend on
    // the merge having succeeded, not on the box's answer.
    EXPECT_EQ(Notes(), 2) << "one per row of the group";
    EXPECT_EQ(Scalar("select count(distinct NOTE_TABLE_ID) from MEMBER_NOTE").toInt(), 2);
}

TEST_F(MergeProcessTest, AFailingMergeWritesNoNotes) {
    form_->SetAutoLetterInfo("BROKEN");
    form_->Option = fmsPreview;
    form_->SetupIndividualMergeQuery("MEMBER_TABLE_ID=1");
    // The failure comes out of RunMerge to the caller, before the output is opened or a note is
    // written.
    EXPECT_THROW(form_->RunMerge(), EMergeError);
    EXPECT_EQ(Notes(), 0);
    EXPECT_TRUE(host_.opened.isEmpty());

    // A letter without its source file.
    db_->Exec("update AUTO_LETTER set SOURCE_FILE = 'missing.rtf' where AUTO_LETTER_CODE = 'DEAR'");
    form_->SetAutoLetterInfo("DEAR");
    // Loading a letter whose source file does not exist is no error; it leaves the name empty, and
    // the merge is what refuses it.
    EXPECT_TRUE(form_->SourceFile.isEmpty());
    form_->SetupIndividualMergeQuery("MEMBER_TABLE_ID=1");
    EXPECT_EQ(MessageOf<EMergeError>([&] { form_->RunMerge(); }), "Letter Source File cannot be blank");
    EXPECT_EQ(Notes(), 0);
}

TEST_F(MergeProcessTest, NotesNeedTheMemberKeyInTheQuery) {
    form_->SetAutoLetterInfo("NOKEY");
    form_->Option = fmsPreview;
    // The query has no member key to search by, so the condition uses NAME. Setting it up
    // succeeds; the missing key is noticed when RunMerge is about to need it for the notes.
    form_->SetupIndividualMergeQuery(MergeKeyCondition("NAME", QString("Smith")));
    EXPECT_EQ(MessageOf<EMergeError>([&] { form_->RunMerge(); }),
              "Merge query for \"NOKEY\" must include Member_Table_ID field  when using Create Notes option.");
    EXPECT_EQ(Notes(), 0);
}

TEST_F(MergeProcessTest, TheWordProcessorMergeWritesItsDataFileThenSaysItIsNotAvailable) {
    form_->SetAutoLetterInfo("DEAR");
    form_->SetupGroupMergeQuery(false);
    form_->SetMergeMethod(IMergeProcess::mmWord);
    form_->Option = fmsPrint;
    // The name of the data file ends with the letter's type code, here D.
    const QString dataFile = TMergeProcessForm::TemporaryFolder() + "/MergeDataD.txt";
    // The exception comes after the data file has been written, which is why the file can be read
    // below.
    EXPECT_EQ(MessageOf<ENotAvailableHere>([&] { form_->RunMerge(); }), WordMergeNotAvailableText());
    QFile data(dataFile);
    ASSERT_TRUE(data.open(QIODevice::ReadOnly)) << "the data file of the letter's type";
    // Each record ends with one line break: the header, Smith and Jones make three.
    EXPECT_EQ(data.readAll().count("\r\n"), 3) << "a header and the two rows";
    // The file is closed before it is removed, as an open file cannot be deleted on every
    // platform.
    data.close();
    QFile::remove(dataFile);
    EXPECT_EQ(Notes(), 0) << "no notes without a merged letter";

    // A letter without its source names the letter.
    db_->Exec("update AUTO_LETTER set SOURCE_FILE = 'missing.rtf' where AUTO_LETTER_CODE = 'DEAR'");
    form_->SetAutoLetterInfo("DEAR");
    // The word processor route names the letter in this message, where the RTF route says just
    // "Letter Source File cannot be blank".
    EXPECT_EQ(MessageOf<EMergeError>([&] { form_->RunMerge(); }), "Letter Source File for \"DEAR\" cannot be blank");
}
