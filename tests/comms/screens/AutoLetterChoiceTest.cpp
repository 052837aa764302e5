// "Automatic Letters" from the running main window on a real database: the "Send" actions each letter
// offers, the type and merge-kind filters, the reminder date a print moves, a query without rows, the
// "Create Notes?" question after an e-mail run, and a database that lacks the letter table.
#include "comms/forms/CusttvnEmail.h"
#include "comms/forms/MailSettings.h"
#include "comms/letters/merge/MergeProcess.h"
#include "comms/letters/rtf/RTFReport2.h"
#include "comms/screens/AutoLetterChoice.h"
#include "comms/screens/AutoLetterEdit.h"
#include "comms/screens/AutoLetterRules.h"
#include "framework/controls/RadioGroup.h"
#include "framework/controls/tvnDBListView.h"
#include "components/printing/tvnPrinter.h"
#include "framework/registry/FormClassRegistry.h"
#include "platform/printing/CurrentPrinter.h"
#include "shell/mainwindow/reports/ReportWriter.h"
#include "support/LocalSmtpServer.h"
#include "support/screens/FixtureScreenCase.h"
#include "support/shell/MainWindowFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Gives the merge its SQL without building any: a named query file wins and its content is
// returned, otherwise the query text comes back unchanged. A file that cannot be opened yields an
// empty string, the same as a letter with no query at all.
class LetterSqlWriter : public TReportWriter {
public:
    QString SQLFromQueryFields(const QString& queryText, const QString& queryFile, bool) override {
        if (!queryFile.isEmpty()) {
            QFile file(queryFile);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        }
        return queryText;
    }
};

// Takes the place of the program that opens or prints an RTF file. It only notes the names and
// reports success, so the code under test goes on as after a real print, and a test can tell a
// print from a preview or from nothing by the two lists.
struct PrintedLetters : IRTFReportHost {
    QStringList opened, printed;
    bool OpenFile(const QString& file) override {
        opened << file;
        return true;
    }
    bool PrintFile(const QString& file, QString&) override {
        printed << file;
        return true;
    }
};

// A mail form whose settings are the test server's.
class TServerForm : public TCusttvnEmailForm {
public:
    explicit TServerForm(int port) {
        settings_.mailMethod = MailMethods::SmtpServer;
        settings_.mailHost = QStringLiteral("127.0.0.1");
        settings_.port = port;
        settings_.from = QStringLiteral("office@local.example.org");
    }
    // The flag makes this run once per form: the first call copies settings_ to the mail
    // component, and later calls leave alone whatever was changed there since.
    void LoadSettings() override {
        if (FGotDataFromStore)
            return;
        settings_.ApplyTo(*tvnMailMsg);
        FGotDataFromStore = true;
    }

private:
    TMailSettings settings_;
};

// The person who sees the message before it goes, and sends it as it stands.
struct TSendingHost : IEmailFormHost {
    // Counts how often a mail was put before the user. EditMail returns true without touching the
    // mail, so what reaches the server is what the program composed.
    int shown = 0;
    bool EditMail(TComposedMail&) override {
        ++shown;
        return true;
    }
    bool OfferSettings(const QString&) override { return false; }
    void Inform(const QString&) override {}
    void ShowError(const QString&) override {}
};

