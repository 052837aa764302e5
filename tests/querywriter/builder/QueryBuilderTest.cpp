// A screen's query builder over a real database: opening a query file adds the required tables and
// fields once, MakeAndSaveQuery writes the query under the tables' own names, a save names its file
// in the query folder and checks the built SQL for the requirements, and the SQL reads append.
#include "QueryBuilderFixture.h"

#include "db/access/NoBDEDataSets.h"
#include "components/edits/DBPictureEdit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "querywriter/builder/tvnDataModelHelper.h"
#include "shell/mainwindow/FileChoice.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using QueryBuilderTest = QueryBuilderFixture;

// Both halves open a query with AutoSetup on: first a new one, then a saved one that already meets
// part of the requirements. The designer is cancelled by the fixture's watch, so Activate returns
// false, yet the document keeps what the setup added and can be inspected.
TEST_F(QueryBuilderTest, AutoSetupAddsTheRequiredTableOnceWithItsFieldsUnderTheNumberedAlias) {
    builder_.AutoSetup = true;
    // The lower-case name must still find MEMBER, and the blank entry must add no table. Among the
    // fields, an entry with no point, one with nothing before the point and one with nothing after
    // it must be skipped without a message, which leaves two of the five.
    builder_.RequiredTables = {QStringLiteral("member"), QString()};
    builder_.RequiredFields = {QStringLiteral("MEMBER.LAST_NAME"), QStringLiteral("MEMBER.MEMBER_TABLE_ID"),
                               QStringLiteral("no point"), QStringLiteral(".FIELD"), QStringLiteral("MEMBER.")};

    // A new query: MEMBER as MEMBER_1 with the required fields under that alias.
    EXPECT_FALSE(builder_.Activate());
    TmpqQuery& fresh = *Engine().PowerQuery()->Query(0);
    ASSERT_EQ(fresh.GetTableCount(), 1);
    EXPECT_EQ(fresh.Table(0)->TableName(), QStringLiteral("MEMBER"));
    EXPECT_EQ(fresh.Table(0)->TableAlias(), QStringLiteral("MEMBER_1"));
    QStringList values;
    for (TmpqQueryValue* v : fresh.OrderedValues())
        values << v->TableAlias + u'.' + v->Expression;
    EXPECT_EQ(values.join(u','), QStringLiteral("MEMBER_1.LAST_NAME,MEMBER_1.MEMBER_TABLE_ID"));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(designers_.Shown, 1) << "the designer opened and was cancelled";

    // A saved query that has the table (as Member_1) and one of the fields: no second table, and only
    // the missing field is added.
    WriteQuery(InFolder(QStringLiteral("Has.mpq")), QStringLiteral("Member_1"), {QStringLiteral("LAST_NAME")});
    EXPECT_FALSE(builder_.Activate(QStringLiteral("Has.mpq")));
    TmpqQuery& opened = *Engine().PowerQuery()->Query(0);
    int tables = 0;
    // GetTableCount includes tables marked as deleted, so they are filtered out before counting.
    for (int i = 0; i < opened.GetTableCount(); ++i)
        tables += opened.Table(i)->IsDeleted ? 0 : 1;
    EXPECT_EQ(tables, 1);
    values.clear();
    for (TmpqQueryValue* v : opened.OrderedValues())
        values << v->TableAlias + u'.' + v->Expression;
    // The added field carries the generated alias MEMBER_1 while the file's own table is Member_1.
    // The aliases differ in case alone, and LAST_NAME is not added a second time, so the match
    // with existing aliases has to ignore case.
    EXPECT_EQ(values.join(u','), QStringLiteral("Member_1.LAST_NAME,MEMBER_1.MEMBER_TABLE_ID"));
    EXPECT_EQ(Engine().PowerQuery()->FileName, InFolder(QStringLiteral("Has.mpq")));
}

