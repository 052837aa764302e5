// Who is the database administrator: the server knows its users by name in any letter case, so every
// place that grants the administrator more asks the same question the same way.
#include "db/login/ServiceAccount.h"

#include <gtest/gtest.h>

TEST(ServiceAccountTest, TheAdministratorIsKnownByNameInAnyLetterCaseAndWithoutBlanks) {
    const struct {
        const char* name;
        bool administrator;
    } cases[] = {
        {"SYSDBA", true},   {"sysdba", true},    {"SysDba", true},  {" SYSDBA ", true}, {"SYSDBA\t", true},
        {"", false},        {"SYSDB", false},    {"SYSDBA2", false}, {"SYS DBA", false}, {"DIZA", false},
        {"OVEXP", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDatabaseAdminUser(QString::fromLatin1(c.name)), c.administrator) << '"' << c.name << '"';
}
