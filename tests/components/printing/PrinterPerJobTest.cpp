// The printer of each kind of job: which printer a job gets and with which settings, the fallback to
// the setup dialog, the PDF output, the web-server mode, the setup file and the settings file.
#include "components/printing/PrinterTestSupport.h"

#include "platform/printing/PrinterSetupFile.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/Field.h"
#include "platform/ini/IniFile.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// Follows a job from its type to the printer it ends up on, mostly through SetCurrentPrinter. A
// test stores records, sets the options that override them, makes the call, and then looks at the
// process's printer, its device mode and the debug log. The result true means that a real printer
// is ready; cancelled setups, PDF jobs and web-server mode give false. A TModalDriver either works
// the setup dialog or fails the test if one appears. Persistence is checked by making a second
// component on the same files.
class PrinterPerJobTest : public PrinterFixture {
protected:
    // Reads the file anew at each call, so a copy taken earlier does not contain later lines.
    QString Log() const { return ReadText(TtvnPrinter::DebugLogFilePath()); }
};

TEST_F(PrinterPerJobTest, RecordWhosePrinterIsGonePrintsOnDefaultPrinterWithItsPaperSettings) {
    auto printer = MakePrinter();
    StoreRecord(*printer, "Reports", "Gone Printer",
                {{"Orientation", 2}, {"PaperSize", 5}, {"Copies", 2}, {"PaperSource", kBinLower}});
    TtvnPrinter::SetDebugLogEnabled(true);
    // Closes the dialog as well as reporting it; otherwise a wrongly shown dialog would hang the
    // test instead of failing it.
    TModalDriver unexpected([](QDialog* d) {
        ADD_FAILURE() << "no dialog expected";
        d->reject();
    });

    // A missing printer is no failure: the job moves to the default printer and only the log tells
    // of it.
    EXPECT_TRUE(printer->SetCurrentPrinter("Reports", true));

    EXPECT_EQ(Printer().PrinterName(), "Office Laser");
    const QString log = Log();
    EXPECT_TRUE(log.contains("Set Current Printer: Job Type = Reports")) << log.toStdString();
    EXPECT_TRUE(log.contains("Printer : Gone Printer not found in list of current printers.")) << log.toStdString();
    // The paper settings of the record reach the printer; the bin is kept, and said not to be applied.
    QPrinter& qp = Printer().QtPrinter();
    EXPECT_TRUE(qp.pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::Legal)));
    EXPECT_EQ(qp.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(qp.copyCount(), 2);
    // The bin number stays in the device mode although Qt is not given it.
    EXPECT_EQ(Printer().DeviceMode()->DefaultSource, kBinLower);
    EXPECT_TRUE(Printer().NotApplied().contains("paper source 2"));
    EXPECT_TRUE(log.contains("Not applied on this system: ")) << log.toStdString();
    // The job type becomes the title of the print job.
    EXPECT_EQ(Printer().Title(), "Reports");
    EXPECT_EQ(unexpected.Count(), 0);
}

TEST_F(PrinterPerJobTest, RecordPrinterIsFoundIgnoringCase) {
    auto printer = MakePrinter();
    StoreRecord(*printer, "Checks", "dot matrix", {{"Orientation", 1}, {"PaperSize", 1}, {"Copies", 1}});
    TtvnPrinter::SetDebugLogEnabled(true);
    // Neither the printer's name nor the job type matches in case. This call accepts both, while
    // FieldByName finds a record only by its exact job type.
    EXPECT_TRUE(printer->SetCurrentPrinter("checks", true));
    EXPECT_EQ(Printer().PrinterName(), "Dot Matrix");
    // Indexes start at 0 with Office Laser, so Dot Matrix is 1.
    EXPECT_TRUE(Log().contains("Printer index being set to 1"));
}

TEST_F(PrinterPerJobTest, JobWithoutRecordShowsSetupDialogOnceAndCancelGivesFalse) {
    auto printer = MakePrinter();
    QString shownJob;
    TModalDriver driver([&](QDialog* dialog) {
        shownJob = dialog->findChild<QComboBox*>("JobTypeCombo")->currentText();
        dialog->findChild<QPushButton*>("CancelButton")->click();
    });

    EXPECT_FALSE(printer->SetCurrentPrinter("Form Letters", true));

    // The dialog is offered once; a cancel must not bring it up again.
    EXPECT_EQ(driver.Count(), 1);
    EXPECT_EQ(shownJob, "Form Letters");
    EXPECT_FALSE(printer->LocatePrinterRecord("Form Letters"));
    // Cancelling writes nothing, so not even an empty setup file is created.
    EXPECT_FALSE(QFileInfo::exists(SetupFile()));
}

