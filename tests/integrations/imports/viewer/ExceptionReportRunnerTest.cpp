// The exception reports on the report writer: a run's exception rows handed over through the
// attachment's own table, and the shipped templates previewing them.
#include "db/access/OneStatement.h"
#include "integrations/imports/viewer/ExceptionReportRunner.h"
#include "platform/data/ClientDataSet.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/preview/MrwPageRecords.h"
#include "querywriter/preview/MrwPageStore.h"
#include "querywriter/preview/MrwPreview.h"
#include "querywriter/viewer/MarlViewer.h"
#include "shell/mainwindow/reports/ReportWriter.h"
#include "shell/startup/StandardReports.h"
#include "support/NoBDEFixture.h"
#include "support/TestDatabase.h"
#include "support/querywriter/StoredLabelTexts.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Holds a run's exceptions and its source records in memory, linked by Member_Table_ID, and reads
// back what the writer put in the attachment's table.
class ExceptionReportRows : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        // All fields have to be defined before CreateDataSet, and AppendRecord below fills them in
        // this same order: the first row is member 2, exception number 1, code 300.
        for (const char* name : {"Member_Table_ID", "Exception_Number", "Exception_Code"})
            exceptions_.FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftInteger);
        exceptions_.FieldDefs().Add(QStringLiteral("Exception_Type"), TFieldType::ftString, 35);
        exceptions_.FieldDefs().Add(QStringLiteral("Exception_Description"), TFieldType::ftString, 100);
        exceptions_.FieldDefs().Add(QStringLiteral("Exception_Details"), TFieldType::ftString, 254);
        exceptions_.FieldDefs().Add(QStringLiteral("Record_Description"), TFieldType::ftString, 254);
        exceptions_.CreateDataSet();
        // The codes go in as 300, 200, 200, 999 and the members as 2, 1, 2, 3, which is neither
        // report order, so a sorted result has to come from the index.
        exceptions_.AppendRecord({2, 1, 300, QStringLiteral("Field"), QStringLiteral("Bad date"), QStringLiteral("13/45"),
                                  QStringLiteral("Adams, Bea")});
        exceptions_.AppendRecord({1, 2, 200, QStringLiteral("Add"), QStringLiteral("Already on file"), QString(),
                                  QStringLiteral("Zane, Al")});
        exceptions_.AppendRecord({2, 3, 200, QStringLiteral("Add"), QStringLiteral("Already on file"), QString(),
                                  QStringLiteral("Adams, Bea")});
        // Member 3 has no source record, so this row tests a missing name. Its text has an
        // apostrophe, which would end a string literal if it were placed unescaped in SQL.
        exceptions_.AppendRecord({3, 4, 999, QStringLiteral("Unknown"), QStringLiteral("It's gone"), QString(),
                                  QStringLiteral("No source")});
        source_.FieldDefs().Add(QStringLiteral("Member_Table_ID"), TFieldType::ftInteger);
        for (const char* name : {"Member_ID", "Last_Name", "First_Name", "Member_Status_Code"})
            source_.FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftString, 35);
        source_.CreateDataSet();
        source_.AppendRecord({1, QStringLiteral("222-22-2222"), QStringLiteral("ZANE"), QStringLiteral("AL"), QStringLiteral("A")});
        source_.AppendRecord({2, QStringLiteral("111-11-1111"), QStringLiteral("ADAMS"), QStringLiteral("BEA"), QStringLiteral("I")});
        // The request holds plain pointers to the two datasets, which live as long as the fixture
        // does.
        request_.ExceptionData = &exceptions_;
        request_.SourceData = &source_;
        request_.ProcessLabel = QStringLiteral("Process: IOMASTER");
    }

    // "code member" of this attachment's rows, in their report order.
    QStringList Rows() {
        // The coalesce matters: a null surname would make the whole text null, and list() skips
        // nulls, so the row without a source would vanish. With it, the result reads like "200
        // ADAMS|200 ZANE|300 ADAMS|999 -".
        const QString rows = SelectOne(*database_, QStringLiteral(
            "select list(R, '|') from (select EXCEPTION_CODE || ' ' || coalesce(LAST_NAME, '-') as R "
            "from EXCEPTION_REPORT_ROW order by ROW_ORDER)")).toString();
        // Splitting an empty string would give a list with one empty entry, so an empty table is
        // handled apart.
        return rows.isEmpty() ? QStringList() : rows.split(u'|');
    }

    TClientDataSet exceptions_, source_;
    TExceptionReportRequest request_;
};

