/*
 * Answers small questions for the main window from its arguments alone, so the rules can be run
 * without a window or an open database. The two larger ones are the login mode and the option
 * overrides: DecideLoginMode calls back to fill an empty practice database, and
 * OverrideOptionValue works from a struct of facts that the window collects beforehand. Nothing is
 * kept between calls except constant tables. Results are matched by text elsewhere, so the job
 * names, option names and mode strings have to stay exactly as spelled.
 */
#include "shell/mainwindow/edition/EditionRules.h"

#include "shell/startup/PracticeDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <exception>

namespace {

QString WithSeparator(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    return folder;
}

// Tries the fixed formats in turn on the first ten characters, so a time after a ten-character
// date is ignored. Text that fits no format gives an invalid QDate, which Later and DateText both
// accept.
QDate ReadDate(const QString& text) {
    const QString trimmed = text.trimmed();
    for (const char* format : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
        const QDate date = QDate::fromString(trimmed.left(10), QString::fromLatin1(format));
        if (date.isValid())
            return date;
    }
    return QDate::fromString(trimmed.left(10), Qt::ISODate);
}

QString DateText(const QDate& date) { return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString(); }

// An invalid date loses to a valid one, so an unset option never hides a known period. Only when
// both are invalid is the result invalid, and DateText then turns it into an empty string.
QDate Later(const QDate& a, const QDate& b) {
    if (!a.isValid())
        return b;
    if (!b.isValid())
        return a;
    return a < b ? b : a;
}

}  // namespace

bool AreTheyInCanada(const QString& state) {
    static const QStringList provinces = {QStringLiteral("AB"), QStringLiteral("BC"), QStringLiteral("MB"),
                                          QStringLiteral("NB"), QStringLiteral("NL"), QStringLiteral("NS"),
                                          QStringLiteral("NT"), QStringLiteral("NU"), QStringLiteral("ON"),
                                          QStringLiteral("PE"), QStringLiteral("QC"), QStringLiteral("SK"),
                                          QStringLiteral("YT")};
    return provinces.contains(state, Qt::CaseSensitive);
}

QString DeveloperReportsFolder(const QString& programFileName, const QString& root) {
    QString name = QFileInfo(programFileName).fileName().toUpper();
    // ".EXE" has to go before "XE", or the extension would leave ".E" behind. For example
    // "ov12.exe" becomes "OV12.EXE", then "OV12", then "12", and is padded to "0012". Names longer
    // than four characters are not cut.
    for (const char* part : {".EXE", "ORVU", "OV", "XE"})
        name.remove(QString::fromLatin1(part));
    return WithSeparator(root) + name.rightJustified(4, u'0') + QStringLiteral("/reports");
}

bool IsReceiptJob(const QString& jobType) {
    static const QStringList jobs = {QStringLiteral("Batch Official Receipts"), QStringLiteral("Individual Official Receipts"),
                                     QStringLiteral("Batch Misc Receipts"), QStringLiteral("Individual Misc Receipts")};
    return jobs.contains(jobType);
}

bool DefaultPrinterOffsets(const QString& jobType, bool tractorFeeder, double& top, double& left) {
    // Tested before the job type, because the feeder's offsets apply whatever is printed on it.
    if (tractorFeeder) {
        top = 0.46;
        left = 0.25;
        return true;
    }
    if (jobType == QLatin1String("Batch Official Receipts") || jobType == QLatin1String("Individual Official Receipts")) {
        top = 0.8125;
        left = 1.875;
        return true;
    }
    if (jobType == QLatin1String("Batch Misc Receipts") || jobType == QLatin1String("Individual Misc Receipts")) {
        top = 0.72;
        left = 1.789;
        return true;
    }
    return false;
}

TZipParts SplitZip(const QString& zip, bool plus4FieldGiven) {
    TZipParts parts;
    // "12345-6789" and "123456789" both give "12345" and "6789", since the split counts from each
    // end and skips a dash. "12345-67" has only eight characters and stays whole.
    if (plus4FieldGiven && zip.size() > 8) {
        parts.zip = zip.left(5);
        parts.plus4 = zip.right(4);
        parts.hasPlus4 = true;
    } else {
        parts.zip = zip;
    }
    return parts;
}

bool IsPracticeAlias(const QString& alias) {
    return alias.trimmed().compare(QString::fromLatin1(kPracticeAlias), Qt::CaseInsensitive) == 0;
}

