/*
 * Finds the label stock file and decodes its fixed-size binary records. FindLabelStockFile yields
 * a path or an empty string, and ReadLabelStock turns that path into the records of one category
 * or throws.
 */
#include "querywriter/dialogs/MrwLabelStock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cstring>

// The position in this list is the category number stored in the file, so the order must not
// change.
QStringList MrwLabelCategories() {
    return {QStringLiteral("Avery Standard"), QStringLiteral("Avery Mini"), QStringLiteral("Avery A4"),
            QStringLiteral("Avery A4 Mini"), QStringLiteral("Avery Continuous")};
}

namespace {

float FloatAt(const char* bytes) {
    // The measures start at odd offsets such as 37, so they are copied bytewise rather than read
    // through a float pointer; the byte order is little-endian on every machine.
    const quint32 raw = qFromLittleEndian<quint32>(bytes);
    float value;
    std::memcpy(&value, &raw, 4);
    return value;
}

}  // namespace

std::vector<TMrwLabelStockItem> ReadLabelStock(const QString& fileName, int category) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) throw EMrwLabelStockError(file.errorString());
    std::vector<TMrwLabelStockItem> stock;
    while (!file.atEnd()) {
        const QByteArray record = file.read(kMrwLabelRecordSize);
        // Checked before the category, so a truncated file is refused for all categories: 130
        // bytes give two records and 4 bytes left over, which throws. An empty file gives an empty
        // list.
        if (record.size() != kMrwLabelRecordSize)
            throw EMrwLabelStockError(QStringLiteral("%1 ends inside a record").arg(QFileInfo(fileName).fileName()));
        const char* r = record.constData();
        if (static_cast<quint8>(r[0]) != category) continue;
        TMrwLabelStockItem item;
        item.Category = static_cast<quint8>(r[0]);
        // Byte 1 is the length of the name, whose field fills bytes 2 to 36. The unsigned cast and
        // the cap keep a length byte of 200 from reading into the measures at 37.
        const int length = std::min<int>(35, static_cast<quint8>(r[1]));
        item.Name = QString::fromLatin1(r + 2, length);
        item.TopMargin = FloatAt(r + 37);
        item.LeftMargin = FloatAt(r + 41);
        item.LabelHeight = FloatAt(r + 45);
        item.LabelWidth = FloatAt(r + 49);
        item.GutterAcross = FloatAt(r + 53);
        item.GutterDown = FloatAt(r + 57);
        item.NumberAcross = static_cast<quint8>(r[61]);
        item.NumberDown = static_cast<quint8>(r[62]);
        stock.push_back(item);
    }
    return stock;
}

QString FindLabelStockFile(const QStringList& folders) {
    for (const QString& folder : folders) {
        // An empty name would make QDir search the current directory.
        if (folder.isEmpty()) continue;
        const QString candidate = QDir(folder).filePath(QString::fromLatin1(kMrwLabelStockFile));
        if (QFileInfo::exists(candidate)) return candidate;
    }
    return QString();
}
