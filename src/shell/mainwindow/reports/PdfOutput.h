#pragma once
// Printing to a PDF file through Qt's own PDF output, which every installation has (so PDFAvailable is
// always true and no printer driver is needed). The file is written beside its target and put in place
// only when the printing succeeded: a printing that fails leaves neither a half-written file nor a
// changed earlier one.
#include "shell/ShellExport.h"

#include <QString>
#include <functional>
#include <stdexcept>

class QPdfWriter;

class OSTRIVO_SHELL_EXPORT EPdfOutputError : public std::runtime_error {
public:
    explicit EPdfOutputError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// True: the PDF output is part of the program.
OSTRIVO_SHELL_EXPORT bool PDFAvailable();

// Prints into the PDF file: `print` draws the pages on the writer (it may raise). The finished file
// replaces `fileName`; on any failure it is dropped and the error passes on (a file that cannot be
// made raises EPdfOutputError naming it).
OSTRIVO_SHELL_EXPORT void PrintToPdfFile(const QString& fileName, const QString& title, const std::function<void(QPdfWriter& pdf)>& print);
