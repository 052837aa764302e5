#include "components/search/mtph2.h"

#include <QByteArray>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using enum TRuleType;

// Read in this order. Rules for the same letters stand together: the first of
// them that matches anywhere in the word decides for the whole word.
constexpr TRule Rules[] = {
    {"AE", "E", mrBeginningOfWord, ""},
    {"GN", "N", mrBeginningOfWord, ""},
    {"KN", "N", mrBeginningOfWord, ""},
    {"PN", "N", mrBeginningOfWord, ""},
    {"WR", "R", mrBeginningOfWord, ""},
    {"PS", "S", mrBeginningOfWord, ""},
    {"WH", "W", mrBeginningOfWord, ""},
    {"B", "B", mrNotEndAfter, "M"},
    {"B", "B", mrNone, ""},
    {"C", "X", mrBetween, "CA"},
    {"C", "X", mrBefore, "H"},
    {"C", "S", mrBefore, "I"},
    {"C", "S", mrBefore, "E"},
    {"C", "S", mrBefore, "Y"},
    {"C", "", mrBetween, "SE"},
    {"C", "", mrBetween, "SI"},
    {"C", "K", mrNone, ""},
    {"D", "J", mrBefore, "GE"},
    {"D", "J", mrBefore, "GY"},
    {"D", "J", mrBefore, "GI"},
    {"D", "T", mrNone, ""},
    {"F", "F", mrNone, ""},
    {"G", "G", mrBefore, "G"},
    {"G", "", mrAfter, "G"},
    {"G", "", mrAtEndBefore, "N"},
    {"G", "", mrAtEndBefore, "NED"},
    {"G", "", mrBetween, "DE"},
    {"G", "J", mrBefore, "I"},
    {"G", "J", mrBefore, "E"},
    {"G", "J", mrBefore, "Y"},
    {"G", "K", mrNone, ""},
    {"H", "", mrAfter, "C"},
    {"H", "", mrAfter, "S"},
    {"H", "", mrAfter, "P"},
    {"H", "", mrAfter, "T"},
    {"H", "", mrAfter, "G"},
    {"H", "", mrNone, ""},
    {"J", "J", mrNone, ""},
    {"K", "", mrAfter, "C"},
    {"K", "K", mrNone, ""},
    {"L", "L", mrNone, ""},
    {"M", "M", mrNone, ""},
    {"N", "N", mrNone, ""},
    {"P", "F", mrBefore, "H"},
    {"P", "P", mrNone, ""},
    {"Q", "K", mrNone, ""},
    {"R", "R", mrNone, ""},
    {"S", "X", mrBefore, "H"},
    {"S", "X", mrBetween, "SO"},
    {"S", "X", mrBetween, "SA"},
    {"S", "S", mrNone, ""},
    {"T", "X", mrBefore, "IA"},
    {"T", "X", mrBefore, "IO"},
    {"T", "", mrBefore, "CH"},
    {"T", "0", mrBefore, "H"},
    {"T", "T", mrNone, ""},
    {"V", "F", mrNone, ""},
    {"W", "W", mrNotBeforeVowel, ""},
    {"W", "", mrNone, ""},
    {"X", "S", mrBeginningOfWord, ""},
    {"X", "KS", mrNone, ""},
    {"Y", "Y", mrNotBeforeVowel, ""},
    {"Y", "", mrNone, ""},
    {"Z", "S", mrNone, ""},
};
constexpr int RuleCount = int(std::size(Rules));

// Upper case, letters A to Z only; a letter equal to the one before it goes,
// except G, whose doubling the G rules look at.
std::string PreparedWord(const QString& name) {
    std::string word;
    word.reserve(size_t(name.size()));
    for (QChar ch : name) {
        char16_t c = ch.unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        if (c < u'A' || c > u'Z')
            continue;
        const char letter = char(c);
        if (!word.empty() && word.back() == letter && letter != 'G')
            continue;
        word.push_back(letter);
    }
    return word;
}

bool IsVowel(char c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U'; }

// The letters of `word` from 1-based position `start` on, at most `count`;
// a start below 1 counts as 1.
std::string_view Letters(std::string_view word, int start, int count) {
    if (start < 1)
        start = 1;
    if (start > int(word.size()))
        return {};
    return word.substr(size_t(start - 1), size_t(count));
}

// Positions are 1-based, as the stored codes were computed with them.
bool Matches(const TRule& rule, std::string_view word, int p) {
    const int len = int(word.size());
    const std::string_view from = rule.FromStr;
    const std::string_view args = rule.Args;
    const int n = int(args.size());
    if (p + int(from.size()) - 1 > len || Letters(word, p, int(from.size())) != from)
        return false;
    const auto after = [&] { return p - 1 >= n && Letters(word, p - n - 1, n) == args; };
    switch (rule.RuleType) {
    case mrBeginningOfWord:
        return p == 1;
    case mrAfter:
        return after();
    case mrBefore:
        return len - p >= n && Letters(word, p + 1, n) == args;
    case mrNotBeforeVowel:
        return p != 1 && p < len && IsVowel(word[size_t(p)]);
    case mrBetween:
        return p != 1 && p < len && n == 2 && word[size_t(p - 2)] == args[0] && word[size_t(p)] == args[1];
    case mrNotEndAfter:
        return p != len && after();
    case mrAtEndBefore:
        return len - p == n && Letters(word, p + 1, n) == args;
    case mrNone:
        return true;
    default:  // conditions the table does not use
        return false;
    }
}

}  // namespace

QString Metaphone(const QString& name, int maxLength) {
    Q_UNUSED(maxLength);
    const std::string word = PreparedWord(name);
    if (word.empty())
        return {};
    const int len = int(word.size());

    // (code, position) in the order found; positions are not consumed.
    std::vector<std::pair<const char*, int>> pairs;
    int r = 0;
    while (r < RuleCount) {
        bool matched = false;
        for (int p = 1; p <= len; ++p) {
            if (Matches(Rules[r], word, p)) {
                pairs.emplace_back(Rules[r].ToStr, p);
                matched = true;
            }
        }
        const std::string_view from = Rules[r].FromStr;
        ++r;
        if (matched)
            while (r < RuleCount && from == Rules[r].FromStr)
                ++r;
    }

    // A selection sort by position, exchanging as it goes, so pairs at the
    // same position end up in the order this very sort gives them.
    for (size_t i = 0; i < pairs.size(); ++i) {
        size_t smallest = i;
        for (size_t j = i + 1; j < pairs.size(); ++j)
            if (pairs[j].second < pairs[smallest].second)
                smallest = j;
        std::swap(pairs[i], pairs[smallest]);
    }

    QString code;
    bool atFirst = false;
    for (const auto& [to, position] : pairs) {
        code += QLatin1String(to);
        atFirst = atFirst || position == 1;
    }
    if (!atFirst)
        code.prepend(QLatin1Char(word[0]));
    return code;
}
