#include "components/importexport/CodedFileStream.h"

#include "components/importexport/Windows1252.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>

namespace {

QString ByteText(unsigned char byte) {
    return QStringLiteral("0x") + QString::number(uint(byte), 16).rightJustified(2, u'0').toUpper();
}

}  // namespace

void TCodedFileStream::LoadFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EImportExportError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    bytes_ = file.readAll();
    position_ = 0;
}

void TCodedFileStream::SaveToFile(const QString& fileName) const {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes_) != bytes_.size() || !file.commit())
        throw EImportExportError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
}

bool TCodedFileStream::CanEncode(QStringView text) const {
    if (encoding_ == TTextEncoding::Utf8)
        return text.isValidUtf16();
    // Plain ASCII, most values, is in every code page: no need to encode it to find out.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return true;
    bool lossy = false;
    ToWindows1252(text, &lossy);
    return !lossy;
}

void TCodedFileStream::WriteString(QStringView text) {
    if (encoding_ == TTextEncoding::Windows1252) {
        AppendWindows1252(bytes_, text, &lossy_);
        return;
    }
    lossy_ = lossy_ || !text.isValidUtf16();
    bytes_ += text.toUtf8();
}

void TCodedFileStream::WritePaddedString(QStringView text, int width) {
    if (width <= 0)
        return;
    const QStringView head = text.left(width);
    WriteString(head);
    if (head.size() < width)
        bytes_.append(width - head.size(), ' ');
}

void TCodedFileStream::WriteSeparatedString(QStringView text, QChar sep) {
    if (sep.isNull()) {
        WriteString(text);
        return;
    }
    WriteString(QStringView(&sep, 1));
    WriteString(text);
    WriteString(QStringView(&sep, 1));
}

void TCodedFileStream::WriteWord(quint16 w) { bytes_.append(char(w & 0xFF)); }

void TCodedFileStream::WriteLineEnd(bool carriageReturn, bool lineFeed) {
    if (carriageReturn)
        bytes_.append('\r');
    if (lineFeed)
        bytes_.append('\n');
}

QString TCodedFileStream::Decode(qsizetype from, qsizetype count) const {
    const char* data = bytes_.constData() + from;
    QString text;
    qsizetype i = 0;
    // Plain ASCII, the usual content, converts without checks.
    while (i < count && static_cast<unsigned char>(data[i]) < 0x80)
        ++i;
    if (i == count)
        return QString::fromLatin1(data, count);
    if (encoding_ == TTextEncoding::Utf8) {
        for (qsizetype j = i; j < count;) {
            if (static_cast<unsigned char>(data[j]) < 0x80) {
                ++j;
                continue;
            }
            const int n = Utf8SequenceLength(data + j, count - j);
            if (n == 0)
                throw ECodedFileBytes(from + j, QStringLiteral("holds the byte %1, which is no part of UTF-8 text")
                                                    .arg(ByteText(static_cast<unsigned char>(data[j]))));
            j += n;
        }
        return QString::fromUtf8(data, count);
    }
    for (qsizetype j = i; j < count; ++j) {
        const auto byte = static_cast<unsigned char>(data[j]);
        if (byte < 0x80)
            continue;
        if (const int n = Utf8SequenceLength(data + j, count - j)) {
            throw ECodedFileBytes(from + j, QStringLiteral("holds UTF-8 text (\"%1\"); the file must be written in the "
                                                          "Windows-1252 code page")
                                                .arg(QString::fromUtf8(data + j, n)));
        }
        if (!IsWindows1252Byte(byte))
            throw ECodedFileBytes(from + j, QStringLiteral("holds the byte %1, which is no character of the "
                                                          "Windows-1252 code page")
                                                .arg(ByteText(byte)));
    }
    FromWindows1252(data, count, text);
    return text;
}

QString TCodedFileStream::ReadPaddedString(qsizetype pos, int width) {
    SetPosition(pos);
    qsizetype end = qMin<qsizetype>(position_ + qMax(width, 0), bytes_.size());
    const qsizetype start = position_;
    position_ = end;
    while (end > start && (bytes_[end - 1] == ' ' || bytes_[end - 1] == '\0'))
        --end;
    return Decode(start, end - start);
}

QString TCodedFileStream::ReadOneRecord(bool carriageReturn, bool lineFeed) {
    const char* data = bytes_.constData();
    const qsizetype size = bytes_.size();
    const qsizetype start = position_;
    qsizetype i = start;
    qsizetype contentEnd = size;
    qsizetype next = size;
    bool hasNul = false;
    for (; i < size; ++i) {
        const char c = data[i];
        if (c == '\0') {
            hasNul = true;
            continue;
        }
        if (c != '\r' && c != '\n')
            continue;
        if (carriageReturn && lineFeed) {
            contentEnd = i;
            next = i + 1;
            if (c == '\r' && next < size && data[next] == '\n')
                ++next;
            break;
        }
        if ((carriageReturn && c == '\r') || (lineFeed && c == '\n')) {
            contentEnd = i;
            next = i + 1;
            break;
        }
        hasNul = true;  // a line end the flags do not count is dropped like a NUL
    }
    position_ = next;
    if (!hasNul)
        return Decode(start, contentEnd - start);
    QByteArray kept;
    kept.reserve(contentEnd - start);
    for (qsizetype j = start; j < contentEnd; ++j)
        if (data[j] != '\0' && data[j] != '\r' && data[j] != '\n')
            kept.append(data[j]);
    return TCodedFileStream(kept, encoding_).Decode(0, kept.size());
}

QString TCodedFileStream::ReadOneCRLFRecord(bool cleanRandomCRLF) {
    const char* data = bytes_.constData();
    const qsizetype size = bytes_.size();
    QByteArray kept;
    qsizetype i = position_;
    for (; i < size; ++i) {
        const char c = data[i];
        if (c == '\0')
            continue;
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n') {
            i += 2;
            break;
        }
        if ((c == '\r' || c == '\n') && cleanRandomCRLF) {
            kept.append("; ");
            continue;
        }
        kept.append(c);
    }
    position_ = qMin(i, size);
    return TCodedFileStream(kept, encoding_).Decode(0, kept.size());
}
