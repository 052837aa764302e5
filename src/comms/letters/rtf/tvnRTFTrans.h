#pragma once
// Merge-field markers of RTF letters and the byte-level text routines of the letter engine.
//
// A letter is RTF source handled as 8-bit text (code page 1252, one character per byte). A place for
// data is marked by one of three forms:
//   full marker    \'ab\v tvn \\A.NAME:FMT\\\v0 NAME\'bb   (written by the program; «NAME» shows)
//   hidden-only    \v tvn \\A.NAME:FMT\\\v0
//   plain marker   \'abNAME\'bb                              (typed by hand)
// Before a run, every marker becomes the engine tag \\A.NAME:FMT\\ and a letter without a loop of its
// own is wrapped in one over data set A with a page per record.
#include "comms/CommsExport.h"

#include <QByteArray>
#include <stdexcept>
#include <string>

class TDataSet;
class TField;

// A letter that cannot be translated ("no trailing >> for a field", "no trailing \v0 for a field").
class OSTRIVO_COMMS_EXPORT ERTFTranslateError : public std::runtime_error {
public:
    explicit ERTFTranslateError(const std::string& message) : std::runtime_error(message) {}
};

// --- text routines; positions are 1-based, 0 means not found. Unless caseSensitive, letters compare
// without case (ASCII).
OSTRIVO_COMMS_EXPORT int PosText(const QByteArray& sub, const QByteArray& text, int from, bool caseSensitive);
// The n-th piece (from 1) between separators; empty when the text is blank or has fewer pieces.
OSTRIVO_COMMS_EXPORT QByteArray GetPiece(const QByteArray& text, const QByteArray& separator, int n, bool caseSensitive);
// From the first `first` (inclusive) up to the next `last` (exclusive); empty when either is missing.
OSTRIVO_COMMS_EXPORT QByteArray TextBetween(const QByteArray& first, const QByteArray& last, const QByteArray& text, bool caseSensitive);
OSTRIVO_COMMS_EXPORT QByteArray DeleteAll(const QByteArray& sub, const QByteArray& text, bool caseSensitive);
// The first, or every, occurrence replaced; the search goes on after the inserted replacement.
OSTRIVO_COMMS_EXPORT QByteArray ReplaceText(const QByteArray& find, const QByteArray& replacement, const QByteArray& text,
                                            bool caseSensitive, bool all);
// Each span from `first` up to (with includeLast: through) the next `last` replaced.
OSTRIVO_COMMS_EXPORT QByteArray ReplaceBetween(const QByteArray& first, const QByteArray& last, const QByteArray& replacement,
                                               const QByteArray& text, bool caseSensitive, bool all, bool includeLast);

// One merge-field marker and the RTF text around it.
class OSTRIVO_COMMS_EXPORT TRTFField {
public:
    // Setting the text parses its first marker; throws ERTFTranslateError for a broken one.
    const QByteArray& RTF() const { return FRTF; }
    void SetRTF(const QByteArray& text);

    const QByteArray& FieldName() const { return FFieldName; }
    QByteArray GetFieldName() const { return FFieldName; }
    void SetFieldName(const QByteArray& name) { FFieldName = name; }
    const QByteArray& FormatStr() const { return FFormatStr; }
    void SetFormatStr(const QByteArray& format) { FFormatStr = format; }
    const QByteArray& TextCase() const { return FTextCase; }
    // A case word ("mixed", "upper", "lower") is also the format; an empty value empties the format.
    void SetTextCase(const QByteArray& value);
    TDataSet* Dataset() const { return FDataset; }
    void SetDataset(TDataSet* dataset) { FDataset = dataset; }
    TField* Field() const { return FField; }
    bool EditingField() const { return FEditingField; }
    void SetEditingField(bool v) { FEditingField = v; }
    int SelectedStart() const { return FSelectedStart; }
    void SetSelectedStart(int v) { FSelectedStart = v; }
    int SelectedLength() const { return FSelectedLength; }
    void SetSelectedLength(int v) { FSelectedLength = v; }

    bool WordStyleFieldFound() const { return FWordStyleFieldFound; }   // any marker found
    bool CzechStyleFieldFound() const { return FCzechStyleFieldFound; } // it has the hidden part
    int StartPos() const { return FStartPos; }                          // 1-based; 0 when none
    int FieldLength() const { return FFieldLength; }                    // of "\'bb" from the start
    const QByteArray& AllFieldData() const { return FAllFieldData; }    // the marker's span

    static QByteArray CreateFieldStr(const QByteArray& name, const QByteArray& format, bool includeVisible);
    // Writes the marker for the current name and format over the span read (hidden-only with
    // deleteWordStyle), when it differs from it.
    void SaveFieldInfo(bool deleteWordStyle);

private:
    QByteArray FFormatStr, FRTF, FFieldName, FAllFieldData, FTextCase;
    TField* FField = nullptr;
    int FSelectedLength = 0, FSelectedStart = 0;
    bool FEditingField = false, FCzechStyleFieldFound = false, FWordStyleFieldFound = false;
    int FFieldLength = 0, FStartPos = 0;
    TDataSet* FDataset = nullptr;
};

// Where a loop over the whole letter goes: after the document's header (font, colour, style-sheet,
// info and other destination groups, and the document-format words before the first text), and
// before the closing brace of the outermost group. 0-based byte offsets.
struct OSTRIVO_COMMS_EXPORT TRTFBodyBounds {
    int bodyStart = 0;
    int bodyEnd = 0;
};
OSTRIVO_COMMS_EXPORT TRTFBodyBounds FindRTFBodyBounds(const QByteArray& rtf);

// Every marker becomes an engine tag \\A.NAME:FMT\\; a letter holding no "\scan(A)\" nor "\scan(A);"
// (any case) is
// first wrapped in "\\scan(A)\\" ... "\page \\endscan(A)\\". Throws ERTFTranslateError.
OSTRIVO_COMMS_EXPORT QByteArray TranslateFieldMarkers(const QByteArray& text);
