// Grids exported to delimited files, forms and controls printed to PDF files read back with the
// poppler tools, grid prints titled from the form, and member photos loaded from the documents.
#include "framework/genutil/GenUtilPrinting.h"
#include "framework/controls/MemberPhoto.h"
#include "framework/printing/Qcklabel.h"
#include "framework/printing/ReportPrinting.h"
#include "platform/data/DatabaseError.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/DataSource.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>

namespace {

// A grid over a two-column data set (NAME text, AMOUNT integer) as the screens show one.
struct GridFixture {
    TClientDataSet data;
    TDataSource source{&data};
    TDataSetModel model;
    QTableView view;
    explicit GridFixture(const QList<QVariantList>& rows) {
        data.AddField<TStringField>(QStringLiteral("NAME"))->SetSize(60);
        data.AddField<TIntegerField>(QStringLiteral("AMOUNT"));
        data.FieldByName(QStringLiteral("NAME"))->SetDisplayLabel(QStringLiteral("Member Name"));
        data.CreateDataSet();
        for (const QVariantList& row : rows)
            data.AppendRecord(row);
        model.SetDataSource(&source);
        view.setModel(&model);
    }
};

// Installs hooks for one test and removes them afterwards.
struct HooksScope {
    explicit HooksScope(TScreenPrintHooks hooks) { SetScreenPrintHooks(std::move(hooks)); }
    ~HooksScope() { SetScreenPrintHooks({}); }
};

QString ReadAll(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

TEST(GridExportTest, QuotesTextValuesAndTellsTheUser) {
    struct Case {
        QVariant name;
        QVariant amount;
        const char* line;
    };
    const Case cases[] = {
        {QStringLiteral("SMITH"), 12, "\"SMITH\",12"},
        {QStringLiteral("SMITH, JOHN"), 0, "\"SMITH, JOHN\",0"},             // comma inside
        {QStringLiteral("JOHN \"JACK\" SMITH"), -5, "\"JOHN \"\"JACK\"\" SMITH\",-5"},  // quotes doubled
        {QStringLiteral("12 MAIN ST\r\nAPT 4"), 7, "\"12 MAIN ST\r\nAPT 4\",7"},  // line break kept inside quotes
        {QString(), QVariant(), ","},                                        // NULLs are empty
        {QStringLiteral("  "), 1, "\"  \",1"},                               // blanks kept
    };
    QList<QVariantList> rows;
    QString expected = QStringLiteral("\"Member Name\",\"AMOUNT\"\r\n");
    for (const Case& c : cases) {
        rows << QVariantList{c.name.toString().isNull() ? QVariant() : c.name, c.amount};
        expected += QString::fromUtf8(c.line) + QStringLiteral("\r\n");
    }
    GridFixture grid(rows);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("members.csv"));
    QString folderAsked;
    TScreenPrintHooks hooks;
    hooks.ChooseExportFile = [&](QWidget*, const QString& folder) {
        folderAsked = folder;
        return fileName;
    };
    HooksScope scope(hooks);
    TDialogTestScope dialogs;
    TDialogTestHook::Push(mrOk);

    TGenUtilsPrinting utils;
    utils.ExportTable(&grid.view, dir.path());

    EXPECT_EQ(folderAsked, dir.path());
    EXPECT_EQ(ReadAll(fileName), expected);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              QStringLiteral("Export file \"") + fileName + QStringLiteral("\" was created successfully."));
}

TEST(GridExportTest, ControlWithoutDataIsRefusedEvenAfterAnExport) {
    GridFixture grid({{QStringLiteral("SMITH"), 1}});
    QTemporaryDir dir;
    TScreenPrintHooks hooks;
    hooks.ChooseExportFile = [&](QWidget*, const QString&) { return dir.filePath(QStringLiteral("a.csv")); };
    HooksScope scope(hooks);
    TDialogTestScope dialogs;
    TDialogTestHook::Push(mrOk);
    TGenUtilsPrinting utils;
    utils.ExportTable(&grid.view, QString());

    QWidget notAGrid;
    QTableView emptyView;  // a view without a data set
    for (QWidget* control : {&notAGrid, static_cast<QWidget*>(&emptyView), static_cast<QWidget*>(nullptr)}) {
        try {
            utils.ExportTable(control, QString());
            ADD_FAILURE() << "no error raised";
        } catch (const EGridExportError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("This grid cannot be exported."));
        }
    }
}

