// The road of a query with run-time questions through the designer's widgets: a date column made
// "Is Between" two questions in the value editor and the filter editor, previewed with the answers of
// the prompt, exported as CSV and printed as a record list; then the model's table renamed, and the
// saved query mapped back in " Data Model Synchronization" before its statement builds.
#include "../sql/QueryFixture.h"
#include "components/grid/tvnDBGrid.h"
#include "db/access/NoBDEDataSets.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/designer/MpqMenu.h"
#include "querywriter/designer/MpqQueryDialog.h"
#include "querywriter/designer/MpqQueryEditor.h"
#include "querywriter/designer/MpqValueEditor.h"
#include "querywriter/dialogs/MpqEditFilterDlg.h"
#include "querywriter/dialogs/MpqExportDialog.h"
#include "querywriter/dialogs/MpqSyncDialog.h"
#include "querywriter/preview/RecordListPrint.h"
#include "querywriter/vocabulary/GridRoutines.h"
#include "support/ModalDialogDriver.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <gtest/gtest.h>

using modal_dialogs::WhenModal;

namespace {

// Drives the synchronisation dialog once it is the modal one: the designer processes pending events
// before it builds, so a driver queued for the next event would meet the designer instead.
void WhenSyncShows(std::function<void(TfrmMpqSync*)> drive) {
    // The timer has no parent and outlives this call, so its own handler frees it on the tick that
    // finds the dialog or gives up.
    auto* timer = new QTimer;
    // The count is shared through a pointer because the handler is a copied, non-mutable lambda,
    // which could not increment a plain captured integer.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, drive] {
        auto* form = qobject_cast<TfrmMpqSync*>(QApplication::activeModalWidget());
        // The first 2999 misses return and wait for the next tick; miss 3000 falls through to the
        // failure. At 10 ms a tick that is about 30 seconds.
        if (!form && ++*tries < 3000)
            return;
        // The timer stops before drive runs, because the clicks in drive may process events and
        // another tick would then enter this handler again. Deletion is deferred because the
        // handler being run belongs to the timer.
        timer->stop();
        timer->deleteLater();
        if (!form) {
            ADD_FAILURE() << "the synchronisation dialog never showed";
            return;
        }
        drive(form);
    });
    // This returns at once. The caller must next take the step that opens the dialog, whose event
    // loop then delivers the ticks.
    timer->start(10);
}

// Fixture that gives the document a query on the test database, answers message boxes with mrOk
// and sends printing to a PDF in a temporary directory, so no step waits for a person.
class QuestionRoadTest : public QueryFixture {
protected:
    void SetUp() override {
        QueryFixture::SetUp();
        query_.SetDatabaseName(TestDatabaseName());
        document_->DataQuery = &query_;
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
        // The replacement answers true without showing a dialog. It reads pdf_ when printing
        // starts, so assigning pdf_ after this call is early enough. The former function is kept
        // for TearDown.
        previousPrintDialog_ = SetRecordListPrintDialog([this](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf_);
            return true;
        });
        pdf_ = scratch_.filePath(QStringLiteral("dues.pdf"));
    }
    void TearDown() override {
        // The installed function captures this fixture, so it has to go before the fixture is
        // destroyed.
        SetRecordListPrintDialog(previousPrintDialog_);
        query_.Close();
        QueryFixture::TearDown();
    }
    // Gives an empty string when no dialog was shown, since back() on an empty list is undefined.
    // The tests append it to failed assertions to show what the designer complained about.
    QString LastMessage() const {
        return TDialogTestHook::Shown().empty() ? QString() : TDialogTestHook::Shown().back().text;
    }
    // The filter editor on the selected operand: a date question with a relative default.
    static void AskDate(TfrmMpqValueEditor& editor, int operand, const QString& prompt, const QString& relative,
                        const QString& png) {
        // Operand 0 is the lower bound and 1 the upper; each has its own row, counted from
        // rowFirstOperand.
        editor.grdFilter->setCurrentCell(TfrmMpqValueEditor::rowFirstOperand + operand, 1);
        // The driver is registered before the click at the end that opens the dialog. It captures
        // by value, so it does not depend on the arguments staying alive.
        WhenModal<TtvnEditFilterDlg>([=](TtvnEditFilterDlg* dialog) {
            dialog->SetOperandKind(fokQuestion);
            dialog->findChild<QLineEdit*>(QStringLiteral("PromptEdit"))->setText(prompt);
            auto* kind = dialog->findChild<QComboBox*>(QStringLiteral("QuestionTypeCombo"));
            kind->setCurrentIndex(1);
            // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the
            // user, so the signal is sent by hand to let the dialog react to the question type.
            emit kind->activated(1);
            for (QRadioButton* radio : dialog->findChildren<QRadioButton*>())
                if (radio->text() == u"Special Date")
                    radio->click();
            auto* days = dialog->findChild<QComboBox*>(QStringLiteral("RelativeDateCombo"));
            // A text missing from the list gives index -1, which clears the selection instead of
            // failing here.
            days->setCurrentIndex(days->findText(relative));
            auto* sign = dialog->findChild<QComboBox*>(QStringLiteral("DateSignCombo"));
            sign->setCurrentIndex(sign->findText(QStringLiteral("(No plus or minus)")));
            if (!png.isEmpty())
                EXPECT_TRUE(dialog->grab().save(png));
            dialog->accept();
            // accept can leave the dialog open when it refuses the input. Rejecting it then ends
            // the modal loop, so the test fails instead of hanging.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the filter editor refused the question";
                dialog->reject();
            }
        });
        editor.btnEdit->click();
    }

    TQuery query_;
    QTemporaryDir scratch_;
    QString pdf_;
    TRecordListPrintDialog previousPrintDialog_;
    TDialogTestScope dialogs_;
};

