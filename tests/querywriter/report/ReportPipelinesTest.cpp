// A report on named data sets: the driving pipeline's rows walked by the bands (groups and totals as
// with a query), a detail pipeline positioned on each master row by its key, the faults a run names,
// and the pipeline entries kept by the report file.
#include "ReportFixture.h"

#include "platform/data/ClientDataSet.h"

namespace {

// Adds two client data sets to the fixture, linked as master and detail. The report reads the rows
// from them, and the query prepared by the base stays closed.
class ReportPipelinesTest : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        // The fields have to be defined before CreateDataSet, and rows can only be appended once
        // it has opened the data set.
        exceptions_.FieldDefs().Add(QStringLiteral("Number"), TFieldType::ftInteger);
        exceptions_.FieldDefs().Add(QStringLiteral("Code"), TFieldType::ftString, 10);
        exceptions_.FieldDefs().Add(QStringLiteral("Member_Key"), TFieldType::ftInteger);
        exceptions_.CreateDataSet();
        exceptions_.AppendRecord({1, QStringLiteral("Change"), 7});
        exceptions_.AppendRecord({2, QStringLiteral("Change"), 9});
        exceptions_.AppendRecord({3, QStringLiteral("Missing"), 7});
        // A row without a key must still print, with an empty member name.
        exceptions_.AppendRecord({4, QStringLiteral("Missing"), QVariant()});
        exceptions_.AppendRecord({5, QStringLiteral("Missing"), 8});  // no member row of that key
        members_.FieldDefs().Add(QStringLiteral("MEMBER_TABLE_ID"), TFieldType::ftInteger);
        members_.FieldDefs().Add(QStringLiteral("LAST_NAME"), TFieldType::ftString, 20);
        members_.CreateDataSet();
        // The member rows are deliberately not in the order in which the master asks for them (7,
        // 9, 7), so the detail must be found by its key and not by stepping along.
        members_.AppendRecord({9, QStringLiteral("NINE")});
        members_.AppendRecord({7, QStringLiteral("SEVEN")});
        members_.AppendRecord({7, QStringLiteral("LATER SEVEN")});  // the first row of a key is the one

        TmrwPipeline master;
        master.PipelineName = QStringLiteral("ExceptionsPL");
        TmrwPipeline detail;
        detail.PipelineName = QStringLiteral("MembersPL");
        detail.MasterPipeline = QStringLiteral("ExceptionsPL");
        detail.MasterField = QStringLiteral("Member_Key");
        // Written in lower case although the field is defined in capitals: field names are matched
        // ignoring case.
        detail.DetailField = QStringLiteral("member_table_id");
        // The order matters to the tests here, which reach the detail entry as number 1.
        report_.Pipelines() = {master, detail};
        // The entries hold names only; the rows are attached to them by pipeline name as a
        // separate step. The data sets stay with the caller.
        report_.SetPipeline(QStringLiteral("ExceptionsPL"), &exceptions_);
        report_.SetPipeline(QStringLiteral("MembersPL"), &members_);
        PageHeight(1000);
    }
    // A group per code, a line per exception with its member's name, a count per group.
    void Layout() {
        report_.AddSection(mpqGroup, mpqHeader, 20, QStringLiteral("Code"));
        report_.AddSection(mpqDetail, mpqHeader, 20, QString());
        report_.AddSection(mpqGroup, mpqFooter, 20, QStringLiteral("Code"));
        // The tops 0, 20 and 40 put one label into each of the three bands, which are 20 pixels
        // high.
        report_.AddLabel(QStringLiteral("GH"), QStringLiteral("Code [Code]"), 0, 0, 20, 300);
        // The full stop closes the line, so a missing member name shows as "4 ." instead of
        // vanishing at the end of the text.
        report_.AddLabel(QStringLiteral("D"), QStringLiteral("[ExceptionsPL.Number] [MembersPL.LAST_NAME]."), 0, 20, 20, 300);
        report_.AddLabel(QStringLiteral("GF"), QStringLiteral("Count @COUNT([Number])"), 0, 40, 20, 300);
    }

    TClientDataSet exceptions_, members_;
};