TEST(GridExportTest, CancelledChoiceWritesNothing) {
    GridFixture grid({{QStringLiteral("SMITH"), 1}});
    TScreenPrintHooks hooks;
    hooks.ChooseExportFile = [](QWidget*, const QString&) { return QString(); };
    HooksScope scope(hooks);
    TDialogTestScope dialogs;
    TGenUtilsPrinting utils;
    utils.ExportTable(&grid.view, QString());
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

TEST(GridPrintTest, EmptyTitleComesFromTheFormCaption) {
    GridFixture grid({{QStringLiteral("SMITH"), 1}});
    QWidget form;
    form.setWindowTitle(QStringLiteral("Members"));
    grid.view.setParent(&form);
    TDataSource* printed = nullptr;
    QString title;
    TScreenPrintHooks hooks;
    hooks.PrintDataSource = [&](TDataSource* source, const QString& t, const QString&) {
        printed = source;
        title = t;
    };
    HooksScope scope(hooks);
    TGenUtilsPrinting utils;
    utils.PrintTable(&grid.view, QString());
    EXPECT_EQ(printed, &grid.source);
    EXPECT_EQ(title, QStringLiteral("Members Table Print"));
    utils.PrintTable(&grid.view, QStringLiteral("Dues"));
    EXPECT_EQ(title, QStringLiteral("Dues"));
    grid.view.setParent(nullptr);
}

// The poppler tool's output for the file, empty when the tool is missing.
QString RunPoppler(const QString& tool, const QStringList& args) {
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page size line of pdfinfo: width and height in points.
QSizeF PdfPageSize(const QString& fileName) {
    const QString info = RunPoppler(QStringLiteral("pdfinfo"), {fileName});
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("Page size:")))
            continue;
        const QStringList parts = line.mid(10).simplified().split(QLatin1Char(' '));
        if (parts.size() >= 3)
            return QSizeF(parts[0].toDouble(), parts[2].toDouble());
    }
    return {};
}

class PdfPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            GTEST_SKIP() << "pdfinfo is not installed";
        pdf = dir.filePath(QStringLiteral("print.pdf"));
        TScreenPrintHooks hooks;
        hooks.MakePrinter = [this] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printer->setPageSize(QPageSize(QPageSize::Letter));
            printer->setPageOrientation(QPageLayout::Portrait);
            return printer;
        };
        SetScreenPrintHooks(hooks);
    }
    void TearDown() override { SetScreenPrintHooks({}); }
    QTemporaryDir dir;
    QString pdf;
};

TEST_F(PdfPrintTest, FormPrintsOnOnePortraitPage) {
    QWidget form;
    form.resize(1200, 500);
    auto* label = new QLabel(QStringLiteral("Member Dues"), &form);
    label->move(10, 10);
    TGenUtilsPrinting utils;
    utils.PrintAForm(&form, 0);
    const QString info = RunPoppler(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    const QSizeF page = PdfPageSize(pdf);
    EXPECT_LT(page.width(), page.height());  // portrait letter
}

TEST_F(PdfPrintTest, WideControlPrintsLandscapeAcrossThePage) {
    QWidget control;
    control.resize(800, 200);
    PrintControlImage(&control);
    const QSizeF page = PdfPageSize(pdf);
    EXPECT_GT(page.width(), page.height());
    QWidget tall;
    tall.resize(200, 800);
    PrintControlImage(&tall);
    const QSizeF tallPage = PdfPageSize(pdf);
    EXPECT_LT(tallPage.width(), tallPage.height());
}

TEST(FormPrintSizeTest, ScalesToThePageWidthAndKeepsProportions) {
    struct Case {
        int formWidth, formHeight, pageWidth, pageHeight;
        QSize expected;
    };
    const Case cases[] = {
        {1200, 600, 4800, 6400, QSize(4600, 2300)},  // wider than 800 on portrait: 200 narrower than the page
        {400, 300, 4800, 6400, QSize(2400, 1800)},   // page width × 400 / 800
        {800, 400, 6400, 4800, QSize(5120, 2560)},   // landscape: page width × 800 / 1000
        {1500, 300, 6400, 4800, QSize(6200, 1240)},  // landscape beyond 1000
        {400, 2000, 4800, 6400, QSize(1240, 6200)},  // too high: height page − 200, width in proportion
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormPrintSize(c.formWidth, c.formHeight, c.pageWidth, c.pageHeight), c.expected)
            << c.formWidth << "x" << c.formHeight;
}

// A printer per job type with fixed answers.
class TestJobPrinter : public TJobPrinter {
public:
    bool SetCurrentPrinter(const QString& jobType, bool) override {
        asked << jobType;
        return chosen;
    }
    QVariant SetupValue(const QString&, const QString& fieldName) const override { return setup.value(fieldName); }
    QString CurrentPrinterName() const override { return QStringLiteral("Front Desk"); }
    int DuplexMode() const override { return duplex; }
    bool chosen = true;
    int duplex = 1;
    QVariantMap setup;
    QStringList asked;
};

TEST_F(PdfPrintTest, EnvelopePrintsTheNonBlankLines) {
    QPrinter device(QPrinter::HighResolution);
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setOutputFileName(pdf);
    SetAddressLabelPrinter({[&]() -> QPagedPaintDevice* { return &device; }, nullptr});
    TestJobPrinter printer;
    PrintQuickAddressLabel(printer, QStringLiteral("John Smith"), QStringLiteral("  "), QStringLiteral("12 Main St"),
                           QStringLiteral("Springfield, IL 62701"), true, QString(), QString(),
                           QStringLiteral("Individual Labels"), true, QString(), 0, false);
    SetAddressLabelPrinter({});
    EXPECT_EQ(printer.asked, QStringList{QStringLiteral("Individual Labels")});
    QString text = RunPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("JOHN SMITH"), QStringLiteral("12 MAIN ST"),
                                  QStringLiteral("SPRINGFIELD, IL 62701")}));
}

