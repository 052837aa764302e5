/*
 * Runs two of poppler's command-line tools on a PDF and parses the text they print, so a test can
 * check a file by what another program reads from it. ProbePdf() calls RunTool() once per tool,
 * joins both success flags into one and turns page lines and picture rows into the TPdfFacts it
 * returns. The lists are filled from whatever was printed, so a caller checks readable before
 * relying on them.
 */
#pragma once
// What poppler's pdfinfo and pdfimages read from a PDF file: its pages with their sizes in points,
// and its pictures with their colour and encoding.
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace pdf_probe {

struct TPdfPicture {
    int page = 0;
    QSize pixels;
    QString colour;    // "gray", "rgb"
    QString encoding;  // "jpeg", "image" (Flate)
    int bitsPerComponent = 0;
};

struct TPdfFacts {
    bool readable = false;
    std::vector<QSize> pageSizes;  // points
    std::vector<TPdfPicture> pictures;
};

// Blocks for up to 30 seconds. A tool that can't be started, runs over, crashes or exits with
// another code than 0 sets ok to false, and what it printed is returned all the same.
inline QString RunTool(const QString& tool, const QStringList& arguments, bool* ok) {
    QProcess process;
    process.start(tool, arguments);
    *ok = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

inline TPdfFacts ProbePdf(const QString& path) {
    TPdfFacts facts;
    bool infoOk = false, imagesOk = false;
    // Without a page range pdfinfo prints one size for the whole file; with -f and -l it prints a
    // line for each page.
    const QString info = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                             QStringLiteral("9999"), path},
                                 &infoOk);
    const QString images = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}, &imagesOk);
    facts.readable = infoOk && imagesOk;
    for (const QString& line : info.split(u'\n')) {
        // "Page    1 size: 226 x 282 pts"
        if (!line.startsWith(QLatin1String("Page")) || !line.contains(QLatin1String(" size:")))
            continue;
        // "226 x 282 pts" splits into 226, x, 282 and pts, so words 0 and 2 are the width and the
        // height.
        const QStringList words = line.mid(line.indexOf(QLatin1String("size:")) + 5).split(u' ', Qt::SkipEmptyParts);
        if (words.size() >= 3)
            facts.pageSizes.emplace_back(qRound(words[0].toDouble()), qRound(words[2].toDouble()));
    }
    for (const QString& line : images.split(u'\n')) {
        const QStringList columns = line.split(u' ', Qt::SkipEmptyParts);
        bool number = false;
        // The table's heading, its dashed rule and empty lines have no number in the first column
        // and drop out here. The highest column read below is 8, hence at least nine.
        const int page = columns.value(0).toInt(&number);
        if (!number || columns.size() < 9)
            continue;
        facts.pictures.push_back({page, QSize(columns[3].toInt(), columns[4].toInt()), columns[5], columns[8], columns[7].toInt()});
    }
    return facts;
}

}  // namespace pdf_probe
