#pragma once
// The Windows-1252 code page of the text files exchanged with the international office and the
// employers: one byte per character. Bytes 0x80 to 0x9F hold the typographic characters (€, ‚, “,
// ...) except five that the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D); the other
// bytes are the first 256 Unicode characters.
#include "components/ComponentsExport.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

// The character of a byte; U+FFFD for the five undefined bytes.
OSTRIVO_COMPONENTS_EXPORT char16_t Windows1252Char(unsigned char byte);
// False for the five undefined bytes.
OSTRIVO_COMPONENTS_EXPORT bool IsWindows1252Byte(unsigned char byte);

// Appends the bytes of the text; a character the code page lacks becomes "?" and `lossy` is set.
OSTRIVO_COMPONENTS_EXPORT void AppendWindows1252(QByteArray& out, QStringView text, bool* lossy = nullptr);
OSTRIVO_COMPONENTS_EXPORT QByteArray ToWindows1252(QStringView text, bool* lossy = nullptr);

// Decodes the bytes. Stops at the first byte that is not a Windows-1252 character and returns its
// offset; -1 when every byte decoded.
OSTRIVO_COMPONENTS_EXPORT qsizetype FromWindows1252(const char* data, qsizetype size, QString& out);

// The length of a UTF-8 encoded character of two to four bytes at `data` (lead byte and continuation
// bytes, shortest form); 0 when the bytes there are no such character. Text in Windows-1252 hardly
// ever holds one (it would be a capital letter with an accent followed by a symbol), so a record that
// does is taken for UTF-8.
OSTRIVO_COMPONENTS_EXPORT int Utf8SequenceLength(const char* data, qsizetype size);
