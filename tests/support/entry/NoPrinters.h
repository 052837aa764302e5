#pragma once
// A computer without printers: every print job is set up on the PDF printer.
#include "platform/printing/PrinterSource.h"

class TNoPrinters : public TPrinterSource {
public:
    QStringList PrinterNames() const override { return {}; }
    QString DefaultPrinterName() const override { return {}; }
    std::optional<TPrinterCapabilities> Capabilities(const QString&) const override { return std::nullopt; }
    bool IsSystemPrinter(const QString&) const override { return false; }
};
