#pragma once
// The rate rows of a charge item in the payment-charge editor: which columns the rate grid shows and
// which rows it filters to, what the charge editors protect, a new row's defaults from the last row
// posted, and what posting a row does to its values.
#include "dues/DuesExport.h"
#include "dues/setup/charges/ChargeSetupRows.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace dues {

struct OSTRIVO_DUES_EXPORT TRateColumn {
    QString Field;  // CALC_FORMULA column
    QString Title;
    int Width;
    // "JobClass", "Council", "Count", "Type", "Roundoff" or empty: the editor the column takes.
    QString Choice;
    bool operator==(const TRateColumn&) const = default;
};

enum class TRateIndex { ByDate, ByCategory };

struct OSTRIVO_DUES_EXPORT TRateDisplay {
    bool ShowGrid = false;       // else the single-rate panel
    bool ShowSortPanel = false;  // both job classes and effective dates
    QList<TRateColumn> Columns;
    QString Filter;  // empty: every row
    TRateIndex Index = TRateIndex::ByCategory;
    QString LookupCaption;  // "Use Job Classes", "Use Council #'s", "Use Counts"
    QString SortCaption;    // "Job Class" or "Council"
    // Protection of the charge editors.
    bool CodeReadOnly = false, DescriptionReadOnly = false, IoCodeReadOnly = false, ActiveReadOnly = false;
    bool UserInputsCostReadOnly = false;
    bool EffectiveDatesEnabled = true;
    bool DetailOptionsEnabled = false;
    bool AdvancedOptionsVisible = true;  // the button and "User Can Edit Amount"
};

// The rows the grid keeps in memory as the last one posted.
struct OSTRIVO_DUES_EXPORT TLastRate {
    QString Type;
    QString Category;
    QDate Date;
};

class OSTRIVO_DUES_EXPORT TChargeRateRules {
public:
    static const QString kCountOnlyForDeathBenefits;

    // The system-council item: code "D" item 4.
    static bool IsCouncilItem(const QString& chargeCode, int itemNumber);
    static bool IsDeathBenefits(const QString& chargeCode) { return chargeCode == QLatin1String("DB"); }

    static TRateDisplay ConfigureRateDisplay(const TChargeRow& item, bool showDetailOptions, bool hideJobClassColumn = false);
    // Whether a row passes the display's filter.
    static bool RowShown(const TChargeRow& item, const TRateRow& row);
    // The grid's choice of calculation types for the item ("Count (C)" for "DB" only), as (text, code).
    static QList<std::pair<QString, QString>> CalculationTypes(const QString& chargeCode);
    static QList<std::pair<QString, QString>> RoundoffMethods();

    static TRateRow NewRateRow(const TChargeRow& item, const TLastRate& last, const QDate& today);
    // What a posted row becomes, and the last row remembered; "Count (C)" outside "DB" is refused
    // (EChargeSetupError) and the row stays as it was.
    static TRateRow PostRateRow(const TChargeRow& item, const TRateRow& row, TLastRate& last);
};

}  // namespace dues
