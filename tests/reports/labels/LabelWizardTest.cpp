// "Label Wizard": the road from the main window's "Label &Wizard" through its pages to the record
// list printed to PDF (read back with pdftotext), the missing-selection and label-type checks that
// keep the page, an advanced report label type that is not available, and RunLabel on a caller's
// rows: the page it opens on by the template name, and no wizard without its printer; new and saved
// queries in the builder their tables call for, and the printer set-up the labels print on.
#include "../PdfText.h"
#include "components/controls/tvnRadioGroup.h"
#include "components/printing/tvnPrinter.h"
#include "db/access/NoBDEDataSets.h"
#include "framework/forms/FormStyle.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "platform/printing/PrinterSource.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/model/DataModelRebuild.h"
#include "querywriter/builder/QueryBuilderEngine.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/sql/PowerQuery.h"
#include "querywriter/preview/MrwPreview.h"
#include "querywriter/report/Report.h"
#include "querywriter/viewer/MarlViewer.h"
#include "querywriter/viewer/ViewerReportWriter.h"
#include "reports/labels/LabelForm.h"
#include "reports/labels/LabelRun.h"
#include "shell/mainwindow/reports/ReportWriter.h"
#include "support/ModalDialogDriver.h"
#include "support/shell/MainWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>

namespace {

// Reports a system without printers: empty names, no capabilities for any name. The tests
// therefore give the same result whatever printers the machine running them has.
class TNoPrinters : public TPrinterSource {
public:
    QStringList PrinterNames() const override { return {}; }
    QString DefaultPrinterName() const override { return {}; }
    std::optional<TPrinterCapabilities> Capabilities(const QString&) const override { return std::nullopt; }
    bool IsSystemPrinter(const QString&) const override { return false; }
};

// Holds what the tests share: an administrator, three members, a printer set-up that answers by
// itself and the text of the last preview. StartAdmin must succeed before StartReports, which
// writes into the label folder found there and needs the main window.
class LabelWizardRoad : public MainWindowFixture {
protected:
    void SetUp() override {
        // The printer source is replaced before the base fixture sets up, and put back only after
        // that fixture is torn down, so nothing in between sees the machine's own printers.
        SetPrinterSource(std::make_shared<TNoPrinters>());
        MainWindowFixture::SetUp();
        AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"), {});
        // The ids run against the alphabet: WALSH is 71 and ABBOTT 72, so a list in id order
        // cannot pass for one in last-name order. GONE is inactive and must stay out of each
        // result.
        const struct {
            int id;
            const char *last, *inactive;
        } members[] = {{71, "WALSH", "F"}, {72, "ABBOTT", "F"}, {73, "GONE", "T"}};
        for (const auto& m : members)
            db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST_NAME, FIRST_NAME, METAPHONE_LAST_NAME, "
                                     "INACTIVE_RECORD, NO_MAIL, ADDRESS_1, CITY, ZIP) values (?, ?, ?, 'A', 'X', ?, 'F', "
                                     "'1 Main St', 'Springfield', '02134')"),
                      {m.id, QString::number(m.id), QString::fromLatin1(m.last), QString::fromLatin1(m.inactive)});
        // Stands in for the printer dialog: it counts the request, notes whether it was for a
        // preview, turns the printer into a PDF writer for list.pdf and returns true as if
        // accepted. It keeps a pointer to this fixture, so TearDown has to clear it.
        SetLabelPrinterSetup([this](QPrinter& printer, bool preview) {
            ++asked_;
            lastPreview_ = preview;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(home_.filePath(QStringLiteral("list.pdf")));
            return true;
        });
    }
    void TearDown() override {
        // The viewer goes first, while the main window and the database still exist.
        FreeMarlViewer();
        SetLabelPrinterSetup(nullptr);
        MainWindowFixture::TearDown();
        SetPrinterSource(nullptr);
    }
    bool StartAdmin() {
        if (!Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5")))
            return false;
        // Messages from the start are dropped here, because later checks compare the complete list
        // of messages and would otherwise count these too.
        TakeMessages();
        Main().PrinterControl->AlwaysUseDefaultPrinter = true;
        // Answers the question for a PDF file name with a fixed path, so printing does not wait
        // for a file dialog.
        Main().PrinterControl->OnChoosePdfFile = [this](const QString&, const QString&) {
            return home_.filePath(QStringLiteral("printer.pdf"));
        };
        // The label types live in the program's own label template folder.
        labels_ = FindOption(QStringLiteral("LabelTemplateDirectory"))->AsString();
        // File names are simply appended to this folder, so the slash must be there whichever way
        // the option is written.
        if (!labels_.endsWith(u'/'))
            labels_ += u'/';
        QDir().mkpath(labels_);
        // The files are empty: their names alone fill the label type list. StartReports later
        // writes a real report over Address.mrw, while Shipping.rtm stays as it is.
        for (const char* file : {"Address.mrw", "Shipping.rtm"}) {
            QFile f(labels_ + QString::fromLatin1(file));
            f.open(QIODevice::WriteOnly);
        }
        return true;
    }
    // Chooses "Label &Wizard" and works the wizard with `drive` once it is modal; it is closed after.
    void WithWizard(const std::function<void(TLabelWizardForm*)>& drive,
                    const std::function<void()>& open = {}) {
        // The poll must exist before the wizard opens, because opening it blocks until it is
        // closed; `drive` runs from inside that modal loop.
        modal_dialogs::TModalPoll<TLabelWizardForm> poll(drive,
                                                         [](TLabelWizardForm* form) { form->btnCancel->click(); });
        if (open)
            open();
        else
            Item("LabelWizard1")->trigger();
        Settle();
        // If the wizard never appeared, `drive` never ran and none of its checks were made. This
        // line turns that into a failure and prints the messages that may explain it.
        EXPECT_TRUE(poll.Shown()) << TakeMessages().join(" | ").toStdString();
    }
    // The report engine's previews are read back from a PDF; `Address.mrw` becomes a label report of
    // three labels across one row, printing the member's name and a column no query has.
    bool StartReports() {
        // Writes the data model for the test database to the main window's model file, which is
        // loaded again below and by the query test, so this comes first.
        RebuildApplicationDataModel(Database().DatabaseName, Main().DataModelFileName(), true);
        Main().InitializeMarloxForm(false);
        auto* writer = dynamic_cast<TViewerReportWriter*>(&ReportWriter());
        if (!writer)
            return false;
        viewer_ = &writer->Viewer();
        // Replaces the viewer's modal display. Instead of waiting for a person, each preview is
        // printed to a PDF and its text kept in `previewed_`; when printing does not return the
        // expected path, the text is left empty, so the following check fails.
        viewer_->Host.showModal = [this](QDialog&) {
            viewer_->show();
            const QString pdf = home_.filePath(QStringLiteral("preview.pdf"));
            previewed_ = viewer_->PrintMarloxReportToPDF(pdf, false) == pdf ? PdfText(pdf) : QString();
            viewer_->hide();
        };
        TmpqDataModel model;
        if (!model.LoadFromFile(Main().DataModelFileName()))
            return false;
        model.ShowError = false;
        TmpqTable* member = model.TableByName(QStringLiteral("MEMBER"));
        if (!member)
            return false;
        // The report only points to the model. The model is declared first and so is destroyed
        // after the report.
        TmrwReport report;
        report.DataModel = &model;
        TmpqQuery& step = report.AddQuery();
        // Tables and fields are addressed by alias: the model's alias adds the table to the step,
        // and the step's own alias for it is then used to add the column. The column is named
        // LAST_NAME, as the label's text calls it.
        const QString m = step.Table(step.AddTable(member->TableAlias(), QString(), false))->TableAlias();
        step.AddValue(m, member->FieldByName(QStringLiteral("LAST_NAME"))->FieldAlias(), QStringLiteral("LAST_NAME"));
        report.Labels.Active = true;
        // Three across and one down make a sheet of three labels, the number on which all the
        // expected pages in these tests rest.
        report.Labels.NumberAcross = 3;
        report.Labels.NumberDown = 1;
        report.Labels.LabelWidth = 2.5;
        report.Labels.LabelHeight = 1;
        // The fixed word "Name " marks each printed label so that PreviewedPages can find it. The
        // second bracket names a column that is in none of the queries, to show what a label
        // prints for it.
        report.AddLabel(QStringLiteral("NameLabel"), QStringLiteral("Name [LAST_NAME][NOT_THERE]"), 0, 0, 20, 200);
        return report.SaveToFile(labels_ + QStringLiteral("Address.mrw"));
    }
    // The pages of the last preview, each with its labels' names in order.
    QStringList PreviewedPages() const {
        QStringList pages;
        // The PDF text has a form feed between pages. "Name ABBOTT  Name WALSH" on one page gives
        // the single entry "ABBOTT WALSH". Pages without a label are left out, so a blank sheet
        // does not show in the result.
        for (const QString& page : previewed_.split(u'\f', Qt::SkipEmptyParts)) {
            QStringList names;
            static const QRegularExpression name(QStringLiteral("Name (\\w+)"));
            for (auto it = name.globalMatch(page); it.hasNext();)
                names << it.next().captured(1);
            if (!names.isEmpty())
                pages << names.join(u' ');
        }
        return pages;
    }
    // Belongs to the report writer and is set by StartReports; it must not be used after the
    // viewer is freed in TearDown.
    TMarlViewerForm* viewer_ = nullptr;
    QString previewed_;
    QString labels_;
    // How often the printer set-up was asked for since the test began or last reset it;
    // `lastPreview_` keeps the preview flag of the latest request only.
    int asked_ = 0;
    bool lastPreview_ = false;
};

