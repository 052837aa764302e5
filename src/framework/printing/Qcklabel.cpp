/*
 * Turns the memo's text into a few positioned lines and draws them on whichever paged device has
 * been installed. One printer holder is shared by the whole program, so SetAddressLabelPrinter has
 * to run before a label can print. Printing starts in EnvelopeButtonClick, from the button or a
 * direct call: it gets the device, starts a painter and lets ReportPrinter1Print draw. Placement
 * is worked out in inches by AddressLabelLines and becomes dots only while drawing. Printing
 * problems travel as exceptions, which the Print button turns into a message.
 */
#include "framework/printing/Qcklabel.h"

#include "platform/dialogs/MessageDialogs.h"

#include <QHBoxLayout>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

constexpr double LeftInches = 3.5;
constexpr double TopInches = 2.0;
constexpr double LinesPerInch = 5.0;

// Built on first use, so an installer may run during static initialisation without depending on
// the order of source files.
TAddressLabelPrinter& InstalledPrinter() {
    static TAddressLabelPrinter printer;
    return printer;
}

// The memo's lines as the memo shows them: a final line break opens no further line.
QStringList MemoLines(const QString& text) {
    QStringList lines = text.split(u'\n');
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace

void SetAddressLabelPrinter(TAddressLabelPrinter printer) {
    InstalledPrinter() = std::move(printer);
}

// Offsets 0.25 and 0.5 put the left edge at 3.75 inches and the baselines at 2.5, 2.7, 2.9 and,
// with a fourth line, 3.1. QStringList::value gives an empty string past the end, so short lists
// need no check.
std::vector<TAddressLabelLine> AddressLabelLines(const QStringList& memoLines, double xOffset, double yOffset) {
    const int count = memoLines.size() > 3 ? 4 : 3;
    std::vector<TAddressLabelLine> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back({xOffset + LeftInches, yOffset + TopInches + i / LinesPerInch, memoLines.value(i)});
    return lines;
}

TAddressLabelForm::TAddressLabelForm(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("AddressLabelForm"));
    setWindowTitle(QStringLiteral("Address"));
    setProperty("HelpContext", 9002);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
    resize(448, 186);
    QFont formFont(QStringLiteral("System"));
    formFont.setPixelSize(13);
    setFont(formFont);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    memo1_ = new QPlainTextEdit(this);
    memo1_->setObjectName(QStringLiteral("Memo1"));
    layout->addWidget(memo1_, 1);
    auto* panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFixedHeight(47);
    auto* buttons = new QHBoxLayout(panel1);
    bbPrintSetup_ = new QPushButton(QStringLiteral("Print Setup"), panel1);
    bbPrintSetup_->setObjectName(QStringLiteral("bbPrintSetup"));
    envelopeButton_ = new QPushButton(QStringLiteral("&Print"), panel1);
    envelopeButton_->setObjectName(QStringLiteral("EnvelopeButton"));
    bitBtn1_ = new QPushButton(QStringLiteral("&Close"), panel1);
    bitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    buttons->addWidget(bbPrintSetup_);
    buttons->addWidget(envelopeButton_);
    buttons->addWidget(bitBtn1_);
    layout->addWidget(panel1);

    connect(bbPrintSetup_, &QPushButton::clicked, this, [this] { bbPrintSetupClick(); });
    connect(envelopeButton_, &QPushButton::clicked, this, [this] {
        // A printing error is shown as the platform shows an error that reaches the event loop.
        try {
            EnvelopeButtonClick();
        } catch (const std::exception& e) {
            MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
            return;
        }
        // Reached only when printing raised nothing; after a failure the form stays open with the
        // memo's text, ready for another try.
        done(1);
    });
    connect(bitBtn1_, &QPushButton::clicked, this, [this] {
        setResult(1);
        BitBtn1Click();
    });
}

void TAddressLabelForm::bbPrintSetupClick() {
    if (!InstalledPrinter().Setup)
        throw std::runtime_error("No printer is available to this program.");
    InstalledPrinter().Setup(this);
}

void TAddressLabelForm::EnvelopeButtonClick() {
    QPagedPaintDevice* device = InstalledPrinter().Device ? InstalledPrinter().Device() : nullptr;
    if (!device)
        throw std::runtime_error("No printer is available to this program.");
    // The page layout has to be set before the painter begins, as it applies to the page that
    // begin starts.
    device->setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(device))
        throw std::runtime_error("The printer could not be started.");
    ReportPrinter1Print(painter, device->logicalDpiY());
    painter.end();
}

// The same resolution scales both axes: at 600 dots per inch, 3.5 inches becomes 2100 dots.
std::vector<TAddressLabelLine> TAddressLabelForm::ReportPrinter1Print(QPainter& painter, double dotsPerInch) {
    if (MyFontName.isEmpty()) {
        MyFontName = QStringLiteral("Times");
        MyFontSize = 12;
        MyFontBold = false;
    }
    QFont font(MyFontName);
    // A font size must be above zero, and MyFontSize starts at 0, so a caller that sets only the
    // font name gets 12 points.
    font.setPointSize(MyFontSize > 0 ? MyFontSize : 12);
    font.setBold(MyFontBold);
    painter.setFont(font);
    const auto lines = AddressLabelLines(MemoLines(memo1_->toPlainText()), XOffset, YOffset);
    // A printed page's origin is the printable area's corner; the offsets already allow for it.
    for (const TAddressLabelLine& line : lines)
        painter.drawText(QPointF(line.XInches * dotsPerInch, line.YInches * dotsPerInch), line.Text);
    return lines;
}
