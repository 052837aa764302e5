// "Standard Reports" from the main window as a person uses it: logged in, Ctrl+R opens the window on
// the listing's tabs; a report is previewed in the viewer, written as PDF, e-mailed as a PDF to a
// member found by search (received by the tests' SMTP server), and two reports are kept in a batch
// file, cleared, loaded again and printed as a batch. The window is grabbed to a PNG.
#include "../PdfText.h"
#include "comms/forms/MailSettings.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "components/printing/tvnPrinter.h"
#include "components/edits/DBPictureEdit.h"
#include "components/search/CusttvnSearchMember.h"
#include "components/search/tvnDBLookupDlg.h"
#include "components/search/tvnSearchForm.h"
#include "platform/http/SmtpTransport.h"
#include "querywriter/designer/MpqMenu.h"
#include "querywriter/designer/MpqQueryEditor.h"
#include "querywriter/designer/MrwReportDesigner.h"
#include "querywriter/layout/MrwLayout.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/model/DataModelRebuild.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/preview/MrwPreview.h"
#include "querywriter/report/Report.h"
#include "querywriter/viewer/MarlViewer.h"
#include "querywriter/viewer/ViewerReportWriter.h"
#include "reports/forms/ReportEmailDlg.h"
#include "reports/forms/ReportManager.h"
#include "reports/forms/ReportManagerHost.h"
#include "support/LocalSmtpServer.h"
#include "support/ModalDialogDriver.h"
#include "support/SelfSignedCertificate.h"
#include "support/shell/MainWindowFixture.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Drives the reports window through its own buttons and menus, with the tests' database, report
// files and mail server behind it. SetUp fills the listing, employers, member and login before
// Start opens the program; the tests that run a report then write the .mrw files the listing
// names, because the window runs what is on disk. Hooks that stand in for dialogs are installed
// before the click that needs them, since that click does not return until the dialog is answered.
// Messages pile up until TakeMessages drains them, so where a step drains them decides which steps
// the next message check covers.
const QString kMailUser = QStringLiteral("office");
// The same two constants go to the server's options and to the saved mail settings, so the
// "authenticated" check holds only when the client sends what was saved.
const QString kMailPassword = QStringLiteral("Report-Mail-2207");

