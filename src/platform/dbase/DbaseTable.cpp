/*
 * Writes and reads dBase tables: a header with field descriptors, fixed-width records, and a memo
 * file of 512-byte blocks for long texts. The writer puts out a header with a zero record count,
 * streams records through Append, and in Finish fills in the count and moves the ".part" files to
 * their final names. The reader loads both files into memory and checks the header once, then
 * decodes values on demand from precomputed offsets. Texts travel as bytes; the code page is only
 * stored and reported, not applied.
 */
#include "platform/dbase/DbaseTable.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;
constexpr int kMemoBlock = 512;
constexpr char kEndOfHeader = 0x0D;
constexpr char kEndOfFile = 0x1A;

// Low byte first whatever the host's byte order: 321 (0x0141) is stored as 41 01.
void PutShort(char* at, quint16 value) {
    at[0] = char(value & 0xFF);
    at[1] = char(value >> 8);
}
void PutLong(char* at, quint32 value) {
    for (int i = 0; i < 4; ++i)
        at[i] = char((value >> (8 * i)) & 0xFF);
}
// Works from the highest byte down, so 02 01 00 00 gives 258. The quint8 cast keeps bytes from
// 0x80 up from being sign-extended over the others.
quint32 GetLong(const char* at) {
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(at[i]);
    return v;
}
quint16 GetShort(const char* at) { return quint16(quint8(at[0]) | (quint8(at[1]) << 8)); }

// Dates and memo references have a fixed stored width, so a Width the caller set for them is
// ignored.
int WidthOf(const TDbaseField& f) {
    switch (f.Type) {
    case 'D': return 8;
    case 'M': return 10;
    default: return f.Width;
    }
}

// Lies in the same directory as the final file, so the closing rename need not cross file systems.
QString TempName(const QString& path) { return path + QStringLiteral(".part"); }

}  // namespace

// The extension's case follows the table's: "A.DBF" gives "A.DBT", while "a.dbf" and "a.Dbf" give
// "a.dbt". The comparison with toLower keeps a suffix without letters, such as "001", from
// counting as upper case.
QString TDbaseWriter::MemoPath(const QString& tablePath) {
    const QFileInfo info(tablePath);
    const QString suffix = info.suffix();
    const bool upper = !suffix.isEmpty() && suffix == suffix.toUpper() && suffix != suffix.toLower();
    const QString base = suffix.isEmpty() ? tablePath : tablePath.left(tablePath.size() - suffix.size() - 1);
    return base + (upper ? QStringLiteral(".DBT") : QStringLiteral(".dbt"));
}

struct TDbaseWriter::Impl {
    QString path;
    QString memoPath;
    std::vector<TDbaseField> fields;
    std::vector<int> widths;
    // Starts at 1 for the deletion flag that precedes the fields of a record.
    int recordLength = 1;
    int headerLength = 0;
    int count = 0;
    bool hasMemo = false;
    bool finished = false;
    // Block 0 is the memo file's own header, so the first text goes to block 1.
    quint32 nextBlock = 1;
    QFile table;
    QFile memo;
    QByteArray header;
    QByteArray buffer;

    // Closes before removing, since Windows does not delete a file that is still open. Only the
    // ".part" names are touched.
    void Discard() {
        table.close();
        memo.close();
        QFile::remove(TempName(path));
        if (hasMemo)
            QFile::remove(TempName(memoPath));
    }
};

