// The embedded engine installs termination handlers of its own at its first attachment, which shut
// the engine down (every attachment with it) and leave the process running. The program's handlers
// stay in place: run in a process of its own (so that this attachment is the engine's first), the
// handler in place after creating and attaching a database is the program's, a signal raised then
// reaches the program, and the attachment still answers afterwards.
#include "db/fb/FbAttachment.h"
#include "db/fb/FbCursor.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"
#include "platform/process/TerminationSignals.h"
#include "support/TestChildProcess.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

void* HandlerOf(int signal) {
    struct sigaction current {};
    ::sigaction(signal, nullptr, &current);
    return reinterpret_cast<void*>(current.sa_handler);
}

// Prints what it found; exit 0 when all of it holds.
int SignalAfterAttachChild(const QStringList& args) {
    const int signal = args.value(0).toInt();
    int received = 0;
    TTerminationSignals taken([&received](int number) { received = number; });
    void* const ours = HandlerOf(signal);
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/ostrivo-signals-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("first.fdb"));
    bool answered = false;
    bool kept = false;
    try {
        FbAttachment created;
        created.Create(path, TestDatabase::Params(), 8192, false);
        created.Close();
        FbAttachment opened = FbAttachment::Opened(path, TestDatabase::Params());
        kept = HandlerOf(signal) == ours;
        std::raise(signal);
        QElapsedTimer waited;
        waited.start();
        while (received == 0 && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // The handler in place when the signal was raised is the program's (kept), which hands no
        // signal on: the engine cannot have taken this one, and the attachment must answer now.
        FbTransaction transaction(opened);
        FbStatement statement(opened, transaction, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        FbCursor cursor = statement.OpenCursor(transaction);
        std::vector<QVariant> row;
        answered = cursor.Fetch(row) && row.at(0).toInt() == 1;
        cursor.Close();
        transaction.Commit();
    } catch (const std::exception& e) {
        std::printf("error: %s\n", e.what());
    }
    std::printf("handler kept %d, received %d, answered %d\n", int(kept), received, int(answered));
    std::fflush(stdout);
    return kept && received == signal && answered ? 0 : 3;
}
const TestChildRegistration signalAfterAttachChild("signal-after-attach", SignalAfterAttachChild);

TEST(FbAttachmentSignals, TheProgramsHandlersStayInPlaceAfterTheEnginesFirstAttachment) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        StartTestChild(child, QStringLiteral("signal-after-attach"), {QString::number(signal)});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << "signal " << signal << ": " << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << "signal " << signal << ": " << output.toStdString();
    }
}

}  // namespace
