// The schema builder: splitting scripts as isql does, the order scripts run in, and building a real
// dialect-1 database (or leaving nothing behind when a script fails).
#include "db/schema/SchemaBuilder.h"
#include "support/TestPaths.h"
#include "support/SecondAttachment.h"
#include "support/TestDatabase.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(SchemaSplitting, FollowsIsqlsRules) {
    struct Case {
        const char* name;
        const char* script;
        std::vector<std::pair<const char*, int>> statements;   // text and start line
    } cases[] = {
        {"plain", "CREATE TABLE A (X INTEGER);\nCREATE TABLE B (Y INTEGER);\n",
         {{"CREATE TABLE A (X INTEGER)", 1}, {"CREATE TABLE B (Y INTEGER)", 2}}},
        {"terminator in a literal", "INSERT INTO A VALUES ('a;b', 'it''s;');",
         {{"INSERT INTO A VALUES ('a;b', 'it''s;')", 1}}},
        {"terminator in an identifier", "SELECT \"A;B\" FROM T;", {{"SELECT \"A;B\" FROM T", 1}}},
        {"comments", "-- one; two\n/* three;\n four; */ SELECT 1 FROM RDB$DATABASE; -- tail;\n",
         {{"SELECT 1 FROM RDB$DATABASE", 3}}},
        {"set term",
         "SET TERM ^ ;\nCREATE PROCEDURE P AS\nBEGIN\n  EXIT;\nEND^\nSET TERM ; ^\nSELECT 1 FROM RDB$DATABASE;",
         {{"CREATE PROCEDURE P AS\nBEGIN\n  EXIT;\nEND", 2}, {"SELECT 1 FROM RDB$DATABASE", 7}}},
        {"multi-character terminator", "set term !! ;\nSELECT 1 FROM X !!\nset term ; !!\n",
         {{"SELECT 1 FROM X", 2}}},
        {"isql session commands", "SET SQL DIALECT 1;\nSET NAMES UTF8;\nSET AUTODDL ON;\nSET GENERATOR G TO 5;",
         {{"SET GENERATOR G TO 5", 4}}},
        {"no final terminator", "\n\nSELECT 1 FROM RDB$DATABASE\n", {{"SELECT 1 FROM RDB$DATABASE", 3}}},
        {"empty statements", ";;\n  ;", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto statements = TSchemaBuilder::SplitStatements(QString::fromUtf8(c.script));
        // The sizes must match before the loop below indexes c.statements with the position in the
        // other list. A mismatch ends the whole test, so the cases after it are not run.
        ASSERT_EQ(statements.size(), c.statements.size());
        for (size_t i = 0; i < statements.size(); ++i) {
            EXPECT_EQ(statements[i].text, QString::fromUtf8(c.statements[i].first));
            EXPECT_EQ(statements[i].line, c.statements[i].second);
        }
    }
}

