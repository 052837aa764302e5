// Library helpers: Tag flag bits on widgets and form bases, the general routines' tag-bit methods,
// the path helpers and the two application hooks.
#include "framework/scaling/DPIUtil.h"
#include "framework/genutil/GenUtilTagBits.h"
#include "framework/genutil/tvnLibUtils.h"
#include "framework/forms/tvnScaledLibraryForm.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>

namespace {

// Every bit 0 to 30 except `bit`, with or without the sign bit: the neighbours that must survive.
int NeighboursOf(unsigned bit, bool withSignBit) {
    // For bit 3 this is 0x7FFFFFF7, and 0xFFFFFFF7, or -9, with the sign bit. The shift stays
    // within int because the bit is at most 30.
    const int all = 0x7FFFFFFF & ~(1 << bit);
    return withSignBit ? int(unsigned(all) | 0x80000000u) : all;
}

// Only ELibUtilsError is turned into text; another exception leaves the helper and fails the test.
// A call that does not throw gives "no error", which then fails the comparison with the expected
// message.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ELibUtilsError& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(TagBits, SetClearAndTestEveryBitLeaveTheNeighboursAlone) {
    QLabel control;
    for (unsigned bit = 0; bit <= 30; ++bit) {
        SCOPED_TRACE(bit);
        const int value = int(1u << bit);
        EXPECT_EQ(TagBitValue(bit), value);
        // None of the start values contains the bit under test, as the first check confirms. That
        // is why setting and then clearing the bit must lead back exactly to the start value, sign
        // bit included.
        for (int start : {0, NeighboursOf(bit, false), NeighboursOf(bit, true), INT_MIN}) {
            SCOPED_TRACE(start);
            SetComponentTag(&control, start);
            EXPECT_FALSE(ComponentTagBitIsSet(&control, bit));
            // The result is the value of the bit, not the new tag: bit 3 gives 8 whatever else the
            // tag holds.
            EXPECT_EQ(SetComponentTagBit(&control, bit), value);
            EXPECT_EQ(ComponentTag(&control), int(unsigned(start) | unsigned(value)));
            EXPECT_TRUE(ComponentTagBitIsSet(&control, bit));
            // Setting a set bit changes nothing.
            EXPECT_EQ(SetComponentTagBit(&control, bit), value);
            EXPECT_EQ(ComponentTag(&control), int(unsigned(start) | unsigned(value)));
            EXPECT_EQ(ClearComponentTagBit(&control, bit), value);
            EXPECT_EQ(ComponentTag(&control), start);
            // Clearing a clear bit changes nothing.
            EXPECT_EQ(ClearComponentTagBit(&control, bit), value);
            EXPECT_EQ(ComponentTag(&control), start);
            EXPECT_FALSE(ComponentTagBitIsSet(&control, bit));
        }
    }
}

TEST(TagBits, SmallTagsAndTheHighestBit) {
    QLabel control;
    struct Case {
        int tag;
        unsigned bit;
        bool set;  // set, else clear
        int expected;
    };
    // The cases where the bit already has the wanted state tell bit logic from arithmetic: adding
    // 8 to a tag of 8 would give 16, and subtracting it from 7 would give -1, while the tags must
    // stay 8 and 7.
    const Case cases[] = {
        {8, 3, true, 8}, {0, 3, true, 8}, {7, 3, false, 7}, {15, 3, false, 7}, {7, 3, true, 15}, {0, 30, true, 1073741824},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << (c.set ? " set " : " clear ") << c.bit);
        SetComponentTag(&control, c.tag);
        if (c.set)
            SetComponentTagBit(&control, c.bit);
        else
            ClearComponentTagBit(&control, c.bit);
        EXPECT_EQ(ComponentTag(&control), c.expected);
    }
    EXPECT_EQ(TagBitValue(30), 1073741824);
}

TEST(TagBits, BitsAboveThirtyAreRefusedAndLeaveTheTag) {
    QLabel control;
    SetComponentTag(&control, 5);
    // A negative bit number arrives as a large unsigned one.
    for (unsigned bit : {31u, 32u, unsigned(-1)}) {
        SCOPED_TRACE(bit);
        EXPECT_EQ(ErrorOf([&] { TagBitValue(bit); }), "Invalid bit");
        EXPECT_EQ(ErrorOf([&] { SetComponentTagBit(&control, bit); }), "Invalid bit");
        EXPECT_EQ(ErrorOf([&] { ClearComponentTagBit(&control, bit); }), "Invalid bit");
        EXPECT_EQ(ErrorOf([&] { ComponentTagBitIsSet(&control, bit); }), "Invalid bit");
        EXPECT_EQ(ComponentTag(&control), 5);
    }
}

TEST(TagBits, FormBasesKeepTheirDeclaredTagAndShareItWithScreenScaling) {
    TScaledLibraryForm form;
    // The form's own tag and the component tag are one number, so a flag bit changes what the
    // other readers see: 96 becomes 97. Later 120, which is 64+32+16+8, loses bit 3 and becomes
    // 112.
    form.SetTag(96);
    SetComponentTagBit(&form, 0);
    EXPECT_EQ(form.Tag(), 97);
    EXPECT_EQ(FormTag(&form), 97);
    SetFormTag(&form, 120);
    EXPECT_TRUE(ComponentTagBitIsSet(&form, 3));
    EXPECT_EQ(ClearComponentTagBit(&form, 3), 8);
    EXPECT_EQ(form.Tag(), 112);

    // Without a component nothing is stored and no bit is set.
    EXPECT_EQ(SetComponentTagBit(nullptr, 2), 4);
    EXPECT_FALSE(ComponentTagBitIsSet(nullptr, 2));
    EXPECT_EQ(ComponentTag(nullptr), 0);
}

