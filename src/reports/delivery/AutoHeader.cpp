/*
 * Lays out the header labels on a report and supplies their texts from the options. The installed
 * hook joins the two halves: each time the writer calls it, the texts are gathered and passed on
 * to the layout. The layout itself reads no options, so a caller with its own texts can use it
 * directly.
 */
#include "reports/delivery/AutoHeader.h"

#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "querywriter/report/Report.h"
#include "querywriter/viewer/ViewerReportWriter.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/reports/ReportWriter.h"

#include <QFileInfo>
#include <cmath>

QString AutoHeaderTitle(const QString& reportName, const QString& itemName) {
    return itemName.isEmpty() ? reportName : reportName + QStringLiteral(" (") + itemName + u')';
}

void AddStandardAutoHeaderMRW(TmrwReport& report, const TAutoHeaderText& text, int pixelsPerInch, int zoomPercent) {
    const QString title = text.Title.isEmpty() ? QFileInfo(report.FileName).fileName() : text.Title;
    const int p = pixelsPerInch;
    // Integer arithmetic that drops the fraction: 96 at 33 percent gives 31. Label offsets and
    // sizes go through it; margins, page width and font sizes do not.
    auto scaled = [zoomPercent](int n) { return n * zoomPercent / 100; };
    // Margins and page width are multiplied by pixels per inch, so they are taken as inches; the 2
    // pixels keep the labels just inside the margin.
    const int top = int(std::lround(p * report.Page.MarginTop)) + 2;
    const int left = int(std::lround(p * report.Page.MarginLeft)) + 2;
    const int right = int(std::lround(p * report.Page.MarginRight)) + 2;
    const int pageWidth = int(std::lround(p * report.Page.PageWidth));
    // With a page of 8.5 and side margins of 1 at 96 pixels per inch, this is 816 - 196 - 98 - 98
    // = 424. The box starts at 98 + 96 = 194, so its centre is 406, close to the page's middle at
    // 408.
    const int middleWidth = pageWidth - scaled(196) - left - right;
    auto add = [&report](const QString& name, const QString& caption, int l, int t, int width, int height, TAlignment alignment,
                         bool bold, int size) {
        // AddLabel takes height before width, the reverse of this helper's own parameters. Its
        // result is the key by which Object finds the new label.
        TmpqLabel* label = static_cast<TmpqLabel*>(report.Object(report.AddLabel(name, caption, l, t, height, width)));
        label->Font = TmpqFont();
        label->Font.Name = QStringLiteral("Arial");
        label->Font.Size = size;
        label->Font.Color = kColorBlack;
        label->Font.Style = bold ? mpqFontBold : 0;
        label->Alignment = alignment;
    };
    add(QStringLiteral("DateTimeInfo"), QStringLiteral("@date\n@time"), left, top, scaled(96), scaled(48), taLeftJustify, false, 10);
    if (!text.User.isEmpty())
        add(QStringLiteral("UserInfo"), QStringLiteral("User:\n") + text.User, left + scaled(106), top, scaled(150), scaled(48),
            taLeftJustify, false, 10);
    add(QStringLiteral("ReportName"), title, left + scaled(96), top, middleWidth, scaled(24), taCenter, true, 12);
    // Line1 is added even when empty. Each line has a fixed top (24, 48 and 72 before scaling), so
    // a missing Line2 leaves a gap and Line3 does not move up.
    add(QStringLiteral("Line1"), text.Line1, left + scaled(96), top + scaled(24), middleWidth, scaled(24), taCenter, true, 10);
    if (!text.Line2.isEmpty())
        add(QStringLiteral("Line2"), text.Line2, left + scaled(96), top + scaled(48), middleWidth, scaled(24), taCenter, true, 10);
    if (!text.Line3.isEmpty())
        add(QStringLiteral("Line3"), text.Line3, left + scaled(96), top + scaled(72), middleWidth, scaled(24), taCenter, false, 10);
    add(QStringLiteral("PageInfo"), QStringLiteral("Page @PageNo of @PageCount"), pageWidth - right - scaled(196), top, scaled(196),
        scaled(24), taRightJustify, false, 10);
}

namespace {

// The existence test comes first because the result of FindOption is dereferenced at once; an
// unknown option gives an empty text.
QString OptionText(const char* name) {
    const QString option = QString::fromLatin1(name);
    return OptionExists(option) ? FindOption(option)->AsString() : QString();
}

}  // namespace

TAutoHeaderText StandardAutoHeaderText() {
    TAutoHeaderText text;
    text.Line1 = OptionText("Line1Info");
    text.Line2 = OptionText("Line2Info");
    text.Line3 = OptionText("Line3Info");
    TCustomMainForm* main = TCustomMainForm::Instance();
    // Without a main window the option isn't read and User stays empty, which leaves out the user
    // label.
    if (main && GetBooleanOption(QStringLiteral("IncludeUserInHeader"), false))
        text.User = main->StaffName;
    return text;
}

void InstallQuickReportAutoHeader() {
    // Casting the pointer gives null for another kind of writer, which is then left unchanged.
    auto* writer = dynamic_cast<TViewerReportWriter*>(&ReportWriter());
    if (!writer)
        return;
    // The texts are read inside the hook, not at installation, so a changed option shows in the
    // next header.
    writer->AddAutoHeader = [](TmrwReport& report) { AddStandardAutoHeaderMRW(report, StandardAutoHeaderText()); };
}
