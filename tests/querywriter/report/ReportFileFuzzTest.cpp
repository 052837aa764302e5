// Damaged report and query files: every one is refused with a message or read, none ends the program.
// The mutations are drawn from a fixed seed, so a failure names a case that runs again the same way.
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/report/Report.h"
#include "querywriter/schema/ComponentText.h"
#include "querywriter/sql/PowerQuery.h"
#include "querywriter/vocabulary/mpqTypes.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncation matters because the damaged files reuse one path: a shorter case would otherwise keep
// the tail of the one before. The file is closed when the function returns, so the reader that
// follows sees all the bytes. A failed ASSERT leaves this function only, not the test that called
// it.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// One damage of the kinds a broken disk, a careless edit or a hostile hand gives a file.
class TMutator {
public:
    explicit TMutator(quint32 seed) : random_(seed) {}

    // Applies one to four damages, each to the result of the one before, so that different kinds
    // can meet in one file.
    QByteArray Mutate(QByteArray bytes) {
        const int rounds = Pick(1, 4);
        for (int i = 0; i < rounds; ++i)
            bytes = Once(bytes);
        return bytes;
    }

private:
    // Both bounds are included. Each call moves the shared generator on, so adding, dropping or
    // reordering a draw changes all the cases that come after it.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    QByteArray Once(QByteArray bytes) {
        // Cutting at position 0 can leave nothing for the next round. Without this exit the draw
        // of a position would get the range 0 to -1, which the distribution does not allow.
        if (bytes.isEmpty())
            return QByteArrayLiteral("object TmrwReport\n");
        static const QByteArray kSpecials = QByteArrayLiteral("{}()[]'#+=:.-\n \t\\0123456789eE\x01\x80\xff");
        const int at = Pick(0, int(bytes.size()) - 1);
        switch (Pick(0, 7)) {
        case 0:  // a byte changed
            bytes[at] = kSpecials[Pick(0, int(kSpecials.size()) - 1)];
            break;
        case 1:  // a span lost
            // The length may reach past the end; remove() then takes what is left.
            bytes.remove(at, Pick(1, 200));
            break;
        case 2:  // cut short
            bytes.truncate(at);
            break;
        case 3: {  // a span repeated
            const QByteArray span = bytes.mid(at, Pick(1, 400));
            // Puts up to 20 copies of at most 400 bytes in front of the original span, so one
            // round adds no more than 8000 bytes.
            bytes.insert(at, span.repeated(Pick(1, 20)));
            break;
        }
        case 4: {  // objects opened over and over, now and then closed again
            const QByteArray open = QByteArrayLiteral("object TmpqLabel\n");
            const int depth = Pick(2, 6000);
            QByteArray nest = open.repeated(depth);
            // In about half the cases the nest is closed again, so deep nesting is tried both
            // balanced and left open.
            if (Pick(0, 1))
                nest += QByteArrayLiteral("end\n").repeated(depth);
            // Moves back to the start of a line so that the inserted objects stand on lines of
            // their own. With no line break before the position, lastIndexOf gives -1 and the nest
            // goes to offset 0.
            bytes.insert(bytes.lastIndexOf('\n', at) + 1, nest);
            break;
        }
        case 5: {  // two lines swapped
            QList<QByteArray> lines = bytes.split('\n');
            if (lines.size() > 2)
                lines.swapItemsAt(Pick(0, int(lines.size()) - 1), Pick(0, int(lines.size()) - 1));
            bytes = lines.join('\n');
            break;
        }
        case 6:  // a text or a list left open
            bytes.insert(at, Pick(0, 1) ? QByteArrayLiteral("'") : QByteArrayLiteral("(\n"));
            break;
        default:  // a character code out of every range
            // The number is too large for 32 bits, so reading it tests the conversion as well as
            // the range of character codes.
            bytes.insert(at, QByteArrayLiteral("#99999999999"));
            break;
        }
        return bytes;
    }

    std::mt19937 random_;
};

// Every question a damaged file raises is answered as its default button answers it; the dialogs
// seen so far are forgotten.
void AnswerEveryDialog() {
    // The reset comes first so that the handler installed after it is the one in force. It also
    // empties the list of shown dialogs, which would otherwise grow over thousands of cases.
    TDialogTestHook::Reset();
    TDialogTestHook::SetHandler([](const TDialogRequest& request) {
        // A request without a default button, marked by mrNone, is answered with OK.
        return std::optional<TDialogAnswer>(TDialogAnswer{request.defaultResult != mrNone ? request.defaultResult : mrOk, {}});
    });
}

class ReportFileFuzzTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        AnswerEveryDialog();
        // Reading in name order keeps the list the same from run to run. Together with the fixed
        // seed this decides which report a numbered case damages.
        for (const QString& name : QDir(TestShippedReportsDir()).entryList({QStringLiteral("*.mrw")}, QDir::Files, QDir::Name))
            reports_.push_back(ReadBytes(QDir(TestShippedReportsDir()).filePath(name)));
        // The tests take reports_.front() and divide by the size of the list, so an empty list has
        // to stop them here.
        ASSERT_GE(reports_.size(), 3u) << "the shipped reports are found";
    }

    // The query part of each shipped report, saved as a query file.
    std::vector<QByteArray> QueryFiles() {
        std::vector<QByteArray> files;
        for (size_t i = 0; i < reports_.size(); ++i) {
            const QString report = folder_.filePath(QStringLiteral("source%1.mrw").arg(i));
            WriteBytes(report, reports_[i]);
            // Each report goes through the real reader, its query part is assigned to a query
            // document, and that is saved and read back as bytes. The damage in the query loop
            // thus starts from files the program itself wrote.
            TmrwReport read;
            EXPECT_TRUE(read.LoadFromFile(report)) << report.toStdString();
            TmpqPowerQuery query;
            query.Assign(read);
            const QString saved = folder_.filePath(QStringLiteral("source%1.mpq").arg(i));
            EXPECT_TRUE(query.SaveToFile(saved));
            files.push_back(ReadBytes(saved));
        }
        return files;
    }

    QTemporaryDir folder_;
    TDialogTestScope dialogs_;
    std::vector<QByteArray> reports_;
};

}  // namespace

