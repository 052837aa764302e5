#pragma once
// The print dialog of every job the program prints: the installed printers and the PDF printer
// (kPdfPrinterName, always offered, and where the dialog starts on a computer without printers or
// when the current printer is the PDF output), the PDF file the job is written to, the pages and the
// copies. OK points the QPrinter at the choice: a printer of the print system, or a PDF file.
#include "platform/PlatformExport.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

// The pages a person chose; 0 and 0 print them all.
struct OSTRIVO_PLATFORM_EXPORT TPrintPages {
    int FromPage = 0;
    int ToPage = 0;
    bool CurrentPageOnly = false;
};

class OSTRIVO_PLATFORM_EXPORT TPrintDialog : public QDialog {
    Q_OBJECT
public:
    // `pageCount` above 0 offers the page range (and the current page when `currentPage`).
    TPrintDialog(QPrinter& printer, int pageCount, bool currentPage, QWidget* parent = nullptr);

    QComboBox* PrinterCombo = nullptr;
    QLineEdit* FileEdit = nullptr;
    QPushButton* BrowseButton = nullptr;
    QRadioButton *AllPages = nullptr, *CurrentPage = nullptr, *PageRange = nullptr;
    QSpinBox *FromPage = nullptr, *ToPage = nullptr, *Copies = nullptr;
    QPushButton *OkButton = nullptr, *CancelButton = nullptr;

    bool PdfChosen() const;
    TPrintPages Pages() const;
    // Points the printer at the choice; a PDF printer without a file name is refused with a word.
    void accept() override;

private:
    void PrinterChanged();

    QPrinter& printer_;
    QLabel* fileLabel_ = nullptr;
};

// Runs the print dialog on `printer`; false after Cancel.
OSTRIVO_PLATFORM_EXPORT bool RunPrintDialog(QPrinter& printer, int pageCount, bool currentPage, TPrintPages& pages);

// Asks for the PDF file of a job in a save dialog titled "Print to PDF File", starting from
// `proposed` (or the documents folder and the job's name); empty when the person declines.
OSTRIVO_PLATFORM_EXPORT QString AskForPdfFileName(const QString& proposed, const QString& jobName);

// Points `printer` (a job's own QPrinter, such as a preview's) at the process's current printer:
// the printer of the print system, or the PDF output with its file (asked for now when not named;
// declining raises EAbort).
OSTRIVO_PLATFORM_EXPORT void UseCurrentPrinter(QPrinter& printer);
