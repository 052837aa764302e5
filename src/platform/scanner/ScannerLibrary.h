#pragma once
// The scanner library's end: it is started by the scanner layer on first use and shut down here.
#include "platform/PlatformExport.h"

namespace scanner {

// Shuts the scanner library down (its backends are unloaded); the next use starts it again. The
// program calls it once before it ends, while its own code is still loaded, and so does each test
// program: left to the end of the process, the library would be shut down from a static destructor.
OSTRIVO_PLATFORM_EXPORT void ReleaseScannerLibrary();

// Releases the scanner library when it goes out of scope, however main() returns.
class TScannerLibraryRelease {
public:
    TScannerLibraryRelease() = default;
    ~TScannerLibraryRelease() { ReleaseScannerLibrary(); }
    TScannerLibraryRelease(const TScannerLibraryRelease&) = delete;
    TScannerLibraryRelease& operator=(const TScannerLibraryRelease&) = delete;
};

}  // namespace scanner
