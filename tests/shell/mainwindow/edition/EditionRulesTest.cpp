// The edition's decisions that need no window: ZIP splitting, the Canadian provinces, the receipt
// jobs' default offsets, the developer reports folder, the login mode, the option values the edition
// supplies, the status service's reply and the default user's new-password rules.
#include "shell/mainwindow/edition/DefaultPasswordChange.h"
#include "shell/mainwindow/edition/EditionRules.h"
#include "shell/mainwindow/edition/ORVUMain.h"

#include "support/FactorySecrets.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Runs the edition's rules as plain functions over tables of cases, with no window or database.
// Whatever a rule needs from outside is handed in, such as the period dates, the check for a
// folder, the action that fills a database or the reply of a service. Most rules answer with a
// return value and write further results through references, so the tests check both, including
// what is left behind when a rule does not apply.
TEST(EditionRules, AZipIsSplitOnlyWhenItCarriesAPlusFourAndTheRecordHasAPlaceForIt) {
    struct Case {
        const char* zip;
        bool plus4Field;
        const char* zipPart;
        const char* plus4;
        bool hasPlus4;
    };
    // Only five digits and four, with or without the hyphen, are split. 9670-123 has a hyphen in
    // the wrong place and stays whole, and without a field for the last four digits 96701-1234 is
    // kept entire so that nothing is lost.
    for (const Case& c : {Case{"96701-1234", true, "96701", "1234", true}, Case{"967011234", true, "96701", "1234", true},
                          Case{"96701", true, "96701", "", false}, Case{"96701-1234", false, "96701-1234", "", false},
                          Case{"9670-123", true, "9670-123", "", false}}) {
        SCOPED_TRACE(c.zip);
        const TZipParts parts = SplitZip(QString::fromLatin1(c.zip), c.plus4Field);
        EXPECT_EQ(parts.zip, QString::fromLatin1(c.zipPart));
        EXPECT_EQ(parts.plus4, QString::fromLatin1(c.plus4));
        EXPECT_EQ(parts.hasPlus4, c.hasPlus4);
    }
}

TEST(EditionRules, OnlyTheThirteenProvinceCodesInCapitalsAreCanadian) {
    for (const char* code : {"AB", "BC", "MB", "NB", "NL", "NS", "NT", "NU", "ON", "PE", "QC", "SK", "YT"})
        EXPECT_TRUE(AreTheyInCanada(QString::fromLatin1(code))) << code;
    // The match is exact: small letters, a trailing space and an empty code all fail, as do
    // American states.
    for (const char* code : {"on", "Qc", "WA", "HI", "", "ON "})
        EXPECT_FALSE(AreTheyInCanada(QString::fromLatin1(code))) << code;
}

TEST(EditionRules, ReceiptJobsGetTheirFormsOffsetsAndATractorFeederTheSameForEveryJob) {
    struct Case {
        const char* job;
        bool tractor;
        bool set;
        double top, left;
    };
    // The tractor feeder is decided before the job: official receipts get 0.8125 and 1.875 on an
    // ordinary printer but 0.46 and 0.25 on a tractor. Reports have no offsets of their own, so
    // without a tractor the answer is false.
    for (const Case& c : {Case{"Individual Official Receipts", false, true, 0.8125, 1.875},
                          Case{"Batch Official Receipts", false, true, 0.8125, 1.875},
                          Case{"Individual Misc Receipts", false, true, 0.72, 1.789},
                          Case{"Batch Misc Receipts", false, true, 0.72, 1.789}, Case{"Reports", false, false, 9, 9},
                          Case{"Reports", true, true, 0.46, 0.25}, Case{"Individual Official Receipts", true, true, 0.46, 0.25}}) {
        SCOPED_TRACE(std::string(c.job) + (c.tractor ? " on a tractor feeder" : ""));
        // The value 9 is no real offset here; finding it afterwards proves that a job without
        // defaults left the caller's numbers alone.
        double top = 9, left = 9;
        EXPECT_EQ(DefaultPrinterOffsets(QString::fromLatin1(c.job), c.tractor, top, left), c.set);
        EXPECT_DOUBLE_EQ(top, c.top);
        EXPECT_DOUBLE_EQ(left, c.left);
    }
    EXPECT_TRUE(IsReceiptJob(QStringLiteral("Batch Misc Receipts")));
    // The word Receipts in the name is not enough to make a receipt job.
    EXPECT_FALSE(IsReceiptJob(QStringLiteral("Individual Alternate Receipts")));
}

