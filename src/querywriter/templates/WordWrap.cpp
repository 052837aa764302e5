/*
 * Splits each input line into pieces that fit a pixel width by letting Qt's text layout choose the
 * breaks, and reports a font's line height for stacking them.
 */
#include "querywriter/templates/WordWrap.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QTextOption>

QStringList WrapLines(const QStringList& lines, const QFont& font, int width) {
    QStringList out;
    const qreal room = std::max(1, width);
    for (const QString& line : lines) {
        // A blank line stays one blank entry, so paragraph spacing survives.
        if (line.isEmpty()) {
            out << QString();
            continue;
        }
        QTextLayout layout(line, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine text = layout.createLine(); text.isValid(); text = layout.createLine()) {
            text.setLineWidth(room);
            QString piece = line.mid(text.textStart(), text.textLength());
            // Spaces at a break are dropped; a line of spaces alone becomes an empty entry.
            while (piece.endsWith(u' '))
                piece.chop(1);
            out << piece;
        }
        layout.endLayout();
    }
    return out;
}

int TextLineHeight(const QFont& font) { return QFontMetrics(font).height(); }
