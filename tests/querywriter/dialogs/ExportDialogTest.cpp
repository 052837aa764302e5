/*
 * Drives the export dialog, its options dialog and the document's export calls through their real
 * widgets, with message boxes answered by a test hook. The fixture builds a shown dialog on a
 * scratch folder. Each test then types a name or picks a format, calls accept() or clicks OK, and
 * reads the result together with the last message the hook recorded. Because the hook's record
 * keeps growing within a test, cases that expect silence compare its size before and after. The
 * last test goes the whole way, from an executed query through the modal dialog to the lines of
 * the written file.
 */
#include "PromptFixture.h"
#include "querywriter/dialogs/MpqExportDialog.h"
#include "support/ModalDialogDriver.h"
#include "db/access/NoBDEDataSets.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using modal_dialogs::WhenModal;

// The type is found from the pattern in the brackets of a format item. An item with no pattern, an
// unclosed bracket or an unlisted extension gives mpqExportUnknown.
TEST(ExportTypeTest, ExtensionsNameTheirType) {
    struct Case {
        const char* item;
        TmpqExportType type;
    };
    // "*.TAB" must match whatever its letter case. Clipper and dBase IV share "*.dbf", so for
    // these the words before the bracket have to decide.
    for (const Case& c : {Case{"Comma Delimited (*.csv)", mpqExportComma}, Case{"Tab Delimited (*.TAB)", mpqExportTab},
                          Case{"Text (*.txt)", mpqExportText}, Case{"Report Archive (*.mlx)", mpqExportMarlox},
                          Case{"Clipper (*.dbf)", mpqExportClipper}, Case{"dBase IV (*.dbf)", mpqExportDbase},
                          Case{"Paradox (*.db)", mpqExportParadox}, Case{"Advantage (*.adt)", mpqExportAdvantage},
                          Case{"DBISAM (*.dat)", mpqExportDbisam}, Case{"Excel (*.xls)", mpqExportExcel},
                          Case{"Word (*.doc)", mpqExportWord}, Case{"HTML (*.htm)", mpqExportHTML},
                          Case{"Weird (*.xyz)", mpqExportUnknown}, Case{"No pattern", mpqExportUnknown},
                          Case{"Unclosed (*.csv", mpqExportUnknown}})
        EXPECT_EQ(ExportTypeOfItem(QString::fromUtf8(c.item)), c.type) << c.item;
    EXPECT_EQ(ExportPatternOf(QStringLiteral("Comma Delimited (*.csv)")), QStringLiteral("*.csv"));
}

class ExportDialogTest : public PromptFixture {
protected:
    // The folder and the formats are set before show(), so the dialog is already filled when a
    // test touches it. The default is a single format, which makes "csv" the extension expected of
    // a typed name.
    std::unique_ptr<TfrmMpqExport> Dialog(const QStringList& formats = {QStringLiteral("Comma Delimited (*.csv)")}) {
        auto dialog = std::make_unique<TfrmMpqExport>();
        dialog->DefaultFolder = scratch_.path();
        dialog->SetFormats(formats);
        dialog->show();
        return dialog;
    }
    // Gives `result` only to requests that offer a Yes button; a plain error box gets mrOk. One
    // handler can therefore serve a case that may raise either kind. The lambda copies `result`,
    // as it is called after this function has returned.
    static void Answer(TModalResult result) {
        TDialogTestHook::SetHandler([result](const TDialogRequest& r) {
            return std::optional<TDialogAnswer>(TDialogAnswer{r.buttons & mbYes ? result : mrOk, {}});
        });
    }
};