// The tests follow one order: SetUp fills the database, the test adds its letters, and Open then
// starts the main window and brings up the list on them. The report writer and the RTF host are
// installed as plain pointers to members of this fixture, so they have to be taken out again
// before it is destroyed.
class AutoLetterList : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        RegisterFormClass<TMergeProcessForm>();
        RegisterFormClass<TAutoLetterChoiceForm>();
        SetReportWriter(&writer_);
        SetRTFReportHost(&host_);
        // Open logs in as this staff member, so name and password here must match the ones it
        // passes to Start.
        AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("snipe-Column-2"), {});
        db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('MergeDocumentFormat', '1')");
        db_->Exec("insert into AUTO_LETTER_TYPE (AUTO_LETTER_TYPE_CODE, DESCRIPTION) values ('D', 'Dues')");
        db_->Exec("insert into AUTO_LETTER_TYPE (AUTO_LETTER_TYPE_CODE, DESCRIPTION) values ('M', 'Member')");
        // The default query of AddLetter reads this table. Its two rows are the reason the mail
        // tests expect two mails or two recipients, and two notes.
        db_->Exec("create table LETTER_PEOPLE (MEMBER_TABLE_ID integer, NAME varchar(40), HOME_E_MAIL varchar(80))");
        db_->Exec("insert into LETTER_PEOPLE values (1, 'Smith', 'smith@example.org')");
        db_->Exec("insert into LETTER_PEOPLE values (2, 'Jones', 'jones@example.org')");
        letter_ = files_.filePath(QStringLiteral("dues letter.rtf"));
        QFile out(letter_);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // In RTF, \'ab and \'bb are hex escapes for the characters « and », so the letter's text
        // reads "Dear «NAME»," and NAME is a column of LETTER_PEOPLE.
        out.write("{\\rtf1\\ansi Dear \\'abNAME\\'bb,\\par }");
    }
    void TearDown() override {
        // The window is stopped before the host, the writer and the form classes are withdrawn, so
        // that no open screen is left to use them.
        Stop();
        SetRTFReportHost(nullptr);
        SetReportWriter(nullptr);
        UnregisterFormClass(QStringLiteral("TAutoLetterChoiceForm"));
        UnregisterFormClass(QStringLiteral("TMergeProcessForm"));
        // These names lie in a folder outside files_, which the temporary directory does not clean
        // up. A test that merged nothing has no such files, and QFile::remove then just returns
        // false.
        for (const char* name : {"/MergeData.rtf", "/Attachment 1.rtf", "/Attachment 2.rtf"})
            QFile::remove(TMergeProcessForm::TemporaryFolder() + QString::fromLatin1(name));
        MainWindowFixture::TearDown();
    }
    // The first six values are bound, but extra and extraValues are put into the SQL text itself.
    // Both must start with a comma and list the same number of columns, and a quote inside a value
    // has to be doubled. A null QVariant stores a null MERGE_TYPE, and an empty select becomes the
    // query for both people. The description is the code plus " letter", which the note test
    // relies on.
    void AddLetter(const QString& code, const QString& type, const QVariant& mergeType, const QString& select = {},
                   const QString& extra = {}, const QString& extraValues = {}) {
        db_->Exec(QStringLiteral("insert into AUTO_LETTER (AUTO_LETTER_CODE, DESCRIPTION, AUTO_LETTER_TYPE_CODE, MERGE_TYPE, "
                                 "SELECT_QUERY, SOURCE_FILE%1) values (?, ?, ?, ?, ?, ?%2)")
                      .arg(extra, extraValues),
                  {code, code + QStringLiteral(" letter"), type, mergeType,
                   select.isEmpty() ? QStringLiteral("select * from LETTER_PEOPLE order by MEMBER_TABLE_ID") : select, letter_});
    }
    // Returns null when the start fails or the screen is of another class, so callers check the
    // result before using it. The failure is added with ADD_FAILURE because the ASSERT macros
    // cannot be used in a function that returns a value. Messages from the start are thrown away
    // here, which lets a test treat what TakeMessages gives later as its own.
    TAutoLetterChoiceForm* Open() {
        if (!Start(QStringLiteral("ADMIN1"), QStringLiteral("snipe-Column-2"))) {
            ADD_FAILURE() << "no start: " << TakeMessages().join(" | ").toStdString();
            return nullptr;
        }
        TakeMessages();
        LettersOnThePdfPrinter();
        return qobject_cast<TAutoLetterChoiceForm*>(OpenScreen("AutoLetters1", "TAutoLetterChoiceForm"));
    }
    // The office's letters go to the PDF printer (this machine has no other), into the test's file.
    void LettersOnThePdfPrinter() {
        Main().PrinterControl->SetPrinterNameForJob(QStringLiteral("Form Letters"), kPdfPrinterName);
        // Answers the question for a PDF file name with a path in files_, so the output goes away
        // with the temporary directory.
        Main().PrinterControl->OnChoosePdfFile = [this](const QString&, const QString&) {
            return files_.filePath(QStringLiteral("Form Letters.pdf"));
        };
    }
    // Keeps the order of the list, so comparing the result with an expected list checks the
    // sorting as well as the filter.
    QStringList Codes(TAutoLetterChoiceForm& list) {
        QStringList codes;
        for (int i = 0; i < list.DBListViewer()->topLevelItemCount(); ++i)
            codes << list.DBListViewer()->topLevelItem(i)->text(0).trimmed();
        return codes;
    }
    // Sets the current item and the selection, the same two things the send test clears to get a
    // list without a letter. The ASSERT leaves only this function when the code is not found; the
    // calling test carries on.
    static void Select(TAutoLetterChoiceForm& list, const QString& code) {
        QTreeWidgetItem* item = list.DBListViewer()->FindCaption(code);
        ASSERT_NE(item, nullptr) << code.toStdString();
        list.DBListViewer()->setCurrentItem(item);
        item->setSelected(true);
    }
    // Reads the stored row and not the list's dataset, so it shows what was really written. The
    // letter must exist, as the first row is taken unchecked.
    QDate NextDate(const QString& code) {
        return db_->Rows(QStringLiteral("select NEXT_PRINT_DATE from AUTO_LETTER where AUTO_LETTER_CODE = ?"), {code})
            .at(0)
            .at(0)
            .toDate();
    }
    int Notes() { return db_->Rows("select count(*) from MEMBER_NOTE").at(0).at(0).toInt(); }

    // Holds the letter's source file and the PDF output for one test.
    QTemporaryDir files_;
    QString letter_;
    LetterSqlWriter writer_;
    PrintedLetters host_;
};

}  // namespace

// The rows pin down what each action needs. The document needs a query and a source; the e-mail
// merge needs an address column as well; the message needs query, address column and message text
// but no source. In the third row the source is missing, so document and merge are disabled while
// the message stays enabled. The switches change visibility only: hiding the document hides the
// merge too, and hiding e-mail hides the merge and the message, yet the enabled flags stay true.
TEST(AutoLetterSendActions, FollowTheLetterAndTheHideSwitches) {
    struct Case {
        TAutoLetterFacts facts;
        bool hideDocument, hideEMailMerge, hideEmail;
        // Given as three pairs, visible then enabled, in the order document, e-mail merge,
        // message.
        TAutoLetterSendState expected;
    };
    // facts: query, source, address column, message.
    const Case cases[] = {
        {{true, true, true, true}, false, false, false, {true, true, true, true, true, true}},
        {{false, true, true, true}, false, false, false, {true, false, true, false, true, false}},
        {{true, false, true, true}, false, false, false, {true, false, true, false, true, true}},
        {{true, true, false, true}, false, false, false, {true, true, true, false, true, false}},
        {{true, true, true, false}, false, false, false, {true, true, true, true, true, false}},
        {{true, true, true, true}, true, false, false, {false, true, false, true, true, true}},
        {{true, true, true, true}, false, true, false, {true, true, false, true, true, true}},
        {{true, true, true, true}, false, false, true, {true, true, false, true, false, true}},
    };
    // Counts from 0 and names the failing entry of the table.
    int row = 0;
    for (const Case& c : cases) {
        const TAutoLetterSendState s = AutoLetterSendState(c.facts, c.hideDocument, c.hideEMailMerge, c.hideEmail);
        const TAutoLetterSendState& e = c.expected;
        // Comparing the six flags as tuples needs no comparison operator on the state type and
        // checks them in one expectation.
        EXPECT_EQ(std::tuple(s.DocumentVisible, s.DocumentEnabled, s.EmailMergeVisible, s.EmailMergeEnabled, s.MessageVisible,
                             s.MessageEnabled),
                  std::tuple(e.DocumentVisible, e.DocumentEnabled, e.EmailMergeVisible, e.EmailMergeEnabled, e.MessageVisible,
                             e.MessageEnabled))
            << "row " << row;
        ++row;
    }
}

