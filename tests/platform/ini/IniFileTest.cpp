#include "platform/ini/IniFile.h"
#include "support/OrdinaryUserFileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <gtest/gtest.h>
#include <tuple>
#include <thread>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QString Path(const QString& name = QStringLiteral("settings.ini")) const { return dir_.filePath(name); }

    void WriteRaw(const QByteArray& bytes, const QString& name = QStringLiteral("settings.ini")) const {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray ReadRaw(const QString& name = QStringLiteral("settings.ini")) const {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

TEST_F(IniFileTest, ReadsTheWindowsRules) {
    WriteRaw("top=not in a section\n"
             "; a comment\n"
             "[Main]\n"
             "  FormExtension =  .TVN  \n"
             "Quoted=\"kept as it stands\"\n"
             "Path=C:\\Ostrivo\\Users\\\n"
             "Formula=a=b;c  ; not a comment\n"
             "Empty=\n"
             "\tTabbed\t=\tx\t\n"
             "formextension=second occurrence\n"
             "no equals sign here\n"
             ";Hidden=commented out\n"
             "[ Directories ]\n"
             "DataDir=first\n"
             "[MAIN]\n"
             "Later=in the second Main\n"
             "[Directories]\n"
             "DataDir=second\n");
    const TIniFile ini(Path());
    struct Case { const char* section; const char* key; const char* expected; };
    const Case cases[] = {
        {"Main", "FormExtension", ".TVN"},          // blanks around key and value dropped
        {"main", "FORMEXTENSION", ".TVN"},          // names without regard to case; first occurrence wins
        {"Main", "Quoted", "\"kept as it stands\""},
        {"Main", "Path", "C:\\Ostrivo\\Users\\"},   // no escapes
        {"Main", "Formula", "a=b;c  ; not a comment"},
        {"Main", "Empty", ""},
        {"Main", "Tabbed", "x"},
        {"Main", "Hidden", "<default>"},
        {"Main", "no equals sign here", "<default>"},
        {"Main", "Later", "<default>"},             // only the first section of a name is read
        {"Directories", "DataDir", "first"},        // blanks inside the brackets dropped
        {"", "top", "<default>"},                   // lines before the first section are never read
        {"Missing", "Key", "<default>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;

    EXPECT_EQ(ini.ReadSection("MAIN"), (QStringList{"FormExtension", "Quoted", "Path", "Formula", "Empty", "Tabbed"}));
    EXPECT_EQ(ini.ReadSectionValues("Directories"), QStringList{"DataDir=first"});
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Main", "Directories"}));
    EXPECT_TRUE(ini.ValueExists("main", "empty"));
    EXPECT_FALSE(ini.ValueExists("Main", "Hidden"));
    EXPECT_TRUE(ini.SectionExists("directories"));
    EXPECT_FALSE(ini.SectionExists("Missing"));
}

TEST_F(IniFileTest, ReadsIntegersAndBooleansAsWindowsDoes) {
    struct Case { const char* text; int integer; bool boolean; };
    // Default 42 for integers; default false for Booleans except where the text is no integer.
    const Case cases[] = {
        {"12", 12, true},       {"-7", -7, true},       {"+3", 3, true},      {"0", 0, false},
        {"0x1F", 31, true},     {"0XFF", 255, true},    {"$10", 16, true},    {"0xFFFFFFFF", -1, true},
        {"0x123456789", 42, false}, {"True", 42, false}, {"1.5", 42, false},   {"99999999999", 42, false},
        {"", 42, false},        {"0x", 42, false},      {"1 2", 42, false},
    };
    TIniFile ini(Path());
    for (const Case& c : cases) {
        ini.WriteString("N", "v", c.text);
        EXPECT_EQ(ini.ReadInteger("N", "v", 42), c.integer) << c.text;
        EXPECT_EQ(ini.ReadBool("N", "v", false), c.boolean) << c.text;
    }
    ini.WriteString("N", "v", "yes");
    EXPECT_TRUE(ini.ReadBool("N", "v", true));  // not an integer: the default
    EXPECT_TRUE(ini.ReadBool("N", "missing", true));
}

TEST_F(IniFileTest, RewritesOnlyTheLinesItConcerns) {
    WriteRaw("; Office settings\r\n"
             "[Main]\r\n"
             "FormExtension = .TVN ; old\r\n"
             "Count=3\r\n"
             "; about the next section\r\n"
             "\r\n"
             "[Forms]\r\n"
             "Form1=TMemberForm\r\n");
    TIniFile ini(Path());
    ini.WriteString("MAIN", "formextension", ".TV3");   // replaced in place, the key keeps its spelling
    ini.WriteInteger("Main", "Backup", 2);               // after the last key of the section
    ini.WriteBool("Startup", "Debug", true);            // a new section at the end
    ini.WriteBool("Startup", "Quiet", false);
    EXPECT_EQ(ReadRaw(), QByteArray("; Office settings\r\n"
                                    "[Main]\r\n"
                                    "FormExtension=.TV3\r\n"
                                    "Count=3\r\n"
                                    "Backup=2\r\n"
                                    "; about the next section\r\n"
                                    "\r\n"
                                    "[Forms]\r\n"
                                    "Form1=TMemberForm\r\n"
                                    "\r\n"
                                    "[Startup]\r\n"
                                    "Debug=1\r\n"
                                    "Quiet=0\r\n"));

    ini.DeleteKey("main", "COUNT");
    ini.EraseSection("forms");  // with the lines up to the next section
    EXPECT_EQ(ReadRaw(), QByteArray("; Office settings\r\n"
                                    "[Main]\r\n"
                                    "FormExtension=.TV3\r\n"
                                    "Backup=2\r\n"
                                    "; about the next section\r\n"
                                    "\r\n"
                                    "[Startup]\r\n"
                                    "Debug=1\r\n"
                                    "Quiet=0\r\n"));
    const QByteArray before = ReadRaw();
    ini.DeleteKey("Main", "Missing");
    ini.EraseSection("Missing");
    EXPECT_EQ(ReadRaw(), before);
}

TEST_F(IniFileTest, DuplicatesFollowTheFirstOccurrence) {
    WriteRaw("[A]\nk=1\nK=2\n[a]\nk=3\nother=4\n");
    TIniFile ini(Path());
    ini.WriteString("a", "k", "new");
    EXPECT_EQ(ReadRaw(), QByteArray("[A]\nk=new\nK=2\n[a]\nk=3\nother=4\n"));
    // Deleting must not uncover the duplicate.
    ini.DeleteKey("A", "K");
    EXPECT_FALSE(ini.ValueExists("A", "k"));
    EXPECT_EQ(ini.ReadString("A", "k", "gone"), "gone");
    ini.EraseSection("A");
    EXPECT_FALSE(ini.SectionExists("A"));
    EXPECT_EQ(ini.ReadString("a", "other", "gone"), "gone");
    EXPECT_EQ(ReadRaw(), QByteArray());
}

TEST_F(IniFileTest, CreatesTheFileOnFirstWriteAndSeesOtherWriters) {
    TIniFile ini(Path("new.ini"));
    EXPECT_EQ(ini.ReadString("S", "k", "none"), "none");
    EXPECT_FALSE(QFile::exists(Path("new.ini")));
    ini.WriteString("S", "k", "v");
    EXPECT_EQ(ReadRaw("new.ini"), QByteArray("[S]\nk=v\n"));

    // Another program (or another object) changes the file: the next read sees it.
    TIniFile other(Path("new.ini"));
    other.WriteString("S", "k", "changed by the other, longer");
    EXPECT_EQ(ini.ReadString("S", "k", ""), "changed by the other, longer");
}

TEST_F(IniFileTest, AFailedWriteIsReportedAndNothingChanges) {
    WriteRaw("[S]\nk=v\n", "afile");
    // A folder that cannot exist: its parent is a regular file.
    TIniFile ini(Path("afile") + "/inside.ini");
    try {
        ini.WriteString("S", "k", "v");
        FAIL() << "the write was reported as saved";
    } catch (const EIniFileError& e) {
        EXPECT_TRUE(e.Message().contains(Path("afile") + "/inside.ini")) << e.what();
    }
    EXPECT_EQ(ini.ReadString("S", "k", "none"), "none");
    EXPECT_THROW(TIniFile(Path("missing-folder/x.ini")).WriteInteger("S", "k", 1), EIniFileError);
}

// A disk that fills up while the file is written (here a file-size limit in a child process, under
// which a write past the limit fails as on a full disk): the write is reported as failed and the file
// keeps what it held.
TEST_F(IniFileTest, AWriteThatDoesNotFitFailsAndKeepsTheOldFile) {
    const QByteArray held = "[Aliases]\nOVORVU=office:/data/ostrivo.fdb\n";
    WriteRaw(held);
    const QString path = Path();
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    for (int valueSize : {3000, 100000}) {  // one that the file's buffer holds, one that goes to the disk at once
        SCOPED_TRACE(valueSize);
        const auto writeUnderALimit = [&] {
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = 1024;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_IGN);
            try {
                TIniFile(path).WriteString("Aliases", "PRACTICE", QString(valueSize, u'x'));
            } catch (const EIniFileError&) {
                std::_Exit(3);
            }
            std::_Exit(0);
        };
        EXPECT_EXIT(writeUnderALimit(), ::testing::ExitedWithCode(3), "") << "the write was reported as saved";
        EXPECT_EQ(ReadRaw(), held);
    }
}

// A settings file with bytes that are no text before its sections (a damaged disk, a stray binary
// write): read as INI its aliases would go unseen and a write would add a second section beside them.
TEST_F(IniFileTest, AFileWithBytesThatAreNoTextIsRefusedAndNeverAddedTo) {
    const QByteArray aliases = "[Aliases]\nOVORVU=office:/data/ostrivo.fdb\n";
    const QByteArray damaged[] = {QByteArray(3, '\0') + aliases, "\x05\x1b~junk" + aliases,
                                  aliases + "[Settings]\nLocal=4" + QByteArray(1, '\0') + "2\n"};
    for (const QByteArray& held : damaged) {
        SCOPED_TRACE(held.toStdString());
        WriteRaw(held);
        TIniFile ini(Path());
        try {
            ini.ReadString("Aliases", "OVORVU", "none");
            ADD_FAILURE() << "read as settings";
        } catch (const EIniFileError& e) {
            EXPECT_TRUE(e.Message().contains("not text")) << e.what();
            EXPECT_TRUE(e.Message().contains(Path())) << e.what();
        }
        EXPECT_THROW(ini.WriteString("Aliases", "PRACTICE", "/home/me/practice.fdb"), EIniFileError);
        EXPECT_THROW(ini.ReadSections(), EIniFileError);
        EXPECT_EQ(ReadRaw(), held) << "the file was added to";
    }
}

TEST_F(IniFileTest, EachLineKeepsItsEnding) {
    WriteRaw("[S]\r\na=1\nb=2\r\n[T]\nc=3");
    TIniFile ini(Path());
    ini.WriteString("S", "a", "9");
    ini.WriteString("S", "n", "new");  // a new line takes the first line's ending
    EXPECT_EQ(ReadRaw(), QByteArray("[S]\r\na=9\nb=2\r\nn=new\r\n[T]\nc=3\r\n"));
}

// Two writers of one file, each with its own object (on threads here; the lock they take is the one
// two programs take): every key of both is in the file at the end.
TEST_F(IniFileTest, WritersOfOneFileKeepEachOthersKeys) {
    constexpr int kKeys = 100;
    std::atomic<int> failures = 0;
    const auto writer = [&](const char* section) {
        try {
            TIniFile ini(Path());
            for (int i = 0; i < kKeys; ++i)
                ini.WriteInteger(section, QStringLiteral("Key%1").arg(i), i);
        } catch (const std::exception&) {
            ++failures;
        }
    };
    std::thread first(writer, "First"), second(writer, "Second");
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
    TIniFile ini(Path());
    EXPECT_EQ(ini.ReadSection("First").size(), kKeys);
    EXPECT_EQ(ini.ReadSection("Second").size(), kKeys);
}

TEST_F(IniFileTest, TwoObjectsOnOneFileSeeEachOthersWrites) {
    TIniFile first(Path()), second(Path());
    first.WriteString("S", "k", "aaaa");
    EXPECT_EQ(second.ReadString("S", "k", ""), "aaaa");
    const QDateTime modified = QFileInfo(Path()).lastModified();
    second.WriteString("S", "k", "bbbb");  // the same length, and (as two quick writes have) the same time
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(first.ReadString("S", "k", ""), "bbbb");
    first.WriteString("S", "other", "1");
    EXPECT_EQ(TIniFile(Path()).ReadString("S", "k", ""), "bbbb") << "a stale copy wrote the old value back";
}

// A file that is there but cannot be read (no read right, or a folder in its place) is neither taken
// for an empty file nor rewritten: every other alias and section it holds would be lost.
TEST_F(IniFileTest, AFileThatCannotBeReadIsRefusedAndLeftAsItIs) {
    const QByteArray held = "[Aliases]\nOVORVU=office:/data/ostrivo.fdb\n[Settings]\nLocalNumber=42\n";
    WriteRaw(held);
    ASSERT_TRUE(QFile::setPermissions(Path(), QFileDevice::WriteOwner));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder.ini")));
    {
        TOrdinaryUserFileAccess ordinaryUser(dir_.path());
        for (const QString& name : {QStringLiteral("settings.ini"), QStringLiteral("folder.ini")}) {
            SCOPED_TRACE(name.toStdString());
            TIniFile ini(Path(name));
            try {
                ini.ReadString("Aliases", "OVORVU", "none");
                ADD_FAILURE() << "an unreadable file was read as empty";
            } catch (const EIniFileError& e) {
                EXPECT_TRUE(e.Message().contains(Path(name))) << e.what();
                EXPECT_TRUE(e.Message().contains("cannot be read")) << e.what();
            }
            EXPECT_THROW(ini.ReadSections(), EIniFileError);
            EXPECT_THROW(ini.WriteString("Aliases", "PRACTICE", "/home/me/practice.fdb"), EIniFileError);
            EXPECT_THROW(ini.EraseSection("Settings"), EIniFileError);
        }
    }
    ASSERT_TRUE(QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_EQ(ReadRaw(), held);
    EXPECT_TRUE(QFileInfo(Path("folder.ini")).isDir());
}

// Another program rewrites the file over and over while this one lists a section with its values:
// each list is one version of the file, never a mixture, and never read from a freed version.
TEST_F(IniFileTest, SectionValuesComeFromOneVersionOfAFileThatOthersRewrite) {
    const QByteArray first = "[S]\na=1\nb=1\n";
    const QByteArray second = "[Other]\nx=0\n[S]\nc=2\nd=2\ne=2\n";
    const QStringList firstValues{"a=1", "b=1"}, secondValues{"c=2", "d=2", "e=2"};
    WriteRaw(first);
    std::atomic<bool> stop = false;
    std::thread otherProgram([&] {
        for (int i = 0; !stop; ++i) {
            QSaveFile file(Path());
            if (file.open(QIODevice::WriteOnly)) {
                file.write(i % 2 ? first : second);
                file.commit();
            }
        }
    });
    TIniFile ini(Path());
    int mixed = 0;
    for (int i = 0; i < 20000 && mixed == 0; ++i) {
        const QStringList values = ini.ReadSectionValues("S");
        if (values != firstValues && values != secondValues) {
            ++mixed;
            ADD_FAILURE() << values.join(u',').toStdString();
        }
    }
    stop = true;
    otherProgram.join();
}

TEST_F(IniFileTest, RefusesWhatCouldNotBeReadBack) {
    WriteRaw("[S]\nk=v\n");
    TIniFile ini(Path());
    EXPECT_THROW(ini.WriteString("S", "k", "two\nlines"), EIniFileError);
    EXPECT_THROW(ini.WriteString("S", "a=b", "v"), EIniFileError);
    EXPECT_THROW(ini.WriteString("S", ";k", "v"), EIniFileError);
    EXPECT_THROW(ini.WriteString("S", "", "v"), EIniFileError);
    EXPECT_THROW(ini.WriteString("S]x", "k", "v"), EIniFileError);
    EXPECT_THROW(ini.WriteString("", "k", "v"), EIniFileError);
    EXPECT_EQ(ReadRaw(), QByteArray("[S]\nk=v\n"));
}

TEST_F(IniFileTest, AControlCharacterIsRefusedWithAWordAndTheFileStaysReadable) {
    WriteRaw("[S]\nk=v\n");
    TIniFile ini(Path());
    const QString nul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    for (const auto& [section, key, value] : {std::tuple{QStringLiteral("S"), QStringLiteral("k"), nul},
                                              std::tuple{QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("bell\x07")},
                                              std::tuple{QStringLiteral("S"), nul, QStringLiteral("v")},
                                              std::tuple{nul, QStringLiteral("k"), QStringLiteral("v")}}) {
        SCOPED_TRACE((section + u'|' + key + u'|' + value).toStdString());
        try {
            ini.WriteString(section, key, value);
            ADD_FAILURE() << "written";
        } catch (const EIniFileError& e) {
            EXPECT_TRUE(e.Message().contains(u"section name") || e.Message().contains(u"key name") ||
                        e.Message().contains(u"control character"))
                << e.what();
        }
    }
    EXPECT_EQ(ReadRaw(), QByteArray("[S]\nk=v\n")) << "nothing was written";
    ini.WriteString("S", "later", "tab\tand form\ffeed are text");
    EXPECT_EQ(TIniFile(Path()).ReadString("S", "later", ""), "tab\tand form\ffeed are text") << "later saves still work";
    EXPECT_EQ(TIniFile(Path()).ReadString("S", "k", ""), "v");
}

TEST_F(IniFileTest, AValueWithBlanksAroundItIsRefusedNotTrimmed) {
    WriteRaw("[S]\nk=v\n");
    TIniFile ini(Path());
    for (const QString& value : {QStringLiteral("  padded  "), QStringLiteral(" lead"), QStringLiteral("trail\t"),
                                 QStringLiteral(" ")}) {
        SCOPED_TRACE(value.toStdString());
        try {
            ini.WriteString("S", "k", value);
            ADD_FAILURE() << "written, and read back as \"" << ini.ReadString("S", "k", "").toStdString() << '"';
        } catch (const EIniFileError& e) {
            EXPECT_TRUE(e.Message().contains("blank")) << e.what();
            EXPECT_TRUE(e.Message().contains("\"k\"")) << e.what();
        }
    }
    EXPECT_EQ(ReadRaw(), QByteArray("[S]\nk=v\n")) << "nothing was written";
    ini.WriteString("S", "k", "inner  blanks stay");
    ini.WriteString("S", "e", "");
    EXPECT_EQ(TIniFile(Path()).ReadString("S", "k", ""), "inner  blanks stay");
    EXPECT_EQ(TIniFile(Path()).ReadString("S", "e", "none"), "");
}

TEST_F(IniFileTest, KeepsTheFilesEncoding) {
    // A legacy file that is not UTF-8: its other lines come back byte for byte.
    WriteRaw("[Names]\nCity=Montr\xE9" "al\n");
    TIniFile legacy(Path());
    EXPECT_EQ(legacy.ReadString("Names", "City", ""), QString::fromUtf8("Montréal"));
    legacy.WriteString("Names", "Street", "Rue Ste-\xC3\x89lise");  // É fits Latin-1
    EXPECT_EQ(ReadRaw(), QByteArray("[Names]\nCity=Montr\xE9" "al\nStreet=Rue Ste-\xC9lise\n"));

    WriteRaw("\xEF\xBB\xBF[Names]\nCity=Montr\xC3\xA9" "al\n", "utf8.ini");
    TIniFile utf8(Path("utf8.ini"));
    EXPECT_EQ(utf8.ReadString("names", "city", ""), QString::fromUtf8("Montréal"));
    utf8.WriteString("Names", "Greeting", QString::fromUtf8("Привіт"));
    EXPECT_EQ(ReadRaw("utf8.ini"), QByteArray("\xEF\xBB\xBF[Names]\nCity=Montr\xC3\xA9" "al\nGreeting=") +
                                       QString::fromUtf8("Привіт").toUtf8() + "\n");
}

TEST_F(IniFileTest, TypedValuesRoundTrip) {
    TIniFile ini(Path());
    ini.WriteFloat("T", "Rate", 0.1);
    ini.WriteFloat("T", "Big", -12345.678);
    ini.WriteDate("T", "Day", QDate(2024, 2, 29));
    ini.WriteTime("T", "Clock", QTime(7, 5, 9));
    ini.WriteDateTime("T", "Stamp", QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58), Qt::UTC));
    EXPECT_EQ(ini.ReadString("T", "Rate", ""), "0.1");
    EXPECT_EQ(ini.ReadString("T", "Day", ""), "02/29/2024");
    EXPECT_EQ(ini.ReadString("T", "Stamp", ""), "12/31/2023 23:59:58");
    EXPECT_DOUBLE_EQ(ini.ReadFloat("T", "Rate", 0), 0.1);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("T", "Big", 0), -12345.678);
    EXPECT_EQ(ini.ReadDate("T", "Day", {}), QDate(2024, 2, 29));
    EXPECT_EQ(ini.ReadTime("T", "Clock", {}), QTime(7, 5, 9));
    EXPECT_EQ(ini.ReadDateTime("T", "Stamp", {}), QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58), Qt::UTC));
    // What does not parse gives the default.
    ini.WriteString("T", "Bad", "13/45/2020");
    EXPECT_EQ(ini.ReadDate("T", "Bad", QDate(2000, 1, 1)), QDate(2000, 1, 1));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("T", "Bad", 2.5), 2.5);
    EXPECT_FALSE(ini.ReadDateTime("T", "Bad", {}).isValid());
}

}  // namespace