TEST_F(ExportDialogTest, OkChecksTheNameBeforeClosing) {
    const QString folder = scratch_.path();
    // An empty file is enough to make the name "old" raise the question about replacing.
    QFile existing(QDir(folder).filePath(QStringLiteral("old.csv")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // A folder in the file's place cannot be deleted.
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("stuck.csv/inside")));
    struct Case {
        const char* typed;
        TModalResult replace;
        bool accepted;
        const char* message;  // the last message, or its start
        const char* name;     // the name the dialog ends with, under the folder
    };
    // The order of the cases matters. "old" is declined first and accepted second, because
    // accepting deletes old.csv and the question would not come again. "DUES.CSV" follows "dues"
    // and must pass without a message, which also needs the first run to leave no dues.csv behind
    // on a file system that ignores case.
    for (const Case& c : {
             Case{"  ", mrNo, false, "Error: File name must be assigned.", nullptr},
             Case{"dues", mrNo, true, nullptr, "dues.csv"},
             Case{"DUES.CSV", mrNo, true, nullptr, "DUES.CSV"},
             Case{"dues.txt", mrNo, false,
                  "Error: The file name does not contain an extension \rconsistent with the \"Comma Delimited\" format.", nullptr},
             Case{"old", mrNo, false, "The file OLD.CSV already exists.\r\rDo you want to replace it?", "old.csv"},
             Case{"old", mrYes, true, "The file OLD.CSV already exists.\r\rDo you want to replace it?", "old.csv"},
             Case{"stuck", mrYes, false, "Error: The existing file ", "stuck.csv"},
         }) {
        SCOPED_TRACE(c.typed);
        Answer(c.replace);
        // Earlier cases have already left messages in the record, so a case without a message is
        // checked by an unchanged count and not by an empty record.
        const qsizetype shownBefore = TDialogTestHook::Shown().size();
        auto dialog = Dialog();
        dialog->SetFileName(QString::fromUtf8(c.typed));
        dialog->accept();
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted);
        if (c.message)
            EXPECT_TRUE(LastMessage().startsWith(QString::fromUtf8(c.message))) << LastMessage().toStdString();
        else
            EXPECT_EQ(TDialogTestHook::Shown().size(), size_t(shownBefore));
        // Shows when the extension is added: "dues" ends as dues.csv, while "DUES.CSV" keeps its
        // own. A declined "old" still leaves the completed name in the dialog.
        if (c.name)
            EXPECT_EQ(dialog->FileName(), QDir(folder).filePath(QString::fromUtf8(c.name)));
    }
    // The loop ends with the "stuck" case, so the last message is still its own. The loop compared
    // only the start of that text, as the middle is not fixed here; this line checks its end.
    EXPECT_TRUE(LastMessage().endsWith(QStringLiteral("STUCK.CSV cannot be deleted")));
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("old.csv")))) << "replaced: the old file is gone";
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath(QStringLiteral("dues.csv")))) << "the probe file is removed again";
}

TEST_F(ExportDialogTest, OptionsOnlyForDelimitedAndArchiveTypes) {
    struct Case {
        const char* item;
        bool options;
    };
    for (const Case& c : {Case{"Comma Delimited (*.csv)", true}, Case{"Tab Delimited (*.tab)", true}, Case{"Text (*.txt)", true},
                          Case{"Report Archive (*.mlx)", true}, Case{"dBase (*.dbf)", false}, Case{"Excel (*.xls)", false}}) {
        auto dialog = Dialog({QString::fromUtf8(c.item)});
        EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("cmdOptions"))->isEnabled(), c.options) << c.item;
    }
    // An unknown format is reported while the dialog is being set up or shown, with no OK pressed,
    // and the message gives the extension in capitals.
    auto unknown = Dialog({QStringLiteral("Weird (*.xyz)")});
    EXPECT_EQ(unknown->FileType, mpqExportUnknown);
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: Cannot translate file extension XYZ to a known file format."));
}