TEST_F(AutoLetterList, TheFiltersShowTheLettersOfTheTypeAndMergeKind) {
    AddLetter("D_GROUP", "D", "G");
    AddLetter("D_INDIV", "D", "I");
    AddLetter("D_BOTH", "D", "B");
    AddLetter("M_NULL", "M", QVariant());
    AddLetter("M_INDIV", "M", "I");
    TAutoLetterChoiceForm* list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), "Automatic Letters");
    struct Case {
        bool oneType;
        // Used only when oneType is set; otherwise the combo stays disabled and keeps its last
        // choice.
        const char* type;
        int mergeKind;  // 0 Group, 1 Indiv, 2 Both
        QStringList codes;
    };
    const Case cases[] = {
        {false, "", 2, {"D_BOTH", "D_GROUP", "D_INDIV", "M_INDIV", "M_NULL"}},
        {false, "", 0, {"D_BOTH", "D_GROUP", "M_NULL"}},
        {false, "", 1, {"D_BOTH", "D_INDIV", "M_INDIV", "M_NULL"}},
        {true, "D", 2, {"D_BOTH", "D_GROUP", "D_INDIV"}},
        {true, "M", 0, {"M_NULL"}},
        {true, "M", 1, {"M_INDIV", "M_NULL"}},
    };
    for (const Case& c : cases) {
        list->DisplayTypeCheck->setChecked(c.oneType);
        EXPECT_EQ(list->TypeCombo->isEnabled(), c.oneType);
        if (c.oneType) {
            list->TypeCombo->setCurrentIndex(list->TypeCombo->findData(QString::fromLatin1(c.type)));
            // QComboBox sends activated only when a user picks an entry, not on setCurrentIndex,
            // so the test has to emit it.
            emit list->TypeCombo->activated(list->TypeCombo->currentIndex());
        }
        list->MergeTypeGroup->Button(c.mergeKind)->click();
        Settle();
        EXPECT_EQ(Codes(*list), c.codes) << c.type << " " << c.mergeKind;
    }
    // A type code that holds a quote is a value, not SQL.
    list->DisplayTypeCheck->setChecked(true);
    // Pasted between quotes this code would read 'D' or '1'='1', a condition that is true for any
    // letter. Compared as a value it equals no type, so the list is empty, and no database error
    // is shown either.
    list->TypeCombo->addItem(QStringLiteral("odd"), QStringLiteral("D' or '1'='1"));
    list->TypeCombo->setCurrentIndex(list->TypeCombo->count() - 1);
    emit list->TypeCombo->activated(list->TypeCombo->currentIndex());
    Settle();
    EXPECT_TRUE(Codes(*list).isEmpty()) << Codes(*list).join(",").toStdString();
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(AutoLetterList, SendIsOnlyForASelectedLetterAndOffersWhatTheLetterHas) {
    AddLetter("FULL", "D", "B", {}, ", EMAIL_ADDRESS_FIELDNAME, MESSAGE_TEXT", ", 'HOME_E_MAIL', 'Meeting Thursday.'");
    // The next two letters are inserted directly because AddLetter always supplies a query and an
    // existing source file. One has no query; the other has a query but names a file that is never
    // created. Neither has an address column or a message, so all five actions are expected to be
    // disabled for both.
    db_->Exec("insert into AUTO_LETTER (AUTO_LETTER_CODE, DESCRIPTION, SOURCE_FILE) values ('NOQUERY', 'No query', ?)",
              {letter_});
    db_->Exec("insert into AUTO_LETTER (AUTO_LETTER_CODE, DESCRIPTION, SELECT_QUERY, SOURCE_FILE) values ('NOSOURCE', 'x', "
              "'select * from LETTER_PEOPLE', ?)",
              {files_.filePath("missing.rtf")});
    TAutoLetterChoiceForm* list = Open();
    ASSERT_NE(list, nullptr);
    // An item can stay current after the selection is cleared, so both are reset to reach the
    // state without a letter.
    list->DBListViewer()->clearSelection();
    list->DBListViewer()->setCurrentItem(nullptr);
    Settle();
    EXPECT_FALSE(list->SendTB->isEnabled()) << "the menu cannot drop down without a letter";

    Select(*list, "FULL");
    EXPECT_TRUE(list->SendTB->isEnabled());
    // The menu is never dropped down in the test, so the actions are brought up to date by calling
    // this after each selection.
    ASSERT_TRUE(list->UpdateMenu());
    for (QAction* a : {list->EditSourceItem, list->PrintItem, list->PreviewItem, list->EmailMergeItem, list->EmailMessageItem})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    for (const char* code : {"NOQUERY", "NOSOURCE"}) {
        Select(*list, code);
        ASSERT_TRUE(list->UpdateMenu());
        for (QAction* a : {list->EditSourceItem, list->PrintItem, list->PreviewItem, list->EmailMergeItem, list->EmailMessageItem})
            EXPECT_FALSE(a->isEnabled()) << code << " " << a->text().toStdString();
    }
    // The switch shows its effect at the next UpdateMenu. As in the last row of the rules table,
    // it takes away the e-mail merge along with the message and leaves printing visible.
    list->HideEmail = true;
    Select(*list, "FULL");
    ASSERT_TRUE(list->UpdateMenu());
    EXPECT_FALSE(list->EmailMessageItem->isVisible());
    EXPECT_FALSE(list->EmailMergeItem->isVisible());
    EXPECT_TRUE(list->PrintItem->isVisible());

    QImage grab = list->grab().toImage();
    EXPECT_FALSE(grab.isNull());
    // The picture is written and deleted straight away; the check that matters is that the screen
    // could be drawn at all.
    grab.save(QDir::temp().filePath(QStringLiteral("ostrivo-auto-letters.png")));
    QFile::remove(QDir::temp().filePath(QStringLiteral("ostrivo-auto-letters.png")));
}

