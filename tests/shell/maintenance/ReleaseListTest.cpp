// The release's list of schema modifications against the project's schema: it carries every object
// and column, numbered 1, 2, 3 ..., and reads back as it is written.
#include "db/schema/SchemaBuilder.h"
#include "shell/maintenance/ModificationList.h"
#include "support/SqlTestPrinting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Works as a check and as a generator. Normally a schema object without a record fails the test
// and the message shows the records to add; with the environment variable set, the same records
// are written to the list instead.
TEST(ReleaseModifications, TheListCarriesEveryObjectOfTheSchema) {
    const QList<TModificationRecord> list = ReleaseModifications();
    const QList<TModificationRecord> missing = MissingModifications(list);
    // The variable only has to exist; its value is not read, so even "0" switches the writing on.
    if (!missing.isEmpty() && qEnvironmentVariableIsSet("OSTRIVO_WRITE_MODIFICATIONS")) {
        QFile file(ReleaseModificationListPath());
        // Append keeps the records already in the list and puts the new ones behind them.
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(FormatModificationList(missing).toUtf8());
        // The expectation is skipped because the list was read before the append and would still
        // look incomplete. The next run reads the longer list and checks it.
        return;
    }
    EXPECT_TRUE(missing.isEmpty()) << "The schema has objects the modification list lacks; run this test with "
                                      "OSTRIVO_WRITE_MODIFICATIONS=1 to append these records:\n"
                                   << FormatModificationList(missing).toStdString();
}

// The two records share out the awkward cases: the message has a bar in its description, a line
// break in its text, the optional flag and a group; the script has an action, both remaining flags
// and a "^" line inside its SQL.
TEST(ReleaseModifications, RecordsReadBackAsTheyAreWritten) {
    TModificationRecord message;
    message.id = 1;
    message.entityType = QStringLiteral("MESSAGE");
    message.entityName = QStringLiteral("NOTE");
    message.description = QStringLiteral("A note | with a bar");
    message.sqlStatement = QStringLiteral("Line one\nLine two");
    message.optional = true;
    message.group = QStringLiteral("SECURE_SSN");
    TModificationRecord script;
    script.id = 2;
    script.entityType = QStringLiteral("SCRIPT");
    script.entityName = QStringLiteral("GRANTS");
    script.action = QStringLiteral("EXECUTE");
    script.replaceIfExists = true;
    script.requiresDataModelRebuild = true;
    // The line holding only "^" must come back as part of this one statement. Were it taken as the
    // end of a record, the count below would not be 2.
    script.sqlStatement = QStringLiteral("GRANT R1 TO BOB\n^\nGRANT R2 TO BOB");
    // The comment line in front must produce no record of its own.
    const QList<TModificationRecord> back = ParseModificationList(QStringLiteral("-- comment\n") +
                                                                  FormatModificationList({message, script}));
    // A fatal check, since the lines below index both records.
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].description, message.description);
    EXPECT_EQ(back[0].sqlStatement, message.sqlStatement);
    EXPECT_TRUE(back[0].optional);
    EXPECT_EQ(back[0].group, QStringLiteral("SECURE_SSN"));
    EXPECT_EQ(back[1].action, QStringLiteral("EXECUTE"));
    EXPECT_TRUE(back[1].replaceIfExists);
    EXPECT_TRUE(back[1].requiresDataModelRebuild);
    EXPECT_EQ(back[1].sqlStatement, script.sqlStatement);
}

// Commas inside parentheses, as in NUMERIC(9,2), and inside quotes, as in 'x,y', do not end a
// column, and the CONSTRAINT clause is not counted as one. That leaves A, B and C, each with its
// name first and its whole definition second.
TEST(ReleaseModifications, AColumnAddedToATableIsAFieldRecord) {
    const auto columns = TableColumnDefinitions(QStringLiteral(
        "CREATE TABLE T (\n  A INTEGER NOT NULL,\n  B NUMERIC(9,2) DEFAULT 0,\n  C VARCHAR(5) DEFAULT 'x,y',\n"
        "  CONSTRAINT PK_T PRIMARY KEY (A)\n)"));
    ASSERT_EQ(columns.size(), 3);
    EXPECT_EQ(columns[1].first, QStringLiteral("B"));
    EXPECT_EQ(columns[1].second, QStringLiteral("B NUMERIC(9,2) DEFAULT 0"));
    EXPECT_EQ(columns[2].second, QStringLiteral("C VARCHAR(5) DEFAULT 'x,y'"));
}

