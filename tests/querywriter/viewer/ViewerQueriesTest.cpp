// Query files and stored query texts turned into SQL and JSON by the viewer.
#include "ViewerFixture.h"

#include "framework/genutil/GenUtilQueryPrompts.h"
#include "querywriter/designer/MpqQueryEditor.h"
#include "querywriter/model/Model.h"
#include "querywriter/sql/PowerQuery.h"
#include "../designer/DesignerWatch.h"

#include <gtest/gtest.h>

namespace {

// The tests feed the viewer a query file, a query text or both, and check the SQL, the JSON or the
// designer window that results. Setup saves one query file in the viewer's query folder and puts
// two members in the table, one of them with a quote in the name. Prompts are answered from a
// queue that a test fills before its call. The viewer's own query object is shared by these calls,
// so several tests check the state it is left in.
class ViewerQueriesTest : public ViewerFixture {
protected:
    void SetUp() override {
        ViewerFixture::SetUp();
        Exec(QStringLiteral("insert into VW_MEMBER values (1, 'O''Brien', 5)"));
        Exec(QStringLiteral("insert into VW_MEMBER values (2, 'Smith', 7)"));
        TmpqPowerQuery query;
        // The model has to be set before the table is added, because "Member" is the alias under
        // which the model knows VW_MEMBER.
        query.DataModel = &model_;
        TmpqQuery& step = query.AddQuery();
        const QString alias = step.Table(step.AddTable(QStringLiteral("Member"), QString(), false))->TableAlias();
        step.Value(step.AddValue(alias, QStringLiteral("ID"), QStringLiteral("Id")))->Sort = mpqSortAscending;
        step.AddValue(alias, QStringLiteral("NAME"), QStringLiteral("Name"));
        ASSERT_TRUE(query.SaveToFile(Folder("queries") + QStringLiteral("members.mpq")));
    }
};

}  // namespace

// The text is the first argument and the file the second. Fields holding only blanks count as
// empty, and a text without prompts comes back unchanged.
TEST_F(ViewerQueriesTest, TheFileFieldWinsOverTheTextAndBothEmptyGiveNothing) {
    EXPECT_EQ(viewer_->GetSQLFromQueryTexts(QString(), QString(), false), QString());
    EXPECT_EQ(viewer_->GetSQLFromQueryTexts(QStringLiteral("  "), QStringLiteral(" "), false), QString());
    const QString sql = viewer_->GetSQLFromQueryTexts(QStringLiteral("select 1 from RDB$DATABASE"), QStringLiteral("members.mpq"), false);
    EXPECT_TRUE(sql.contains(QStringLiteral("VW_MEMBER"))) << sql.toStdString();
    EXPECT_FALSE(sql.contains(QStringLiteral("RDB$DATABASE")));
    EXPECT_EQ(viewer_->GetSQLFromQueryTexts(QStringLiteral("select 1 from RDB$DATABASE"), QString(), false),
              QStringLiteral("select 1 from RDB$DATABASE"));
}

TEST_F(ViewerQueriesTest, APromptAnsweredWithAQuoteStaysOneLiteral) {
    // The answer is queued first, since the prompt is asked and answered inside the call below.
    TDialogTestHook::PushInput(QStringLiteral("O'Brien"));
    const QString sql = viewer_->GetSQLFromQueryTexts(QStringLiteral("select ID from VW_MEMBER where NAME = [Whose name]"), QString(), true);
    // The whole bracketed prompt gives way to a quoted literal, so the query text carries no
    // quotes of its own around it. O'Brien becomes 'O''Brien', and running the SQL finds member 1.
    EXPECT_EQ(sql, QStringLiteral("select ID from VW_MEMBER where NAME = 'O''Brien'"));
    const auto rows = db_->Rows(sql);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toInt(), 1);
}

TEST_F(ViewerQueriesTest, ACancelledPromptRaisesQueryCanceled) {
    TDialogTestHook::PushInputCancel();
    // The catch names the exact type, so a different exception escapes it and fails the test; FAIL
    // covers the call returning normally.
    try {
        viewer_->GetSQLFromQueryTexts(QStringLiteral("select ID from VW_MEMBER where NAME = [Whose name]"), QString(), true);
        FAIL() << "no error";
    } catch (const EQueryCanceled& e) {
        EXPECT_STREQ(e.what(), "Query canceled");
    }
}

