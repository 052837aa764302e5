#pragma once
// A fresh database reached the way the program reaches it: by alias, through a data INI file that
// names the fixture's database file.
#include "db/access/NoBDE.h"
#include "platform/ini/IniFile.h"
#include "support/TestDatabase.h"
#include "support/TestDatabaseName.h"

#include <gtest/gtest.h>
#include <memory>

class NoBDEFixture : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = std::make_unique<TestDatabase>();
        dataFile_ = db_->Folder() + QStringLiteral("/ostrivo_data.ini");
        {
            TIniFile ini(dataFile_);
            ini.WriteString(QStringLiteral("Aliases"), QStringLiteral("OVTEST"), db_->Path());
        }
        TDatabase::SetDataFilePath(dataFile_);
        db_->CloseAttachment();
        database_ = std::make_unique<TDatabase>();
        database_->AliasName = QStringLiteral("OVTEST");
        database_->DatabaseName = TestDatabaseName();
        database_->Open();
    }
    void TearDown() override {
        database_.reset();
        TDatabase::SetDataFilePath(QString());
        db_.reset();
    }
    // Runs DDL or DML through the fixture's own attachment (committed at once).
    void Exec(const QString& sql) { db_->Exec(sql); }
    QVariant Scalar(const QString& sql) { return db_->Scalar(sql); }

    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<TDatabase> database_;
    QString dataFile_;
};
