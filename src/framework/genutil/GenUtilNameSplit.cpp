/*
 * Cuts the text at its first comma: the left side becomes the last name once its suffixes are out,
 * and the right side gives the first name and initial, so "Smith Jr., John Q" ends as "Smith",
 * "John" and "Q".
 */
#include "framework/genutil/GenUtilMembers.h"

#include "framework/genutil/GenUtilNumbers.h"

namespace {

// Blanks and control characters at both ends go.
QString TrimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= u' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

}  // namespace

void SplitNameAndSuffix(const QString& text, QString& lastName, QString& firstName, QString& middleInitial) {
    QString rest;
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0) {
        lastName = TrimBlanks(text.left(comma));
        // Reads `text` again after `lastName` has been set, so a caller must not pass the same
        // string for both.
        rest = TrimBlanks(text.mid(comma + 1));
    } else {
        lastName.clear();
        rest = TrimBlanks(text);
    }

    RemoveFirstOccurrence(rest, QStringLiteral("Jr., "));
    RemoveFirstOccurrence(rest, QStringLiteral("Sr., "));
    rest = TrimBlanks(rest);

    const qsizetype blank = rest.indexOf(u' ');
    if (blank >= 0) {
        middleInitial = rest.mid(blank + 1, 1);
        // Two blanks in a row, as in "John  Q", move the pick one place further.
        if (middleInitial == QLatin1String(" "))
            middleInitial = rest.mid(blank + 2, 1);
        firstName = rest.left(blank);
    } else {
        firstName = rest;
        middleInitial.clear();
    }

    // The suffixes are taken out wherever they stand, even inside a name, as names were always split.
    for (const char* suffix : {"Sr.", "Jr.", "Sr", "Jr", "sr", "III", "II", "IV"})
        RemoveFirstOccurrence(lastName, QString::fromLatin1(suffix));

    // Longer forms were tried first, so "Smith III" loses the whole "III" and not just "II"; the
    // blank left behind goes here.
    lastName = TrimBlanks(lastName);
    firstName = TrimBlanks(firstName);
    middleInitial = TrimBlanks(middleInitial);
}