namespace {

// Truncating lets a second call replace the earlier text completely. The file closes when the
// function returns, so the text is on disk before the schema is read again.
void WriteFile(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

}  // namespace

// Plays two builds of a small schema: the records of the first pass become the known list of the
// second, which must then report only the differences.
TEST(ReleaseModifications, ASchemaThatGrewGetsFieldAndAlterRecords) {
    QTemporaryDir schema;
    // WriteFile creates files but no folders, so the folder has to exist first.
    QDir(schema.path()).mkpath(QStringLiteral("04_shell"));
    const QString table = schema.filePath(QStringLiteral("04_shell/DUES_NOTE.sql"));
    const QString procedure = schema.filePath(QStringLiteral("04_shell/NOTE_COUNT.sql"));
    WriteFile(table, QStringLiteral("CREATE TABLE DUES_NOTE (\n  ID INTEGER NOT NULL,\n  TEXT VARCHAR(40),\n"
                                    "  CONSTRAINT PK_DUES_NOTE PRIMARY KEY (ID)\n);\n"));
    WriteFile(procedure, QStringLiteral("SET TERM ^ ;\nCREATE PROCEDURE NOTE_COUNT RETURNS (N INTEGER) AS\nBEGIN\n"
                                        "  SELECT COUNT(*) FROM DUES_NOTE INTO :N;\nEND^\nSET TERM ; ^\n"));
    // Against an empty list everything is missing, so both objects come out as ADD, the table
    // ahead of the procedure.
    const QList<TModificationRecord> first = MissingModifications({}, schema.path());
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0].entityType + u' ' + first[0].action, QStringLiteral("TABLE ADD"));
    EXPECT_EQ(first[1].entityType + u' ' + first[1].action, QStringLiteral("PROCEDURE ADD"));
    // A list must satisfy the schema it was made from, or each run would add the same records
    // again.
    EXPECT_TRUE(MissingModifications(first, schema.path()).isEmpty());

    // The next build adds a column, widens one and changes the procedure.
    WriteFile(table, QStringLiteral("CREATE TABLE DUES_NOTE (\n  ID INTEGER NOT NULL,\n  TEXT VARCHAR(60) DEFAULT 'none',\n"
                                    "  PRIORITY SMALLINT DEFAULT 0,\n  CONSTRAINT PK_DUES_NOTE PRIMARY KEY (ID)\n);\n"));
    WriteFile(procedure, QStringLiteral("SET TERM ^ ;\nCREATE PROCEDURE NOTE_COUNT RETURNS (N INTEGER) AS\nBEGIN\n"
                                        "  SELECT COUNT(*) FROM DUES_NOTE WHERE PRIORITY > 0 INTO :N;\nEND^\nSET TERM ; ^\n"));
    // Four records from three changes: TEXT changes both its type and its default, and each takes
    // its own statement; PRIORITY and the procedure take one each. The ids go on after the 2 known
    // records, so the first is 3.
    const QList<TModificationRecord> grown = MissingModifications(first, schema.path());
    ASSERT_EQ(grown.size(), 4) << FormatModificationList(grown).toStdString();
    EXPECT_EQ(grown[0].id, 3);
    EXPECT_EQ(grown[0].entityName + u' ' + grown[0].action, QStringLiteral("DUES_NOTE.TEXT ALTER"));
    EXPECT_EQ(grown[0].sqlStatement, QStringLiteral("ALTER TABLE DUES_NOTE ALTER COLUMN TEXT TYPE VARCHAR(60)"));
    EXPECT_EQ(grown[1].sqlStatement, QStringLiteral("ALTER TABLE DUES_NOTE ALTER COLUMN TEXT SET DEFAULT 'none'"));
    EXPECT_EQ(grown[2].entityName + u' ' + grown[2].action, QStringLiteral("DUES_NOTE.PRIORITY ADD"));
    EXPECT_EQ(grown[2].sqlStatement, QStringLiteral("ALTER TABLE DUES_NOTE ADD PRIORITY SMALLINT DEFAULT 0"));
    EXPECT_EQ(grown[3].entityType + u' ' + grown[3].action, QStringLiteral("PROCEDURE ALTER"));
    // The schema file says CREATE PROCEDURE; for a procedure already in the list the record's
    // statement begins with ALTER instead.
    EXPECT_TRUE(grown[3].sqlStatement.startsWith(QStringLiteral("ALTER PROCEDURE NOTE_COUNT")));
    // Later records must count over earlier ones: the first list still adds TEXT as VARCHAR(40),
    // and only the ALTER record behind it brings the column to the 60 of the schema.
    EXPECT_TRUE(MissingModifications(first + grown, schema.path()).isEmpty());
}
