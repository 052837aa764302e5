// Printing to a PDF file through Qt's own PDF output: a finished file is a PDF; a printing that
// fails leaves no file, and an earlier file of that name unchanged.
#include "shell/mainwindow/reports/PdfOutput.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A file that can't be opened and an empty file both give an empty array, so two failed reads
// would compare as equal. That is why the test first asserts that the content starts with %PDF.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PdfOutput, APrintingThatFailsLeavesNoHalfWrittenFile) {
    EXPECT_TRUE(PDFAvailable());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("dues.pdf"));
    PrintToPdfFile(path, QStringLiteral("Dues"), [](QPdfWriter& pdf) {
        QPainter painter(&pdf);
        painter.drawText(100, 100, QStringLiteral("Dues report"));
    });
    const QByteArray first = Read(path);
    ASSERT_TRUE(first.startsWith("%PDF"));

    // Draws and begins a second page before it throws, so the failure comes in the middle of the
    // output. The painter is destroyed while the exception unwinds, before the writer it paints on
    // goes.
    auto failing = [](QPdfWriter& pdf) {
        QPainter painter(&pdf);
        painter.drawText(100, 100, QStringLiteral("half a report"));
        pdf.newPage();
        throw std::runtime_error("the report's query failed");
    };
    // The callback's own exception must reach the caller with its type unchanged.
    EXPECT_THROW(PrintToPdfFile(path, QStringLiteral("Dues"), failing), std::runtime_error);
    EXPECT_EQ(Read(path), first) << "the earlier file stays as it was";
    const QString fresh = folder.filePath(QStringLiteral("fresh.pdf"));
    // The same failure with no earlier file: here the path must stay absent instead of keeping old
    // content.
    EXPECT_THROW(PrintToPdfFile(fresh, QStringLiteral("Dues"), failing), std::runtime_error);
    EXPECT_FALSE(QFile::exists(fresh));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("dues.pdf")})
        << "no temporary file is left behind";

    // The folder "missing" doesn't exist, so the output can't be created. The callback does
    // nothing, so the error has to come from PrintToPdfFile itself, with its own type.
    EXPECT_THROW(PrintToPdfFile(folder.filePath(QStringLiteral("missing/x.pdf")), QString(), [](QPdfWriter&) {}),
                 EPdfOutputError);
}

}  // namespace