TEST(EditionRules, TheDeveloperReportsFolderComesFromTheProgramsName) {
    // The program's path and extension do not reach the result.
    EXPECT_EQ(DeveloperReportsFolder(QStringLiteral("/opt/app/OVORVUEXP.exe"), QStringLiteral("/dev")),
              QStringLiteral("/dev/0EXP/reports"));
    // A base folder that already ends in a slash does not get a second one.
    EXPECT_EQ(DeveloperReportsFolder(QStringLiteral("ORVU2401XE.EXE"), QStringLiteral("/dev/")), QStringLiteral("/dev/2401/reports"));
    // A name that does not follow the pattern is used whole, in capitals.
    EXPECT_EQ(DeveloperReportsFolder(QStringLiteral("ostrivo"), QStringLiteral("/dev")), QStringLiteral("/dev/OSTRIVO/reports"));
}

TEST(EditionRules, TheLoginModeFollowsEmptinessAndTheAliasAndAFailedFillIsAnError) {
    struct Case {
        bool empty;
        const char* alias;
        bool fillFails;
        const char* mode;
        bool filled;
    };
    // The alias decides between practice and production, whatever its case, and emptiness decides
    // between the first and the normal mode. Only an empty practice database is filled; an empty
    // production database is left as it is.
    for (const Case& c : {Case{false, "OVORVU", false, "PRODUCTION_NORMAL", false},
                          Case{false, "PRACTICE_OVORVU", false, "PRACTICE_NORMAL", false},
                          Case{true, "OVORVU", false, "PRODUCTION_FIRST", false},
                          Case{true, "PRACTICE_OVORVU", false, "PRACTICE_FIRST", true},
                          Case{true, "practice_ovorvu", false, "PRACTICE_FIRST", true},
                          Case{true, "PRACTICE_OVORVU", true, "Error", true}}) {
        SCOPED_TRACE(std::string(c.alias) + (c.empty ? " empty" : " with data") + (c.fillFails ? ", fill fails" : ""));
        bool filled = false;
        QString error;
        // The fill is handed in as a function, so the test can see whether it was called and can
        // make it fail. Its exception must not escape: the mode becomes Error and the exception's
        // text goes to the last argument.
        const QString mode = DecideLoginMode(c.empty, QString::fromLatin1(c.alias), [&] {
            filled = true;
            if (c.fillFails)
                throw std::runtime_error("attempt to store duplicate value");
        }, &error);
        EXPECT_EQ(mode, QString::fromLatin1(c.mode));
        EXPECT_EQ(filled, c.filled);
        EXPECT_EQ(error, c.fillFails ? QStringLiteral("attempt to store duplicate value") : QString());
    }
}

// Fixed dates keep the period tests independent of the day they run on.
TOptionOverrideFacts Facts() {
    TOptionOverrideFacts facts;
    facts.firstOpenPeriod = QDate(2026, 3, 31);
    facts.currentPeriodEnd = QDate(2026, 12, 31);
    facts.mainDir = QStringLiteral("/srv/ostrivo");
    // Exactly one folder exists, and it is compared with its closing slash, so the tests never
    // look at the disk.
    facts.folderExists = [](const QString& folder) { return folder == QLatin1String("/srv/shared/added/"); };
    return facts;
}

