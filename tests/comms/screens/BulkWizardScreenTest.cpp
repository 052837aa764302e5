// The bulk message wizard from the running main window on a real database: its pages over the
// person's working copy, the template choices, the recipients page, the text counter, saving as a
// template, the sends (text through the communications service, e-mail through the merge form), the
// road from "Bulk Text" to a text at the relay and the saved template in "Automatic Letters", and the
// wizard's pages in the layout check.
#include "comms/forms/CusttvnEmail.h"
#include "comms/forms/MailSettings.h"
#include "comms/framework/CommunicationsService.h"
#include "comms/framework/GatewayProperties.h"
#include "comms/framework/ProgramCommunications.h"
#include "comms/gateways/PushGateway.h"
#include "comms/gateways/SmsGateways.h"
#include "comms/letters/merge/MergeProcess.h"
#include "comms/letters/rtf/RTFReport2.h"
#include "comms/screens/AutoLetterChoice.h"
#include "comms/screens/AutoLetterChoiceWizard.h"
#include "components/printing/tvnPrinter.h"
#include "framework/controls/RadioGroup.h"
#include "framework/controls/tvnDBListView.h"
#include "framework/dialogs/tvnQueryBuilder.h"
#include "framework/registry/FormClassRegistry.h"
#include "platform/http/HttpClient.h"
#include "platform/printing/CurrentPrinter.h"
#include "shell/mainwindow/reports/ReportWriter.h"
#include "shell/support/ServiceEndpoints.h"
#include "support/LocalResponder.h"
#include "support/LocalSmtpServer.h"
#include "support/SelfSignedCertificate.h"
#include "support/screens/FixtureScreenCase.h"
#include "support/shell/MainWindowFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSslSocket>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

using Wizard = TAutoLetterChoiceWizardForm;

// The report writer's SQL of a query file: the file holds the SQL itself.
class FileSqlWriter : public TReportWriter {
public:
    // A query file wins over query text, and a file that cannot be opened gives empty SQL rather
    // than an error. The tests can therefore write a group of recipients as one plain select
    // statement.
    QString SQLFromQueryFields(const QString& queryText, const QString& queryFile, bool) override {
        if (!queryFile.isEmpty()) {
            QFile file(queryFile);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        }
        return queryText;
    }
};

// The query writer's side of the builder, as far as the wizard uses it: a new group is a query of the
// required tables and fields written to its file; the designer is counted and "saves".
class TFileQueryEngine : public IQueryBuilderEngine {
public:
    // The engine keeps a reference to its builder and reads the required tables, fields and folder
    // from it at the time of each call, so the builder has to outlive the engine.
    explicit TFileQueryEngine(TtvnQueryBuilder& builder) : builder_(builder) {}
    // The counters are static because the factory creates engines inside the wizard's code, where
    // a test has no pointer to them. SetUp sets them back to zero for each test.
    static inline int Activations = 0;
    static inline int Made = 0;
    bool Activate(const QString&) override {
        ++Activations;
        return true;
    }
    // The group is built from the first table of the first required entry, with the table name
    // repeated as its alias so that prefixed fields resolve. An entry "Employer,Employer_Office"
    // would give Employer. With the field Member.entity_id and the table Member the file holds
    // "select Member.entity_id from Member Member order by 1". If the file cannot be written,
    // nothing is made.
    bool MakeAndSaveQuery(const QString& fileName) override {
        ++Made;
        QStringList fields;
        for (const QString& field : builder_.RequiredFields)
            fields << field;
        const QString table = builder_.RequiredTables.value(0).split(u',').value(0);
        QFile file(TtvnQueryBuilder::JoinFolder(builder_.QueryFolder, fileName + QStringLiteral(".mpq")));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QStringLiteral("select %1 from %2 %2 order by 1").arg(fields.join(QStringLiteral(", ")), table).toUtf8());
        return false;  // the designer was closed without a save of its own
    }
    QString GetSQLText() override {
        QFile file(builder_.SQLFileName());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void GetSQLStrings(QStringList& lines) override { lines << GetSQLText(); }
    bool TestQuerySQL() override { return true; }

private:
    TtvnQueryBuilder& builder_;
};

// A text gateway that records what it was asked to send and answers "Queued" for each recipient.
class TWizardTestGateway : public TCommunicationsGateway {
    OSTRIVO_GATEWAY_CLASS(TWizardTestGateway, "Wizard Test Texts", cctSMS)
public:
    // What was sent is kept in statics because the object a test creates serves just to produce
    // the XML of the channel row. The service works with a gateway of its own, which the test
    // cannot reach.
    static inline int Sends = 0;
    static inline QStringList Ids, Addresses;
    static inline QString Body;
    QString GatewayNotes() const override { return QString(); }
    // The function returns a reference, so the empty list has to be static to outlive the call.
    const std::vector<TGatewayProperty>& PublishedProperties() const override {
        static const std::vector<TGatewayProperty> none;
        return none;
    }
    void LoadFromXML(const TGatewaySettings&) override {}
    QString GetAsXML() const override {
        return XmlGatewayElement(GetXMLNodeName(), QStringLiteral("SMS"), ClassName(), QString());
    }
    // Ids grow from send to send, while Body and Addresses hold the last send alone. Each
    // recipient gets the status Queued, which the tests later count in COMMUNICATION_LOG, and a
    // key made from its position: k0, k1 and so on.
    void Send(TCommunicationsMessage& message) override {
        ++Sends;
        // A text carries its words as the subject, the body, or both.
        Body = (QStringList{message.MessageSubject(), message.MessageBody()}).join(QString()).trimmed();
        for (int i = 0; i < message.RecipientCount(); ++i) {
            auto& recipient = message.Recipient(i);
            Ids << recipient.Id();
            recipient.SetStatus(QStringLiteral("Queued"));
            recipient.SetReturnedKey(QStringLiteral("k%1").arg(i));
        }
        Addresses = message.RecipientCommaText().split(u',');
    }
};

// A mail form whose settings are the test server's.
class TServerForm : public TCusttvnEmailForm {
public:
    // The port is passed in because it is known once the test's mail server is running. The
    // address is the local machine, so no mail leaves it.
    explicit TServerForm(int port) {
        settings_.mailMethod = MailMethods::SmtpServer;
        settings_.mailHost = QStringLiteral("127.0.0.1");
        settings_.port = port;
        settings_.from = QStringLiteral("office@local.example.org");
    }
    // The override fills the mail component from the fixed settings instead of the stored ones.
    // The flag makes a second call return at once, so settings are applied a single time per form.
    void LoadSettings() override {
        if (FGotDataFromStore)
            return;
        settings_.ApplyTo(*tvnMailMsg);
        FGotDataFromStore = true;
    }

private:
    TMailSettings settings_;
};

// This host stands in for the dialogs around a mail: it accepts the mail as composed, declines the
// offer of settings and drops the notices, so a send runs through without waiting for a person.
struct TSendingHost : IEmailFormHost {
    bool EditMail(TComposedMail&) override { return true; }
    bool OfferSettings(const QString&) override { return false; }
    void Inform(const QString&) override {}
    void ShowError(const QString&) override {}
};

