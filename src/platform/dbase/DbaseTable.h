#pragma once
// dBase tables (the ".dbf" file of the dBase III layout, with its ".dbt" memo file) as the mailing
// program reads and writes them:
//   - character (C) fields of a fixed width, date (D) fields ("YYYYMMDD", blank when empty) and memo
//     (M) fields, whose text lives in 512-byte blocks of the memo file;
//   - values are bytes: the caller encodes the text in the table's code page, so that a width is a
//     count of bytes, as the format counts it. A value longer than its field is refused with an
//     EDbaseError naming the field, never cut;
//   - a table is written whole by one TDbaseWriter under temporary names and takes its own name only
//     when Finish() completes, so that a failure never leaves a half table;
//   - index files (".mdx", ".ntx") are neither written nor read.
#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

class OSTRIVO_PLATFORM_EXPORT EDbaseError : public std::runtime_error {
public:
    explicit EDbaseError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

struct OSTRIVO_PLATFORM_EXPORT TDbaseField {
    QString Name;     // at most 10 characters, ASCII
    char Type = 'C';  // 'C', 'D' or 'M'
    int Width = 0;    // C: 1 to 254; D and M have their own (8 and 10)
};

// The code page mark of a table whose text is in Windows-1252.
inline constexpr unsigned char kDbaseWindows1252 = 0x03;

// One value per field, in field order: a null QVariant is an empty field; C and M take a QByteArray,
// D a QDate.
using TDbaseRecord = std::vector<QVariant>;

class OSTRIVO_PLATFORM_EXPORT TDbaseWriter {
public:
    // Starts the table at `path` (and its memo file beside it when a field is a memo). A field list
    // the format cannot hold, or a file that cannot be made, raises EDbaseError.
    TDbaseWriter(const QString& path, std::vector<TDbaseField> fields, unsigned char codePage = kDbaseWindows1252,
                 QDate updated = QDate::currentDate());
    ~TDbaseWriter();  // without Finish(), removes what it wrote
    TDbaseWriter(const TDbaseWriter&) = delete;
    TDbaseWriter& operator=(const TDbaseWriter&) = delete;

    const std::vector<TDbaseField>& Fields() const;
    void Append(const TDbaseRecord& record);
    int RecordCount() const;
    // Writes the header's record count and the end mark, and gives the files their names (replacing
    // files of those names).
    void Finish();

    // The memo file that goes with a table file: ".dbt" beside it, in the case of its extension.
    static QString MemoPath(const QString& tablePath);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

class OSTRIVO_PLATFORM_EXPORT TDbaseReader {
public:
    // Reads the table at `path` (and its memo file when it has memo fields). A file that is no dBase
    // table raises EDbaseError.
    explicit TDbaseReader(const QString& path);
    ~TDbaseReader();

    const std::vector<TDbaseField>& Fields() const;
    int FieldIndex(const QString& name) const;  // -1 when absent; case ignored
    int RecordCount() const;
    bool Deleted(int record) const;
    // A C value without its trailing blanks, a memo's text, a D value as a QDate; null when empty.
    QVariant Value(int record, int field) const;
    QByteArray Text(int record, const QString& fieldName) const;  // empty when absent or empty
    unsigned char CodePage() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
