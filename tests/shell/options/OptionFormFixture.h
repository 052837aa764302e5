/*
 * Sets up and tears down the surroundings an option form test needs. SetUp creates the database,
 * writes an ini file that maps the alias OVTEST to it, and registers the recording window, so all
 * of this stands before a form exists. A test then calls Login, or OpenForm, which logs in itself,
 * and checks either the form's options or the rows and ini files the form has written. The SQL
 * helpers go through db_, an access path separate from the application connection, and close its
 * attachment when they are done.
 */
#pragma once
// A fresh database reached by alias, the application connection logged in as a given user and role,
// a main directory for the personal settings files, and a main window that records what the option
// form and its rules ask of it.
#include "db/access/NoBDE.h"
#include "db/connection/tvnDatabase.h"
#include "framework/options/OptionLookup.h"
#include "platform/StringListValues.h"
#include "platform/data/FormatSettings.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/ini/IniFile.h"
#include "shell/options/MainOption.h"
#include "shell/options/OptionAccessor.h"
#include "shell/options/OptionFormMainWindow.h"
#include "support/FactorySecrets.h"
#include "support/TestDatabase.h"
#include "support/TestDatabaseName.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
// Items are joined without quotes, so one item containing a comma and a space prints like two.
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{' << list.join(QStringLiteral(", ")).toStdString() << '}';
}

// Calls that change something are kept in public fields for the test to inspect; questions are
// answered from fields the test fills beforehand.
class TRecordingMainWindow : public TOptionFormMainWindow {
public:
    bool HasMenuItem(const QString& name) const override { return menus.contains(name); }
    // Only the last state per name is kept. A name missing from the hash was never passed in,
    // which differs from one passed with false.
    void SetMenuItemEnabled(const QString& name, bool on) override { enabled[name] = on; }
    void SetMenuItemVisible(const QString& name, bool on) override { visible[name] = on; }
    void ShowWorkingPeriod(const QString& text) override { statuses << text; }
    void ClearWorkingPeriodPanel() override { ++panelClears; }
    void SetScaling(int mode, int percent) override { scaling = {mode, percent}; }
    QString MainDirectory() const override { return mainDirectory; }
    bool KeepsSSNEnciphered() const override { return ssnEnciphered; }

    QStringList menus;
    QHash<QString, bool> enabled;
    QHash<QString, bool> visible;
    QStringList statuses;
    int panelClears = 0;
    // Empty until SetScaling is called, so a test can tell no call from a call with default
    // values. Reset it between two checks.
    std::optional<std::pair<int, int>> scaling;
    QString mainDirectory;
    bool ssnEnciphered = false;
};

class OptionFormFixture : public ::testing::Test {
protected:
    void SetUp() override {
        UseFactorySecrets();
        // As the program sets it at start-up.
        savedDateFormat_ = FormatSettings().ShortDateFormat;
        // The format is shared by the whole process, so the previous one is saved first and
        // TearDown puts it back for later tests.
        FormatSettings().ShortDateFormat = QStringLiteral("MM/dd/yyyy");
        db_ = std::make_unique<TestDatabase>();
        const QString dataFile = db_->Folder() + QStringLiteral("/ostrivo_data.ini");
        // Login gives the connection only the alias, so this entry must be written before the
        // first login.
        TIniFile(dataFile).WriteString(QStringLiteral("Aliases"), QStringLiteral("OVTEST"), db_->Path());
        TDatabase::SetDataFilePath(dataFile);
        main_.mainDirectory = scratch_.path() + QStringLiteral("/Ostrivo");
        // mkpath creates the missing parents too, so the main directory comes into being with its
        // Users folder.
        QDir().mkpath(main_.mainDirectory + QStringLiteral("/Users"));
        SetOptionFormMainWindow(&main_);
    }
    void TearDown() override {
        // The form goes first because it was created on the connection, and the connection goes
        // before db_, whose database it has open. The global pointers are cleared in between, so
        // none outlives its object.
        form_.reset();
        SetGlobalOptionForm(nullptr);
        SetOptionFormMainWindow(nullptr);
        connection_.reset();
        TDatabase::SetDataFilePath(QString());
        db_.reset();
        FormatSettings().ShortDateFormat = savedDateFormat_;
    }
    // The application connection for a user and role (the embedded engine checks no password).
    TtvnDatabase& Login(const QString& user, const QString& role = QStringLiteral("CLERK")) {
        // The office's connections run under an account that administers the database; a test user
        // gets the tables the option form uses instead.
        for (const char* table : {"OPTION_VALUE", "TVN_ROLE_DATA", "STAFF", "GENERATOR_NUM", "GENERATOR_RANGE", "GENERATOR_REUSE",
                                  "BOOK_NAME", "BOOK", "RE_SIGN_PERIOD_INFO", "CONTRACT", "CONTR_GRIEV_STEP_TYPE",
                                  "CONTR_GRIEV_EVENT_TYPE", "CONTR_GRIEV_DETAIL_STRUCTURE", "GRIEV_ARTICLE_CODE",
                                  "GRIEV_SECTION_CODE", "GRIEV_STEP_TYPE", "GRIEV_EVENT_TYPE", "GRIEV_DETAIL_TYPE"})
            db_->Exec(QStringLiteral("GRANT ALL ON %1 TO PUBLIC").arg(QLatin1String(table)));
        for (const char* generator : {"R_GEN1", "T_GEN1", "G_GEN1"})
            db_->Exec(QStringLiteral("GRANT USAGE ON GENERATOR %1 TO PUBLIC").arg(QLatin1String(generator)));
        db_->CloseAttachment();
        connection_ = std::make_unique<TtvnDatabase>(&owner_);
        TtvnDatabase& db = *connection_;
        db.AliasName = QStringLiteral("OVTEST");
        db.DatabaseName = TestDatabaseName();
        SetValueOfName(db.Params, QStringLiteral("User_Name"), user);
        SetValueOfName(db.Params, QStringLiteral("RoleName"), role);
        // Alias, database name and parameters are filled in before Loaded and Open, which work
        // with them.
        db.Loaded();
        db.Open();
        QString master;
        db.LoadRoles(role, master);
        return db;
    }