QString DecideLoginMode(bool databaseIsEmpty, const QString& alias, const std::function<void()>& fillPractice,
                        QString* fillError) {
    const bool practice = IsPracticeAlias(alias);
    // Tested before anything is filled: a database with content never reaches fillPractice,
    // whatever its alias.
    if (!databaseIsEmpty)
        return QString::fromLatin1(practice ? kPracticeNormal : kProductionNormal);
    if (!practice)
        return QString::fromLatin1(kProductionFirst);
    try {
        if (fillPractice)
            fillPractice();
    } catch (const std::exception& e) {
        if (fillError)
            *fillError = QString::fromUtf8(e.what());
        return QString::fromLatin1(kLoginModeError);
    }
    return QString::fromLatin1(kPracticeFirst);
}

bool OverrideOptionValue(const TOptionOverrideFacts& facts, const QString& name, const QString& storedValue,
                         bool folderOption, QString& value) {
    value.clear();
    auto is = [&name](const char* option) { return name.compare(QLatin1String(option), Qt::CaseInsensitive) == 0; };
    if (is("DeathBenefitEnabled")) {
        value = facts.deathBenefitEnabled ? QStringLiteral("True") : QStringLiteral("False");
        return true;
    }
    if (is("WorkingDuesEnabled")) {
        value = facts.workingDuesEnabled ? QStringLiteral("True") : QStringLiteral("False");
        return true;
    }
    if (is("MemberIDMask")) {
        value = facts.isCanada ? QStringLiteral("{### ### ###,###-##-####,000 00# ###}")
                               : QStringLiteral("{###-##-####,### ### ###, 000-00-####}");
        return true;
    }
    // With a first open period of 01/31/2024 and a current month ending 03/31/2024 this gives
    // 03/31/2024; if the first open period lies ahead of the current month, that one is given.
    if (is("LastOpenPeriod")) {
        value = DateText(Later(facts.firstOpenPeriod, facts.currentPeriodEnd));
        return true;
    }
    if (is("DefaultPeriod")) {
        value = DateText(Later(ReadDate(storedValue), facts.firstOpenPeriod));
        return true;
    }
    if (is("WorkingPeriod")) {
        value = DateText(facts.firstOpenPeriod);
        return true;
    }
    if (!folderOption)
        return false;

    struct TFolder {
        const char* option;
        const char* subFolder;
        bool always;
    };
    static const TFolder folders[] = {
        {"StandardReportDirectory", "Reports/Standard/", true},
        {"CustomReportDirectory", "Reports/Custom/", true},
        {"LabelDirectory", "Reports/Labels/", true},
        {"PhotoStorageDirectory", "Photos/", true},
        {"DocumentStorageDirectory", "Documents/", true},
        {"QueryDirectory", "Reports/Queries/", true},
        {"ReportDataTemplateDirectory", "Reports/Data Templates/", true},
        {"LabelTemplateDirectory", "Reports/Label Templates/", true},
        {"ImportExportDirectory", "Reports/Export/", true},
        {"ExportFormatDirectory", "Reports/Export/", true},
        {"HelpFileDirectory", "Help/", true},
        {"AddedReportDirectory", "Reports/Added/", false},
        {"PDFReportsFilePath", "Reports/PDF/", false},
        {"DocumentSearchDirectory", "Documents/", false},
    };
    for (const TFolder& folder : folders) {
        if (!is(folder.option))
            continue;
        // Options not marked `always` keep a stored folder that exists, and get the standard one
        // only when theirs is blank or missing. A main directory override skips this test, so that
        // the stored folders of the real installation are not used beside the overriding one.
        if (!folder.always && !facts.mainDirOverride) {
            const bool exists = facts.folderExists ? facts.folderExists(storedValue) : QDir(storedValue).exists();
            if (!storedValue.trimmed().isEmpty() && exists)
                return false;
        }
        // Without a main directory the stored folder stands: a relative path would point anywhere.
        if (facts.mainDir.trimmed().isEmpty())
            return false;
        value = WithSeparator(facts.mainDir) + QString::fromLatin1(folder.subFolder);
        return true;
    }
    return false;
}

QString UserSettingsFileName(const QString& mainDir, const QString& userID) {
    return WithSeparator(mainDir) + QStringLiteral("Users/") + userID + QStringLiteral(".ini");
}