// The name is taken from the first source that is not empty: the argument, then the control's
// text, then FileName. Each row blanks the stronger sources in turn, so the next one has to win.
TEST_F(QueryBuilderTest, ActivateTakesTheNameFromTheArgumentTheControlOrFileNameAndReportsAMissingFile) {
    // This control is destroyed before the fixture's builder_, so the test relies on the builder
    // dropping a control that has been freed.
    QLineEdit control;
    builder_.FileNameControl = &control;
    struct Case {
        const char* argument;
        const char* control;
        const char* fileName;
        bool usePath;
        QString opened;
    };
    // With usePath set, the fourth row's name is taken as a full path and is not joined to the
    // query folder. The last row has no name at all, which opens an unnamed query and is not an
    // error.
    const Case cases[] = {
        {"Given.mpq", "Control.mpq", "Own.mpq", false, InFolder(QStringLiteral("Given.mpq"))},
        {"", "Control.mpq", "Own.mpq", false, InFolder(QStringLiteral("Control.mpq"))},
        {"", "", "Own.mpq", false, InFolder(QStringLiteral("Own.mpq"))},
        {"", "", "/elsewhere/Own.mpq", true, QStringLiteral("/elsewhere/Own.mpq")},
        {"", "", "", false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened.toStdString());
        // The hook collects dialogs until it is reset, so without this the previous row's error
        // would show up in this row's Messages().
        ResetDialogs();
        control.setText(QString::fromUtf8(c.control));
        builder_.SetFileName(QString::fromUtf8(c.fileName));
        builder_.UsePathInFilename = c.usePath;
        EXPECT_FALSE(builder_.Activate(QString::fromUtf8(c.argument)));
        // The document keeps the requested path even though loading it failed.
        EXPECT_EQ(Engine().PowerQuery()->FileName, c.opened);
        // None of the files exists: the engine says so, and the designer opens on the empty query.
        std::vector<QString> expected;
        if (!c.opened.isEmpty())
            expected.push_back(QStringLiteral("Error: The ") + c.opened + QStringLiteral(" file does not exist"));
        EXPECT_EQ(Messages(), expected);
    }
}

// Follows a generated query from the requirements through the saved file and the SQL text to a
// real execution on the test database.
TEST_F(QueryBuilderTest, MakeAndSaveQueryWritesTheTablesUnderTheirOwnNamesAndTheSqlRuns) {
    builder_.AutoSetup = true;
    builder_.RequiredTables = {QStringLiteral("MEMBER")};
    builder_.RequiredFields = {QStringLiteral("MEMBER.LAST_NAME")};
    // False comes from the cancelled designer, not from a failed save: the file is on disk all the
    // same, as the read below shows.
    EXPECT_FALSE(builder_.MakeAndSaveQuery(QStringLiteral("Made")));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(designers_.Shown, 1);

    // ".mpq" is added to a name without an ending.
    const TStep step = ReadStep(InFolder(QStringLiteral("Made.mpq")));
    // ReadStep joins table name and alias, so "MEMBER MEMBER" means that the alias equals the
    // table name, unlike the MEMBER_1 that Activate gives a new query.
    EXPECT_EQ(step.tables, QStringList{QStringLiteral("MEMBER MEMBER")});
    EXPECT_EQ(step.values, QStringList{QStringLiteral("MEMBER.LAST_NAME")});

    builder_.SetFileName(InFolder(QStringLiteral("Made.mpq")));
    const QString sql = builder_.GetSQLText();
    EXPECT_TRUE(sql.contains(QStringLiteral("MEMBER.LAST_NAME"))) << sql.toStdString();
    TQuery query;
    query.SetDatabaseName(TestDatabaseName());
    query.SetSQL(QStringList{sql});
    // Opening the query lets the database itself judge the SQL, which the text comparison above
    // cannot do. The single required field must come back as a single column.
    EXPECT_NO_THROW(query.Open());
    EXPECT_EQ(query.FieldCount(), 1);
}

