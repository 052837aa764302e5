// Pictures from fields: sized by the tag's options and written beside the output file, which then
// links them.
#include "comms/letters/rtf/RTFPicture.h"
#include "comms/letters/rtf/RTFReport2.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <cmath>

namespace {
// Gives whole pixels, or 0 when the option holds no number above zero. A decimal comma counts as a
// point: "wcm=2,5" becomes 2.5 * 37.82 = 94.55, which rounds to 95.
int OptionNumber(const QString& piece, qsizetype prefix, bool centimetres) {
    bool ok = false;
    QString text = piece.mid(prefix).trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = text.toDouble(&ok);
    if (!ok || v <= 0)
        return 0;
    return int(std::lround(centimetres ? v * 37.82 : v));
}
}  // namespace

// Decodes, resizes and writes the picture, then returns the RTF field that links it. Failures, a
// std::exception included, come back as message text in place of the link, and FieldText marks
// either result as RTF-ready.
QString TRTFReport2::PictureValue(TField* field, const QString& format, int dsIndex) {
    try {
        const QByteArray bytes = field->AsBytes();
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        const QByteArray kind = reader.format();
        QImage image;
        if (kind == "bmp" || kind == "jpeg")
            image = reader.read();
        if (image.isNull())
            return QStringLiteral("Bad picture format.");
        // The source's format decides the output format until saveasbmp or saveasjpg overrides it;
        // the last of these options wins.
        bool jpeg = kind == "jpeg";
        TPictureRequest request;
        QString nameField;
        // Option names match in any letter case, while the values are cut from piece, which keeps
        // the case as written. Unknown pieces are skipped.
        for (const QString& raw : format.split(QLatin1Char(';'))) {
            const QString piece = raw.trimmed();
            const QString lower = piece.toLower();
            if (lower.startsWith(QLatin1String("wcm=")))
                request.width = OptionNumber(piece, 4, true);
            else if (lower.startsWith(QLatin1String("hcm=")))
                request.height = OptionNumber(piece, 4, true);
            else if (lower.startsWith(QLatin1String("w=")))
                request.width = OptionNumber(piece, 2, false);
            else if (lower.startsWith(QLatin1String("h=")))
                request.height = OptionNumber(piece, 2, false);
            else if (lower.startsWith(QLatin1String("namefield=")))
                nameField = piece.mid(10);
            else if (lower == QLatin1String("enlarge"))
                request.enlarge = true;
            else if (lower == QLatin1String("saveasbmp"))
                jpeg = false;
            else if (lower == QLatin1String("saveasjpg"))
                jpeg = true;
        }
        const QSize size = PictureTargetSize(image.size(), request);
        if (size.width() != image.width())
            image = ResampleBilinear(image, size);
        // Letter plus record number, so data set 0 at record 12 gives "A12".
        const QString fallback = QChar(u'A' + dsIndex) + QString::number(DS[size_t(dsIndex)]->RecNo());
        QString name;
        if (nameField.trimmed() == QLatin1String("???")) {
            QString calc = QStringLiteral("???");
            bool replace = true;
            if (OnUserCalc) {
                OnUserCalc(*this, calc, replace);
                if (replace)
                    name = calc;
            }
        } else if (!nameField.isEmpty()) {
            // Quoted pieces are taken literally, the others are read as fields of the same data
            // set: "foto_"+ID with an ID of 7 gives foto_7. The earlier splits mean that a literal
            // can hold neither ";" nor "+".
            for (const QString& raw : nameField.split(QLatin1Char('+'))) {
                const QString piece = raw.trimmed();
                if (piece.size() >= 2 && piece.startsWith(QLatin1Char('"')) && piece.endsWith(QLatin1Char('"')))
                    name += piece.mid(1, piece.size() - 2);
                else
                    name += FieldValue(QChar(u'A' + dsIndex), piece, QString());
            }
        }
        const QString fileName = SafePictureFileName(name, fallback) + (jpeg ? QStringLiteral(".jpg") : QStringLiteral(".bmp"));
        // The link below carries the bare file name, so the picture has to lie in the same folder
        // as the letter.
        const QString folder = QFileInfo(OutputFile).absolutePath();
        QImageWriter writer(QDir(folder).filePath(fileName), jpeg ? "jpeg" : "bmp");
        if (jpeg)
            writer.setQuality(75);
        if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
            return writer.errorString();
        // "\\\\*" in this literal is "\\*" in the RTF, which a reader turns into the single
        // backslash of a field switch.
        return QStringLiteral("{\\field{\\*\\fldinst { INCLUDEPICTURE \"%1\" \\\\* MERGEFORMAT \\\\d }}{\\fldrslt {}}}").arg(fileName);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
}
