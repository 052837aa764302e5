// Once the office keeps members' numbers enciphered, the remittance's member lookup by MEMBER_ID
// finds a member by the enciphered form of the number (MEMBER_ID then holds only the mask). The
// number helper stays set up for the rest of a process, so the lookup runs in a child process.
#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/crypto/SSNUtils.h"
#include "entry/payroll/remittance/PayrollMemberLookup.h"
#include "framework/genutil/GenUtilSSN.h"
#include "platform/data/Field.h"
#include "platform/ini/IniFile.h"
#include "support/FactorySecrets.h"
#include "support/TestChildProcess.h"
#include "support/TestDatabase.h"
#include "support/TestDatabaseName.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Checks in a child process that a member stored under an enciphered number is found by the plain
// one. The child writes a data file with an alias, opens a second connection through it, sets up
// the number helper on that connection and inserts one member. It then searches for the full
// number, for its mask and for a number that differs in the last digit, and only the first may be
// found. Exit code 0 means that the three answers were right, 1 that one was wrong and 2 that an
// exception ended the run; the test at the end reads that code.
int EncipheredLookupChild(const QStringList&) {
    try {
        UseFactorySecrets();
        TestDatabase db;
        const QString dataFile = db.Folder() + QStringLiteral("/ostrivo_data.ini");
        {
            // The inner scope ends the ini object's life before TDatabase is given the path.
            TIniFile ini(dataFile);
            ini.WriteString(QStringLiteral("Aliases"), QStringLiteral("OVTEST"), db.Path());
        }
        TDatabase::SetDataFilePath(dataFile);
        db.CloseAttachment();
        TDatabase database;
        database.AliasName = QStringLiteral("OVTEST");
        database.DatabaseName = TestDatabaseName();
        database.Open();
        SSNHelper().Initialize(QStringLiteral("IUOE"), QStringLiteral("42"), &database);
        // The helper has to be initialized by now, because CoderSetSSN() makes the value for
        // E_MEMBER_ID. The plain number goes into neither column.
        ExecOne(database,
                QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, E_MEMBER_ID, LAST_NAME) values (21, "
                               ":MASK, :SEALED, 'ZED')"),
                {{QStringLiteral("MASK"), MaskSSNText(QStringLiteral("123-45-6789"), false)},
                 {QStringLiteral("SEALED"), SSNHelper().CoderSetSSN(QStringLiteral("123-45-6789"))}});
        TPayrollMemberLookup lookup(database);
        lookup.SwitchLookupKey(QStringLiteral("MEMBER_ID"));
        const bool found = lookup.LocateMember(QStringLiteral("123-45-6789"));
        // The field is read only after a hit; 0 is printed for a miss, so 21 proves that the
        // search landed on the inserted row.
        const int key = found ? lookup.MemberQuery().FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger() : 0;
        // The mask itself is no member's number.
        const bool maskFound = lookup.LocateMember(MaskSSNText(QStringLiteral("123-45-6789"), false));
        // One digit away from the stored number, so a match on only part of it would show here.
        const bool otherFound = lookup.LocateMember(QStringLiteral("123-45-6780"));
        lookup.SwitchLookupKey(QStringLiteral("MEMBER_TABLE_ID"));
        std::printf("found %d key %d mask %d other %d\n", int(found), key, int(maskFound), int(otherFound));
        std::fflush(stdout);
        lookup.MemberQuery().Close();
        return found && key == 21 && !maskFound && !otherFound ? 0 : 1;
    } catch (const std::exception& e) {
        std::printf("error: %s\n", e.what());
        std::fflush(stdout);
        return 2;
    }
}
// The name must equal the one the test passes to StartTestChild().
const TestChildRegistration encipheredLookupChild("payroll-enciphered-lookup", EncipheredLookupChild);

TEST(PayrollMemberLookup, AnEncipheredNumberIsFoundByItsStoredForm) {
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    StartTestChild(child, QStringLiteral("payroll-enciphered-lookup"), {});
    // A fatal check, since a child that is still running has no exit code to judge.
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    // Checked apart from the exit code, which QProcess defines only for a normal exit.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
}

}  // namespace