// The three letters differ only in METHOD: R, N and null. They share a monthly frequency, the
// first day of the month and a next date in January 2020, so any difference in the dates
// afterwards comes from METHOD.
TEST_F(AutoLetterList, PrintingMovesTheNextDateOfAReminderLetterOnly) {
    const QString fields = QStringLiteral(", METHOD, FREQUENCY, REMINDER_DAY, NEXT_PRINT_DATE");
    AddLetter("REMIND", "D", "B", {}, fields, QStringLiteral(", 'R', 'M', 'First', '2020-01-01'"));
    AddLetter("NONE", "D", "B", {}, fields, QStringLiteral(", 'N', 'M', 'First', '2020-01-01'"));
    AddLetter("EMPTY", "D", "B", {}, fields, QStringLiteral(", null, 'M', 'First', '2020-01-01'"));
    TAutoLetterChoiceForm* list = Open();
    ASSERT_NE(list, nullptr);
    for (const char* code : {"REMIND", "NONE", "EMPTY"}) {
        Select(*list, code);
        list->UpdateMenu();
        list->PrintItem->trigger();
        Settle();
    }
    // All three must really have been printed, or the two unchanged dates below would prove
    // nothing.
    EXPECT_EQ(host_.printed.size(), 3) << TakeMessages().join(" | ").toStdString();
    const QDate moved = NextDate("REMIND");
    // The old date is years back, so adding a single month, to 1 February 2020, would fail here:
    // the date has to move past today. Printed on 15 March it becomes 1 April, within the limit of
    // 15 April. Printed on 1 March it becomes 1 April too, which is exactly the limit, hence the
    // "less or equal" below.
    EXPECT_GT(moved, QDate::currentDate());
    EXPECT_EQ(moved.day(), 1);
    EXPECT_LE(moved, QDate::currentDate().addMonths(1));
    EXPECT_EQ(NextDate("NONE"), QDate(2020, 1, 1));
    EXPECT_EQ(NextDate("EMPTY"), QDate(2020, 1, 1));
    // A preview is no print: the date stays.
    Select(*list, "REMIND");
    list->UpdateMenu();
    list->PreviewItem->trigger();
    Settle();
    EXPECT_EQ(NextDate("REMIND"), moved);
}

// The letter is complete apart from its result: the query is valid and address and message are
// set, but nobody has that name. What stops the actions is therefore the empty result and not a
// disabled menu item.
TEST_F(AutoLetterList, AQueryWithoutRowsStopsEveryAction) {
    AddLetter("NOBODY", "D", "B", QStringLiteral("select * from LETTER_PEOPLE where NAME = 'Nobody'"),
              ", EMAIL_ADDRESS_FIELDNAME, MESSAGE_TEXT", ", 'HOME_E_MAIL', 'Hello'");
    TAutoLetterChoiceForm* list = Open();
    ASSERT_NE(list, nullptr);
    Select(*list, "NOBODY");
    // Called directly, the exception reaches the test. Even the option that merges nothing has to
    // throw, so the check for rows comes before the options part ways.
    for (TfmsMergeOptions option : {fmsNoMerge, fmsPreview, fmsPrint, fmsEmail})
        EXPECT_THROW(list->RunLetter(option), ENoRecordsInQuery) << option;
    EXPECT_THROW(list->SendMessageToAll(), ENoRecordsInQuery);
    // Through the menu the message is shown, and nothing is printed or opened.
    list->UpdateMenu();
    list->PrintItem->trigger();
    Settle();
    EXPECT_TRUE(TakeMessages().join(" | ").contains("returns no records"));
    // Nothing empties these lists during the test, so they also cover the direct calls to
    // RunLetter and SendMessageToAll above.
    EXPECT_TRUE(host_.printed.isEmpty());
    EXPECT_TRUE(host_.opened.isEmpty());
}

// This letter has CREATE_NOTE set, and the e-mail merge writes a note for each mail as it goes.
// Asking afterwards would offer to write the same notes again.
TEST_F(AutoLetterList, CreateNotesIsAskedOnlyWhenTheEmailRunWroteNone) {
    AddLetter("MAIL", "D", "B", {}, ", EMAIL_ADDRESS_FIELDNAME, EMAIL_SUBJECT_LINE, EMAIL_AS_ATTACHMENT, CREATE_NOTE, NOTE_TEXT",
              ", 'HOME_E_MAIL', 'Your dues', 'T', 'T', 'By mail.'");
    TAutoLetterChoiceForm* list = Open();
    ASSERT_NE(list, nullptr) << TakeMessages().join(" | ").toStdString();
    TLocalSmtpServer server{TSmtpServerOptions{}};
    ASSERT_TRUE(server.Started()) << server.Error().toStdString();
    TMergeProcessForm* merge = list->MergeForm();
    ASSERT_NE(merge, nullptr);
    const int port = server.Port();
    // Lets the mails go without being shown to anyone, as no host is installed here to answer for
    // the user.
    merge->DefaultAllowUserEdit = false;
    // The port is captured by value because the merge form keeps the factory after the local
    // server has gone.
    merge->EmailFormFactory = [port] { return std::make_unique<TServerForm>(port); };
    Select(*list, "MAIL");
    list->UpdateMenu();
    list->EmailMergeItem->trigger();
    Settle();
    server.WaitForMails(2);
    // Counted after the wait, so both a missing mail and an extra one fail the test.
    EXPECT_EQ(server.Mails().size(), 2u);
    const QStringList messages = TakeMessages();
    EXPECT_FALSE(messages.contains("Create Notes?")) << messages.join(" | ").toStdString();
    // Two people, two mails, two notes. A second round of notes would make it four.
    EXPECT_EQ(Notes(), 2) << "one note per mail, written once";
}