TEST_F(ReportFileFuzzTest, ObjectsNestedTooDeepAreRefusedNamingTheFile) {
    QByteArray nested = reports_.front();
    // The objects go in after the first line, so the root stays intact and the nesting starts
    // inside it. None of the 30000 is closed; the reader has to give up at its limit and not
    // follow them all down.
    nested.insert(nested.indexOf('\n') + 1, QByteArrayLiteral("  object TmpqLabel\n").repeated(30000));
    const QString path = folder_.filePath(QStringLiteral("Nested.mrw"));
    WriteBytes(path, nested);
    TmrwReport report;
    EXPECT_FALSE(report.LoadFromFile(path));
    ASSERT_FALSE(TDialogTestHook::Shown().empty());
    // The refusal must name the file and the limit, so the newest dialog is searched for both.
    const QString message = TDialogTestHook::Shown().back().text;
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("more than %1 deep").arg(kMaxComponentTextDepth))) << message.toStdString();

    const QString query = folder_.filePath(QStringLiteral("Nested.mpq"));
    // The same for query files, through their own document class: a root followed by 30000 objects
    // that are never closed.
    WriteBytes(query, QByteArrayLiteral("object TmpqPowerQuery\n") + QByteArrayLiteral("object TmpqQuery\n").repeated(30000));
    TmpqPowerQuery document;
    EXPECT_FALSE(document.LoadFromFile(query));
    EXPECT_TRUE(TDialogTestHook::Shown().back().text.contains(query)) << TDialogTestHook::Shown().back().text.toStdString();
}

TEST_F(ReportFileFuzzTest, NestingUpToTheLimitIsReadAndOneLevelMoreIsNot) {
    // For a depth of 2 this gives two "object A" lines followed by two "end" lines, one object
    // inside the other.
    const auto nested = [](int depth) {
        return QStringLiteral("object A\n").repeated(depth) + QStringLiteral("end\n").repeated(depth);
    };
    TTextObject root = ReadComponentText(nested(kMaxComponentTextDepth));
    // The root counts as level 1, and each step to a first child adds one. Reaching exactly the
    // limit shows that no level was dropped on the way.
    int depth = 1;
    for (const TTextObject* at = &root; !at->children.empty(); at = &at->children.front())
        ++depth;
    EXPECT_EQ(depth, kMaxComponentTextDepth);
    try {
        ReadComponentText(nested(kMaxComponentTextDepth + 1), QStringLiteral("deep.mrw"));
        ADD_FAILURE() << "one level too deep is read";
    } catch (const EmpqError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("deep.mrw"))) << e.Message().toStdString();
        // With one object per line, level n opens on line n. The first level too many therefore
        // stands on the line after the limit, and that is the line the message has to give.
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("(line %1)").arg(kMaxComponentTextDepth + 1))) << e.Message().toStdString();
    }
}

TEST_F(ReportFileFuzzTest, ThousandsOfDamagedReportsAndQueriesAreEachRefusedOrRead) {
    const std::vector<QByteArray> queries = QueryFiles();
    // One generator serves both loops, so a case depends on all the draws before it. To see a
    // failing case again, run the test from the start and not from its index.
    TMutator mutator(20261230);
    const QString reportPath = folder_.filePath(QStringLiteral("Damaged.mrw"));
    const QString queryPath = folder_.filePath(QStringLiteral("Damaged.mpq"));
    int refused = 0, read = 0;
    const auto count = [&](bool loaded) { loaded ? ++read : ++refused; };
    for (int i = 0; i < 1800; ++i) {
        SCOPED_TRACE(i);
        WriteBytes(reportPath, mutator.Mutate(reports_[size_t(i) % reports_.size()]));
        // A new report for each case, so that nothing left from one damaged file can affect the
        // next.
        TmrwReport report;
        count(report.LoadFromFile(reportPath));
        AnswerEveryDialog();
    }
    for (int i = 0; i < 900; ++i) {
        SCOPED_TRACE(i);
        WriteBytes(queryPath, mutator.Mutate(queries[size_t(i) % queries.size()]));
        TmpqPowerQuery query;
        count(query.LoadFromFile(queryPath));
        AnswerEveryDialog();
    }
    // 1800 reports and 900 queries make 2700. The sum is reached only if every load came back with
    // an answer.
    EXPECT_EQ(read + refused, 2700);
    EXPECT_GT(refused, 0) << "the damage is seen";
    // The two bounds keep the test meaningful: a reader that refused all the files, or one that
    // accepted them all, would still satisfy the sum above.
    EXPECT_GT(read, 0) << "damage the reader tolerates still reads";
}
