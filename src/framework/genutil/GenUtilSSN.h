#pragma once
// Members' government numbers as text: a US social-security number (SSN, nine digits shown
// ddd-dd-dddd) or a Canadian social insurance number (SIN, nine digits shown ddd ddd ddd). These
// routines format and pad the numbers and make the masked forms that MEMBER_ID keeps once the full
// numbers live enciphered in E_MEMBER_ID. They touch no database.
#include "framework/FrameworkExport.h"

#include <QChar>
#include <QString>
#include <functional>

// The length of both formatted forms.
constexpr int kFormattedSSNLength = 11;

// The number in the SSN format (or the SIN format with `isSIN`):
// - an SSN that contains "-" is only padded: a text of 10 characters gets "0" in front, one of 9
//   "00"; any other length stays as it is;
// - a SIN that contains a blank stays as it is with `keepSpacedSIN`;
// - otherwise (non-digits dropped first with `digitsOnly`) a trimmed text of nine characters gets the
//   separators; a shorter one is padded on the left with "0" to nine first, but only with `padShort`
//   and at least `minLength` characters; anything else comes back unchanged.
// Callers pass the minimum length 7.
OSTRIVO_FRAMEWORK_EXPORT QString FormatSSNText(const QString& text, bool isSIN, bool padShort, bool keepSpacedSIN, bool digitsOnly,
                      int minLength);

// True when the trimmed text has the length of a formatted number (11).
OSTRIVO_FRAMEWORK_EXPORT bool HasFormattedSSNLength(const QString& text);

// The masked form kept in MEMBER_ID: "000-00-" and the last four characters (left-padded with "0"),
// or for a Canadian number "000 00" and the last five characters of the formatted SIN (the sixth
// digit, a blank and the last three digits). A Canadian text of fewer than five characters is read as
// its last digits: "7" gives 000 000 007, "1234" gives 000 001 234.
OSTRIVO_FRAMEWORK_EXPORT QString MaskSSNText(const QString& text, bool canadian);

// The report form of a masked SIN: three fill characters, "-", three fill characters, "-" and the
// last three characters (left-padded with "0"); with the fill "0" the prefix is "000-000-".
OSTRIVO_FRAMEWORK_EXPORT QString MaskSINText(const QString& text, QChar fill);

// The masked number MEMBER_ID keeps when SSNs are stored enciphered: for a SIN whose last three digits
// alone are shown, MaskSINText with "0"; otherwise MaskSSNText.
OSTRIVO_FRAMEWORK_EXPORT QString MaskedMemberID(const QString& text, bool canadian, bool last3SIN);

// The digits of the text masked for a report: "000-00-" and the last four digits, or in a Canadian
// local "000 00", the fourth-last digit, a blank and the last three digits. Empty when the text has
// no digits.
OSTRIVO_FRAMEWORK_EXPORT QString MaskSSNForReport(const QString& text);

// What the number routines ask of the application shell: whether the local is Canadian, and whether
// the logged-in user may see full numbers. Until the shell installs its own, both answer false.
struct OSTRIVO_FRAMEWORK_EXPORT TSSNShellHooks {
    std::function<bool()> IsCanada;
    std::function<bool()> FullSSNAuthorized;
};
OSTRIVO_FRAMEWORK_EXPORT void SetSSNShellHooks(TSSNShellHooks hooks);
OSTRIVO_FRAMEWORK_EXPORT bool SSNLocalIsCanada();
OSTRIVO_FRAMEWORK_EXPORT bool SSNUserIsFullSSNAuthorized();