// No FileName is set here, so the bare name in the control is what leads the SQL read to the file
// in the query folder.
TEST_F(QueryBuilderTest, GetSQLStringsAppendsAfterTheListsLines) {
    WriteQuery(InFolder(QStringLiteral("Names.mpq")), QStringLiteral("Member_1"),
               {QStringLiteral("LAST_NAME"), QStringLiteral("FIRST_NAME")});
    QLineEdit control(QStringLiteral("Names.mpq"));
    builder_.FileNameControl = &control;
    const QString text = builder_.GetSQLText();
    QStringList lines{QStringLiteral("-- kept")};
    builder_.GetSQLStrings(lines);
    EXPECT_EQ(lines, QStringList{QStringLiteral("-- kept")} + text.split(u'\n'));
    // The comparison above would hold even for very short SQL. Four lines means the kept line plus
    // at least three lines of SQL, so the text really was split.
    EXPECT_GE(lines.size(), 4);
}

// Two failures are told apart by exception type. For a missing file the user has already seen the
// engine's message, so the read ends with the silent EAbort; with no file name at all it throws
// EmpqError, which carries its own message.
TEST_F(QueryBuilderTest, TheSqlReadOfAnUnreadableFileEndsSilentlyAfterTheEnginesMessage) {
    builder_.SetFileName(InFolder(QStringLiteral("Missing.mpq")));
    EXPECT_THROW(builder_.GetSQLText(), EAbort);
    // The path appears with the folder in it once, so a FileName that already lies in the query
    // folder is not joined to that folder again.
    EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral("Error: The ") + InFolder(QStringLiteral("Missing.mpq")) +
                                               QStringLiteral(" file does not exist")});
    builder_.SetFileName(QString());
    EXPECT_THROW(builder_.GetSQLText(), EmpqError);
}

// The built SQL of an opened query checked against the requirements.
class TestQuerySQLTest : public QueryBuilderFixture {
protected:
    // The question asked (empty when none) and the answer the check gave, answering `answer`.
    std::pair<QString, bool> Check(const QStringList& tables, const QStringList& fields, TModalResult answer = mrNo) {
        builder_.RequiredTables = tables;
        builder_.RequiredFields = fields;
        // The reset has to come before the push, because it clears the hook's state, and the
        // answer has to be queued before the check, because the question is asked inside
        // TestQuerySQL.
        ResetDialogs();
        TDialogTestHook::Push(answer);
        const bool result = builder_.TestQuerySQL();
        // The text is read before the second reset, which forgets the dialogs shown. That reset
        // also drops the queued answer when no question was asked, so it cannot leak into a later
        // check.
        const QString asked = TDialogTestHook::Shown().empty() ? QString() : TDialogTestHook::Shown().back().text;
        ResetDialogs();
        return {asked, result};
    }
};

TEST_F(TestQuerySQLTest, MissingTablesAndFieldsAreListedAndAnUnknownTableIsCheckedUnderItsOwnName) {
    WriteQuery(InFolder(QStringLiteral("Q.mpq")), QStringLiteral("Member_1"), {QStringLiteral("FIRST_NAME")});
    // The result is ignored because the cancelled designer makes it false; what matters is that
    // the document is loaded. BuildQuery must then run before the check, which works on the built
    // SQL.
    builder_.Activate(QStringLiteral("Q.mpq"));
    ASSERT_TRUE(Engine().PowerQuery()->BuildQuery());
    const QString ask = QStringLiteral("Do you still to want to save the query?");
    struct Case {
        QStringList tables, fields;
        QString question;
    };
    // The expected texts fix the layout exactly: tables come before fields, the table heading is
    // followed by two carriage returns and the field heading by one, and each part ends with
    // three. In the last row the blank table name and the present MEMBER.FIRST_NAME appear in
    // neither part.
    const Case cases[] = {
        // The model alias "Member" is the table MEMBER; a field under it and under the table's name.
        {{QStringLiteral("Member"), QStringLiteral("MEMBER")},
         {QStringLiteral("Member.FIRST_NAME"), QStringLiteral("MEMBER.FIRST_NAME")},
         QString()},
        {{}, {QStringLiteral("MEMBER.LAST_NAME")},
         QStringLiteral("The following required fields are missing:\rMEMBER.LAST_NAME\r\r\r") + ask},
        // Unknown to the model: checked as written, so a table the query lacks is missing.
        {{QStringLiteral("QW_NOWHERE")}, {},
         QStringLiteral("The following required tables are missing:\r\rQW_NOWHERE\r\r\r") + ask},
        {{QStringLiteral("EMPLOYER"), QString()}, {QStringLiteral("EMPLOYER.NAME"), QStringLiteral("MEMBER.FIRST_NAME")},
         QStringLiteral("The following required tables are missing:\r\rEMPLOYER\r\r\r"
                        "The following required fields are missing:\rEMPLOYER.NAME\r\r\r") + ask},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.tables + c.fields).join(u',').toStdString());
        const auto [asked, ok] = Check(c.tables, c.fields);
        EXPECT_EQ(asked, c.question);
        // The check passes without asking when nothing is missing, and otherwise returns the
        // answer, which is No by default.
        EXPECT_EQ(ok, c.question.isEmpty());
    }
    // Yes overrides the missing table, so the requirements are a warning the user can accept, not
    // a hard stop.
    EXPECT_TRUE(Check({QStringLiteral("QW_NOWHERE")}, {}, mrYes).second);
}

