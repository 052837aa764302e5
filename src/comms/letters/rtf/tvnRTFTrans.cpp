/*
 * Searches and edits RTF as raw bytes, and turns the field markers of a letter into tags that
 * stand as visible text. TranslateFieldMarkers drives the work: it wraps the body in a loop over
 * data set A if the letter has none, then lets a TRTFField rewrite one marker after another, and
 * finally removes the hiding. SetRTF has to run before SaveFieldInfo, which reuses the position
 * and length it found. PosText and the positions in TRTFField count from 1 with 0 for "not found",
 * while Find and the body bounds count from 0.
 */
#include "comms/letters/rtf/tvnRTFTrans.h"

#include "platform/data/DataSet.h"

#include <QSet>
#include <algorithm>

namespace {

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Letters compare without their case (ASCII letters only, as QByteArray::toUpper sees them), in
// place: the text is never copied to be upper-cased. The tags searched for begin with marks that are
// no letters ("\\\\scan"): those are found by the library's own fast search, and only where they
// stand are the letters compared.
int Find(const QByteArray& sub, const QByteArray& text, int from0, bool caseSensitive) {
    // Returns an offset from 0, or -1. An empty search text is found at the start position, as
    // long as that lies within the text.
    if (caseSensitive)
        return int(text.indexOf(sub, from0));
    const qsizetype n = sub.size();
    const qsizetype last = text.size() - n;
    const qsizetype from = std::max(from0, 0);
    if (n == 0)
        return from <= text.size() ? int(from) : -1;
    const char* t = text.constData();
    const char* s = sub.constData();
    // Compares without checking bounds, so it may be called only with at no greater than last.
    auto restMatches = [&](qsizetype at, qsizetype k) {
        for (; k < n; ++k)
            if (AsciiUpper(t[at + k]) != AsciiUpper(s[k]))
                return false;
        return true;
    };
    // Length of the leading run without letters, which can be searched for exactly. For "\\scan"
    // it is 2.
    qsizetype plain = 0;
    while (plain < n && !IsLetter(s[plain]))
        ++plain;
    if (plain > 0) {
        const QByteArrayView head(s, plain);
        for (qsizetype at = text.indexOf(head, from); at >= 0 && at <= last; at = text.indexOf(head, at + 1))
            if (restMatches(at, plain))
                return int(at);
        return -1;
    }
    // The search text starts with a letter, so each position is tried in turn.
    const char first = AsciiUpper(s[0]);
    for (qsizetype at = from; at <= last; ++at)
        if (AsciiUpper(t[at]) == first && restMatches(at, 1))
            return int(at);
    return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The counterpart of Find that counts from 1: "b" in "abc" gives 2. A start below 1 is raised to
// 1, and an empty search text gives 0.
int PosText(const QByteArray& sub, const QByteArray& text, int from, bool caseSensitive) {
    if (from < 1)
        from = 1;
    if (sub.isEmpty() || from > text.size())
        return 0;
    return Find(sub, text, from - 1, caseSensitive) + 1;
}

// Pieces count from 1: the second piece of "a;b;c" at ";" is "b". The last piece runs to the end
// of the text, and a number beyond it gives an empty result.
QByteArray GetPiece(const QByteArray& text, const QByteArray& separator, int n, bool caseSensitive) {
    if (text.trimmed().isEmpty() || n < 1 || separator.isEmpty())
        return {};
    int start = 0;
    for (int piece = 1;; ++piece) {
        const int at = Find(separator, text, start, caseSensitive);
        if (piece == n)
            return text.mid(start, at < 0 ? -1 : at - start);
        if (at < 0)
            return {};
        start = at + int(separator.size());
    }
}

// The result keeps the first mark and leaves out the last: "[" and "]" in "x[ab]y" give "[ab". If
// either is missing, it is empty.
QByteArray TextBetween(const QByteArray& first, const QByteArray& last, const QByteArray& text, bool caseSensitive) {
    const int a = Find(first, text, 0, caseSensitive);
    if (a < 0)
        return {};
    const int b = Find(last, text, a + int(first.size()), caseSensitive);
    if (b < 0)
        return {};
    return text.mid(a, b - a);
}

// Matches that form only through a deletion stay: taking "ab" out of "aabb" leaves "ab".
QByteArray DeleteAll(const QByteArray& sub, const QByteArray& text, bool caseSensitive) {
    return ReplaceText(sub, {}, text, caseSensitive, true);
}

QByteArray ReplaceText(const QByteArray& find, const QByteArray& replacement, const QByteArray& text, bool caseSensitive,
                       bool all) {
    if (find.isEmpty())
        return text;
    QByteArray out = text;
    int from = 0;
    for (;;) {
        const int at = Find(find, out, from, caseSensitive);
        if (at < 0)
            break;
        out.replace(at, find.size(), replacement);
        // Going on behind the replacement keeps the loop finite even when the replacement contains
        // the search text, as with "a" replaced by "aa".
        from = at + int(replacement.size());
        if (!all)
            break;
    }
    return out;
}

// Replaces from the first mark up to the last one, which goes too if includeLast is set: "[x]"
// with "-" becomes "-" or else "-]". A first mark without a last one ends the work and stays as it
// is.
QByteArray ReplaceBetween(const QByteArray& first, const QByteArray& last, const QByteArray& replacement,
                          const QByteArray& text, bool caseSensitive, bool all, bool includeLast) {
    if (first.isEmpty() || last.isEmpty())
        return text;
    QByteArray out = text;
    int from = 0;
    for (;;) {
        const int a = Find(first, out, from, caseSensitive);
        if (a < 0)
            break;
        const int b = Find(last, out, a + int(first.size()), caseSensitive);
        if (b < 0)
            break;
        const int end = includeLast ? b + int(last.size()) : b;
        out.replace(a, end - a, replacement);
        from = a + int(replacement.size());
        if (!all)
            break;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------
namespace {
// The RTF escapes of the bytes AB and BB, the marks « and » in Windows-1252. The offsets in
// TRTFField rely on both being four bytes long.
const QByteArray kOpen = "\\'ab";
const QByteArray kClose = "\\'bb";
const QByteArray kHidden = "\\v tvn";
const QByteArray kHiddenEnd = "\\\\\\v0 ";
// A closing mark must lie within this many bytes of the opening one, so a stray mark can't swallow
// a long stretch of the letter.
constexpr int kSpanLimit = 200;

bool IsCaseWord(const QByteArray& word) {
    const QByteArray w = word.toLower();
    return w == "mixed" || w == "upper" || w == "lower";
}
}  // namespace

// Finds the first marker and splits it into name and format, after clearing what the previous text
// left behind. Without a marker FStartPos and FFieldLength are 0; a marker that isn't closed
// throws.
void TRTFField::SetRTF(const QByteArray& text) {
    FRTF = text;
    FFormatStr.clear();
    FFieldName.clear();
    FTextCase.clear();
    FAllFieldData.clear();
    FField = nullptr;
    FCzechStyleFieldFound = false;
    FStartPos = PosText(kOpen, FRTF, 1, true);
    FWordStyleFieldFound = FStartPos > 0;
    if (!FWordStyleFieldFound) {
        FFieldLength = 0;
        return;
    }
    FFieldLength = PosText(kClose, FRTF.mid(FStartPos - 1, kSpanLimit), 1, true);
    if (FFieldLength == 0)
        throw ERTFTranslateError("no trailing >> for a field");
    // FFieldLength is the position of the closing mark counted from the opening one, so adding 3
    // covers its four bytes. For \'abNAME\'bb it is 9, the marker has 12 bytes and the name has 9
    // - 5 = 4.
    FAllFieldData = FRTF.mid(FStartPos - 1, FFieldLength + 3);
    const int b = PosText(kHidden, FAllFieldData, 1, true);
    if (b == 0) {
        FFieldName = FAllFieldData.mid(4, FFieldLength - 5);
    } else {
        FCzechStyleFieldFound = true;
        const int c = PosText(kHiddenEnd, FAllFieldData, b, true);
        if (c == 0)
            throw ERTFTranslateError("no trailing \\v0 for a field");
        // Eleven bytes precede the name: "\v tvn" (6), a blank (1), two backslashes (2) and "A."
        // (2). CreateFieldStr must keep this layout.
        const int nameStart = b + 11;
        int d = PosText(":", FAllFieldData, nameStart, true);
        // A marker without its colon: the name ends at the closing backslashes.
        if (d == 0 || d > c)
            d = c;
        FFieldName = FAllFieldData.mid(nameStart - 1, qMax(0, d - nameStart));
        if (d < c)
            FFormatStr = FAllFieldData.mid(d, c - d - 1);
        if (IsCaseWord(FFormatStr))
            FTextCase = FFormatStr;
    }
    if (FDataset)
        FField = FDataset->FieldByName(QString::fromLatin1(FFieldName));
}

// An empty value clears the format and a case word becomes the format; anything else leaves the
// format alone. The RTF itself changes only with SaveFieldInfo.
void TRTFField::SetTextCase(const QByteArray& value) {
    if (value.isEmpty())
        FFormatStr.clear();
    else if (IsCaseWord(value))
        FFormatStr = value;
    FTextCase = value;
}

// Writes the layout that SetRTF reads, with the colon present even when the format is empty. NAME
// with upper gives \v tvn \\A.NAME:upper\\\v0.
QByteArray TRTFField::CreateFieldStr(const QByteArray& name, const QByteArray& format, bool includeVisible) {
    const QByteArray hidden = "\\v tvn \\\\A." + name + ":" + format + "\\\\\\v0";
    if (!includeVisible)
        return hidden;
    return kOpen + hidden + " " + name + kClose;
}

// Puts the marker back in its place. With deleteWordStyle the outer marks go, so the next SetRTF
// moves on to the following marker.
void TRTFField::SaveFieldInfo(bool deleteWordStyle) {
    if (FStartPos == 0)
        return;
    const QByteArray marker = CreateFieldStr(FFieldName, FFormatStr, !deleteWordStyle);
    if (marker.toUpper() == FAllFieldData.toUpper())
        return;
    FRTF.replace(FStartPos - 1, FFieldLength + 3, marker);
    FAllFieldData = marker;
    // Keeps the rule that FFieldLength + 3 is the length of the marker, so a further save replaces
    // exactly these bytes.
    FFieldLength = int(marker.size()) - 3;
}

// ---------------------------------------------------------------------------------------------------
namespace {

// Groups at the head of a document that hold no text of the body.
bool IsHeaderDestination(const QByteArray& word) {
    static const QSet<QByteArray> words = {"fonttbl",  "colortbl",     "stylesheet", "info",        "listtable",
                                           "listoverridetable", "rsidtbl", "generator", "revtbl",   "filetbl",
                                           "xmlnstbl", "pgdsctbl",     "latentstyles", "themedata", "colorschememapping",
                                           "datastore", "defchp",      "defpap",     "mmathPr",     "userprops",
                                           "pnseclvl", "docvar",       "wgrffmtfilter", "title",    "template"};
    return words.contains(word);
}

// Document-format words that stand before the first text and are not repeated per record.
bool IsDocumentWord(const QByteArray& word) {
    static const QSet<QByteArray> words = {
        "rtf",        "ansi",       "mac",        "pc",          "pca",          "ansicpg",      "deff",
        "deflang",    "deflangfe",  "adeflang",   "adeff",       "uc",           "stshfdbch",    "stshfloch",
        "stshfhich",  "stshfbi",    "paperw",     "paperh",      "psz",          "margl",        "margr",
        "margt",      "margb",      "gutter",     "deftab",      "widowctrl",    "ftnbj",        "aenddoc",
        "viewkind",   "viewscale",  "viewzk",     "formshade",   "horzdoc",      "dghspace",     "dgvspace",
        "dghorigin",  "dgvorigin",  "dghshow",    "dgvshow",     "jexpand",      "splytwnine",   "ftnlytwnine",
        "htmautsp",   "useltbaln",  "alntblind",  "lytcalctblwd", "lyttblrtgr",  "lnbrkrule",    "nobrkwrap",
        "snaptogridincell", "allowfieldendsel", "wrppunct", "asianbrkrule", "noxlattoyen", "expshrtn",
        "noultrlspc", "dntblnsbdb", "nospaceforul", "hyphhotz",  "hyphauto",     "landscape",    "facingp",
        "margmirror", "fet",        "nouicompat", "themelang",   "themelangfe",  "themelangcs",  "noqfpromote",
        "rsidroot",   "fromtext",   "fromhtml",   "aftnnrlc",    "aftnbj",       "nolnhtadjtbl", "ilfomacatclnup"};
    return words.contains(word);
}

// The end of the group opening at `open` (the offset of its closing brace), or -1.
int GroupEnd(const QByteArray& rtf, int open) {
    // The count starts at the brace at open, and escaped braces are stepped over: in "{a\}b}" the
    // end is at offset 5.
    int depth = 0;
    for (int i = open; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '\\') {
            ++i;  // a control symbol: "\\", "\{", "\}" are no braces
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0)
                return i;
        }
    }
    return -1;
}

// The control word at `at` (a backslash then letters): its name, and the offset after it with its
// number and the blank that ends it.
QByteArray ControlWord(const QByteArray& rtf, int at, int& after) {
    // For "\fs24 x" at offset 0 the name is "fs" and after becomes 6, the offset of the "x".
    int i = at + 1;
    while (i < rtf.size() && IsLetter(rtf[i]))
        ++i;
    const QByteArray word = rtf.mid(at + 1, i - at - 1);
    if (i < rtf.size() && rtf[i] == '-')
        ++i;
    while (i < rtf.size() && IsDigit(rtf[i]))
        ++i;
    if (i < rtf.size() && rtf[i] == ' ')
        ++i;
    after = i;
    return word;
}

}  // namespace

// bodyStart is the offset of the first body byte and bodyEnd that of the document's closing brace.
// Text that doesn't begin with {\rtf counts as body in full, and so does a document whose group is
// never closed.
TRTFBodyBounds FindRTFBodyBounds(const QByteArray& rtf) {
    TRTFBodyBounds bounds{0, int(rtf.size())};
    int open = 0;
    while (open < rtf.size() && (rtf[open] == ' ' || rtf[open] == '\r' || rtf[open] == '\n'))
        ++open;
    if (!rtf.mid(open).startsWith("{\\rtf"))
        return bounds;
    const int close = GroupEnd(rtf, open);
    if (close < 0)
        return bounds;
    bounds.bodyEnd = close;
    int i = open + 1;
    // Skips header groups and document words and stops at the first thing that is neither. In
    // {\rtf1\ansi{\fonttbl...}\pard Hi} the body starts at \pard, so that paragraph setting is
    // repeated for each record.
    while (i < close) {
        const char c = rtf[i];
        if (c == '\r' || c == '\n') {
            ++i;
        } else if (c == '{') {
            QByteArray word;
            int after = i + 1;
            // Groups marked \* are skipped whatever word follows, so that word isn't read.
            if (i + 2 < close && rtf[i + 1] == '\\' && rtf[i + 2] == '*') {
                word = "*";
            } else if (i + 1 < close && rtf[i + 1] == '\\' && IsLetter(rtf[i + 2])) {
                word = ControlWord(rtf, i + 1, after);
            }
            if (word != "*" && !IsHeaderDestination(word))
                break;
            const int end = GroupEnd(rtf, i);
            if (end < 0)
                break;
            i = end + 1;
        } else if (c == '\\' && i + 1 < close && IsLetter(rtf[i + 1])) {
            int after = i;
            const QByteArray word = ControlWord(rtf, i, after);
            if (!IsDocumentWord(word))
                break;
            i = after;
        } else {
            break;
        }
    }
    bounds.bodyStart = i;
    return bounds;
}

QByteArray TranslateFieldMarkers(const QByteArray& source) {
    QByteArray text = source;
    // A loop over A with options ("\scan(A);newpage\") is a loop of the letter's own as well.
    const QByteArray upper = text.toUpper();
    if (!upper.contains("\\SCAN(A)\\") && !upper.contains("\\SCAN(A);")) {
        const TRTFBodyBounds bounds = FindRTFBodyBounds(text);
        // The end goes in first, because inserting at bodyStart would shift bodyEnd. The \page
        // inside the loop ends the page after each record.
        text.insert(bounds.bodyEnd, "\\page \\\\endscan(A)\\\\");
        text.insert(bounds.bodyStart, "\\\\scan(A)\\\\");
    }
    TRTFField field;
    // Each round strips the outer marks from the first marker left, so the loop ends when none
    // remain. A marker that isn't closed makes SetRTF throw out of this function.
    for (;;) {
        field.SetRTF(text);
        if (!field.WordStyleFieldFound())
            break;
        field.SaveFieldInfo(true);
        text = field.RTF();
    }
    // Unhide: the tag becomes visible text. The blank that ends the "\v tvn" control word goes too,
    // so the tag stands exactly where the marker stood.
    for (;;) {
        const int at = int(text.indexOf(kHidden));
        if (at < 0)
            break;
        // \v0 is removed before the opening word because it stands further back, and the other
        // order would make its offset wrong. \v tvn \\A.NAME:upper\\\v0 ends up as
        // \\A.NAME:upper\\.
        const int off = int(text.mid(at, kSpanLimit).indexOf("\\v0"));
        if (off >= 0)
            text.remove(at + off, 3);
        const bool blank = at + kHidden.size() < text.size() && text[at + kHidden.size()] == ' ';
        text.remove(at, kHidden.size() + (blank ? 1 : 0));
    }
    return text;
}
