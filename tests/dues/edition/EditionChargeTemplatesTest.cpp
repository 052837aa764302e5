// Each user's charge template in a JSON file of their own, named from the login id so that no id
// names a file elsewhere; an old binary template starts empty and says so once.
#include "support/dues/DuesEditionFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace dues::test {
namespace {

// These tests drive the engine's charge template through its own open and save calls, against a
// temporary folder that stands in for the user data folder. The engine asks for the current user
// through a callback that reads the fixture's user field, so assigning that field is all it takes
// to log another clerk in. Keep and Rows both open the template first, which makes the engine turn
// to the file of whoever is the user at that moment. The folder and its files vanish with the
// fixture.
class EditionTemplates : public DuesEditionFixture {
protected:
    void SetUp() override {
        DuesEditionFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        module->CurrentUser = [this] { return user; };
        Edition().UserDataFolder = [this] { return folder.path() + QStringLiteral("/Users/"); };
    }
    // Opening comes before emptying so that the rows go into the current user's template; whatever
    // that template held is replaced, not added to.
    void Keep(std::initializer_list<std::pair<const char*, int>> rows) {
        module->OpenTemplateFile();
        module->TemplateCDS.EmptyDataSet();
        for (const auto& [code, quantity] : rows) {
            module->TemplateCDS.Append();
            module->TemplateCDS.FieldByName("CHARGE_CODE")->SetAsString(QString::fromLatin1(code));
            module->TemplateCDS.FieldByName("ToPayQuantity")->SetAsInteger(quantity);
            module->TemplateCDS.FieldByName("Rate")->SetAsFloat(21.125);
            module->TemplateCDS.FieldByName("NewPaidThruDate")->SetAsDate(QDate(2024, 6, 30));
            module->TemplateCDS.Post();
        }
        module->SaveTemplateFile();
    }
    // Reopening first makes the result come from the current user's file and not from rows another
    // user left in the dataset. A row of code W and quantity 2 reads "Wx2".
    QStringList Rows() {
        module->OpenTemplateFile();
        QStringList out;
        TClientDataSet& t = module->TemplateCDS;
        for (t.First(); !t.Eof(); t.Next())
            out << t.FieldByName("CHARGE_CODE")->AsString() + QLatin1Char('x') + t.FieldByName("ToPayQuantity")->AsString();
        return out;
    }
    QTemporaryDir folder;
    QString user = QStringLiteral("CLERK1");
};

TEST_F(EditionTemplates, TwoUsersOnOneWorkstationKeepTwoTemplates) {
    Keep({{"W", 2}, {"FE", 1}});
    user = QStringLiteral("clerk2");
    EXPECT_TRUE(Rows().isEmpty()) << "the second user starts with none";
    Keep({{"OT", 3}});
    user = QStringLiteral("CLERK1");
    EXPECT_EQ(Rows(), QStringList({"Wx2", "FEx1"}));
    TClientDataSet& t = module->TemplateCDS;
    // Rows leaves the cursor past the last row, so it goes back to the W row before the fields are
    // read.
    t.First();
    EXPECT_DOUBLE_EQ(t.FieldByName("Rate")->AsFloat(), 21.125);
    EXPECT_EQ(t.FieldByName("NewPaidThruDate")->AsDate(), QDate(2024, 6, 30));
    user = QStringLiteral("CLERK2");
    EXPECT_EQ(Rows(), QStringList({"OTx3"})) << "a login id in any case is one user";
    QStringList files = QDir(folder.path() + QStringLiteral("/Users")).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, QStringList({"CLERK1_ChargeTemplate.json", "CLERK2_ChargeTemplate.json"}));
}

TEST_F(EditionTemplates, TheFileNameComesFromTheIdAndNamesNoOtherPlace) {
    // Letters are upper-cased; letters, digits, underscore and hyphen stay, and the other
    // characters here become a percent sign and their hex code, so "/" gives %2F. An id of blanks
    // only gives an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"clerk1", "CLERK1"},
        {"ANNA_B-2", "ANNA_B-2"},
        {"../../etc/x", "%2E%2E%2F%2E%2E%2FETC%2FX"},
        {"C:\\Temp\\a b", "C%3A%5CTEMP%5CA%20B"},
        {"  ", ""},
    };
    for (const auto& [id, name] : cases)
        EXPECT_EQ(TORVUEXPDuesActivityDataForm::ChargeTemplateFileNameFor(QString::fromLatin1(id)), QString::fromLatin1(name))
            << id;
    user = QStringLiteral("../outside");
    Keep({{"W", 1}});
    // Unescaped, "Users/../outside" would resolve to the folder above Users, which is where this
    // looks.
    EXPECT_FALSE(QFile::exists(folder.path() + QStringLiteral("/outside_ChargeTemplate.json")));
    EXPECT_TRUE(QFile::exists(folder.path() + QStringLiteral("/Users/%2E%2E%2FOUTSIDE_ChargeTemplate.json")));
    user.clear();
    EXPECT_TRUE(Edition().GetChargeTemplateFileName().isEmpty()) << "no user, no file";
}

TEST_F(EditionTemplates, AnOldBinaryTemplateStartsEmptyAndSaysSoOnce) {
    QDir().mkpath(folder.path() + QStringLiteral("/Users"));
    QFile old(folder.path() + QStringLiteral("/Users/CLERK1_ChargeTemplate.cds"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    old.write(QByteArray("\x96\x19\xe0\xbd\x01\x00\x00\x00", 8));
    old.close();
    EXPECT_TRUE(Rows().isEmpty());
    ASSERT_EQ(module->UntoldMessages.size(), 1);
    EXPECT_TRUE(module->UntoldMessages[0].contains("earlier version")) << module->UntoldMessages[0].toStdString();
    // Opening another user's template in between makes the return to CLERK1 a real second opening
    // of the old file's user.
    user = QStringLiteral("CLERK2");
    Rows();
    user = QStringLiteral("CLERK1");
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(module->UntoldMessages.size(), 1) << "told once";
    Keep({{"W", 1}});
    EXPECT_EQ(Rows(), QStringList({"Wx1"})) << "saved again in the new format";
}

}  // namespace
}  // namespace dues::test