// A save that the designer asks for.
class DesignerSaveTest : public QueryBuilderFixture {
protected:
    // Leaves the engine holding Start.mpq as the designer's document, with both controls attached
    // but still empty. The reset at the end makes the tests see only the dialogs of their own
    // saves.
    void SetUp() override {
        QueryBuilderFixture::SetUp();
        builder_.FileNameControl = &fileControl_;
        builder_.SQLControl = &sqlControl_;
        WriteQuery(InFolder(QStringLiteral("Start.mpq")), QStringLiteral("Member_1"), {QStringLiteral("FIRST_NAME")});
        builder_.Activate(QStringLiteral("Start.mpq"));
        ResetDialogs();
    }
    // Members of the derived class are destroyed before the base fixture's builder_, so the
    // builder outlives the controls it points to.
    QLineEdit fileControl_;
    QPlainTextEdit sqlControl_;
};

TEST_F(DesignerSaveTest, ATypedNameIsSavedInTheFolderAsMpqAndTheControlsShowItAndTheSql) {
    struct Case {
        const char* typed;
        const char* saved;
    };
    // The part up to the last separator of either kind is dropped, and the ending is replaced or
    // added: "sub/Dues.txt" becomes "Dues.mpq". The second row therefore saves over the first
    // row's file, still with one prompt.
    const Case cases[] = {{"sub\\Dues", "Dues.mpq"}, {"sub/Dues.txt", "Dues.mpq"}, {"Plain", "Plain.mpq"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ResetDialogs();
        TDialogTestHook::PushInput(QString::fromUtf8(c.typed));
        ASSERT_TRUE(Engine().SaveFromDesigner(false));
        // Stops the test here if the count is wrong, because the lines below index the first
        // dialog.
        ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
        EXPECT_EQ(TDialogTestHook::Shown()[0].caption, QStringLiteral("New file name"));
        EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("Enter new query name"));
        const QString saved = InFolder(QString::fromUtf8(c.saved));
        EXPECT_TRUE(QFile::exists(saved));
        EXPECT_EQ(builder_.FileName(), saved);
        EXPECT_EQ(Engine().DesignerFileName(), saved);
        EXPECT_EQ(fileControl_.text(), QString::fromUtf8(c.saved));
        EXPECT_TRUE(sqlControl_.toPlainText().contains(QStringLiteral("Member_1.FIRST_NAME")));
    }
    // The prompt offers the current file's name; cancelling it writes nothing.
    ResetDialogs();
    TDialogTestHook::PushInputCancel();
    // The loop's last save left this file behind. It is removed first so that its absence after
    // the cancelled prompt proves nothing was written.
    QFile::remove(InFolder(QStringLiteral("Plain.mpq")));
    EXPECT_FALSE(Engine().SaveFromDesigner(false));
    EXPECT_EQ(TDialogTestHook::Shown()[0].value, QStringLiteral("Plain.mpq"));
    EXPECT_FALSE(QFile::exists(InFolder(QStringLiteral("Plain.mpq"))));
}