TEST_F(LabelWizardRoad, MembersByLastNameThroughEveryPageToTheRecordList) {
    ASSERT_TRUE(StartAdmin()) << TakeMessages().join(" | ").toStdString();
    // The lambda may refer to local variables because WithWizard returns only after the wizard has
    // closed. A failed ASSERT inside it leaves just the lambda, not the test.
    WithWizard([&](TLabelWizardForm* w) {
        EXPECT_EQ(w->windowTitle(), "Label Wizard");
        EXPECT_EQ(w->PageControl2->currentWidget(), w->LabelsFor);
        EXPECT_FALSE(w->btnPrev->isEnabled());
        EXPECT_EQ(w->rgLabelsFor->ItemIndex(), 0);
        w->btnNext->click();
        ASSERT_EQ(w->PageControl2->currentWidget(), w->Select);
        // isVisibleTo asks whether the panel would show inside the wizard, so the check follows
        // the panel's own state and not whether the window is on screen.
        EXPECT_TRUE(w->MemberSelectPanel->isVisibleTo(w) && !w->DirectorySelectPanel->isVisibleTo(w));
        EXPECT_TRUE(w->AllRB->isChecked());
        EXPECT_FALSE(w->MemberAddressTypeGroup->isVisibleTo(w));

        // A group and a restriction without their values keep the page with one sentence.
        w->SkillRB->setChecked(true);
        // Ticking the status enables its lookup but chooses nothing in it, so two values are
        // missing at once.
        w->StatusCB->setChecked(true);
        EXPECT_TRUE(w->SkillLookup->isEnabled() && w->StatusLookup->isEnabled());
        w->btnNext->click();
        EXPECT_EQ(w->PageControl2->currentWidget(), w->Select);
        EXPECT_EQ(TakeMessages(), QStringList{"Before proceeding, you must select a skill and a member status."});
        // Taking back both choices removes the need for their values, and the same button then
        // moves on.
        w->AllRB->setChecked(true);
        w->StatusCB->setChecked(false);

        w->btnNext->click();
        ASSERT_EQ(w->PageControl2->currentWidget(), w->SortBy);
        EXPECT_TRUE(w->MemberSortOrderGroup->isVisibleTo(w) && !w->DirSortOrderGroup->isVisibleTo(w));
        EXPECT_TRUE(w->MemberLastNameRB->isChecked());
        w->btnNext->click();
        ASSERT_EQ(w->PageControl2->currentWidget(), w->LabelTypeSheet);
        // These are the two files StartAdmin wrote, listed by name, so Address.mrw is the first
        // and Shipping.rtm is row 1.
        ASSERT_EQ(w->LabelTypeListBox->count(), 2);
        EXPECT_EQ(w->LabelTypeListBox->currentItem()->text(), "Address.mrw") << "the first type is chosen for the person";

        // Back and forth: SortBy goes back to the selection.
        w->btnPrev->click();
        EXPECT_EQ(w->PageControl2->currentWidget(), w->SortBy);
        w->btnPrev->click();
        EXPECT_EQ(w->PageControl2->currentWidget(), w->Select);
        w->btnNext->click();
        w->btnNext->click();

        // An advanced report label type is not available here.
        w->LabelTypeListBox->setCurrentRow(1);
        w->btnNext->click();
        ASSERT_EQ(w->PageControl2->currentWidget(), w->PrintOptions);
        // This is the last page, so there is nothing to go on to. The label below it shows the
        // file name without its extension.
        EXPECT_FALSE(w->btnNext->isEnabled());
        EXPECT_EQ(w->TypeLabel->text(), "Shipping");
        // Empties the messages so that the count of one below belongs to the preview alone.
        TakeMessages();
        w->btnPrintPreview->click();
        const QStringList said = TakeMessages();
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said.first().contains("\"Shipping.rtm\"") && said.first().contains("not available on this system"))
            << said.first().toStdString();

        // Nor can it be edited here.
        w->PageControl2->setCurrentWidget(w->LabelTypeSheet);
        w->LabelFormatEditButton->click();
        const QStringList edited = TakeMessages();
        ASSERT_EQ(edited.size(), 1);
        EXPECT_TRUE(edited.first().contains("not available on this system")) << edited.first().toStdString();
        w->PageControl2->setCurrentWidget(w->PrintOptions);

        // The record list: the active members in last-name order under its title.
        w->btnPrintList->click();
        // The list asks for its printer through the set-up installed in SetUp, which sends it to
        // list.pdf; that file is then read back.
        EXPECT_EQ(asked_, 1) << TakeMessages().join(" | ").toStdString();
        EXPECT_FALSE(lastPreview_);
        const QString text = PdfText(home_.filePath(QStringLiteral("list.pdf")));
        EXPECT_TRUE(text.contains("Label Record List")) << text.toStdString();
        // A missing name has index -1 and would pass this comparison, so the next check makes sure
        // that ABBOTT was found at all.
        EXPECT_LT(text.indexOf("ABBOTT"), text.indexOf("WALSH")) << text.toStdString();
        EXPECT_GE(text.indexOf("ABBOTT"), 0) << text.toStdString();
        EXPECT_FALSE(text.contains("GONE")) << "inactive records are left out";
    });
}

