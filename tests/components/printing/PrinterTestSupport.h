#pragma once
// What the printer tests share: a printer list that needs no print system (printers and their
// drivers described in the test), a fixture that gives each test a fresh program folder, fresh
// process-wide printer state and that list, and a driver for modal dialogs.
#include "platform/printing/CurrentPrinter.h"
#include "platform/printing/PrinterSource.h"
#include "components/printing/tvnPrinter.h"
#include "framework/scaling/DPIUtil.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class TFakePrinterSource : public TPrinterSource {
public:
    std::vector<TPrinterCapabilities> Printers;
    QString Default;
    // Listed, but their drivers cannot be read.
    QStringList Broken;

    QStringList PrinterNames() const override {
        QStringList names;
        for (const auto& p : Printers)
            names << p.Name;
        return names;
    }
    QString DefaultPrinterName() const override { return Default; }
    std::optional<TPrinterCapabilities> Capabilities(const QString& name) const override {
        if (Broken.contains(name))
            return std::nullopt;
        for (const auto& p : Printers)
            if (p.Name == name)
                return p;
        return std::nullopt;
    }
    bool IsSystemPrinter(const QString&) const override { return false; }
    TPrinterCapabilities* Find(const QString& name) {
        for (auto& p : Printers)
            if (p.Name == name)
                return &p;
        return nullptr;
    }
};

inline TPrinterPaper Paper(QPageSize::PageSizeId id) {
    QPageSize size(id);
    return {size.name(), PaperNumberOf(size), size};
}

// A printer with Letter, Legal and A4 and the given bins (numbers; names made up).
inline TPrinterCapabilities FakePrinter(const QString& name, QList<int> bins, int defaultBin, bool duplex) {
    TPrinterCapabilities p;
    p.Name = name;
    p.Papers = {Paper(QPageSize::Letter), Paper(QPageSize::Legal), Paper(QPageSize::A4)};
    for (int bin : bins)
        p.Bins.append({QStringLiteral("Bin %1").arg(bin), bin});
    p.DefaultBin = defaultBin;
    p.Resolutions = {{300, 300}, {600, 600}};
    p.DefaultResolution = {600, 600};
    p.Duplex = duplex;
    p.MaxCopies = 99;
    p.Collate = true;
    p.Fonts = {QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Roman 10cpi")};
    p.DefaultPaper = PaperNumberOf(QPageSize(QPageSize::Letter));
    return p;
}

// Office Laser (default; bins 1, 2, 7 with 7 current; duplex), Dot Matrix (tractor feed and
// manual, tractor current; no duplex), Label Writer (no bins, no duplex).
inline std::shared_ptr<TFakePrinterSource> OfficePrinters() {
    auto source = std::make_shared<TFakePrinterSource>();
    source->Printers.push_back(FakePrinter(QStringLiteral("Office Laser"), {kBinUpper, kBinLower, kBinAutomatic},
                                           kBinAutomatic, true));
    source->Printers.push_back(FakePrinter(QStringLiteral("Dot Matrix"), {kBinTractor, kBinManual}, kBinTractor, false));
    source->Printers.push_back(FakePrinter(QStringLiteral("Label Writer"), {}, 0, false));
    source->Default = QStringLiteral("Office Laser");
    return source;
}

class PrinterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        savedMode_ = ScalingMode;
        savedZoom_ = ZoomPixelsPerInch;
        ScalingMode = dmFixed;
        ZoomPixelsPerInch = 96;
        TtvnPrinter::ResetProcessState();
        TtvnPrinter::SetProgramFilePath(Path("Ostrivo"));
        TtvnPrinter::SetArguments({Path("Ostrivo")});
        source_ = OfficePrinters();
        SetPrinterSource(source_);
        Printer().SetTitle(QString());
    }
    void TearDown() override {
        TtvnPrinter::ResetProcessState();
        TtvnPrinter::SetProgramFilePath(QString());
        SetPrinterSource(std::make_shared<TFakePrinterSource>());
        ScalingMode = savedMode_;
        ZoomPixelsPerInch = savedZoom_;
    }
    QString Path(const QString& name) const { return dir_.path() + u'/' + name; }
    QString SetupFile() const { return Path(QStringLiteral("TVNPrint.cds")); }
    QString ReadText(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // A component as the main window makes it: the fourteen job types, the program's folder.
    std::unique_ptr<TtvnPrinter> MakePrinter() const {
        auto printer = std::make_unique<TtvnPrinter>();
        AddMainWindowJobTypes(printer->PrinterList());
        printer->SetDirectoryName(dir_.path());
        return printer;
    }
    // Stores a record for the job type with the given values (field name -> value) and saves.
    static void StoreRecord(TtvnPrinter& printer, const QString& jobType, const QString& printerName,
                            const std::vector<std::pair<const char*, QVariant>>& values) {
        printer.SetPrinterNameForJob(jobType, printerName);
        TClientDataSet& cds = printer.PrinterCDS();
        ASSERT_TRUE(printer.LocatePrinterRecord(jobType));
        cds.Edit();
        for (const auto& [name, value] : values)
            cds.FieldByName(QString::fromLatin1(name))->SetValue(value);
        cds.Post();
        printer.SaveSetupFile();
    }

    QTemporaryDir dir_;
    std::shared_ptr<TFakePrinterSource> source_;
    TDialogTestScope hook_;
    TtvnDPIMode savedMode_;
    int savedZoom_;
};

// Runs `drive` on each modal dialog that opens while the driver lives; a dialog that `drive` leaves
// open is rejected after a while, so a failing test cannot hang. The dialog last driven is held by a
// guarded pointer: a new dialog made where a freed one was is a new dialog.
class TModalDriver {
public:
    explicit TModalDriver(std::function<void(QDialog*)> drive) : drive_(std::move(drive)) { Arm(); }
    ~TModalDriver() { *alive_ = false; }
    int Count() const { return count_; }

private:
    void Arm() {
        QTimer::singleShot(10, qApp, [this, alive = alive_] {
            if (!*alive)
                return;
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && dialog != last_) {
                last_ = dialog;
                ++count_;
                drive_(dialog);
                QTimer::singleShot(3000, dialog, [dialog] {
                    if (dialog->isVisible()) {
                        ADD_FAILURE() << "dialog left open: " << dialog->windowTitle().toStdString();
                        dialog->reject();
                    }
                });
            } else if (!dialog) {
                last_ = nullptr;
            }
            Arm();
        });
    }
    std::function<void(QDialog*)> drive_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int count_ = 0;
    QPointer<QDialog> last_;
};
