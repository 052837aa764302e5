// The "Printer Setup" dialog as real widgets: the defaults it fills for a job without setup, the
// panels each job type shows, changing the printer, "Copy to All", "Default" and "Always Use".
#include "components/printing/PrinterTestSupport.h"

#include "components/printing/tvnPrintDlg.h"
#include "platform/data/Field.h"
#include "platform/ini/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

namespace {

// Checks that the dialog's widgets, the component's data set and what a later run reads from the
// setup file agree. Some tests prepare the dialog by hand and never show it, so the record being
// edited can be inspected while still unposted. Others go through ShowSetupDialog, where a
// TModalDriver works the widgets and closes the dialog. Where saving matters, a second component
// from MakePrinter reads the result, since the first one still has its data in memory. A test that
// changes source_, the faked printer list, passes it to SetPrinterSource again before making the
// component.
class PrintSetupDialogTest : public PrinterFixture {
protected:
    // The dialog as ShowSetupDialog hands it the component, before and after preparing it, without
    // its modal loop.
    static std::unique_ptr<TtvnPrintDlg> Make(TtvnPrinter& printer) {
        auto dialog = std::make_unique<TtvnPrintDlg>();
        // The dialog only borrows the list, the helper and the component, so the printer has to
        // outlive it; the tests declare the printer first for that reason.
        dialog->PrinterList = &printer.PrinterList();
        dialog->PrinterHelper = &printer.PrinterHelper();
        dialog->PrinterComponent = &printer;
        // Binding the component's own data set lets Value see the dialog's edits before they are
        // posted.
        dialog->PrinterDS.SetDataSet(&printer.PrinterCDS());
        return dialog;
    }
    static std::unique_ptr<TtvnPrintDlg> Prepared(TtvnPrinter& printer, const QString& jobType) {
        auto dialog = Make(printer);
        dialog->PrepareDialog(printer.PrinterList().ItemByName(jobType));
        return dialog;
    }
    // Reads the record the data set currently rests on, including one that is still being
    // inserted; the overload with a job type looks the record up instead.
    static QVariant Value(TtvnPrinter& printer, const char* field) {
        return printer.PrinterCDS().FieldByName(QString::fromLatin1(field))->Value();
    }
    static QVariant Value(TtvnPrinter& printer, const QString& jobType, const char* field) {
        TField* f = printer.FieldByName(jobType, QString::fromLatin1(field));
        // A missing record gives a marker text, so that it cannot be mistaken for a record whose
        // field is empty.
        return f ? f->Value() : QVariant(QStringLiteral("<no record>"));
    }
    // Finds a widget by its object name, for dialogs a test sees only as a QDialog. A missing
    // widget is recorded as a failure under its name and comes back as null.
    template <class T>
    static T* Child(QDialog* dialog, const char* name) {
        T* child = dialog->findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
};

// One printer with its paper bins, the bin its driver has selected, and the paper source a new
// record should get.
struct BinCase {
    QList<int> bins;
    int current;
    QVariant expected;  // invalid: PaperSource stays empty
};

TEST_F(PrintSetupDialogTest, DefaultsForAJobWithoutSetupComeFromTheDefaultPrinter) {
    // The current bin is kept if the printer lists it (15 of 1, 7, 15). Otherwise 7 is taken where
    // listed (current 4 gives 7), and failing that the first bin (1, 2 gives 1; 3, 5 gives 3). A
    // printer without bins leaves the field empty.
    const BinCase cases[] = {
        {{1, 7, 15}, 15, 15}, {{1, 7, 15}, 4, 7}, {{1, 2}, 4, 1}, {{3, 5}, 4, 3}, {{5}, 4, 5}, {{}, 0, QVariant()},
    };
    for (const BinCase& c : cases) {
        // Replaces the first printer of the list, which is the default one; the component is made
        // only after the new source is set, so it meets the changed bins.
        source_->Printers.front() = FakePrinter("Office Laser", c.bins, c.current, true);
        SetPrinterSource(source_);
        auto printer = MakePrinter();
        auto dialog = Prepared(*printer, "Reports");

        TClientDataSet& cds = printer->PrinterCDS();
        // The defaults sit in a record that is inserted but not posted, which is why they can be
        // read here and still vanish on cancel.
        EXPECT_EQ(cds.State(), dsInsert);
        EXPECT_EQ(Value(*printer, "JobType"), "Reports");
        EXPECT_EQ(Value(*printer, "PrinterName"), "Office Laser");
        EXPECT_EQ(Value(*printer, "PaperSource"), c.expected) << "current bin " << c.current;
        EXPECT_EQ(Value(*printer, "Orientation"), kOrientationPortrait);
        EXPECT_EQ(Value(*printer, "PaperSize"), 1);
        EXPECT_EQ(Value(*printer, "DuplexMode"), kDuplexSimplex);
        // The record gets the resolution figure itself, not the position 1 at which the helper
        // lists "600 by 600"; the combo still has to find the matching entry.
        EXPECT_EQ(Value(*printer, "ResolutionMode"), 600);
        EXPECT_EQ(Value(*printer, "Copies"), 1);
        EXPECT_EQ(Value(*printer, "Integer1"), 0);
        EXPECT_EQ(Value(*printer, "Top"), 0.0);
        // The controls show the record.
        EXPECT_EQ(dialog->PrinterCombo->currentText(), "Office Laser");
        EXPECT_EQ(dialog->PaperSourceCombo->currentData(), c.expected);
        EXPECT_EQ(dialog->PaperSizeCombo->currentText(), QPageSize(QPageSize::Letter).name());
        EXPECT_TRUE(dialog->PortraitRadio->isChecked());
        EXPECT_EQ(dialog->ResolutionCombo->currentText(), "600 by 600");
        dialog->reject();
        // Cancelling drops the inserted record, so opening the dialog for a new job and leaving it
        // adds nothing.
        EXPECT_EQ(cds.RecordCount(), 0);
    }
}

// A printer, an optional replacement for its font list, and the font and paper source the dialog
// should propose.
struct FontCase {
    const char* printer;
    QStringList fonts;  // empty: the printer's own
    const char* expectedName;
    QVariant expectedSource;
};

TEST_F(PrintSetupDialogTest, FontDefaultsFollowTheTractorFeed) {
    // The tractor-fed printer gets its own "Roman 10cpi" and the tractor bin. The laser gets Arial
    // if it offers it, otherwise the first font it lists, here Helvetica.
    const FontCase cases[] = {
        {"Dot Matrix", {}, "Roman 10cpi", kBinTractor},
        {"Office Laser", {}, "Arial", kBinAutomatic},
        {"Office Laser", {"Helvetica", "Courier"}, "Helvetica", kBinAutomatic},  // Arial not offered
    };
    for (const FontCase& c : cases) {
        if (!c.fonts.isEmpty()) {
            // The change stays in source_ for the following rounds, so the case with replaced
            // fonts has to come after the one that expects the laser's own fonts.
            source_->Find(c.printer)->Fonts = c.fonts;
            SetPrinterSource(source_);
        }
        auto printer = MakePrinter();
        // ShowFont has to be on before PrepareDialog reads the list item, or the font panel
        // checked below would not be there.
        printer->PrinterList().ItemByName("Checks")->ShowFont = true;
        // The record names a printer that does not exist, so the dialog has to put the printer
        // selected below in its place.
        printer->SetPrinterNameForJob("Checks", "Uninstalled Printer");
        auto dialog = Make(*printer);
        // Done between Make and PrepareDialog, because the defaults are taken from the printer
        // that is current while the dialog is prepared. The name must be in the list: indexOf
        // gives -1 for an unknown one.
        dialog->PrivatePrinter().SetPrinterIndex(int(Printer().Printers().indexOf(c.printer)));
        dialog->PrepareDialog(printer->PrinterList().ItemByName("Checks"));

        EXPECT_EQ(Value(*printer, "PrinterName"), c.printer);
        EXPECT_EQ(Value(*printer, "Text1"), c.expectedName) << c.printer;
        EXPECT_EQ(Value(*printer, "Font"), 10);
        EXPECT_EQ(Value(*printer, "PaperSource"), c.expectedSource);
        EXPECT_FALSE(dialog->FontPanel->isHidden());
        EXPECT_EQ(dialog->FontNameCombo->currentText(), c.expectedName);
        EXPECT_EQ(dialog->FontSizeSpin->value(), 10);
        dialog->reject();
    }
}

// A job type on a printer, and whether each panel should be visible.
struct PanelCase {
    const char* jobType;
    const char* printer;
    bool orientation, copies, duplex, adjust, test;
};

TEST_F(PrintSetupDialogTest, PanelsFollowTheJobTypeAndWhatThePrinterCanDo) {
    // Duplex needs both sides to agree: Reports shows it on the laser but not on the label
    // printer, and the individual receipts hide it even on the laser. The other panels depend on
    // the job type in these rows.
    const PanelCase cases[] = {
        {"Individual Official Receipts", "Office Laser", false, true, false, true, true},
        {"Reports", "Office Laser", true, true, true, false, false},
        {"Reports", "Label Writer", true, true, false, false, false},
        {"Form Letters", "Office Laser", true, false, false, false, false},
        {"Batch Official Receipts", "Office Laser", false, false, true, true, true},
    };
    for (const PanelCase& c : cases) {
        auto printer = MakePrinter();
        // Gives the job a record, so the dialog opens with that printer and not with the default
        // one.
        printer->SetPrinterNameForJob(c.jobType, c.printer);
        auto dialog = Prepared(*printer, c.jobType);
        const std::string label = std::string(c.jobType) + " on " + c.printer;
        EXPECT_EQ(dialog->PrinterCombo->currentText(), c.printer) << label;
        // isHidden is used because the dialog is never shown: isVisible would be false for a panel
        // that is merely waiting for its parent.
        EXPECT_EQ(!dialog->OrientationPanel->isHidden(), c.orientation) << label;
        EXPECT_EQ(!dialog->CopiesPanel->isHidden(), c.copies) << label;
        // The row shared by orientation and copies goes away only when both are hidden, as for the
        // batch receipts; one of them is enough to keep it.
        EXPECT_EQ(!dialog->OrientationCopiesRow->isHidden(), c.orientation || c.copies) << label;
        EXPECT_EQ(!dialog->DuplexPanel->isHidden(), c.duplex) << label;
        EXPECT_EQ(!dialog->AdjustGroup->isHidden(), c.adjust) << label;
        EXPECT_EQ(!dialog->TestPrintButton->isHidden(), c.test) << label;
        EXPECT_FALSE(dialog->PaperRow->isHidden()) << label;
        EXPECT_TRUE(dialog->FontPanel->isHidden()) << label;
        if (c.copies) {
            EXPECT_EQ(dialog->CopiesSpin->maximum(), 99);
        }
        dialog->reject();
    }
    auto printer = MakePrinter();
    TtvnPrinterListItem& bare = printer->PrinterList().Add();
    bare.JobType = "Bare";
    // Paper source and paper size share one row, so both are switched off to make the row
    // disappear.
    bare.ShowSource = bare.ShowSize = false;
    auto dialog = Prepared(*printer, "Bare");
    EXPECT_TRUE(dialog->PaperRow->isHidden());
    dialog->reject();
}

TEST_F(PrintSetupDialogTest, ChosenPrinterStaysCurrentAfterCancel) {
    auto printer = MakePrinter();
    printer->SetPrinterNameForJob("Reports", "Office Laser");
    QString paperSizes;
    // ShowSetupDialog does not return until the dialog closes. The driver therefore has to exist
    // before the call, and its callback has to end by closing the dialog.
    TModalDriver driver([&](QDialog* dialog) {
        auto* combo = Child<QComboBox>(dialog, "PrinterCombo");
        combo->setCurrentIndex(combo->findText("Label Writer"));
        // Choosing a printer changes the process's current printer at once, not on OK.
        EXPECT_EQ(Printer().PrinterName(), "Label Writer");
        // The lists are refilled for the chosen printer; this one has no bins, so nothing of the
        // laser's may remain.
        EXPECT_EQ(Child<QComboBox>(dialog, "PaperSourceCombo")->count(), 0);
        EXPECT_TRUE(Child<QGroupBox>(dialog, "DuplexPanel")->isHidden());
        Child<QPushButton>(dialog, "CancelButton")->click();
    });
    printer->ShowSetupDialog("Reports", false);
    EXPECT_EQ(driver.Count(), 1);
    // Cancel discards the record's changes but does not put the former printer back.
    EXPECT_EQ(Printer().PrinterName(), "Label Writer");
    EXPECT_EQ(printer->GetPrinterNameForJob("Reports"), "Office Laser");
    // Read by a new component, so this is the value in the setup file.
    EXPECT_EQ(MakePrinter()->GetPrinterNameForJob("Reports"), "Office Laser");
}

TEST_F(PrintSetupDialogTest, OkSavesTheEditsOfEveryJobShown) {
    auto printer = MakePrinter();
    TModalDriver driver([&](QDialog* dialog) {
        // These three edits belong to Reports and have to be made before the job type changes
        // below, since the controls then show another record.
        Child<QRadioButton>(dialog, "LandscapeRadio")->setChecked(true);
        Child<QSpinBox>(dialog, "CopiesSpin")->setValue(3);
        Child<QCheckBox>(dialog, "DuplexCheck")->setChecked(true);
        auto* jobs = Child<QComboBox>(dialog, "JobTypeCombo");
        jobs->setCurrentIndex(jobs->findText("Checks"));  // posts Reports, shows Checks
        auto* combo = Child<QComboBox>(dialog, "PrinterCombo");
        // The printer comes before the paper source: changing it refills the source list, and a
        // bin picked earlier would be lost.
        combo->setCurrentIndex(combo->findText("Dot Matrix"));
        auto* source = Child<QComboBox>(dialog, "PaperSourceCombo");
        // Found by the bin number stored with the entry, not by its text.
        source->setCurrentIndex(source->findData(kBinManual));
        Child<QPushButton>(dialog, "OKButton")->click();
    });
    printer->ShowSetupDialog("Reports", false);
    ASSERT_EQ(driver.Count(), 1);

    auto reread = MakePrinter();
    EXPECT_EQ(Value(*reread, "Reports", "Orientation"), kOrientationLandscape);
    EXPECT_EQ(Value(*reread, "Reports", "Copies"), 3);
    // The check box stores the vertical value even for this landscape job; the edge that suits the
    // orientation is chosen when the job is printed.
    EXPECT_EQ(Value(*reread, "Reports", "DuplexMode"), kDuplexVertical);
    EXPECT_EQ(Value(*reread, "Reports", "PrinterName"), "Office Laser");
    EXPECT_EQ(Value(*reread, "Checks", "PrinterName"), "Dot Matrix");
    EXPECT_EQ(Value(*reread, "Checks", "PaperSource"), kBinManual);
    // Just the two jobs that were shown have records; visiting the dialog creates none for the
    // other job types.
    EXPECT_EQ(reread->PrinterCDS().RecordCount(), 2);
}

TEST_F(PrintSetupDialogTest, CopyToAllCopiesOnlyWhatEachJobTypeShows) {
    auto printer = MakePrinter();
    // A record of a job type that is no longer in the list disappears with the copy.
    printer->PrinterList().Add().JobType = "Old Job";
    printer->SetPrinterNameForJob("Old Job", "Label Writer");
    // The new type was added at the end, so deleting the last item removes it from the list and
    // leaves its record behind.
    printer->PrinterList().Delete(printer->PrinterList().Count() - 1);
    // The values differ from the defaults of a new record, so a copied field can be told from one
    // that was merely filled in.
    StoreRecord(*printer, "Reports", "Office Laser",
                {{"Orientation", 2}, {"PaperSize", 5}, {"PaperSource", kBinLower}, {"Copies", 3},
                 {"DuplexMode", 2}, {"ResolutionMode", 1}, {"Top", 0.5}, {"Text2", "spare"}});

    TModalDriver driver([&](QDialog* dialog) {
        EXPECT_FALSE(Child<QPushButton>(dialog, "CopyToAllButton")->isHidden());
        // Answers are used in the order they are pushed and have to be waiting before the click,
        // which opens both message boxes before it returns.
        TDialogTestHook::Push(mrYes);  // the question
        TDialogTestHook::Push(mrOk);   // "Printer setup was copied"
        Child<QPushButton>(dialog, "CopyToAllButton")->click();
        // The copy walks through other records, yet the dialog has to end up on the job it started
        // from.
        EXPECT_EQ(Child<QComboBox>(dialog, "JobTypeCombo")->currentText(), "Reports");
        Child<QPushButton>(dialog, "OKButton")->click();
    });
    printer->ShowSetupDialog("Reports", true);
    ASSERT_EQ(driver.Count(), 1);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 2u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, "You are about to copy this printer setting to all job types. Continue?");
    EXPECT_EQ(TDialogTestHook::Shown()[1].text, "Printer setup was copied");

