// "Email Sync Management" from the running main window's "Manage External Emails", against the
// HTTPS responder standing in for SendGrid: the refresh of the local lists, the chosen list's query
// members, "Update One" sending the removals and then the update, "Update All", "Import Status", and
// an unknown provider that leaves no screen. The screen is grabbed when OSTRIVO_SCREEN_PNG_DIR is set.
#include "../lists/ProviderResponder.h"

#include "comms/screens/EmailSync.h"
#include "db/crypto/InstallationCipher.h"
#include "framework/registry/Formutil.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/reports/ReportWriter.h"
#include "shell/support/ServiceEndpoints.h"
#include "support/screens/ScreenLayoutCheck.h"
#include "support/shell/MainWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The query writer's part: a query file's text is its SQL.
class FileQueryWriter : public TReportWriter {
public:
    // An unopenable file is no error here: the queryText passed in comes back unchanged. An opened
    // one gives its whole text, read as UTF-8, even when that is empty.
    QString SQLFromQueryFields(const QString& queryText, const QString& queryFile, bool) override {
        QFile file(queryFile);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : queryText;
    }
};

class EmailSyncRoad : public MainWindowFixture {
protected:
    // The base comes first because the inserts below need its db_. If the responder cannot start,
    // GTEST_SKIP returns at once: the test body is not run, but TearDown still is, so it must cope
    // with endpoints and a writer that were never set.
    void SetUp() override {
        MainWindowFixture::SetUp();
        std::string why;
        if (!responder_.Start(why))
            GTEST_SKIP() << why;
        endpoints_.SendGridApiRoot = responder_.Root();
        // Like the writer on the next line, this is the address of a fixture member held outside
        // the fixture, so TearDown has to set both back to null before the members are destroyed.
        TServiceEndpoints::SetCurrent(&endpoints_);
        SetReportWriter(&writer_);
        responder_.On(QStringLiteral("GET /v3/marketing/field_definitions"),
                      R"({"custom_fields": [{"id": "e2_N", "name": "member_table_id"}]})");
        responder_.On(QStringLiteral("GET /v3/marketing/lists"),
                      R"({"result": [{"id": "L1", "name": "Members", "contact_count": 2}, {"id": "L2", "name": "Retirees", "contact_count": 5}]})");
        // The only contact already on L1 carries member id 8, while the MEMBER table filled below
        // holds just id 1. That mismatch makes c8 the one contact an update has to remove.
        responder_.On(QStringLiteral("GET /v3/marketing/contacts"),
                      R"({"result": [{"id": "c8", "email": "left@example.org", "first_name": "Lee", "last_name": "Left",
                            "list_ids": ["L1"], "custom_fields": {"member_table_id": 8}}]})");
        responder_.On(QStringLiteral("DELETE /v3/marketing/lists/L1/contacts"), R"({"job_id": "d1"})");
        responder_.On(QStringLiteral("PUT /v3/marketing/contacts"), R"({"job_id": "u1"})");
        responder_.On(QStringLiteral("GET /v3/marketing/contacts/imports/job-5"), R"({"id": "job-5", "status": "completed"})");
        // The token goes into the table sealed with the installation key; the first test later
        // finds it in plain form in the authorization header, which proves the round trip.
        for (const auto& [code, value] : std::vector<std::pair<QString, QString>>{
                     {QStringLiteral("EnableExternalEmailMgmt"), QStringLiteral("True")},
                     {QStringLiteral("ExternalEmailAccessToken"), SealWithInstallationKey(QStringLiteral("SG.road-token-5521"))}})
            db_->Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values (?, ?)"), {code, value});
        // The names are stored in two spellings, so a grid showing "Able" rather than "ABLE"
        // proves that the columns came from the query file's own SQL.
        db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, FIRST_NAME, LAST_NAME, FIRST_NAME_MIXED, LAST_NAME_MIXED, "
                                 "HOME_E_MAIL) values (1, 'ANN', 'ABLE', 'Ann', 'Able', 'ann@members.example.org')"));
        // The row shares id L1 with the provider's "Members" but has another name, so a refresh
        // must match by id and rename it, not add a second row.
        db_->Exec(QStringLiteral("insert into EMAIL_SYNC_LISTS values (1, 'Old name', 'L1', 'members.sql')"));
        // Id 1 was taken by hand above. With the generator at 1, the next value drawn in steps of
        // one is 2, so a list added later does not collide with this row.
        db_->Exec(QStringLiteral("set generator EMAIL_SYNC_LISTS_TABLE_ID to 1"));
        AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("snipe-Column-2"), {});
    }
    // The base is torn down while the writer and the endpoints are still set; they are cleared
    // only afterwards, so nothing running during its teardown finds them gone.
    void TearDown() override {
        MainWindowFixture::TearDown();
        SetReportWriter(nullptr);
        TServiceEndpoints::SetCurrent(nullptr);
    }

    TProviderResponder responder_;
    TServiceEndpoints endpoints_;
    FileQueryWriter writer_;
};

