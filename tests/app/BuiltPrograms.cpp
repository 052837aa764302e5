/*
 * Turns path macros set by the build into QString values.
 */
#include "BuiltPrograms.h"

QString FirstStartProbeProgram() { return QStringLiteral(FIRST_START_PROBE); }
QString BuiltProgram() { return QStringLiteral(OSTRIVO_PROGRAM); }
QString RoadPictureFolder() { return QStringLiteral(OSTRIVO_ROAD_PICTURES); }