// Rows 1 and 2 share the code Change, rows 3 to 5 the code Missing, hence the counts 2 and 3. Key
// 7 finds SEVEN both times, while the empty key and the unmatched 8 print no name.
TEST_F(ReportPipelinesTest, TheBandsWalkTheMasterAndReadTheDetailRowOfEachKey) {
    Layout();
    ASSERT_TRUE(Run()) << SystemMessages().toStdString() << Messages().join(" | ").toStdString();
    EXPECT_EQ(Texts(1).join(u'|').toStdString(), "Code Change|1 SEVEN.|2 NINE.|Count 2|Code Missing|3 SEVEN.|4 .|5 .|Count 3");
    EXPECT_EQ(report_.Data(), &exceptions_);
    EXPECT_FALSE(query_.Active()) << "the query does not run";

    // The caller changes its rows and runs again: the detail index is made anew.
    members_.AppendRecord({8, QStringLiteral("EIGHT")});
    ASSERT_TRUE(Run());
    // Text 7, counted from 0, is the line of exception 5, whose key 8 had no member row in the
    // first run.
    EXPECT_EQ(Texts(1).value(7).toStdString(), "5 EIGHT.");
}

// Each case breaks one link of a working setup and expects the run to stop with exactly one
// message.
TEST_F(ReportPipelinesTest, ARunWithoutItsDataOrWithAWrongLinkSaysWhatIsMissing) {
    Layout();
    struct Case {
        const char* what;
        // Run after the dialogs have been reset, so the message it leads to is the only one
        // recorded.
        std::function<void()> spoil;
        const char* message;
    } cases[] = {
        {"no master data", [this] { report_.SetPipeline(QStringLiteral("ExceptionsPL"), nullptr); },
         "Error: The data of the [ExceptionsPL] pipeline was not given to the report."},
        {"a closed detail", [this] { members_.Close(); }, "Error: The data of the [MembersPL] pipeline was not given to the report."},
        {"no such master field", [this] { report_.Pipelines()[1].MasterField = QStringLiteral("Nothing"); },
         "Error: The field [Nothing] of the [MembersPL] pipeline does not exist."},
        {"a master that does not drive", [this] { report_.Pipelines()[1].MasterPipeline = QStringLiteral("OtherPL"); },
         "Error: The master [OtherPL] of the [MembersPL] pipeline is not the pipeline the report runs on."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Forgets the messages of the previous case, since the whole list is compared below. The
        // handler is installed again after it.
        TDialogTestHook::Reset();
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
        c.spoil();
        EXPECT_FALSE(Run());
        EXPECT_EQ(Messages(), QStringList{QString::fromLatin1(c.message)});
        // Put back for the next case.
        report_.SetPipeline(QStringLiteral("ExceptionsPL"), &exceptions_);
        if (!members_.Active())
            members_.Open();
        report_.Pipelines()[1].MasterField = QStringLiteral("Member_Key");
        report_.Pipelines()[1].MasterPipeline = QStringLiteral("ExceptionsPL");
    }
    // Shows that the failed runs left nothing behind that would stop a good one.
    EXPECT_TRUE(Run());
}

// The file carries the names and links of the pipelines but not the data sets behind them.
TEST_F(ReportPipelinesTest, TheFileKeepsThePipelinesAndLoadingTakesTheDataBack) {
    Layout();
    const QString file = pdfFolder_.filePath(QStringLiteral("piped.mrw"));
    ASSERT_TRUE(report_.SaveToFile(file));
    TmrwReport read;
    ASSERT_TRUE(read.LoadFromFile(file));
    ASSERT_EQ(read.Pipelines().size(), 2u);
    EXPECT_EQ(read.Pipelines()[0].PipelineName, QStringLiteral("ExceptionsPL"));
    // An empty master marks the entry that drives the report, and it has to come back empty.
    EXPECT_TRUE(read.Pipelines()[0].MasterPipeline.isEmpty());
    EXPECT_EQ(read.Pipelines()[1].MasterPipeline, QStringLiteral("ExceptionsPL"));
    EXPECT_EQ(read.Pipelines()[1].MasterField, QStringLiteral("Member_Key"));
    EXPECT_EQ(read.Pipelines()[1].DetailField, QStringLiteral("member_table_id"));

    // Loads into the report that still has its data attached. Even though the pipeline names are
    // the same, the data must be detached, and the report falls back to its query.
    ASSERT_TRUE(report_.LoadFromFile(file));
    EXPECT_EQ(report_.PipelineData(QStringLiteral("ExceptionsPL")), nullptr) << "another report never reads the caller's rows";
    EXPECT_EQ(report_.Data(), &query_);
}

}  // namespace
