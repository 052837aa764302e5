#pragma once
// Sets a flag for the time of a scope and clears it on every way out (a re-entry guard).
#include "platform/PlatformExport.h"

class OSTRIVO_PLATFORM_EXPORT TFlagScope {
public:
    explicit TFlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~TFlagScope() { flag_ = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& flag_;
};