// The kind decides when a script runs, so a wrong answer here shows up as a wrong order in the
// SchemaOrder tests. Letter case and words such as OR ALTER, RECREATE and GLOBAL TEMPORARY must
// not change the answer, and a statement outside the four named groups, such as CREATE INDEX or
// GRANT, is Other.
TEST(SchemaSplitting, KindsComeFromTheCreateStatement) {
    struct Case {
        const char* statement;
        TSchemaObjectKind kind;
    } cases[] = {
        {"CREATE DOMAIN D_MONEY AS NUMERIC(9,2)", TSchemaObjectKind::Support},
        {"create generator GEN_X", TSchemaObjectKind::Support},
        {"CREATE SEQUENCE S", TSchemaObjectKind::Support},
        {"CREATE OR ALTER EXCEPTION E 'x'", TSchemaObjectKind::Support},
        {"CREATE TABLE T (X INTEGER)", TSchemaObjectKind::Table},
        {"RECREATE GLOBAL TEMPORARY TABLE T (X INTEGER)", TSchemaObjectKind::Table},
        {"CREATE VIEW V AS SELECT 1 FROM T", TSchemaObjectKind::View},
        {"CREATE OR ALTER PROCEDURE P AS BEGIN END", TSchemaObjectKind::Code},
        {"CREATE TRIGGER TR FOR T BEFORE INSERT AS BEGIN END", TSchemaObjectKind::Code},
        {"DECLARE EXTERNAL FUNCTION F", TSchemaObjectKind::Code},
        {"CREATE INDEX I ON T (X)", TSchemaObjectKind::Other},
        {"GRANT SELECT ON T TO PUBLIC", TSchemaObjectKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TSchemaBuilder::KindOfStatement(QString::fromLatin1(c.statement)), c.kind) << c.statement;
}

// A schema folder of the test's own.
class SchemaFolder {
public:
    // Missing parent folders are made first, because opening a file for writing does not create
    // them. A failed ASSERT_TRUE leaves only this method, not the calling test, though the test is
    // still marked as failed. The file is closed when the local QFile goes out of scope, so a
    // builder run afterwards reads the whole text.
    void Write(const QString& relativePath, const QString& text) {
        const QString path = dir.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Scripts are stored as UTF-8, which matters for names such as "Øberg" in the sample rows
        // further down.
        file.write(text.toUtf8());
    }
    QString Path() const { return dir.path(); }
    // Only names the file and does not create it. Several tests rely on the path being free, both
    // to build there and to check that a failed build left nothing.
    QString DatabasePath() const { return output.filePath(QStringLiteral("built.fdb")); }

    // Scripts and output have separate folders so that a test can ask for an empty output folder
    // without finding the scripts in it. Both are deleted with their contents when the object
    // goes, so a built database lasts only as long as its SchemaFolder.
    QTemporaryDir dir;
    QTemporaryDir output;
};

// Gives each script as folder/object, for example "01_db/MEMBER", so that a whole order can be
// compared as one list. The object name carries no ".sql".
QStringList Names(const std::vector<TSchemaScript>& scripts) {
    QStringList names;
    for (const auto& s : scripts)
        names << s.folder + QLatin1Char('/') + s.objectName;
    return names;
}

// Kind outranks folder: GEN_DUES from 02_dues comes before the tables of 01_db. Within a kind,
// folder and then name decide, which would put ADDRESS before MEMBER, but the requires line of
// ADDRESS moves MEMBER ahead of it.
TEST(SchemaOrder, KindThenFolderThenNameWithRequiresLinesHonoured) {
    SchemaFolder schema;
    // The scripts are written in a different order from the expected one, so the order of creation
    // cannot pass for the right answer. V_BALANCE has no requires line, as a view comes after the
    // tables anyway.
    schema.Write(QStringLiteral("02_dues/V_BALANCE.sql"), QStringLiteral("CREATE VIEW V_BALANCE AS SELECT * FROM DUES;"));
    schema.Write(QStringLiteral("02_dues/DUES.sql"),
                 QStringLiteral("-- requires: MEMBER\nCREATE TABLE DUES (MEMBER_ID INTEGER REFERENCES MEMBER);"));
    schema.Write(QStringLiteral("02_dues/GEN_DUES.sql"), QStringLiteral("CREATE GENERATOR GEN_DUES;"));
    schema.Write(QStringLiteral("01_db/ADDRESS.sql"),
                 QStringLiteral("-- requires: MEMBER, D_NAME\nCREATE TABLE ADDRESS (ID INTEGER);"));
    schema.Write(QStringLiteral("01_db/MEMBER.sql"), QStringLiteral("CREATE TABLE MEMBER (ID INTEGER);"));
    schema.Write(QStringLiteral("01_db/ZZ_PROC.sql"),
                 QStringLiteral("SET TERM ^ ;\nCREATE PROCEDURE ZZ_PROC AS BEGIN END^\nSET TERM ; ^"));
    schema.Write(QStringLiteral("01_db/D_NAME.sql"), QStringLiteral("CREATE DOMAIN D_NAME AS VARCHAR(40);"));
    // This file must appear in neither list, since it is not an SQL script.
    schema.Write(QStringLiteral("01_db/README.md"), QStringLiteral("not a script"));
    // Sample scripts are listed apart from the schema. The MEMBER required here is the table from
    // 01_db, so a sample script may lean on schema objects.
    schema.Write(QStringLiteral("sample/MEMBER_ROWS.sql"),
                 QStringLiteral("-- requires: MEMBER\nINSERT INTO MEMBER (ID) VALUES (1);"));

    const auto ordered = TSchemaBuilder(schema.Path()).OrderedScripts();
    EXPECT_EQ(Names(ordered), (QStringList{"01_db/D_NAME", "02_dues/GEN_DUES", "01_db/MEMBER", "01_db/ADDRESS",
                                           "02_dues/DUES", "02_dues/V_BALANCE", "01_db/ZZ_PROC"}));
    // Index 3 is ADDRESS in the list above and has to follow if scripts are added before it. The
    // names from the requires line are split at the comma, trimmed and kept in written order.
    EXPECT_EQ(ordered[3].requiredObjects, (QStringList{"MEMBER", "D_NAME"}));
    EXPECT_EQ(Names(TSchemaBuilder(schema.Path()).OrderedSampleScripts()), QStringList{"sample/MEMBER_ROWS"});
}

// Reordering within a kind cannot help in any of these cases: the object does not exist, two
// tables wait for each other, or a table wants a view although views come after tables. The
// message has to give the reason and name A.sql, which in the circle is one of two scripts
// involved.
TEST(SchemaOrder, RequirementsThatCannotBeMetAreErrorsNamingTheScript) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> files;
        const char* mentioned;
    } cases[] = {
        {"unknown object", {{"01_db/A.sql", "-- requires: NOBODY\nCREATE TABLE A (X INTEGER);"}}, "NOBODY"},
        {"circle",
         {{"01_db/A.sql", "-- requires: B\nCREATE TABLE A (X INTEGER);"},
          {"01_db/B.sql", "-- requires: A\nCREATE TABLE B (X INTEGER);"}},
         "circle"},
        {"later kind",
         {{"01_db/A.sql", "-- requires: V\nCREATE TABLE A (X INTEGER);"},
          {"01_db/V.sql", "CREATE VIEW V AS SELECT 1 AS X FROM RDB$DATABASE;"}},
         "created later"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the scripts of one case out of the next.
        SchemaFolder schema;
        for (const auto& [path, text] : c.files)
            schema.Write(QString::fromLatin1(path), QString::fromLatin1(text));
        try {
            TSchemaBuilder(schema.Path()).CreateDatabase(schema.DatabasePath(), false);
            // ADD_FAILURE records the failure and goes on, where FAIL would return from the test
            // and skip the remaining cases.
            ADD_FAILURE() << "built a database from a broken schema";
        } catch (const TSchemaError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.mentioned))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QLatin1String("A.sql"))) << e.Message().toStdString();
        }
        // Stands after the try block so that it is checked whether or not an error was thrown.
        EXPECT_FALSE(QFileInfo::exists(schema.DatabasePath()));
    }
}