// The tests drive the wizard inside the running program. SetUp prepares classes, options and
// members but starts nothing. The program starts with the first Open or StartProgram, so a test
// can still add templates and channels or take a form class away before that.
class BulkWizard : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        RegisterFormClass<TMergeProcessForm>();
        RegisterFormClass<TAutoLetterChoiceWizardForm>();
        RegisterFormClass<TAutoLetterChoiceForm>();
        RegisterCommunicationsGateway<TWizardTestGateway>();
        TWizardTestGateway::Sends = 0;
        TWizardTestGateway::Ids.clear();
        TWizardTestGateway::Addresses.clear();
        TFileQueryEngine::Activations = TFileQueryEngine::Made = 0;
        // The engine factory and the report writer are set for the whole program, not for this
        // fixture. TearDown has to take them back, above all the writer, which is a member here
        // and is destroyed with the fixture.
        TtvnQueryBuilder::SetEngineFactory([](TtvnQueryBuilder& builder) { return std::make_unique<TFileQueryEngine>(builder); });
        SetReportWriter(&writer_);
        AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("snipe-Column-2"), {});
        db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('MergeDocumentFormat', '1')");
        db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('UseCommunicationsService', 'True')");
        // Two members with different values in each address column are enough to check order and
        // completeness. The query files sort by their address column, so member 1 comes before
        // member 2 in the results.
        const struct {
            int id;
            const char* last;
            const char* mail;
            const char* phone;
        } members[] = {{1, "Able", "ann@members.example.org", "503-555-0001"}, {2, "Baker", "bo@members.example.org", "503-555-0002"}};
        for (const auto& m : members)
            db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, LAST_NAME, HOME_E_MAIL, HOME_MOBILE_PHONE) values (?, ?, ?, ?)"),
                      {m.id, QString::fromLatin1(m.last), QString::fromLatin1(m.mail), QString::fromLatin1(m.phone)});
    }
    // The groups of recipients, in the program's query folder.
    void WriteQueries(const QString& folder) {
        if (!queryFolder_.isEmpty())
            return;
        queryFolder_ = folder;
        QDir().mkpath(folder);
        // The query selects the phone and no member key. The tests that expect the keys 1 and 2 at
        // the gateway depend on this, as it shows that the send adds the key itself.
        WriteQuery(QStringLiteral("phones.mpq"), QStringLiteral("select Member.HOME_MOBILE_PHONE from MEMBER Member order by 1"));
        WriteQuery(QStringLiteral("mails.mpq"), QStringLiteral("select Member.HOME_E_MAIL from MEMBER Member order by 1"));
        WriteQuery(QStringLiteral("nobody.mpq"),
                   QStringLiteral("select Member.HOME_MOBILE_PHONE from MEMBER Member where Member.LAST_NAME = 'Nobody'"));
    }
    // The program and its communications are stopped first, so nothing still runs that could use
    // the engine factory, the report writer or the form classes when they are removed. The base
    // TearDown comes last, as the mirror of SetUp.
    void TearDown() override {
        Stop();
        StopProgramCommunications();
        TtvnQueryBuilder::SetEngineFactory({});
        // "Phone List.mpq" is written by the query engine during a test, not by WriteQueries, but
        // lies in the same folder. An empty folder name is skipped because QDir would take it as
        // the current directory.
        for (const char* name : {"phones.mpq", "mails.mpq", "nobody.mpq", "Phone List.mpq"})
            if (!queryFolder_.isEmpty())
                QFile::remove(QDir(queryFolder_).filePath(QString::fromLatin1(name)));
        SetReportWriter(nullptr);
        for (const char* name : {"TAutoLetterChoiceForm", "TAutoLetterChoiceWizardForm", "TMergeProcessForm"})
            UnregisterFormClass(QString::fromLatin1(name));
        for (const char* name : {"/MergeData.rtf", "/Attachment 1.rtf", "/Attachment 2.rtf"})
            QFile::remove(TMergeProcessForm::TemporaryFolder() + QString::fromLatin1(name));
        MainWindowFixture::TearDown();
    }
    void WriteQuery(const QString& name, const QString& sql) {
        QFile file(QDir(queryFolder_).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sql.toUtf8());
    }
    // A text needs both rows: the channel with the gateway's XML, and the entry that leads the
    // source "Bulk Text" to that channel. The tests add them before they open the wizard.
    void AddTextChannel() {
        TWizardTestGateway gateway;
        db_->Exec(QStringLiteral("insert into COMMUNICATION_CHANNEL values ('Wizard Texts', ?, 'SMS')"), {gateway.AsXML()});
        db_->Exec(QStringLiteral("insert into COMMUNICATION_SOURCE_CHANNEL values ('Bulk Text', 'Wizard Texts')"));
    }
    // The row is inserted directly, so a test can give it a query file that does not exist or
    // another clerk's working copy code. The address column follows the type: home_e_mail for EM
    // and home_mobile_phone for anything else.
    void AddTemplate(const QString& code, const QString& type, const QString& message, const QString& queryFile = "phones.mpq",
                     const QString& subject = {}) {
        db_->Exec(QStringLiteral("insert into AUTO_LETTER (AUTO_LETTER_CODE, DESCRIPTION, AUTO_LETTER_TYPE_CODE, MESSAGE_TEXT, "
                                 "QUERY_FILE, RECIPIENTS, EMAIL_ADDRESS_FIELDNAME, EMAIL_SUBJECT_LINE) values (?, ?, ?, ?, ?, 'M', ?, ?)"),
                  {code, code + QStringLiteral(" description"), type, message, queryFile,
                   type == QLatin1String("EM") ? QStringLiteral("home_e_mail") : QStringLiteral("home_mobile_phone"), subject});
    }
    // A failed start is reported with ADD_FAILURE and false, because the ASSERT macros cannot be
    // used in a function that returns a value. Messages from the start are thrown away, so that a
    // test sees just those it causes.
    bool StartProgram() {
        if (!Start(QStringLiteral("ADMIN1"), QStringLiteral("snipe-Column-2"))) {
            ADD_FAILURE() << "no start: " << TakeMessages().join(" | ").toStdString();
            return false;
        }
        TakeMessages();
        // The job "Form Letters" goes to the PDF printer, and the question for its file is
        // answered with a path in the temporary folder. Without this a merge could reach a real
        // printer or wait for a file dialog.
        Main().PrinterControl->SetPrinterNameForJob(QStringLiteral("Form Letters"), kPdfPrinterName);
        Main().PrinterControl->OnChoosePdfFile = [this](const QString&, const QString&) {
            return files_.filePath(QStringLiteral("Form Letters.pdf"));
        };
        return true;
    }
    // The wizard from its menu item.
    Wizard* Open(const char* item = "BulkSMS1") {
        if (!main_ && !StartProgram())
            return nullptr;
        auto* wizard = qobject_cast<Wizard*>(OpenScreen(item, "TAutoLetterChoiceWizardForm"));
        if (wizard) {
            EXPECT_FALSE(wizard->QueryFolder.isEmpty());
            WriteQueries(wizard->QueryFolder);
            EXPECT_EQ(TakeMessages(), QStringList());
        }
        return wizard;
    }
    // Setting the index from code does not emit activated, which Qt sends just for a choice made
    // by the user. It is emitted by hand here so that the wizard reacts as it would to a click in
    // the list. A missing template ends this helper but not the test that called it.
    static void ChooseTemplate(Wizard& wizard, const QString& code) {
        wizard.ExistingTemplateChoice->click();
        const int index = wizard.TemplateCombo->findText(code);
        ASSERT_GE(index, 0) << code.toStdString();
        wizard.TemplateCombo->setCurrentIndex(index);
        emit wizard.TemplateCombo->activated(index);
    }
    // Settle runs after the click so that work waiting in the event loop is done before the test
    // looks at the page. A test should move with Next and Back rather than click the buttons
    // directly.
    static void Next(Wizard& wizard) {
        wizard.NextButton->click();
        Settle();
    }
    static void Back(Wizard& wizard) {
        wizard.BackButton->click();
        Settle();
    }
    QVariant Column(const QString& code, const char* column) {
        const auto rows = db_->Rows(QStringLiteral("select %1 from AUTO_LETTER where AUTO_LETTER_CODE = ?").arg(QString::fromLatin1(column)),
                                    {code});
        return rows.empty() ? QVariant(QStringLiteral("<no row>")) : rows.at(0).at(0);
    }
    // The query has to return at least one row, which a select count(*) does even on an empty
    // table.
    int Count(const char* sql) { return db_->Rows(QString::fromLatin1(sql)).at(0).at(0).toInt(); }

    QString queryFolder_;
    QTemporaryDir files_;
    FileSqlWriter writer_;
};

}  // namespace

