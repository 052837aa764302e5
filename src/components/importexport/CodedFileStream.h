#pragma once
// A text file held in memory as its bytes, in the Windows-1252 code page (one byte per character) or
// in UTF-8: the filer writes values, padded fields and line ends into it and reads records and fields
// back by byte position.
//
// Reading checks every byte above 127: in Windows-1252 a byte that the code page leaves undefined, or
// a run of bytes that forms a UTF-8 character, and in UTF-8 any byte that is no part of a UTF-8
// character, is reported (ECodedFileBytes with its offset) instead of turning into wrong letters.
#include "components/ComponentsExport.h"
#include "components/importexport/ImportExportError.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

class OSTRIVO_COMPONENTS_EXPORT ECodedFileBytes : public EImportExportError {
public:
    ECodedFileBytes(qsizetype offset, const QString& what)
        : EImportExportError(what), Offset(offset) {}
    qsizetype Offset;
};

enum class TTextEncoding { Windows1252, Utf8 };

class OSTRIVO_COMPONENTS_EXPORT TCodedFileStream {
public:
    explicit TCodedFileStream(TTextEncoding encoding = TTextEncoding::Windows1252) : encoding_(encoding) {}
    explicit TCodedFileStream(QByteArray bytes, TTextEncoding encoding = TTextEncoding::Windows1252)
        : bytes_(std::move(bytes)), encoding_(encoding) {}

    TTextEncoding Encoding() const { return encoding_; }
    // The text can be written in the stream's encoding without a character becoming "?".
    bool CanEncode(QStringView text) const;

    // Raises EImportExportError when the file cannot be read or written.
    void LoadFromFile(const QString& fileName);
    // Replaces the file only once every byte is written.
    void SaveToFile(const QString& fileName) const;

    const QByteArray& Bytes() const { return bytes_; }
    qsizetype Size() const { return bytes_.size(); }
    qsizetype Position() const { return position_; }
    void SetPosition(qsizetype position) { position_ = qBound<qsizetype>(0, position, bytes_.size()); }

    // --- writing (at the end)
    void WriteString(QStringView text);
    // The first `width` characters, then blanks up to `width`.
    void WritePaddedString(QStringView text, int width);
    // sep text sep; the text alone when sep is QChar(0).
    void WriteSeparatedString(QStringView text, QChar sep);
    // The low byte of `w`.
    void WriteWord(quint16 w);
    void WriteLineEnd(bool carriageReturn, bool lineFeed);
    // Some character written had no place in the encoding and was written as "?" (or U+FFFD).
    bool Lossy() const { return lossy_; }

    // --- reading
    // `width` bytes from `pos` (fewer at the end of the file), without trailing blanks and NULs.
    QString ReadPaddedString(qsizetype pos, int width);
    // The bytes from the position to the next line end (as the flags say), NULs dropped; the position
    // moves past the line end. CR LF is one line end; with both flags a lone CR or LF ends a record too.
    // Without either flag the record runs to the end of the file.
    QString ReadOneRecord(bool carriageReturn, bool lineFeed);
    // A record that ends only at CR followed by LF; other CRs and LFs stay in it, or become "; " when
    // `cleanRandomCRLF`.
    QString ReadOneCRLFRecord(bool cleanRandomCRLF);
    bool AtEnd() const { return position_ >= bytes_.size(); }

    // The text of bytes [from, from + count), checked as above.
    QString Decode(qsizetype from, qsizetype count) const;

private:
    QByteArray bytes_;
    qsizetype position_ = 0;
    TTextEncoding encoding_;
    bool lossy_ = false;
};