// Unlike the merge, which sends one mail per person, this action sends a single mail to all
// addresses. The host's counter shows that it was put before the user once, and the notes come
// only from the answer to the question.
TEST_F(AutoLetterList, TheMessageGoesToEveryAddressAndTheNotesFollowTheAnswer) {
    AddLetter("NEWS", "D", "B", {}, ", EMAIL_ADDRESS_FIELDNAME, EMAIL_SUBJECT_LINE, CREATE_NOTE, NOTE_TEXT, MESSAGE_TEXT",
              ", 'HOME_E_MAIL', 'Meeting', 'T', 'Told.', 'The meeting is on Thursday.'");
    TAutoLetterChoiceForm* list = Open();
    ASSERT_NE(list, nullptr) << TakeMessages().join(" | ").toStdString();
    TLocalSmtpServer server{TSmtpServerOptions{}};
    ASSERT_TRUE(server.Started()) << server.Error().toStdString();
    TMergeProcessForm* merge = list->MergeForm();
    ASSERT_NE(merge, nullptr);
    const int port = server.Port();
    merge->EmailFormFactory = [port] { return std::make_unique<TServerForm>(port); };
    // Shared with the merge form, so the test can still read the counter after the run.
    auto host = std::make_shared<TSendingHost>();
    merge->EmailFormHost = host;
    Select(*list, "NEWS");
    ASSERT_TRUE(list->UpdateMenu());
    ASSERT_TRUE(list->EmailMessageItem->isEnabled());
    // Set explicitly, since the test depends on the question about notes being asked.
    list->HideNotes = false;
    list->EmailMessageItem->trigger();
    Settle();
    const std::vector<TStoredMail> mails = server.WaitForMails(1);
    ASSERT_EQ(mails.size(), 1u) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(host->shown, 1) << "the message may be edited before it goes";
    // These are the addresses the mail was delivered to. The To header is looked at separately
    // below, because it is the part every recipient can read and must not give away a member's
    // address.
    EXPECT_TRUE(mails[0].recipients.contains("smith@example.org") && mails[0].recipients.contains("jones@example.org"))
        << "one mail, both members as its blind recipients: " << mails[0].recipients.join(",").toStdString();
    EXPECT_TRUE(mails[0].Header("To").isEmpty() || !mails[0].Header("To").contains("smith@example.org"))
        << mails[0].Header("To").toStdString();
    const QStringList messages = TakeMessages();
    // The message run writes no notes of its own: the question is asked, and Yes writes one a member.
    EXPECT_TRUE(messages.contains("Create Notes?")) << messages.join(" | ").toStdString();
    EXPECT_EQ(Notes(), 2);
    // The note carries the description that AddLetter built, "NEWS letter", and the text before it
    // shows that the notes belong to the e-mail run.
    EXPECT_EQ(db_->Rows("select count(*) from MEMBER_NOTE where NOTE starting with 'Email sent: NEWS letter.'").at(0).at(0).toInt(), 2);
}

TEST_F(AutoLetterList, ADatabaseWithoutTheTableOrAColumnOpensNothingAndChangesNothing) {
    // Joins the number of tables and the number of columns from Firebird's system tables into one
    // string, such as "60/700", so that a change in either makes the two readings differ.
    const char* catalogue = "select (select count(*) from RDB$RELATIONS) || '/' || (select count(*) from RDB$RELATION_FIELDS) "
                            "from RDB$DATABASE";
    db_->Exec("alter table AUTO_LETTER drop RECIPIENTS");
    // Taken after the column is dropped, because the incomplete database is the state that has to
    // survive.
    const QString before = db_->Rows(catalogue).at(0).at(0).toString();
    // Started step by step and not through Open, which expects the form to appear.
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("snipe-Column-2")));
    TakeMessages();
    LettersOnThePdfPrinter();
    Item("AutoLetters1")->trigger();
    Settle();
    EXPECT_EQ(TFormUtility::GetForm(QStringLiteral("TAutoLetterChoiceForm")), nullptr);
    const QStringList messages = TakeMessages();
    // Exactly one message: the missing column is reported once, with no further errors following
    // from it.
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].contains("The column RECIPIENTS of the table AUTO_LETTER is missing")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("Database maintenance"));
    // The window is stopped before the second reading, so anything done to the tables on closing
    // would be noticed as well.
    Stop();
    EXPECT_EQ(db_->Rows(catalogue).at(0).at(0).toString(), before) << "no table or column was added";
}

// Here the whole table is gone, and the message has to name the table and not one of its columns.
TEST_F(AutoLetterList, ADatabaseWithoutTheTableSaysSo) {
    db_->Exec("drop table AUTO_LETTER");
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("snipe-Column-2")));
    TakeMessages();
    LettersOnThePdfPrinter();
    Item("AutoLetters1")->trigger();
    Settle();
    EXPECT_EQ(TFormUtility::GetForm(QStringLiteral("TAutoLetterChoiceForm")), nullptr);
    const QStringList messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].startsWith("The table AUTO_LETTER is missing from this database.")) << messages[0].toStdString();
    Stop();
    // The table must still be absent, so opening the screen did not create it.
    EXPECT_EQ(db_->Rows("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'AUTO_LETTER'").at(0).at(0).toInt(), 0);
}

namespace {

// The list in the layout check, opened from the main window on letters with long texts.
class AutoLetterScreenStage : public AutoLetterList {
public:
    using AutoLetterList::AddLetter;
    using AutoLetterList::Open;
    using AutoLetterList::Select;
    using AutoLetterList::Settle;
};

using TAutoLetterScreenCase = TFixtureScreenCase<AutoLetterScreenStage>;

// Each entry has a name and a function that adds its letters, opens the screen and passes the
// widget to inspect while it is still open. The functions are not members of the fixture, which is
// why the stage class makes the protected helpers public. A failed start is reported inside Open,
// so a null screen is simply not inspected.
const TAutoLetterScreenCase kAutoLetterScreens[] = {
    {"AutoLetterList",
     [](AutoLetterScreenStage& stage, const TInspectScreen& inspect) {
         stage.AddLetter(QStringLiteral("DUES REMINDER SIX MONTHS BEHIND"), QStringLiteral("D"), QStringLiteral("G"));
         stage.AddLetter(QStringLiteral("WELCOME"), QStringLiteral("M"), QStringLiteral("B"));
         if (QWidget* screen = stage.Open())
             inspect(screen);
     }},
    {"AutoLetterEditor",
     [](AutoLetterScreenStage& stage, const TInspectScreen& inspect) {
         stage.AddLetter(QStringLiteral("DUES REMINDER SIX MONTHS BEHIND"), QStringLiteral("D"), QStringLiteral("G"));
         // The shared fixture registers only the list and the merge form. The editor class is
         // added here and removed at the end of the function, also when Open returned null.
         RegisterFormClass<TAutoLetterEditForm>();
         if (auto* list = stage.Open()) {
             AutoLetterScreenStage::Select(*list, QStringLiteral("DUES REMINDER SIX MONTHS BEHIND"));
             list->DBListViewer()->OpenDetailForm();
             AutoLetterScreenStage::Settle();
             auto* editor = qobject_cast<TAutoLetterEditForm*>(list->DBListViewer()->DetailForm());
             // An ASSERT would return at once and skip the unregistering below, so this is an
             // EXPECT followed by a null check.
             EXPECT_NE(editor, nullptr);
             if (editor)
                 inspect(editor);
         }
         UnregisterFormClass(QStringLiteral("TAutoLetterEditForm"));
     }},
};

class AutoLetterScreens : public AutoLetterScreenStage, public ::testing::WithParamInterface<TAutoLetterScreenCase> {};

// The test object is itself the stage the case's function works on, so SetUp and TearDown run
// around each entry.
TEST_P(AutoLetterScreens, FitTheirTextAndRights) { RunFixtureScreenCase<AutoLetterScreenStage>(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, AutoLetterScreens, ::testing::ValuesIn(kAutoLetterScreens), ScreenCaseName());

}  // namespace

#include "comms/screens/HTMLPreview.h"
#include "support/LocalResponder.h"

// The page asks for a style sheet and an image over HTTP and for an image from the local disk. The
// responder would answer any request, so an empty request list means that nothing was asked for,
// not that something failed.
TEST(HTMLPreview, ShowsTheTextRunsNoScriptAndFetchesNothing) {
    TLocalResponder responder;
    responder.Reply(TScriptedReply(200, QStringLiteral("image/png"), QByteArray("x")));
    const QString root = responder.Root();
    THTMLPreviewForm preview;
    preview.LoadHTML(QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1/style.css\"></head><body>"
                                    "<p>Dues are due on <b>Friday</b>.</p><script>document.write('SCRIPTRAN');</script>"
                                    "<img src=\"%1/pixel.png\"><img src=\"file:///etc/hostname\"></body></html>")
                         .arg(root));
    preview.show();
    QApplication::processEvents();
    // The word would turn up here if the script ran, and also if its source were shown as ordinary
    // text.
    const QString shown = preview.Browser->toPlainText();
    EXPECT_TRUE(shown.contains("Dues are due on Friday.")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("SCRIPTRAN"));
    EXPECT_EQ(preview.HTMLStream.left(6), "<html>");
    // Gives a request that was started late time to reach the responder before the requests are
    // counted.
    QThread::msleep(200);
    QApplication::processEvents();
    EXPECT_TRUE(responder.Requests().empty()) << "the responder was asked " << responder.Requests().size() << " times";
    EXPECT_GE(preview.Browser->RefusedResources, 1);
    // A link is not followed.
    EXPECT_FALSE(preview.Browser->openLinks());
    EXPECT_FALSE(preview.Browser->openExternalLinks());
}