// All four items are opened in one run of the program. The second to fourth therefore find the
// wizard already open and must change its caption, its button and its page, not merely set them at
// creation.
TEST_F(BulkWizard, TheFourMenuItemsOpenTheOneWizardWithTheirType) {
    const struct {
        const char* item;
        const char* caption;
        const char* send;
    } items[] = {{"MergeDocuments1", "Merge Document Wizard", "Create Merge"},
                 {"BulkEmail", "Bulk Email Wizard", "Send Email"},
                 {"BulkSMS1", "Bulk Texting Wizard", "Send Text"},
                 {"BulkPushNotifications1", "Bulk Push Notification Wizard", "Send Push"}};
    Wizard* first = nullptr;
    for (const auto& i : items) {
        Wizard* wizard = Open(i.item);
        ASSERT_NE(wizard, nullptr) << i.item;
        if (!first)
            first = wizard;
        EXPECT_EQ(wizard, first) << "one wizard, brought forward";
        EXPECT_EQ(wizard->windowTitle(), i.caption);
        EXPECT_EQ(wizard->SendButton->text(), i.send);
        EXPECT_EQ(wizard->CurrentPage(), Wizard::wpIntro);
        EXPECT_FALSE(wizard->DBListViewer()->isVisibleTo(wizard)) << "the pages, not the list";
    }
}

// Going forward rebuilds the working copy when the chosen template has changed and leaves it alone
// otherwise. The test goes back twice to the first page: once keeping DUES, where the edit must
// survive, and once choosing MEETING, where the copy must take the new text.
TEST_F(BulkWizard, TheSameTemplateBackAndForthKeepsTheEditsAnotherTemplateRebuildsTheCopy) {
    AddTemplate("DUES", "SMS", "Dues are due.");
    AddTemplate("MEETING", "SMS", "Meeting Thursday.");
    Wizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    const QString working = wizard->WorkingCode();
    EXPECT_EQ(working, "TEMP_ADMIN1");
    ChooseTemplate(*wizard, "DUES");
    Next(*wizard);
    ASSERT_EQ(wizard->CurrentPage(), Wizard::wpRecipients) << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(wizard->ExistingGroupChoice->isChecked());
    EXPECT_EQ(wizard->QueryFileEdit->text(), "phones.mpq");
    Next(*wizard);
    ASSERT_EQ(wizard->CurrentPage(), Wizard::wpMessage) << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(TakeMessages().contains("Do you want to edit this group of recipients before continuing"));
    EXPECT_FALSE(wizard->SubjectEdit->isVisibleTo(wizard)) << "a text has no subject";
    EXPECT_EQ(wizard->MessageEdit->toPlainText(), "Dues are due.");
    wizard->MessageEdit->setPlainText(QStringLiteral("Dues are due Friday."));
    Back(*wizard);
    Back(*wizard);
    ASSERT_EQ(wizard->CurrentPage(), Wizard::wpIntro);
    // The text is read from the table and not from the edit, so it proves that moving back wrote
    // the change to the working copy.
    EXPECT_EQ(Column(working, "MESSAGE_TEXT").toString(), "Dues are due Friday.") << "going back posts the copy";
    Next(*wizard);
    Next(*wizard);
    EXPECT_EQ(wizard->MessageEdit->toPlainText(), "Dues are due Friday.");
    Back(*wizard);
    Back(*wizard);
    ChooseTemplate(*wizard, "MEETING");
    Next(*wizard);
    Next(*wizard);
    EXPECT_EQ(wizard->MessageEdit->toPlainText(), "Meeting Thursday.");
    EXPECT_EQ(Column("DUES", "MESSAGE_TEXT").toString(), "Dues are due.") << "the template itself is never edited";
}

TEST_F(BulkWizard, TheIntroChecksDeletesAndHidesOtherPeoplesWorkingCopies) {
    AddTemplate("DUES", "SMS", "Dues are due.");
    AddTemplate("NEWS", "EM", "Newsletter");
    AddTemplate("TEMP_CLERK2", "SMS", "Pending work of another clerk");
    Wizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    QStringList offered;
    for (int i = 0; i < wizard->TemplateCombo->count(); ++i)
        offered << wizard->TemplateCombo->itemText(i);
    // NEWS is missing because it has another type, and the TEMP_ row because it is a working copy,
    // although its type would fit.
    EXPECT_EQ(offered, QStringList{"DUES"});

    wizard->DeleteTemplateChoice->click();
    wizard->TemplateCombo->setCurrentIndex(-1);
    Next(*wizard);
    EXPECT_EQ(TakeMessages(), QStringList{"Existing template name is required"});
    EXPECT_EQ(wizard->CurrentPage(), Wizard::wpIntro);

    wizard->TemplateCombo->setCurrentIndex(0);
    // No answer is scripted for the question, and the deletion goes ahead. Afterwards the wizard
    // stays on the first page, the list is empty and the choice of an existing template is
    // disabled, since DUES was the one text template on offer.
    Next(*wizard);
    EXPECT_EQ(TakeMessages(), QStringList{"This will delete the DUES template. Do you want to Proceed?"});
    EXPECT_EQ(wizard->CurrentPage(), Wizard::wpIntro);
    EXPECT_EQ(wizard->TemplateCombo->currentText(), "");
    EXPECT_EQ(wizard->TemplateCombo->count(), 0);
    EXPECT_FALSE(wizard->ExistingTemplateChoice->isEnabled());
    EXPECT_EQ(Column("DUES", "MESSAGE_TEXT").toString(), "<no row>");
    EXPECT_EQ(Column("TEMP_CLERK2", "MESSAGE_TEXT").toString(), "Pending work of another clerk");
}

