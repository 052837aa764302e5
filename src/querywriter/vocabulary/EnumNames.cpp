/*
 * Holds the name lists behind the header's EnumNames, EnumName and EnumFromName, one
 * specialization per enumeration. Each list is built on first use and then returned by reference.
 * A name's position stands for its value in both directions, so a list must follow its
 * enumeration's order without gaps.
 */
#include "querywriter/vocabulary/EnumNames.h"

// The # operator turns the arguments into one text, which is split at the commas. A space typed
// after a comma would become part of the name and EnumFromName would no longer match it.
#define OSTRIVO_MPQ_NAMES(E, ...)                                                   \
    template <>                                                                     \
    const QStringList& EnumNames<E>() {                                             \
        static const QStringList names = QStringLiteral(#__VA_ARGS__).split(u','); \
        return names;                                                               \
    }

// Position 1 of the TmpqJoinType list is "mpqJoinLeft", so EnumFromName gives TmpqJoinType(1) for
// it; a name inserted before it would shift every later one.
OSTRIVO_MPQ_NAMES(TmpqDatabase, mpqUnknown,mpqAccess,mpqAdvantage,mpqAnywhere,mpqApollo,mpqBtrieve,mpqDB2,mpqDbase,mpqDBISAM,mpqFlashFiler,mpqInformix,mpqInterBase,mpqMSSQL,mpqParadox,mpqOracle,mpqSybase,mpqTurboDB,mpqXQuery)
OSTRIVO_MPQ_NAMES(TmpqQueryType, mpqSelect,mpqInsert,mpqUpdate,mpqDelete,mpqCreate,mpqTabulate,mpqScript)
OSTRIVO_MPQ_NAMES(TmpqFilterOper, mpqFilterEqual,mpqFilterBetween,mpqFilterGT,mpqFilterGE,mpqFilterLT,mpqFilterLE,mpqFilterStartingWith,mpqFilterContaining,mpqFilterNotEqual,mpqFilterNotBetween,mpqFilterLike,mpqFilterSimilarTo,mpqFilterNotStartingWith,mpqFilterNotContaining,mpqFilterNotLike,mpqFilterNotSimilarTo,mpqFilterCustom,mpqFilterDistinctFrom,mpqFilterNotDistinctFrom)
OSTRIVO_MPQ_NAMES(TmpqJoinMethod, mpqJoinFrom,mpqJoinWhere,mpqJoinMixed)
OSTRIVO_MPQ_NAMES(TmpqJoinOper, mpqJoinEqual,mpqJoinGT,mpqJoinGE,mpqJoinLT,mpqJoinLE,mpqJoinNotEqual)
OSTRIVO_MPQ_NAMES(TmpqJoinType, mpqJoinInner,mpqJoinLeft,mpqJoinRight)
OSTRIVO_MPQ_NAMES(TmpqShow, mpqShow,mpqShowGroup,mpqShowSum,mpqShowCount,mpqShowMin,mpqShowMax,mpqShowAverage,mpqHide,mpqHideGroup,mpqHideSum,mpqHideCount,mpqHideMin,mpqHideMax,mpqHideAverage,mpqShowList)
OSTRIVO_MPQ_NAMES(TmpqSort, mpqSortNone,mpqSortAscending,mpqSortDescending)
OSTRIVO_MPQ_NAMES(TmpqQuoteType, mpqQuoteNone,mpqQuoteSingle,mpqQuoteDouble,mpqQuoteBracket)
OSTRIVO_MPQ_NAMES(TmpqHelpMode, mpqHelpQuery,mpqHelpReport)
OSTRIVO_MPQ_NAMES(TAlignment, taLeftJustify,taRightJustify,taCenter)