TEST_F(LabelWizardRoad, LabelsStartAtTheirPositionRepeatAndPrintAMissingColumnEmpty) {
    ASSERT_TRUE(StartAdmin()) << TakeMessages().join(" | ").toStdString();
    ASSERT_TRUE(StartReports()) << TakeMessages().join(" | ").toStdString();
    WithWizard([&](TLabelWizardForm* w) {
        // Four steps with every default kept: members, no restriction, last-name order and the
        // first label type, Address.mrw.
        for (int i = 0; i < 4; ++i)
            w->btnNext->click();
        ASSERT_EQ(w->PageControl2->currentWidget(), w->PrintOptions) << TakeMessages().join(" | ").toStdString();
        EXPECT_EQ(w->TypeLabel->text(), "Address");
        // A start position s leaves s - 1 labels blank on the first sheet only, and each record is
        // repeated before the next one begins. Start 1 with repeat 2 gives four labels, so the
        // second WALSH moves to sheet two. Start 2 with repeat 2 leaves one blank, fits both
        // ABBOTTs and puts both WALSHs on the next sheet.
        const struct {
            int startAt, repeat;
            QStringList pages;
        } cases[] = {
            {1, 1, {"ABBOTT WALSH"}},
            // Two blank positions: the first record takes the third, the second a new sheet.
            {3, 1, {"ABBOTT", "WALSH"}},
            {1, 2, {"ABBOTT ABBOTT WALSH", "WALSH"}},
            {2, 2, {"ABBOTT ABBOTT", "WALSH WALSH"}},
        };
        for (const auto& c : cases) {
            w->StartAtSpinEdit->setValue(c.startAt);
            w->RepeatSpinEdit->setValue(c.repeat);
            // Cleared for each case, so a preview that does not come up cannot pass with the text
            // of the case before.
            previewed_.clear();
            w->btnPrintPreview->click();
            EXPECT_EQ(PreviewedPages(), c.pages) << "start " << c.startAt << ", repeat " << c.repeat << ": "
                                                 << previewed_.toStdString() << TakeMessages().join(" | ").toStdString();
            // The unknown column must leave neither its name nor an error text on the label;
            // "rror" matches both "Error" and "error".
            EXPECT_FALSE(previewed_.contains("NOT_THERE") || previewed_.contains("rror")) << previewed_.toStdString();
        }
        // Print goes to the report printer (a PDF file here), starting at label 3.
        const QString printed = home_.filePath(QStringLiteral("labels.pdf"));
        // Printing uses the preview's own printer, so it is this one that has to be pointed at a
        // file before the button is pressed.
        viewer_->mrwPreview->Printer().setOutputFormat(QPrinter::PdfFormat);
        viewer_->mrwPreview->Printer().setOutputFileName(printed);
        w->StartAtSpinEdit->setValue(3);
        w->RepeatSpinEdit->setValue(1);
        w->btnPrint->click();
        const QStringList pages = PdfText(printed).split(u'\f', Qt::SkipEmptyParts);
        // With start position 3 ABBOTT takes the last place on the first sheet and WALSH needs a
        // second, so fewer than two pages would make the checks by index below invalid.
        ASSERT_GE(pages.size(), 2) << TakeMessages().join(" | ").toStdString();
        EXPECT_TRUE(pages[0].contains("Name ABBOTT") && !pages[0].contains("WALSH")) << pages[0].toStdString();
        EXPECT_TRUE(pages[1].contains("Name WALSH")) << pages[1].toStdString();
        // The file keeps its own texts: the run changed them in memory only.
        EXPECT_EQ(viewer_->mrwReport1.LabelByName(QStringLiteral("NameLabel"))->Caption, "Name [LAST_NAME][NOT_THERE]");
    });
}