// Keeps what the tests share: the seeded listing, a writer of small report files, and helpers that
// pick rows in the window. Two things set by the tests outlive a test body, the report viewer and
// the default certificate authorities, and TearDown resets both.
class ReportManagerRoad : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // A '##G1##' row names a group instead of a report: its REPORT_GROUP is the tab's caption,
        // and reports whose REPORT_GROUP is 'G1' are listed on that tab.
        db_->Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_GROUP) values ('##G1##', 'Employers')"));
        // This group has no reports, yet its tab is expected too, as the fifth one.
        db_->Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_GROUP) values ('##G2##', 'Members')"));
        // Each name gives one row. EMPLIST becomes "Employer List" with emplist.mrw to run and
        // emplist.pdf as output name; EMPCODES becomes "Employer Codes" with empcodes.mrw and
        // empcodes.pdf.
        for (const char* name : {"EMPLIST", "EMPCODES"})
            db_->Exec(QStringLiteral("insert into REPORT_LISTING (ITEM_NAME, REPORT_NAME, REPORT_GROUP, FILE_NAME, TEXT_FILENAME, "
                                     "ENABLED, VISIBLE, ALLOW_BATCH, USE_AUTO_HEADER) values (?, ?, 'G1', ?, ?, 'T', 'T', 'T', 'F')"),
                      {QString::fromLatin1(name), QString::fromLatin1(name) == u"EMPLIST" ? "Employer List" : "Employer Codes",
                       QString::fromLatin1(name).toLower() + ".mrw", QString::fromLatin1(name).toLower() + ".pdf"});
        // The code ACME is what the PDF checks look for, so the reports need at least this row.
        for (const char* code : {"ACME", "BOLT"})
            db_->Exec(QStringLiteral("insert into EMPLOYER (EMPLOYER_CODE, INACTIVE_RECORD) values (?, 'F')"), {QString::fromLatin1(code)});
        // HOME_E_MAIL is the address the mail test expects as recipient after it has searched for
        // the last name.
        db_->Exec(QStringLiteral("insert into MEMBER (MEMBER_TABLE_ID, MEMBER_ID, LAST4, LAST_NAME, FIRST_NAME, METAPHONE_LAST_NAME, "
                                 "INACTIVE_RECORD, HOME_E_MAIL) values (104, '123456789', '6789', 'QUIMBY', 'ANN', 'KMB', 'F', "
                                 "'quimby@members.example.org')"));
        AddStaff(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"), {});
    }
    // The viewer goes first: its showModal hook holds references to locals of a test body that has
    // already ended. The certificate authorities are a process-wide default, so without the reset
    // a later test would still have this test's certificate registered.
    void TearDown() override {
        FreeMarlViewer();
        TSmtpTransport::SetDefaultCertificateAuthorities({});
        MainWindowFixture::TearDown();
    }
    // The program's own folders (the test database's): "custom" the custom reports, "exports" the
    // import/export folder.
    QString Folder(const char* name) const {
        // "custom" gives the custom report path, and whatever else is passed gives the
        // import/export folder, so a misspelt name does not fail here. Both come from the running
        // program, which is why the tests call this after Start.
        const QString folder = QString::fromLatin1(name) == u"custom" ? main_->CustomReportPath
                                                                       : FindOption(QStringLiteral("ImportExportDirectory"))->AsString();
        // mkpath also creates missing parents and succeeds when the folder is already there, so
        // repeated calls do no harm.
        QDir().mkpath(folder);
        // Callers append a bare file name, so the result has to end in a slash: "/x/custom"
        // becomes "/x/custom/", and "/x/custom/" stays as it is.
        return folder.endsWith(u'/') ? folder : folder + u'/';
    }

    // Writes a report with one query on EMPLOYER and one label in the detail section. The label's
    // text is the caption plus "[Code]", and the bracketed part is replaced by each row's value:
    // the caption "Employer" prints "Employer ACME", then "Employer BOLT". The data model file
    // must exist before the call. A failed ASSERT leaves this helper, not the test that called it.
    void SaveEmployerReport(const QString& path, const QString& caption) {
        TmpqDataModel model;
        ASSERT_TRUE(model.LoadFromFile(Main().DataModelFileName()));
        model.ShowError = false;
        TmpqTable* employer = model.TableByName(QStringLiteral("EMPLOYER"));
        ASSERT_NE(employer, nullptr);
        TmrwReport report;
        // The report keeps a pointer to the model. The model is declared first and so is destroyed
        // last.
        report.DataModel = &model;
        report.Page.MarginTop = report.Page.MarginBottom = 0;
        TmpqQuery& step = report.AddQuery();
        // The alias is read back from the table as the query holds it, since the value below must
        // name the query's table and not the model's.
        const QString alias = step.Table(step.AddTable(employer->TableAlias(), QString(), false))->TableAlias();
        // "Code" is the name by which the label's "[Code]" finds this value, and by which the
        // designer test later groups.
        step.Value(step.AddValue(alias, QStringLiteral("EMPLOYER_CODE"), QStringLiteral("Code")))->Sort = mpqSortAscending;
        report.AddSection(mpqDetail, mpqHeader, 20, QString());
        report.AddLabel(QStringLiteral("CodeLabel"), caption + QStringLiteral(" [Code]"), 0, 0, 20, 300);
        ASSERT_TRUE(report.SaveToFile(path));
    }
    // Shows the tab whose list holds a row of that name (the built-in tabs come first).
    static void ShowTabOf(TReportManagerForm& form, const QString& name) {
        // The first tab with a match wins. When no list holds the name, the current tab stays and
        // nothing is reported, so callers notice it by what follows.
        for (int tab = 0; tab < form.tvnReportControl1->count(); ++tab) {
            QTreeWidget* view = form.tvnReportControl1->GroupListView(tab);
            // A tab may have no list view; the null test in the loop condition skips it.
            for (int i = 0; view && i < view->topLevelItemCount(); ++i)
                if (view->topLevelItem(i)->text(0) == name) {
                    form.tvnReportControl1->setCurrentIndex(tab);
                    return;
                }
        }
    }
    // Selects the rows of the tab of the first name whose names are given.
    static void Select(TReportManagerForm& form, const QStringList& names) {
        // The first name decides the tab, so the list must not be empty, and names that live on
        // another tab are not selected.
        ShowTabOf(form, names.first());
        QTreeWidget* view = form.tvnReportControl1->ActiveListView();
        ASSERT_NE(view, nullptr);
        // The loop below adds to the selection, so rows left over from an earlier step would
        // otherwise stay selected.
        view->clearSelection();
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            if (names.contains(view->topLevelItem(i)->text(0))) {
                // The Select flag adds the row to the selection instead of replacing it, which
                // lets two names end up selected together. The last matching row in list order
                // becomes the current one.
                view->setCurrentItem(view->topLevelItem(i), 0, QItemSelectionModel::Select);
            }
    }
};

