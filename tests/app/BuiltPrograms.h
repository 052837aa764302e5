#pragma once
// The programs of the build that the start-up and road tests run. Their paths are compiled into one
// unit only, so that no other compile line carries the build folder's path.
#include <QString>

QString FirstStartProbeProgram();   // the start-up probe (probe/FirstStartProbe.cpp)
QString BuiltProgram();             // the program itself, as `make run` starts it
QString RoadPictureFolder();        // where the road tests leave their pictures (in the build folder)