// With the label quantity each record prints as many labels as its Literature_Quantity says (one
// when it is empty), times the repeats.
TEST_F(LabelWizardRoad, ALabelQuantityMultipliesEachRecordsLabels) {
    ASSERT_TRUE(StartAdmin()) << TakeMessages().join(" | ").toStdString();
    ASSERT_TRUE(StartReports()) << TakeMessages().join(" | ").toStdString();
    // ABBOTT asks for two labels and WALSH for none, which counts as one. With the quantity on,
    // that makes 2 + 1 = 3 labels on one sheet; repeated twice it makes 4 + 2 = 6 on two sheets.
    // With it off, the column is ignored although the query still returns it.
    const struct {
        bool useQuantity;
        int repeat;
        QStringList pages;
    } cases[] = {{false, 1, {"ABBOTT WALSH"}},
                 {true, 1, {"ABBOTT ABBOTT WALSH"}},
                 {true, 2, {"ABBOTT ABBOTT ABBOTT", "ABBOTT WALSH WALSH"}}};
    for (const auto& c : cases) {
        // The report is opened again for each case. The viewer loads it into its own report
        // object, which the reference below then changes directly.
        ASSERT_TRUE(Main().InitializeUserMarloxReport(labels_ + QStringLiteral("Address.mrw"), QStringLiteral("Individual Labels")));
        TmrwReport& report = viewer_->mrwReport1;
        // The report takes its rows from this statement instead of its stored query. The CASE has
        // no ELSE, so every member but 72 gets a null quantity.
        report.UserSQL = true;
        report.SQL = QStringList{QStringLiteral("select last_name, case when member_table_id = 72 then 2 end as "
                                                "Literature_Quantity from member where inactive_record = 'F' order by last_name")};
        TLabelRun run;
        run.UseQuantity = c.useQuantity;
        run.Repeat = c.repeat;
        // Installing the run changes the loaded report and returns the function that undoes the
        // change. It has to stay installed until the report has been displayed, and is undone
        // before the result is checked.
        const auto restore = InstallLabelRun(report, run);
        previewed_.clear();
        Main().DisplayOrPrintMRWReport(true, false, true, false, false);
        restore();
        EXPECT_EQ(PreviewedPages(), c.pages) << c.useQuantity << " " << c.repeat << ": " << previewed_.toStdString();
    }
}

