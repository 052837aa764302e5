#include "BuiltPrograms.h"

QString FirstStartProbeProgram() { return QStringLiteral(FIRST_START_PROBE); }
QString BuiltProgram() { return QStringLiteral(OSTRIVO_PROGRAM); }
