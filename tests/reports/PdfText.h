#pragma once
// The text of a PDF file as pdftotext lays it out (empty when it cannot be read).
#include <QProcess>
#include <QString>

inline QString PdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}
