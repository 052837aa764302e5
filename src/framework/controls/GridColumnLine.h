#pragma once
// One line of a grid's column list as the grids store and exchange it: "FIELD\tWIDTH\tTITLE", the
// width in characters; the width and the title may be missing.
#include "framework/FrameworkExport.h"

#include <QString>
#include <optional>

OSTRIVO_FRAMEWORK_EXPORT QString GridColumnLineField(const QString& line);
// Empty when the line has no width or it is not a whole number.
OSTRIVO_FRAMEWORK_EXPORT std::optional<int> GridColumnLineWidth(const QString& line);
// Empty when the line has no title part (an empty title part is an empty text).
OSTRIVO_FRAMEWORK_EXPORT std::optional<QString> GridColumnLineTitle(const QString& line);