TEST(EditionRules, TheEditionSuppliesMasksAndPeriods) {
    struct Case {
        const char* name;
        const char* stored;
        bool canada;
        const char* value;
    };
    // The first open period, 03/31/2026, is the floor: a stored 01/31/2026 is raised to it, while
    // 06/30/2026 is already later and stays. The mask written in small letters shows that option
    // names match in any case.
    for (const Case& c : {Case{"MemberIDMask", "", false, "{###-##-####,### ### ###, 000-00-####}"},
                          Case{"memberidmask", "", true, "{### ### ###,###-##-####,000 00# ###}"},
                          // the later of the first open period and the current period's end
                          Case{"LastOpenPeriod", "", false, "12/31/2026"},
                          // the later of the stored default and the first open period
                          Case{"DefaultPeriod", "01/31/2026", false, "03/31/2026"},
                          Case{"DefaultPeriod", "06/30/2026", false, "06/30/2026"},
                          Case{"WorkingPeriod", "01/31/2020", false, "03/31/2026"}}) {
        SCOPED_TRACE(std::string(c.name) + " " + c.stored);
        TOptionOverrideFacts facts = Facts();
        facts.isCanada = c.canada;
        QString value;
        EXPECT_TRUE(OverrideOptionValue(facts, QString::fromLatin1(c.name), QString::fromLatin1(c.stored), false, value));
        EXPECT_EQ(value, QString::fromLatin1(c.value));
    }
    TOptionOverrideFacts later = Facts();
    // Now the first open period lies after the current period's end, 12/31/2026, so the other of
    // the two dates wins.
    later.firstOpenPeriod = QDate(2027, 2, 28);
    QString value;
    EXPECT_TRUE(OverrideOptionValue(later, QStringLiteral("LastOpenPeriod"), {}, false, value));
    EXPECT_EQ(value, QStringLiteral("02/28/2027"));
    later.deathBenefitEnabled = true;
    // The fact decides over the stored value: False is stored, yet True comes back.
    EXPECT_TRUE(OverrideOptionValue(later, QStringLiteral("DeathBenefitEnabled"), QStringLiteral("False"), false, value));
    EXPECT_EQ(value, QStringLiteral("True"));
    EXPECT_FALSE(OverrideOptionValue(later, QStringLiteral("LocalNumber"), QStringLiteral("2401"), false, value));
    // The variable still held True from the call before, so an option the edition does not supply
    // comes back with the value emptied, not merely untouched.
    EXPECT_EQ(value, QString());
}

TEST(EditionRules, FolderOptionsLieBelowTheMainDirectoryUnlessAStoredFolderExists) {
    struct Case {
        const char* name;
        const char* stored;
        bool mainDirOverride;
        bool overridden;
        const char* value;
    };
    // The standard reports folder is replaced even though the stored one exists, whereas the added
    // reports folder stands when it exists. Overriding the main directory removes that exception,
    // as the documents row shows. A folder option without a place of its own below the main
    // directory is left alone.
    for (const Case& c : {Case{"StandardReportDirectory", "/srv/shared/added/", false, true, "/srv/ostrivo/Reports/Standard/"},
                          Case{"ExportFormatDirectory", "", false, true, "/srv/ostrivo/Reports/Export/"},
                          Case{"HelpFileDirectory", "", false, true, "/srv/ostrivo/Help/"},
                          // an existing stored folder stands; a missing or empty one does not
                          Case{"AddedReportDirectory", "/srv/shared/added/", false, false, ""},
                          Case{"AddedReportDirectory", "/srv/gone/", false, true, "/srv/ostrivo/Reports/Added/"},
                          Case{"PDFReportsFilePath", "", false, true, "/srv/ostrivo/Reports/PDF/"},
                          Case{"DocumentSearchDirectory", "/srv/shared/added/", true, true, "/srv/ostrivo/Documents/"},
                          Case{"BackupFolderLocalName", "", false, false, ""}}) {
        SCOPED_TRACE(std::string(c.name) + " " + c.stored);
        TOptionOverrideFacts facts = Facts();
        facts.mainDirOverride = c.mainDirOverride;
        QString value;
        // The true says that the option is declared a folder; the same name with false is not
        // replaced, as checked after the loop.
        EXPECT_EQ(OverrideOptionValue(facts, QString::fromLatin1(c.name), QString::fromLatin1(c.stored), true, value), c.overridden);
        EXPECT_EQ(value, QString::fromLatin1(c.value));
    }
    // A folder option that is not declared a folder, and any folder without a main directory, stand.
    QString value;
    EXPECT_FALSE(OverrideOptionValue(Facts(), QStringLiteral("StandardReportDirectory"), {}, false, value));
    TOptionOverrideFacts noMain = Facts();
    // With no main directory there is nothing to build a path on, so even a declared folder keeps
    // its stored value.
    noMain.mainDir.clear();
    EXPECT_FALSE(OverrideOptionValue(noMain, QStringLiteral("StandardReportDirectory"), {}, true, value));
}

