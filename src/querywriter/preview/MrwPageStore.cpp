/*
 * Keeps a report in three temporary files: page records, item records, and a byte file for texts
 * and pictures that items refer to by offset and length. BeginTemp creates them; a page is then
 * written with BeginPage, its items, and EndPage. ReadPageData finds a page by its number and
 * places the item file, after which ReadItem runs on sequentially. CloseTemp and OpenTemp release
 * and reopen the same files, and EndTemp deletes them. Failures go through Fail, which records the
 * message and calls the error handler.
 */
#include "querywriter/preview/MrwPageStore.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace {

QString WithSeparator(const QString& path) {
    // An empty path stays empty: adding the separator would turn it into the root folder.
    if (path.isEmpty() || path.endsWith(QLatin1Char('/'))) return path;
    return path + QLatin1Char('/');
}

}  // namespace

TMrwPageStore::TMrwPageStore() = default;

// EndTemp may report a failure, so whatever the error handler uses must still exist when the store
// is destroyed.
TMrwPageStore::~TMrwPageStore() { EndTemp(); }

bool TMrwPageStore::Fail(const QString& message) {
    // The message is stored before the handler runs, and the constant false lets callers write
    // "return Fail(...)".
    lastError_ = message;
    if (onError_) onError_(message);
    return false;
}

QString TMrwPageStore::GetTempPath(const QString& tempFolder, TMrwTempMode mode) {
    QString path = qEnvironmentVariable("TEMP");
    // TEMP wins over the given folder unless it is empty or the mode is mrwTempRequired. An empty
    // result means that the given folder could not be created.
    if (!tempFolder.isEmpty() && (path.isEmpty() || mode == mrwTempRequired)) {
        path = tempFolder;
        // Exactly one leading backslash is meant: "\tmp\rep" becomes the data folder plus
        // "/tmp/rep", while two backslashes begin a network path, which is kept as given.
        if (path.startsWith(QLatin1Char('\\')) && !path.startsWith(QStringLiteral("\\\\"))) {
            // A folder written "\\name" lies below the program's own data folder (the program folder
            // itself is read-only here).
            const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
            path = base + QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
        }
        if (!QFileInfo(path).isDir() && !QDir().mkpath(path)) return QString();
    }
    if (path.isEmpty()) path = QDir::tempPath();
    return WithSeparator(path);
}

QString TMrwPageStore::GetTempName(const QString& path, const QString& fileNumber, const QString& extension) {
    // Counts down from fff, so with number 1 and extension ".tmp" the first candidate is
    // "~mlx1fff.tmp", then "~mlx1ffe.tmp". The name is returned without the path, and the file is
    // not created, so it is not reserved. After 4096 taken names the result is the word "failed".
    for (int n = 0xFFF; n >= 0; --n) {
        const QString name = QStringLiteral("~mlx%1%2%3").arg(fileNumber).arg(n, 3, 16, QLatin1Char('0')).arg(extension);
        if (!QFileInfo::exists(WithSeparator(path) + name)) return name;
    }
    return QStringLiteral("failed");
}

bool TMrwPageStore::BeginTemp(const QString& tempFolder, TMrwTempMode mode) {
    // A store still in use is ended first, as the members hold one set of files at a time.
    EndTemp();
    const QString base = GetTempPath(tempFolder, mode);
    if (base.isEmpty()) return Fail(QStringLiteral("Error: Cannot create the folder %1").arg(tempFolder));
    dir_ = std::make_unique<QTemporaryDir>(base + QStringLiteral("ostrivo-report-XXXXXX"));
    if (!dir_->isValid()) {
        const QString error = dir_->errorString();
        dir_.reset();
        return Fail(QStringLiteral("Error: Cannot create a report folder in %1: %2").arg(base, error));
    }
    folder_ = WithSeparator(dir_->path());
    // One suffix free for all four files: the archive finds the item and byte files by the page file's.
    suffix_.clear();
    for (int n = 0xFFF; n >= 0 && suffix_.isEmpty(); --n) {
        const QString candidate = QStringLiteral("%1").arg(n, 3, 16, QLatin1Char('0'));
        bool free = true;
        for (const char* file : {"1.tmp", "2.tmp", "3.tmp", "4.bmp"}) {
            const QString name = QStringLiteral("~mlx%1").arg(QLatin1String(file)).insert(5, candidate);
            // The suffix goes in after the file digit: "~mlx1.tmp" with "fff" inserted at position
            // 5 is "~mlx1fff.tmp", the form of the names set below.
            free = free && !QFileInfo::exists(folder_ + name);
        }
        if (free) suffix_ = candidate;
    }
    if (suffix_.isEmpty()) {
        dir_.reset();
        return Fail(QStringLiteral("failed"));
    }
    pages_.setFileName(folder_ + QStringLiteral("~mlx1%1.tmp").arg(suffix_));
    items_.setFileName(folder_ + QStringLiteral("~mlx2%1.tmp").arg(suffix_));
    bytes_.setFileName(folder_ + QStringLiteral("~mlx3%1.tmp").arg(suffix_));
    bmpName_ = folder_ + QStringLiteral("~mlx4%1.bmp").arg(suffix_);
    // Must be set before the files are opened: EndTemp does nothing while it is false, and the
    // clean-up after a failed opening depends on it.
    begun_ = true;
    if (!OpenFiles(QIODevice::ReadWrite | QIODevice::Truncate)) {
        EndTemp();
        return false;
    }
    // An empty global record takes up slot 0, so the first page appended becomes record 1 and page
    // numbers match record positions.
    return SaveGlobalData(TMrwPageRecord{});
}