TEST_F(PrinterPerJobTest, JobWithoutRecordPrintsOnPrinterChosenInSetupDialog) {
    auto printer = MakePrinter();
    TModalDriver driver([&](QDialog* dialog) {
        auto* combo = dialog->findChild<QComboBox*>("PrinterCombo");
        combo->setCurrentIndex(combo->findText("Label Writer"));
        dialog->findChild<QPushButton*>("OKButton")->click();
    });

    // No record exists yet. OK saves one, and the same call then goes on with the chosen printer,
    // so the caller need not ask again.
    EXPECT_TRUE(printer->SetCurrentPrinter("Batch Labels", true));

    EXPECT_EQ(driver.Count(), 1);
    EXPECT_EQ(Printer().PrinterName(), "Label Writer");
    auto reread = MakePrinter();
    EXPECT_EQ(reread->GetPrinterNameForJob("Batch Labels"), "Label Writer");
}

TEST_F(PrinterPerJobTest, PdfJobWritesPdfFile) {
    auto printer = MakePrinter();
    // False here means that no real printer was chosen, not that the job failed; a caller tells
    // the two apart with PdfOutput.
    EXPECT_FALSE(printer->SetCurrentPrinter("pdf", true));
    EXPECT_TRUE(Printer().PdfOutput());
    EXPECT_EQ(Printer().PrinterName(), "OstrivoPDF");
    // PDF output needs no setup, so the job leaves no record behind.
    EXPECT_FALSE(printer->LocatePrinterRecord("pdf"));

    const QString file = Path("letter.pdf");
    // The file name is set after the PDF output is selected and before the painter begins, which
    // opens the file.
    Printer().QtPrinter().setOutputFileName(file);
    QPainter painter;
    ASSERT_TRUE(painter.begin(&Printer().QtPrinter()));
    painter.drawText(100, 100, "Dues receipt");
    // Ending the painter completes the file; it also frees the printer for the real job further
    // down.
    painter.end();

    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
    pdf.close();
    const QString pdfinfo = QStandardPaths::findExecutable("pdfinfo");
    // A deeper check that is skipped on machines without the tool.
    if (!pdfinfo.isEmpty()) {
        QProcess info;
        info.start(pdfinfo, {file});
        ASSERT_TRUE(info.waitForFinished(10000));
        EXPECT_EQ(info.exitCode(), 0);
        // The word boundary keeps a count such as 12 from passing as 1.
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\b")));
    }

    // The next real job goes back to a printer.
    StoreRecord(*printer, "Reports", "Office Laser", {{"Orientation", 1}, {"PaperSize", 1}, {"Copies", 1}});
    EXPECT_TRUE(printer->SetCurrentPrinter("Reports", true));
    // Choosing a real printer has to end the PDF output, or the report would go into a file.
    EXPECT_FALSE(Printer().PdfOutput());
    EXPECT_EQ(Printer().PrinterName(), "Office Laser");
}

TEST_F(PrinterPerJobTest, WebServerArgumentLeavesPrintersAloneButPdfStillWorks) {
    // The mode comes from the program's arguments, so they are set before the component is made.
    TtvnPrinter::SetArguments({Path("Ostrivo"), "webserver"});
    auto printer = MakePrinter();
    // Label Writer is not the default printer, so a call that reset the selection would be
    // noticed.
    Printer().SetPrinterIndex(2);
    TModalDriver unexpected([](QDialog* d) {
        ADD_FAILURE() << "no dialog expected";
        d->reject();
    });

    // Reports has no record, which would normally bring up the setup dialog; in this mode the call
    // returns before that.
    EXPECT_FALSE(printer->SetCurrentPrinter("Reports", true));
    EXPECT_TRUE(TtvnPrinter::WebServerMode());
    EXPECT_EQ(Printer().PrinterName(), "Label Writer");

    // The PDF job type is recognised in capitals as well.
    EXPECT_FALSE(printer->SetCurrentPrinter("PDF", true));
    EXPECT_TRUE(Printer().PdfOutput());
}

