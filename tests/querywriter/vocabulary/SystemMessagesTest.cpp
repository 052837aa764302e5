/*
 * Takes the shared message window through one life: filled from a list, unpinned, saved to a file
 * and hidden by an empty list. The steps build on each other, since the save writes the lines
 * shown at the start.
 */
#include "querywriter/vocabulary/MessageBoxes.h"
#include "querywriter/vocabulary/SystemMessagesForm.h"
#include "shell/mainwindow/FileChoice.h"

#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SystemMessages, ShowsTheLinesEmptiesTheListAndHidesWhenNoneAreLeft) {
    QStringList lines = {QStringLiteral("Error: one"), QStringLiteral("Error: two")};
    ASSERT_TRUE(ShowSystemMessages(lines, QStringLiteral("AutoLoad")));
    EXPECT_TRUE(lines.isEmpty());
    TfrmMpqError* window = SystemMessagesWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("AutoLoad Messages"));
    EXPECT_EQ(window->memLines->toPlainText(), QStringLiteral("Error: one\nError: two"));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Qt hides a window when its flags change, so the handler has to show it again for the
    // visibility check to pass.
    window->chkStayOnTop->click();
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->isVisible());

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("messages"));
    TFileChoiceTestHook::SetHandler([&](const TFileChoiceRequest& request) {
        EXPECT_EQ(request.Title, QStringLiteral("Save Messages"));
        return file;
    });
    window->btnSave->click();
    TFileChoiceTestHook::Reset();
    // The chosen name had no extension, so saving adds ".txt". The file also ends in a line break
    // that the memo's text lacks.
    QFile saved(file + QStringLiteral(".txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("Error: one\nError: two\n"));

    QStringList none;
    EXPECT_FALSE(ShowSystemMessages(none, QStringLiteral("AutoLoad")));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(SystemMessagesWindow(), window) << "one window, reused";
}