bool TMrwPageStore::OpenFiles(QIODevice::OpenMode mode) {
    for (QFile* file : {&pages_, &items_, &bytes_})
        if (!file->open(mode)) {
            // The message is built before closing, because close() clears the file's error text.
            const QString message = QStringLiteral("Error: Cannot open %1: %2").arg(file->fileName(), file->errorString());
            pages_.close();
            items_.close();
            bytes_.close();
            return Fail(message);
        }
    // The sizes are kept from here on: asking the file system at every item would cost more than
    // writing the item.
    pagesSize_ = pages_.size();
    itemsSize_ = items_.size();
    bytesSize_ = bytes_.size();
    return true;
}

// The size passed in must be the one kept for this same file. It changes only after a complete
// write.
bool TMrwPageStore::Write(QFile& file, qint64& fileSize, qint64 at, const void* data, qint64 size) {
    if (!file.isOpen()) return Fail(QStringLiteral("Error: No report store is open"));
    // Records are mostly appended one after another: the file is moved only when it stands elsewhere.
    if ((file.pos() != at && !file.seek(at)) || file.write(static_cast<const char*>(data), size) != size)
        return Fail(QStringLiteral("Error: Cannot write %1: %2").arg(file.fileName(), file.errorString()));
    // Rewriting an earlier record must not shrink the size: with 54 bytes in the file, a record
    // written at 18 ends at 36 and the size stays 54.
    fileSize = std::max(fileSize, at + size);
    return true;
}

// The global record is counted too: 54 bytes are 3 records, that is 2 pages. The kept sizes
// outlive closing, hence the test for an open file.
qint64 TMrwPageStore::PageRecordCount() const { return pages_.isOpen() ? pagesSize_ / kMrwPageRecordSize : 0; }
qint64 TMrwPageStore::ItemCount() const { return items_.isOpen() ? itemsSize_ / kMrwItemRecordSize : 0; }

bool TMrwPageStore::BeginPage(TMrwPageRecord& page) {
    // The page's items start where the item file now ends, so its items must be saved before the
    // next page begins. PageType is not set here and must already be mrwPagePage, or the global
    // layout would be written.
    page.FirstObject = static_cast<std::int32_t>(ItemCount());
    const auto bytes = page.ToBytes();
    return Write(pages_, pagesSize_, pagesSize_, bytes.data(), kMrwPageRecordSize);
}

bool TMrwPageStore::EndPage(const TMrwPageRecord& page) {
    const auto bytes = page.ToBytes();
    // Overwrites the record that BeginPage appended, now with the final item count. The place
    // comes from PageNumber: page 2 goes to byte 36, and 0 would replace the global record.
    return Write(pages_, pagesSize_, qint64{page.PageNumber} * kMrwPageRecordSize, bytes.data(), kMrwPageRecordSize);
}

bool TMrwPageStore::SaveItem(const TMrwItemRecord& item) {
    return Write(items_, itemsSize_, itemsSize_, item.bytes.data(), kMrwItemRecordSize);
}

bool TMrwPageStore::SaveString(const QString& text, std::uint32_t& offset) {
    offset = static_cast<std::uint32_t>(bytesSize_);
    QByteArray raw(text.size(), '\0');
    // One byte is kept per UTF-16 unit, so the stored length equals text.size(). Characters up to
    // U+00FF come back unchanged; U+20AC would be stored as 0xAC.
    for (qsizetype i = 0; i < text.size(); ++i) raw[i] = static_cast<char>(text.at(i).unicode() & 0xFF);
    return Write(bytes_, bytesSize_, bytesSize_, raw.constData(), raw.size());
}

bool TMrwPageStore::SaveImage(const QImage& image, std::uint32_t& start, std::uint32_t& length) {
    start = static_cast<std::uint32_t>(bytesSize_);
    // The length stays 0 until the picture is completely written, so a failed call does not
    // describe missing data.
    length = 0;
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP")) return Fail(QStringLiteral("Error: Cannot save the image of the report"));
    if (!Write(bytes_, bytesSize_, bytesSize_, bmp.constData(), bmp.size())) return false;
    length = static_cast<std::uint32_t>(bmp.size());
    return true;
}

bool TMrwPageStore::SaveGlobalData(const TMrwPageRecord& global) {
    TMrwPageRecord record = global;
    // The type is forced on a copy, since record 0 must be read back with the global layout
    // whatever the caller had set.
    record.PageType = mrwPageGlobal;
    const auto bytes = record.ToBytes();
    return Write(pages_, pagesSize_, 0, bytes.data(), kMrwPageRecordSize);
}

