/*
 * Maps the search enums to the text the search code works with: a form's class name, the operator
 * character written into a criteria line, and a hint caption. The switches have no default label,
 * so the return after each one answers for values that have no result of their own.
 */
#include "components/search/tvnLookupTypes.h"

QString SearchFormClassNameOf(TSearchFormType type) {
    switch (type) {
    case sfMember: return QStringLiteral("TtvnMemberSearchForm");
    case sfAssist: return QStringLiteral("TtvnAssistSearchForm");
    case sfCase: return QStringLiteral("TtvnCaseSearchForm");
    case sfSteward: return QStringLiteral("TtvnStewardSearchForm");
    case sfTrans: return QStringLiteral("TtvnTransSearchForm");
    case sfGriev: return QStringLiteral("TtvnGrievSearchForm");
    case sfStewHist: return QStringLiteral("TtvnStewardHistorySearchForm");
    case sfGeneric: break;
    }
    return {};
}

QChar MatchOperatorOf(TFieldMatchType type) {
    switch (type) {
    case fmtBeginning: return u'+';
    case fmtExact: return u'=';
    case fmtContaining: return u'~';
    case fmtLike:
    // Both types use the LIKE operator, though only fmtLike has a caption.
    case fmtSSN: return u'|';
    }
    // A value outside the enum counts as a beginning match, so the caller never gets a null
    // character.
    return u'+';
}

QString MatchCaptionOf(TFieldMatchType type) {
    switch (type) {
    case fmtBeginning: return QStringLiteral("Match from beginning");
    case fmtExact: return QStringLiteral("Match exactly");
    case fmtContaining: return QStringLiteral("Match anywhere");
    case fmtLike: return QStringLiteral("Match with a pattern");
    case fmtSSN: break;
    }
    return {};
}