// A screen's rows: its current record only, or all of them, from its own statement and parameters.
TEST_F(LabelWizardRoad, AScreensLabelsPrintItsCurrentRecordOrAll) {
    ASSERT_TRUE(StartAdmin()) << TakeMessages().join(" | ").toStdString();
    ASSERT_TRUE(StartReports()) << TakeMessages().join(" | ").toStdString();
    TQuery rows;
    rows.SetDatabaseName(Database().DatabaseName);
    // The statement has a parameter of its own, so the labels come out right only if its value is
    // taken over together with the text.
    rows.SetSQLText(QStringLiteral("select last_name from member where inactive_record = :inactive order by last_name"));
    rows.ParamByName(QStringLiteral("inactive")).SetValue(QStringLiteral("F"));
    rows.Open();
    // Standing on the second record tells "the current record" apart from "the first one". It also
    // shows that printing all rows starts from the beginning: ABBOTT is printed although the
    // cursor has passed it.
    rows.Next();  // on WALSH
    const struct {
        bool single;
        QStringList pages;
    } cases[] = {{true, {"WALSH"}}, {false, {"ABBOTT WALSH"}}};
    for (const auto& c : cases) {
        TLabelWizardForm w;
        // Completes the form before it is used; RunLabel comes after it. The wizard is never shown
        // here, its button is clicked directly.
        FinishFormCreation(&w);
        w.RunLabel(&rows, c.single, QStringLiteral("Address.mrw"), true, false);
        ASSERT_EQ(w.PageControl2->currentWidget(), w.PrintOptions);
        previewed_.clear();
        w.btnPrintPreview->click();
        EXPECT_EQ(PreviewedPages(), c.pages) << previewed_.toStdString() << TakeMessages().join(" | ").toStdString();
    }
}