// The table requirement is met, since Member_1 is an alias of MEMBER, so the question must leave
// out the tables part.
TEST_F(DesignerSaveTest, AMissingRequiredFieldAsksOnlyTheFieldsPartAndNoWritesNothing) {
    builder_.AutoValidate = true;
    builder_.RequiredTables = {QStringLiteral("MEMBER")};
    builder_.RequiredFields = {QStringLiteral("MEMBER.LAST_NAME")};
    TDialogTestHook::Push(mrNo);
    // After No the save ends before the name prompt: one dialog is shown, the folder holds the
    // starting file unchanged, and neither control is filled.
    EXPECT_FALSE(Engine().SaveFromDesigner(false));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("The following required fields are missing:\rMEMBER.LAST_NAME\r\r\r"
                                                               "Do you still to want to save the query?"));
    EXPECT_EQ(TDialogTestHook::Shown()[0].type, mtConfirmation);
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{QStringLiteral("Start.mpq")});
    EXPECT_EQ(ReadStep(InFolder(QStringLiteral("Start.mpq"))).values, QStringList{QStringLiteral("Member_1.FIRST_NAME")});
    EXPECT_TRUE(fileControl_.text().isEmpty());
    EXPECT_TRUE(sqlControl_.toPlainText().isEmpty());

    // Yes goes on to the name, and the file is written.
    ResetDialogs();
    // Both answers are queued up front because both dialogs open inside the one call, the question
    // first and the name prompt second.
    TDialogTestHook::Push(mrYes);
    TDialogTestHook::PushInput(QStringLiteral("Checked"));
    EXPECT_TRUE(Engine().SaveFromDesigner(false));
    EXPECT_TRUE(QFile::exists(InFolder(QStringLiteral("Checked.mpq"))));
}

TEST_F(DesignerSaveTest, AFileSavedOutsideTheQueryFolderShowsItsFullPath) {
    // The screen's query folder changed after the designer's document took its folder: the typed name
    // lands in the first folder, which is outside the new one.
    QTemporaryDir other;
    // Changing the builder's folder does not move the open document. The control's text is worked
    // out against the new folder, so a file in the old one is shown in full.
    builder_.QueryFolder = other.path();
    TDialogTestHook::PushInput(QStringLiteral("Outside"));
    ASSERT_TRUE(Engine().SaveFromDesigner(false));
    EXPECT_EQ(fileControl_.text(), InFolder(QStringLiteral("Outside.mpq")));
}

TEST_F(DesignerSaveTest, SkipCustomSaveKeepsTheNameAndPathNamesComeFromTheSaveDialog) {
    // With the prompt skipped, the save goes straight to the current file. The control still gets
    // the short name, because the file lies in the query folder.
    builder_.SkipCustomSave = true;
    ASSERT_TRUE(Engine().SaveFromDesigner(false));
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    EXPECT_EQ(fileControl_.text(), QStringLiteral("Start.mpq"));

    // With full paths, Save As asks the save dialog, which starts in the file's folder with its name.
    builder_.SkipCustomSave = false;
    builder_.UsePathInFilename = true;
    QTemporaryDir other;
    std::vector<TFileChoiceRequest> asked;
    // The handler stands in for the save dialog and returns a name without an ending, so the
    // ".mpq" expected below has to be added by the save.
    TFileChoiceTestHook::SetHandler([&](const TFileChoiceRequest& r) {
        asked.push_back(r);
        return other.path() + QStringLiteral("/Chosen");
    });
    const bool saved = Engine().SaveFromDesigner(true);
    // The handler refers to this test's locals and a failed ASSERT leaves the function at once, so
    // the hook is reset before the result is asserted.
    TFileChoiceTestHook::Reset();
    ASSERT_TRUE(saved);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].Save);
    EXPECT_EQ(asked[0].Folder, folder_.path());
    EXPECT_EQ(asked[0].FileName, QStringLiteral("Start.mpq"));
    EXPECT_EQ(asked[0].Filter, QStringLiteral("Queries (*.mpq)"));
    EXPECT_EQ(builder_.FileName(), other.path() + QStringLiteral("/Chosen.mpq"));
    EXPECT_EQ(fileControl_.text(), other.path() + QStringLiteral("/Chosen.mpq"));
    // A plain save of a named file with full paths asks nothing.
    TFileChoiceTestHook::SetHandler([&](const TFileChoiceRequest& r) {
        // Recording the request is enough to catch an unwanted dialog: the count must stay at the
        // one from Save As.
        asked.push_back(r);
        return QString();
    });
    EXPECT_TRUE(Engine().SaveFromDesigner(false));
    TFileChoiceTestHook::Reset();
    EXPECT_EQ(asked.size(), 1u);
}