// No script here has a requires line: the order generator, table, view, trigger comes from the
// kinds alone. The sample rows come last and give no ID, so they can only be stored if the trigger
// is already there to fill the key.
TEST(SchemaBuild, CreatesADialectOneDatabaseWithEveryObjectAndTheSampleData) {
    SchemaFolder schema;
    schema.Write(QStringLiteral("01_db/GEN_MEMBER.sql"), QStringLiteral("CREATE GENERATOR GEN_MEMBER;"));
    schema.Write(QStringLiteral("01_db/MEMBER.sql"),
                 QStringLiteral("CREATE TABLE MEMBER (\n  ID INTEGER NOT NULL,\n  NAME VARCHAR(40),\n"
                                "  JOINED DATE,\n  CONSTRAINT PK_MEMBER PRIMARY KEY (ID)\n);\n"
                                "CREATE INDEX MEMBER_NAME ON MEMBER (NAME);\n"));
    schema.Write(QStringLiteral("01_db/MEMBER_BI.sql"),
                 QStringLiteral("SET TERM ^ ;\nCREATE TRIGGER MEMBER_BI FOR MEMBER BEFORE INSERT AS\nBEGIN\n"
                                "  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_MEMBER, 1);\nEND^\nSET TERM ; ^\n"));
    schema.Write(QStringLiteral("01_db/V_MEMBER.sql"),
                 QStringLiteral("CREATE VIEW V_MEMBER AS SELECT ID, NAME FROM MEMBER;"));
    // The literals hold what a careless splitter or encoding would damage: doubled quotes, a
    // letter outside ASCII and a semicolon. The checks at the end of the test look for exactly
    // these.
    schema.Write(QStringLiteral("sample/MEMBER.sql"),
                 QStringLiteral("INSERT INTO MEMBER (NAME, JOINED) VALUES ('Ann ''Nan'' Øberg', '2020-01-31');\n"
                                "INSERT INTO MEMBER (NAME) VALUES ('Bo; Bo');\n"));

    TSchemaBuilder(schema.Path()).CreateDatabase(schema.DatabasePath(), true);
    ASSERT_TRUE(QFileInfo::exists(schema.DatabasePath()));

    // Firebird's own tool agrees on the dialect.
    QProcess isql;
    // Merging both output streams lets the check below find the answer on either one, and puts an
    // error message from isql into the failure text.
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                          schema.DatabasePath()});
    ASSERT_TRUE(isql.waitForStarted()) << "isql-fb is not installed";
    isql.write("SHOW SQL DIALECT;\nQUIT;\n");
    // Closing the input tells isql that no more commands follow, so that it cannot sit waiting for
    // them.
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(30000));
    const QString shown = QString::fromLocal8Bit(isql.readAll());
    EXPECT_TRUE(shown.contains(QLatin1String("database SQL dialect is: 1"))) << shown.toStdString();

    // V_MEMBER has no JOINED column, so the view is joined back to its table. One query thus
    // proves the view, the table and the rows together.
    const auto rows = SecondAttachment(schema.DatabasePath())
                          .Rows(QStringLiteral("SELECT V.ID, V.NAME, M.JOINED FROM V_MEMBER V JOIN MEMBER M ON M.ID = V.ID ORDER BY V.ID"));
    // The sizes are checked in steps, each one just before a row is indexed, so that a missing
    // second row still lets the first be examined. The exact count comes last.
    ASSERT_GE(rows.size(), 1u);
    // A new generator stands at 0, and the trigger adds 1 before using it, so the first row gets
    // 1.
    EXPECT_EQ(rows[0][0].toInt(), 1);
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("Ann 'Nan' Øberg"));
    // In dialect 1 a DATE column holds a time of day as well, so the value is read as a date with
    // time and cut down to its date.
    EXPECT_EQ(rows[0][2].toDateTime().date(), QDate(2020, 1, 31));
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[1][1].toString(), QStringLiteral("Bo; Bo"));
    EXPECT_EQ(rows.size(), 2u);
}