TEST(GenUtilsTagBits, MethodsAndTableType) {
    const TGenUtilsTagBits utils;
    QLabel control;
    EXPECT_EQ(utils.SetTagBit(&control, 4), 16);
    EXPECT_TRUE(utils.IsTagBitSet(&control, 4));
    EXPECT_EQ(utils.ClearTagBit(&control, 4), 16);
    EXPECT_FALSE(utils.IsTagBitSet(&control, 4));
    EXPECT_EQ(utils.GetBitValue(11), 2048);
    EXPECT_EQ(ErrorOf([&] { utils.GetBitValue(31); }), "Invalid bit");

    struct Case {
        int tag;
        unsigned expected;
    };
    // The lowest bit that stands for a table type decides: bits 2 and 11 together give 2, and 11
    // is returned only when it stands alone. Bits 6, 10 and 12 do not count, so a tag with only
    // those gives 0, just as an empty tag does.
    const Case cases[] = {
        {(1 << 2) | (1 << 11), 2}, {1 << 6, 0}, {0, 0}, {1 << 11, 11}, {(1 << 5) | (1 << 11), 5},
        {(1 << 1) | (1 << 4), 1},  {1 | (1 << 3), 0},  {(1 << 6) | (1 << 10) | (1 << 12), 0}, {(1 << 4) | (1 << 30), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        SetComponentTag(&control, c.tag);
        EXPECT_EQ(utils.GetTableType(&control), c.expected);
    }
}

TEST(PathHelpers, AddTrailingBackslash) {
    // An empty path stays empty, since adding a separator would turn it into the root folder. A
    // path that already ends in one, the root included, does not get a second.
    const std::pair<QString, QString> cases[] = {
        {"/data", "/data/"}, {"/data/", "/data/"}, {"", ""}, {"/", "/"}, {"relative/dir", "relative/dir/"}, {"a", "a/"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(AddTrailingBackslash(path), expected) << path.toStdString();
}

TEST(PathHelpers, TempFolderFollowsTheSystemSettingAndEndsInASeparator) {
    // The old value is kept to be put back at the end. A null result means the variable was not
    // set, which is restored as unset and not as an empty value.
    const QByteArray saved = qgetenv("TMPDIR");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The setting is tried with and without a final separator; both must give exactly one at the
    // end.
    for (const QString& setting : {dir.path(), dir.path() + "/"}) {
        qputenv("TMPDIR", setting.toLocal8Bit());
        EXPECT_EQ(GetTempFolderPath(), dir.path() + "/") << setting.toStdString();
    }
    if (saved.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", saved);
    EXPECT_TRUE(GetTempFolderPath().endsWith('/'));
}

class LibHooks : public testing::Test {
protected:
    // The hooks are global, and the ones installed below refer to local variables of their test,
    // so they must be gone before another test calls them.
    void TearDown() override {
        OnLibDirectoryExists = nullptr;
        OnLibPingHost = nullptr;
    }
};

TEST_F(LibHooks, DirectoryTestWithoutHookAsksTheFileSystem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sub = dir.filePath("sub");
    ASSERT_TRUE(QDir().mkdir(sub));
    QFile file(dir.filePath("file.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A link is judged by what it points to: one to a folder counts as a folder, while one whose
    // target is missing does not.
    ASSERT_TRUE(QFile::link(sub, dir.filePath("link")));
    ASSERT_TRUE(QFile::link(dir.filePath("gone"), dir.filePath("dangling")));

    const std::pair<QString, bool> cases[] = {
        {sub, true},  {sub + "/", true},  {dir.filePath("link"), true}, {dir.filePath("file.txt"), false},
        {dir.filePath("missing"), false}, {dir.filePath("dangling"), false}, {"", false},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(LibDirectoryExists(path), expected) << path.toStdString();
}

TEST_F(LibHooks, InstalledHooksAnswer) {
    QStringList asked;
    OnLibDirectoryExists = [&](const QString& folder) {
        asked << folder;
        return folder.startsWith("//server/");
    };
    EXPECT_TRUE(LibDirectoryExists("//server/share"));
    // The temporary folder does exist, so the false answer shows that an installed hook replaces
    // the look at the file system and does not add to it.
    EXPECT_FALSE(LibDirectoryExists(QDir::tempPath()));
    EXPECT_EQ(asked, QStringList({"//server/share", QDir::tempPath()}));

    OnLibPingHost = [&](const QString& host) {
        asked << host;
        return host == "fileserver";
    };
    EXPECT_TRUE(LibPingHost("fileserver"));
    EXPECT_FALSE(LibPingHost("elsewhere"));
    // Both hooks write to the same list, so the two folder questions at its start are skipped.
    EXPECT_EQ(asked.mid(2), QStringList({"fileserver", "elsewhere"}));
}

TEST_F(LibHooks, PingWithoutHookIsALibraryIssue) {
    // Unlike the folder test, a ping has no built-in way to answer, so without a hook it raises an
    // error instead of reporting the host as unreachable.
    EXPECT_EQ(ErrorOf([] { LibPingHost("fileserver"); }),
              "Library issue: cannot call tvnLibUtils functions. Call TVN Support.");
}