    auto reread = MakePrinter();
    // One record for each job type in the list; the one for "Old Job" is not among them.
    EXPECT_EQ(reread->PrinterCDS().RecordCount(), 14);
    EXPECT_FALSE(reread->LocatePrinterRecord("Old Job"));
    for (int i = 0; i < reread->PrinterList().Count(); ++i) {
        const TtvnPrinterListItem& item = reread->PrinterList().Items(i);
        const QString job = item.JobType;
        EXPECT_EQ(Value(*reread, job, "PrinterName"), "Office Laser") << job.toStdString();
        // The offset and the spare text reach job types whether or not they have a panel for them;
        // Reports itself has no adjust group.
        EXPECT_EQ(Value(*reread, job, "Top"), 0.5) << job.toStdString();
        EXPECT_EQ(Value(*reread, job, "Text2"), "spare") << job.toStdString();
        // A field the job type does not show stays empty, rather than getting the copied value or
        // a default.
        EXPECT_EQ(Value(*reread, job, "Copies"), item.ShowCopies ? QVariant(3) : QVariant()) << job.toStdString();
        EXPECT_EQ(Value(*reread, job, "Orientation"), item.ShowOrientation ? QVariant(2) : QVariant())
            << job.toStdString();
        EXPECT_EQ(Value(*reread, job, "DuplexMode"), item.ShowDuplex ? QVariant(2) : QVariant()) << job.toStdString();
        EXPECT_EQ(Value(*reread, job, "PaperSize"), 5) << job.toStdString();
        EXPECT_EQ(Value(*reread, job, "PaperSource"), kBinLower) << job.toStdString();
    }
    // Names one job type without copies outright, so the loop's check cannot be satisfied merely
    // because ShowCopies is on everywhere.
    EXPECT_FALSE(Value(*reread, "Batch Labels", "Copies").isValid());
}

TEST_F(PrintSetupDialogTest, CopyToAllAnsweredWithCancelChangesNothing) {
    auto printer = MakePrinter();
    StoreRecord(*printer, "Reports", "Office Laser", {{"Copies", 3}});
    auto dialog = Prepared(*printer, "Reports");
    // One answer is enough, as the notice that the setup was copied comes only after a yes.
    TDialogTestHook::Push(mrCancel);
    dialog->CopyToAll();
    EXPECT_EQ(printer->PrinterCDS().RecordCount(), 1);
    dialog->reject();
}

TEST_F(PrintSetupDialogTest, DefaultButtonAsksTheOwnerOrClearsTheOffsets) {
    auto printer = MakePrinter();
    StoreRecord(*printer, "Individual Official Receipts", "Office Laser", {{"Top", 1.5}, {"Left", 2.5}});
    auto dialog = Prepared(*printer, "Individual Official Receipts");
    // No handler is set yet, so this click takes the path that puts the offsets to zero, from 1.5
    // for Top.
    dialog->DefaultButton->click();
    EXPECT_EQ(Value(*printer, "Top"), 0.0);
    EXPECT_EQ(dialog->TopEdit->text(), "0.00");

    QString seenJob;
    // With a handler the button leaves the values to the owner, who writes straight into the
    // fields of the record being edited.
    printer->OnDefaultAdjust = [&](const QString& job, TField* top, TField* left, TtvnPrinterListItem* item,
                                   TClientDataSet* cds) {
        seenJob = job;
        EXPECT_EQ(item, printer->PrinterList().ItemByName(job));
        EXPECT_EQ(cds, &printer->PrinterCDS());
        // Chosen to show the rounding to two decimals: 0.8125 appears as 0.81, and 1.875, exactly
        // halfway, as 1.88.
        top->SetAsFloat(0.8125);
        left->SetAsFloat(1.875);
    };
    dialog->DefaultButton->click();
    EXPECT_EQ(seenJob, "Individual Official Receipts");
    EXPECT_EQ(dialog->TopEdit->text(), "0.81");
    EXPECT_EQ(dialog->LeftEdit->text(), "1.88");
    dialog->reject();
}

TEST_F(PrintSetupDialogTest, AlwaysUseIsSavedToTheSettingsFileOnOk) {
    auto printer = MakePrinter();
    printer->HideUseDefaultPrinterOption = true;
    {
        // The inner block ends this driver before the next one is made, so each dialog is handled
        // by one driver.
        TModalDriver hidden([&](QDialog* dialog) {
            EXPECT_TRUE(Child<QCheckBox>(dialog, "AlwaysUseCheck")->isHidden());
            EXPECT_TRUE(Child<QWidget>(dialog, "DebugButton")->isHidden());
            Child<QPushButton>(dialog, "CancelButton")->click();
        });
        printer->ShowSetupDialog("Reports", false);
        EXPECT_EQ(hidden.Count(), 1);
    }

    printer->HideUseDefaultPrinterOption = false;
    printer->ShowDebugButton = true;
    TModalDriver driver([&](QDialog* dialog) {
        EXPECT_FALSE(Child<QWidget>(dialog, "DebugButton")->isHidden());
        auto* check = Child<QCheckBox>(dialog, "AlwaysUseCheck");
        EXPECT_FALSE(check->isHidden());
        check->setChecked(true);
        Child<QPushButton>(dialog, "OKButton")->click();
    });
    printer->ShowSetupDialog("Reports", false);
    EXPECT_EQ(driver.Count(), 1);
    EXPECT_TRUE(printer->AlwaysUseDefaultPrinter);
    TIniFile ini(TtvnPrinter::SettingsFilePath());
    // The spelling matters: only "TRUE" in capitals is read back as set.
    EXPECT_EQ(ini.ReadString("tvnPrintDlg\\cbAlwaysUseDefault", "Checked", ""), "TRUE");
    EXPECT_TRUE(MakePrinter()->AlwaysUseDefaultPrinter);
}

TEST_F(PrintSetupDialogTest, EnableDebugLogSwitchesTheProcessLog) {
    auto printer = MakePrinter();
    auto dialog = Prepared(*printer, "Reports");
    // The action has to start out unchecked, because trigger toggles it.
    EXPECT_FALSE(dialog->EnableDebugLogAction->isChecked());
    dialog->EnableDebugLogAction->trigger();
    // The switch is static, so it belongs to the process and not to this dialog or component.
    EXPECT_TRUE(TtvnPrinter::DebugLogEnabled());
    dialog->reject();
}

TEST_F(PrintSetupDialogTest, DebugShowsTheWholeSetupFile) {
    auto printer = MakePrinter();
    StoreRecord(*printer, "Reports", "Office Laser", {{"Copies", 2}});
    printer->SetPrinterNameForJob("Checks", "Dot Matrix");
    auto dialog = Prepared(*printer, "Reports");
    QString title;
    int rows = 0, firstWidth = 0, secondWidth = 0;
    // The prepared dialog is not modal, so the driver gets only the view that the button opens.
    // The values are copied out here because the view is closed before the click returns.
    TModalDriver driver([&](QDialog* view) {
        title = view->windowTitle();
        auto* grid = Child<QTableView>(view, "SetupFileGrid");
        rows = grid->model()->rowCount();
        firstWidth = grid->columnWidth(0);
        secondWidth = grid->columnWidth(1);
        view->reject();
    });
    dialog->DebugButton->click();
    EXPECT_EQ(driver.Count(), 1);
    EXPECT_EQ(title, "Contents of Printer Setup File: " + SetupFile());
    // One row for each stored record, Reports and Checks, though the dialog was prepared for
    // Reports alone.
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(firstWidth, 200);
    EXPECT_EQ(secondWidth, 300);
    dialog->reject();
}

}  // namespace