TDbaseWriter::TDbaseWriter(const QString& path, std::vector<TDbaseField> fields, unsigned char codePage, QDate updated)
    : d(std::make_unique<Impl>()) {
    d->path = path;
    d->memoPath = MemoPath(path);
    if (fields.empty() || fields.size() > 255)
        throw EDbaseError(QStringLiteral("A dBase table holds 1 to 255 fields."));
    for (const TDbaseField& f : fields) {
        const QByteArray name = f.Name.toLatin1();
        // Latin-1 and UTF-8 agree only on ASCII, so a name with an accented letter is refused. Ten
        // characters leave a terminating zero in the 11-byte name slot.
        if (name.isEmpty() || name.size() > 10 || f.Name.toLatin1() != f.Name.toUtf8())
            throw EDbaseError(QStringLiteral("\"") + f.Name + QStringLiteral("\" is not a dBase field name."));
        if (f.Type != 'C' && f.Type != 'D' && f.Type != 'M')
            throw EDbaseError(QStringLiteral("Field ") + f.Name + QStringLiteral(" has a type this table writer does not write."));
        if (f.Type == 'C' && (f.Width < 1 || f.Width > 254))
            throw EDbaseError(QStringLiteral("Field ") + f.Name + QStringLiteral(" must be 1 to 254 characters wide."));
        d->hasMemo = d->hasMemo || f.Type == 'M';
        d->widths.push_back(WidthOf(f));
        d->recordLength += d->widths.back();
    }
    if (d->recordLength > 65535)
        throw EDbaseError(QStringLiteral("The records of this table would be too long for a dBase table."));
    d->fields = std::move(fields);
    // Three fields give 32 + 3 * 32 + 1 = 129; the last byte is the end-of-header mark.
    d->headerLength = kHeaderSize + kDescriptorSize * int(d->fields.size()) + 1;

    d->header = QByteArray(d->headerLength, '\0');
    char* h = d->header.data();
    // The high bit marks a table with a memo file; both values pass the reader's test of the low
    // three bits.
    h[0] = char(d->hasMemo ? 0x83 : 0x03);
    h[1] = char(updated.year() - 1900);
    h[2] = char(updated.month());
    h[3] = char(updated.day());
    PutShort(h + 8, quint16(d->headerLength));
    PutShort(h + 10, quint16(d->recordLength));
    h[29] = char(codePage);
    for (std::size_t i = 0; i < d->fields.size(); ++i) {
        char* f = h + kHeaderSize + kDescriptorSize * int(i);
        const QByteArray name = d->fields[i].Name.toUpper().toLatin1();
        std::copy(name.begin(), name.end(), f);
        f[11] = d->fields[i].Type;
        f[16] = char(d->widths[i]);
    }
    h[d->headerLength - 1] = kEndOfHeader;

    d->table.setFileName(TempName(path));
    if (!d->table.open(QIODevice::WriteOnly | QIODevice::Truncate) || d->table.write(d->header) != d->header.size())
        throw EDbaseError(QStringLiteral("Cannot write the table ") + path + QStringLiteral(": ") + d->table.errorString());
    if (d->hasMemo) {
        d->memo.setFileName(TempName(d->memoPath));
        QByteArray first(kMemoBlock, '\0');
        PutLong(first.data(), 1);
        first[16] = 0x03;
        if (!d->memo.open(QIODevice::WriteOnly | QIODevice::Truncate) || d->memo.write(first) != first.size()) {
            // The destructor does not run when a constructor throws, so the table file already
            // created has to be removed here.
            d->Discard();
            throw EDbaseError(QStringLiteral("Cannot write the memo file ") + d->memoPath + QStringLiteral(": ") +
                              d->memo.errorString());
        }
    }
    d->buffer.reserve(d->recordLength);
}

// Leaving without Finish, for instance after an exception from Append, removes the partial files
// and leaves an existing table of that name as it was.
TDbaseWriter::~TDbaseWriter() {
    if (!d->finished)
        d->Discard();
}

const std::vector<TDbaseField>& TDbaseWriter::Fields() const { return d->fields; }
int TDbaseWriter::RecordCount() const { return d->count; }

