#pragma once
// What the preview tests share: the scaling at 96 pixels per inch while a test runs, a store of pages
// with a heading each, and the text of a printed PDF.
#include "framework/scaling/DPIUtil.h"
#include "querywriter/preview/MrwPreview.h"
#include "support/querywriter/ReportStoreWriter.h"

#include <QProcess>
#include <QString>

class TScaling96 {
public:
    TScaling96() : pixelsPerInch_(ZoomPixelsPerInch), startup_(StartupPixelsPerInch), mode_(ScalingMode) {
        ZoomPixelsPerInch = 96;
        StartupPixelsPerInch = 96;
        ScalingMode = dmWindows;
    }
    ~TScaling96() {
        ZoomPixelsPerInch = pixelsPerInch_;
        StartupPixelsPerInch = startup_;
        ScalingMode = mode_;
    }
    TScaling96(const TScaling96&) = delete;
    TScaling96& operator=(const TScaling96&) = delete;

private:
    int pixelsPerInch_;
    int startup_;
    TtvnDPIMode mode_;
};

// Pages headed "Heading of page n", each with a frame of a different shade, shown from page 1.
inline bool WriteHeadedPages(TmrwPreview& preview, int pages) {
    if (!preview.BeginTemp()) return false;
    TReportStoreWriter writer(preview.Store());
    for (int n = 1; n <= pages; ++n) {
        writer.BeginPage();
        writer.Font("DejaVu Sans", 14, mrwFontBold);
        writer.Label(QRect(96, 96, 500, 40), QStringLiteral("Heading of page %1").arg(n));
        writer.Shape('R', QRect(90, 200 + 20 * n, 300, 100), Qt::black, QColor(40 * n, 100, 200));
        writer.EndPage();
    }
    writer.Finish();
    return preview.CloseTemp() && preview.OpenTemp();
}

inline QString PdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Pages of a PDF as pdftotext separates them (a form feed after each).
inline int PdfPageCount(const QString& text) { return static_cast<int>(text.count(QLatin1Char('\f'))); }
