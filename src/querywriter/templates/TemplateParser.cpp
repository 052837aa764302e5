/*
 * Scans template text character by character, line by line, and writes typed tokens that point
 * back into the text by line, position and length. Column names are resolved during the scan
 * through the hooks, which also report aggregates and page counts to the caller as they are found.
 * An open "@ISDATA~" block may run over several lines, whereas a bracket or an aggregate must
 * close on its own line. The first fault stops the scan and leaves a single error token, which
 * TemplateErrorText later puts into words.
 */
#include "querywriter/templates/TemplateParser.h"

namespace {

struct Parser {
    const QStringList& lines;
    std::vector<TMrwToken>& tokens;
    const TMrwParseHooks& hooks;
    int count = 0;
    bool failed = false;

    TMrwToken& Add(TMrwParseToken type, int line, int start, int length, int field = -1) {
        // The vector grows but does not shrink, so entries past `count` may be left from an
        // earlier, longer text. The returned reference holds only until the next Add, which can
        // move the storage.
        if (size_t(count) >= tokens.size())
            tokens.resize(size_t(count) + 1);
        TMrwToken& t = tokens[size_t(count++)];
        t = TMrwToken{type, line, start, length, field, false};
        return t;
    }
    void Fail(int code, int line, int start, int length) {
        // Dropping the count to 0 puts the error token first and makes ParseTemplate return 1. The
        // error code travels in Field, where other tokens carry the column.
        count = 0;
        Add(mrwTokenError, line, start, length, code);
        failed = true;
    }
};

// The function named right after the "@" at `at` (0-based), or null.
const TMrwFunction* FunctionAt(const QString& line, int at) {
    for (const TMrwFunction& f : TemplateFunctions()) {
        const QLatin1String name(f.Name);
        // Only the name's own length is compared, so whatever follows stays text: "@Dated" gives a
        // date token and then "d". A new name that begins with an existing one must stand before
        // it in the table, or the shorter one wins.
        if (QStringView(line).mid(at + 1, name.size()).compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

}  // namespace

const std::vector<TMrwFunction>& TemplateFunctions() {
    static const std::vector<TMrwFunction> table = {
        {"ISDATA", false, mrwTokenBeginData},          {"DATE", false, mrwTokenDate},
        {"TIME", false, mrwTokenTime},                 {"PAGENO", false, mrwTokenPageNo},
        {"PAGECOUNT", false, mrwTokenPageCount},       {"SUM", true, mrwTokenSum},
        {"MIN", true, mrwTokenMin},                    {"MAX", true, mrwTokenMax},
        {"AVG", true, mrwTokenAverage},                {"COUNT", true, mrwTokenCount},
        {"PERCENT", true, mrwTokenPercent},            {"USERFILTERLABEL", false, mrwTokenFilterLabelUser},
        {"USERFILTERMEMO", false, mrwTokenFilterMemoUser}, {"FILTERLABEL", false, mrwTokenFilterLabel},
        {"FILTERMEMO", false, mrwTokenFilterMemo},
    };
    return table;
}

bool IsAggregateToken(TMrwParseToken token) {
    return token == mrwTokenSum || token == mrwTokenMin || token == mrwTokenMax || token == mrwTokenAverage ||
           token == mrwTokenCount || token == mrwTokenPercent;
}

int ParseTemplate(const QStringList& lines, std::vector<TMrwToken>& tokens, const TMrwParseHooks& hooks) {
    Parser p{lines, tokens, hooks};
    if (lines.isEmpty()) {
        // An empty text still yields one token that ends a line, so it prints as one blank line.
        p.Add(mrwTokenEmpty, 0, 1, 0).LineEnd = true;
        return p.count;
    }
    // These live outside the line loop because a block may end on a later line; the saved start
    // lets a missing end be reported where the block began.
    bool inBlock = false;
    int blockLine = 0, blockStart = 1;
    for (int li = 0; li < lines.size() && !p.failed; ++li) {
        const QString& line = lines.at(li);
        const int n = int(line.size());
        if (n == 0) {
            p.Add(mrwTokenEmpty, li, 1, 0).LineEnd = true;
            continue;
        }
        const int firstOfLine = p.count;
        int pending = 0;                 // start of the text collected since the last token (0-based)
        int refStart = -1;               // the open "[" (0-based), -1 none
        const TMrwFunction* aggregate = nullptr;
        int aggregateStart = 0;
        auto flush = [&](int end) {
            // Text between an aggregate's "(" and its "[" is dropped here, so "@SUM( [Qty])" reads
            // like "@SUM([Qty])".
            if (end > pending && !aggregate)
                p.Add(mrwTokenString, li, pending + 1, end - pending);
        };
        int i = 0;
        while (i < n && !p.failed) {
            const QChar c = line.at(i);
            const TMrwFunction* function = c == u'@' ? FunctionAt(line, i) : nullptr;
            if (refStart >= 0) {
                if (c == u']') {
                    const QString name = line.mid(refStart + 1, i - refStart - 1);
                    // Without a lookup hook every reference counts as unknown and fails.
                    const int field = hooks.fieldIndex ? hooks.fieldIndex(name) : -1;
                    if (field < 0) {
                        p.Fail(mrwErrorField, li, refStart + 1, i - refStart + 1);
                        break;
                    }
                    if (aggregate) {
                        // The ")" must follow the "]" directly; even a blank between them is a
                        // fault.
                        if (i + 1 >= n || line.at(i + 1) != u')') {
                            p.Fail(mrwErrorNoCloseParen, li, aggregateStart + 1, i - aggregateStart + 1);
                            break;
                        }
                        // The token spans "@" to ")": in "Net: @SUM([Qty])" the "@" is at index 5
                        // and the "]" at 14, giving start 6 and length 14 + 2 - 5 = 11.
                        p.Add(aggregate->Token, li, aggregateStart + 1, i + 2 - aggregateStart, field);
                        // The hook runs at once, so a request already made stands even if a later
                        // part of the template fails.
                        if (hooks.onAggregate)
                            hooks.onAggregate(field, aggregate->Token);
                        aggregate = nullptr;
                        i += 2;
                    } else {
                        p.Add(mrwTokenField, li, refStart + 1, i - refStart + 1, field);
                        ++i;
                    }
                    refStart = -1;
                    pending = i;
                    continue;
                }
                // Any of these inside a reference is taken as a sign that its "]" was forgotten,
                // so a column label containing one cannot be referenced. An "@" that starts no
                // function name is allowed.
                if (c == u'[' || c == u'~' || function) {
                    p.Fail(mrwErrorNoCloseBracket, li, refStart + 1, i - refStart);
                    break;
                }
                ++i;
                continue;
            }
            if (c == u'[') {
                flush(i);
                refStart = i;
                ++i;
                continue;
            }
            if (c == u']') {
                p.Fail(mrwErrorNoOpenBracket, li, i + 1, 1);
                break;
            }
            // Outside a block a "~" is ordinary text and falls through to the end of the loop.
            if (c == u'~' && inBlock && !aggregate) {
                flush(i);
                p.Add(mrwTokenEndData, li, i + 1, 1);
                inBlock = false;
                pending = ++i;
                continue;
            }
            if (c == u'@') {
                if (!function) {
                    // An unknown "@" is kept as text, as in "a@b", but one that ends the line is a
                    // fault.
                    if (i == n - 1) {
                        p.Fail(mrwErrorFunction, li, i + 1, 1);
                        break;
                    }
                    ++i;  // plain text
                    continue;
                }
                flush(i);
                const int length = int(qstrlen(function->Name));
                const int after = i + 1 + length;
                if (function->Token == mrwTokenBeginData) {
                    if (inBlock) {
                        p.Fail(mrwErrorNestedData, li, i + 1, length + 1);
                        break;
                    }
                    if (after >= n || line.at(after) != u'~') {
                        p.Fail(mrwErrorNoOpenTilde, li, i + 1, length + 1);
                        break;
                    }
                    // The length covers the "@", the name and the "~": 6 + 2 = 8.
                    p.Add(mrwTokenBeginData, li, i + 1, length + 2);
                    inBlock = true;
                    blockLine = li;
                    blockStart = i + 1;
                    pending = i = after + 1;
                    continue;
                }
                if (function->Aggregate) {
                    if (after >= n || line.at(after) != u'(') {
                        p.Fail(mrwErrorNoOpenParen, li, i + 1, length + 1);
                        break;
                    }
                    // No token is added yet; the aggregate stays open until its column is known at
                    // the "]".
                    aggregate = function;
                    aggregateStart = i;
                    pending = i = after + 1;
                    continue;
                }
                p.Add(function->Token, li, i + 1, length + 1);
                if (function->Token == mrwTokenPageCount && hooks.onPageCount)
                    hooks.onPageCount();
                pending = i = after;
                continue;
            }
            ++i;
        }
        if (p.failed)
            break;
        if (refStart >= 0) {
            p.Fail(mrwErrorNoCloseBracket, li, refStart + 1, n - refStart);
            break;
        }
        if (aggregate) {
            p.Fail(mrwErrorNoCloseParen, li, aggregateStart + 1, n - aggregateStart);
            break;
        }
        flush(n);
        // The mark goes on whichever token came last, since evaluation closes an output line only
        // where it finds one.
        if (p.count > firstOfLine)
            tokens[size_t(p.count - 1)].LineEnd = true;
        else
            p.Add(mrwTokenEmpty, li, n + 1, 0).LineEnd = true;
    }
    // An earlier error is kept, because Fail would overwrite it. The 8 is the length of
    // "@ISDATA~".
    if (!p.failed && inBlock)
        p.Fail(mrwErrorNoCloseTilde, blockLine, blockStart, 8);
    return p.count;
}

QString TemplateErrorText(const TMrwToken& error, const QStringList& lines) {
    QString what;
    switch (error.Field) {
    case mrwErrorFunction: what = QStringLiteral("Invalid function name"); break;
    case mrwErrorField:
        // The error's span includes both brackets, so the text reads like "[Foo] is an invalid
        // field name".
        what = lines.value(error.Line).mid(error.Start - 1, error.Length) + QStringLiteral(" is an invalid field name");
        break;
    case mrwErrorNestedData: what = QStringLiteral("An @IsData function cannot be used within an @IsData function"); break;
    default: {
        // Three codes speak of a missing opening mark; the remaining ones that reach this branch
        // speak of a closing mark.
        const bool opening = error.Field == mrwErrorNoOpenBracket || error.Field == mrwErrorNoOpenParen ||
                             error.Field == mrwErrorNoOpenTilde;
        QString thing = QStringLiteral("field bracket");
        if (error.Field == mrwErrorNoOpenParen || error.Field == mrwErrorNoCloseParen)
            thing = QStringLiteral("parenthesis");
        else if (error.Field == mrwErrorNoOpenTilde || error.Field == mrwErrorNoCloseTilde)
            thing = QStringLiteral("@IsData delimitor ( ~ )");
        what = (opening ? QStringLiteral("Opening ") : QStringLiteral("Closing ")) + thing + QStringLiteral(" is missing");
        break;
    }
    }
    QString text = QStringLiteral("#Error: ") + what;
    // Line numbers are shown from 1, and only when the text has at least two lines.
    if (lines.size() >= 2 && error.Field != mrwErrorNoOpenTilde && error.Field != mrwErrorNoCloseTilde)
        text += QStringLiteral(" (line %1)").arg(error.Line + 1);
    return text;
}
