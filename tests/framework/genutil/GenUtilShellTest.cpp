// Starting programs with their arguments untouched, file operations, handing documents to the
// printing program and the word processor check. Programs are small shell scripts in a temporary
// folder; the printing program is a stand-in `lp` found first on the program path.
#include "framework/genutil/GenUtilFiles.h"
#include "framework/genutil/GenUtilShell.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The tests change PATH for the whole process, so it is saved before each test and put back
// afterwards, also when an assertion ends the test early.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        savedPath_ = qgetenv("PATH");
    }
    void TearDown() override { qputenv("PATH", savedPath_); }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    // An executable shell script.
    QString Script(const QString& name, const QByteArray& body) {
        // The file is closed before it is made executable, so its text is fully written and it is
        // no longer open for writing when a test starts it; the system can refuse to run a file
        // that is.
        const QString path = Path(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("#!/bin/sh\n" + body + "\n");
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }
    // The file is closed when the function returns, so the content is on disk before the caller
    // uses the path. Existing content is replaced.
    QString WriteFile(const QString& name, const QByteArray& content) {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return Path(name);
    }
    // A file that cannot be opened reads as empty, so a program that wrote nothing shows up as a
    // failed comparison.
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Only the temporary folder (and the shell's own folder) on the program path.
    void PathOnlyHere() { qputenv("PATH", dir_.path().toLocal8Bit() + ":/bin:/usr/bin"); }

    QTemporaryDir dir_;
    QByteArray savedPath_;
};

TEST_F(ShellTest, ArgumentsReachTheProgramUnchanged) {
    // The script writes each argument followed by a NUL, the one character an argument cannot
    // contain, so spaces, quotes and empty arguments can all be told apart afterwards. Its own
    // name contains a space as well.
    const QString program = Script(QStringLiteral("record args.sh"),
                                   "pwd > \"$OUT.pwd\"\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$OUT\"\nexit 7");
    const QString out = Path(QStringLiteral("args.out"));
    // The started script inherits this variable, which leaves the argument list free for the
    // values under test.
    qputenv("OUT", out.toLocal8Bit());
    // Each value would change if the arguments were joined into one command line and read by a
    // shell: words would be split, quotes removed, the asterisk expanded and the empty argument
    // lost.
    const QStringList arguments = {
        QStringLiteral("two words"),
        QStringLiteral("\"double quoted\""),
        QStringLiteral("it's"),
        QStringLiteral("a\\b"),
        QStringLiteral("$HOME; rm -rf x | y && z"),
        QString(),
        QStringLiteral("  padded  "),
        QStringLiteral("*"),
    };
    QDir(dir_.path()).mkdir(QStringLiteral("work folder"));
    // With waiting on, the result is the script's own exit code, 7.
    EXPECT_EQ(ShellExecuteAndWait(nullptr, program, arguments, Path(QStringLiteral("work folder")), 1, true), 7);
    // Eight arguments with eight terminators split into nine pieces, the last one empty.
    QStringList received = QString::fromLocal8Bit(Read(out)).split(QChar(0));
    ASSERT_FALSE(received.isEmpty());
    received.removeLast();  // after the last terminator
    EXPECT_EQ(received, arguments);
    // trimmed removes the newline that pwd prints, and canonicalPath resolves symbolic links on
    // the way to the temporary folder.
    EXPECT_EQ(QString::fromLocal8Bit(Read(out + QStringLiteral(".pwd"))).trimmed(),
              QDir(Path(QStringLiteral("work folder"))).canonicalPath());
    qunsetenv("OUT");
}

TEST_F(ShellTest, WithoutWaitingTheAnswerIsMinusOneAtOnce) {
    const QString marker = Path(QStringLiteral("started"));
    const QString release = Path(QStringLiteral("release"));
    const QString ended = Path(QStringLiteral("ended"));
    // The program runs until the test lets it go (at most 30 s), so an answer that waited for it
    // cannot come before it ends.
    const QString program = Script(QStringLiteral("held.sh"),
                                   "touch \"$1\"\n"
                                   "for i in $(seq 600); do [ -e \"$2\" ] && break; sleep 0.05; done\n"
                                   "touch \"$3\"\nexit 3");
    // Without waiting there is no exit code to report, so the script's 3 must not appear.
    EXPECT_EQ(ShellExecuteAndWait(nullptr, program, {marker, release, ended}, QString(), 1, false), -1);
    EXPECT_FALSE(QFileInfo::exists(ended)) << "waited for the program";
    WriteFile(QStringLiteral("release"), "go");
    // It did start, and runs on to its end once let go.
    QElapsedTimer clock;
    clock.start();
    // The test has no handle on the program and can only watch for its last file. Waiting for it
    // also keeps the temporary folder from being removed while the script still runs.
    while (!QFileInfo::exists(ended) && clock.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_TRUE(QFileInfo::exists(marker));
    EXPECT_TRUE(QFileInfo::exists(ended));
}

TEST_F(ShellTest, AProgramThatCannotStartOrCrashes) {
    // A program that cannot be started gives -1, the same value as a start without waiting, and so
    // does an empty program name.
    EXPECT_EQ(ShellExecuteAndWait(nullptr, Path(QStringLiteral("no such program")), {}, QString(), 1, true), -1);
    EXPECT_EQ(ShellExecuteAndWait(nullptr, QString(), {}, QString(), 1, true), -1);
    // The shell sends the signal to itself, so the process ends without an exit code. That case is
    // raised as an exception and cannot be mistaken for a program's own result.
    const QString crash = Script(QStringLiteral("crash.sh"), "kill -SEGV $$");
    EXPECT_THROW(ShellExecuteAndWait(nullptr, crash, {}, QString(), 1, true), std::range_error);
    EXPECT_EQ(ShellExecuteAndWait(nullptr, Script(QStringLiteral("ok.sh"), "exit 0"), {}, QString(), 1, true), 0);
}

TEST_F(ShellTest, FileOperations) {
    // The path stays the same throughout; the content changes from "first" to "second" so that a
    // later copy can be told from an earlier one.
    const QString source = WriteFile(QStringLiteral("letter.txt"), "first");
    QDir(dir_.path()).mkdir(QStringLiteral("archive"));

    // Copy into a folder, under the file's own name.
    EXPECT_TRUE(CopyFileWithProgress(source, Path(QStringLiteral("archive")), QStringLiteral("Copying"), true));
    EXPECT_EQ(Read(Path(QStringLiteral("archive/letter.txt"))), "first");
    EXPECT_TRUE(QFileInfo::exists(source));
    // Copy over an existing file, without asking; missing folders are made.
    WriteFile(QStringLiteral("letter.txt"), "second");
    EXPECT_TRUE(ShellFileOperation(source, Path(QStringLiteral("archive/letter.txt")), fopCopy, false, QString()));
    EXPECT_EQ(Read(Path(QStringLiteral("archive/letter.txt"))), "second");
    EXPECT_TRUE(ShellFileOperation(source, Path(QStringLiteral("new/deeper/copy.txt")), fopCopy, false, QString()));
    EXPECT_EQ(Read(Path(QStringLiteral("new/deeper/copy.txt"))), "second");
    // No file with the added .part ending may remain beside the finished copy.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("new/deeper/copy.txt.part"))));

    // Move and rename take the file away from its place.
    EXPECT_TRUE(ShellFileOperation(source, Path(QStringLiteral("moved.txt")), fopMove, false, QString()));
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(Read(Path(QStringLiteral("moved.txt"))), "second");
    // The target of the rename already exists with other content, which has to be replaced without
    // a question.
    WriteFile(QStringLiteral("renamed.txt"), "old");
    EXPECT_TRUE(ShellFileOperation(Path(QStringLiteral("moved.txt")), Path(QStringLiteral("renamed.txt")), fopRename,
                                   false, QString()));
    EXPECT_EQ(Read(Path(QStringLiteral("renamed.txt"))), "second");
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("moved.txt"))));

    // Other operation numbers and missing sources do nothing.
    EXPECT_FALSE(ShellFileOperation(Path(QStringLiteral("renamed.txt")), Path(QStringLiteral("x.txt")), 3, false, QString()));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("x.txt"))));
    EXPECT_FALSE(CopyFileWithProgress(Path(QStringLiteral("gone.txt")), Path(QStringLiteral("y.txt")), QString(), false));
}

