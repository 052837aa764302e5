// A termination signal reaches the program on its event loop, even where another library had taken
// the signal, and the earlier handler is back once the program lets go.
#include "platform/process/TerminationSignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <vector>

namespace {

volatile std::sig_atomic_t gForeignCalls = 0;
void ForeignHandler(int) { gForeignCalls = gForeignCalls + 1; }

void WaitForEvents(const std::vector<int>& received, size_t count) {
    QElapsedTimer waited;
    waited.start();
    while (received.size() < count && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

TEST(TerminationSignals, SignalsArriveOnTheEventLoopAndTheEarlierHandlerReturns) {
    std::signal(SIGTERM, ForeignHandler);  // as the database engine does
    gForeignCalls = 0;
    std::vector<int> received;
    {
        TTerminationSignals taken([&received](int signal) { received.push_back(signal); });
        std::raise(SIGTERM);
        std::raise(SIGINT);
        EXPECT_TRUE(received.empty());  // nothing runs inside the handler
        WaitForEvents(received, 2);
        EXPECT_EQ(received, (std::vector<int>{SIGTERM, SIGINT}));
        EXPECT_EQ(gForeignCalls, 0);
        EXPECT_THROW(TTerminationSignals([](int) {}), std::logic_error);
    }
    std::raise(SIGTERM);
    EXPECT_EQ(gForeignCalls, 1);
    std::signal(SIGTERM, SIG_DFL);
}

// A library that installs its handler after ours (the engine at its first attachment) loses the
// signals again at Reclaim; Received tells of a signal before the event loop has delivered it.
TEST(TerminationSignals, ReclaimTakesTheSignalsBackFromALaterHandler) {
    std::vector<int> received;
    TTerminationSignals taken([&received](int signal) { received.push_back(signal); });
    EXPECT_EQ(TTerminationSignals::Received(), 0);
    std::signal(SIGTERM, ForeignHandler);
    gForeignCalls = 0;
    TTerminationSignals::Reclaim();
    std::raise(SIGTERM);
    EXPECT_EQ(TTerminationSignals::Received(), SIGTERM);
    WaitForEvents(received, 1);
    EXPECT_EQ(received, (std::vector<int>{SIGTERM}));
    EXPECT_EQ(gForeignCalls, 0);
}

}  // namespace
