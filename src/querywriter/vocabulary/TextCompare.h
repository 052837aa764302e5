#pragma once
// Names and aliases of the writer's objects are compared without regard to case.
#include <QString>

inline bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
