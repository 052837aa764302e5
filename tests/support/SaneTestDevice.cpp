#include "support/SaneTestDevice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

bool WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

}  // namespace

void UseSaneTestDevice() {
    // Lives as long as the process (SANE keeps reading from it) and goes after SANE has shut down,
    // which starts later than this folder is made.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/ostrivo-sane-XXXXXX"));
    static const bool prepared = [] {
        const bool written =
            folder.isValid() && WriteFile(folder.filePath(QStringLiteral("dll.conf")), "test\n") &&
            WriteFile(folder.filePath(QStringLiteral("test.conf")),
                      "number_of_devices 1\nmode Gray\ndepth 8\nresolution 50.0\ntest-picture \"Color pattern\"\n"
                      "tl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n");
        // No colon at the end: SANE looks in this folder only, never in the system's.
        qputenv("SANE_CONFIG_DIR", folder.path().toLocal8Bit());
        return written;
    }();
    EXPECT_TRUE(prepared) << "the SANE test configuration could not be written";
    EXPECT_EQ(qgetenv("SANE_CONFIG_DIR"), folder.path().toLocal8Bit());
}