// One long walk in which later steps rest on earlier ones: the files written at the start feed the
// preview, the PDF, the mail and the batch, and the viewer's hook stays in place throughout.
TEST_F(ReportManagerRoad, ThePersonPreviewsWritesMailsAndBatchesReports) {
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"))) << messages_.join(" | ").toStdString();
    // Drops what the login said, so that the emptiness check after opening the window speaks for
    // the window alone.
    TakeMessages();
    Main().PrinterControl->AlwaysUseDefaultPrinter = true;
    const QString printerFile = home_.filePath(QStringLiteral("printer.pdf"));
    // The path is captured by value because the hook is stored in the printer control and must not
    // depend on this local.
    Main().PrinterControl->OnChoosePdfFile = [printerFile](const QString&, const QString&) { return printerFile; };
    // SaveEmployerReport loads this file and looks up EMPLOYER in it, so the rebuild has to come
    // first.
    RebuildApplicationDataModel(Database().DatabaseName, Main().DataModelFileName(), true);
    // The names match the listing's FILE_NAME values. The captions differ so that printed text
    // tells the reports apart: this one prints "Employer ACME", the next "Code of ACME".
    SaveEmployerReport(Folder("custom") + "emplist.mrw", QStringLiteral("Employer"));
    SaveEmployerReport(Folder("custom") + "empcodes.mrw", QStringLiteral("Code of"));
    Main().InitializeMarloxForm(false);
    // The cast gives null when another kind of report writer is installed; the checks below need
    // the viewer behind this one.
    auto* writer = dynamic_cast<TViewerReportWriter*>(&ReportWriter());
    ASSERT_NE(writer, nullptr);
    TMarlViewerForm& viewer = writer->Viewer();
    int previews = 0, pages = 0;
    // Stands in for showing the viewer modally. It returns at once, so the Preview click returns
    // too, and the page count is taken while the report is still in the viewer.
    viewer.Host.showModal = [&](QDialog&) {
        ++previews;
        pages = viewer.mrwPreview->PageCount();
    };

    // Ctrl+R.
    QAction* standard = Item("StandardReports1");
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    // The action is triggered directly; the key itself is covered by the shortcut check above.
    standard->trigger();
    Settle();
    auto* form = qobject_cast<TReportManagerForm*>(TFormUtility::GetForm(QStringLiteral("TReportManagerForm")));
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(form->windowTitle(), "Standard Reports");
    // The listing's tabs follow the built-in ones.
    ASSERT_EQ(form->tvnReportControl1->count(), 5);
    // Three built-in tabs take the indexes 0 to 2, so the two groups from SetUp are at 3 and 4.
    EXPECT_EQ(form->tvnReportControl1->tabText(3), "Employers");
    EXPECT_EQ(form->tvnReportControl1->tabText(4), "Members");
    form->tvnReportControl1->setCurrentIndex(3);
    // Both reports were inserted with group G1, whose caption is "Employers".
    EXPECT_EQ(form->tvnReportControl1->ActiveListView()->topLevelItemCount(), 2);
    EXPECT_TRUE(TakeMessages().isEmpty());

    // The keyboard is in the tab's list, on its first report, ready to run.
    EXPECT_EQ(form->tvnReportControl1->ActiveListView()->currentItem(),
              form->tvnReportControl1->ActiveListView()->topLevelItem(0));
    EXPECT_TRUE(form->PreviewButton->isEnabled());

    // Preview.
    Select(*form, {"EMPLIST"});
    ASSERT_TRUE(form->PreviewButton->isEnabled());
    EXPECT_EQ(form->SheetCaptionLabel->text(), "");
    form->PreviewButton->click();
    EXPECT_EQ(previews, 1) << TakeMessages().join(" | ").toStdString();
    EXPECT_GE(pages, 1);

    // PDF.
    form->PDFButton->click();
    // The file name is the row's TEXT_FILENAME, and the folder is the import/export option's.
    const QString pdf = Folder("exports") + "emplist.pdf";
    EXPECT_TRUE(PdfText(pdf).contains("Employer ACME"));
    // The message shows the whole path in upper case, folder included. Messages were last drained
    // before the preview, so the equality also shows that a successful preview said nothing.
    EXPECT_EQ(TakeMessages(), QStringList{QDir::toNativeSeparators(pdf).toUpper() + " has been successfully created."});

    // e-mail to a member found by search.
    TSelfSignedCertificate certificate;
    ASSERT_TRUE(certificate.Made()) << certificate.Error().toStdString();
    // A self-signed certificate is not among the system's authorities. Registering it as one lets
    // the client verify the local server.
    TSmtpTransport::SetDefaultCertificateAuthorities(certificate.CertificateFile());
    TSmtpServerOptions serverOptions;
    // The options hold a pointer, so the certificate has to outlive the server; being declared
    // earlier, it does.
    serverOptions.certificate = &certificate;
    serverOptions.user = kMailUser;
    serverOptions.password = kMailPassword;
    TLocalSmtpServer server(serverOptions);
    ASSERT_TRUE(server.Started()) << server.Error().toStdString();
    TMailSettings mail;
    mail.mailMethod = 2;
    mail.mailHost = QStringLiteral("127.0.0.1");
    // The port is asked of the running server, so the settings can be filled in only after it has
    // started.
    mail.port = server.Port();
    mail.useEncryption = true;
    mail.userName = kMailUser;
    mail.password = kMailPassword;
    mail.from = QStringLiteral("office@local-1247.example.org");
    // The window is not handed these settings. They reach it through the stored options, so they
    // are saved before the e-mail button is clicked.
    email_options::Save(mail);
    form->ScreenHost().MailHost = std::make_shared<TBatchEmailFormHost>();
    // Takes the place of running the options dialog: it works the dialog's own widgets and returns
    // the result the person's OK would give.
    form->ScreenHost().RunEmailDialog = [](TReportEmailDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Report e-mail Options");
        EXPECT_EQ(dialog.FileTypeCombo->currentText(), "PDF File");
        // Set before the button is clicked, because the click opens the search and returns only
        // after it has closed.
        dialog.MemberSearchDlg->OnShow = [](QObject*, TtvnSearchForm* shown) {
            // The form may be gone by the time a timer fires; the guarded pointer then reads as
            // null.
            QPointer<TtvnSearchForm> guarded(shown);
            // A zero timer puts the typing off until the search form's event loop runs, instead of
            // doing it in the middle of its show.
            QTimer::singleShot(0, shown, [guarded] {
                auto* search = dynamic_cast<TCustomtvnMemberSearchForm*>(guarded.data());
                ASSERT_NE(search, nullptr);
                search->LastNameEdit->setText(QStringLiteral("QUIMBY"));
                // No row is picked afterwards: one member matches, and the search is expected to
                // finish by itself.
                search->SearchBtn->click();
            });
            // A way out after ten seconds: if the search is still open it is cancelled, and the
            // recipient count below fails instead of the test hanging.
            QTimer::singleShot(10000, shown, [guarded] {
                if (guarded && guarded->isVisible())
                    guarded->CancelClick();
            });
        };
        dialog.AddMemberButton->click();
        EXPECT_EQ(dialog.RecipientsGrid->rowCount(), 1);
        return int(QDialog::Accepted);
    };
    form->EMailButton->click();
    const auto mails = server.WaitForMails(1);
    // Fatal on purpose, since the checks below index the first mail.
    ASSERT_EQ(mails.size(), 1u) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(mails[0].recipients, QStringList{"quimby@members.example.org"});
    // Subject and attachment use the report's description, "Employer List", while the exported
    // file used the listing's output name, emplist.pdf.
    EXPECT_EQ(mails[0].Header("Subject"), "Sending Report: Employer List");
    EXPECT_TRUE(mails[0].text.contains("Employer List.pdf"));
    EXPECT_TRUE(mails[0].tls && mails[0].authenticated);
    // An empty name would make the next check pass for nothing, because no file exists under it.
    ASSERT_FALSE(form->Run().LastAttachmentName.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(form->Run().LastAttachmentName)) << "the attachment's folder goes";
    TakeMessages();

    // Two reports into a batch file, cleared, loaded again and printed as a batch.
    Select(*form, {"EMPLIST", "EMPCODES"});
    form->AddButton->click();
    ASSERT_EQ(form->SelectedListView->topLevelItemCount(), 2);
    // The answer given to the file dialogs, both for the save here and for the load further down.
    fileAnswer_ = home_.filePath(QStringLiteral("monthly.mrb"));
    form->BatchSaveAsButton->click();
    EXPECT_TRUE(QFileInfo::exists(fileAnswer_)) << TakeMessages().join(" | ").toStdString();
    // The list must be seen empty before loading, so that the rows counted afterwards can have
    // come only from the batch file.
    form->ClearButton->click();
    EXPECT_EQ(form->SelectedListView->topLevelItemCount(), 0);
    EXPECT_FALSE(form->BatchPrintButton->isEnabled());
    form->BatchLoadButton->click();
    ASSERT_EQ(form->SelectedListView->topLevelItemCount(), 2);
    EXPECT_EQ(form->CurrentBatchFile, fileAnswer_);
    // EMPCODES comes first although Select was given EMPLIST first: the order of the names passed
    // does not decide the order of the rows.
    EXPECT_EQ(form->SelectedListView->topLevelItem(0)->text(0), "EMPCODES");
    EXPECT_EQ(form->SelectedListView->topLevelItem(1)->text(0), "EMPLIST");
    // Removed so that the text read at the end can only come from this batch.
    QFile::remove(printerFile);
    // The viewer's printer is pointed at a PDF file, so printing leaves something that can be read
    // back.
    viewer.mrwPreview->Printer().setOutputFormat(QPrinter::PdfFormat);
    viewer.mrwPreview->Printer().setOutputFileName(printerFile);
    form->BatchPrintButton->click();
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(form->Run().CurrentInterfaceMode, imBatch);
    // The run keeps the name of the report it handled last, here the second row's file.
    EXPECT_EQ(form->Run().ReportName, "emplist.mrw") << "both rows ran, the last one last";
    // Each row printed in turn on the same printer file: the last one's pages are there.
    EXPECT_TRUE(PdfText(printerFile).contains("Employer ACME")) << PdfText(printerFile).toStdString();

    // A fixed size keeps the picture's layout independent of how large the window opened.
    form->resize(900, 620);
    EXPECT_TRUE(form->grab().save(home_.filePath(QStringLiteral("report-manager.png"))));
}

