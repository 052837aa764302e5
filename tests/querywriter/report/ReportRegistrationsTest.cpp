/*
 * Checks the tables that the start of the query writer fills: the word lists and the names of the
 * stored classes. The second test then reads a report from lines of text to show that those names
 * lead to real objects. Both tests call the start routine themselves, so either can run alone, and
 * running both in one process must leave the counts unchanged.
 */
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/report/Report.h"
#include "querywriter/report/ReportRegistrations.h"
#include "querywriter/schema/PersistentObject.h"
#include "querywriter/vocabulary/WordLists.h"

#include <gtest/gtest.h>

TEST(ReportRegistrations, TheWordListsAreLoadedAtStart) {
    StartQueryWriter();
    struct Case {
        const QStringList& words;
        int count;
        int index;
        const char* word;
    };
    // Each list is checked for its length and at its last index, so a word lost or added anywhere
    // is noticed. Words must match to the letter, including the blank after "CUSTOM:" and the
    // spelling "Verticle".
    const Case cases[] = {{Keywords(), 380, 371, "CUSTOM: "},
                          {Keywords(), 380, 379, "@EMPTY"},
                          {ReportObjectWords(), 23, 17, "MARLOX REPORT WIZARD"},
                          {ReportObjectWords(), 23, 22, "MEMO"},
                          {ReportPropertyWords(), 102, 41, "Verticle"},
                          {ReportPropertyWords(), 102, 101, "DataModel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // Stops before at(), which must not be given an index past the end.
        ASSERT_EQ(c.words.size(), c.count);
        EXPECT_EQ(c.words.at(c.index), QString::fromLatin1(c.word));
    }
}

TEST(ReportRegistrations, EveryStoredClassIsReadBackByName) {
    StartQueryWriter();
    const QStringList& names = StartupClassNames();
    EXPECT_EQ(names.size(), 31);
    EXPECT_EQ(names.first(), QStringLiteral("TmpqSpinEdit"));
    EXPECT_EQ(names.last(), QStringLiteral("TmrwReport"));
    for (const QString& name : names)
        EXPECT_TRUE(IsRegisteredClass(name)) << name.toStdString();
    // A report file naming each of the report's own classes gives objects of those classes.
    TDialogTestScope dialogs;
    TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
    TmrwReport report;
    // FileItems holds the lines a report file would have, so the reader can be tested without a
    // file. The section gives its index but no type.
    report.FileItems = QStringList{QStringLiteral("object TmrwReport"),
                                   QStringLiteral("  object TmpqSection"), QStringLiteral("    Position = 40"),
                                   QStringLiteral("    SectionIndex = 12"), QStringLiteral("  end")};
    // Each object is named after its own class, which lets the last loop compare class and name
    // without a table of expected values.
    for (const char* kind : {"TmpqLabel", "TmpqMemo", "TmpqShape", "TmpqImage"})
        report.FileItems << QStringLiteral("  object %1").arg(QLatin1String(kind))
                         << QStringLiteral("    Name = '%1'").arg(QLatin1String(kind)) << QStringLiteral("  end");
    report.FileItems << QStringLiteral("end");
    // The last message explains a failure; the check for an empty list is needed because back()
    // must not be called on one.
    ASSERT_TRUE(report.OpenFileItems(QString())) << (TDialogTestHook::Shown().empty() ? std::string()
                                                     : TDialogTestHook::Shown().back().text.toStdString());
    EXPECT_TRUE(report.Section(12)->IsActive);
    EXPECT_EQ(report.Section(12)->SectionType, mpqDetail) << "the slot gives the type";
    ASSERT_EQ(report.ObjectCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(report.Object(i)->ClassName(), report.Object(i)->Name);
}
