/*
 * Turns enumeration values into display words and SQL fragments, and sorts field types into the
 * groups that decide how their values are written. Most texts come from a fixed list indexed by
 * the value's ordinal, so the list order must match the enumeration; QStringList::value gives an
 * empty string for an index outside the list. The functions share no changing state and can be
 * called in any order. Filter operators take their words from the shared keyword list instead of
 * from texts kept here.
 */
#include "querywriter/vocabulary/EnumTexts.h"

#include "framework/scaling/DPIUtil.h"
#include "querywriter/vocabulary/WordLists.h"

#include <QStringList>

// The seven shown kinds come first, then the seven hidden ones in the same order, then the list:
// mpqHideSum is 9 and gives "Sum (Hide)".
QString ShowText(TmpqShow show) {
    static const QStringList texts = {
        QStringLiteral("Show"), QStringLiteral("Group"), QStringLiteral("Sum"), QStringLiteral("Count"),
        QStringLiteral("Min"), QStringLiteral("Max"), QStringLiteral("Average"), QStringLiteral("Hide"),
        QStringLiteral("Group (Hide)"), QStringLiteral("Sum (Hide)"), QStringLiteral("Count (Hide)"),
        QStringLiteral("Min (Hide)"), QStringLiteral("Max (Hide)"), QStringLiteral("Average (Hide)"),
        QStringLiteral("List")};
    return texts.value(int(show));
}

QString AggregateText(TmpqShow show, bool includeHidden) {
    static const QStringList prefixes = {QStringLiteral("SUM("), QStringLiteral("COUNT("), QStringLiteral("MIN("),
                                         QStringLiteral("MAX("), QStringLiteral("AVG(")};
    // The subtraction needs sum, count, min, max and average to be adjacent and in the same order
    // as the prefixes, in the shown and the hidden run alike: mpqHideMax - mpqHideSum is 3, which
    // picks "MAX(".
    if (show >= mpqShowSum && show <= mpqShowAverage)
        return prefixes.at(show - mpqShowSum);
    if (includeHidden && show >= mpqHideSum && show <= mpqHideAverage)
        return prefixes.at(show - mpqHideSum);
    // This text opens two parentheses where the other prefixes open one, so whoever completes the
    // expression has to close both. It does not depend on includeHidden.
    if (show == mpqShowList)
        return QStringLiteral("CAST(LIST(");
    return QString();
}

QString FilterOperText(TmpqFilterOper oper, int engineVersion) {
    // Builds the negated forms that are put together from two keywords, with one space between
    // them.
    const auto joined = [](int a, int b) { return Keyword(a) + u' ' + Keyword(b); };
    switch (oper) {
    case mpqFilterEqual: return Keyword(kw::Equal);
    case mpqFilterBetween: return Keyword(kw::Between);
    case mpqFilterGT: return Keyword(kw::Greater);
    case mpqFilterGE: return Keyword(kw::GreaterEqual);
    case mpqFilterLT: return Keyword(kw::Less);
    case mpqFilterLE: return Keyword(kw::LessEqual);
    case mpqFilterStartingWith: return Keyword(kw::StartingWith);
    case mpqFilterContaining: return Keyword(kw::Containing);
    // The only case that looks at the engine version. In SQL a NULL compared with <> gives unknown
    // and the row drops out, while IS DISTINCT FROM counts NULL as different from a value. From
    // 200 on this gives the same words as mpqFilterDistinctFrom.
    case mpqFilterNotEqual: return engineVersion >= 200 ? Keyword(kw::IsDistinctFrom) : Keyword(kw::NotEqual);
    case mpqFilterNotBetween: return joined(kw::Not, kw::Between);
    case mpqFilterLike: return Keyword(kw::Like);
    case mpqFilterSimilarTo: return Keyword(kw::SimilarTo);
    case mpqFilterNotStartingWith: return Keyword(kw::NotStartingWith);
    case mpqFilterNotContaining: return Keyword(kw::NotContaining);
    case mpqFilterNotLike: return joined(kw::Not, kw::Like);
    case mpqFilterNotSimilarTo: return Keyword(kw::NotSimilarTo);
    case mpqFilterCustom: return Keyword(kw::Custom);
    case mpqFilterDistinctFrom: return Keyword(kw::IsDistinctFrom);
    case mpqFilterNotDistinctFrom: return Keyword(kw::IsNotDistinctFrom);
    }
    // Reached only by a value outside the enumerators listed above.
    return QString();
}

// The spaces on both sides are part of the text, so it can go straight between two operands.
QString JoinOperText(TmpqJoinOper oper) {
    static const QStringList texts = {QStringLiteral(" = "),  QStringLiteral(" > "), QStringLiteral(" >= "),
                                      QStringLiteral(" < "),  QStringLiteral(" <= "), QStringLiteral(" <> ")};
    return texts.value(int(oper));
}