// The query writer's designer stands in a builder engine that notes which builder opened which
// file; a new query is "saved" as fresh.mpq in the query folder, as the designer's save would.
class TNotingEngine : public IQueryBuilderEngine {
public:
    // One activation: the builder that was opened, and the file name after that builder resolved
    // it, which is empty for a new query.
    struct TCall {
        TtvnQueryBuilder* builder;
        QString file;
    };
    // Keeps references to both arguments, so the builder and the list of calls must outlive the
    // engine.
    TNotingEngine(TtvnQueryBuilder& builder, std::vector<TCall>& calls) : builder_(builder), calls_(calls) {}
    // Notes the call, then acts by the name. For a saved query it returns false, as if the person
    // had closed the designer without saving. For an empty name it creates fresh.mpq, makes it the
    // builder's file and returns true, which is what lets the wizard take up the new query.
    bool Activate(const QString& fileName) override {
        calls_.push_back({&builder_, builder_.ActivateFileName(fileName)});
        if (!fileName.isEmpty())
            return false;
        const QString saved = builder_.QueryFolder + QStringLiteral("fresh.mpq");
        // The temporary file object is destroyed at the end of this statement and so closes the
        // file, leaving it empty but present in the folder.
        QFile(saved).open(QIODevice::WriteOnly);
        builder_.SetFileName(saved);
        return true;
    }
    bool MakeAndSaveQuery(const QString&) override { return false; }
    QString GetSQLText() override { return {}; }
    void GetSQLStrings(QStringList&) override {}
    bool TestQuerySQL() override { return true; }

private:
    TtvnQueryBuilder& builder_;
    std::vector<TCall>& calls_;
};

TEST_F(LabelWizardRoad, NewAndSavedQueriesOpenInTheBuilderTheirTablesCallFor) {
    ASSERT_TRUE(StartAdmin()) << TakeMessages().join(" | ").toStdString();
    ASSERT_TRUE(StartReports()) << TakeMessages().join(" | ").toStdString();
    QString queries = FindOption(QStringLiteral("QueryDirectory"))->AsString();
    if (!queries.endsWith(u'/'))
        queries += u'/';
    QDir().mkpath(queries);
    TmpqDataModel model;
    ASSERT_TRUE(model.LoadFromFile(Main().DataModelFileName()));
    model.ShowError = false;
    // One query for each kind of table. The wizard has to tell them apart by the table inside the
    // document, as the file names say nothing about the builder: MEMBER, DIRECTORY, and any other
    // table such as EMPLOYER for the custom one.
    const struct {
        const char *file, *table;
    } saved[] = {{"dues.mpq", "MEMBER"}, {"contacts.mpq", "DIRECTORY"}, {"shops.mpq", "EMPLOYER"}};
    for (const auto& q : saved) {
        TmpqTable* table = model.TableByName(QString::fromLatin1(q.table));
        ASSERT_TRUE(table) << q.table;
        TmpqPowerQuery document;
        document.DataModel = &model;
        TmpqQuery& step = document.AddQuery();
        const QString alias = step.Table(step.AddTable(table->TableAlias(), QString(), false))->TableAlias();
        // The first column will do, because a saved query needs some value while only its table
        // decides the builder.
        step.AddValue(alias, table->FieldAt(0)->FieldAlias(), QString());
        ASSERT_TRUE(document.SaveToFile(queries + QString::fromLatin1(q.file))) << q.file;
    }
    std::vector<TNotingEngine::TCall> calls;
    // The factory is set before the wizard opens, so that its builders get the noting engine. It
    // refers to the local list of calls and must therefore be replaced before that list goes out
    // of scope.
    TtvnQueryBuilder::SetEngineFactory(
        [&calls](TtvnQueryBuilder& builder) { return std::make_unique<TNotingEngine>(builder, calls); });
    WithWizard([&](TLabelWizardForm* w) {
        // Index 2 is the custom query, which leads to its own page instead of the selection page;
        // 0 stands for members and 1 for the directory.
        w->rgLabelsFor->SetItemIndex(2);
        w->btnNext->click();
        ASSERT_EQ(w->PageControl2->currentWidget(), w->CustomQuery);
        ASSERT_EQ(w->QueryListBox->count(), 3);
        const struct {
            const char* file;
            TtvnQueryBuilder* builder;
        } edits[] = {{"dues.mpq", &w->tvnQueryBuilderM}, {"contacts.mpq", &w->tvnQueryBuilderD},
                     {"shops.mpq", &w->tvnQueryBuilderC}};
        for (const auto& e : edits) {
            w->QueryListBox->setCurrentItem(w->QueryListBox->findItems(QString::fromLatin1(e.file), Qt::MatchExactly).value(0));
            // Cleared before each click, so the single call counted below is the one this file
            // caused.
            calls.clear();
            w->btnQueryEdit->click();
            ASSERT_EQ(calls.size(), 1u) << e.file << TakeMessages().join(" | ").toStdString();
            EXPECT_EQ(calls[0].builder, e.builder) << e.file;
            // The list shows the bare file name, but the builder resolves it to the full path in
            // the query folder.
            EXPECT_EQ(calls[0].file, queries + QString::fromLatin1(e.file));
        }
        // The member builder asks for the member's address columns, the custom one for nothing.
        EXPECT_TRUE(w->tvnQueryBuilderM.RequiredFields.contains("MEMBER.ZIP"));
        EXPECT_TRUE(w->tvnQueryBuilderD.RequiredTables.contains("DIRECTORY"));
        EXPECT_TRUE(w->tvnQueryBuilderC.RequiredTables.isEmpty() && w->tvnQueryBuilderC.RequiredFields.isEmpty());

        // "New" and its menu open a new query; the saved one joins the list, chosen.
        EXPECT_EQ(w->tbQueryNew->text(), "New");
        ASSERT_EQ(w->PopupMenu1->actions().size(), 3);
        // Pressing the button itself does the same as its menu's member entry, so the member
        // builder is expected twice. The lambdas copy the pointer `w` and are run one by one
        // below.
        const struct {
            std::function<void()> press;
            TtvnQueryBuilder* builder;
        } news[] = {{[w] { w->tbQueryNew->click(); }, &w->tvnQueryBuilderM},
                    {[w] { w->dir1->trigger(); }, &w->tvnQueryBuilderD},
                    {[w] { w->custom1->trigger(); }, &w->tvnQueryBuilderC},
                    {[w] { w->member1->trigger(); }, &w->tvnQueryBuilderM}};
        for (const auto& n : news) {
            // Removing the file makes every round start from the three saved queries, so the count
            // is four each time. Row 0 is contacts.mpq, so finding fresh.mpq selected afterwards
            // shows that the wizard chose it.
            QFile::remove(queries + QStringLiteral("fresh.mpq"));
            w->QueryListBox->setCurrentRow(0);
            calls.clear();
            n.press();
            ASSERT_EQ(calls.size(), 1u) << TakeMessages().join(" | ").toStdString();
            EXPECT_EQ(calls[0].builder, n.builder);
            EXPECT_TRUE(calls[0].file.isEmpty()) << calls[0].file.toStdString();
            ASSERT_TRUE(w->QueryListBox->currentItem());
            EXPECT_EQ(w->QueryListBox->currentItem()->text(), "fresh.mpq");
            EXPECT_EQ(w->QueryListBox->count(), 4);
        }
    });
    // Replaces the factory that still refers to `calls`, so later builders do not reach a list
    // that no longer exists.
    InstallQueryBuilderEngine();
    QFile::remove(queries + QStringLiteral("fresh.mpq"));
}

