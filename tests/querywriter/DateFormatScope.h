#pragma once
// The user's short date format for one test, put back afterwards.
#include "platform/data/FormatSettings.h"

class DateFormatScope {
public:
    explicit DateFormatScope(const QString& format) : saved_(FormatSettings().ShortDateFormat) {
        FormatSettings().ShortDateFormat = format;
    }
    ~DateFormatScope() { FormatSettings().ShortDateFormat = saved_; }
    DateFormatScope(const DateFormatScope&) = delete;
    DateFormatScope& operator=(const DateFormatScope&) = delete;

private:
    QString saved_;
};