TEST_F(ExceptionReportRows, CarryTheViewersOrderAndTheMemberAndStayTheAttachmentsOwn) {
    exceptions_.SetIndexFieldNames(TtvnExceptionViewer::StandardOrder(rmByException));
    EXPECT_EQ(WriteExceptionReportRows(*database_, request_), 4);
    // Zane's 200 was appended before Adams's, yet Adams comes first, so rows of the same code are
    // ordered by member.
    EXPECT_EQ(Rows(), (QStringList{"200 ADAMS", "200 ZANE", "300 ADAMS", "999 -"}));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from EXCEPTION_REPORT_ROW")).toInt(), 0)
        << "another attachment (another workstation) sees none of them";

    exceptions_.SetIndexFieldNames(TtvnExceptionViewer::StandardOrder(rmByMember));
    WriteExceptionReportRows(*database_, request_);
    // The row without a surname stands between Adams and Zane, where its record description "No
    // source" belongs. Four rows and not eight show that the earlier ones were removed.
    EXPECT_EQ(Rows(), (QStringList{"200 ADAMS", "300 ADAMS", "999 -", "200 ZANE"})) << "the next report replaces the rows";

    TClientDataSet none;
    request_.ExceptionData = &none;  // never opened
    // A dataset that was never opened counts as no exceptions, and the rows of the previous report
    // are still cleared.
    EXPECT_EQ(WriteExceptionReportRows(*database_, request_), 0);
    EXPECT_TRUE(Rows().isEmpty());
}

// What the runner asks of the report writer, one word per call.
class TRecordingWriter : public TReportWriter {
public:
    QStringList calls;
    // Returns true so the runner goes on to the label and the output. The path mark shows that the
    // file name was handed over as a full path.
    bool OpenQuickReport(const QString& fileName, bool fullPathName, bool) override {
        calls << QStringLiteral("open ") + fileName + (fullPathName ? QStringLiteral(" (path)") : QString());
        return true;
    }
    bool EditQuickReportLabel(const QString& labelName, const QString& caption) override {
        calls << labelName + QStringLiteral("=") + caption;
        return true;
    }
    void EditQuickReport(const QString& reportFile, bool) override { calls << QStringLiteral("design ") + reportFile; }
    // Only the preview and printer question flags are recorded; the unnamed ones do not affect the
    // comparison.
    bool DisplayOrPrintQuickReport(bool preview, bool askAboutPrinter, bool, bool, bool, bool, bool) override {
        calls << (preview ? QStringLiteral("preview") : QStringLiteral("print")) + (askAboutPrinter ? QStringLiteral(" (ask)") : QString());
        return true;
    }
};

TEST_F(ExceptionReportRows, PreviewPrintOrEditGoToTheReportWriter) {
    TRecordingWriter writer;
    // The writer is a local object registered globally, so it has to be taken out again before the
    // test returns. The loop uses only non-fatal checks, because a fatal one would skip that last
    // step.
    SetReportWriter(&writer);
    request_.TemplateFile = QStringLiteral("/std/Exceptions by Type.mrw");
    // The third case sets both flags and expects only the design call, so editing wins over
    // previewing.
    struct Case {
        bool preview, edit;
        QStringList calls;
    } cases[] = {
        {true, false, {"open /std/Exceptions by Type.mrw (path)", "ProcessLabel=Process: IOMASTER", "preview"}},
        {false, false, {"open /std/Exceptions by Type.mrw (path)", "ProcessLabel=Process: IOMASTER", "print (ask)"}},
        {true, true, {"design /std/Exceptions by Type.mrw"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls.last().toStdString());
        // One writer serves all cases, so the calls of the case before must go first.
        writer.calls.clear();
        request_.Preview = c.preview;
        request_.Edit = c.edit;
        EXPECT_TRUE(RunExceptionReport(request_, database_.get()));
        EXPECT_EQ(writer.calls, c.calls);
        EXPECT_EQ(Rows().size(), 4) << "the rows are there before the report runs";
    }
    SetReportWriter(nullptr);
}

// The shipped templates run through the report viewer over this attachment, as the program runs them.
class ShippedExceptionReports : public ExceptionReportRows {
protected:
    void SetUp() override {
        ExceptionReportRows::SetUp();
        // Answers every message with OK, so a test never waits on a dialog, and keeps the texts to
        // explain a failure.
        TDialogTestHook::SetHandler([this](const TDialogRequest& request) {
            messages_ << request.text;
            return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}});
        });
        model_.SetDatabaseType(mpqInterBase);
        // The table is added to the model before the viewer is created with it.
        model_.AddTableWithAlias(TestDatabaseName(), QStringLiteral("EXCEPTION_REPORT_ROW"),
                                 QStringLiteral("Exception_Report_Row"), false);
        // Drops any viewer left from before, so the new one works with this test's model and
        // folders.
        FreeMarlViewer();
        viewer_ = &InitializeMarlViewer(TestDatabaseName(), &model_, nullptr, false, QString(), QString());
        viewer_->UpdateDirectoryVars(root_.path() + u'/', root_.path() + u'/', QString(), root_.path() + u'/', QString());
        // Stands in for showing the preview window. The record count and label texts are taken at
        // the moment the window would open, and the run then continues without waiting.
        viewer_->Host.showModal = [this](QDialog&) {
            shownRecords_ << viewer_->TotalCount;
            shownTexts_ = StoredTexts();
        };
    }
    void TearDown() override {
        // The viewer was given a pointer to model_, so it goes while that member still exists. The
        // dialog handler captures this fixture and is reset for the same reason.
        FreeMarlViewer();
        TDialogTestHook::Reset();
        ExceptionReportRows::TearDown();
    }

    // The label texts of the previewed pages.
    QStringList StoredTexts() { return StoredLabelTexts(viewer_->mrwPreview->Store()); }
    bool Preview(const char* name) {
        // Emptied first, so a report that fails to open cannot pass with the texts of the one
        // before.
        shownTexts_.clear();
        const QString file = QDir(ShippedReportsFolder()).filePath(QString::fromLatin1(name));
        if (!viewer_->OpenMarloxReport(file, QString(), true, false))
            return false;
        viewer_->mrwReport1.DisplayParams = false;
        // The label is changed after the report is opened, since it is the opened report's label
        // that gets the text.
        viewer_->EditReportLabel(QStringLiteral("ProcessLabel"), request_.ProcessLabel);
        return viewer_->DisplayOrPrintMarloxReport(true, false, true, true, false, false, false);
    }

    QTemporaryDir root_;
    TmpqDataModel model_;
    TMarlViewerForm* viewer_ = nullptr;
    QList<int> shownRecords_;
    QStringList shownTexts_;
    QStringList messages_;
};

