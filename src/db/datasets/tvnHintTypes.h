#pragma once
// How the base forms show hints: the kind of hint window and the picture in a balloon hint. Declared
// here, below the framework, because the application defaults can override both for every form.
#include <cstdint>

// htDefault leaves controls with the plain hint; htStandard and htBalloon give them the shared balloon
// hint, drawn as a rectangle or as a balloon.
enum TtvnHintType : uint8_t { htDefault, htStandard, htBalloon };

// The picture of a balloon hint: an index into the hint images equal to the value minus one (hiNone
// shows none).
enum TtvnHintImage : uint8_t { hiNone, hiTVN, hiHelp, hiZoom };