TEST(SchemaBuild, AFailingScriptNamesFileAndLineAndLeavesNoFile) {
    SchemaFolder schema;
    schema.Write(QStringLiteral("01_db/A.sql"), QStringLiteral("CREATE TABLE A (X INTEGER);"));
    schema.Write(QStringLiteral("01_db/B.sql"),
                 QStringLiteral("CREATE TABLE B (X INTEGER);\n\nCREATE INDEX B_Y\n  ON B (Y);\n"));
    try {
        TSchemaBuilder(schema.Path()).CreateDatabase(schema.DatabasePath(), false);
        FAIL() << "a broken script built a database";
    } catch (const TSchemaError& e) {
        EXPECT_TRUE(e.FilePath().endsWith(QLatin1String("01_db/B.sql")));
        EXPECT_EQ(e.Line(), 3);
        EXPECT_TRUE(e.Message().contains(QLatin1String("B.sql, line 3 (CREATE INDEX B_Y)"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QLatin1String("Y"))) << e.Message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(schema.DatabasePath()));
    // Looks at the whole folder and not just at built.fdb, so a file left under another name is
    // found too.
    EXPECT_TRUE(QDir(schema.output.path()).entryList(QDir::Files).isEmpty());
}

// Definitions run in few transactions: each must still find what an earlier one made, and rows are
// written only once the definitions before them (columns, triggers) are in force.
TEST(SchemaBuild, DefinitionsFindEachOtherAndRowsSeeEveryDefinitionBeforeThem) {
    SchemaFolder schema;
    schema.Write(QStringLiteral("01_db/GEN_ROW.sql"), QStringLiteral("CREATE GENERATOR GEN_ROW;"));
    schema.Write(QStringLiteral("01_db/D_CODE.sql"), QStringLiteral("CREATE DOMAIN D_CODE AS VARCHAR(4);"));
    // Each statement depends on the one before it: the INSERT fills LABEL, which the ALTER has
    // just added, and the last table refers to KIND.
    schema.Write(QStringLiteral("01_db/KIND.sql"),
                 QStringLiteral("CREATE TABLE KIND (CODE D_CODE NOT NULL PRIMARY KEY);\n"
                                "ALTER TABLE KIND ADD LABEL VARCHAR(20);\n"
                                "INSERT INTO KIND (CODE, LABEL) VALUES ('A', 'First');\n"
                                "CREATE TABLE ROW_OF_KIND (ID INTEGER NOT NULL PRIMARY KEY, KIND D_CODE REFERENCES KIND);\n"));
    // The step of 10 marks the numbers as the trigger's own: two rows must get 10 and 20.
    schema.Write(QStringLiteral("01_db/ROW_OF_KIND_BI.sql"),
                 QStringLiteral("SET TERM ^ ;\nCREATE TRIGGER ROW_OF_KIND_BI FOR ROW_OF_KIND BEFORE INSERT AS\nBEGIN\n"
                                "  NEW.ID = GEN_ID(GEN_ROW, 10);\nEND^\nSET TERM ; ^\n"));
    schema.Write(QStringLiteral("01_db/V_KIND.sql"), QStringLiteral("CREATE VIEW V_KIND AS SELECT CODE, LABEL FROM KIND;"));
    schema.Write(QStringLiteral("01_db/V_KIND_ROWS.sql"),
                 QStringLiteral("-- requires: V_KIND\nCREATE VIEW V_KIND_ROWS AS SELECT R.ID, V.LABEL FROM ROW_OF_KIND R "
                                "JOIN V_KIND V ON V.CODE = R.KIND;"));
    schema.Write(QStringLiteral("01_db/COUNT_ROWS.sql"),
                 QStringLiteral("SET TERM ^ ;\nCREATE PROCEDURE COUNT_ROWS RETURNS (N INTEGER) AS\nBEGIN\n"
                                "  SELECT COUNT(*) FROM V_KIND_ROWS INTO :N;\n  SUSPEND;\nEND^\nSET TERM ; ^\n"));
    // This row gives no ID, and the column is NOT NULL, so the INSERT works only after the trigger
    // script has taken effect. It becomes row 10, and the sample row becomes row 20.
    schema.Write(QStringLiteral("01_db/ZZ_DEFAULT_ROWS.sql"),
                 QStringLiteral("CREATE INDEX KIND_LABEL ON KIND (LABEL);\nINSERT INTO ROW_OF_KIND (KIND) VALUES ('A');\n"));
    schema.Write(QStringLiteral("sample/ROWS.sql"), QStringLiteral("INSERT INTO ROW_OF_KIND (KIND) VALUES ('A');"));

    TSchemaBuilder(schema.Path()).CreateDatabase(schema.DatabasePath(), true);

    SecondAttachment check(schema.DatabasePath());
    const auto rows = check.Rows(QStringLiteral("SELECT ID, LABEL FROM V_KIND_ROWS ORDER BY ID"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].toInt(), 10);   // the trigger made in an earlier script numbered both rows
    EXPECT_EQ(rows[1][0].toInt(), 20);
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("First"));
    // The procedure counts through V_KIND_ROWS, which itself reads V_KIND, so 2 proves the chain
    // of definitions made in separate scripts.
    EXPECT_EQ(check.Rows(QStringLiteral("SELECT N FROM COUNT_ROWS"))[0][0].toInt(), 2);
}