TEST_F(PrinterPerJobTest, AnUnknownJobTypeRaisesAndNoPrinterButThePdfPrinterIsNeverSaidToBeNone) {
    auto printer = MakePrinter();
    try {
        // A type that is not in the list is a programming error and raises, whereas a known type
        // without a record leads to the setup dialog.
        printer->SetCurrentPrinter("Envelopes", true);
        FAIL() << "no exception";
    } catch (const EPrinterError& e) {
        EXPECT_EQ(e.Message(), "Unknown Job Type for printer (Envelopes)");
    }
    EXPECT_THROW(printer->GetPrinterNameForJob("Envelopes"), EPrinterError);
    EXPECT_THROW(printer->ShowSetupDialog("Envelopes", false), EPrinterError);

    // Without any printer but the PDF printer, a job with no printer of its own offers the setup
    // (which lists the PDF printer); cancelled, the job ends quietly: no job says there is no printer.
    SetPrinterSource(std::make_shared<TFakePrinterSource>());
    // Both values of the argument have to behave alike here: no exception, one dialog, result
    // false.
    for (const bool abortOnNoPrinters : {true, false}) {
        TModalDriver cancel([](QDialog* d) { d->reject(); });
        // Starts as true, so the check below shows that the call really returned false.
        bool result = true;
        EXPECT_NO_THROW(result = printer->SetCurrentPrinter("Reports", abortOnNoPrinters));
        EXPECT_FALSE(result);
        EXPECT_EQ(cancel.Count(), 1);
    }
}

TEST_F(PrinterPerJobTest, AlwaysSamePrinterMatchesRemoteSessionNameAndAppliesNoSettings) {
    // Placed between the fixture's printers with the name a shared printer has outside the remote
    // session.
    source_->Printers.insert(source_->Printers.begin() + 1,
                             FakePrinter("Front Desk Laser on OFFICE-PC", {kBinUpper}, kBinUpper, false));
    SetPrinterSource(source_);
    auto printer = MakePrinter();
    StoreRecord(*printer, "Reports", "Office Laser", {{"Orientation", 2}, {"PaperSize", 5}, {"Copies", 4}});
    printer->AlwaysUseSamePrinter = true;
    // The part in brackets changes with the session and is cut off. What remains, "Front Desk
    // Laser", is then found in the longer name "Front Desk Laser on OFFICE-PC".
    printer->DefaultPrinterName = "Front Desk Laser (REDIRECT 2)";
    TtvnPrinter::SetDebugLogEnabled(true);

    EXPECT_TRUE(printer->SetCurrentPrinter("Reports", true));

    EXPECT_EQ(Printer().PrinterName(), "Front Desk Laser on OFFICE-PC");
    // The stored landscape and four copies are not applied: with this option the printer keeps its
    // own settings.
    EXPECT_EQ(Printer().DeviceMode()->Orientation, kOrientationPortrait);
    EXPECT_EQ(Printer().DeviceMode()->Copies, 1);
    const QString log = Log();
    EXPECT_TRUE(log.contains("Partial Printer name = Front Desk Laser")) << log.toStdString();
    EXPECT_FALSE(log.contains("Setting printer properties"));

    // Nothing matching: no printer is chosen, and the setup dialog is offered once.
    printer->DefaultPrinterName = "Basement Printer";
    TModalDriver driver([](QDialog* d) { d->findChild<QPushButton*>("CancelButton")->click(); });
    // The record still names a printer that exists, but the option does not fall back to it.
    EXPECT_FALSE(printer->SetCurrentPrinter("Reports", true));
    EXPECT_EQ(driver.Count(), 1);
}

