#pragma once
// A fresh database reached by alias and the application connection on it, logged in without the
// login dialog (user and role are its parameters), with helpers that write rights rows.
#include "support/FactorySecrets.h"
#include "db/access/NoBDE.h"
#include "db/connection/tvnDatabase.h"
#include "platform/StringListValues.h"
#include "platform/ini/IniFile.h"
#include "support/TestDatabase.h"
#include "support/TestDatabaseName.h"

#include <QObject>
#include <gtest/gtest.h>
#include <memory>

class RoleRightsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        UseFactorySecrets();
        db_ = std::make_unique<TestDatabase>();
        dataFile_ = db_->Folder() + QStringLiteral("/ostrivo_data.ini");
        TIniFile(dataFile_).WriteString(QStringLiteral("Aliases"), QStringLiteral("OVTEST"), db_->Path());
        TDatabase::SetDataFilePath(dataFile_);
    }
    void TearDown() override {
        connection_.reset();
        TDatabase::SetDataFilePath(QString());
        db_.reset();
    }
    // Opens the connection for a role and loads its rights; returns the master role.
    QString Login(const QString& role, TApplicationType type = atUnknown) {
        connection_ = std::make_unique<TtvnDatabase>(&owner_);
        TtvnDatabase& db = *connection_;
        db.AliasName = QStringLiteral("OVTEST");
        db.DatabaseName = TestDatabaseName();
        db.ApplicationType = type;
        SetValueOfName(db.Params, QStringLiteral("User_Name"), QStringLiteral("SYSDBA"));
        SetValueOfName(db.Params, QStringLiteral("RoleName"), role);
        db.Loaded();
        db.Open();
        QString master;
        db.LoadRoles(role, master);
        return master;
    }
    TtvnDatabase& Db() { return *connection_; }
    void AddRight(const QString& role, const QString& object, const QString& subObject, int flags,
                  const QString& superObject = QStringLiteral("DUES")) {
        db_->Exec(QStringLiteral("insert into TVN_ROLE_DATA (ROLE_NAME, SUPEROBJECT_NAME, OBJECT_NAME, SUBOBJECT_NAME, FLAGS) "
                                 "values (?, ?, ?, ?, ?)"),
                  {role, superObject, object, subObject, flags});
    }
    // The schema has SUB_ROLE; a database of an office without sub-roles lacks it.
    void MakeSubRoleTable() {}
    void DropSubRoleTable() { db_->Exec(QStringLiteral("drop table SUB_ROLE")); }
    void AddSubRole(const QString& subRole, const QString& masterRole) {
        db_->Exec(QStringLiteral("insert into SUB_ROLE (SUB_ROLE_NAME, ROLE_NAME) values (?, ?)"), {subRole, masterRole});
    }
    void Exec(const QString& sql) { db_->Exec(sql); }

    QObject owner_;
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<TtvnDatabase> connection_;
    QString dataFile_;
};
