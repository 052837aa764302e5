#pragma once
// The report archive (".MLX"): the three files of a page store, each compressed with the lh5 coder
// and optionally keyed with a password, behind a 35-byte header with the parts' lengths and the sum of
// their CRCs. The password only keeps a casual reader out; it is no protection against a determined one.
#include "querywriter/QuerywriterExport.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

inline constexpr int kMrwArchiveHeaderSize = 35;
inline constexpr std::uint32_t kMrwFixedArchiveKey = 0x3A6D1C58;

struct OSTRIVO_QUERYWRITER_EXPORT TMrwArchivePart {
    std::uint32_t compressedLength = 0;
    std::uint32_t uncompressedLength = 0;
};

struct OSTRIVO_QUERYWRITER_EXPORT TMrwArchiveHeader {
    std::uint8_t version = 1;
    std::uint8_t method = 0;
    std::uint8_t enciphered = 0;
    std::uint16_t crcTotal = 0;
    std::array<TMrwArchivePart, 3> parts{};

    std::array<char, kMrwArchiveHeaderSize> ToBytes() const;
    // Checks length, magic, version and method in that order and raises their messages.
    static TMrwArchiveHeader FromBytes(const QByteArray& bytes);
};

// What the archive routines ask of their caller while they run. Without a progress handler no progress
// is reported; without a password prompt a keyed archive opened with no password is not opened (the
// routine returns false), which is the answer for callers without a person at hand.
struct OSTRIVO_QUERYWRITER_EXPORT TMrwArchiveHost {
    std::function<void(int& percent)> progress;  // may set the percentage to -1 to cancel
    // Asks for the password of a keyed archive (caption "Password", prompt "Enter password to open
    // report"); false or an empty answer leaves the archive closed.
    std::function<bool(QString& password)> askPassword;
};

// The host used by the routines; the default one has no progress and asks through the program's
// password input box.
OSTRIVO_QUERYWRITER_EXPORT void SetMrwArchiveHost(const TMrwArchiveHost& host);
OSTRIVO_QUERYWRITER_EXPORT TMrwArchiveHost& MrwArchiveHost();
// The default password question: the program's password input box.
OSTRIVO_QUERYWRITER_EXPORT bool AskArchivePassword(QString& password);

// The product of the password's UTF-16 units in wrapping 32-bit arithmetic; 0 for an empty password;
// the fixed key when the product is 0.
OSTRIVO_QUERYWRITER_EXPORT std::uint32_t ArchivePasswordKey(const QString& password);
// folder + "~mlx" + part + suffix + ".tmp", the folder with its trailing separator.
OSTRIVO_QUERYWRITER_EXPORT QString ArchivePartFileName(const QString& folder, int part, const QString& suffix);
OSTRIVO_QUERYWRITER_EXPORT QString AddBackslash(const QString& path);
OSTRIVO_QUERYWRITER_EXPORT bool IsDirectory(const QString& path);
OSTRIVO_QUERYWRITER_EXPORT bool ForceFolder(const QString& path);
// The size of a file opened read-only; -1 when it cannot be opened.
OSTRIVO_QUERYWRITER_EXPORT qint64 FileSizeOf(const QString& fileName);

// Writes the archive from the store's three part files. The archive is written beside its name and put
// in place only when complete, so a failure leaves an earlier archive of that name as it was. The
// password comes upper-cased. Raises the archive errors.
OSTRIVO_QUERYWRITER_EXPORT void CompressReportFiles(const QString& archiveFileName, const QString& storeFolder,
                                                    const QString& storeSuffix, const QString& password,
                                                    int method = 0, int version = 1);
// Extracts the archive into the store's three part files. False only when the archive is keyed, no
// password came and the question was left empty; raises on every failure, with no part file left.
OSTRIVO_QUERYWRITER_EXPORT bool ExpandReportFiles(const QString& archiveFileName, const QString& storeFolder,
                                                  const QString& storeSuffix, const QString& password, int& version);
