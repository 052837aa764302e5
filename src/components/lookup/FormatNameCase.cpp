/*
 * Rewrites a name or address in name case or upper case, as the style says. The upper-case route
 * branches off first; otherwise the text is trimmed and lowered, letters are raised by their
 * position, and the abbreviation tables run last, because they look for the spelling the raising
 * leaves, such as "Po Box" or "Iii". The helpers change the string in place and nothing is kept
 * between calls.
 */
#include "components/lookup/FormatNameCase.h"

namespace {

bool IsWordLetter(QChar c) { return c.isLetterOrNumber(); }

// The first place where `word` stands as a whole word (no letter or digit on either side); -1 when none.
qsizetype FindWord(const QString& text, const QString& word) {
    // A hit inside a longer word moves the search on by one character: in "DREW DR" the hit at 0
    // fails on the E after it and the one at 5 is returned.
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        const bool startsWord = at == 0 || !IsWordLetter(text[at - 1]);
        const qsizetype end = at + word.size();
        const bool endsWord = end >= text.size() || !IsWordLetter(text[end]);
        if (startsWord && endsWord)
            return at;
    }
    return -1;
}

void ReplaceFirstWord(QString& text, const QString& word, const QString& by) {
    const qsizetype at = FindWord(text, word);
    if (at >= 0)
        text.replace(at, word.size(), by);
}

void ReplaceFirst(QString& text, const QString& from, const QString& to) {
    const qsizetype at = text.indexOf(from);
    if (at >= 0)
        text.replace(at, from.size(), to);
}

QString UpperCase(const QString& text) {
    QString result = text.trimmed().toUpper();
    // The first period goes before the titles are replaced, so "SMITH JR." becomes "SMITH Jr." and
    // not "SMITH Jr..".
    const qsizetype dot = result.indexOf(u'.');
    if (dot >= 0)
        result.remove(dot, 1);
    // Titles are replaced only where they stand as words: DREW stays DREW.
    ReplaceFirstWord(result, QStringLiteral("JR"), QStringLiteral("Jr."));
    ReplaceFirstWord(result, QStringLiteral("SR"), QStringLiteral("Sr."));
    ReplaceFirstWord(result, QStringLiteral("DR"), QStringLiteral("Dr."));
    ReplaceFirstWord(result, QStringLiteral("MR"), QStringLiteral("Mr."));
    return result;
}

// A position outside the text is ignored.
void RaiseAt(QString& text, qsizetype at) {
    if (at >= 0 && at < text.size())
        text[at] = text[at].toUpper();
}

void AddressAbbreviations(QString& text) {
    static const char* const pairs[][2] = {
        {"Po Box", "PO Box"}, {"P.o. Box", "P.O. Box"}, {" N.w. ", " N.W. "}, {" N.e. ", " N.E. "},
        {" S.w. ", " S.W. "}, {" S.e. ", " S.E. "},     {" Nw ", " NW "},     {" Ne ", " NE "},
        {" Sw ", " SW "},     {" Se ", " SE "},         {" Nw. ", " NW. "},   {" Ne. ", " NE. "},
        {" Sw. ", " SW. "},   {" Se. ", " SE. "},       {" Rr ", " RR "},     {" R.r. ", " R.R. "},
        {" Rt ", " RT "},     {" Rt. ", " RT. "},       {" Fm ", " FM "},     {" Rm ", " RM "},
    };
    // The added blanks let entries such as " Nw " match at either end of the text: "12 Main St Nw"
    // becomes "12 Main St NW".
    text = u' ' + text + u' ';
    for (const auto& pair : pairs)
        ReplaceFirst(text, QLatin1String(pair[0]), QLatin1String(pair[1]));
    text = text.trimmed();
}

void OrganisationAbbreviations(QString& text) {
    text = u' ' + text + u' ';
    ReplaceFirst(text, QStringLiteral(" Ii "), QStringLiteral(" II "));
    // The numeral three with or without a period after it: "Smith Iii" is "Smith III".
    ReplaceFirst(text, QStringLiteral(" Iii "), QStringLiteral(" III "));
    ReplaceFirst(text, QStringLiteral(" Iii. "), QStringLiteral(" III. "));
    ReplaceFirst(text, QStringLiteral(" Llc "), QStringLiteral(" LLC "));
    text = text.trimmed();
}

}  // namespace

QString FormatNameCase(const QString& text, int style) {
    // This is a bit test, so 3 and 6 give upper case too; the tests below compare the whole style.
    if (style & 2)
        return UpperCase(text);
    QString result = text.trimmed().toLower();
    if (result.isEmpty())
        return result;
    RaiseAt(result, 0);
    // "mcdonald" is "Mcdonald" by now and becomes "McDonald"; in "Mc donald" the blank at 2 moves
    // the raising to 3.
    if ((style == 0 || style == 4) && result.startsWith(QStringLiteral("Mc"))) {
        if (result.size() > 2 && result[2] != u' ')
            RaiseAt(result, 2);
        else if (result.size() > 3)
            RaiseAt(result, 3);
    }
    // The loop stops one short of the end, since a separator in last place has no letter after it.
    for (qsizetype i = 1; i + 1 < result.size(); ++i) {
        const QChar c = result[i];
        if (c == u' ' || c == u'-' || c == u'\'' || c == u'#')
            RaiseAt(result, i + 1);
    }
    if (style == 1 || style == 4)
        AddressAbbreviations(result);
    if (style == 8)
        OrganisationAbbreviations(result);
    return result;
}

QString TitleFromName(const QString& name) {
    QString title = name;
    title.replace(u'_', u' ');
    return FormatNameCase(title, 0);
}