TEST_F(PrinterPerJobTest, AlwaysDefaultPrinterUsesTheJobsOwnPaperSettings) {
    auto printer = MakePrinter();
    StoreRecord(*printer, "Reports", "Dot Matrix", {{"Orientation", 1}, {"PaperSize", 1}, {"Copies", 2}});
    StoreRecord(*printer, "Checks", "Dot Matrix", {{"Orientation", 2}, {"PaperSize", 5}, {"Copies", 1}});
    printer->AlwaysUseDefaultPrinter = true;
    // Taking the current record by mistake would give landscape and one copy, where Reports has
    // portrait and two.
    ASSERT_TRUE(printer->LocatePrinterRecord("Checks"));  // the data set rests on another job's record

    EXPECT_TRUE(printer->SetCurrentPrinter("Reports", true));
    // Only the printer's name in the record is overridden; paper, orientation and copies still
    // come from it.
    EXPECT_EQ(Printer().PrinterName(), "Office Laser");
    EXPECT_EQ(Printer().DeviceMode()->Orientation, kOrientationPortrait);
    EXPECT_EQ(Printer().DeviceMode()->Copies, 2);

    // A job never set up prints on the default printer with the driver's defaults, without a dialog.
    TModalDriver unexpected([](QDialog* d) {
        ADD_FAILURE() << "no dialog expected";
        d->reject();
    });
    EXPECT_TRUE(printer->SetCurrentPrinter("Form Letters", true));
    // The two copies of the previous job must not carry over to one without a record.
    EXPECT_EQ(Printer().DeviceMode()->Copies, 1);
    EXPECT_EQ(Printer().DeviceMode()->PaperSize, 1);
    EXPECT_EQ(unexpected.Count(), 0);
}

// A stored orientation and duplex mode on a printer, and the duplex value its device mode should
// end up with.
struct DuplexCase {
    const char* printer;
    int orientation;
    int duplexMode;
    int expectedDuplex;
};

TEST_F(PrinterPerJobTest, DuplexTurnsOnTheEdgeThatFitsTheOrientation) {
    // A stored 2 means duplex and is turned to suit the page: horizontal for landscape (2),
    // vertical for portrait (1). A stored 1 or 0 gives simplex.
    const DuplexCase cases[] = {
        {"Office Laser", 2, 2, kDuplexHorizontal},
        {"Office Laser", 1, 2, kDuplexVertical},
        {"Office Laser", 2, 1, kDuplexSimplex},
        {"Office Laser", 1, 0, kDuplexSimplex},
        {"Dot Matrix", 2, 2, kDuplexSimplex},  // no duplex: left as the driver has it
    };
    for (const DuplexCase& c : cases) {
        auto printer = MakePrinter();
        StoreRecord(*printer, "Reports", c.printer,
                    {{"Orientation", c.orientation}, {"PaperSize", 1}, {"Copies", 1}, {"DuplexMode", c.duplexMode}});
        ASSERT_TRUE(printer->SetCurrentPrinter("Reports", true)) << c.printer;
        EXPECT_EQ(Printer().DeviceMode()->Duplex, c.expectedDuplex)
            << c.printer << " orientation " << c.orientation << " duplex " << c.duplexMode;
        // Tells simplex that was set from simplex left untouched: the flag is present only if the
        // value was written, which happens on the laser alone.
        EXPECT_EQ(bool(Printer().DeviceMode()->Fields & dmfDuplex), QString(c.printer) == "Office Laser");
    }
}

TEST_F(PrinterPerJobTest, JobStillPrintingAsksAndCancelAbortsSilently) {
    auto printer = MakePrinter();
    StoreRecord(*printer, "Reports", "Office Laser", {{"Orientation", 1}, {"PaperSize", 1}, {"Copies", 1}});
    // An open painter on the PDF output stands in for a job that is still printing, without
    // needing a real printer.
    Printer().SelectPdfOutput();
    Printer().QtPrinter().setOutputFileName(Path("busy.pdf"));
    QPainter painter;
    ASSERT_TRUE(painter.begin(&Printer().QtPrinter()));
    // Retry finds the painter still active, so the question comes a second time; cancel then ends
    // it with EAbort, which carries no message to the user.
    TDialogTestHook::Push(mrRetry);
    TDialogTestHook::Push(mrCancel);

    EXPECT_THROW(printer->SetCurrentPrinter("Reports", true), EAbort);
    // Has to come before the last call, which would otherwise meet the same busy printer and ask
    // again.
    painter.end();

    ASSERT_EQ(TDialogTestHook::Shown().size(), 2u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.startsWith("A prior print job is currently printing."));
    EXPECT_EQ(TDialogTestHook::Shown()[0].type, mtWarning);
    EXPECT_TRUE(printer->SetCurrentPrinter("Reports", true));
}

