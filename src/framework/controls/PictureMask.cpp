#include "framework/controls/PictureMask.h"

namespace {

// Reads one sequence of items up to (not including) a character of `stops` at this nesting level.
QString ReadSequence(const QString& p, qsizetype& i, const QString& stops);

QString ReadItem(const QString& p, qsizetype& i) {
    const QChar c = p[i++];
    switch (c.unicode()) {
    case '#': return QStringLiteral("[0-9]");
    case '?':
    case '&': return QStringLiteral("[A-Za-z]");
    case '@':
    case '!': return QStringLiteral(".");
    case ';':
        if (i < p.size())
            return QRegularExpression::escape(QString(p[i++]));
        return QString();
    case '*': {
        qsizetype start = i;
        while (i < p.size() && p[i].isDigit())
            ++i;
        const QString count = p.mid(start, i - start);
        if (i >= p.size())
            return QString();
        const QString item = ReadItem(p, i);
        return QStringLiteral("(?:") + item + (count.isEmpty() ? QStringLiteral(")*") : QStringLiteral("){") + count + u'}');
    }
    case '[': {
        const QString inner = ReadSequence(p, i, QStringLiteral("]"));
        if (i < p.size())
            ++i;  // ']'
        return QStringLiteral("(?:") + inner + QStringLiteral(")?");
    }
    case '{': {
        QStringList choices{ReadSequence(p, i, QStringLiteral(",}"))};
        while (i < p.size() && p[i] == u',') {
            ++i;
            choices << ReadSequence(p, i, QStringLiteral(",}"));
        }
        if (i < p.size())
            ++i;  // '}'
        return QStringLiteral("(?:") + choices.join(u'|') + u')';
    }
    default: return QRegularExpression::escape(QString(c));
    }
}

QString ReadSequence(const QString& p, qsizetype& i, const QString& stops) {
    QString out;
    while (i < p.size() && !stops.contains(p[i]))
        out += ReadItem(p, i);
    return out;
}

}  // namespace

QRegularExpression PictureMaskExpression(const QString& picture) {
    qsizetype i = 0;
    QString body;
    while (i < picture.size()) {
        body += ReadSequence(picture, i, QString());
        if (i < picture.size())
            body += QRegularExpression::escape(QString(picture[i++]));  // a stray closing bracket
    }
    return QRegularExpression(QStringLiteral("\\A(?:") + body + QStringLiteral(")\\z"),
                              QRegularExpression::CaseInsensitiveOption);
}

bool PictureMaskMatches(const QString& picture, const QString& text) {
    return PictureMaskExpression(picture).match(text).hasMatch();
}
