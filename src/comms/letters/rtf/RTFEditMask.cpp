/*
 * Lays a plain value into an edit mask in one pass, with one index on the mask and another on the
 * value.
 */
#include "comms/letters/rtf/RTFEditMask.h"

QString FormatMaskText(const QString& mask, const QString& value) {
    // Only the part before the first ";" is the pattern.
    const QString body = mask.section(QLatin1Char(';'), 0, 0);
    static const QString placeholders = QStringLiteral("09#LlAaCc");
    QString out;
    qsizetype next = 0;
    int caseMode = 0;  // 1 upper, -1 lower
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar m = body[i];
        if (m == QLatin1Char('\\') && i + 1 < body.size()) {
            out.append(body[++i]);
        } else if (m == QLatin1Char('>')) {
            // "<>" together switches case conversion off, so both characters are consumed here.
            caseMode = (i + 1 < body.size() && body[i + 1] == QLatin1Char('<')) ? (++i, 0) : 1;
        } else if (m == QLatin1Char('<')) {
            caseMode = -1;
        } else if (m == QLatin1Char('!')) {
        } else if (placeholders.contains(m)) {
            // Literals are written even once the value has run out: "555" in "(000) 000-0000"
            // gives "(555) -".
            if (next < value.size()) {
                QChar c = value[next++];
                if (caseMode > 0)
                    c = c.toUpper();
                else if (caseMode < 0)
                    c = c.toLower();
                out.append(c);
            }
        } else {
            out.append(m);
        }
    }
    return out;
}
