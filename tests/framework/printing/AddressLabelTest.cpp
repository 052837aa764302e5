// The quick address label: which memo lines print where, the default font, and printing through the
// installed label printer onto a real PDF.
#include "framework/printing/Qcklabel.h"
#include "framework/dialogs/Splash.h"

#include "platform/dialogs/MessageDialogs.h"

#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(AddressLabelTest, LineRules) {
    struct Case {
        QStringList memo;
        QStringList printed;
    };
    const QString a = QStringLiteral("Jane Doe"), b = QStringLiteral("12 Main St"), c = QStringLiteral("Apt 4"),
                  d = QStringLiteral("Hilo, HI  96720"), e = QStringLiteral("fifth"), f = QStringLiteral("sixth");
    const Case cases[] = {
        {{}, {QString(), QString(), QString()}},
        {{a}, {a, QString(), QString()}},
        {{a, b, c}, {a, b, c}},
        {{a, b, c, d}, {a, b, c, d}},
        {{a, b, c, d, e, f}, {a, b, c, d}},
    };
    for (const Case& test : cases) {
        const auto lines = AddressLabelLines(test.memo, 0.25, 0.5);
        ASSERT_EQ(int(lines.size()), test.printed.size()) << test.memo.join(u'|').toStdString();
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].Text, test.printed[int(i)]);
            EXPECT_DOUBLE_EQ(lines[i].XInches, 3.75);
            EXPECT_NEAR(lines[i].YInches, 2.5 + 0.2 * double(i), 1e-9);
        }
    }
}

TEST(AddressLabelTest, PrintsWithTheDefaultFontOnTheInstalledPrinter) {
    QTemporaryDir dir;
    const QString pdfPath = dir.filePath(QStringLiteral("label.pdf"));
    QPdfWriter writer(pdfPath);
    SetAddressLabelPrinter({[&writer]() -> QPagedPaintDevice* { return &writer; }, {}});

    TAddressLabelForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Address"));
    form.Memo1()->setPlainText(QStringLiteral("Jane Doe\n12 Main St\nHilo, HI  96720\n"));
    form.EnvelopeButtonClick();
    EXPECT_EQ(form.MyFontName, QStringLiteral("Times"));
    EXPECT_EQ(form.MyFontSize, 12);
    EXPECT_FALSE(form.MyFontBold);
    EXPECT_GT(QFile(pdfPath).size(), 0);

    // A font already chosen stays; the memo's final line break opens no fourth line.
    form.MyFontName = QStringLiteral("Courier");
    form.MyFontSize = 10;
    form.MyFontBold = true;
    QImage image(850, 1100, QImage::Format_RGB32);
    QPainter painter(&image);
    const auto lines = form.ReportPrinter1Print(painter, 100);
    EXPECT_EQ(painter.font().family(), QStringLiteral("Courier"));
    EXPECT_TRUE(painter.font().bold());
    painter.end();
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(form.MyFontName, QStringLiteral("Courier"));

    SetAddressLabelPrinter({});
    EXPECT_THROW(form.EnvelopeButtonClick(), std::runtime_error);
    TDialogTestScope dialogs;
    TDialogTestHook::Push(mrOk);
    form.EnvelopeButton()->click();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("No printer is available to this program."));
}

TEST(SplashTest, NoticeCarriesTheCurrentYear) {
    TSplashForm splash;
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("Welcome"));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(splash.Label2()->text().contains(QDate::currentDate().toString(QStringLiteral("yyyy"))));
    EXPECT_EQ(splash.Panel2()->height(), 50);
    EXPECT_FALSE(splash.LogoImage()->pixmap().isNull());
}

}  // namespace
