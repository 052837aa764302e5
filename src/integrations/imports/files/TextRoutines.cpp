#include "integrations/imports/files/TextRoutines.h"

#include <QFile>
#include <QFileInfo>

void DeleteFirstChar(QChar character, QString& text) {
    const qsizetype at = text.indexOf(character);
    if (at >= 0)
        text.remove(at, 1);
}

QString DigitsOnlyNoLeadingZeros(const QString& text) {
    QString digits;
    for (const QChar c : text.left(255))
        if (c >= u'0' && c <= u'9' && !(digits.isEmpty() && c == u'0'))
            digits += c;
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

bool IsNumberAbove5999999(const QString& text) {
    if (text.size() < 7 || text[0] < u'1' || text[0] > u'9')
        return false;
    bool integer = false;
    const qlonglong number = text.toLongLong(&integer);
    return integer && number > 5999999;
}

bool CopyFileKeepDate(const QString& source, const QString& destination) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QFile out(destination);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFile::NoError || out.write(bytes) != bytes.size())
        return false;
    out.close();
    if (!out.open(QIODevice::ReadWrite))
        return false;
    return out.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
}
