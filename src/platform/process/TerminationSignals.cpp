#include "platform/process/TerminationSignals.h"

#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};
// The write end is used from the signal handler, so it is a plain int set once before the handlers.
int gSignalSocket[2] = {-1, -1};
struct sigaction gPrevious[kSignals.size()];
// The last signal taken, for code that runs before the event loop has delivered it.
volatile std::sig_atomic_t gReceived = 0;

void OnSignal(int signal) {
    gReceived = signal;
    const unsigned char number = static_cast<unsigned char>(signal);
    // write() is async-signal-safe; a full socket means a signal is already waiting to be read.
    [[maybe_unused]] const ssize_t written = ::write(gSignalSocket[0], &number, 1);
}

}  // namespace

TTerminationSignals::TTerminationSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
    if (gSignalSocket[0] >= 0)
        throw std::logic_error("termination signals are already taken");
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gSignalSocket) != 0)
        throw std::runtime_error("cannot make the signal socket pair");
    notifier_ = new QSocketNotifier(gSignalSocket[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { Deliver(); });
    gReceived = 0;
    const struct sigaction action = OurAction();
    for (size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &action, &gPrevious[i]);
}

struct sigaction TTerminationSignals::OurAction() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return action;
}

void TTerminationSignals::Reclaim() {
    if (gSignalSocket[0] < 0)
        return;
    const struct sigaction action = OurAction();
    for (int signal : kSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler != OnSignal)
            ::sigaction(signal, &action, nullptr);
    }
}

int TTerminationSignals::Received() { return gReceived; }

TTerminationSignals::~TTerminationSignals() {
    for (size_t i = 0; i < kSignals.size(); ++i)
        ::sigaction(kSignals[i], &gPrevious[i], nullptr);
    delete notifier_;
    ::close(gSignalSocket[0]);
    ::close(gSignalSocket[1]);
    gSignalSocket[0] = gSignalSocket[1] = -1;
}

void TTerminationSignals::Deliver() {
    unsigned char number = 0;
    while (::read(gSignalSocket[1], &number, 1) == 1)
        if (onSignal_)
            onSignal_(number);
}
