#pragma once
// The totals a report keeps per column of its data query, on 11 levels: level 1 the whole report,
// levels 2 to 11 the groups of the group-header slots 2 to 11. Only what a template asks for is
// kept (SUM, MIN, MAX, COUNT; AVG is SUM and COUNT). Currency and BCD columns add up in money.
// A null counts as a row but takes no part in MIN and MAX.
#include "querywriter/QuerywriterExport.h"
#include "platform/data/FieldType.h"
#include "platform/data/Money.h"
#include "querywriter/vocabulary/mpqTypes.h"

#include <QDateTime>
#include <QString>
#include <vector>

class TDataSet;

inline constexpr int kMrwTotalLevels = 11;

enum class TMrwTotalKind { None, Text, Integer, Float, Money, Date };

OSTRIVO_QUERYWRITER_EXPORT TMrwTotalKind TotalKindOf(TFieldType type);

struct OSTRIVO_QUERYWRITER_EXPORT TMrwTotalLevel {
    bool MinSet = false, MaxSet = false;
    int Count = 0;
    qint64 IntSum = 0, IntMin = 0, IntMax = 0;
    double FloatSum = 0, FloatMin = 0, FloatMax = 0;
    TMoney MoneySum, MoneyMin, MoneyMax;
    QDateTime DateMin, DateMax;
    QString TextMin, TextMax;
};

struct OSTRIVO_QUERYWRITER_EXPORT TMrwTotal {
    bool WantSum = false, WantMin = false, WantMax = false, WantCount = false;
    TFieldType DataType = TFieldType::ftUnknown;
    TMrwTotalKind Kind = TMrwTotalKind::None;
    // Empty until allocated; then one entry per level (index 0 is level 1).
    std::vector<TMrwTotalLevel> Levels;
    bool Wanted() const { return WantSum || WantMin || WantMax || WantCount; }
};

class OSTRIVO_QUERYWRITER_EXPORT TMrwTotals {
public:
    // One record per column of the open data set; a reused record of another type loses its block.
    void Build(const TDataSet& data);
    // The request an aggregate token makes of its column (PERCENT asks nothing).
    void Request(int column, TMrwParseToken aggregate);
    void Allocate();
    // Levels from..to (1-based) back to nothing; level 1 only when `withReport`.
    void Reset(int from, int to, bool withReport = true);
    // The current row into levels `level` down to 1.
    void Accumulate(const TDataSet& data, int level);
    // An aggregate's text at a level with the column's display format; empty where none is kept.
    QString Read(TMrwParseToken aggregate, int column, int level, const QString& format) const;

    int Count() const { return int(totals_.size()); }
    const TMrwTotal& Total(int column) const { return totals_.at(size_t(column)); }
    void Free() { totals_.clear(); }

private:
    std::vector<TMrwTotal> totals_;
};