// The record is assembled in the buffer and written in one go after its last field passed, so a
// refused value adds no partial record to the table. Fields beyond the end of `record` are written
// as NULL.
void TDbaseWriter::Append(const TDbaseRecord& record) {
    if (d->finished)
        throw EDbaseError(QStringLiteral("The table ") + d->path + QStringLiteral(" is already complete."));
    if (record.size() > d->fields.size())
        throw EDbaseError(QStringLiteral("A record has more values than the table has fields."));
    QByteArray& out = d->buffer;
    out.clear();
    out.append(' ');
    for (std::size_t i = 0; i < d->fields.size(); ++i) {
        const TDbaseField& f = d->fields[i];
        const int width = d->widths[i];
        const QVariant value = i < record.size() ? record[i] : QVariant();
        if (f.Type == 'D') {
            const QDate date = value.isNull() ? QDate() : value.toDate();
            if (!value.isNull() && !date.isValid())
                throw EDbaseError(QStringLiteral("Field ") + f.Name + QStringLiteral(" takes a date."));
            out.append(date.isValid() ? date.toString(QStringLiteral("yyyyMMdd")).toLatin1() : QByteArray(8, ' '));
            continue;
        }
        // Byte arrays pass unchanged, while a QString converts to UTF-8; the width check below
        // therefore counts bytes.
        const QByteArray bytes = value.isNull() ? QByteArray() : value.toByteArray();
        if (f.Type == 'M') {
            if (bytes.isEmpty()) {
                out.append(QByteArray(width, ' '));
                continue;
            }
            // The reader ends a text at the first pair of these characters. A text ending in one
            // would meet the terminator a byte early and come back short.
            if (bytes.contains(kEndOfFile))
                throw EDbaseError(QStringLiteral("The text of memo field ") + f.Name +
                                  QStringLiteral(" holds the end-of-file character, which a memo cannot hold."));
            const quint32 block = d->nextBlock;
            QByteArray memo = bytes + QByteArray(2, kEndOfFile);
            // Rounds up to whole blocks: 510 bytes plus the terminator fill one block exactly,
            // while 600 make 602, which takes two blocks with 422 zeros of padding.
            const int blocks = int((memo.size() + kMemoBlock - 1) / kMemoBlock);
            memo.append(QByteArray(blocks * kMemoBlock - memo.size(), '\0'));
            if (!d->memo.seek(qint64(block) * kMemoBlock) || d->memo.write(memo) != memo.size())
                throw EDbaseError(QStringLiteral("Cannot write the memo file ") + d->memoPath + QStringLiteral(": ") +
                                  d->memo.errorString());
            // Advanced only after a successful write, so a block that failed is used again; the
            // seek above makes that independent of the file position.
            d->nextBlock += quint32(blocks);
            out.append(QByteArray::number(block).rightJustified(width, ' '));
            continue;
        }
        if (bytes.size() > width)
            throw EDbaseError(QStringLiteral("The value of field ") + f.Name + QStringLiteral(" is longer than ") +
                              QString::number(width) + QStringLiteral(" characters: \"") + QString::fromLatin1(bytes) +
                              QStringLiteral("\""));
        out.append(bytes);
        out.append(QByteArray(width - bytes.size(), ' '));
    }
    if (d->table.write(out) != out.size())
        throw EDbaseError(QStringLiteral("Cannot write the table ") + d->path + QStringLiteral(": ") + d->table.errorString());
    ++d->count;
}

void TDbaseWriter::Finish() {
    if (d->finished)
        return;
    PutLong(d->header.data() + 4, quint32(d->count));
    // The end mark must go out before the seek, while the position is still behind the last
    // record. Only the first 32 bytes are rewritten, as the descriptors have not changed.
    bool ok = d->table.write(&kEndOfFile, 1) == 1 && d->table.seek(0) && d->table.write(d->header.left(kHeaderSize)) == kHeaderSize;
    ok = ok && d->table.flush();
    d->table.close();
    if (ok && d->hasMemo) {
        char next[4];
        PutLong(next, d->nextBlock);
        ok = d->memo.seek(0) && d->memo.write(next, 4) == 4 && d->memo.flush();
        d->memo.close();
    }
    if (!ok) {
        d->Discard();
        throw EDbaseError(QStringLiteral("Cannot write the table ") + d->path + QStringLiteral("."));
    }
    // QFile::rename refuses an existing target, so the old file has to go first.
    auto place = [](const QString& from, const QString& to) {
        if (QFile::exists(to) && !QFile::remove(to))
            return false;
        return QFile::rename(from, to);
    };
    // The memo file is placed first, so the new table does not appear under its name when its memo
    // could not be placed.
    if ((d->hasMemo && !place(TempName(d->memoPath), d->memoPath)) || !place(TempName(d->path), d->path)) {
        d->Discard();
        throw EDbaseError(QStringLiteral("Cannot replace the table ") + d->path + QStringLiteral("."));
    }
    d->finished = true;
}

struct TDbaseReader::Impl {
    QString path;
    std::vector<TDbaseField> fields;
    std::vector<int> offsets;
    QByteArray data;
    QByteArray memo;
    int headerLength = 0;
    int recordLength = 0;
    int count = 0;
    unsigned char codePage = 0;

    // Points at the deletion flag, with the fields behind it. The cast makes the product 64 bits
    // wide on 64-bit platforms, where a large table would overflow an int.
    const char* Record(int r) const {
        if (r < 0 || r >= count)
            throw EDbaseError(QStringLiteral("Record ") + QString::number(r) + QStringLiteral(" is not in the table."));
        return data.constData() + headerLength + qsizetype(r) * recordLength;
    }
};

