#pragma once
// File modes as an ordinary user meets them. The tests may run as root, whom no file mode stops; then,
// while this object lives, the calling thread's file access is checked as the unprivileged user
// `nobody` (Linux's file-system user id: other threads and the rest of the process keep root), and the
// given folder with everything in it is handed to that user first. Run as an ordinary user already,
// it changes nothing.
#include <QDir>
#include <QDirIterator>
#include <QString>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <unistd.h>

class TOrdinaryUserFileAccess {
public:
    static constexpr uid_t kNobody = 65534;

    explicit TOrdinaryUserFileAccess(const QString& folder) {
        if (geteuid() != 0)
            return;
        active_ = true;
        Hand(folder);
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            Hand(it.next());
        setfsgid(kNobody);
        setfsuid(kNobody);
        EXPECT_EQ(int(setfsuid(uid_t(-1))), int(kNobody)) << "cannot check file access as an ordinary user";
    }
    ~TOrdinaryUserFileAccess() {
        if (!active_)
            return;
        setfsuid(0);
        setfsgid(0);
    }
    TOrdinaryUserFileAccess(const TOrdinaryUserFileAccess&) = delete;
    TOrdinaryUserFileAccess& operator=(const TOrdinaryUserFileAccess&) = delete;

private:
    static void Hand(const QString& path) {
        EXPECT_EQ(lchown(path.toLocal8Bit().constData(), kNobody, kNobody), 0) << path.toStdString();
    }
    bool active_ = false;
};