// Changing the kind of recipients changes the address column, and a chosen group is kept just when
// its select list has that column. phones.mpq selects Member.HOME_MOBILE_PHONE, so it goes when
// employers need EmployerOffice.Phone and stays when members are clicked again.
TEST_F(BulkWizard, TheRecipientKindSetsTheAddressColumnAndDropsAGroupWithoutIt) {
    AddTemplate("DUES", "SMS", "Dues are due.");
    Wizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    ChooseTemplate(*wizard, "DUES");
    Next(*wizard);
    ASSERT_EQ(wizard->CurrentPage(), Wizard::wpRecipients);
    // Members' phones are in the group; an employer's office phone is not.
    wizard->RecipientTypeGroup->Button(1)->click();
    EXPECT_EQ(wizard->QueryFileEdit->text(), "");
    EXPECT_EQ(wizard->EditedCopy().AddressField, "EmployerOffice.Phone");
    EXPECT_EQ(wizard->EditedCopy().Recipients, "E");
    wizard->RecipientTypeGroup->Button(0)->click();
    EXPECT_EQ(wizard->EditedCopy().AddressField, "home_mobile_phone");
    // The hook replaces the file dialog and returns a bare name, the form in which a template
    // stores its query file. Going back to members did not bring the dropped group back, so it has
    // to be selected anew.
    wizard->ChooseQueryFile = [](const QString&) { return QStringLiteral("phones.mpq"); };
    wizard->SelectButton->click();
    EXPECT_EQ(wizard->QueryFileEdit->text(), "phones.mpq");
    wizard->RecipientTypeGroup->Button(0)->click();
    EXPECT_EQ(wizard->QueryFileEdit->text(), "phones.mpq") << "a group with the column stays";
    // An existing group must be named.
    wizard->NewGroupChoice->click();
    EXPECT_EQ(wizard->QueryFileEdit->text(), "");
    wizard->ExistingGroupChoice->click();
    // The options for the group and for the kind of recipients are separate sets. Choosing an
    // existing group must clear the new group option and leave the kind at members.
    ASSERT_TRUE(wizard->ExistingGroupChoice->isChecked());
    EXPECT_FALSE(wizard->NewGroupChoice->isChecked());
    EXPECT_EQ(wizard->RecipientTypeGroup->ItemIndex(), 0) << "the kind of recipients is a choice of its own";
    TakeMessages();
    Next(*wizard);
    EXPECT_EQ(TakeMessages(), QStringList{"Existing group of recipients must be selected"}) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(wizard->CurrentPage(), Wizard::wpRecipients);
}

