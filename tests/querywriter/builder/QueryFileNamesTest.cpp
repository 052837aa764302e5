// The builder's file-name rules: the query folder and a name join with one separator, a typed name is
// its name part in the folder with the ending ".mpq", and the file-name control shows a saved file
// inside the folder by its part after the folder and any other file by its full path.
#include "framework/dialogs/tvnQueryBuilder.h"

#include <gtest/gtest.h>

TEST(QueryFileNamesTest, FolderAndNameJoinWithOneSeparator) {
    struct Case {
        const char* folder;
        const char* name;
        const char* joined;
    };
    const Case cases[] = {
        {"/q", "Dues.mpq", "/q/Dues.mpq"},
        {"/q/", "Dues.mpq", "/q/Dues.mpq"},
        {"/q/", "/Dues.mpq", "/q/Dues.mpq"},
        {"/q", "//Dues.mpq", "/q/Dues.mpq"},
        {"C:\\Q", "Dues.mpq", "C:\\Q\\Dues.mpq"},
        {"C:\\Q\\", "Dues.mpq", "C:\\Q\\Dues.mpq"},
        {"C:\\", "QDues.mpq", "C:\\QDues.mpq"},
        {"/q", "sub/Dues.mpq", "/q/sub/Dues.mpq"},
        {"", "Dues.mpq", "Dues.mpq"},
        {"/q", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TtvnQueryBuilder::JoinFolder(QString::fromUtf8(c.folder), QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.joined))
            << c.folder << " + " << c.name;
}

TEST(QueryFileNamesTest, ATypedNameIsItsNamePartInTheFolderEndingInMpq) {
    struct Case {
        const char* typed;
        const char* folder;
        const char* file;
    };
    const Case cases[] = {
        {"sub\\Dues", "C:\\Q\\", "C:\\Q\\Dues.mpq"},
        {"sub/Dues", "/q", "/q/Dues.mpq"},
        {"Dues", "/q/", "/q/Dues.mpq"},
        {"Dues.txt", "/q", "/q/Dues.mpq"},
        {"Dues.mpq", "/q", "/q/Dues.mpq"},
        {"  Dues  ", "/q", "/q/Dues.mpq"},
        {"Dues", "", "Dues.mpq"},
        {"sub\\", "/q", ""},
        {"", "/q", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TtvnQueryBuilder::TypedQueryFileName(QString::fromUtf8(c.typed), QString::fromUtf8(c.folder)),
                  QString::fromUtf8(c.file))
            << c.typed;
}

TEST(QueryFileNamesTest, TheControlShowsTheNameInsideTheFolderAndAnyOtherFileInFull) {
    struct Case {
        const char* folder;
        bool usePath;
        const char* saved;
        const char* shown;
    };
    const Case cases[] = {
        {"C:\\Q\\", false, "C:\\Q\\Dues.mpq", "Dues.mpq"},
        {"C:\\Q", false, "c:\\q\\Dues.mpq", "Dues.mpq"},
        {"/q", false, "/q/sub/Dues.mpq", "sub/Dues.mpq"},
        {"/q/", false, "/q//Dues.mpq", "Dues.mpq"},
        // outside the folder: the full path, never an empty name
        {"/q", false, "/other/Dues.mpq", "/other/Dues.mpq"},
        {"/q", false, "/qx/Dues.mpq", "/qx/Dues.mpq"},
        {"/q", true, "/q/Dues.mpq", "/q/Dues.mpq"},
        {"", false, "/q/Dues.mpq", "/q/Dues.mpq"},
    };
    for (const Case& c : cases) {
        TtvnQueryBuilder builder;
        builder.QueryFolder = QString::fromUtf8(c.folder);
        builder.UsePathInFilename = c.usePath;
        EXPECT_EQ(builder.ControlFileName(QString::fromUtf8(c.saved)), QString::fromUtf8(c.shown)) << c.saved;
    }
}