// The trailing space lets a table name follow directly.
QString JoinTypeText(TmpqJoinType type) {
    static const QStringList texts = {QStringLiteral("INNER JOIN "), QStringLiteral("LEFT OUTER JOIN "),
                                      QStringLiteral("RIGHT OUTER JOIN ")};
    return texts.value(int(type));
}

QString SortText(TmpqSort sort, bool showUnsorted) {
    switch (sort) {
    case mpqSortAscending: return QStringLiteral("Ascending");
    case mpqSortDescending: return QStringLiteral("Descending");
    case mpqSortNone: break;
    }
    // An unsorted field gets a word only when the caller asks for one; otherwise it reads as
    // empty.
    return showUnsorted ? QStringLiteral("Unsorted") : QString();
}

QString BooleanText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

QString AlignmentText(int alignment) {
    static const QStringList texts = {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")};
    return texts.value(alignment);
}

// Gives only the horizontal flag. A number other than 1 or 2 falls back to left, whereas
// AlignmentText gives an empty text for a number outside 0 to 2.
int AlignmentToDrawFormat(int alignment) {
    switch (alignment) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// The pairing works both ways: slot 5 gives 23 and 23 gives 5. Slots 0 and 1 are handled first
// because they pair with 27 and 28, while 28 - slot would give them the other way round. Slots 12
// to 16, and numbers outside 0 to 28, have no partner.
int PairedSectionSlot(int slot) {
    if (slot == 0) return 27;
    if (slot == 27) return 0;
    if (slot == 1) return 28;
    if (slot == 28) return 1;
    if (slot >= 2 && slot <= 11) return 28 - slot;
    if (slot >= 17 && slot <= 26) return 28 - slot;
    return -1;
}

// The date types are in this group as well as in IsDateFieldType, so a caller that writes dates
// differently has to ask about dates first. An unknown type counts as quoted; a type in none of
// the three groups, such as ftBlob, gets false from all of them.
bool IsQuotedFieldType(TFieldType type) {
    switch (type) {
    case TFieldType::ftUnknown: case TFieldType::ftString: case TFieldType::ftBoolean: case TFieldType::ftDate:
    case TFieldType::ftTime: case TFieldType::ftDateTime: case TFieldType::ftTimeStamp: case TFieldType::ftMemo:
    case TFieldType::ftFixedChar: case TFieldType::ftWideString:
        return true;
    default:
        return false;
    }
}

bool IsNumericFieldType(TFieldType type) {
    switch (type) {
    case TFieldType::ftSmallint: case TFieldType::ftInteger: case TFieldType::ftFloat: case TFieldType::ftCurrency:
    case TFieldType::ftBCD: case TFieldType::ftFMTBcd: case TFieldType::ftAutoInc: case TFieldType::ftLargeint:
        return true;
    default:
        return false;
    }
}

bool IsDateFieldType(TFieldType type) {
    return type == TFieldType::ftDate || type == TFieldType::ftTime || type == TFieldType::ftDateTime ||
           type == TFieldType::ftTimeStamp;
}

// The program's own names are tried first, from ordinal 0 up to and including ftGraphic, and the
// substitutes only when none of those matches. Case is ignored in both passes.
TFieldType FieldTypeFromName(const QString& name) {
    for (int i = 0; i <= int(TFieldType::ftGraphic); ++i)
        if (FieldTypeName(TFieldType(i)).compare(name, Qt::CaseInsensitive) == 0)
            return TFieldType(i);
    // Kinds of other data-set frameworks, read as the nearest kind the program has.
    static const QList<std::pair<QString, TFieldType>> nearest = {
        {QStringLiteral("ftWord"), TFieldType::ftInteger},       {QStringLiteral("ftSingle"), TFieldType::ftFloat},
        {QStringLiteral("ftExtended"), TFieldType::ftFloat},     {QStringLiteral("ftFmtMemo"), TFieldType::ftMemo},
        {QStringLiteral("ftWideMemo"), TFieldType::ftMemo},      {QStringLiteral("ftBytes"), TFieldType::ftBlob},
        {QStringLiteral("ftVarBytes"), TFieldType::ftBlob},      {QStringLiteral("ftLongWord"), TFieldType::ftLargeint},
        {QStringLiteral("ftShortint"), TFieldType::ftSmallint}, {QStringLiteral("ftByte"), TFieldType::ftSmallint}};
    for (const auto& [kind, type] : nearest)
        if (kind.compare(name, Qt::CaseInsensitive) == 0)
            return type;
    // IsQuotedFieldType accepts ftUnknown, so values of a field with an unrecognized type name are
    // treated as quoted.
    return TFieldType::ftUnknown;
}

// Truncated, not rounded: layouts computed from it line up with the designer's own arithmetic.
int ScaleToScreen(int value) { return value * ZoomPixelsPerInch / 96; }