// One character makes the difference: 160 keeps the plain label and 161 switches text, font and
// both colours. The message is set from code, which shows that the counter follows the edit's
// content and not key presses.
TEST_F(BulkWizard, TheTextCounterTurnsBoldWhiteOnRedAbove160Characters) {
    AddTemplate("DUES", "SMS", "Dues are due.");
    Wizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    ChooseTemplate(*wizard, "DUES");
    Next(*wizard);
    Next(*wizard);
    ASSERT_EQ(wizard->CurrentPage(), Wizard::wpMessage);
    ASSERT_TRUE(wizard->CharacterCountLabel->isVisibleTo(wizard));
    wizard->MessageEdit->setPlainText(QString(160, u'x'));
    EXPECT_EQ(wizard->CharacterCountLabel->text(), "Character Count: 160");
    EXPECT_FALSE(wizard->CharacterCountLabel->font().bold());
    EXPECT_NE(wizard->CharacterCountLabel->palette().color(QPalette::Window), QColor(Qt::red));
    wizard->MessageEdit->setPlainText(QString(161, u'x'));
    EXPECT_EQ(wizard->CharacterCountLabel->text(), "Character Count: 161 (Over 160 char limit, 2 text messages/recipient)");
    EXPECT_TRUE(wizard->CharacterCountLabel->font().bold());
    EXPECT_EQ(wizard->CharacterCountLabel->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(wizard->CharacterCountLabel->palette().color(QPalette::WindowText), QColor(Qt::white));
}

TEST_F(BulkWizard, ASendWithoutARecipientsFileGoesBackToTheRecipientsPage) {
    AddTextChannel();
    // gone.mpq is a name for which no file is written. The wizard still reaches the message page
    // with it, because the file is checked when the send is started.
    AddTemplate("DUES", "SMS", "Dues are due.", QStringLiteral("gone.mpq"));
    Wizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    ChooseTemplate(*wizard, "DUES");
    Next(*wizard);
    Next(*wizard);
    ASSERT_EQ(wizard->CurrentPage(), Wizard::wpMessage) << TakeMessages().join(" | ").toStdString();
    TakeMessages();
    wizard->SendButton->click();
    Settle();
    EXPECT_EQ(TakeMessages(), QStringList{"Missing or Invalid Recipients File"});
    EXPECT_EQ(wizard->CurrentPage(), Wizard::wpRecipients);
    EXPECT_EQ(TWizardTestGateway::Sends, 0);
}

TEST_F(BulkWizard, ATextGoesToTheMergeQuerysMembersThroughTheServiceAndIsRecorded) {
    AddTextChannel();
    AddTemplate("DUES", "SMS", "Dues are due Friday.");
    Wizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    // The service must be there before the send, otherwise a failure further down would say
    // nothing about the wizard itself.
    ASSERT_NE(ProgramCommunicationsService(), nullptr);
    ChooseTemplate(*wizard, "DUES");
    Next(*wizard);
    Next(*wizard);
    ASSERT_EQ(wizard->CurrentPage(), Wizard::wpMessage);
    TakeMessages();
    wizard->SendButton->click();
    Settle();
    EXPECT_EQ(TWizardTestGateway::Sends, 1) << TakeMessages().join(" | ").toStdString();
    // The members' keys come from the column the send adds to the query.
    EXPECT_EQ(TWizardTestGateway::Ids, (QStringList{"1", "2"}));
    EXPECT_EQ(TWizardTestGateway::Body, "Dues are due Friday.");
    EXPECT_EQ(Count("select count(*) from COMMUNICATION_BATCH"), 1);
    // The batch stands for the send and the log for its recipients, so one text to two members
    // gives one batch row and two log rows. Their status is the one the test gateway set.
    EXPECT_EQ(Count("select count(*) from COMMUNICATION_LOG where MEMBER_TABLE_ID in (1, 2) and STATUS = 'Queued'"), 2);
    EXPECT_EQ(wizard->CurrentPage(), Wizard::wpSave);
    EXPECT_FALSE(bool(ProgramCommunicationsService()->OnSendStart)) << "the wizard's progress is unhooked after the send";
}

// The file nobody.mpq exists and holds valid SQL, but no member has that name. This is a different
// case from a missing file: the wizard stays on the message page and offers the query for editing
// instead of going back to the recipients.
TEST_F(BulkWizard, AQueryWithoutRowsOffersToEditItAndNothingReachesTheService) {
    AddTextChannel();
    AddTemplate("NOBODY", "SMS", "Nobody gets this.", QStringLiteral("nobody.mpq"));
    Wizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    ChooseTemplate(*wizard, "NOBODY");
    Next(*wizard);
    Next(*wizard);
    ASSERT_EQ(wizard->CurrentPage(), Wizard::wpMessage);
    TakeMessages();
    // Leaving the recipients page also asks about editing the group and may already have opened
    // the designer. The count is therefore compared with its value just before the send and not
    // with zero.
    const int designers = TFileQueryEngine::Activations;
    wizard->SendButton->click();
    Settle();
    EXPECT_EQ(TakeMessages(), QStringList{"No phone numbers were found.  Please edit the query provided and try again.  Do you "
                                          "want to edit the query now?"});
    EXPECT_EQ(TFileQueryEngine::Activations, designers + 1) << "Yes opens the designer on the group";
    EXPECT_EQ(TWizardTestGateway::Sends, 0);
    EXPECT_EQ(Count("select count(*) from COMMUNICATION_BATCH"), 0);
    EXPECT_EQ(wizard->CurrentPage(), Wizard::wpMessage);
}

// E-mail takes another road than a text: the send goes through the merge form, which gets a mail
// form for the local server and a host without dialogs. Both have to be in place before Send is
// clicked.
TEST_F(BulkWizard, AnEmailGoesAsOneMailToEveryMemberBlind) {
    AddTemplate("NEWS", "EM", "The hall is open Saturday.", QStringLiteral("mails.mpq"), QStringLiteral("Hall"));
    ASSERT_TRUE(StartProgram());
    Wizard* wizard = Open("BulkEmail");
    ASSERT_NE(wizard, nullptr);
    TLocalSmtpServer server{TSmtpServerOptions{}};
    ASSERT_TRUE(server.Started()) << server.Error().toStdString();
    auto* merge = qobject_cast<TMergeProcessForm*>(Main().MergeForm());
    ASSERT_NE(merge, nullptr);
    // The port is copied into the factory, so the factory does not depend on the server object
    // when the merge form calls it.
    const int port = server.Port();
    merge->EmailFormFactory = [port] { return std::make_unique<TServerForm>(port); };
    merge->EmailFormHost = std::make_shared<TSendingHost>();
    ChooseTemplate(*wizard, "NEWS");
    Next(*wizard);
    Next(*wizard);
    ASSERT_EQ(wizard->CurrentPage(), Wizard::wpMessage) << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(wizard->AttachmentsButton->isVisibleTo(wizard));
    EXPECT_EQ(wizard->SubjectEdit->text(), "Hall");
    wizard->SendButton->click();
    Settle();
    // The recipients of the stored mail are the addresses handed over in the SMTP dialogue, while
    // To is a header that each receiver can read. A blind recipient is in the first and not in the
    // second, so both are checked.
    const std::vector<TStoredMail> mails = server.WaitForMails(1);
    ASSERT_EQ(mails.size(), 1u) << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(mails[0].recipients.contains("ann@members.example.org") && mails[0].recipients.contains("bo@members.example.org"))
        << mails[0].recipients.join(",").toStdString();
    EXPECT_FALSE(mails[0].Header("To").contains("ann@members.example.org")) << "the members are blind recipients";
    EXPECT_EQ(wizard->CurrentPage(), Wizard::wpSave);
}

// The one Finish button is pressed through all its outcomes: a blank name, the working copy's own
// name, a refused overwrite and an accepted one. The first three must leave the wizard open and
// the stored templates as they were.
TEST_F(BulkWizard, FinishRefusesTheWorkingCopyNameAsksBeforeOverwritingAndDeletesTheCopy) {
    AddTemplate("DUES", "SMS", "Dues are due.");
    AddTemplate("MEETING", "SMS", "Meeting Thursday.");
    Wizard* wizard = Open();
    ASSERT_NE(wizard, nullptr);
    ChooseTemplate(*wizard, "DUES");
    Next(*wizard);
    Next(*wizard);
    wizard->MessageEdit->setPlainText(QStringLiteral("Dues are due Monday."));
    Next(*wizard);
    ASSERT_EQ(wizard->CurrentPage(), Wizard::wpSave) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(wizard->SaveQuestionLabel->text(),
              "Do you want to save this message and settings as a template for future Texting broadcasts?");
    // The name offered is that of the template the copy came from, so saving without typing would
    // overwrite DUES after a question.
    EXPECT_EQ(wizard->SaveNameEdit->text(), "DUES");
    TakeMessages();

    // Blanks alone count as no name.
    wizard->SaveNameEdit->setText(QStringLiteral("  "));
    wizard->FinishButton->click();
    wizard->SaveNameEdit->setText(wizard->WorkingCode());
    wizard->FinishButton->click();
    EXPECT_EQ(TakeMessages(), (QStringList{"Name is required for saving settings",
                                           "The name \"TEMP_ADMIN1\" is not allowed, please select a different name"}));
    // The refused name is selected as a whole, so that the next key typed replaces it.
    EXPECT_EQ(wizard->SaveNameEdit->selectedText(), "TEMP_ADMIN1");

    wizard->SaveNameEdit->setText(QStringLiteral("MEETING"));
    // The pushed answer serves the next question and is used up by it. The later Finish has no
    // scripted answer and goes on to overwrite the template.
    TDialogTestHook::Push(mrNo);
    wizard->FinishButton->click();
    Settle();
    EXPECT_EQ(Column("MEETING", "MESSAGE_TEXT").toString(), "Meeting Thursday.") << "No keeps the template";
    EXPECT_TRUE(wizard->isVisible());
    TakeMessages();

    // The name of an attachment is enough to bring up the longer notice, and the file itself is
    // never created. Without attachments the notice is just "Settings saved."
    wizard->AttachmentStringList = {files_.filePath(QStringLiteral("agenda.pdf"))};
    wizard->FinishButton->click();
    Settle();
    // The messages are taken once into a list because TakeMessages hands them over and leaves none
    // behind, and two of them are compared here in their order.
    const QStringList messages = TakeMessages();
    ASSERT_EQ(messages.size(), 2) << messages.join(" | ").toStdString();
    EXPECT_EQ(messages[0], "Overwrite current settings for MEETING?");
    EXPECT_EQ(messages[1], "Settings saved.  Please note that attachment information is not saved with these settings.  "
                           "Any attached files will need to be re-attached at the time of next usage.");
    EXPECT_EQ(Column("MEETING", "MESSAGE_TEXT").toString(), "Dues are due Monday.");
    EXPECT_EQ(Column("TEMP_ADMIN1", "MESSAGE_TEXT").toString(), "<no row>");
    Settle();
    // The wizard is looked up by its class name, since the old pointer must not be used once the
    // form has closed.
    EXPECT_EQ(TFormUtility::GetForm(QStringLiteral("TAutoLetterChoiceWizardForm")), nullptr) << "the wizard closed";
}

namespace {
// Merged letters are noted here instead of being opened in a viewer, so a test can read the file
// that a person would have seen.
struct OpenedLetters : IRTFReportHost {
    QStringList opened;
    bool OpenFile(const QString& file) override {
        opened << file;
        return true;
    }
    bool PrintFile(const QString&, QString&) override { return true; }
};
}  // namespace

TEST_F(BulkWizard, AMergeFromANewTemplateAsksItsUseAndPreviewsTheMergedLetters) {
    OpenedLetters host;
    // The host is a local object that is set for the whole program, so it has to be taken out
    // again before the test returns.
    SetRTFReportHost(&host);
    const QString letter = files_.filePath(QStringLiteral("hall letter.rtf"));
    {
        // The file lives in a block of its own, so it is closed and its content written before the
        // merge reads it.
        QFile out(letter);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The codes ab and bb are the hexadecimal RTF escapes of the double angle quotes in the
        // ANSI character set. They enclose the name of the merge field, here the member's e-mail
        // column.
        out.write("{\\rtf1\\ansi Write to \\'abHOME_E_MAIL\\'bb.\\par }");
    }
    Wizard* wizard = Open("MergeDocuments1");
    ASSERT_NE(wizard, nullptr);
    Next(*wizard);
    ASSERT_EQ(wizard->CurrentPage(), Wizard::wpRecipients) << TakeMessages().join(" | ").toStdString();
    // A group is a file of the query folder: a typed folder is refused.
    ASSERT_TRUE(wizard->NewGroupChoice->isChecked());
    // The answers are pushed in the order of the questions: first whether the document is for
    // single letters too, then the name of the new group. With the slashes in it the name would
    // lead out of the query folder and is refused.
    TDialogTestHook::Push(mrYes);
    TDialogTestHook::PushInput(QStringLiteral("../elsewhere"));
    Next(*wizard);
    EXPECT_EQ(TakeMessages(), QStringList{"Enter a group name without a folder."});
    const auto& shown = TDialogTestHook::Shown();
    // The question is searched for among the dialogs shown, as it was answered by the script and
    // does not appear in the messages taken above.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const TDialogRequest& r) {
        return r.text == "Do you want this document to be available for printing individual letters from the member form?";
    }));
    // The name is refused before the engine is asked, so no file is made outside the folder.
    EXPECT_EQ(TFileQueryEngine::Made, 0);
    wizard->ChooseQueryFile = [](const QString&) { return QStringLiteral("mails.mpq"); };
    wizard->SelectButton->click();
    Next(*wizard);
    ASSERT_EQ(wizard->CurrentPage(), Wizard::wpMessage) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(Column(wizard->WorkingCode(), "AUTO_LETTER_TYPE_CODE").toString(), "M") << "Yes: a member letter";
    EXPECT_TRUE(wizard->DocumentPanel->isVisibleTo(wizard));
    EXPECT_FALSE(wizard->MessagePanel->isVisibleTo(wizard));
    wizard->SourceFileEdit->setText(letter);
    TakeMessages();
    wizard->SendButton->click();
    Settle();
    // Two members give one merged file, not two. It must contain both addresses in place of the
    // field.
    ASSERT_EQ(host.opened.size(), 1) << TakeMessages().join(" | ").toStdString();
    QFile merged(host.opened[0]);
    ASSERT_TRUE(merged.open(QIODevice::ReadOnly));
    const QByteArray text = merged.readAll();
    EXPECT_TRUE(text.contains("ann@members.example.org") && text.contains("bo@members.example.org")) << text.toStdString();
    ASSERT_EQ(wizard->CurrentPage(), Wizard::wpSave);
    EXPECT_EQ(wizard->SaveQuestionLabel->text(), "Do you want to save this message and settings as a template for future merges?");
    // "No thanks" keeps nothing: the working copy goes.
    wizard->NoThanksChoice->click();
    wizard->FinishButton->click();
    Settle();
    EXPECT_EQ(Column("TEMP_ADMIN1", "SOURCE_FILE").toString(), "<no row>");
    // No template was there at the start and none was saved, so with the working copy deleted the
    // table is empty.
    EXPECT_EQ(Count("select count(*) from AUTO_LETTER"), 0);
    SetRTFReportHost(nullptr);
    QFile::remove(host.opened[0]);
}