// --- "Edit Communication"

#include "comms/screens/AutoLetterEditRules.h"
#include "components/edits/DBPictureEdit.h"
#include "db/datasets/tvnSQLDataset.h"

#include <QPushButton>
#include <QTabWidget>

// A letter needs a code, and either a query file or a custom query. Code and query made of blanks
// count as empty, as the second and third rows show, and the problems are reported with the code
// first.
TEST(AutoLetterEditRules, TheProblemsThatKeepALetterFromBeingSaved) {
    const QString head = QStringLiteral("To save this record, the following problems must be corrected:");
    // Each problem brings its own blank line in front, so the full message is the heading with the
    // problems simply joined on.
    const QString noCode = QStringLiteral("\r\n\r\n-- A Code is required.");
    const QString noQuery = QStringLiteral("\r\n\r\n-- A Query File must chosen or a Custom Query must be entered.");
    struct Case {
        TAutoLetterEditFacts facts;
        QString message;
        bool valid;
    };
    const Case cases[] = {
        {{"", "members.mpq", ""}, head + noCode, false},
        {{"  ", "", "select * from MEMBER"}, head + noCode, false},
        {{"DUES", "", "  "}, head + noQuery, false},
        {{"", "", ""}, head + noCode + noQuery, false},
        {{"DUES", "members.mpq", ""}, head, true},
        {{"DUES", "", "select * from MEMBER"}, head, true},
    };
    for (const Case& c : cases) {
        const QStringList problems = AutoLetterProblems(c.facts);
        // Whether the letter is valid is read from the list of problems. The message is no guide:
        // for a valid letter it still holds the heading.
        EXPECT_EQ(problems.isEmpty(), c.valid) << c.facts.Code.toStdString();
        EXPECT_EQ(AutoLetterProblemMessage(problems), c.message) << c.facts.Code.toStdString();
    }
}

// StoredSourceName shortens a path only when the file lies directly in the letter folder.
// "old/dues.rtf" below that folder keeps its full path, as does a file from elsewhere.
// FullSourceName goes the other way: a bare name gets the folder in front and a full path is left
// alone.
TEST(AutoLetterEditRules, SourceNamesAndNewDocumentNames) {
    const QString folder = QStringLiteral("/srv/union/Letters/");
    struct Stored {
        QString chosen, stored;
    };
    const Stored stored[] = {
        {"/srv/union/Letters/dues.rtf", "dues.rtf"},
        {"/SRV/Union/letters/dues.rtf", "dues.rtf"},  // the folder's letter case does not matter
        {"/srv/union/Letters/old/dues.rtf", "/srv/union/Letters/old/dues.rtf"},
        {"/home/clerk/dues.rtf", "/home/clerk/dues.rtf"},
    };
    for (const Stored& s : stored)
        EXPECT_EQ(StoredSourceName(s.chosen, folder), s.stored) << s.chosen.toStdString();
    EXPECT_EQ(FullSourceName(QStringLiteral("dues.rtf"), folder), folder + "dues.rtf");
    EXPECT_EQ(FullSourceName(QStringLiteral("/home/clerk/dues.rtf"), folder), "/home/clerk/dues.rtf");
    EXPECT_EQ(QualifyDirectory(QStringLiteral("/srv/letters")), "/srv/letters/");
    EXPECT_EQ(QualifyDirectory(QStringLiteral("/srv/letters/")), "/srv/letters/");
    // An empty folder must stay empty; with a separator added it would become "/", the root
    // directory.
    EXPECT_EQ(QualifyDirectory(QString()), "");
    EXPECT_EQ(NewDocumentName(QStringLiteral("dues notice"), IMergeProcess::mmRTF), "dues notice.rtf");
    EXPECT_EQ(NewDocumentName(QStringLiteral("dues notice"), IMergeProcess::mmWord), "dues notice.doc");
    // A name that already has an extension keeps it, even when it is not the one belonging to the
    // merge format.
    EXPECT_EQ(NewDocumentName(QStringLiteral("dues notice.txt"), IMergeProcess::mmRTF), "dues notice.txt");
}

