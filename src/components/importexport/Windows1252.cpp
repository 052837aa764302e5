/*
 * Converts text between UTF-16 and Windows-1252 and recognises UTF-8 characters among raw bytes.
 * Both directions share one table for bytes 0x80 to 0x9F: decoding indexes it and encoding
 * searches it backwards. ASCII takes a short cut in the loops, so the table costs nothing for
 * plain text.
 */
#include "components/importexport/Windows1252.h"

#include <array>

namespace {

// Bytes 0x80 to 0x9F; 0xFFFD marks the undefined ones.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
};

char ByteOf(char16_t c, bool& ok) {
    ok = true;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    // U+FFFD is kept out of the match because it fills the undefined slots: it would otherwise hit
    // index 1 and be written as byte 0x81. U+20AC hits index 0 and gives 0x80.
    for (size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c && c != 0xFFFD)
            return char(0x80 + i);
    ok = false;
    return '?';
}

}  // namespace

char16_t Windows1252Char(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : char16_t(byte);
}

bool IsWindows1252Byte(unsigned char byte) { return Windows1252Char(byte) != 0xFFFD; }

// `lossy` is set but never cleared here, so one flag can gather the result of several appends; the
// caller sets it to false first.
void AppendWindows1252(QByteArray& out, QStringView text, bool* lossy) {
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char* p = out.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            p[i] = char(c);
            continue;
        }
        bool ok = true;
        p[i] = ByteOf(c, ok);
        // A character outside the basic plane is two UTF-16 units, and two "?".
        if (!ok && lossy)
            *lossy = true;
    }
}

QByteArray ToWindows1252(QStringView text, bool* lossy) {
    QByteArray out;
    AppendWindows1252(out, text, lossy);
    return out;
}

qsizetype FromWindows1252(const char* data, qsizetype size, QString& out) {
    out.resize(size);
    QChar* p = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        if (byte < 0x80) {
            p[i] = QChar(byte);
            continue;
        }
        const char16_t c = Windows1252Char(byte);
        if (c == 0xFFFD) {
            // Leaves in `out` just the characters before the bad byte, so its length equals the
            // returned offset.
            out.truncate(i);
            return i;
        }
        p[i] = QChar(c);
    }
    return -1;
}

int Utf8SequenceLength(const char* data, qsizetype size) {
    if (size < 2)
        return 0;
    const auto lead = static_cast<unsigned char>(data[0]);
    int length = 0;
    char32_t min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (size < length)
        return 0;
    // Keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For E2
    // 82 AC the lead gives 2, then 0x82, then 0x20AC.
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        if ((b & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (b & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 gives 0, below 0x800), surrogates and values past the last
    // code point.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}