// The cases share one row, so each starts from the number the previous one left, and their order
// matters.
TEST_F(ReportManagerRoad, CopiesOfASelectedRowAreCheckedAndKeptInTheReport) {
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"))) << messages_.join(" | ").toStdString();
    Main().PrinterControl->AlwaysUseDefaultPrinter = true;
    Main().PrinterControl->OnChoosePdfFile = [this](const QString&, const QString&) { return home_.filePath("printer.pdf"); };
    Item("StandardReports1")->trigger();
    Settle();
    auto* form = qobject_cast<TReportManagerForm*>(TFormUtility::GetForm(QStringLiteral("TReportManagerForm")));
    ASSERT_NE(form, nullptr);
    Select(*form, {"EMPLIST"});
    form->AddButton->click();
    ASSERT_EQ(form->SelectedListView->topLevelItemCount(), 1);
    // The Copies command works on the current row of the selected list, so one is made current
    // first.
    form->SelectedListView->setCurrentItem(form->SelectedListView->topLevelItem(0));
    TakeMessages();
    struct Case {
        const char* typed;
        const char* shown;
        int copies;
        QStringList messages;
    };
    // Starting from 1, "70000" is refused and 1 stays; "0" is accepted and stored; "two" is
    // refused and the 0 stays.
    for (const Case& c : {Case{"70000", "1", 1, {"\"70000\" is not a valid number of copies."}}, Case{"0", "0", 0, {}},
                          Case{"two", "0", 0, {"\"two\" is not a valid number of copies."}}}) {
        // The answer is queued before the command, which asks for it while it runs.
        TDialogTestHook::PushInput(QString::fromLatin1(c.typed));
        form->CopiesItem->trigger();
        QStringList shown = TakeMessages();
        // The prompt is recorded among the messages as well; without it, what remains is the
        // refusal, or nothing.
        shown.removeAll(QStringLiteral("Enter number of Copies:"));
        EXPECT_EQ(shown, c.messages) << c.typed;
        // The number is kept twice, in the row's column 3 and in the report's own item, and both
        // must agree after a refusal too.
        EXPECT_EQ(form->SelectedListView->topLevelItem(0)->text(3), c.shown) << c.typed;
        EXPECT_EQ(form->tvnReportControl1->ReportList().GetItemByName("EMPLIST")->Copies(), c.copies) << c.typed;
    }
}

}  // namespace

