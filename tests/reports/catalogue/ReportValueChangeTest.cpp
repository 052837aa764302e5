// "Change This Report Value" keeps a criteria value under the control's name, one row per name, and
// never under the name of one of the program's options.
#include "reports/catalogue/ReportValueChange.h"
#include "support/shell/ShellFixture.h"

namespace {

// StoreReportValue writes a criteria value to OPTION_VALUE, and the tests read it back through
// StoredReportValue and by direct queries. The table also holds the program's options, so both the
// spelling of the name and a clash with an option matter.
class ReportValueChange : public ShellFixture {};

TEST_F(ReportValueChange, TheValueIsKeptUnderTheNameInCapitalsOnce) {
    StoreReportValue(Db(), "YearEdit", "2025");
    StoreReportValue(Db(), "yearedit", "2026");
    // The query compares in capitals, so a second row under any other spelling would make the
    // count 2.
    EXPECT_EQ(Count("OPTION_VALUE where upper(OPTION_CODE) = 'YEAREDIT'"), 1);
    EXPECT_EQ(StoredReportValue(Db(), "YearEdit"), "2026");
    EXPECT_EQ(Scalar("select OPTION_CODE from OPTION_VALUE where upper(OPTION_CODE) = 'YEAREDIT'").toString(), "YEAREDIT");
}

TEST_F(ReportValueChange, AnOptionsNameOrAValueTooLongIsRefusedAndNothingChanges) {
    Exec("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('ImportExportDirectory', '/office/exports')");
    // The refusal below depends on this name being known as an option, and it is asked for in
    // capitals to show that letter case does not matter.
    ASSERT_TRUE(IsProgramOptionName("IMPORTEXPORTDIRECTORY")) << "the shell's options are the program's";
    // Refused in turn are an option's name, a value of 256 characters and an empty name.
    for (const auto& [name, value] : {std::pair<QString, QString>{"ImportExportDirectory", "/tmp"},
                                      std::pair<QString, QString>{"NoteEdit", QString(256, u'x')},
                                      std::pair<QString, QString>{"", "1"}}) {
        EXPECT_THROW(StoreReportValue(Db(), name, value), EReportValueRefused) << name.toStdString();
    }
    EXPECT_EQ(Scalar("select OPTION_VALUE from OPTION_VALUE where OPTION_CODE = 'ImportExportDirectory'").toString(),
              "/office/exports");
    EXPECT_EQ(Count("OPTION_VALUE where upper(OPTION_CODE) = 'NOTEEDIT'"), 0);
}

}  // namespace
