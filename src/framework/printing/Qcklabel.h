#pragma once
// The quick address label or envelope: up to four lines of the memo printed 3.5 inches right of and
// 2 inches below the printer job's offsets, five lines to the inch. The general routine that prints
// quick address labels sets the font fields, offsets and memo lines, then prints at once or shows
// the form.
#include "framework/FrameworkExport.h"
#include "framework/forms/tvnScaledForm.h"

#include <QString>
#include <QStringList>
#include <vector>

#include <functional>

class QPainter;
class QPagedPaintDevice;
class QPlainTextEdit;
class QPushButton;

// One printed line: its left edge and baseline in inches from the page's top left corner.
struct OSTRIVO_FRAMEWORK_EXPORT TAddressLabelLine {
    double XInches = 0;
    double YInches = 0;
    QString Text;
    bool operator==(const TAddressLabelLine&) const = default;
};

// The lines a label prints from the memo's lines: the first three always (a missing line prints as
// empty text), the fourth only when the memo has more than three, nothing after the fourth.
OSTRIVO_FRAMEWORK_EXPORT std::vector<TAddressLabelLine> AddressLabelLines(const QStringList& memoLines, double xOffset, double yOffset);

// Where labels print. The framework draws on any paged device; the printer itself and its setup
// dialog come from the layer that links the print support, which installs them at start-up.
struct OSTRIVO_FRAMEWORK_EXPORT TAddressLabelPrinter {
    // The device to print the next label on (kept by the installer), null when none is available.
    std::function<QPagedPaintDevice*()> Device;
    // Runs the printer setup dialog over `parent`.
    std::function<void(QWidget* parent)> Setup;
};
// Installs the label printer; an empty one restores "not installed".
OSTRIVO_FRAMEWORK_EXPORT void SetAddressLabelPrinter(TAddressLabelPrinter printer);

class OSTRIVO_FRAMEWORK_EXPORT TAddressLabelForm : public TScaledForm {
    Q_OBJECT
public:
    explicit TAddressLabelForm(QWidget* parent = nullptr);

    double XOffset = 0;
    double YOffset = 0;
    QString MyFontName;
    int MyFontSize = 0;
    bool MyFontBold = false;

    // Runs the printer setup dialog.
    void bbPrintSetupClick();
    // Prints the label on the installed label printer; raises std::runtime_error when none is
    // installed or it cannot start.
    void EnvelopeButtonClick();
    void BitBtn1Click() { close(); }
    // Draws the label: an empty font name first becomes Times 12, not bold. Returns the lines drawn.
    std::vector<TAddressLabelLine> ReportPrinter1Print(QPainter& painter, double dotsPerInch);

    QPlainTextEdit* Memo1() const { return memo1_; }
    QPushButton* bbPrintSetup() const { return bbPrintSetup_; }
    QPushButton* EnvelopeButton() const { return envelopeButton_; }
    QPushButton* BitBtn1() const { return bitBtn1_; }

private:
    QPlainTextEdit* memo1_ = nullptr;
    QPushButton* bbPrintSetup_ = nullptr;
    QPushButton* envelopeButton_ = nullptr;
    QPushButton* bitBtn1_ = nullptr;
};