// "Set&up" asks for the printer the labels then print on.
TEST_F(LabelWizardRoad, SetupChoosesThePrinterTheLabelsPrintOn) {
    ASSERT_TRUE(StartAdmin()) << TakeMessages().join(" | ").toStdString();
    ASSERT_TRUE(StartReports()) << TakeMessages().join(" | ").toStdString();
    WithWizard([&](TLabelWizardForm* w) {
        for (int i = 0; i < 4; ++i)
            w->btnNext->click();
        ASSERT_EQ(w->PageControl2->currentWidget(), w->PrintOptions) << TakeMessages().join(" | ").toStdString();
        EXPECT_EQ(w->btnPrinterSetup->text(), "Set&up");
        const QString chosen = home_.filePath(QStringLiteral("list.pdf"));
        // The set-up writes to this same name, so the file is removed first; if it exists after
        // the print, the print made it.
        QFile::remove(chosen);
        asked_ = 0;
        w->btnPrinterSetup->click();
        EXPECT_EQ(asked_, 1) << TakeMessages().join(" | ").toStdString();
        EXPECT_FALSE(lastPreview_);
        // Setting up only chooses the printer; nothing may be printed until the next button is
        // pressed.
        EXPECT_FALSE(QFile::exists(chosen));
        w->btnPrint->click();
        const QString text = PdfText(chosen);
        EXPECT_TRUE(text.contains("Name ABBOTT") && text.contains("Name WALSH"))
            << text.toStdString() << TakeMessages().join(" | ").toStdString();
    });
}

