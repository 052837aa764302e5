// The component filer and the framework's grid export in one process: each library's export runs its
// own code, whichever library the loader took first.
#include "GridExportOfDataSet.h"

#include "components/importexport/tvnImportExportFiler.h"
#include "platform/data/ClientDataSet.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns empty bytes when the file cannot be opened, so an export that wrote nothing fails the
// comparison.
QByteArray ReadBytes(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(FilerBesideGridExport, BothExportsWriteTheirOwnFormInOneProcess) {
    TClientDataSet data;
    data.FieldDefs().Add(QStringLiteral("NAME"), TFieldType::ftString, 10);
    data.FieldDefs().Add(QStringLiteral("N"), TFieldType::ftInteger, 0);
    data.CreateDataSet();
    data.AppendRecord({QStringLiteral("Ann"), 7});
    QTemporaryDir dir;

    // The second round runs the filer's export after a grid export has already run, so both orders
    // are covered: grid after filer and filer after grid.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TtvnImportExportFiler filer;
        filer.FileName = dir.filePath(QStringLiteral("filer.txt"));
        filer.FileFormat = iefDelimited;
        filer.Separator = u'"';
        filer.SetDataset(&data);
        filer.ExportData(QStringLiteral("HEAD"));
        // The filer puts its qualifier around the number as well, while the grid export below
        // writes 7 bare and adds a line of column names. These differences show which library's
        // code produced each file.
        EXPECT_EQ(ReadBytes(filer.FileName), "HEAD\r\n\"Ann\",\"7\"\r\n");

        const QString gridFile = dir.filePath(QStringLiteral("grid.csv"));
        ExportGridOfDataSet(data, gridFile);
        EXPECT_EQ(ReadBytes(gridFile), "\"NAME\",\"N\"\r\n\"Ann\",7\r\n");
    }
}

}  // namespace