TEST(DataModelHelperTest, TheMainWindowsHelperLeavesOutTheRoleAndPortalTables) {
    const TtvnDataModelHelper& helper = MainDataModelHelper();
    // The inner parentheses keep the macro from splitting the braced list at its comma. List
    // comparison depends on order and case, so any change to the exclusions has to be repeated
    // here.
    EXPECT_EQ(helper.ExcludeList, (QStringList{QStringLiteral("TVN_Role_Data"), QStringLiteral("WEB_USER")}));
    EXPECT_FALSE(helper.ShowSystemTables);
    EXPECT_TRUE(helper.ShowErrors);
    EXPECT_EQ(helper.DatabaseName, QStringLiteral("Ostrivo32Q"));
}

// The builder and the helper hold the model without owning it. Freeing it through the unique_ptr
// must clear both references, with no call to either of them.
TEST_F(QueryBuilderTest, AFreedDataModelIsForgottenByTheBuilderAndTheHelper) {
    auto model = std::make_unique<TmpqDataModel>();
    TtvnDataModelHelper helper;
    helper.SetDataModel(model.get());
    Engine().SetDataModel(model.get());
    EXPECT_EQ(Engine().DataModel(), model.get());
    model.reset();
    EXPECT_EQ(Engine().DataModel(), nullptr);
    EXPECT_EQ(helper.DataModel(), nullptr);
    // Without a model the SQL read refuses with a message instead of reaching a freed one.
    builder_.SetFileName(InFolder(QStringLiteral("Any.mpq")));
    // Any.mpq does not exist either, but a missing file would end in EAbort. EmpqError shows that
    // the lack of a model is noticed before the file is loaded.
    EXPECT_THROW(builder_.GetSQLText(), EmpqError);
}

TEST(QueryBuilderControlsTest, ADataAwareControlGetsTheTextInItsFieldAndOthersInTheirText) {
    TClientDataSet record;
    record.FieldDefs().Add(QStringLiteral("QUERY_FILE"), TFieldType::ftString, 200);
    record.CreateDataSet();
    record.Append();
    // Posting takes the record out of insert state, so the dsEdit seen below can only come from
    // the write into the control.
    record.Post();
    TDataSource source;
    source.SetDataSet(&record);
    TDBPictureEdit bound;
    bound.SetDataSource(&source);
    bound.SetDataField(QStringLiteral("QUERY_FILE"));
    TtvnQueryBuilder::WriteIntoControl(&bound, QStringLiteral("Dues.mpq"));
    // The write puts the dataset into edit and sets the field but does not post, which leaves
    // saving or cancelling to the screen.
    EXPECT_EQ(record.State(), dsEdit);
    EXPECT_EQ(record.FieldByName(QStringLiteral("QUERY_FILE"))->AsString(), QStringLiteral("Dues.mpq"));

    QLineEdit line;
    QPlainTextEdit memo;
    TtvnQueryBuilder::WriteIntoControl(&line, QStringLiteral("Dues.mpq"));
    TtvnQueryBuilder::WriteIntoControl(&memo, QStringLiteral("SELECT 1\nFROM RDB$DATABASE"));
    // A null control is accepted and ignored, so callers need not check whether a screen has one.
    TtvnQueryBuilder::WriteIntoControl(nullptr, QStringLiteral("nothing"));
    EXPECT_EQ(line.text(), QStringLiteral("Dues.mpq"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("SELECT 1\nFROM RDB$DATABASE"));

    // A control that is freed is forgotten by the builder.
    TtvnQueryBuilder builder;
    auto* edit = new QLineEdit;
    builder.FileNameControl = edit;
    delete edit;
    EXPECT_TRUE(builder.FileNameControl.isNull());
    EXPECT_EQ(builder.SQLFileName(), QString());
}