// Spells out the steps that Preview wraps, so each return value is checked and a failure shows the
// messages collected so far.
TEST_F(ShippedExceptionReports, PreviewEveryExceptionRowWithTheProcessHeading) {
    WriteExceptionReportRows(*database_, request_);
    for (const char* name : {"Exceptions by Type.mrw", "Exceptions by Member.mrw"}) {
        SCOPED_TRACE(name);
        shownRecords_.clear();
        const QString file = QDir(ShippedReportsFolder()).filePath(QString::fromLatin1(name));
        ASSERT_TRUE(viewer_->OpenMarloxReport(file, QString(), true, false)) << messages_.join(" | ").toStdString();
        viewer_->mrwReport1.DisplayParams = false;
        EXPECT_TRUE(viewer_->EditReportLabel(QStringLiteral("ProcessLabel"), request_.ProcessLabel));
        EXPECT_TRUE(viewer_->DisplayOrPrintMarloxReport(true, false, true, true, false, false, false))
            << messages_.join(" | ").toStdString();
        // One entry means the preview was shown once, and its value means all four exceptions were
        // in it.
        EXPECT_EQ(shownRecords_, QList<int>{4});
    }
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(" | ").toStdString();
}

// Runs each template over rows in its own order and compares the printed headings, details and
// counts with the expected sequence.
TEST_F(ShippedExceptionReports, GroupBandsPrintOneHeadingAndOneCountPerGroup) {
    struct Case {
        const char* report;
        TtvnStandardReportType order;
        QStringList lines;  // the group headings, details and counts in print order
    } cases[] = {
        {"Exceptions by Type.mrw", rmByException,
         {"200 Add", "Adams, Bea", "Zane, Al", "Exceptions of this type: 2", "300 Field", "Adams, Bea",
          "Exceptions of this type: 1", "999 Unknown", "No source", "Exceptions of this type: 1"}},
        {"Exceptions by Member.mrw", rmByMember,
         {"Adams, Bea", "Add", "Field", "Exceptions of this member: 2", "No source", "Unknown",
          "Exceptions of this member: 1", "Zane, Al", "Add", "Exceptions of this member: 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        // A group ends when its value changes, so the rows must arrive sorted for the template. In
        // the order they were appended, member 2 is split by member 1 and Adams would get two
        // headings.
        exceptions_.SetIndexFieldNames(TtvnExceptionViewer::StandardOrder(c.order));
        WriteExceptionReportRows(*database_, request_);
        ASSERT_TRUE(Preview(c.report)) << messages_.join(" | ").toStdString();
        // The first column of each band: a heading, the detail's member or type, the count.
        QStringList lines;
        // Keeps the printed order and every repeat, and drops texts from other columns such as
        // "Bad date". A heading printed twice therefore makes the lists differ.
        for (const QString& text : shownTexts_)
            if (c.lines.contains(text))
                lines << text;
        // The counts add up to the four rows in both reports: 2, 1 and 1 by type for codes 200,
        // 300 and 999, and 2, 1 and 1 by member for Adams, the row without a source and Zane.
        EXPECT_EQ(lines, c.lines) << shownTexts_.join(" | ").toStdString();
        EXPECT_TRUE(shownTexts_.contains(QStringLiteral("Process: IOMASTER")));
    }
}

}  // namespace
