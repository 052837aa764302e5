// The first morning of a new office, walked through the built program as a person walks it: the
// program starts from its binary on a virtual X server, in a fresh home folder with no settings, makes
// its practice database itself, and is driven by the keyboard. The default user logs in with the
// initial password and chooses a new one, finds a sample member by a misspelt name that sounds the
// same, and takes a dues payment on the payment screen: New for that member, a charge by code, Pay,
// the amount received, Save; the screen is closed, opened again and the transaction found. When the
// program has ended, the database holds the transaction, its charge and payment, and the member's
// paid-through date moved on. A second start with the new password shows no message before the main
// window.
//
// Every step waits a bounded time for its window and saves a picture of the screen in the test's
// build folder (tests/app/ProgramRoad/<desktop>/NN-<step>.png); a step whose window does not come fails naming its
// picture and the windows that were on the screen instead.
#include "ProgramRoadFixture.h"

#include "support/TestChildProcess.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

namespace {

// Reads the clipboard of the desktop named by DISPLAY (the test executable started on it as a child).
int ClipboardChild(const QStringList&) {
    std::fputs(QGuiApplication::clipboard()->text().toUtf8().constData(), stdout);
    return 0;
}
const TestChildRegistration clipboardChild("road-clipboard", ClipboardChild);

TEST_F(ProgramRoad, OnABareXServer) { WalkTheRoad(QStringLiteral("bare"), false); }

TEST_F(ProgramRoad, UnderAWindowManager) { WalkTheRoad(QStringLiteral("openbox"), true); }

}  // namespace
