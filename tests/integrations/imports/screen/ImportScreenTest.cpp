// The generic import screen on the offscreen platform: which buttons a choice enables, the text that
// explains a delimited file, and copying the fields of one process to others.
#include "integrations/imports/screen/CustomOVImportForm.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"
#include "support/NoBDEFixture.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives a test one import screen with two processes: one whose controller has no import attached,
// and one wired controller to import to filer. The dataset stays unattached here, so a test that
// needs fields adds them and calls SetDataset itself. The form is declared first and is therefore
// destroyed last, after the controllers, filer and dataset.
struct Screen {
    TCustomOVImportForm form;
    TtvnProcessController plain, importing;
    TtvnImportController import;
    TtvnImportExportFiler filer;
    TClientDataSet data;
    Screen() {
        import.SetImportExportFiler(&filer);
        importing.SetImportController(&import);
        // Builds one entry of the process list. The name serves both as object name and as the
        // description, and the shepherd call ties the item to the form's list.
        auto item = [this](const char* name, int index, TtvnProcessController* c) {
            auto* i = new TtvnProcessItem(&form);
            i->setObjectName(QString::fromLatin1(name));
            i->SetIndex(index);
            i->Description = QString::fromLatin1(name);
            i->SetProcessController(c);
            i->SetShepherd(form.ProcessList);
        };
        item("Without a file", 10, &plain);
        item("From a file", 20, &importing);
        // Filled only after both items are attached. The tests then choose by row: row 0 is the
        // process without a file, row 1 the importing one.
        form.FillProcessList();
    }
    // Collects the captions of the enabled buttons in the fixed order of this list, not in screen
    // order. Expected vectors must use the same order, since whole vectors are compared: Process
    // and Report come first, Close and Browse last.
    std::vector<QString> Enabled() {
        std::vector<QString> names;
        for (QPushButton* b : {form.ProcessButton, form.ReportButton, form.ViewFileButton, form.ViewTestButton,
                               form.InfoButton, form.CloseButton, form.BrowseButton})
            if (b->isEnabled())
                names.push_back(b->text());
        return names;
    }
};

TEST(ImportScreen, ButtonsFollowTheChoiceAndTheFile) {
    Screen s;
    // No row is current yet, so nothing but leaving the screen is possible.
    EXPECT_EQ(s.Enabled(), std::vector<QString>({QStringLiteral("Close")}));
    s.form.ProcessListBox->setCurrentRow(0);
    // A process without an import runs without a file name, and the two view buttons stay off
    // because there is no file to view.
    EXPECT_EQ(s.Enabled(), std::vector<QString>({QStringLiteral("Process"), QStringLiteral("Report"), QStringLiteral("Info"),
                                                 QStringLiteral("Close"), QStringLiteral("Browse...")}));
    s.form.ProcessListBox->setCurrentRow(1);
    EXPECT_FALSE(s.form.ProcessButton->isEnabled());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("members.csv"));
    // The path is named before the file is created, so a name alone must not enable the button.
    s.form.FileNameEdit->setText(file);
    EXPECT_FALSE(s.form.ProcessButton->isEnabled());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // QLineEdit signals a change only when its text differs. The file has appeared meanwhile but
    // the name is the same, so the detour over a trailing blank makes the form look at the path
    // again. An empty file is enough to pass.
    s.form.FileNameEdit->setText(file + QStringLiteral(" "));
    s.form.FileNameEdit->setText(file);
    EXPECT_TRUE(s.form.ProcessButton->isEnabled());
    EXPECT_TRUE(s.form.ViewFileButton->isEnabled());
    EXPECT_TRUE(s.form.ViewTestButton->isEnabled());
}

TEST(ImportScreen, TheSpecificationOfADelimitedFileSaysHowToWriteIt) {
    Screen s;
    s.data.AddField<TStringField>(QStringLiteral("LAST_NAME"))->SetSize(20);
    s.data.AddField<TStringField>(QStringLiteral("CITY"))->SetSize(35);
    s.filer.SetDataset(&s.data);
    s.filer.FileFormat = iefDelimited;
    s.filer.Delimiter = u'\t';
    s.filer.Separator = u'"';
    s.filer.IgnoreFirstRecord = true;
    // The handler returns each line unchanged. It is set because the expected text below includes
    // the sentence about a clean-up step.
    s.import.OnCleanRecord = [](const QString& line) { return line; };
    // Lines end in a bare carriage return, and each field entry is padded to 60 characters: "1.
    // LAST_NAME (20)" has 17, so 43 blanks follow. The last field also ends with a return and a
    // tab, so the text does not stop at the field itself.
    const QString expected =
        QStringLiteral("Type of Item: Import of external file\r\r"
                       "This process has a preliminary file clean-up step.\r"
                       "Expected File Format:\r"
                       "\tField order must be correct, header field names do not matter.\r"
                       "\tVariable-length fields separated by a delimiter.\r"
                       "\tDelimiter character: Tab\r"
                       "\tField values may be surrounded by: Double quotes\r"
                       "\tCarriage return at end of record.\r"
                       "\tLine feed at end of record.\r"
                       "\tHeader line is expected.\r"
                       "\rExpected Fieldnames (Size): \r\r\t") +
        QStringLiteral("1. LAST_NAME (20)").leftJustified(60) + QStringLiteral("\r\t") +
        QStringLiteral("2. CITY (35)").leftJustified(60) + QStringLiteral("\r\t");
    EXPECT_EQ(ImportFileSpecifications(&s.importing).toStdString(), expected.toStdString());
    // A controller without an import controller yields just the type line, with no format or field
    // section.
    EXPECT_EQ(ImportFileSpecifications(&s.plain).toStdString(), "Type of Item: Non-import process\r\r");
}