    // The global option form of the user, loaded as at start-up (not shown).
    TMainOptionForm& OpenForm(const QString& user = QStringLiteral("JANE"), const QString& role = QStringLiteral("CLERK")) {
        Login(user, role);
        form_.reset(CreateGlobalOptionForm(*connection_));
        return *form_;
    }
    TtvnOptionItem& Option(const QString& name) {
        // The qualified name picks the TtvnNoFormOptions version of OptionByName, whatever a
        // derived class declares. OpenForm must have run, since form_ is dereferenced here.
        auto* item = qobject_cast<TtvnOptionItem*>(form_->Options->TtvnNoFormOptions::OptionByName(name));
        if (!item)
            throw std::runtime_error(("no option " + name).toStdString());
        return *item;
    }

    // Without a flag the USER_CAN_OVERRIDE column is written as NULL.
    void AdminRow(const QString& code, const QVariant& value, const QVariant& flag = QVariant()) {
        db_->Exec(QStringLiteral("INSERT INTO OPTION_VALUE (OPTION_CODE, OPTION_VALUE, USER_CAN_OVERRIDE) VALUES (?, ?, ?)"),
                  {code, value, flag});
        db_->CloseAttachment();
    }
    // The administrator value of a code, or nothing without a row.
    std::optional<QString> AdminValue(const QString& code) {
        auto rows = db_->Rows(QStringLiteral("SELECT OPTION_VALUE FROM OPTION_VALUE WHERE OPTION_CODE = ?"), {code});
        db_->CloseAttachment();
        if (rows.empty())
            return std::nullopt;
        // A row holding NULL gives an empty string here, so it stays distinct from a missing row.
        return rows[0][0].toString();
    }
    void AddRight(const QString& role, const QString& object, const QString& subObject, int flags) {
        db_->Exec(QStringLiteral("insert into TVN_ROLE_DATA (ROLE_NAME, SUPEROBJECT_NAME, OBJECT_NAME, SUBOBJECT_NAME, "
                                 "FLAGS) values (?, 'DUES', ?, ?, ?)"),
                  {role, object, subObject, flags});
        db_->CloseAttachment();
    }
    // The personal settings file of a user in the main directory.
    QString PersonalFile(const QString& user) const {
        return main_.mainDirectory + QStringLiteral("/Users/") + user + QStringLiteral(".ini");
    }
    QString Personal(const QString& user, const QString& section, const QString& name) const {
        // The default marks a missing entry, so an entry stored empty is not mistaken for one
        // never written.
        return TIniFile(PersonalFile(user)).ReadString(section, name, QStringLiteral("<none>"));
    }

    QTemporaryDir scratch_;
    QString savedDateFormat_;
    // Declared before connection_, so it is still alive when the connection is destroyed.
    QObject owner_;
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<TtvnDatabase> connection_;
    std::unique_ptr<TMainOptionForm> form_;
    TRecordingMainWindow main_;
    TDialogTestScope dialogs_;
};