namespace {

class AutoLetterEditor : public AutoLetterList {
protected:
    void SetUp() override {
        AutoLetterList::SetUp();
        RegisterFormClass<TAutoLetterEditForm>();
    }
    void TearDown() override {
        // The editor may still be open, so the window is stopped before its class is unregistered.
        // The base TearDown calls Stop once more.
        Stop();
        UnregisterFormClass(QStringLiteral("TAutoLetterEditForm"));
        AutoLetterList::TearDown();
    }
    // The editor from the list's Add (no code) or Edit of the letter.
    TAutoLetterEditForm* Editor(TAutoLetterChoiceForm& list, const QString& code = {}) {
        TtvnDBListView* view = list.DBListViewer();
        if (code.isEmpty()) {
            view->AddNewDetail();
        } else {
            Select(list, code);
            view->OpenDetailForm();
        }
        Settle();
        // The cast gives null both when no detail form is open and when it is of another class.
        // The messages collected so far are added to the failure to show why, and callers still
        // have to check for null.
        auto* editor = qobject_cast<TAutoLetterEditForm*>(view->DetailForm());
        EXPECT_NE(editor, nullptr) << TakeMessages().join(" | ").toStdString();
        return editor;
    }
    // Reads the list's dataset, so it also shows a value that has not been saved yet. Tests of the
    // stored row query the database instead.
    QString Field(TAutoLetterChoiceForm& list, const char* name) {
        return list.AutoLetterSDS().FieldByName(QString::fromLatin1(name))->AsString();
    }
};

}  // namespace

TEST_F(AutoLetterEditor, ClosingANewLetterWithoutCodeOrQueryNamesBothProblemsAndCancelDropsIt) {
    TAutoLetterChoiceForm* list = Open();
    ASSERT_NE(list, nullptr);
    const QStringList before = Codes(*list);
    TAutoLetterEditForm* editor = Editor(*list);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "Edit Communication");
    editor->DescriptionEdit->setText(QStringLiteral("Welcome"));
    // Written to the field too, so the new row holds a change whatever the edit control passes on.
    list->AutoLetterSDS().FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("Welcome"));
    TakeMessages();
    // "Yes" keeps the editor open on the row.
    TDialogTestHook::Push(mrYes);
    // The answer had to be queued beforehand, because the dialog is asked and answered within this
    // call.
    editor->BitBtn2Click();
    Settle();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->MessageStr, "To save this record, the following problems must be corrected:\r\n\r\n-- A Code is required."
                                  "\r\n\r\n-- A Query File must chosen or a Custom Query must be entered.");
    const auto& shown = TDialogTestHook::Shown();
    ASSERT_FALSE(shown.empty());
    // The dialog shows the stored problem text with the question added, and MessageStr itself
    // stays without the question.
    EXPECT_EQ(shown.back().text, editor->MessageStr + "\r\n\r\nDo you want to fix these problems or cancel changes?");
    EXPECT_TRUE(list->AutoLetterSDS().IsEditing());
    // "Cancel" drops the new row and closes.
    editor->IsClosed = false;
    TDialogTestHook::Push(mrCancel);
    editor->BitBtn2Click();
    Settle();
    EXPECT_FALSE(editor->isVisible());
    // Compared with the number of letters listed at the start, so the cancelled row never reached
    // the table.
    EXPECT_EQ(db_->Rows("select count(*) from AUTO_LETTER").at(0).at(0).toInt(), before.size());
}

TEST_F(AutoLetterEditor, SendMessageWithoutACodeShowsTheBasicPageAndSendsNothing) {
    TAutoLetterChoiceForm* list = Open();
    ASSERT_NE(list, nullptr);
    TAutoLetterEditForm* editor = Editor(*list);
    ASSERT_NE(editor, nullptr);
    // Counts how many mail forms are made. It has to stay 0, so the port given to the form below
    // is never used.
    int mailForms = 0;
    list->MergeForm()->EmailFormFactory = [&mailForms] {
        ++mailForms;
        return std::make_unique<TServerForm>(1);
    };
    ASSERT_TRUE(editor->PageControl1()->isTabVisible(editor->PageControl1()->indexOf(editor->EmailSheet)));
    // Starting on the e-mail page makes the later check meaningful: the button has to bring the
    // basic page to the front itself.
    editor->PageControl1()->setCurrentWidget(editor->EmailSheet);
    TakeMessages();
    editor->SendMessageButton->click();
    Settle();
    EXPECT_EQ(TakeMessages(), QStringList{"You must enter a code/name for this item"});
    EXPECT_EQ(editor->PageControl1()->currentWidget(), editor->BasicSheet());
    EXPECT_EQ(mailForms, 0);
    // Drops the unfinished row, so that stopping the window in TearDown does not meet a letter
    // that cannot be saved.
    list->AutoLetterSDS().Cancel();
}

TEST_F(AutoLetterEditor, ASourceInTheDocumentFolderIsStoredBareAnotherWithItsPath) {
    AddLetter(QStringLiteral("DUES"), QStringLiteral("D"), QStringLiteral("G"));
    QTemporaryDir elsewhere;
    TAutoLetterChoiceForm* list = Open();
    ASSERT_NE(list, nullptr);
    TAutoLetterEditForm* editor = Editor(*list, QStringLiteral("DUES"));
    ASSERT_NE(editor, nullptr);
    // The main window's letter folder, with its separator.
    ASSERT_FALSE(editor->DocumentDirectory.isEmpty());
    EXPECT_TRUE(editor->DocumentDirectory.endsWith(u'/'));
    const QString inFolder = editor->DocumentDirectory + QStringLiteral("welcome.rtf");
    // Both files are called welcome.rtf, so only the folder can decide between the bare name and
    // the full path.
    const QString outside = elsewhere.filePath(QStringLiteral("welcome.rtf"));
    // Each round sets the file dialog's answer and then clicks Browse. The outside path comes
    // last, so it is the value still in the field when the editor is closed, and the one the final
    // query expects.
    for (const auto& [chosen, stored] : {std::pair{inFolder, QStringLiteral("welcome.rtf")}, {outside, outside}}) {
        fileAnswer_ = chosen;
        editor->SourceBrowseButton->click();
        EXPECT_EQ(Field(*list, "SOURCE_FILE"), stored);
    }
    EXPECT_TRUE(fileRequests_.contains("Choose an existing letter file"));
    // The destination keeps only the name.
    fileAnswer_ = outside;
    editor->DestinationBrowseButton->click();
    EXPECT_EQ(Field(*list, "DESTINATION_FILE"), "welcome.rtf");
    editor->BitBtn2Click();
    Settle();
    EXPECT_EQ(db_->Rows("select SOURCE_FILE from AUTO_LETTER where AUTO_LETTER_CODE = 'DUES'").at(0).at(0).toString(), outside);
}

