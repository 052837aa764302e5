#include "comms/letters/merge/LetterMailText.h"

#include "comms/letters/rtf/tvnRTFTrans.h"
#include "components/importexport/Windows1252.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <QRegularExpression>
#include <QSet>
#include <vector>

namespace {

// Groups whose text is no part of what a reader sees.
bool SkippedDestination(const QByteArray& word) {
    static const QSet<QByteArray> skipped{"fonttbl", "colortbl", "stylesheet", "info", "pict", "object",
                                          "header", "footer", "listtable", "listoverridetable", "themedata",
                                          "datastore", "latentstyles", "generator", "rsidtbl"};
    return skipped.contains(word);
}

}  // namespace

QString RTFPlainText(const QByteArray& rtf) {
    QString out;
    struct Group {
        bool skip = false;
        int unicodeSkip = 1;
    };
    std::vector<Group> groups{Group{}};
    bool groupStart = false;
    int pendingSkip = 0;  // fallback characters after \uN
    const qsizetype n = rtf.size();
    auto put = [&](QChar c) {
        if (pendingSkip > 0) {
            --pendingSkip;
            return;
        }
        if (!groups.back().skip)
            out += c;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char c = rtf[i];
        if (c == '{') {
            groups.push_back(groups.back());
            groupStart = true;
            continue;
        }
        if (c == '}') {
            if (groups.size() > 1)
                groups.pop_back();
            groupStart = false;
            continue;
        }
        if (c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            groupStart = false;
            put(QChar(Windows1252Char(static_cast<unsigned char>(c))));
            continue;
        }
        if (i + 1 >= n)
            break;
        const char next = rtf[i + 1];
        if (next == '\\' || next == '{' || next == '}') {
            put(QChar::fromLatin1(next));
            ++i;
            groupStart = false;
            continue;
        }
        if (next == '\'') {
            bool ok = false;
            const int code = rtf.mid(i + 2, 2).toInt(&ok, 16);
            if (ok)
                put(QChar(Windows1252Char(static_cast<unsigned char>(code))));
            i += 3;
            groupStart = false;
            continue;
        }
        if (next == '*') {
            if (groupStart)
                groups.back().skip = true;
            ++i;
            continue;
        }
        if (next == '~') {
            put(u' ');
            ++i;
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(next))) {
            ++i;  // other control symbols (\-, \_, \|) carry no reader's text here
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && std::isalpha(static_cast<unsigned char>(rtf[j])))
            ++j;
        const QByteArray word = rtf.mid(i + 1, j - i - 1);
        qsizetype k = j;
        if (k < n && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) {
            ++k;
            while (k < n && std::isdigit(static_cast<unsigned char>(rtf[k])))
                ++k;
        }
        const QByteArray number = rtf.mid(j, k - j);
        if (k < n && rtf[k] == ' ')
            ++k;
        i = k - 1;
        if (groupStart && SkippedDestination(word))
            groups.back().skip = true;
        groupStart = false;
        if (word == "par" || word == "line")
            put(u'\r'), put(u'\n');
        else if (word == "tab")
            put(u'\t');
        else if (word == "uc")
            groups.back().unicodeSkip = number.toInt();
        else if (word == "u") {
            int code = number.toInt();
            if (code < 0)
                code += 65536;
            put(QChar(char16_t(code)));
            pendingSkip = groups.back().unicodeSkip;
        }
    }
    return out;
}

QString LetterBodyTemplate(const QByteArray& rtf) {
    // Markers become the engine's tags (\A.NAME:FMT\), which read as text once the RTF is gone.
    const QString text = RTFPlainText(TranslateFieldMarkers(rtf));
    static const QRegularExpression tag(QStringLiteral(R"(\\[A-Za-z]\.([A-Za-z0-9_$#]+)(?::[^\\]*)?\\)"));
    static const QRegularExpression loop(QStringLiteral(R"(\\(?:end)?scan\([A-Za-z]\);?\\)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString body = text;
    body.remove(loop);
    body.replace(tag, QStringLiteral("<#\\1>"));
    return body;
}

QString FillBodyTags(const QString& body, const TDataSet& row) {
    static const QRegularExpression tag(QStringLiteral(R"(<#([A-Za-z0-9_$#]+)>)"));
    QString out;
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator it = tag.globalMatch(body); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += body.mid(at, match.capturedStart() - at);
        if (TField* field = row.FindField(match.captured(1)))
            out += field->AsString();
        else
            out += match.captured(0);
        at = match.capturedEnd();
    }
    return out + body.mid(at);
}
