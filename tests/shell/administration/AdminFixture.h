#pragma once
// The administration screens on a real database: a fresh database reached by alias, the application
// connection on it (logged in without the login dialog), and a context of the test's own that keeps
// options in memory and counts what the screens ask of the main window. The server variant serves
// the database through a Firebird server of the test's own, which checks passwords and keeps users.
#include "db/access/NoBDE.h"
#include "db/connection/tvnDatabase.h"
#include "db/login/ServiceAccount.h"
#include "platform/StringListValues.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/ini/IniFile.h"
#include "shell/administration/AdministrationContext.h"
#include "support/FactorySecrets.h"
#include "support/PrivateFirebirdServer.h"
#include "support/SecondAttachment.h"
#include "support/SqlTestPrinting.h"
#include "support/TestDatabase.h"
#include "support/TestDatabaseName.h"

#include <QFile>
#include <QStringList>
#include <QMenuBar>
#include <QObject>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

class TTestAdministration : public TAdministrationContext {
public:
    TtvnDatabase* database = nullptr;
    std::map<QString, QString> options;
    bool openScreens = false;
    int screensClosed = 0;
    int rightsApplied = 0;
    int rebuildRequests = 0;
    int programEnded = 0;
    int optionReloads = 0;
    QMenuBar* menu = nullptr;
    bool developerMachine = false;

    TtvnDatabase& Database() override { return *database; }
    QString OptionValue(const QString& name) override {
        auto it = options.find(name);
        return it == options.end() ? QString() : it->second;
    }
    void SetOptionValue(const QString& name, const QString& value) override { options[name] = value; }
    void ReloadOptions() override { ++optionReloads; }
    bool HasOpenScreens() override { return openScreens; }
    void CloseAllScreens() override {
        openScreens = false;
        ++screensClosed;
    }
    void ApplyRightsAgain() override { ++rightsApplied; }
    void RequestDataModelRebuild() override { ++rebuildRequests; }
    void EndProgram() override { ++programEnded; }
    QMenuBar* MainMenu() override { return menu; }
    bool DeveloperMachine() override { return developerMachine; }
};

// The message of the EDatabaseError that `run` raises; empty when it raises none.
inline QString ErrorOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    return {};
}

// The texts of the dialogs shown so far.
inline QStringList ShownTexts() {
    QStringList texts;
    for (const TDialogRequest& r : TDialogTestHook::Shown())
        texts << r.text;
    return texts;
}

class AdminFixture : public ::testing::Test {
protected:
    void SetUp() override {
        UseFactorySecrets();
        db_ = std::make_unique<TestDatabase>();
        dataFile_ = db_->Folder() + QStringLiteral("/ostrivo_data.ini");
        WriteAlias(QStringLiteral("OVTEST"), db_->Path());
        TDatabase::SetDataFilePath(dataFile_);
        // The utilities settings file lies beside the secrets file: each test starts without one.
        QFile::remove(UtilitiesFile());
    }
    void TearDown() override {
        connection_.reset();
        TDatabase::SetDataFilePath(QString());
        db_.reset();
        QFile::remove(UtilitiesFile());
    }

    static QString UtilitiesFile();

    void WriteAlias(const QString& alias, const QString& connectionString) {
        TIniFile(dataFile_).WriteString(QStringLiteral("Aliases"), alias, connectionString);
    }

    // The application connection under `user`; the program's current user is `currentUser` (the
    // database user when empty).
    TtvnDatabase& Connect(const QString& user = QStringLiteral("SYSDBA"), const QString& password = {},
                          const QString& alias = QStringLiteral("OVTEST"), const QString& currentUser = {},
                          const QString& role = {}) {
        connection_.reset();
        connection_ = std::make_unique<TtvnDatabase>(&owner_);
        TtvnDatabase& db = *connection_;
        db.AliasName = alias;
        db.DatabaseName = TestDatabaseName();
        SetValueOfName(db.Params, QStringLiteral("User_Name"), user);
        SetValueOfName(db.Params, QStringLiteral("Password"), password);
        if (!role.isEmpty())
            SetValueOfName(db.Params, QStringLiteral("RoleName"), role);
        db.Loaded();
        db.Open();
        if (!currentUser.isEmpty()) {
            db.UseNewLogin = true;
            db.SetCurrentLogin(currentUser, QString());
        }
        context_.database = &db;
        return db;
    }
    TtvnDatabase& Db() { return *connection_; }

    // The user and the attachment id the application connection works under.
    QString AttachedUser() {
        TLiteQuery query;
        query.SetDatabaseName(TestDatabaseName());
        query.SetSQLText(QStringLiteral("select current_user from rdb$database"));
        query.Open();
        return query.Fields()[0]->AsString().trimmed();
    }
    qint64 AttachmentId() {
        TLiteQuery query;
        query.SetDatabaseName(TestDatabaseName());
        query.SetSQLText(QStringLiteral("select current_connection from rdb$database"));
        query.Open();
        return query.Fields()[0]->AsLargeInt();
    }

    QObject owner_;
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<TtvnDatabase> connection_;
    QString dataFile_;
    TTestAdministration context_;
    TDialogTestScope dialogs_;
};

// The same database served by a private Firebird server, with the service account created as an
// administrator of the server's users.
class ServerAdminFixture : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        ASSERT_TRUE(PrivateFirebirdServer::IsAvailable()) << PrivateFirebirdServer::MissingReason();
        server_ = std::make_unique<PrivateFirebirdServer>();
        servedPath_ = server_->DataFolder() + QStringLiteral("/served.fdb");
        QFile::copy(TestDatabase::TemplatePath(false), servedPath_);
        QFile::setPermissions(servedPath_, QFile::ReadOwner | QFile::WriteOwner);
        connectionString_ = server_->ConnectionString(servedPath_);
        WriteAlias(QStringLiteral("SERVED"), connectionString_);
    }
    void TearDown() override {
        AdminFixture::TearDown();
        server_.reset();
    }
    void AsAdministrator(const QStringList& statements, const std::vector<std::vector<QVariant>>& params = {}) {
        TestDatabase::ExecAs(connectionString_, PrivateFirebirdServer::SysdbaUser(), server_->SysdbaPassword(),
                             statements, params);
    }
    void CreateServiceAccount(const QString& password);
    // The application connection as the service account, working for `currentUser`.
    TtvnDatabase& ConnectAsService(const QString& currentUser);
    TtvnDatabase& ConnectAsAdministrator() {
        return Connect(PrivateFirebirdServer::SysdbaUser(), server_->SysdbaPassword(), QStringLiteral("SERVED"));
    }
    // Whether the server lets `user` in with `password`.
    bool CanLogIn(const QString& user, const QString& password) {
        return SecondAttachment::CanLogIn(connectionString_, user, password);
    }

    std::unique_ptr<PrivateFirebirdServer> server_;
    QString servedPath_;
    QString connectionString_;
};

inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']'; }