// The click is made twice, first with the input cancelled and then with a name. Only the second
// changes the field, and "dues notice", having no extension, is stored as "dues notice.rtf".
TEST_F(AutoLetterEditor, NewAsksTheDocumentNameAndAddsTheExtension) {
    TAutoLetterChoiceForm* list = Open();
    ASSERT_NE(list, nullptr);
    TAutoLetterEditForm* editor = Editor(*list);
    ASSERT_NE(editor, nullptr);
    // Cancelling the name changes nothing.
    TDialogTestHook::PushInputCancel();
    editor->SourceNewButton->click();
    EXPECT_EQ(Field(*list, "SOURCE_FILE"), "");
    TDialogTestHook::PushInput(QStringLiteral("dues notice"));
    editor->SourceNewButton->click();
    Settle();
    EXPECT_EQ(Field(*list, "SOURCE_FILE"), "dues notice.rtf");
    const auto& shown = TDialogTestHook::Shown();
    // Other dialogs may have been shown as well, so the first input request is searched for. That
    // is the cancelled one, which asks the same question.
    const auto asked = std::find_if(shown.begin(), shown.end(), [](const TDialogRequest& r) { return r.kind == TDialogKind::Input; });
    ASSERT_NE(asked, shown.end());
    EXPECT_EQ(asked->caption, "Form Letter Document");
    EXPECT_EQ(asked->text, "Enter document file name:");
    // Without a query the document cannot be edited over merge data, and says so.
    EXPECT_TRUE(TakeMessages().contains("Query File or Custom Query is required for editing the merge document."));
    list->AutoLetterSDS().Cancel();
}

TEST_F(AutoLetterEditor, TheHtmlPreviewShowsTheMessageAndFetchesNothing) {
    TLocalResponder responder;
    responder.Reply(TScriptedReply(200, QStringLiteral("image/png"), QByteArray("x")));
    // The message is put into the SQL text, which is why the quotes around SCRIPTRAN are doubled.
    // The stored text has single ones.
    AddLetter(QStringLiteral("NEWS"), QStringLiteral("M"), QStringLiteral("B"), {}, QStringLiteral(", MESSAGE_TEXT"),
              QStringLiteral(", '<p>Meeting on <b>Friday</b>.</p><script>document.write(''SCRIPTRAN'');</script>"
                             "<img src=\"") + responder.Root() + QStringLiteral("/pixel.png\">'"));
    TAutoLetterChoiceForm* list = Open();
    ASSERT_NE(list, nullptr);
    TAutoLetterEditForm* editor = Editor(*list, QStringLiteral("NEWS"));
    ASSERT_NE(editor, nullptr);
    // isHidden tells whether the button itself was hidden. isVisible would also be false merely
    // because the button's page is not in front.
    EXPECT_TRUE(editor->PreviewButton->isHidden());
    editor->AsHTMLCheck->setChecked(true);
    EXPECT_FALSE(editor->PreviewButton->isHidden());
    QString shownText;
    // Takes the place of showing the preview to a user. The text is read inside the callback,
    // where the reference to the form is sure to be valid.
    editor->ShowPreview = [&](THTMLPreviewForm& preview) {
        preview.show();
        QApplication::processEvents();
        shownText = preview.Browser->toPlainText();
    };
    editor->PreviewButton->click();
    QThread::msleep(200);
    QApplication::processEvents();
    EXPECT_TRUE(shownText.contains("Meeting on Friday.")) << shownText.toStdString();
    EXPECT_FALSE(shownText.contains("SCRIPTRAN"));
    EXPECT_TRUE(responder.Requests().empty()) << "the responder was asked " << responder.Requests().size() << " times";
}

// The sender works from the saved letter, so the button has to save a pending edit before it
// sends. The changed subject is looked for in both places, in the mail that arrived and in the
// stored row.
TEST_F(AutoLetterEditor, SendMessageSavesTheRowThenSendsOneMailToEveryAddress) {
    AddLetter("NEWS", "D", "B", {}, ", EMAIL_ADDRESS_FIELDNAME, EMAIL_SUBJECT_LINE, MESSAGE_TEXT",
              ", 'HOME_E_MAIL', 'Meeting', 'The meeting is on Thursday.'");
    TAutoLetterChoiceForm* list = Open();
    ASSERT_NE(list, nullptr);
    TLocalSmtpServer server{TSmtpServerOptions{}};
    ASSERT_TRUE(server.Started()) << server.Error().toStdString();
    TMergeProcessForm* merge = list->MergeForm();
    ASSERT_NE(merge, nullptr);
    const int port = server.Port();
    merge->EmailFormFactory = [port] { return std::make_unique<TServerForm>(port); };
    merge->EmailFormHost = std::make_shared<TSendingHost>();
    TAutoLetterEditForm* editor = Editor(*list, QStringLiteral("NEWS"));
    ASSERT_NE(editor, nullptr);
    // An edit not yet saved is what goes.
    list->AutoLetterSDS().Edit();
    // The row is left in edit state without a save, so the old subject "Meeting" would go out if
    // the button skipped that step.
    list->AutoLetterSDS().FieldByName(QStringLiteral("EMAIL_SUBJECT_LINE"))->SetAsString(QStringLiteral("Meeting moved"));
    editor->SendMessageButton->click();
    Settle();
    const std::vector<TStoredMail> mails = server.WaitForMails(1);
    ASSERT_EQ(mails.size(), 1u) << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(mails[0].recipients.contains("smith@example.org") && mails[0].recipients.contains("jones@example.org"));
    EXPECT_TRUE(mails[0].Header("Subject").contains("Meeting moved")) << mails[0].Header("Subject").toStdString();
    EXPECT_EQ(db_->Rows("select EMAIL_SUBJECT_LINE from AUTO_LETTER where AUTO_LETTER_CODE = 'NEWS'").at(0).at(0).toString(),
              "Meeting moved");
}