TEST_F(PrinterPerJobTest, DefaultPrinterThatCannotBeReadIsReplacedAtStartUp) {
    // Put in front, so the broken printer has index 0 and the others move up by one.
    source_->Printers.insert(source_->Printers.begin(), FakePrinter("Broken Printer", {}, 0, false));
    source_->Broken = {"Broken Printer"};
    source_->Default = "Broken Printer";
    SetPrinterSource(source_);
    TtvnPrinter::SetDebugLogEnabled(true);

    // Static, so it can run at start-up before a component exists.
    TtvnPrinter::SetCurrentPrinterToSomethingLegalEx();

    EXPECT_EQ(Printer().PrinterName(), "Office Laser");
    const QString log = Log();
    // The fixture's three printers and the broken one.
    EXPECT_TRUE(log.contains("There are 4 printers in list")) << log.toStdString();
    EXPECT_TRUE(log.contains("Problem with current printer")) << log.toStdString();
    EXPECT_TRUE(log.contains("Exception during fishing expedition: Printer index not valid")) << log.toStdString();
    // The search goes through the list in order: index 0 raises and is logged, index 1 is Office
    // Laser and is kept.
    EXPECT_TRUE(log.contains("Found valid printer at printerindex: 1")) << log.toStdString();
}

TEST_F(PrinterPerJobTest, SetupFileKeepsEveryValueAcrossRuns) {
    {
        // The inner block destroys this component before the next one is made, so the values below
        // can come only from the file.
        auto printer = MakePrinter();
        // The text has blanks at both ends and quotes inside, which a plain ini value would lose
        // or confuse; the offsets need four decimals.
        StoreRecord(*printer, "Individual Official Receipts", "Dot Matrix",
                    {{"Orientation", 1}, {"PaperSize", 257}, {"Top", 0.8125}, {"Left", 1.875},
                     {"Text1", " Roman 10cpi \"draft\" "}, {"Font", 10}, {"Integer1", 1}});
        printer->SetPrinterNameForJob("Reports", "Office Laser");
    }
    auto printer = MakePrinter();
    EXPECT_EQ(printer->PrinterCDS().RecordCount(), 2);
    // Records loaded from the file do not count as changes, so a component that has just started
    // has nothing to save.
    EXPECT_EQ(printer->PrinterCDS().ChangeCount(), 0);
    EXPECT_EQ(printer->GetPrinterNameForJob("Individual Official Receipts"), "Dot Matrix");
    EXPECT_DOUBLE_EQ(printer->FieldByName("Individual Official Receipts", "Top")->AsFloat(), 0.8125);
    EXPECT_DOUBLE_EQ(printer->FieldByName("Individual Official Receipts", "Left")->AsFloat(), 1.875);
    EXPECT_EQ(printer->GetFontName("Individual Official Receipts"), " Roman 10cpi \"draft\" ");
    EXPECT_EQ(printer->GetFontSize("Individual Official Receipts"), 10);
    EXPECT_EQ(printer->GetFieldValue("Individual Official Receipts", "Integer1"), "1");
    // A field that was never set stays null and does not come back as 0.
    EXPECT_TRUE(printer->FieldByName("Individual Official Receipts", "Copies")->IsNull());
    EXPECT_EQ(printer->GetFontSize("Reports"), 0);
    EXPECT_EQ(printer->FieldByName("Reports", "Integer1")->AsInteger(), 0);  // every new record
    // Records are found by their exact job type.
    EXPECT_EQ(printer->FieldByName("reports", "PrinterName"), nullptr);
    // Where FieldByName gives null for a missing record, GetFieldValue raises, and it does so for
    // an unknown field too.
    EXPECT_THROW(printer->GetFieldValue("reports", "PrinterName"), EPrinterError);
    EXPECT_THROW(printer->GetFieldValue("Reports", "NoSuchField"), EPrinterError);
}

TEST_F(PrinterPerJobTest, MissingSetupFileStartsEmptyWithoutMessage) {
    auto printer = MakePrinter();
    EXPECT_EQ(printer->PrinterCDS().RecordCount(), 0);
    // The first run has no file; the data set is nevertheless open and ready for records.
    EXPECT_TRUE(printer->PrinterCDS().Active());
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    EXPECT_EQ(printer->SetupFilePath(), SetupFile());
}

