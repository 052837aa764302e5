/*
 * Applies a job type's printer settings to a report, or to an address label printed through
 * TAddressLabelForm. The printer is made current first, and its name, duplex mode and setup values
 * are read from TJobPrinter afterwards. Setup values that cannot be read fall back to a default
 * instead of stopping the job.
 */
#include "framework/printing/ReportPrinting.h"

#include "framework/printing/Qcklabel.h"
#include "platform/data/DatabaseError.h"

#include <QPagedPaintDevice>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QStringList>

namespace {
// The fallback covers both a missing value and one that does not convert to a number; a stored 0
// is kept as a real setting.
double SetupNumber(const TJobPrinter& printer, const QString& jobType, const QString& name, double fallback) {
    const QVariant value = printer.SetupValue(jobType, name);
    bool ok = false;
    const double number = value.toDouble(&ok);
    return value.isValid() && ok ? number : fallback;
}
}  // namespace

void SetReportOrientation(QPagedPaintDevice& report, const TJobPrinter& printer, const QString& jobType) {
    // Orientation counts from 1 and the comparison from 0: a stored 2 becomes 1, which differs
    // from a portrait report's 0 and turns it to landscape. Values other than 2 end as portrait.
    const int orientation = int(SetupNumber(printer, jobType, QStringLiteral("Orientation"), 1));
    const int current = report.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
    if (orientation - 1 != current)
        report.setPageOrientation(orientation - 1 == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QPrinter::DuplexMode DuplexForMode(int duplexMode) {
    switch (duplexMode) {
    case 2: return QPrinter::DuplexLongSide;
    case 3: return QPrinter::DuplexShortSide;
    default: return QPrinter::DuplexNone;
    }
}

bool SetReportPrinter(QPrinter& report, TJobPrinter& printer, const QString& jobType) {
    // An empty job type skips the selection and keeps the current printer. The early return comes
    // before the report is touched.
    if (!jobType.isEmpty() && !printer.SetCurrentPrinter(jobType, true))
        return false;
    report.setPrinterName(printer.CurrentPrinterName());
    report.setDuplex(DuplexForMode(printer.DuplexMode()));
    return true;
}

void PrintQuickAddressLabel(TJobPrinter& printer, const QString& line1, const QString& line2,
                            const QString& line3, const QString& line4, bool upperCase, const QString& line5,
                            const QString& line6, const QString& jobType, bool envelope,
                            const QString& fontName, int fontSize, bool bold) {
    if (!printer.SetCurrentPrinter(jobType, true))
        Abort();
    TAddressLabelForm form;
    form.MyFontName = fontName.isEmpty() ? QStringLiteral("Times") : fontName;
    form.MyFontSize = fontSize < 6 ? 12 : fontSize;
    form.MyFontBold = bold;
    form.XOffset = SetupNumber(printer, jobType, QStringLiteral("Left"), 0);
    form.YOffset = SetupNumber(printer, jobType, QStringLiteral("Top"), 0);
    QStringList lines;
    // Blank lines are dropped and later ones move up, so "A", "", "B" fills the first two rows.
    // Kept lines are not trimmed, and the label prints at most four of them.
    for (const QString* line : {&line1, &line2, &line3, &line4, &line5, &line6})
        if (!line->trimmed().isEmpty())
            lines << *line;
    QString text = lines.join(QLatin1Char('\n'));
    if (upperCase)
        text = text.toUpper();
    form.Memo1()->setPlainText(text);
    form.Memo1()->selectAll();
    // On the envelope path the form is never shown, and a printing error reaches this routine's
    // caller instead of the form's message box.
    if (envelope)
        form.EnvelopeButtonClick();
    else
        form.ShowModal();
}
