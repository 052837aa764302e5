/*
 * Lets a person choose where a job prints and points a QPrinter at that choice. The constructor
 * fills the controls from the job's QPrinter and, for what that leaves open, from the process's
 * Printer(); nothing is written back until accept() has checked the file name, so Cancel leaves
 * the QPrinter as it was. RunPrintDialog wraps this in a modal call, while UseCurrentPrinter does
 * the pointing without a dialog. The PDF output is one more entry in the printer list, recognised
 * by its name alone.
 */
#include "platform/printing/PrintDialog.h"

#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/printing/CurrentPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

bool IsPdfName(const QString& name) { return name.compare(kPdfPrinterName, Qt::CaseInsensitive) == 0; }

// A job named "Invoices" gives Invoices.pdf in the documents folder; a blank name gives
// Report.pdf. The home directory stands in when the documents folder is unknown or does not exist,
// since accept() refuses a file whose folder is missing.
QString ProposedPdfFile(const QString& jobName) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString name = jobName.trimmed().isEmpty() ? QStringLiteral("Report") : jobName.trimmed();
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

}  // namespace

TPrintDialog::TPrintDialog(QPrinter& printer, int pageCount, bool currentPage, QWidget* parent)
    : QDialog(parent), printer_(printer) {
    setObjectName(QStringLiteral("PrintDialog"));
    setWindowTitle(QStringLiteral("Print"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    PrinterCombo = new QComboBox(this);
    PrinterCombo->setObjectName(QStringLiteral("PrinterCombo"));
    const QStringList printers = Printer().Printers();
    PrinterCombo->addItems(printers);
    // The PDF entry is added last, so count() - 1 is its index: with two printers installed the
    // list has three entries and start becomes 2.
    PrinterCombo->addItem(kPdfPrinterName);
    // The dialog starts where the job would print: the PDF output when that is current (or there is
    // no printer), else the job's printer, else the current one.
    int start = int(PrinterCombo->count() - 1);
    const bool onPdf = printer.outputFormat() == QPrinter::PdfFormat || Printer().PdfOutput() || printers.isEmpty();
    if (!onPdf) {
        const QString wanted = printer.printerName().isEmpty() ? Printer().PrinterName() : printer.printerName();
        const int found = PrinterCombo->findText(wanted);
        // A printer that is not in the list gives -1, and the first installed one is taken
        // instead. It exists, because an empty list already counts as onPdf.
        start = found >= 0 ? found : 0;
    }
    PrinterCombo->setCurrentIndex(start);
    auto* printerLabel = new QLabel(QStringLiteral("&Printer:"), this);
    printerLabel->setBuddy(PrinterCombo);
    form->addRow(printerLabel, PrinterCombo);

    auto* fileRow = new QHBoxLayout;
    FileEdit = new QLineEdit(this);
    FileEdit->setObjectName(QStringLiteral("FileEdit"));
    QString file = printer.outputFileName();
    // QtPrinter() is read here rather than JobPrinter(), which could open a save dialog while this
    // one is still being built.
    if (file.isEmpty() && Printer().PdfOutput())
        file = Printer().QtPrinter().outputFileName();
    FileEdit->setText(file.isEmpty() ? ProposedPdfFile(printer.docName()) : file);
    FileEdit->setMinimumWidth(320);
    BrowseButton = new QPushButton(QStringLiteral("&Browse..."), this);
    BrowseButton->setObjectName(QStringLiteral("BrowseButton"));
    fileRow->addWidget(FileEdit, 1);
    fileRow->addWidget(BrowseButton);
    fileLabel_ = new QLabel(QStringLiteral("PDF &file:"), this);
    fileLabel_->setBuddy(FileEdit);
    form->addRow(fileLabel_, fileRow);

    auto* pages = new QGroupBox(QStringLiteral("Pages"), this);
    auto* pagesLayout = new QHBoxLayout(pages);
    AllPages = new QRadioButton(QStringLiteral("&All"), pages);
    CurrentPage = new QRadioButton(QStringLiteral("C&urrent page"), pages);
    PageRange = new QRadioButton(QStringLiteral("Pa&ges"), pages);
    FromPage = new QSpinBox(pages);
    ToPage = new QSpinBox(pages);
    for (QSpinBox* spin : {FromPage, ToPage}) {
        spin->setRange(1, std::max(1, pageCount));
        spin->setEnabled(false);
    }
    FromPage->setValue(1);
    ToPage->setValue(std::max(1, pageCount));
    AllPages->setChecked(true);
    pagesLayout->addWidget(AllPages);
    pagesLayout->addWidget(CurrentPage);
    pagesLayout->addWidget(PageRange);
    pagesLayout->addWidget(FromPage);
    pagesLayout->addWidget(new QLabel(QStringLiteral("to"), pages));
    pagesLayout->addWidget(ToPage);
    CurrentPage->setVisible(currentPage);
    // With no page count the group is hidden, All stays checked and Pages() answers 0 and 0.
    pages->setVisible(pageCount > 0);
    layout->addWidget(pages);
    connect(PageRange, &QRadioButton::toggled, this, [this](bool on) {
        FromPage->setEnabled(on);
        ToPage->setEnabled(on);
    });

    Copies = new QSpinBox(this);
    Copies->setObjectName(QStringLiteral("Copies"));
    Copies->setRange(1, 999);
    Copies->setValue(std::max(1, printer.copyCount()));
    auto* copiesLabel = new QLabel(QStringLiteral("&Copies:"), this);
    copiesLabel->setBuddy(Copies);
    form->addRow(copiesLabel, Copies);

    auto* buttons = new QDialogButtonBox(this);
    OkButton = buttons->addButton(QStringLiteral("&Print"), QDialogButtonBox::AcceptRole);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    CancelButton = buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    // QDialog::accept is virtual, so this connection runs the checks of TPrintDialog::accept
    // before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(PrinterCombo, &QComboBox::currentIndexChanged, this, [this] { PrinterChanged(); });
    connect(BrowseButton, &QPushButton::clicked, this, [this] {
        const QString chosen = AskForPdfFileName(FileEdit->text(), printer_.docName());
        // Declining the save dialog returns an empty name, and the one already in the edit is
        // kept.
        if (!chosen.isEmpty())
            FileEdit->setText(chosen);
    });
    // The start entry was selected before the signal was connected, so the file controls get their
    // first state here.
    PrinterChanged();
    // The keyboard starts where a person types on the PDF printer: the file's name.
    if (PdfChosen())
        FileEdit->setFocus();
    else
        PrinterCombo->setFocus();
}

bool TPrintDialog::PdfChosen() const { return IsPdfName(PrinterCombo->currentText()); }

void TPrintDialog::PrinterChanged() {
    const bool pdf = PdfChosen();
    FileEdit->setEnabled(pdf);
    BrowseButton->setEnabled(pdf);
    fileLabel_->setEnabled(pdf);
}

TPrintPages TPrintDialog::Pages() const {
    TPrintPages pages;
    if (CurrentPage->isVisible() && CurrentPage->isChecked())
        pages.CurrentPageOnly = true;
    else if (PageRange->isChecked())
        pages = {FromPage->value(), std::max(FromPage->value(), ToPage->value()), false};
    return pages;
}

// Both checks return without calling QDialog::accept(), which keeps the dialog open and the
// QPrinter untouched. A relative name such as out.pdf is checked against the working directory.
void TPrintDialog::accept() {
    if (PdfChosen()) {
        const QString file = FileEdit->text().trimmed();
        if (file.isEmpty() || QFileInfo(file).isDir()) {
            MessageDlg(QStringLiteral("Please name the PDF file to print to."), mtWarning, TMsgDlgButtons(mbOK));
            FileEdit->setFocus();
            return;
        }
        if (!QFileInfo(file).absoluteDir().exists()) {
            MessageDlg(QStringLiteral("The folder of the PDF file \"") + file + QStringLiteral("\" does not exist."), mtWarning,
                       TMsgDlgButtons(mbOK));
            FileEdit->setFocus();
            return;
        }
        // The format is set before the name because a name without the .pdf suffix does not switch
        // QPrinter to PDF by itself.
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(file);
    } else {
        // An empty file name ends printing to a file, so a path from an earlier PDF choice does
        // not go along to the real printer.
        printer_.setOutputFileName(QString());
        printer_.setOutputFormat(QPrinter::NativeFormat);
        printer_.setPrinterName(PrinterCombo->currentText());
    }
    printer_.setCopyCount(Copies->value());
    QDialog::accept();
}

// The caller's pages are written only after OK; on Cancel they keep the values they came with.
bool RunPrintDialog(QPrinter& printer, int pageCount, bool currentPage, TPrintPages& pages) {
    TPrintDialog dialog(printer, pageCount, currentPage, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    pages = dialog.Pages();
    return true;
}

QString AskForPdfFileName(const QString& proposed, const QString& jobName) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), QStringLiteral("Print to PDF File"),
                                        proposed.isEmpty() ? ProposedPdfFile(jobName) : proposed,
                                        QStringLiteral("PDF files (*.pdf)"));
}

void UseCurrentPrinter(QPrinter& printer) {
    TPrinter& current = Printer();
    if (current.PdfOutput()) {
        // JobPrinter() may ask for the file and raise EAbort, so it is called before anything on
        // printer changes; declining leaves printer as it was.
        const QString file = current.JobPrinter().outputFileName();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return;
    }
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
    // QPrinter switches itself to PDF output when it is given an empty printer name, so without a
    // selected printer the name is left alone.
    if (!current.PrinterName().isEmpty())
        printer.setPrinterName(current.PrinterName());
}