TEST(EditionRules, TheStatusServiceIsLiveOnlyForAnExplicitTrue) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        bool live;
    };
    // Three things must hold together: status 200, the flag inside the data object, and a JSON
    // boolean true. The right body with status 500 is refused, and so is the text "true"; a reply
    // that is not JSON counts as not live instead of raising an error.
    for (const Case& c : {Case{"live", 200, R"({"data":{"isImdLive":true}})", true},
                          Case{"not live", 200, R"({"data":{"isImdLive":false}})", false},
                          Case{"server error", 500, R"({"data":{"isImdLive":true}})", false},
                          Case{"no member", 200, R"({"data":{}})", false}, Case{"no object", 200, R"({"isImdLive":true})", false},
                          Case{"true as text", 200, R"({"data":{"isImdLive":"true"}})", false},
                          Case{"not JSON", 200, "<html>down</html>", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImdLiveFromReply(c.status, QByteArray(c.body)), c.live);
    }
}

TEST(EditionRules, TheDefaultUsersNewPasswordMayNotBeTheFactoryOneOrHoldQuotes) {
    // Done before the table is run, because two of its rows expect the factory password to be
    // recognised.
    UseFactorySecrets();
    struct Case {
        const char* password;
        bool cancelled;
        bool developer;
        const char* refusalStart;
    };
    // The factory password is recognised in any case, so qZrAn is refused like QZRAN, but a
    // developer may keep it. Single and double quotes are both refused. A cancelled prompt has its
    // own message, although its password is empty.
    for (const Case& c : {Case{"heron-Quill-58", false, false, ""},
                          Case{"QZRAN", false, false, "The new password cannot be the default password."},
                          Case{"qZrAn", false, false, "The new password cannot be the default password."},
                          Case{"qzran", false, true, ""},
                          Case{"it's-Fine-99", false, false, "The new password cannot contain any quote characters."},
                          Case{"say\"yes\"-1", false, false, "The new password cannot contain any quote characters."},
                          Case{"", true, false, "You will not be able to use the program until a new password is entered."}}) {
        SCOPED_TRACE(c.password);
        const QString refusal = TDefaultPasswordChange::Refusal(QString::fromLatin1(c.password), c.cancelled, c.developer);
        // Every text starts with an empty one, so startsWith would pass for any refusal; an
        // accepted password is therefore compared with the empty string.
        if (*c.refusalStart)
            EXPECT_TRUE(refusal.startsWith(QString::fromLatin1(c.refusalStart))) << refusal.toStdString();
        else
            EXPECT_EQ(refusal, QString());
        // The factory password is a secret: no message names it.
        EXPECT_FALSE(refusal.contains(QStringLiteral("QZRAN"), Qt::CaseInsensitive));
    }
}

}  // namespace