TEST_F(BulkWizard, WithoutTheMergeFormTheListSaysTheFeatureIsNotAvailableAndWhy) {
    // The class is taken away after SetUp registered it and before the program starts, so the
    // program never gets a merge form.
    UnregisterFormClass(QStringLiteral("TMergeProcessForm"));
    ASSERT_TRUE(StartProgram());
    Item("AutoLetters1")->trigger();
    Settle();
    const QStringList messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].startsWith("The auto letter communications feature is not available: ")) << messages[0].toStdString();
    // The text must be longer than its fixed beginning, which means that a reason follows. Its
    // wording is left open.
    EXPECT_GT(messages[0].size(), QStringLiteral("The auto letter communications feature is not available: ").size());
    EXPECT_EQ(TFormUtility::GetForm(QStringLiteral("TAutoLetterChoiceForm")), nullptr);
}

// --- the road through the widgets, to the relay standing in for the text provider

namespace {

// This is the relay's answer to a login: the token and a user with the union and local directly in
// it.
const QByteArray kRelayLogin =
    R"({"token": "relay-token", "user": {"webUserName": "w1", "clientName": "Local 1247", "union": "UA", "local": "1247"}})";

// The hub puts the union and local into an organization inside the user, where the relay has them
// in the user itself, so the two answers cannot be exchanged.
const QByteArray kHubLogin =
    R"({"token": "hub-token", "user": {"_id": "u1", "name": "Ann Admin", "organization": {"_id": "o1", "name": "Local 1247", "union": "UA", "local": "1247"}}})";

// Here the program's own gateways run instead of the recording one. They talk HTTPS to a responder
// on this machine, and the tests check the requests it received.
class BulkTextRoad : public BulkWizard {
protected:
    void SetUp() override {
        BulkWizard::SetUp();
        // The gateways need TLS, so without a certificate or a TLS backend the tests are skipped
        // and not failed. The skip leaves SetUp before the responder exists, which is why TearDown
        // asks for it.
        if (!certificate_.Made() || !QSslSocket::supportsSsl())
            GTEST_SKIP() << "no certificate or TLS backend: " << certificate_.Error().toStdString();
        responder_ = std::make_unique<TLocalResponder>(&certificate_);
        // The certificate signs itself, so the client would reject the responder unless that
        // certificate is set as an authority.
        THttpClient::SetDefaultCertificateAuthorities(certificate_.CertificateFile());
        endpoints_.SmsRelayRoot = responder_->Root() + QStringLiteral("/relay");
        endpoints_.MessageHubRoot = responder_->Root() + QStringLiteral("/hub");
        TServiceEndpoints::SetCurrent(&endpoints_);
        // Replies are chosen by the path alone. A path that is not listed gets a 404, so a gateway
        // that calls a wrong address fails visibly instead of seeming to succeed.
        responder_->Reply([](const TRecordedRequest& request) {
            const auto json = [](const QByteArray& body) { return TScriptedReply(200, QStringLiteral("application/json"), body); };
            if (request.path == QStringLiteral("/relay/Authentication/Login"))
                return json(kRelayLogin);
            if (request.path == QStringLiteral("/relay/Bandwidth/SendSms"))
                return json(R"({"transactionHash": "h1", "transactionString": "s", "transactionDate": "2026-12-30", "message": "ok"})");
            if (request.path == QStringLiteral("/hub/auth/login"))
                return json(kHubLogin);
            if (request.path.startsWith(QStringLiteral("/hub/api/message-gateway/send/")))
                return json(R"({"message": "queued"})");
            return TScriptedReply(404, QStringLiteral("text/plain"), QByteArray("no such path"));
        });
        // The gateway object is filled just to produce the XML of the channel row, in the way
        // AddTextChannel does it for the test gateway.
        TTvnSmsGateway relay;
        relay.AuthorizationId = QStringLiteral("office");
        relay.AuthorizationKey = QStringLiteral("Relay-Key-5150");
        relay.NumberFrom = QStringLiteral("+15035550000");
        db_->Exec(QStringLiteral("insert into COMMUNICATION_CHANNEL values ('Member Texts', ?, 'SMS')"), {relay.AsXML()});
        db_->Exec(QStringLiteral("insert into COMMUNICATION_SOURCE_CHANNEL values ('Bulk Text', 'Member Texts')"));
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp. The authorities and endpoints are reset when
        // they had been set, and the endpoints must be, since they are a member that goes away
        // with the fixture.
        if (responder_) {
            THttpClient::SetDefaultCertificateAuthorities(QString());
            TServiceEndpoints::SetCurrent(nullptr);
        }
        BulkWizard::TearDown();
    }
    TSelfSignedCertificate certificate_;
    std::unique_ptr<TLocalResponder> responder_;
    TServiceEndpoints endpoints_;
};

}  // namespace