// An error the engine finds only at the commit (a unique index built over rows that repeat) still
// names the script and line of the statement that caused it, and leaves no file.
TEST(SchemaBuild, AnErrorFoundAtTheCommitNamesItsStatement) {
    SchemaFolder schema;
    schema.Write(QStringLiteral("01_db/T.sql"),
                 QStringLiteral("CREATE TABLE T (X INTEGER);\nINSERT INTO T VALUES (1);\nINSERT INTO T VALUES (1);\n"));
    schema.Write(QStringLiteral("01_db/T_X.sql"), QStringLiteral("CREATE TABLE U (Y INTEGER);\n\nCREATE UNIQUE INDEX T_X ON T (X);\n"));
    try {
        TSchemaBuilder(schema.Path()).CreateDatabase(schema.DatabasePath(), false);
        FAIL() << "a unique index over repeated values was built";
    } catch (const TSchemaError& e) {
        EXPECT_TRUE(e.FilePath().endsWith(QLatin1String("01_db/T_X.sql"))) << e.Message().toStdString();
        EXPECT_EQ(e.Line(), 3) << e.Message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(schema.DatabasePath()));
}

// Built without forced writes for speed, a database ends with them on unless asked otherwise.
TEST(SchemaBuild, TheNewDatabaseHasForcedWritesAsAsked) {
    // Both values are tried, so that neither can pass merely by being the default. Each pass needs
    // its own folder, because the path must be free for the build.
    for (bool forced : {true, false}) {
        SCOPED_TRACE(forced ? "forced writes" : "no forced writes");
        SchemaFolder schema;
        schema.Write(QStringLiteral("01_db/T.sql"), QStringLiteral("CREATE TABLE T (X INTEGER);"));
        TSchemaBuilder(schema.Path()).CreateDatabase(schema.DatabasePath(), false, forced);
        const auto rows = SecondAttachment(schema.DatabasePath()).Rows(QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE"));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][0].toInt(), forced ? 1 : 0);
    }
}

TEST(SchemaBuild, TheSchemaFolderComesFromTheEnvironmentUnlessGiven) {
    // The environment belongs to the whole process, so the old value is kept and put back for the
    // tests that run later. The checks use EXPECT because a failed ASSERT would return before the
    // value is restored.
    const QByteArray saved = qgetenv("OSTRIVO_SCHEMA_DIR");
    qputenv("OSTRIVO_SCHEMA_DIR", "/somewhere/else");
    EXPECT_EQ(TSchemaBuilder().SchemaDir(), QStringLiteral("/somewhere/else"));
    EXPECT_EQ(TSchemaBuilder(QStringLiteral("/given")).SchemaDir(), QStringLiteral("/given"));
    qunsetenv("OSTRIVO_SCHEMA_DIR");
    EXPECT_EQ(TSchemaBuilder().SchemaDir(), TestSchemaDir());
    if (!saved.isEmpty())
        qputenv("OSTRIVO_SCHEMA_DIR", saved);
}

// Exit code 0 means built, 1 means the build failed and 2 means the command line was wrong.
TEST(SchemaTool, CreatesTheFileAndAnswersWithExitCodes) {
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/ostrivo-mkdb");
    if (!QFileInfo(tool).isExecutable())
        GTEST_SKIP() << "ostrivo-mkdb is not built beside the tests";
    SchemaFolder schema;
    schema.Write(QStringLiteral("01_db/T.sql"), QStringLiteral("CREATE TABLE T (X INTEGER);"));
    schema.Write(QStringLiteral("sample/T.sql"), QStringLiteral("INSERT INTO T VALUES (1);"));
    // Runs the tool once and gives its exit code with everything it printed. The arguments go to
    // the process as a list, without a shell, so paths need no quoting.
    auto run = [&](const QStringList& args) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(tool, args);
        process.waitForFinished(60000);
        return std::make_pair(process.exitCode(), QString::fromLocal8Bit(process.readAll()));
    };
    EXPECT_EQ(run({}).first, 2);
    EXPECT_EQ(run({QStringLiteral("--bogus"), schema.DatabasePath()}).first, 2);
    const auto made = run({QStringLiteral("--sample"), QStringLiteral("--schema"), schema.Path(), schema.DatabasePath()});
    EXPECT_EQ(made.first, 0) << made.second.toStdString();
    EXPECT_TRUE(QFileInfo::exists(schema.DatabasePath()));
    // The file from the run before is still there, and the tool must refuse it instead of building
    // over it.
    const auto again = run({QStringLiteral("--schema"), schema.Path(), schema.DatabasePath()});
    EXPECT_EQ(again.first, 1);
    EXPECT_TRUE(again.second.contains(QLatin1String("already exists"))) << again.second.toStdString();

    // Added only now, as it would have broken the successful build above.
    schema.Write(QStringLiteral("01_db/U.sql"), QStringLiteral("CREATE TABLE U (X NOTATYPE);"));
    // A new path is needed: with the old one the tool would stop at "already exists", also with
    // code 1, and never reach the broken script.
    const QString second = schema.output.filePath(QStringLiteral("second.fdb"));
    const auto broken = run({QStringLiteral("--schema"), schema.Path(), second});
    EXPECT_EQ(broken.first, 1);
    EXPECT_TRUE(broken.second.contains(QLatin1String("U.sql, line 1"))) << broken.second.toStdString();
    EXPECT_FALSE(QFileInfo::exists(second));
}

}  // namespace
