#pragma once
// The stage every screen of the layout check stands on: a fresh database reached by alias, with a
// few members, employers, ZIP codes, lookup codes and notices such as an office keeps, and the
// application connection logged in as a clerk whose role holds the case's rights.
#include "db/connection/tvnDatabase.h"
#include "support/TestDatabase.h"
#include "support/TestDatabaseName.h"

#include <QObject>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

class TtvnDatabase;

class TScreenStage : public ::testing::Test {
public:
    static constexpr const char* kAlias = "OVTEST";
    static constexpr const char* kDatabaseName = kTestDatabaseName;
    static constexpr const char* kClerkRole = "CLERK";

    TestDatabase& Db() { return *db_; }
    // The application connection (after Login).
    TtvnDatabase& Application() { return *application_; }
    // A right of the clerk's role; takes effect at the next Login.
    void AddRight(const QString& object, const QString& subObject, int flags);
    // Opens the application connection as the clerk and loads the role's rights.
    void Login();

protected:
    void SetUp() override;
    void TearDown() override;

private:
    void AddSampleRows();

    QObject owner_;
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<TtvnDatabase> application_;
};