// This is the whole way of a new bulk text: a new template, a new group built by the query engine,
// the request at the relay, the log rows, the save under a name and the saved row in the list. The
// screenshots are taken along the way.
TEST_F(BulkTextRoad, ANewTextToANewGroupGoesToTheRelayAndIsKeptAsDuesReminder) {
    Wizard* wizard = Open("BulkSMS1");
    ASSERT_NE(wizard, nullptr);
    ASSERT_NE(ProgramCommunicationsService(), nullptr);
    SaveScreenPng(wizard, QStringLiteral("BulkWizardRoadIntro"));
    EXPECT_TRUE(wizard->NewTemplateChoice->isChecked());
    Next(*wizard);
    ASSERT_EQ(wizard->CurrentPage(), Wizard::wpRecipients) << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(wizard->NewGroupChoice->isChecked()) << "a new template has no group yet";
    EXPECT_EQ(wizard->RecipientTypeGroup->ItemIndex(), 0);
    SaveScreenPng(wizard, QStringLiteral("BulkWizardRoadRecipients"));
    // The input answers the question for the group's name and carries no extension. The engine
    // adds it, so the file and the label both say "Phone List.mpq".
    TDialogTestHook::PushInput(QStringLiteral("Phone List"));
    Next(*wizard);
    ASSERT_EQ(wizard->CurrentPage(), Wizard::wpMessage) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(TFileQueryEngine::Made, 1);
    EXPECT_TRUE(QFile::exists(QDir(queryFolder_).filePath(QStringLiteral("Phone List.mpq"))));
    EXPECT_EQ(wizard->RecipientsLabel->text(), "Recipients: Phone List.mpq");
    wizard->MessageEdit->setPlainText(QStringLiteral("Dues are due Friday."));
    SaveScreenPng(wizard, QStringLiteral("BulkWizardRoadMessage"));
    TakeMessages();
    wizard->SendButton->click();
    Settle();
    TRecordedRequest sent;
    // The last matching request is kept. If there was none, the request stays empty, and the
    // checks of the body fail and show the messages the program gave.
    for (const auto& request : responder_->Requests())
        if (request.path == QStringLiteral("/relay/Bandwidth/SendSms"))
            sent = request;
    const QJsonObject body = QJsonDocument::fromJson(sent.body).object();
    // The stored number 503-555-0001 must go out as +15035550001: the hyphens are dropped and +1
    // is put in front.
    EXPECT_EQ(body.value(QStringLiteral("phoneNumbersTo")).toArray(),
              (QJsonArray{QStringLiteral("+15035550001"), QStringLiteral("+15035550002")}))
        << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(body.value(QStringLiteral("messageBody")).toString(), "Dues are due Friday.");
    EXPECT_EQ(Count("select count(*) from COMMUNICATION_BATCH"), 1);
    EXPECT_EQ(Count("select count(*) from COMMUNICATION_LOG where MEMBER_TABLE_ID in (1, 2)"), 2);
    ASSERT_EQ(wizard->CurrentPage(), Wizard::wpSave);
    SaveScreenPng(wizard, QStringLiteral("BulkWizardRoadSave"));
    wizard->SaveNameEdit->setText(QStringLiteral("Dues Reminder"));
    TakeMessages();
    wizard->FinishButton->click();
    Settle();
    EXPECT_EQ(TakeMessages(), QStringList{"Settings saved."});
    EXPECT_EQ(Column("Dues Reminder", "AUTO_LETTER_TYPE_CODE").toString(), "SMS");
    EXPECT_EQ(Column("Dues Reminder", "QUERY_FILE").toString(), "Phone List.mpq");

    auto* list = qobject_cast<TAutoLetterChoiceForm*>(OpenScreen("AutoLetters1", "TAutoLetterChoiceForm"));
    ASSERT_NE(list, nullptr);
    // The saved template must be in the list and the working copy not, since the save removed it.
    EXPECT_NE(list->DBListViewer()->FindCaption(QStringLiteral("Dues Reminder")), nullptr);
    EXPECT_EQ(list->DBListViewer()->FindCaption(QStringLiteral("TEMP_ADMIN1")), nullptr);
    SaveScreenPng(list, QStringLiteral("BulkWizardRoadAutoLetters"));
}