TEST_F(LabelWizardRoad, TheLabelTypePageNeedsATypeAndTheDirectoryHasItsOwnPanels) {
    ASSERT_TRUE(StartAdmin()) << TakeMessages().join(" | ").toStdString();
    // Taking both files away after the start leaves the type list empty, so no type can be chosen
    // for the person on that page.
    for (const char* file : {"Address.mrw", "Shipping.rtm"})
        QFile::remove(labels_ + QString::fromLatin1(file));
    WithWizard([&](TLabelWizardForm* w) {
        w->rgLabelsFor->SetItemIndex(1);
        w->btnNext->click();
        ASSERT_EQ(w->PageControl2->currentWidget(), w->Select);
        EXPECT_TRUE(w->DirectorySelectPanel->isVisibleTo(w) && !w->MemberSelectPanel->isVisibleTo(w));
        // A type is asked for without a value, which keeps the page. "All" needs no value, so the
        // next click goes on.
        w->DirTypeRB->setChecked(true);
        w->btnNext->click();
        EXPECT_EQ(TakeMessages(), QStringList{"Before proceeding, you must select a type."});
        w->DirAllRB->setChecked(true);
        w->btnNext->click();
        ASSERT_EQ(w->PageControl2->currentWidget(), w->SortBy);
        EXPECT_TRUE(w->DirSortOrderGroup->isVisibleTo(w) && !w->MemberSortOrderGroup->isVisibleTo(w));
        w->btnNext->click();
        ASSERT_EQ(w->PageControl2->currentWidget(), w->LabelTypeSheet);
        w->btnNext->click();
        EXPECT_EQ(w->PageControl2->currentWidget(), w->LabelTypeSheet);
        EXPECT_EQ(TakeMessages(), QStringList{"Please select a Label Type before proceeding."});
    });
}

TEST_F(LabelWizardRoad, RunLabelOpensOnThePageItsTemplateNameAllows) {
    ASSERT_TRUE(StartAdmin()) << TakeMessages().join(" | ").toStdString();
    TQuery rows;
    rows.SetDatabaseName(Database().DatabaseName);
    rows.SetSQLText(QStringLiteral("select last_name from member where member_table_id = 71"));
    rows.Open();
    // Only a template that exists in the label folder lets the wizard skip to printing. A name
    // without a file, or no name, stops at the label types so that one can be chosen.
    const struct {
        const char* templateName;
        bool single, showChoice;
        const char* page;
    } cases[] = {{"Address.mrw", true, true, "PrintOptions"},
                 {"Missing.mrw", false, false, "LabelTypeSheet"},
                 {"", false, true, "LabelTypeSheet"}};
    for (const auto& c : cases) {
        TLabelWizardForm w;
        FinishFormCreation(&w);
        w.RunLabel(&rows, c.single, QString::fromLatin1(c.templateName), c.showChoice, false);
        EXPECT_EQ(w.PageControl2->currentWidget()->objectName(), c.page) << c.templateName;
        EXPECT_TRUE(w.CallerMode());
        EXPECT_EQ(w.LabelData(), &rows);
        // The rows are given, so there is no earlier page to go back to, whichever page the wizard
        // opened on.
        EXPECT_FALSE(w.btnPrev->isEnabled()) << c.templateName;
        EXPECT_TRUE(w.ListGroup->isHidden()) << "a caller's rows print no list";
        // The choice between the current record and all of them is offered only on request, but
        // its index is set either way: 0 for the single record, 1 for all.
        EXPECT_EQ(!w.LabelMethodrg->isHidden(), c.showChoice);
        EXPECT_EQ(w.LabelMethodrg->ItemIndex(), c.single ? 0 : 1);
    }
    // A screen's label button: the main window shows the wizard on the caller's rows.
    WithWizard(
        [&](TLabelWizardForm* w) {
            // This time the wizard is opened through the main window's call instead of the menu,
            // and it must arrive at the same page with the same rows.
            EXPECT_EQ(w->PageControl2->currentWidget(), w->PrintOptions);
            EXPECT_EQ(w->TypeLabel->text(), "Address");
            EXPECT_EQ(w->LabelData(), &rows);
        },
        [&] { Main().RunIndLabel(&rows, true, QStringLiteral("Address.mrw"), false, false); });

    // With the last argument true the wizard does not work in caller mode, even though rows were
    // handed in, and its record list stays on offer.
    TLabelWizardForm automatic;
    FinishFormCreation(&automatic);
    automatic.RunLabel(&rows, false, QString(), false, true);
    EXPECT_FALSE(automatic.CallerMode());
    EXPECT_FALSE(automatic.ListGroup->isHidden());
}

// Without a main window the printer for individual labels cannot be chosen: RunLabel says so, so
// that its caller never shows a wizard that cannot print.
TEST(LabelWizard, RunLabelWithoutItsPrinterRefusesToRun) {
    // A plain test without the fixture, so no main window has been created when RunLabel looks for
    // its printer.
    TLabelWizardForm w;
    try {
        w.RunLabel(nullptr, false, QString(), false, false);
        // Reached only when nothing was thrown; without this line such a run would pass unnoticed.
        ADD_FAILURE() << "RunLabel went on without a printer";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "The printer for \"Individual Labels\" could not be selected.");
    }
}

}  // namespace
