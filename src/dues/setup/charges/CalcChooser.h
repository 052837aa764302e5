#pragma once
// What "Choose Calculation" and "Edit Charge Item" decide without their windows: the actions offered,
// the existing calculations listed, the calculation the choice answers (a new one made in the
// calculator), which pages an item's calculation shows, and a second calculation under a list entry.
#include "dues/DuesExport.h"
#include "dues/calc/CalcDatasets.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace dues {

class TCalcOwner;
class TtvnCustomCalc;

enum class TCalcAction { NewCalculation, ReuseExisting, NoCalculation };
enum class TNewCalcType { ConstantRate, RangeLookup, CaseLookup };

struct OSTRIVO_DUES_EXPORT TExistingCalc {
    QString Name;
    QString Description;
};

// The page a calculation level shows.
enum class TCalcPage { None, Constant, Range, Case, Method };

struct OSTRIVO_DUES_EXPORT TCalcLevel {
    TCalcPage Page = TCalcPage::None;
    bool ShowLookupPanel = false;
    bool ShowSecondLevel = false;     // the first level's list may carry second calculations
    bool OfferAddSecond = false;      // "Add Second Calculation"
    QString TypeLabel;                // "Type: Range Lookup"
};

class OSTRIVO_DUES_EXPORT TCalcChooser {
public:
    explicit TCalcChooser(TCalcOwner& calcForm, bool allowNilCalc = true) : calcForm_(calcForm), allowNil_(allowNilCalc) {}

    QList<TCalcAction> Actions() const;
    static QString ActionCaption(TCalcAction action);
    // One row per calculation of the calculator, in its order.
    QList<TExistingCalc> ExistingCalculations() const;
    // The answer of OK: an existing object by name, none, or a new object of the type. "No
    // Calculation" where it is not offered is refused.
    TtvnCustomCalc* Choose(TCalcAction action, TNewCalcType type = TNewCalcType::ConstantRate, const QString& existingName = {});
    // A number source for new names (a test fixes it).
    TtvnRandomName RandomNumber;

private:
    TCalcOwner& calcForm_;
    bool allowNil_;
};

// "Range Lookup", "Case Lookup", "Constant Rate", "Programmed" or "Unknown".
OSTRIVO_DUES_EXPORT QString CalcTypeText(const TtvnCustomCalc* calc);
// The first level of "Edit Charge Item" for the object its CALC_NAME names (none: nothing shown).
OSTRIVO_DUES_EXPORT TCalcLevel FirstCalcLevel(const TtvnCustomCalc* calc);
// The second level under a list entry's calculation (none: hidden, "Add Second Calculation" offered).
OSTRIVO_DUES_EXPORT TCalcLevel SecondCalcLevel(const TtvnCustomCalc* entryCalc);
// The insert type a list's new entries take from the calculation chosen for it.
OSTRIVO_DUES_EXPORT TtvnInsertType InsertTypeFor(const TtvnCustomCalc* calc);
// The chosen calculation (or none) becomes the current entry's second calculation, the entry is
// saved, and the list's new entries take calculations of its kind.
OSTRIVO_DUES_EXPORT void AttachSecondCalculation(TtvnCalcListDataset& entries, TtvnCustomCalc* chosen);

}  // namespace dues
