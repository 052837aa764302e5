#pragma once
// Rounding of the page and preview measures: to the nearest integer, halves to the even neighbour.
#include <cmath>

inline int MrwRound(double value) { return static_cast<int>(std::nearbyint(value)); }