namespace {

// Edit of a report-writer report from the listing: the designer opens on it; a value is added on
// "&Query", a caption and a group laid out on "&Layout", "&Preview" shows the pages, and the file
// saved on closing is what the manager's Preview runs next.
TEST_F(ReportManagerRoad, ThePersonEditsAReportInTheDesignerAndPreviewsTheChange) {
    ASSERT_TRUE(Start(QStringLiteral("ADMIN1"), QStringLiteral("godwit-Ledger-5"))) << messages_.join(" | ").toStdString();
    TakeMessages();
    Main().PrinterControl->AlwaysUseDefaultPrinter = true;
    Main().PrinterControl->OnChoosePdfFile = [this](const QString&, const QString&) { return home_.filePath("printer.pdf"); };
    RebuildApplicationDataModel(Database().DatabaseName, Main().DataModelFileName(), true);
    // This is the file the listing row names, so the designer opens it and saves back to it.
    const QString file = Folder("custom") + "emplist.mrw";
    SaveEmployerReport(file, QStringLiteral("Employer"));
    Main().InitializeMarloxForm(false);
    auto* writer = dynamic_cast<TViewerReportWriter*>(&ReportWriter());
    ASSERT_NE(writer, nullptr);
    TMarlViewerForm& viewer = writer->Viewer();
    QStringList previewed;
    // Refills the list at each preview, so it holds the captions of the latest run. The cast
    // passes over objects that are not labels.
    viewer.Host.showModal = [&](QDialog&) {
        previewed.clear();
        for (int i = 0; i < viewer.mrwReport1.ObjectCount(); ++i)
            if (auto* label = dynamic_cast<TmpqLabel*>(viewer.mrwReport1.Object(i)))
                previewed << label->Caption;
    };

    Item("StandardReports1")->trigger();
    Settle();
    auto* form = qobject_cast<TReportManagerForm*>(TFormUtility::GetForm(QStringLiteral("TReportManagerForm")));
    ASSERT_NE(form, nullptr) << TakeMessages().join(" | ").toStdString();
    Select(*form, {"EMPLIST"});
    ASSERT_TRUE(form->EditButton->isEnabled());
    int designed = 0;
    // Confirmations get Yes and other boxes OK. The save question on closing depends on this, so
    // the handler is in place before the designer opens.
    TDialogTestHook::SetHandler([](const TDialogRequest& r) {
        return std::optional<TDialogAnswer>(TDialogAnswer{r.type == mtConfirmation ? mrYes : mrOk, {}});
    });
    // Registered before the Edit click, which stays inside the designer until the window closes;
    // this body runs during that time.
    modal_dialogs::WhenModal<TfrmMrwReportDialog>([&](TfrmMrwReportDialog* window) {
        ++designed;
        window->resize(900, 640);
        EXPECT_TRUE(window->grab().save(home_.filePath(QStringLiteral("report-designer-query.png"))));
        // "&Query": the employer's name joins the code.
        TmpqQueryEditor& editor = *window->mpqQueryEditor;
        // Query 0 is the one query SaveEmployerReport put into the file.
        TmpqQuery& step = *window->Report()->Query(0);
        const QString alias = step.Table(0)->TableAlias();
        TmpqTable* table = step.TableByAlias(alias);
        ASSERT_NE(table, nullptr);
        const int row = table->GetFieldAliasIndex(QStringLiteral("EMPLOYER_CODE"));
        ASSERT_GE(row, 0);
        editor.grdValuesDragDrop(QPoint(3, 3), alias, row + 1);
        // "&Layout": a group on the code, a caption changed, a label inserted.
        window->ShowPage(TfrmMrwReportDialog::PageLayout);
        TMrwLayout& layout = *window->mrwLayout;
        // Groups on the value named "Code". The saved file is searched for this very group further
        // down.
        EXPECT_GE(layout.AddSection(mrwGroup, mrwHeader, QStringLiteral("Code"), 30), 0) << TakeMessages().join(" | ").toStdString();
        EXPECT_TRUE(layout.EditCaptionByName(QStringLiteral("CodeLabel"), QStringLiteral("Employer code [Code]")));
        // The new label keeps its default caption, "Label", which the last preview looks for.
        window->InsertCommand(2);
        EXPECT_TRUE(window->grab().save(home_.filePath(QStringLiteral("report-designer-layout.png"))));
        window->ShowPage(TfrmMrwReportDialog::PageSQL);
        EXPECT_TRUE(window->memSQL->toPlainText().contains(QStringLiteral("EMPLOYER_CODE")));
        EXPECT_TRUE(window->grab().save(home_.filePath(QStringLiteral("report-designer-sql.png"))));
        window->ShowPage(TfrmMrwReportDialog::PagePreview);
        // The total comes from the preview itself: with one page the text reads "Page 1 of 1".
        EXPECT_EQ(window->mnuMain->labPage->text(),
                  QStringLiteral("Page 1 of ") + QString::number(window->mrwPreview->PageCount()));
        EXPECT_TRUE(window->grab().save(home_.filePath(QStringLiteral("report-designer-preview.png"))));
        // Has to come last: the Yes writes the file, and closing lets the Edit click return.
        window->close();  // asks to save: Yes
    });
    form->EditButton->click();
    EXPECT_EQ(designed, 1) << TakeMessages().join(" | ").toStdString();

    // The manager's Preview runs the saved file.
    TmrwReport saved;
    // Loaded into a separate report, so the checks see what reached the disk and not what the
    // window still holds.
    ASSERT_TRUE(saved.LoadFromFile(file));
    EXPECT_GE(saved.GetQueryCount(), 1);
    bool grouped = false;
    // A slot can be inactive, so a section counts only when it is active, is a group and groups on
    // "Code".
    for (int slot = 0; slot < saved.SectionCount(); ++slot)
        grouped = grouped || (saved.Section(slot)->IsActive && saved.Section(slot)->SectionType == mpqGroup &&
                              saved.Section(slot)->GroupField == u"Code");
    EXPECT_TRUE(grouped);
    Select(*form, {"EMPLIST"});
    form->PreviewButton->click();
    // Captions are collected as the label stores them, so "[Code]" is still there in brackets.
    EXPECT_TRUE(previewed.contains(QStringLiteral("Employer code [Code]"))) << previewed.join('|').toStdString();
    EXPECT_TRUE(previewed.contains(QStringLiteral("Label"))) << previewed.join('|').toStdString();
    form->close();
}

}  // namespace
