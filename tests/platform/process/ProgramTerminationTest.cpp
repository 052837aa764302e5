// A termination signal before the main event loop runs: the dialog open then is cancelled and so is
// each one shown after it, so that the start-up's modal steps return and it can end; the program then
// ends with 128 + the signal's number.
#include "platform/process/ProgramTermination.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// exec() of a fresh dialog, ended with Accepted after `acceptAfterMs` should nothing else end it.
int RunDialog(int acceptAfterMs) {
    QDialog dialog;
    QTimer::singleShot(acceptAfterMs, &dialog, &QDialog::accept);
    return dialog.exec();
}

TEST(ProgramTermination, ASignalCancelsTheOpenDialogAndEveryOneShownAfterIt) {
    TProgramTermination termination;
    EXPECT_FALSE(termination.Requested());
    EXPECT_EQ(termination.ExitStatus(), 0);

    // A dialog that would stay up for a minute: the signal comes while it is open.
    QTimer::singleShot(100, [] { std::raise(SIGTERM); });
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(RunDialog(60000), QDialog::Rejected);
    EXPECT_LT(took.elapsed(), 30000);
    EXPECT_TRUE(termination.Requested());
    EXPECT_EQ(termination.ExitStatus(), 128 + SIGTERM);

    // The next modal step is cancelled as it shows.
    took.restart();
    EXPECT_EQ(RunDialog(60000), QDialog::Rejected);
    EXPECT_LT(took.elapsed(), 30000);
}

TEST(ProgramTermination, ASignalNotYetDeliveredIsAlreadyRequested) {
    TProgramTermination termination;
    std::raise(SIGHUP);
    EXPECT_TRUE(termination.Requested());
    EXPECT_EQ(termination.ExitStatus(), 128 + SIGHUP);
}

}  // namespace
