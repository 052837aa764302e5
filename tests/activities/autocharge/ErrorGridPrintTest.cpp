// The error grid's "Print": the members whose charge failed go to the grid printer through its print
// dialog, here answered with printing to a text file.
#include "activities/autocharge/ErrorGrid.h"
#include "components/printing/Prtgrid.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace activities::test {

namespace {

// Stands in for both print dialogs. Returning true means the dialog was accepted; the choice and
// the file name go back through the reference parameters.
struct ToFilePrompts : TPrintGridPrompts {
    QString File;
    bool AskPrintSetup(QPrinter&, TPrintGridPageChoice& choice) override {
        choice.PrintToFile = true;
        return true;
    }
    bool AskFileName(const QString&, const QStringList&, const QString&, QString& fileName) override {
        fileName = File;
        return true;
    }
};

}  // namespace

TEST(ErrorGridPrint, TheFailedMembersGoToTheGridPrinter) {
    // The folder and the printed file are removed when the test ends.
    QTemporaryDir folder;
    ToFilePrompts prompts;
    prompts.File = folder.filePath(QStringLiteral("errors.txt"));
    TErrorForm form;
    form.SetErrors({{QStringLiteral("SMITH, ANNA"), QStringLiteral("111-22-3333"), QStringLiteral("No rate for the class")},
                    {QStringLiteral("JONES, "), QStringLiteral("222-33-4444"), QStringLiteral("Charge failed")}});
    // The form keeps a plain pointer, so prompts must outlive it; being declared earlier, it is
    // destroyed later. It has to be set before the click.
    form.PrintPrompts = &prompts;
    form.PrintButton->click();
    QFile printed(prompts.File);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(printed.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Title, column heads and two members make four lines; blank lines are dropped by the split.
    ASSERT_EQ(lines.size(), 4) << lines.join(" | ").toStdString();
    EXPECT_EQ(lines[0], "Error Grid");
    EXPECT_TRUE(lines[1].startsWith("Member_Name\tMember_ID\tError_Message")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("SMITH, ANNA\t111-22-3333\tNo rate for the class")) << lines[2].toStdString();
    // A member without a first name keeps the trailing comma and space.
    EXPECT_TRUE(lines[3].startsWith("JONES, \t222-33-4444\tCharge failed")) << lines[3].toStdString();
}

}  // namespace activities::test
