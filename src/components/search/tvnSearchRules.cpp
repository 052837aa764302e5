/*
 * Turns typed search text into criteria lines, hints and masked values. SearchFieldCriteriaLine
 * chooses field, operator and value from the field name, the match type and the shape of the text,
 * while ApplyFixedFieldMatchRules settles the match type of a few fields. QuickSearchFits walks
 * the text along the places that MaskPlaces makes from a mask. Nothing is kept between calls.
 */
#include "components/search/tvnSearchRules.h"

#include "components/search/mtph2.h"

#include <QList>

namespace {
// Both the text written into a hint and the marker by which SearchControlHint finds an earlier
// phrase.
const QString kHintPhrase = QStringLiteral("Search for matches with ");

bool IsField(const QString& fieldName, const char* name) {
    return fieldName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}
} // namespace

QString SearchFieldCriteriaLine(const QString& f, const QString& v, TFieldMatchType matchType,
                                const TSearchLineOptions& options) {
    const QString upper = v.toUpper();
    const QChar c = MatchOperatorOf(matchType);
    const bool memberId = IsField(f, "MEMBER_ID");
    // This comes before the encrypted and partial options, so they do not affect this masked form.
    // SSN with XXX-XX-1234 gives SSN|%1234, the four characters from position 7.
    if ((memberId || IsField(f, "SSN") || matchType == fmtSSN) && upper.startsWith(QLatin1String("XXX-XX-")))
        return f + QStringLiteral("|%") + v.mid(7, 4);
    if (!memberId) {
        // These two patterns ignore the match type: ADDRESS_1 with Main gives ADDRESS_1|%Main%,
        // and ZIP with 123 gives ZIP|123%.
        if (IsField(f, "ADDRESS_1"))
            return f + QStringLiteral("|%") + v + u'%';
        if (IsField(f, "ZIP"))
            return f + u'|' + v + u'%';
        return f + c + v;
    }
    if (options.SearchPartialSSNAnywhere)
        return (options.EncryptedSSN ? QStringLiteral("MEMBER_GOV_ID.GOV_ID~") : QStringLiteral("MEMBER.MEMBER_ID~")) + v;
    // A number containing an X is masked and cannot be enciphered as a whole, so it goes on to the
    // rules below. EncodeSSN is tested because calling an empty std::function throws.
    if (options.EncryptedSSN && !upper.contains(u'X'))
        return QStringLiteral("E_MEMBER_ID+") + (options.EncodeSSN ? options.EncodeSSN(v) : QString());
    // Must stay ahead of the next test, since XXX XXX 789 also starts with XXX XX. This rule gives
    // the pattern %789; the next one would cut out "X 789".
    if (upper.startsWith(QLatin1String("XXX XXX")) || upper.startsWith(QLatin1String("XXX-XXX")))
        return f + QStringLiteral("|%") + v.mid(8, 3);
    // XXX XX6 789 gives the pattern "%6 789", with the blank kept.
    if (upper.startsWith(QLatin1String("XXX XX")))
        return f + QStringLiteral("|%") + v.mid(6, 5);
    // XXX-XX6-789 gives LAST4=6789, the digit at position 6 joined to the three after the second
    // hyphen. The size test guards the reads at 6 and 7.
    if (upper.startsWith(QLatin1String("XXX-XX")) && v.size() > 7 && v.at(7) == u'-' && v.at(6) != u'-')
        return QStringLiteral("LAST4=") + v.at(6) + v.mid(8, 3);
    return f + c + v;
}

// Fields not named here keep the match type and the UserCanChange they came with.
void ApplyFixedFieldMatchRules(TSearchFieldInfo& info, bool searchPartialSSNAnywhere) {
    if (IsField(info.FieldName, "ADDRESS_1")) {
        info.MatchType = fmtLike;
        info.UserCanChange = false;
    } else if (IsField(info.FieldName, "ZIP")) {
        info.MatchType = fmtExact;
        info.UserCanChange = false;
    } else if (IsField(info.FieldName, "MEMBER_ID") && !searchPartialSSNAnywhere) {
        info.MatchType = fmtBeginning;
        info.UserCanChange = false;
    }
}

QString SoundAlikeCriteriaLine(const QString& metaphoneField, const QString& typedName, bool exact) {
    return metaphoneField + (exact ? u'=' : u'+') + Metaphone(typedName, 35);
}

QString SearchControlHint(const QString& hint, const QString& fieldName, const QString& matchCaption) {
    const int at = hint.indexOf(kHintPhrase);
    QString own = (at < 0 ? hint : hint.left(at)).trimmed();
    // An empty own text gets no period, so the hint is then the phrase alone.
    if (!own.isEmpty() && !own.endsWith(u'.'))
        own += QStringLiteral(". ");
    return own + kHintPhrase + fieldName + QStringLiteral(" -- ") + matchCaption + QStringLiteral(". ");
}

namespace {
// One place of a mask: a literal character, or a class of characters typed by the person.
struct TMaskPlace {
    QChar literal;
    char kind = 0; // '#', '?', '@', or 0 for a literal
    bool Accepts(QChar ch) const {
        switch (kind) {
        case '#': return ch.isDigit();
        case '?': return ch.isLetter();
        case '@': return true;
        default: return false;
        }
    }
};

// The mask "#;#" gives two places, a digit and a literal "#". A ";" at the very end has nothing to
// escape and stands for itself.
QList<TMaskPlace> MaskPlaces(const QString& mask) {
    QList<TMaskPlace> places;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar m = mask.at(i);
        TMaskPlace place;
        if (m == u';' && i + 1 < mask.size())
            place.literal = mask.at(++i);
        else if (m == u'#')
            place.kind = '#';
        else if (m == u'?' || m == u'&')
            place.kind = '?';
        else if (m == u'@' || m == u'!')
            place.kind = '@';
        else
            place.literal = m;
        places.append(place);
    }
    return places;
}
} // namespace

// With mask "###-####", both "5551234" and "55a51234" become "555-1234". On a false return the
// caller's text is unchanged.
bool QuickSearchFits(const QString& mask, QString& text) {
    if (mask.isEmpty())
        return true;
    const QList<TMaskPlace> places = MaskPlaces(mask);
    QString rebuilt;
    int pos = 0;
    for (const QChar ch : text) {
        if (pos >= places.size())
            return false; // more text than the mask holds: worse than incomplete
        // A typed literal takes its own place; otherwise literals are filled in before the character.
        if (places[pos].kind == 0 && places[pos].literal.toUpper() == ch.toUpper()) {
            rebuilt += places[pos++].literal;
            continue;
        }
        // Skipped literals are written only once a later place accepts the character, so a
        // rejected character leaves rebuilt and pos as they were.
        int fill = pos;
        QString filled;
        while (fill < places.size() && places[fill].kind == 0)
            filled += places[fill++].literal;
        if (fill < places.size() && places[fill].Accepts(ch)) {
            rebuilt += filled + ch;
            pos = fill + 1;
        }
        // else the offending character is dropped
    }
    // Closing literals are added only after something was placed, so empty text does not fit a
    // mask made of literals alone.
    while (pos < places.size() && places[pos].kind == 0 && !rebuilt.isEmpty())
        rebuilt += places[pos++].literal;
    if (pos != places.size())
        return false;
    text = rebuilt;
    return true;
}