TDbaseReader::TDbaseReader(const QString& path) : d(std::make_unique<Impl>()) {
    d->path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EDbaseError(QStringLiteral("Cannot open the table ") + path + QStringLiteral(": ") + file.errorString());
    d->data = file.readAll();
    const QString notTable = path + QStringLiteral(" is not a dBase table.");
    if (d->data.size() < kHeaderSize + 1)
        throw EDbaseError(notTable);
    const char* h = d->data.constData();
    const quint8 version = quint8(h[0]);
    if ((version & 0x07) != 0x03)
        throw EDbaseError(notTable);
    d->count = int(GetLong(h + 4));
    d->headerLength = GetShort(h + 8);
    d->recordLength = GetShort(h + 10);
    d->codePage = quint8(h[29]);
    // The size is computed in 64 bits. Bytes after the last record, such as the end mark, are
    // accepted.
    if (d->headerLength < kHeaderSize + 1 || d->headerLength > d->data.size() || d->recordLength < 1 ||
        qint64(d->headerLength) + qint64(d->count) * d->recordLength > d->data.size())
        throw EDbaseError(notTable);
    int offset = 1;
    bool hasMemo = false;
    for (int at = kHeaderSize; at + kDescriptorSize <= d->headerLength && h[at] != kEndOfHeader; at += kDescriptorSize) {
        TDbaseField f;
        const QByteArray name(h + at, 11);
        f.Name = QString::fromLatin1(name.left(name.indexOf('\0') < 0 ? 11 : name.indexOf('\0')));
        f.Type = h[at + 11];
        f.Width = quint8(h[at + 16]);
        hasMemo = hasMemo || f.Type == 'M';
        d->offsets.push_back(offset);
        offset += f.Width;
        d->fields.push_back(f);
    }
    // The flag and the widths must fill the record exactly: widths 20, 8 and 10 need a length of
    // 39. Value relies on this to stay inside the record.
    if (offset != d->recordLength)
        throw EDbaseError(notTable);
    if (hasMemo) {
        QFile memo(TDbaseWriter::MemoPath(path));
        if (!memo.open(QIODevice::ReadOnly))
            throw EDbaseError(QStringLiteral("Cannot open the memo file ") + memo.fileName() + QStringLiteral(": ") +
                              memo.errorString());
        d->memo = memo.readAll();
    }
}

TDbaseReader::~TDbaseReader() = default;

const std::vector<TDbaseField>& TDbaseReader::Fields() const { return d->fields; }
int TDbaseReader::RecordCount() const { return d->count; }
unsigned char TDbaseReader::CodePage() const { return d->codePage; }

int TDbaseReader::FieldIndex(const QString& name) const {
    for (std::size_t i = 0; i < d->fields.size(); ++i)
        if (d->fields[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool TDbaseReader::Deleted(int record) const { return d->Record(record)[0] == '*'; }

// An unknown field gives NULL before the record number is looked at; a bad record number with a
// known field throws. Deleted records are read like others, so callers test Deleted themselves.
QVariant TDbaseReader::Value(int record, int field) const {
    if (field < 0 || field >= int(d->fields.size()))
        return {};
    const TDbaseField& f = d->fields[std::size_t(field)];
    QByteArray raw(d->Record(record) + d->offsets[std::size_t(field)], f.Width);
    if (f.Type == 'M') {
        const QByteArray number = raw.trimmed();
        if (number.isEmpty())
            return {};
        bool ok = false;
        const qint64 block = number.toLongLong(&ok);
        const qint64 at = block * kMemoBlock;
        // Block 0 is the header and never a text. The message counts records from 1, the parameter
        // from 0.
        if (!ok || block < 1 || at >= d->memo.size())
            throw EDbaseError(QStringLiteral("The memo of field ") + f.Name + QStringLiteral(" of record ") +
                              QString::number(record + 1) + QStringLiteral(" is not in the memo file."));
        // Block 2 starts at byte 1024. Without a terminator the text runs to the end of the file.
        const qsizetype end = d->memo.indexOf(QByteArray(2, kEndOfFile), at);
        const QByteArray text = d->memo.mid(at, end < 0 ? -1 : end - at);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    if (f.Type == 'D') {
        const QDate date = QDate::fromString(QString::fromLatin1(raw), QStringLiteral("yyyyMMdd"));
        return date.isValid() ? QVariant(date) : QVariant();
    }
    // Removes the padding, and with it blanks that ended the original text; a field of blanks
    // alone reads as NULL. Leading blanks stay.
    while (!raw.isEmpty() && (raw.back() == ' ' || raw.back() == '\0'))
        raw.chop(1);
    return raw.isEmpty() ? QVariant() : QVariant(raw);
}

// An unknown field name and a NULL both give an empty array, because FieldIndex's -1 makes Value
// answer NULL.
QByteArray TDbaseReader::Text(int record, const QString& fieldName) const {
    const QVariant v = Value(record, FieldIndex(fieldName));
    return v.isNull() ? QByteArray() : v.toByteArray();
}