TEST_F(ShellTest, PrintingGoesToTheSpoolerWithThePrinterNamed) {
    const QString log = Path(QStringLiteral("lp.log"));
    qputenv("LP_LOG", log.toLocal8Bit());
    Script(QStringLiteral("lp"), "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$LP_LOG\"");
    PathOnlyHere();
    const QString report = WriteFile(QStringLiteral("dues report.pdf"), "%PDF-1.4");
    TGenUtilsFiles utils;
    TDialogTestScope scope;

    utils.OpenOrPrintFile(report, QStringLiteral("print"), QString());
    // The log is read straight after the call, which works only as long as the call waits for lp
    // to end. Without a printer name the file is the only argument.
    EXPECT_EQ(QString::fromLocal8Bit(Read(log)).split(QChar(0), Qt::SkipEmptyParts), QStringList{report});
    // The action is recognised in any letter case. The printer name stays one argument despite its
    // space.
    utils.OpenOrPrintFile(report, QStringLiteral("PRINT"), QStringLiteral("Front Desk"));
    EXPECT_EQ(QString::fromLocal8Bit(Read(log)).split(QChar(0), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("-d"), QStringLiteral("Front Desk"), report}));
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    qunsetenv("LP_LOG");
}

TEST_F(ShellTest, FailuresToOpenOrPrintAreShown) {
    TGenUtilsFiles utils;
    TDialogTestScope scope;
    const QString missing = Path(QStringLiteral("missing.pdf"));
    const QString noFolder = Path(QStringLiteral("no folder/missing.pdf"));
    const QString report = WriteFile(QStringLiteral("report.pdf"), "%PDF-1.4");
    // This lp fails with a message on its error output, and that message has to become the text of
    // the box.
    Script(QStringLiteral("lp"), "echo 'lp: The printer or class does not exist.' >&2\nexit 1");
    PathOnlyHere();
    // A missing file and a missing folder have different texts. In the last two cases the file
    // exists, so the failure comes from the unknown action and from the printing program.
    const struct {
        QString file;
        QString action;
        QString text;
    } cases[] = {
        {missing, QStringLiteral("print"), QStringLiteral("The specified file was not found.")},
        {missing, QStringLiteral("open"), QStringLiteral("The specified file was not found.")},
        {noFolder, QString(), QStringLiteral("The specified path was not found.")},
        {report, QStringLiteral("edit"), QStringLiteral("There is no application associated with the given filename extension.")},
        {report, QStringLiteral("print"), QStringLiteral("lp: The printer or class does not exist.")},
    };
    // Each pass queues one answer and reads the newest box. The list grows over the passes, so the
    // total after the loop proves exactly one box per case.
    for (const auto& c : cases) {
        TDialogTestHook::Push(mrOk);
        utils.OpenOrPrintFile(c.file, c.action, QStringLiteral("Nowhere"));
        ASSERT_FALSE(TDialogTestHook::Shown().empty());
        const TDialogRequest& shown = TDialogTestHook::Shown().back();
        EXPECT_EQ(shown.text, QStringLiteral("Error executing ") + c.file + QStringLiteral(": \r  ") + c.text);
        EXPECT_EQ(shown.type, mtError);
        EXPECT_EQ(shown.buttons, TMsgDlgButtons(mbOK));
    }
    EXPECT_EQ(TDialogTestHook::Shown().size(), std::size(cases));
}

