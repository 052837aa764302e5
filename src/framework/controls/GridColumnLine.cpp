/*
 * Splits a grid column line at its tabs: the width and title readers share one helper that tells a
 * missing part from an empty one.
 */
#include "framework/controls/GridColumnLine.h"

#include <QStringList>

namespace {

std::optional<QString> Part(const QString& line, int part) {
    const QStringList parts = line.split(u'\t');
    if (part >= parts.size())
        return std::nullopt;
    return parts[part];
}

}  // namespace

QString GridColumnLineField(const QString& line) { return line.section(u'\t', 0, 0); }

std::optional<int> GridColumnLineWidth(const QString& line) {
    bool ok = false;
    // Part 1 missing, empty or like "12a" fails toInt, so all three end as no width.
    const int width = Part(line, 1).value_or(QString()).toInt(&ok);
    return ok ? std::optional<int>(width) : std::nullopt;
}

std::optional<QString> GridColumnLineTitle(const QString& line) { return Part(line, 2); }
