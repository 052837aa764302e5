#pragma once
// Points the scanner library at SANE's `test` backend and nothing else: a private configuration
// folder whose dll.conf lists only `test`, with one test device that scans a colour pattern of
// 80 x 100 mm at 50 dpi. SANE reads its configuration once per process, so the first call sets it
// up before the scanner layer starts; later calls only check that it still is the one in use.
#include <QString>

void UseSaneTestDevice();

// The test device's name, as the scanner layer opens it.
inline QString SaneTestDeviceName() { return QStringLiteral("test:0"); }