bool TMrwPageStore::CloseTemp() {
    // Returns false when there is nothing to close. The files and their names remain, which is
    // what lets OpenTemp reopen them.
    if (!begun_ || !pages_.isOpen()) return false;
    pages_.close();
    items_.close();
    bytes_.close();
    return true;
}

bool TMrwPageStore::OpenTemp() {
    if (!begun_) return Fail(QStringLiteral("Error: No report store is open"));
    if (pages_.isOpen()) CloseTemp();
    // No Truncate here, unlike in BeginTemp: the contents must survive, and the sizes are taken
    // anew from the files.
    if (!OpenFiles(QIODevice::ReadWrite)) return false;
    if (!ReadGlobalData(global_)) {
        CloseTemp();
        return false;
    }
    return true;
}

bool TMrwPageStore::EndTemp() {
    if (!begun_) return true;
    CloseTemp();
    bool removed = true;
    for (const QString& name : {pages_.fileName(), items_.fileName(), bytes_.fileName(), bmpName_})
        if (QFileInfo::exists(name)) removed = QFile::remove(name) && removed;
    // Returning before the reset leaves begun_ and the names in place, so EndTemp can be called
    // again.
    if (!removed) return Fail(QStringLiteral("Error: Cannot delete the report store in %1").arg(folder_));
    dir_.reset();
    begun_ = false;
    folder_.clear();
    suffix_.clear();
    global_ = {};
    return true;
}

// Resets the same state as EndTemp but removes no file by name and reports nothing; the folder is
// left to the destructor of QTemporaryDir.
void TMrwPageStore::Forget() {
    CloseTemp();
    dir_.reset();
    begun_ = false;
    folder_.clear();
    suffix_.clear();
    global_ = {};
}

bool TMrwPageStore::ReadGlobalData(TMrwPageRecord& global) { return ReadPageData(0, global); }

bool TMrwPageStore::ReadPageData(int pageNumber, TMrwPageRecord& page) {
    if (!pages_.isOpen()) return Fail(QStringLiteral("Error: No report store is open"));
    TMrwPageBytes bytes{};
    // Seeking past the end can succeed, so the short read is what reveals a page number that is
    // too high.
    if (pageNumber < 0 || !pages_.seek(qint64{pageNumber} * kMrwPageRecordSize) ||
        pages_.read(reinterpret_cast<char*>(bytes.data()), kMrwPageRecordSize) != kMrwPageRecordSize)
        return Fail(QStringLiteral("Error: Page %1 is not in the report store").arg(pageNumber));
    page = TMrwPageRecord::FromBytes(bytes);
    // For a page whose FirstObject is 10, the item file is moved to byte 240. Reading the global
    // record leaves the item position alone.
    if (page.PageType == mrwPagePage && !items_.seek(qint64{page.FirstObject} * kMrwItemRecordSize))
        return Fail(QStringLiteral("Error: Cannot read %1").arg(items_.fileName()));
    return true;
}

bool TMrwPageStore::ReadItem(TMrwItemRecord& item) {
    // Reads from the current position without a seek, so a SaveItem in between would move it. The
    // caller must stop after NumberOfObjects items, or it runs into those of the next page.
    if (items_.read(reinterpret_cast<char*>(item.bytes.data()), kMrwItemRecordSize) != kMrwItemRecordSize)
        return Fail(QStringLiteral("Error: Cannot read %1").arg(items_.fileName()));
    return true;
}

QByteArray TMrwPageStore::ReadBytes(std::uint32_t start, std::uint32_t length) {
    if (!bytes_.isOpen() || !bytes_.seek(start)) {
        Fail(QStringLiteral("Error: Cannot read %1").arg(bytes_.fileName()));
        return {};
    }
    QByteArray raw = bytes_.read(length);
    // A short read gives an empty result, never a partial one. Asking for length 0 also gives an
    // empty result, but without an error.
    if (raw.size() != static_cast<qsizetype>(length)) {
        Fail(QStringLiteral("Error: Cannot read %1").arg(bytes_.fileName()));
        return {};
    }
    return raw;
}

QString TMrwPageStore::ReadString(std::uint32_t start, std::uint32_t length) {
    const QByteArray raw = ReadBytes(start, length);
    // The counterpart of SaveString: each byte becomes the character with the same code.
    return QString::fromLatin1(raw);
}

QString TMrwPageStore::ReadImage(std::uint32_t start, std::uint32_t length) {
    const QByteArray raw = ReadBytes(start, length);
    // ReadBytes has already reported a failure; the sizes tell it apart from a picture of length
    // 0.
    if (raw.size() != static_cast<qsizetype>(length)) return QString();
    QFile scratch(bmpName_);
    if (!scratch.open(QIODevice::WriteOnly | QIODevice::Truncate) || scratch.write(raw) != raw.size()) {
        Fail(QStringLiteral("Error: Cannot write %1: %2").arg(bmpName_, scratch.errorString()));
        return QString();
    }
    // The same scratch file is used for every picture, so the caller must be done with it before
    // the next call. It is closed, and so completely written, when this method returns.
    return bmpName_;
}