TEST_F(PrinterPerJobTest, UnreadableSetupFileIsReportedAndKeptAside) {
    // The length is given because the data begins with a zero byte, where an ordinary C string
    // would end.
    const QByteArray garbage("\x00\x01binary setup of another program", 33);
    {
        QFile file(SetupFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    // Queued before the component is made, so that the message has its answer when the file is
    // read.
    TDialogTestHook::Push(mrOk);
    auto printer = MakePrinter();

    EXPECT_EQ(printer->PrinterCDS().RecordCount(), 0);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    const TDialogRequest& shown = TDialogTestHook::Shown()[0];
    EXPECT_EQ(shown.type, mtError);
    EXPECT_TRUE(shown.text.startsWith("The printer configuration file could not be read.\nThe error was: "))
        << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains("You will have to make new printer configurations."));
    // The file is moved aside under another name, so a later save cannot overwrite what it held.
    EXPECT_FALSE(QFileInfo::exists(SetupFile()));
    QFile kept(SetupFile() + ".unreadable");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), garbage);
    EXPECT_TRUE(shown.text.contains(kept.fileName()));

    // A bad value in an otherwise good file is unreadable too.
    TIniFile(Path("bad.cds")).WriteString("Printer Setup", "Format", "1");
    TIniFile(Path("bad.cds")).WriteString("Printer Setup", "Records", "1");
    TIniFile(Path("bad.cds")).WriteString("Record 1", "JobType", "\"Reports\"");
    // Copies is a number, so "two" cannot be converted, although the heading and the job type of
    // the record are fine.
    TIniFile(Path("bad.cds")).WriteString("Record 1", "Copies", "two");
    TClientDataSet cds;
    // The fields have to be defined before CreateDataSet, which builds the data set from them.
    DefinePrinterSetupFields(cds.FieldDefs());
    cds.CreateDataSet();
    EXPECT_THROW(LoadPrinterSetupFile(cds, Path("bad.cds")), EPrinterSetupFileError);
    // The load is all or nothing: the record whose job type had already been readable is not left
    // behind.
    EXPECT_EQ(cds.RecordCount(), 0);
}

TEST_F(PrinterPerJobTest, IllegalSetupFolderFallsBackToProgramFolder) {
    auto printer = MakePrinter();
    printer->SetDirectoryName(Path("no such folder"));
    TDialogTestHook::Push(mrOk);
    // Asking for the data set is the step that needs the folder, so the answer to the message is
    // queued just before it.
    printer->PrinterCDS();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              "Illegal folder name \"" + Path("no such folder") + "/\" for Print Setup file.");
    // After the message the path points to the usual file, so work can continue.
    EXPECT_EQ(printer->SetupFilePath(), SetupFile());
}

TEST_F(PrinterPerJobTest, AlwaysUseDefaultIsReadOnlyFromExactTrue) {
    // The comparison is exact: "True" and "1" count as off, just like an empty value.
    const std::pair<const char*, bool> cases[] = {{"TRUE", true}, {"True", false}, {"1", false}, {"", false}};
    for (const auto& [text, expected] : cases) {
        // Written before the component is made, since it takes its options from this file when it
        // starts.
        TIniFile ini(TtvnPrinter::SettingsFilePath());
        ini.WriteString("tvnPrintDlg\\cbAlwaysUseDefault", "Checked", text);
        ini.WriteString("tvnPrintDlg\\InvisiblePrinterLabel", "Caption", "Dot Matrix");
        auto printer = MakePrinter();
        EXPECT_EQ(printer->AlwaysUseDefaultPrinter, expected) << text;
        EXPECT_EQ(printer->DefaultPrinterName, "Dot Matrix");
    }
    // Without the file the option is off and there is no printer name.
    QFile::remove(TtvnPrinter::SettingsFilePath());
    auto printer = MakePrinter();
    EXPECT_FALSE(printer->AlwaysUseDefaultPrinter);
    EXPECT_TRUE(printer->DefaultPrinterName.isEmpty());
}

TEST_F(PrinterPerJobTest, DebugLogLinesCarryDateAndTime) {
    // Logged while the switch is off, so the line is dropped and not held back for later.
    TtvnPrinter::LogDebug("before the switch");
    TtvnPrinter::SetDebugLogEnabled(true);
    TtvnPrinter::LogDebug("after the switch");
    EXPECT_EQ(TtvnPrinter::DebugLogFilePath(), Path("Ostrivo_print_debug.txt"));
    const QString log = Log();
    EXPECT_FALSE(log.contains("before the switch"));
    // Anchored at both ends, so the log has to consist of this one line with its date, time and
    // line end.
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d after the switch\\n$").match(log).hasMatch())
        << log.toStdString();
}

}  // namespace
