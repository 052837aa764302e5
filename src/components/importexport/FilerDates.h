#pragma once
// How the filer reads dates: the order of month, day and year comes from its DateFormat ("MM/DD/YYYY",
// "YYYYMMDD", ...); with a date separator the three parts are split at it, without one each part is
// cut from where its letters stand in the format. Two-digit years go through the program's one
// window (ExpandTwoDigitYear). A text that is no valid date reads as nothing.
#include "components/ComponentsExport.h"

#include <QDate>
#include <QString>
#include <optional>

class OSTRIVO_COMPONENTS_EXPORT TFilerDateReader {
public:
    TFilerDateReader() = default;
    // `dateFormat` upper case; `separator` QChar(0) for none.
    TFilerDateReader(const QString& dateFormat, QChar separator);

    std::optional<QDate> Read(const QString& text) const;

    // The position (1 to 3) of each part in a separated text.
    int MonthOrder() const { return month_; }
    int DayOrder() const { return day_; }
    int YearOrder() const { return year_; }

private:
    QString format_;
    QChar separator_;
    // Taken when the file is opened: asking the clock per date would cost more than the reading.
    int currentYear_ = QDate::currentDate().year();
    int month_ = 3, day_ = 2, year_ = 1;
};
