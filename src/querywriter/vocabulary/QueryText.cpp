/*
 * Filters a list of text lines in one pass, copying the kept ones into a new list that replaces
 * the caller's at the end. Each line is reduced to the name of the property it sets, and that name
 * decides whether the line is dropped, gets a decimal or passes unchanged. Page measures are
 * touched only until a line containing "object TmpqQuery" is met.
 */
#include "querywriter/vocabulary/QueryText.h"

#include <QRegularExpression>

namespace {

// The property a line sets, or empty when the line is no property line (an object line, "end", a
// continued text or list item).
QString PropertyName(const QString& line) {
    // White space or the line's end must follow the "=", so "Page.MarginTop = 10" gives
    // "Page.MarginTop" while "a=b" gives nothing.
    static const QRegularExpression property(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_.]*)\\s*=(\\s|$)"));
    const QRegularExpressionMatch m = property.match(line);
    return m.hasMatch() ? m.captured(1) : QString();
}

bool IsDropped(const QString& name) {
    return name == u"DataModel" || name == u"DataQuery" || name == u"Preview" || name == u"DisplayParams" ||
           name == u"Font.Charset" || name.endsWith(u".Font.Charset") || name.endsWith(u"Font.Charset");
}

bool IsPageMeasure(const QString& name) {
    static const QStringList page = {QStringLiteral("MarginBottom"), QStringLiteral("MarginLeft"),
                                     QStringLiteral("MarginRight"),  QStringLiteral("MarginTop"),
                                     QStringLiteral("PageHeight"),   QStringLiteral("PageWidth")};
    static const QStringList labels = {QStringLiteral("GutterAcross"), QStringLiteral("GutterDown"),
                                       QStringLiteral("LabelHeight"), QStringLiteral("LabelWidth")};
    for (const QString& p : page)
        if (name.endsWith(QStringLiteral("Page.") + p))
            return true;
    for (const QString& l : labels)
        if (name.endsWith(QStringLiteral("Labels.") + l))
            return true;
    return false;
}

}  // namespace

void NormalizeQueryText(QStringList& lines) {
    QStringList out;
    out.reserve(lines.size());
    bool inQuery = false;
    for (const QString& line : lines) {
        if (line.contains(u"object TmpqQuery"))
            inQuery = true;
        const QString name = PropertyName(line);
        if (!name.isEmpty() && IsDropped(name))
            continue;
        // The search for a decimal point starts at "=" because the name itself holds dots.
        // "Page.PageWidth = 210" becomes "Page.PageWidth = 210.0" and 210.5 is left alone, so a
        // second run changes nothing.
        if (!inQuery && !name.isEmpty() && IsPageMeasure(name) && !line.mid(line.indexOf(u'=')).contains(u'.')) {
            out << line + QStringLiteral(".0");
            continue;
        }
        out << line;
    }
    lines = out;
}