// The steps build on one another: the query file must exist before the members show, the first row
// must be current for "Update One", and the responder keeps its record of requests throughout.
TEST_F(EmailSyncRoad, AListIsRefreshedShownAndUpdatedFromTheMainWindow) {
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("snipe-Column-2"))) << messages_.join(" | ").toStdString();
    // Empties what the start collected, so that the check for no messages after opening the screen
    // counts only the screen's own.
    TakeMessages();
    ASSERT_TRUE(Item("ManageExternalEmails1")->isVisible());
    auto* form = qobject_cast<TEmailSyncForm*>(OpenScreen("ManageExternalEmails1", "TEmailSyncForm"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(TakeMessages(), QStringList());
    EXPECT_EQ(form->windowTitle(), "Email Sync Management");
    EXPECT_EQ(responder_.Requests().front().headers.value(QStringLiteral("authorization")), "Bearer SG.road-token-5521");
    // The list's query file in the office's query folder; "Refresh" shows its members.
    EXPECT_TRUE(form->LogMemo->toPlainText().contains(QStringLiteral("******* Cannot load Query: members.sql *******")));
    // The folder is known only from the open screen, so the file is written after the first load.
    // That is why the log checked above already holds the "Cannot load Query" line.
    ASSERT_TRUE(QDir().mkpath(form->Sync()->QueryFolder));
    QFile query(QDir(form->Sync()->QueryFolder).filePath(QStringLiteral("members.sql")));
    ASSERT_TRUE(query.open(QIODevice::WriteOnly));
    query.write("select MEMBER_TABLE_ID, LAST_NAME_MIXED as LAST_NAME, FIRST_NAME_MIXED as FIRST_NAME, HOME_E_MAIL from MEMBER");
    // Closing flushes the text to disk; without it the refresh could read an empty or partial
    // query.
    query.close();
    form->LogMemo->clear();
    form->RefreshButton->click();

    // Shown, the screen refreshed: the local row renamed, the provider's new list added with its count.
    ASSERT_EQ(form->ListsGrid->rowCount(), 3);
    // Three rows were counted for two lists: the last is the empty row in which a new name is
    // typed.
    EXPECT_EQ(form->ListsGrid->item(0, TEmailSyncForm::lcName)->text(), "Members");
    EXPECT_EQ(form->ListsGrid->item(0, TEmailSyncForm::lcQueryFile)->text(), "members.sql");
    EXPECT_EQ(form->ListsGrid->item(1, TEmailSyncForm::lcName)->text(), "Retirees");
    EXPECT_EQ(form->ListsGrid->item(1, TEmailSyncForm::lcCount)->text(), "5");
    EXPECT_EQ(form->ListsGrid->currentRow(), 0);
    ASSERT_EQ(form->MembersGrid->rowCount(), 1) << form->LogMemo->toPlainText().toStdString();
    EXPECT_EQ(form->MembersGrid->item(0, 0)->text(), "Able");
    EXPECT_EQ(form->MembersGrid->item(0, 2)->text(), "ann@members.example.org");
    // The query's MEMBER_TABLE_ID has no column among those checked; it travels as user data on
    // the row's first cell.
    EXPECT_EQ(form->MembersGrid->item(0, 0)->data(Qt::UserRole).toInt(), 1);
    SaveScreenPng(form, QStringLiteral("EmailSyncManagementRoad"));

    form->UpdateOneButton->click();
    EXPECT_EQ(TakeMessages(), QStringList());
    QStringList changes;
    // GET requests are left out because only the changes matter. The exact comparison then also
    // fixes their order: c8 is removed before member 1 is sent. The recorded path keeps its query
    // string, although the answer was registered without one.
    for (const auto& request : responder_.Requests())
        if (request.method != QLatin1String("GET"))
            changes << request.method + u' ' + request.path;
    EXPECT_EQ(changes, QStringList({"DELETE /v3/marketing/lists/L1/contacts?contact_ids=c8", "PUT /v3/marketing/contacts"}));
    const QJsonObject update = QJsonDocument::fromJson(responder_.Requests(QStringLiteral("PUT")).at(0).body).object();
    EXPECT_EQ(update.value("list_ids").toArray(), QJsonArray{QStringLiteral("L1")});
    ASSERT_EQ(update.value("contacts").toArray().size(), 1);
    EXPECT_EQ(update.value("contacts").toArray()[0].toObject().value("email").toString(), "ann@members.example.org");
    EXPECT_TRUE(form->LogMemo->toPlainText().contains(QStringLiteral("********** UPDATE LIST - L1 **********")));
    // The log is shown on screen, so the access token must not appear in it.
    EXPECT_FALSE(form->LogMemo->toPlainText().contains(QStringLiteral("road-token")));

    // A name typed into the last, empty row makes the list at the provider and keeps its id.
    responder_.On(QStringLiteral("POST /v3/marketing/lists"), R"({"id": "L7", "name": "Stewards"})", 201);
    // The POST answer has to be registered before this line, since setting the name is what makes
    // the list at the provider.
    form->ListsGrid->item(2, TEmailSyncForm::lcName)->setText(QStringLiteral("Stewards"));
    Settle();
    EXPECT_EQ(TakeMessages(), QStringList());
    EXPECT_EQ(db_->Scalar(QStringLiteral("select EMAIL_SYNC_LIST_ID from EMAIL_SYNC_LISTS where EMAIL_SYNC_NAME = 'Stewards'")).toString(),
              "L7");
    // The named row is now a list of its own and a fresh empty row follows it, so 3 becomes 4.
    ASSERT_EQ(form->ListsGrid->rowCount(), 4);

    form->UpdateAllButton->click();
    EXPECT_EQ(TakeMessages(), QStringList{"All lists updated"});

    // "Import Status" asks for the job id and shows the job's status.
    TDialogTestHook::SetHandler([this](const TDialogRequest& request) {
        // This handler has to record the text itself, or TakeMessages would return neither the
        // prompt nor the status.
        messages_ << request.text;
        TDialogAnswer answer;
        answer.result = mrOk;
        // Only the input prompt gets a value. Its blanks are deliberate: the responder knows the
        // path ending in job-5, so the answer "completed" shows that the id was trimmed.
        answer.value = request.kind == TDialogKind::Message ? QString() : QStringLiteral(" job-5 ");
        return std::optional<TDialogAnswer>(answer);
    });
    form->ImportStatusButton->click();
    EXPECT_EQ(TakeMessages(), QStringList({"Job ID", "completed"}));
    Stop();
}

TEST_F(EmailSyncRoad, AnUnknownProviderIsSaidAndLeavesNoScreen) {
    db_->Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('ExternalEmailProvider', 'MailThing')"));
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("snipe-Column-2"))) << messages_.join(" | ").toStdString();
    TakeMessages();
    // The menu item is triggered directly because no screen is expected to come up.
    Item("ManageExternalEmails1")->trigger();
    Settle();
    EXPECT_EQ(TakeMessages(), QStringList{ExternalEmailProviderNotConfiguredText()});
    QWidget* screen = TFormUtility::GetForm(QStringLiteral("TEmailSyncForm"));
    EXPECT_TRUE(screen == nullptr || !screen->isVisible());
    // The provider is turned down before anything is sent, although SetUp left the feature enabled
    // and a token stored.
    EXPECT_TRUE(responder_.Requests().empty());
    Stop();
}

}  // namespace
