/*
 * Packs the three part files of a page store into one archive and unpacks them again.
 * CompressReportFiles writes a provisional header, codes the parts one after another behind it,
 * then goes back and fills in the lengths and the CRC sum. ExpandReportFiles reads that header,
 * settles the key, and decodes the parts in the same order, since the header stores no offsets.
 * Both take their progress handler from one process-wide host, which also supplies the password
 * prompt.
 */
#include "querywriter/archive/MrwCompress.h"

#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/archive/LzhCoder.h"
#include "querywriter/archive/MrwArchiveErrors.h"
#include "querywriter/archive/MrwCrc16.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QtEndian>
#include <memory>

namespace {

// The letters M, L and X, each followed by a zero byte. As a plain array it has no terminator, so
// it fills exactly offsets 0 to 5 and the version byte follows at 6.
constexpr char kMagic[6] = {'M', 0, 'L', 0, 'X', 0};

// Built on the first call, so it is ready whenever it is first asked for, even during static
// initialisation.
TMrwArchiveHost& HostStorage() {
    static TMrwArchiveHost host{nullptr, AskArchivePassword};
    return host;
}

// The hourglass while an archive is read, when there is a screen to show it on.
class TBusyCursor {
public:
    // The cast gives null both without an application object and with a console-only one. The
    // answer is kept so that the destructor undoes exactly what was set here.
    TBusyCursor() : active_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (active_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TBusyCursor() {
        if (active_) QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time.
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;

private:
    bool active_;
};

// The total counts input bytes in both directions: uncompressed sizes when packing, compressed
// sizes when expanding.
std::unique_ptr<TLzhProgress> MakeProgress(qint64 total) {
    auto progress = std::make_unique<TLzhProgress>();
    progress->total = total;
    progress->handler = MrwArchiveHost().progress;
    return progress;
}

}  // namespace

// Writes each field at its fixed offset, so struct padding and host byte order don't matter. The
// CRC takes bytes 9 and 10; the part records are 8 bytes each, starting at 11, 19 and 27, so the
// last one ends at 35, the header size.
std::array<char, kMrwArchiveHeaderSize> TMrwArchiveHeader::ToBytes() const {
    std::array<char, kMrwArchiveHeaderSize> bytes{};
    std::copy(std::begin(kMagic), std::end(kMagic), bytes.begin());
    bytes[6] = static_cast<char>(version);
    bytes[7] = static_cast<char>(method);
    bytes[8] = static_cast<char>(enciphered);
    qToLittleEndian<quint16>(crcTotal, bytes.data() + 9);
    for (int i = 0; i < 3; ++i) {
        qToLittleEndian<quint32>(parts[static_cast<std::size_t>(i)].compressedLength, bytes.data() + 11 + 8 * i);
        qToLittleEndian<quint32>(parts[static_cast<std::size_t>(i)].uncompressedLength, bytes.data() + 15 + 8 * i);
    }
    return bytes;
}

// The length is tested first because the reads below use fixed offsets up to byte 34. Only version
// 1 and method 0 pass.
TMrwArchiveHeader TMrwArchiveHeader::FromBytes(const QByteArray& bytes) {
    if (bytes.size() < kMrwArchiveHeaderSize) throw EMRWCOMPINVALIDHEADER(QStringLiteral("Unexpected end of archive header!"));
    if (!std::equal(std::begin(kMagic), std::end(kMagic), bytes.constData()))
        throw EMRWCOMPINVALIDHEADER(QStringLiteral("Not a Marlox archive!"));
    TMrwArchiveHeader header;
    header.version = static_cast<std::uint8_t>(bytes[6]);
    header.method = static_cast<std::uint8_t>(bytes[7]);
    header.enciphered = static_cast<std::uint8_t>(bytes[8]);
    if (header.version != 1) throw EMRWCOMPINVALIDHEADER(QStringLiteral("Unsupported archive version!"));
    if (header.method != 0)
        throw EMRWCOMPUNRECOGNIZEDCOMPRESSIONMETHOD(QStringLiteral("Unrecognized compression method: \"%1\" in header").arg(header.method));
    header.crcTotal = qFromLittleEndian<quint16>(bytes.constData() + 9);
    for (int i = 0; i < 3; ++i) {
        header.parts[static_cast<std::size_t>(i)].compressedLength = qFromLittleEndian<quint32>(bytes.constData() + 11 + 8 * i);
        header.parts[static_cast<std::size_t>(i)].uncompressedLength = qFromLittleEndian<quint32>(bytes.constData() + 15 + 8 * i);
    }
    return header;
}

// Replaces the whole host, the password prompt included. A caller that wants only a progress
// handler should change the object from MrwArchiveHost() instead, or keyed archives lose their
// question.
void SetMrwArchiveHost(const TMrwArchiveHost& host) { HostStorage() = host; }
TMrwArchiveHost& MrwArchiveHost() { return HostStorage(); }

bool AskArchivePassword(QString& password) {
    return PasswordQuery(QStringLiteral("Password"), QStringLiteral("Enter password to open report"), password);
}

// "AB" gives 65 * 66 = 4290. Zero is reserved for "no key", yet a real password can wrap to it: 32
// times "B" (66, an even number) is a multiple of 2^32. The fixed key then keeps the archive
// marked as keyed. Case matters here, so both sides must pass upper-case text.
std::uint32_t ArchivePasswordKey(const QString& password) {
    if (password.isEmpty()) return 0;
    std::uint32_t key = password.at(0).unicode();
    for (qsizetype i = 1; i < password.size(); ++i) key *= password.at(i).unicode();
    return key == 0 ? kMrwFixedArchiveKey : key;
}

// An empty path stays empty, so a file name added to it remains relative instead of landing in the
// root.
QString AddBackslash(const QString& path) {
    if (path.isEmpty() || path.endsWith(QLatin1Char('/'))) return path;
    return path + QLatin1Char('/');
}

// Folder "/tmp/s", part 2 and suffix "_7" give "/tmp/s/~mlx2_7.tmp". The suffix is substituted
// last, so a percent sign in it is not taken for a placeholder.
QString ArchivePartFileName(const QString& folder, int part, const QString& suffix) {
    return AddBackslash(folder) + QStringLiteral("~mlx%1%2.tmp").arg(part).arg(suffix);
}

bool IsDirectory(const QString& path) { return QFileInfo(path).isDir(); }

// Creates missing parents first, by recursion, and returns true at once for a folder that exists;
// an empty path gives false.
bool ForceFolder(const QString& path) {
    QString folder = path;
    // With the slash left on, QFileInfo::path() would return the folder itself as its own parent.
    if (folder.endsWith(QLatin1Char('/')) && folder.size() > 1) folder.chop(1);
    if (folder.isEmpty() || IsDirectory(folder)) return !folder.isEmpty();
    if (folder.size() > 2 && !IsDirectory(folder)) {
        const QString parent = QFileInfo(folder).path();
        if (parent != folder && !IsDirectory(parent) && !ForceFolder(parent)) return false;
    }
    return QDir().mkdir(folder);
}

qint64 FileSizeOf(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    return file.size();
}

// Before commit() the data goes to a temporary file, so each throw on the way leaves the target
// name untouched.
void CompressReportFiles(const QString& archiveFileName, const QString& storeFolder, const QString& storeSuffix,
                         const QString& password, int method, int version) {
    const TMrwCrc16Table crcTable;
    QSaveFile archive(archiveFileName);
    try {
        if (!archive.open(QIODevice::WriteOnly)) throw EMrwArchiveWriteError(archive.errorString());
        TMrwArchiveHeader header;
        header.version = static_cast<std::uint8_t>(version);
        header.method = static_cast<std::uint8_t>(method);
        const std::uint32_t key = ArchivePasswordKey(password);
        header.enciphered = key != 0 ? 1 : 0;
        // Lengths and CRC are still zero here; this write reserves the 35 bytes so that the parts
        // start behind them.
        const auto provisional = header.ToBytes();
        if (archive.write(provisional.data(), kMrwArchiveHeaderSize) != kMrwArchiveHeaderSize)
            throw EMrwArchiveWriteError(archive.errorString());

        qint64 total = 0;
        // A part that can't be opened gives -1 and is counted as 0; the loop below raises the
        // error for it.
        for (int part = 1; part <= 3; ++part) total += std::max<qint64>(0, FileSizeOf(ArchivePartFileName(storeFolder, part, storeSuffix)));
        const auto progress = MakeProgress(total);
        for (int part = 1; part <= 3; ++part) {
            QFile in(ArchivePartFileName(storeFolder, part, storeSuffix));
            if (!in.open(QIODevice::ReadOnly))
                throw EMrwArchiveFileError(QStringLiteral("Cannot open %1: %2").arg(in.fileName(), in.errorString()));
            const qint64 size = in.size();
            const TLzhResult coded =
                LzhCodeStream(archive, in, key, TLzhDirection::Encode, method, 0, size, crcTable, progress.get());
            auto& record = header.parts[static_cast<std::size_t>(part - 1)];
            record.uncompressedLength = static_cast<std::uint32_t>(size);
            record.compressedLength = static_cast<std::uint32_t>(coded.bytesWritten);
            // The sum wraps at 16 bits, for example 0xF000 + 0x2000 gives 0x1000.
            // ExpandReportFiles must add in the same way for the two to compare equal.
            header.crcTotal = static_cast<std::uint16_t>(header.crcTotal + coded.crc);
        }
        const auto complete = header.ToBytes();
        // The header has a fixed size, so rewriting it at offset 0 doesn't touch the coded parts.
        if (!archive.seek(0) || archive.write(complete.data(), kMrwArchiveHeaderSize) != kMrwArchiveHeaderSize)
            throw EMrwArchiveWriteError(archive.errorString());
        if (!archive.commit()) throw EMrwArchiveWriteError(archive.errorString());
    } catch (const EMrwArchiveWriteError&) {
        archive.cancelWriting();
        throw EMRWCOMPINSUFFICIENTDISKSPACE(QStringLiteral("Disk protected or full during report generation"));
    } catch (...) {
        archive.cancelWriting();
        throw;
    }
}

// A false return comes before a part file is touched and leaves version unchanged. A throw removes
// the store's part files of these names, even when the archive itself could not be opened.
bool ExpandReportFiles(const QString& archiveFileName, const QString& storeFolder, const QString& storeSuffix,
                       const QString& password, int& version) {
    const TMrwCrc16Table crcTable;
    QFile archive(archiveFileName);
    auto removeParts = [&] {
        for (int part = 1; part <= 3; ++part) QFile::remove(ArchivePartFileName(storeFolder, part, storeSuffix));
    };
    try {
        if (!archive.open(QIODevice::ReadOnly))
            throw EMrwArchiveFileError(QStringLiteral("Cannot open %1: %2").arg(archiveFileName, archive.errorString()));
        const TMrwArchiveHeader header = TMrwArchiveHeader::FromBytes(archive.read(kMrwArchiveHeaderSize));

        // Stays 0 for an unkeyed archive, whatever password was passed.
        std::uint32_t key = 0;
        if (header.enciphered) {
            QString answer = password;
            if (answer.isEmpty()) {
                const auto& ask = MrwArchiveHost().askPassword;
                if (!ask || !ask(answer) || answer.isEmpty()) return false;
            }
            // Upper-cased to match the key made when packing: "ab" becomes "AB" and gives the same
            // 4290.
            key = ArchivePasswordKey(answer.toUpper());
        }

        // Set after the password question, so the input box doesn't appear under the wait cursor.
        const TBusyCursor busy;
        version = header.version;
        qint64 total = 0;
        for (const auto& part : header.parts) total += part.compressedLength;
        const auto progress = MakeProgress(total);
        std::uint16_t crcSum = 0;
        for (int part = 1; part <= 3; ++part) {
            const QString partName = ArchivePartFileName(storeFolder, part, storeSuffix);
            // NewOnly below refuses an existing file, so an old part must go first. Where one
            // existed its folder exists too; otherwise the folder is made, and if that fails the
            // open reports it.
            if (QFileInfo::exists(partName))
                QFile::remove(partName);
            else
                ForceFolder(QFileInfo(partName).path());
            QFile out(partName);
            if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) throw EMrwArchiveWriteError(out.errorString());
            const auto& record = header.parts[static_cast<std::size_t>(part - 1)];
            try {
                const TLzhResult decoded = LzhCodeStream(out, archive, key, TLzhDirection::Decode, header.method,
                                                         record.uncompressedLength, record.compressedLength, crcTable,
                                                         progress.get());
                crcSum = static_cast<std::uint16_t>(crcSum + decoded.crc);
            } catch (const ELZHBADDECODETABLE&) {
                // A wrong key turns the compressed data into noise, which can show up as an
                // impossible decode table. Without a key the same error means damaged data and is
                // passed on.
                if (key != 0) throw EMRWCOMPENCRYPTED(QStringLiteral("Invalid password -- cannot decrypt report"));
                throw;
            }
            // Pushes out buffered bytes while a full disk can still be reported; the closing
            // destructor could not raise it.
            if (!out.flush()) throw EMrwArchiveWriteError(out.errorString());
        }
        if (crcSum != header.crcTotal) throw EMRWCOMPBADCRC(QStringLiteral("Bad CRC during expansion -- report data is invalid"));
        return true;
    } catch (const EMrwArchiveWriteError&) {
        archive.close();
        // By now unwinding has closed the part being written, so its file can be deleted on
        // systems that lock open files.
        removeParts();
        throw EMRWCOMPINSUFFICIENTDISKSPACE(QStringLiteral("Disk protected or full during report loading"));
    } catch (...) {
        archive.close();
        removeParts();
        throw;
    }
}