TEST(ReportPrinterTest, NoPrinterChosenAbortsOrChangesNothing) {
    TestJobPrinter printer;
    printer.chosen = false;
    EXPECT_THROW(PrintQuickAddressLabel(printer, QStringLiteral("A"), {}, {}, {}, false, {}, {},
                                        QStringLiteral("Individual Labels"), true, {}, 12, false),
                 EAbort);
    QPrinter report(QPrinter::HighResolution);
    report.setOutputFormat(QPrinter::PdfFormat);
    EXPECT_FALSE(SetReportPrinter(report, printer, QStringLiteral("Checks")));
    EXPECT_TRUE(report.printerName().isEmpty());
    printer.chosen = true;
    EXPECT_TRUE(SetReportPrinter(report, printer, QStringLiteral("Checks")));
    printer.chosen = false;  // an empty job type takes the current printer without asking
    EXPECT_TRUE(SetReportPrinter(report, printer, QString()));
    EXPECT_EQ(printer.asked, (QStringList{QStringLiteral("Individual Labels"), QStringLiteral("Checks"),
                                          QStringLiteral("Checks")}));
    EXPECT_EQ(DuplexForMode(1), QPrinter::DuplexNone);
    EXPECT_EQ(DuplexForMode(2), QPrinter::DuplexLongSide);
    EXPECT_EQ(DuplexForMode(3), QPrinter::DuplexShortSide);
    EXPECT_EQ(DuplexForMode(0), QPrinter::DuplexNone);

    report.setOutputFormat(QPrinter::PdfFormat);
    printer.setup[QStringLiteral("Orientation")] = 2;
    SetReportOrientation(report, printer, QStringLiteral("Checks"));
    EXPECT_EQ(report.pageLayout().orientation(), QPageLayout::Landscape);
    printer.setup.clear();  // unreadable: portrait
    SetReportOrientation(report, printer, QStringLiteral("Checks"));
    EXPECT_EQ(report.pageLayout().orientation(), QPageLayout::Portrait);
}

// A documents panel over a data set of document rows.
class TestDocumentsPanel : public TMemberDocumentsPanel {
public:
    TestDocumentsPanel() {
        for (const char* name : {"DOCUMENT_TYPE_CODE", "DOCUMENT_PATH", "FILE_NAME"})
            documents.AddField<TStringField>(QString::fromLatin1(name))->SetSize(200);
        documents.CreateDataSet();
    }
    bool Active() const override { return active; }
    TDataSet* DocumentsDataSet() const override { return const_cast<TClientDataSet*>(&documents); }
    bool active = true;
    TClientDataSet documents;
};