TEST_F(ViewerQueriesTest, TheQuestionsAreOnAgainAfterAFailingQueryFile) {
    EXPECT_ANY_THROW(viewer_->GetSQLFromQueryFile(QStringLiteral("missing.mpq"), false));
    // The setting must come back even when loading throws, or later runs of this shared query
    // would skip their questions.
    EXPECT_TRUE(viewer_->mpqPowerQuery1.DisplayParams);
    EXPECT_FALSE(viewer_->GetSQLFromQueryFile(Folder("queries") + QStringLiteral("members.mpq"), false).isEmpty())
        << "a name with its folder stands as given";
    EXPECT_TRUE(viewer_->mpqPowerQuery1.DisplayParams);
}

TEST_F(ViewerQueriesTest, AQueryFileGivesItsRowsAsJson) {
    const QString json = viewer_->GetJSONFromQueryFile(QStringLiteral("members.mpq"), false);
    EXPECT_TRUE(json.contains(QStringLiteral("O'Brien"))) << json.toStdString();
    EXPECT_TRUE(json.contains(QStringLiteral("Smith"))) << json.toStdString();
    // The open data query outlives the call, so a caller can still go through the rows that the
    // JSON was made from.
    EXPECT_TRUE(viewer_->Query1.Active()) << "the data query stays open";
}

TEST_F(ViewerQueriesTest, TheQueryBuilderOpensBeforeItWasEverActivated) {
    // A file that is not found gives false and a single message. The search for the second name
    // leaves its full path in OpenFileName.
    EXPECT_FALSE(viewer_->OpentvnQueryBuilder(QStringLiteral("missing.mpq"), false));
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_EQ(Messages().at(0), QStringLiteral("Report file \"missing.mpq\" could not be found in the system-specified "
                                               "query directory.  Please verify query file locations."));
    viewer_->OpentvnQueryBuilder(QStringLiteral("members.mpq"), false);
    EXPECT_EQ(viewer_->OpenFileName, Folder("queries") + QStringLiteral("members.mpq"));
    EXPECT_EQ(viewer_->tvnQueryBuilder1.QueryFolder, Folder("queries"));
    // The setting belongs to the builder and must not stay changed after the call.
    EXPECT_FALSE(viewer_->tvnQueryBuilder1.UsePathInFilename) << "restored";
}

TEST_F(ViewerQueriesTest, TheViewersQueryCommandOpensTheDesignerOnTheChosenFileOrANewQuery) {
    TDesignerWatch designers;
    QStringList values;
    QString caption;
    // Runs while the designer is showing. What it needs is copied into the locals above, so the
    // checks below do not touch the window after it has closed.
    designers.Drive = [&](TfrmMpqQueryDialog& window) {
        values = window.mpqQueryEditor->PowerQuery()->Query(0)->ListValues();
        caption = window.windowTitle();
    };
    const QString file = Folder("queries") + QStringLiteral("members.mpq");
    // The mode is matched without regard to case: "edit" loads the file's two values just as
    // "EDIT" does further down.
    ASSERT_TRUE(viewer_->OpenMarloxPowerquery(QStringLiteral("edit"), true, file));
    EXPECT_EQ(designers.Shown, 1);
    EXPECT_EQ(values, (QStringList{QStringLiteral("Id"), QStringLiteral("Name")}));
    EXPECT_EQ(caption, QStringLiteral("Power Query: ") + file);
    EXPECT_EQ(viewer_->OpenFileName, file);
    EXPECT_EQ(model_.DefaultFolder, viewer_->QueryDirectory);

    // Any other mode starts a new query; without Execute nothing opens.
    ASSERT_TRUE(viewer_->OpenMarloxPowerquery(QStringLiteral("NEW"), true, QString()));
    EXPECT_EQ(designers.Shown, 2);
    // The callback has overwritten the two values of the first run, so an empty list proves that
    // the new query starts without any.
    EXPECT_TRUE(values.isEmpty());
    EXPECT_TRUE(viewer_->OpenFileName.isEmpty());
    ASSERT_TRUE(viewer_->OpenMarloxPowerquery(QStringLiteral("EDIT"), false, file));
    EXPECT_EQ(designers.Shown, 2);
    // Without Execute the file is still loaded into the viewer's query; only the designer stays
    // closed.
    EXPECT_EQ(viewer_->mpqPowerQuery1.FileName, file);
}
