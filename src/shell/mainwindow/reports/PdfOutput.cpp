/*
 * Runs the caller's drawing function on a PDF writer over a QSaveFile, which touches the target
 * only on commit.
 */
#include "shell/mainwindow/reports/PdfOutput.h"

#include <QPdfWriter>
#include <QSaveFile>

bool PDFAvailable() { return true; }

void PrintToPdfFile(const QString& fileName, const QString& title, const std::function<void(QPdfWriter& pdf)>& print) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EPdfOutputError(QStringLiteral("The PDF file %1 could not be written: %2").arg(fileName, file.errorString()));
    try {
        {
            // The inner scope must end before commit, because the writer still adds to the file
            // while it is destroyed.
            QPdfWriter pdf(&file);
            pdf.setTitle(title);
            pdf.setCreator(QStringLiteral("Ostrivo"));
            print(pdf);
        }  // the writer finishes the document when it goes
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit())
        throw EPdfOutputError(QStringLiteral("The PDF file %1 could not be written: %2").arg(fileName, file.errorString()));
}