TEST(MemberPhotoTest, FindsTheProblemOrTheFile) {
    QTemporaryDir dir;
    QImage(10, 10, QImage::Format_RGB32).save(dir.filePath(QStringLiteral("me.png")));
    struct Case {
        bool active;
        QVariantList row;  // empty: no document rows
        QString problem;
        QString fileName;
    };
    const QString folder = dir.path();
    const Case cases[] = {
        {false, {}, QStringLiteral("Document Manager is not active"), {}},
        {true, {}, QStringLiteral("No photo file on file"), {}},
        {true, {QStringLiteral("CONTRACT"), folder, QStringLiteral("me.png")}, QStringLiteral("No photo file on file"), {}},
        {true, {QStringLiteral("member photo"), QVariant(), QStringLiteral("me.png")},
         QStringLiteral("Photo file name and/or path is missing"), {}},
        {true, {QStringLiteral("MEMBER PHOTO"), folder, QStringLiteral("gone.png")},
         QStringLiteral("File: ") + folder + QStringLiteral("/gone.png could not be found"), {}},
        {true, {QStringLiteral("Member Photo"), folder, QStringLiteral("me.png")}, {}, folder + QStringLiteral("/me.png")},
    };
    for (const Case& c : cases) {
        TestDocumentsPanel panel;
        panel.active = c.active;
        if (!c.row.isEmpty())
            panel.documents.AppendRecord(c.row);
        QString problem = QStringLiteral("old"), fileName = QStringLiteral("old");
        FindMemberPhotoFile(&panel, problem, fileName);
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(fileName, c.fileName);
    }
}

TEST(MemberPhotoTest, LoadsAndFitsBothPictures) {
    QTemporaryDir dir;
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("photo.png"))));
    TestDocumentsPanel panel;
    panel.documents.AppendRecord({QStringLiteral("MEMBER PHOTO"), dir.path(), QStringLiteral("photo.png")});
    QLabel image1, image2, label1, label2;
    LoadMemberPhoto(&image1, &image2, &label1, &label2, &panel, 100, 100, 800, 600);
    EXPECT_TRUE(label1.isHidden());
    EXPECT_TRUE(label2.isHidden());
    EXPECT_EQ(image1.pixmap().size(), QSize(100, 50));   // shrunk in proportion
    EXPECT_EQ(image2.pixmap().size(), QSize(400, 200));  // never enlarged
    EXPECT_EQ(image1.size(), QSize(100, 100));

    // The file turns out not to be a picture: its labels tell why.
    QFile bad(dir.filePath(QStringLiteral("photo.png")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    LoadMemberPhoto(&image1, nullptr, &label1, nullptr, &panel, 100, 100, 0, 0);
    EXPECT_FALSE(label1.isHidden());
    EXPECT_FALSE(label1.text().isEmpty());
    EXPECT_TRUE(image1.pixmap().isNull());
}

TEST(MemberPhotoTest, MissingFileShowsThePathInBothLabels) {
    QTemporaryDir dir;
    TestDocumentsPanel panel;
    panel.documents.AppendRecord({QStringLiteral("MEMBER PHOTO"), dir.path(), QStringLiteral("none.jpg")});
    QLabel image1, image2, label1, label2;
    label1.hide();
    label2.hide();
    LoadMemberPhoto(&image1, &image2, &label1, &label2, &panel, 100, 100, 100, 100);
    const QString expected = QStringLiteral("File: ") + dir.path() + QStringLiteral("/none.jpg could not be found");
    EXPECT_EQ(label1.text(), expected);
    EXPECT_EQ(label2.text(), expected);
    EXPECT_FALSE(label1.isHidden());
    EXPECT_FALSE(label2.isHidden());
}

TEST(BlobPictureTest, JpegStoredAsBitmap) {
    QTemporaryDir dir;
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString jpeg = dir.filePath(QStringLiteral("p.jpg"));
    ASSERT_TRUE(picture.save(jpeg, "JPG"));
    TClientDataSet data;
    data.AddField<TBlobField>(QStringLiteral("PHOTO"));
    data.CreateDataSet();
    data.Append();
    TGenUtilsPrinting utils;
    utils.Jpeg2Bmp(data.FieldByName(QStringLiteral("PHOTO")), jpeg);
    const QByteArray bytes = data.FieldByName(QStringLiteral("PHOTO"))->AsBytes();
    EXPECT_TRUE(bytes.startsWith("BM"));
    EXPECT_EQ(QImage::fromData(bytes, "BMP").size(), QSize(30, 20));
    EXPECT_THROW(utils.Jpeg2Bmp(data.FieldByName(QStringLiteral("PHOTO")), dir.filePath(QStringLiteral("none.jpg"))),
                 std::runtime_error);
}

}  // namespace