TEST_F(ShellTest, AnErrorOnTheWayGetsErrorPutBefore) {
    TGenUtilsFiles utils;
    TDialogTestScope scope;  // no answer queued: the error box itself fails
    // The missing file leads to the error box, which raises because nothing is queued; that second
    // failure has to leave the method with the prefix in front.
    try {
        utils.OpenOrPrintFile(Path(QStringLiteral("missing.pdf")), QString(), QString());
        FAIL() << "the failure passed silently";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Error:  "))) << e.what();
    }
}

TEST_F(ShellTest, WordProcessorIsLookedForOnTheProgramPath) {
    TDialogTestScope scope;
    // The system folders are left out on purpose: a word processor installed there would make the
    // first check succeed.
    qputenv("PATH", dir_.path().toLocal8Bit());
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(IsWordInstalled());
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              QStringLiteral("To use this feature, you must have Microsoft Word installed on your computer."));
    EXPECT_EQ(TDialogTestHook::Shown()[0].type, mtWarning);

    // An executable of this name on the path is enough for the check. No answer is queued, and the
    // count of boxes stays at one.
    Script(QStringLiteral("soffice"), "exit 0");
    EXPECT_TRUE(IsWordInstalled());
    EXPECT_EQ(TDialogTestHook::Shown().size(), 1u);
}

}  // namespace