TEST_F(ExportDialogTest, OptionsShowTheirPanelAndComparePasswordsWithoutCase) {
    TfrmMpqOptions archive;
    // The first argument chooses the panel: true shows the password fields and hides the names
    // check box, false does the reverse, as the second half of the test shows.
    archive.Setup(true, QString(), false, true);
    archive.show();
    EXPECT_FALSE(archive.findChild<QCheckBox*>(QStringLiteral("chkNames"))->isVisible());
    auto* password = archive.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
    auto* confirm = archive.findChild<QLineEdit*>(QStringLiteral("txtConfirm"));
    ASSERT_TRUE(password->isVisible());
    // The pairs "b","a" and "a","b" differ in opposite directions, so a comparison that took only
    // a smaller or only a larger result as a mismatch would fail here. "Dues2024" and "Dues2025"
    // differ only in the last character.
    for (const auto& [first, second] : {std::pair{"Dues2024", "Dues2025"}, std::pair{"b", "a"}, std::pair{"a", "b"}}) {
        password->setText(QString::fromUtf8(first));
        confirm->setText(QString::fromUtf8(second));
        archive.accept();
        EXPECT_NE(archive.result(), QDialog::Accepted) << first;
        EXPECT_EQ(LastMessage(), QStringLiteral("Error: Password and Confirm Password do not match."));
        // After a mismatch both fields are emptied and the focus returns to the first, so the user
        // types the pair again from the start.
        EXPECT_TRUE(password->text().isEmpty() && confirm->text().isEmpty());
        EXPECT_EQ(archive.focusWidget(), password);
    }
    password->setText(QStringLiteral("Secret"));
    confirm->setText(QStringLiteral("sECRET"));
    archive.accept();
    EXPECT_EQ(archive.result(), QDialog::Accepted);
    // Case is ignored only in the comparison. The password handed on keeps the spelling of the
    // first field.
    EXPECT_EQ(archive.Password(), QStringLiteral("Secret"));

    TfrmMpqOptions text;
    text.Setup(false, QString(), true, false);
    text.show();
    EXPECT_TRUE(text.findChild<QCheckBox*>(QStringLiteral("chkNames"))->isVisible());
    EXPECT_FALSE(text.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->isVisible());
    text.accept();
    EXPECT_EQ(text.result(), QDialog::Accepted) << "no password to compare";
}

TEST_F(ExportDialogTest, TableFormatsAreRefusedByName) {
    // These types need a table engine, so ExportByType returns false and names the format in its
    // message.
    for (const auto& [type, name] : {std::pair{mpqExportDbase, "dBase"}, std::pair{mpqExportParadox, "Paradox"},
                                     std::pair{mpqExportAdvantage, "Advantage"}, std::pair{mpqExportClipper, "Clipper"},
                                     std::pair{mpqExportDbisam, "DBISAM"}}) {
        EXPECT_FALSE(ExportByType(*document_, type, QStringLiteral("x"), true, QString()));
        EXPECT_EQ(LastMessage(), QStringLiteral("Error: Export to a ") + QString::fromUtf8(name) +
                                     QStringLiteral(" table is not available on this system."));
    }
}

TEST_F(ExportDialogTest, ShowExportDialogWritesTheRowsOfTheQuery) {
    const QString m = Add("Member");
    TmpqQueryValue& id = Value(m, "MEMBER_ID", "Id");
    id.DataType = TFieldType::ftInteger;
    // The ascending order on the id fixes the row order, which the check of the line at index 2
    // relies on.
    id.Sort = mpqSortAscending;
    Value(m, "LAST_NAME", "Last Name");
    TQuery query;
    query.SetDatabaseName(TestDatabaseName());
    // The document gets the address of a local query, while the fixture's document outlives this
    // test body. The last line therefore sets the pointer back to null before the query goes away.
    document_->DataQuery = &query;
    ASSERT_TRUE(document_->Execute()) << LastMessage().toStdString();
    document_->ExportFolder = scratch_.path();
    // Registered before ShowExportDialog, since that call does not return until the modal dialog
    // has closed.
    WhenModal<TfrmMpqExport>([](TfrmMpqExport* form) {
        form->findChild<QLineEdit*>(QStringLiteral("txtFileName"))->setText(QStringLiteral("members"));
        form->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    ASSERT_TRUE(document_->ShowExportDialog()) << LastMessage().toStdString();
    QFile file(QDir(scratch_.path()).filePath(QStringLiteral("members.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // One header line and four rows; the empty part after a final line break is skipped. Index 2
    // is the second row, whose number stands bare while the text is put in double quotes.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.at(0), QStringLiteral("Id,Last Name"));
    EXPECT_EQ(lines.at(2), QStringLiteral("2,\"O'Brien\""));
    document_->DataQuery = nullptr;
}