TEST_F(BulkTextRoad, APushGoesToTheHubForTheMembersEntitiesAndCancelKeepsTheWorkingCopy) {
    // Push messages have an option of their own for the service, besides the general one that
    // SetUp inserts.
    db_->Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('UseCommunicationsServiceForPush', 'True')");
    // The members get the entities ENT-1 and ENT-2. A push is addressed by this value and not by a
    // phone number or an address.
    db_->Exec("update MEMBER set ENTITY_ID = 'ENT-' || MEMBER_TABLE_ID");
    TTvrPushNotificationGateway hub;
    hub.UserName = QStringLiteral("office");
    hub.Password = QStringLiteral("Hub-Secret-4411");
    hub.MessageSenderId = QStringLiteral("sender-7");
    db_->Exec(QStringLiteral("insert into COMMUNICATION_CHANNEL values ('Mobile App', ?, 'PUSH')"), {hub.AsXML()});
    db_->Exec(QStringLiteral("insert into COMMUNICATION_SOURCE_CHANNEL values ('Bulk Push Notification', 'Mobile App')"));
    db_->Exec(QStringLiteral("insert into AUTO_LETTER (AUTO_LETTER_CODE, AUTO_LETTER_TYPE_CODE, MESSAGE_TEXT, EMAIL_SUBJECT_LINE, "
                             "QUERY_FILE, RECIPIENTS) values ('HALL', 'PUSH_NOTIFICATION', 'Open Saturday.', 'Hall', 'entities.mpq', 'M')"));
    Wizard* wizard = Open("BulkPushNotifications1");
    ASSERT_NE(wizard, nullptr);
    // This query is written after Open, because the query folder is unknown before. The template
    // may name the file earlier, as the file is needed later than the row.
    WriteQuery(QStringLiteral("entities.mpq"), QStringLiteral("select Member.ENTITY_ID from MEMBER Member order by 1"));
    ChooseTemplate(*wizard, "HALL");
    Next(*wizard);
    Next(*wizard);
    ASSERT_EQ(wizard->CurrentPage(), Wizard::wpMessage) << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(wizard->SubjectEdit->isVisibleTo(wizard));
    EXPECT_FALSE(wizard->CharacterCountLabel->isVisibleTo(wizard)) << "only a text counts its characters";
    wizard->SendButton->click();
    Settle();
    TRecordedRequest sent;
    for (const auto& request : responder_->Requests())
        if (request.path.startsWith(QStringLiteral("/hub/api/message-gateway/send/")))
            sent = request;
    // The sender's id is the last part of the path and not a field of the body, so the path is
    // compared in full.
    EXPECT_EQ(sent.path, "/hub/api/message-gateway/send/sender-7") << TakeMessages().join(" | ").toStdString();
    const QJsonObject body = QJsonDocument::fromJson(sent.body).object();
    EXPECT_EQ(body.value(QStringLiteral("subject")).toString(), "Hall");
    EXPECT_EQ(body.value(QStringLiteral("message")).toString(), "Open Saturday.");
    QStringList entities;
    for (const QJsonValue& contact : body.value(QStringLiteral("contacts")).toArray())
        entities << contact.toObject().value(QStringLiteral("entityId")).toString();
    // Each contact is an object with an entityId. The ids come in the order of the query.
    EXPECT_EQ(entities, (QStringList{"ENT-1", "ENT-2"}));
    EXPECT_EQ(Count("select count(*) from COMMUNICATION_LOG where COMMUNICATION_SOURCE = 'Bulk Push Notification' and "
                    "STATUS = 'Queued'"),
              2);
    ASSERT_EQ(wizard->CurrentPage(), Wizard::wpSave);
    // Cancel closes the wizard as Finish does but leaves the working copy in the table, unlike
    // Finish with "No thanks", which deletes it.
    wizard->CancelButton->click();
    Settle();
    EXPECT_EQ(TFormUtility::GetForm(QStringLiteral("TAutoLetterChoiceWizardForm")), nullptr);
    EXPECT_EQ(Column("TEMP_ADMIN1", "MESSAGE_TEXT").toString(), "Open Saturday.") << "the copy waits for the next run";
    // TearDown does not know this file by name, so the test removes it itself.
    QFile::remove(QDir(queryFolder_).filePath(QStringLiteral("entities.mpq")));
}

// --- the layout check: the wizard on each of its pages

namespace {

// The fixture's helpers are protected, and the cases below are plain functions that get the stage
// from outside. The using lines make just the helpers they need public.
class BulkWizardScreenStage : public BulkWizard {
public:
    using BulkWizard::AddTemplate;
    using BulkWizard::ChooseTemplate;
    using BulkWizard::Next;
    using BulkWizard::Open;
};

using TBulkWizardScreenCase = TFixtureScreenCase<BulkWizardScreenStage>;

const TBulkWizardScreenCase kBulkWizardScreens[] = {
    {"BulkTextWizard",
     [](BulkWizardScreenStage& stage, const TInspectScreen& inspect) {
         // The long name and message are there to strain the layout, as short ones would fit even
         // where the controls are too narrow.
         stage.AddTemplate(QStringLiteral("DUES REMINDER SIX MONTHS BEHIND"), QStringLiteral("SMS"),
                           QStringLiteral("Your dues are six months behind; please call the hall at 503-555-0100."));
         Wizard* wizard = stage.Open();
         if (!wizard)
             return;
         BulkWizardScreenStage::ChooseTemplate(*wizard, QStringLiteral("DUES REMINDER SIX MONTHS BEHIND"));
         // The loop relies on the page values running from 0 to 3 in the order intro, recipients,
         // message, save. A page put in between would have to be added to the count here.
         for (int page = 0; page < 4; ++page) {
             EXPECT_EQ(wizard->CurrentPage(), page);
             inspect(wizard);
             BulkWizardScreenStage::Next(*wizard);
         }
     }},
    {"BulkEmailWizardMessage",
     [](BulkWizardScreenStage& stage, const TInspectScreen& inspect) {
         // The e-mail wizard is inspected on its message page, which shows a subject and an
         // attachments button. The text wizard has no subject there, so the first case would not
         // cover this arrangement.
         stage.AddTemplate(QStringLiteral("NEWSLETTER"), QStringLiteral("EM"), QStringLiteral("The hall is open Saturday."),
                           QStringLiteral("mails.mpq"), QStringLiteral("Hall open Saturday"));
         Wizard* wizard = stage.Open("BulkEmail");
         if (!wizard)
             return;
         BulkWizardScreenStage::ChooseTemplate(*wizard, QStringLiteral("NEWSLETTER"));
         BulkWizardScreenStage::Next(*wizard);
         BulkWizardScreenStage::Next(*wizard);
         inspect(wizard);
     }},
};

// The stage brings the program and the second base brings the parameter, so each case runs as a
// test of its own with a fresh database and program.
class BulkWizardScreens : public BulkWizardScreenStage, public ::testing::WithParamInterface<TBulkWizardScreenCase> {};

TEST_P(BulkWizardScreens, FitTheirTextAndRights) { RunFixtureScreenCase<BulkWizardScreenStage>(*this, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Layout, BulkWizardScreens, ::testing::ValuesIn(kBulkWizardScreens), ScreenCaseName());

}  // namespace
