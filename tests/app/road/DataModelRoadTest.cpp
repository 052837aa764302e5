// The report data model of a new office, walked through the built program: its first start builds
// the model of every table without a word; Tools › Quick Report Data Model › Recreate Data Model
// says it is done; Edit Data Model opens the data-model window, which Escape closes again without a
// question. When the program has ended, the model file holds every table of the database but the
// two the program leaves out, and opening and closing the window wrote nothing.
#include "ReportRoad.h"

namespace {

TEST_F(ReportRoad, RecreateDataModelThenEditDataModelListsEveryTable) {
    const QString main = StartNewOffice(QStringLiteral("data-model"));
    ASSERT_FALSE(main.isEmpty());
    const QString file = DataModelFile();
    EXPECT_FALSE(file.isEmpty()) << "the first start built no data model";

    // Recreate Data Model: a progress window, then the message that it is done.
    desktop_->Focus(main);
    for (const char* key : {"alt+t", "d", "r"}) {
        desktop_->Keys({QString::fromLatin1(key)});
        QThread::msleep(300);
    }
    const QString done = desktop_->WaitForWindow(kMessageTitle.pattern(), kScreenSeconds * 4 * 1000);
    Shoot(QStringLiteral("recreate-data-model"));
    ASSERT_FALSE(done.isEmpty()) << "no message after Recreate Data Model; windows: " << Titles();
    EXPECT_EQ(AnswerMessages(QStringLiteral("recreate-data-model"), false), 1);
    const QString rebuilt = DataModelFile();
    ASSERT_FALSE(rebuilt.isEmpty());
    QByteArray before;
    {
        QFile in(rebuilt);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        before = in.readAll();
    }

    // Edit Data Model: the window on the model; Escape closes it unchanged, without a question.
    const QString window = Choose(QStringLiteral("edit-data-model"), main,
                                  {QStringLiteral("alt+t"), QStringLiteral("d"), QStringLiteral("e")}, kDataModelTitle);
    if (!window.isEmpty()) {
        QThread::msleep(1000);
        Shoot(QStringLiteral("edit-data-model-shown"));
        desktop_->Focus(window);
        desktop_->Keys({QStringLiteral("Escape")});
        EXPECT_TRUE(desktop_->WaitForWindowGone(window, kScreenSeconds * 1000)) << "the data-model window stays";
        EXPECT_EQ(AnswerMessages(QStringLiteral("edit-data-model-closed"), true), 0);
    }
    EndProgram(QStringLiteral("exit"), main);

    QFile after(rebuilt);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before) << "opening and closing the data-model window wrote the model file";
    EXPECT_EQ(ModelFileTables(rebuilt), DatabaseTables()) << "the model file " << rebuilt.toStdString();
}

}  // namespace