class CopyFields : public NoBDEFixture {};

TEST_F(CopyFields, WithAndWithoutDeletingTheTargetsFields) {
    // OTHER is never named as a target, so its empty list at the end shows that a copy reaches the
    // named processes alone.
    for (const char* sub : {"SRC", "T1", "T2", "OTHER"})
        db_->Exec("insert into PROCESS_INFORMATION (PROCESS_CODE, PROCESS_SUBCODE) values ('GENERIC_UPDATE', ?)",
                  {QString::fromLatin1(sub)});
    auto field = [this](const char* sub, const char* name, int action) {
        db_->Exec("insert into PROCESS_FIELD (PROCESS_CODE, PROCESS_SUBCODE, SOURCE_FIELD_NAME, DESTINATION_TABLE, "
                  "UPDATE_ACTION) values ('GENERIC_UPDATE', ?, ?, 'MEMBER', ?)",
                  {QString::fromLatin1(sub), QString::fromLatin1(name), action});
    };
    // The action numbers mark where a row came from: the source uses 2 and 1, the targets 0.
    // CITY:0 is thus a target's own row and CITY:1 a copied one.
    field("SRC", "LAST_NAME", 2);
    field("SRC", "CITY", 1);
    field("T1", "CITY", 0);
    field("T1", "ZIP", 0);
    field("T2", "ZIP", 0);
    // Returns the fields of a process as name and action, sorted by name and joined by commas, or
    // an empty string when it has none.
    auto fields = [this](const char* sub) {
        QStringList names;
        for (const auto& row : db_->Rows("select SOURCE_FIELD_NAME || ':' || UPDATE_ACTION from PROCESS_FIELD where "
                                         "PROCESS_SUBCODE = ? order by SOURCE_FIELD_NAME", {QString::fromLatin1(sub)}))
            names << row[0].toString();
        return names.join(u',').toStdString();
    };
    CopyProcessFields(*database_, QStringLiteral("SRC"), {QStringLiteral("T1")}, false);
    EXPECT_EQ(fields("T1"), "CITY:0,LAST_NAME:2,ZIP:0");  // beside those present; a present field stays
    // With deletion on, ZIP disappears from both targets and T1's own CITY:0 gives way to the
    // source's CITY:1.
    CopyProcessFields(*database_, QStringLiteral("SRC"), {QStringLiteral("T1"), QStringLiteral("T2")}, true);
    EXPECT_EQ(fields("T1"), "CITY:1,LAST_NAME:2");
    EXPECT_EQ(fields("T2"), "CITY:1,LAST_NAME:2");
    EXPECT_EQ(fields("OTHER"), "");
    EXPECT_EQ(fields("SRC"), "CITY:1,LAST_NAME:2");
}

}  // namespace

namespace {

TEST(ImportScreenTest, ATrialImportNeedsAFilerAndSaysWhatWentWrong) {
    TDialogTestScope dialogs;
    Screen s;
    s.form.ProcessListBox->setCurrentRow(0);
    // Answers the message box that the refusal below brings up.
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(s.form.RunImportTest());
    s.form.ProcessListBox->setCurrentRow(1);
    // Five characters just hold "Adams" and "Baker", while the "Cunningham" appended later has ten
    // and cannot fit.
    s.data.AddField<TStringField>(QStringLiteral("LAST_NAME"))->SetSize(5);
    s.filer.SetDataset(&s.data);
    s.filer.FileFormat = iefDelimited;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("names.csv"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Adams\r\nBaker\r\n");
    f.close();
    s.form.FileNameEdit->setText(file);
    EXPECT_TRUE(s.form.RunImportTest());
    EXPECT_EQ(s.data.RecordCount(), 2);
    // The trial leaves no file name behind in the filer, although it has just read the file.
    EXPECT_TRUE(s.filer.FileName.isEmpty());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("Cunningham\r\n");
    f.close();
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(s.form.RunImportTest());
    // Two messages for three trials: the successful one in the middle shows none, which is why no
    // answer was pushed for it.
    ASSERT_EQ(TDialogTestHook::Shown().size(), 2u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("Test is not possible with this process"));
    EXPECT_TRUE(TDialogTestHook::Shown()[1].text.startsWith(QStringLiteral("All records were not imported. ")));
}

}  // namespace
