#pragma once
// One line of a grid's column list as the grids store and exchange it: "FIELD\tWIDTH\tTITLE", the
// width in characters; the width and the title may be missing.
#include <QString>
#include <optional>

QString GridColumnLineField(const QString& line);
// Empty when the line has no width or it is not a whole number.
std::optional<int> GridColumnLineWidth(const QString& line);
// Empty when the line has no title part (an empty title part is an empty text).
std::optional<QString> GridColumnLineTitle(const QString& line);
