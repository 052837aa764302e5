#pragma once
// INI files with the Windows rules, which the program's settings and per-user files were written by:
//   - section and key names are compared without regard to case; the first spelling in the file stays;
//   - a value is the text after the first "=", kept as it stands (no unquoting, no escapes), with the
//     blanks (spaces and tabs) around it dropped, as around the key;
//   - when a section or a key occurs twice, the first occurrence is the one read and written;
//   - lines starting with ";" are comments; they, blank lines and lines that are neither a section
//     nor "key=value" are kept as they stand when the file is rewritten;
//   - a line "key=value" before the first section belongs to no section and is never read;
//   - the file is created by the first write (its folder is not); each write goes to disk at once
//     and replaces, adds or removes only the lines it concerns, each line keeping its ending;
//   - every call reads the file afresh, and writers of one file (objects or programs) take turns
//     under a lock, each changing the file as it finds it.
// Text is UTF-8 (a leading byte-order mark is kept). A file that is not valid UTF-8 is read as
// Latin-1 and written back the same way, so that rewriting it never damages its other lines.
// A write that does not reach the disk raises EIniFileError and leaves the file as it was; it is never
// reported as saved. A file that exists but cannot be read, or holds bytes that are no text (a NUL,
// other control characters), raises EIniFileError on every read and write: it is never taken for an
// empty file, and never rewritten.
#include "platform/PlatformExport.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <memory>
#include <stdexcept>

class OSTRIVO_PLATFORM_EXPORT EIniFileError : public std::runtime_error {
public:
    explicit EIniFileError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

class OSTRIVO_PLATFORM_EXPORT TIniFile {
public:
    explicit TIniFile(const QString& fileName);
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const QString& FileName() const { return fileName_; }

    // The value, or `defaultValue` when the section or key is missing (or the file is missing). An
    // existing key with an empty value reads as the empty text.
    QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) const;
    // Decimal ("-12", "+7") or hexadecimal with "0x"/"0X" or "$" (up to eight digits, read as a
    // 32-bit pattern: "0xFFFFFFFF" is -1). Anything else, or a decimal outside 32 bits, gives the default.
    int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
    // An integer as ReadInteger reads it: nonzero is true. A text such as "True" is not an integer
    // and gives the default.
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;
    // A number with "." as the decimal point; anything else gives the default.
    double ReadFloat(const QString& section, const QString& ident, double defaultValue) const;
    // Dates "MM/dd/yyyy" (as written) or "yyyy-MM-dd"; times "hh:mm:ss" or "hh:mm"; date-times a date,
    // a blank and a time. Anything else gives the default. Date-times are naive (Qt::UTC, not converted).
    QDate ReadDate(const QString& section, const QString& ident, const QDate& defaultValue) const;
    QTime ReadTime(const QString& section, const QString& ident, const QTime& defaultValue) const;
    QDateTime ReadDateTime(const QString& section, const QString& ident, const QDateTime& defaultValue) const;

    // Replaces the value of the first occurrence of the key, or adds "ident=value" after the last key
    // of the section, or adds the section at the end of the file. Names and values with line breaks or
    // other control characters (a NUL; tab and form feed are text),
    // a value that begins or ends with a blank, a section name with "]", and a key that is empty,
    // holds "=" or starts with ";" or "[" cannot be read back and raise EIniFileError; so does a
    // failed write.
    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteInteger(const QString& section, const QString& ident, int value);   // decimal
    void WriteBool(const QString& section, const QString& ident, bool value);     // "1" or "0"
    void WriteFloat(const QString& section, const QString& ident, double value);  // shortest exact text, "."
    void WriteDate(const QString& section, const QString& ident, const QDate& value);          // MM/dd/yyyy
    void WriteTime(const QString& section, const QString& ident, const QTime& value);          // hh:mm:ss
    void WriteDateTime(const QString& section, const QString& ident, const QDateTime& value);  // both

    // Key names of the section's first occurrence, in file order, each once.
    QStringList ReadSection(const QString& section) const;
    // Section names in file order, each once.
    QStringList ReadSections() const;
    // "key=value" for each key that ReadSection lists, with the value that ReadString gives.
    QStringList ReadSectionValues(const QString& section) const;
    // True when the section holds at least one key (a section header with no keys does not count).
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;

    // Removes every occurrence of the section with its lines. Nothing happens when it is missing.
    void EraseSection(const QString& section);
    // Removes every line of the key in the section that is read. Nothing happens when it is missing.
    void DeleteKey(const QString& section, const QString& ident);
    // Writes go to disk at once; kept for callers that flush before handing the file on.
    void UpdateFile() {}

private:
    struct Content;
    const Content& Loaded() const;
    Content& LoadedForWrite();
    void Save(Content& content);

    QString fileName_;
    mutable std::unique_ptr<Content> content_;
};