// Two runs of one designer over the same file: the first adds the questions and saves them, the
// second reopens the file after the table was renamed. The file is what links the halves, so the
// first run must end with accept.
TEST_F(QuestionRoadTest, BetweenTwoDateQuestionsPreviewsExportsPrintsAndSurvivesARenamedTable) {
    const QString dues = Add("Dues");
    Value(dues, "DUES_ID", "Receipt").Sort = mpqSortAscending;
    TmpqQueryValue& paid = Value(dues, "PAID", "Paid On");
    paid.DataType = TFieldType::ftDate;
    const QString file = scratch_.filePath(QStringLiteral("dues.mpq"));
    const QString csv = scratch_.filePath(QStringLiteral("dues.csv"));
    ASSERT_TRUE(document_->SaveToFile(file));

    std::vector<TtvnParamStructure> asked;
    // Stands in for the prompt. The rows are copied before the answers go in, so asked holds them
    // as the document offered them; a later call overwrites it, so its size is that of the last
    // prompt, not a total.
    document_->AskParams = [&](TmpqPowerQuery&, std::vector<TtvnParamStructure>& rows) {
        asked = rows;
        for (TtvnParamStructure& row : rows)
            row.ParamValue = row.ParamName.startsWith(QStringLiteral("Start")) ? QStringLiteral("1/1/2024") : QStringLiteral("2/29/2024");
        return true;
    };
    TmpqQueryDialog designer;
    designer.PowerQuery = document_.get();
    // With this method, accepting the window writes the edited query back to the file; the second
    // run finds its two questions there.
    designer.SaveMethod = mpqSaveFile;

    // Stays -1 if the preview grid has no model, which tells that case from a preview with 0 rows.
    int previewRows = -1;
    QString rawFilter;
    WhenModal<TfrmMpqQueryDialog>([&](TfrmMpqQueryDialog* form) {
        form->show();
        QTableWidget* grid = form->mpqQueryEditor->Grid();
        // Column 2 is the second value added, PAID; DUES_ID is in column 1.
        grid->setCurrentCell(mpq_grid::FirstFilter, 2);
        form->mnuMain->mnuViewValueEditor->trigger();
        auto* editor = dynamic_cast<TfrmMpqValueEditor*>(form->mpqQueryEditor->ValueEditor());
        // Assertions that return would leave the modal window open, so a failure is recorded and
        // the form rejected to let Execute come back.
        if (!editor || !editor->isVisible()) {
            ADD_FAILURE() << "no value editor";
            form->reject();
            return;
        }
        // The operator comes first because the two questions below fill the two operands of a
        // between.
        editor->ChooseOperator(mpqFilterBetween);
        AskDate(*editor, 0, QStringLiteral("Start Date"), QStringLiteral("First Day of Month"),
                scratch_.filePath(QStringLiteral("filter-editor.png")));
        AskDate(*editor, 1, QStringLiteral("End Date"), QStringLiteral("Last Day of Month"), QString());
        EXPECT_TRUE(editor->grab().save(scratch_.filePath(QStringLiteral("value-editor.png"))));
        // Saving moves the editor's content into the query grid, where the raw filter is read on
        // the next line.
        EXPECT_TRUE(editor->SaveValue()) << LastMessage().toStdString();
        rawFilter = GridCell(grid, 2, mpq_grid::FirstRawFilter);

        // Opening the page runs the query before the call returns, so the rows can be counted at
        // once.
        form->tabMain->setCurrentIndex(TfrmMpqQueryDialog::PagePreview);
        previewRows = form->PreviewGrid->model() ? form->PreviewGrid->model()->rowCount() : -1;

        WhenModal<TfrmMpqExport>([&](TfrmMpqExport* dialog) {
            EXPECT_TRUE(dialog->grab().save(scratch_.filePath(QStringLiteral("export.png"))));
            dialog->SetFileName(csv);
            dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            if (dialog->isVisible())
                dialog->reject();
        });
        form->mnuMain->mnuFileExport->trigger();
        form->mnuMain->mnuFilePrint->trigger();
        // Everything captured by reference is still alive here, as this driver runs inside
        // Execute; accepting ends that call and saves the query.
        form->accept();
    });
    ASSERT_TRUE(designer.Execute(file)) << LastMessage().toStdString();
    EXPECT_TRUE(rawFilter.startsWith(QStringLiteral("F1|[Start Date")) && rawFilter.contains(QStringLiteral("[End Date")))
        << rawFilter.toStdString();
    ASSERT_EQ(asked.size(), 2u) << "the prompt asks both questions";
    EXPECT_EQ(asked[0].ParamName, QStringLiteral("Start Date"));
    EXPECT_EQ(asked[1].ParamName, QStringLiteral("End Date"));
    // The relative defaults are kept as keywords and not as the dates they give today, so the
    // saved query follows the current month.
    EXPECT_TRUE(rawFilter.contains(QStringLiteral("@MONTHBEGIN")) && rawFilter.contains(QStringLiteral("@MONTHEND")))
        << rawFilter.toStdString();
    EXPECT_EQ(previewRows, 3) << "the dues paid from January to February 2024";

    QFile exported(csv);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly)) << LastMessage().toStdString();
    // Skipping empty parts drops the piece after the last line break, so four lines are one of
    // names and three of data.
    const QStringList lines = QString::fromUtf8(exported.readAll()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 4) << "the names and the three rows";
    QProcess text;
    // Needs the pdftotext program on the path; the final dash sends the text to standard output.
    // If it cannot start, the text is empty and the check for the column titles fails, which keeps
    // the check for the absent date from passing unnoticed.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf_, QStringLiteral("-")});
    text.waitForFinished(30000);
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("Receipt")) && printed.contains(QStringLiteral("Paid On"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("3/31/2024"))) << "the row outside the answers";
    for (const char* png : {"filter-editor.png", "value-editor.png", "export.png"})
        EXPECT_FALSE(QImage(scratch_.filePath(QString::fromLatin1(png))).isNull()) << png;

    // The model's table is renamed: the saved query names a table the model no longer has. It is
    // reopened from its file by a new caller, as the query screens do.
    ASSERT_TRUE(model_.RenameTable(model_.GetTableAliasIndex(QStringLiteral("Dues")), QStringLiteral("Payments")));
    // The fresh document knows nothing of the earlier settings, so the query, the prompt and the
    // designer's pointer are all set again before Execute.
    NewDocument();
    document_->DataQuery = &query_;
    asked.clear();
    document_->AskParams = [&](TmpqPowerQuery&, std::vector<TtvnParamStructure>& rows) {
        asked = rows;
        return true;
    };
    designer.PowerQuery = document_.get();
    QString sql;
    bool synchronised = false;
    WhenModal<TfrmMpqQueryDialog>([&](TfrmMpqQueryDialog* form) {
        // The poll has to be running before the page change, since the synchronisation dialog
        // opens inside that change. The statement is therefore read after the names are mapped.
        WhenSyncShows([&](TfrmMpqSync* dialog) {
            synchronised = dialog->grdSync->item(0, 0) && dialog->grdSync->item(0, 0)->text() == u"Dues";
            dialog->cmbSync->setCurrentIndex(dialog->cmbSync->findText(QStringLiteral("Payments")));
            emit dialog->cmbSync->activated(dialog->cmbSync->currentIndex());
            EXPECT_TRUE(dialog->grab().save(scratch_.filePath(QStringLiteral("sync.png"))));
            dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            if (dialog->isVisible())
                dialog->reject();
        });
        form->tabMain->setCurrentIndex(TfrmMpqQueryDialog::PageSQL);
        sql = form->memSQL->toPlainText();
        form->reject();
    });
    // Execute returns true although the driver rejects the form, so its result does not tell
    // whether the edits were accepted.
    ASSERT_TRUE(designer.Execute(file)) << LastMessage().toStdString();
    EXPECT_TRUE(synchronised);
    EXPECT_EQ(asked.size(), 2u) << "the questions are asked once the names match";
    // The rename changed the model's name for the table; the statement still selects from QW_DUES.
    EXPECT_TRUE(sql.contains(QStringLiteral("QW_DUES")) && sql.contains(QStringLiteral("BETWEEN"), Qt::CaseInsensitive))
        << sql.toStdString();
}

}  // namespace
