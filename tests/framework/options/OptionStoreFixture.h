/*
 * Builds and tears down the environment that the option tests share, and gives them helpers to
 * fill and inspect it. SetUp publishes the test database under an alias and opens it through the
 * program's own database class. A test then calls MakeContainer, adds items with AddOption, seeds
 * rows and INI entries, and activates the container. Results are read back around the container:
 * rows through the helper's separate connection, personal values straight from the INI file.
 */
#pragma once
// A fresh database with the options table, reached by alias as the program reaches it, a private
// registry folder and personal INI file, and an option container over the table.
#include "db/access/NoBDE.h"
#include "framework/properties/MasterPropertySaver.h"
#include "framework/options/OptionValueTable.h"
#include "framework/options/tvnOptionsNoForm.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/ini/IniFile.h"
#include "platform/registry/RegistryStore.h"
#include "support/TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class OptionStoreFixture : public ::testing::Test {
protected:
    static constexpr const char* kDatabaseName = "OptionsDB";

    void SetUp() override {
        db_ = std::make_unique<TestDatabase>();
        const QString dataFile = db_->Folder() + QStringLiteral("/ostrivo_data.ini");
        {
            // The inner block ends the TIniFile before TDatabase is pointed at the file that holds
            // the alias.
            TIniFile ini(dataFile);
            ini.WriteString(QStringLiteral("Aliases"), QStringLiteral("OVTEST"), db_->Path());
        }
        TDatabase::SetDataFilePath(dataFile);
        db_->CloseAttachment();
        database_ = std::make_unique<TDatabase>();
        database_->AliasName = QStringLiteral("OVTEST");
        database_->DatabaseName = QString::fromLatin1(kDatabaseName);
        database_->Open();
        TRegistry::SetStoreFolder(scratch_.path() + QStringLiteral("/registry"));
        MasterProperties() = TMasterProperties();
        iniFile_ = scratch_.path() + QStringLiteral("/personal.ini");
        table_ = CreateOptionValueTable(QString::fromLatin1(kDatabaseName));
    }

    void TearDown() override {
        // Users go before what they use: the owner with container and items, then the table they
        // are bound to, then the connection, and last the database itself.
        owner_.reset();
        table_.reset();
        database_.reset();
        TDatabase::SetDataFilePath(QString());
        TRegistry::SetStoreFolder(QString());
        MasterProperties() = TMasterProperties();
        db_.reset();
    }

    // A container named "Options" owned by a fresh owner, bound to the table and the personal INI.
    template <class Container = TtvnNoFormOptions>
    Container* MakeContainer(const QStringList& groups = {QStringLiteral("G"), QStringLiteral("PROGRAM")}) {
        // Replacing the owner deletes the previous container and its items, so pointers from an
        // earlier call must not be used afterwards.
        owner_ = std::make_unique<QObject>();
        auto* options = new Container(owner_.get());
        options->setObjectName(QStringLiteral("Options"));
        options->SetOptionGroups(groups);
        UseOptionValueTable(*options, *table_);
        options->SetStorageType(stpIniFile);
        options->SetUserINIFileName(iniFile_);
        return options;
    }

    template <class Item = TtvnNoFormOptionItem>
    Item* AddOption(TtvnNoFormOptions* options, const QString& name, TtvnOptionType type, const QString& factory,
                    const QString& group = QStringLiteral("G"), TtvnOptionDataType dataType = odtString) {
        // Items belong to the same owner as the container, so MakeContainer has to run first. The
        // group is set after the shepherd because a group is checked against the container's list.
        auto* item = new Item(owner_.get());
        item->SetName(name);
        item->SetOptionType(type);
        item->SetFactoryDefault(factory);
        item->SetDataType(dataType);
        item->SetShepherd(options);
        item->SetGroup(group);
        return item;
    }

    // Administrator rows, written straight to the database.
    void AdminRow(const QString& code, const QVariant& value, const QVariant& flag = QVariant()) {
        db_->Exec(QStringLiteral("INSERT INTO OPTION_VALUE (OPTION_CODE, OPTION_VALUE, USER_CAN_OVERRIDE) VALUES (?, ?, ?)"),
                  {code, value, flag});
    }
    // The row of a code as (value, flag), or nothing.
    std::optional<std::pair<QVariant, QVariant>> RowOf(const QString& code) {
        // No row gives nullopt, while a row whose value is NULL gives a pair with an invalid
        // QVariant. Closing the attachment makes the next call read through a new connection,
        // which sees what has been committed by then.
        auto rows = db_->Rows(QStringLiteral("SELECT OPTION_VALUE, USER_CAN_OVERRIDE FROM OPTION_VALUE WHERE OPTION_CODE = ?"),
                              {code});
        db_->CloseAttachment();
        if (rows.empty())
            return std::nullopt;
        return std::make_pair(rows[0][0], rows[0][1]);
    }
    int RowCount() {
        int count = db_->Scalar(QStringLiteral("SELECT COUNT(*) FROM OPTION_VALUE")).toInt();
        db_->CloseAttachment();
        return count;
    }
    QString Personal(const QString& section, const QString& name) {
        return TIniFile(iniFile_).ReadString(section, name, QStringLiteral("<none>"));
    }
    void SetPersonal(const QString& section, const QString& name, const QString& value) {
        TIniFile(iniFile_).WriteString(section, name, value);
    }

    QTemporaryDir scratch_;
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<TDatabase> database_;
    std::unique_ptr<TQuery> table_;
    std::unique_ptr<QObject> owner_;
    QString iniFile_;
};
