/*
 * Decides which calculation a charge item or list entry gets and what the editor shows for it.
 * Choose answers with an object of the calculator, which AttachSecondCalculation can then put
 * under a list entry. The level functions work from the object's class alone, so a new calculation
 * class needs its branch in CalcTypeText, LevelOf and, if it is a list, InsertTypeFor.
 */
#include "dues/setup/charges/CalcChooser.h"

#include "dues/calc/CalcOwner.h"
#include "dues/setup/charges/ChargeTypeEditor.h"

#include <QRandomGenerator>

namespace dues {

QList<TCalcAction> TCalcChooser::Actions() const {
    QList<TCalcAction> actions{TCalcAction::NewCalculation, TCalcAction::ReuseExisting};
    if (allowNil_)
        actions << TCalcAction::NoCalculation;
    return actions;
}

QString TCalcChooser::ActionCaption(TCalcAction action) {
    switch (action) {
    case TCalcAction::NewCalculation: return QStringLiteral("New Calculation");
    case TCalcAction::ReuseExisting: return QStringLiteral("Reuse Existing Calculation");
    case TCalcAction::NoCalculation: return QStringLiteral("No Calculation");
    }
    return QString();
}

// The name in a row is the key that Choose takes back as existingName.
QList<TExistingCalc> TCalcChooser::ExistingCalculations() const {
    QList<TExistingCalc> rows;
    for (const auto& calc : calcForm_.Components())
        rows << TExistingCalc{calc->Name(), calc->Description};
    return rows;
}

// A null result means "No Calculation" and nothing else, since an unknown name throws. Reuse
// returns the calculator's own object, so a later edit of it shows wherever that calculation is
// used.
TtvnCustomCalc* TCalcChooser::Choose(TCalcAction action, TNewCalcType type, const QString& existingName) {
    switch (action) {
    case TCalcAction::ReuseExisting: {
        TtvnCustomCalc* calc = calcForm_.FindCalc(existingName);
        if (!calc)
            throw EChargeSetupError(QStringLiteral("There is no calculation named ") + existingName + u'.');
        return calc;
    }
    case TCalcAction::NoCalculation:
        if (!allowNil_)
            throw EChargeSetupError(QStringLiteral("This calculation cannot be left out."));
        return nullptr;
    // Only a new calculation goes on past this switch; the other two actions have returned or
    // thrown by now.
    case TCalcAction::NewCalculation: break;
    }
    // The default source gives 0 to 2147483646, which fits an int. The number is handed to
    // UniqueCalcName with the prefix of the type.
    const TtvnRandomName random = RandomNumber ? RandomNumber : TtvnRandomName([] { return int(QRandomGenerator::global()->bounded(2147483647)); });
    switch (type) {
    case TNewCalcType::RangeLookup: return calcForm_.Add<TtvnRangeCalc>(UniqueCalcName(calcForm_, QStringLiteral("RangeLookup_"), random));
    case TNewCalcType::CaseLookup: return calcForm_.Add<TtvnCaseCalc>(UniqueCalcName(calcForm_, QStringLiteral("CaseLookup_"), random));
    // A constant rate is made after the switch, so the function ends in a return whatever value
    // `type` holds.
    case TNewCalcType::ConstantRate: break;
    }
    return calcForm_.Add<TtvnConstantCalc>(UniqueCalcName(calcForm_, QStringLiteral("ConstantRate_"), random));
}

// A null pointer fails every cast and comes out as "Unknown"; LevelOf returns before asking, so an
// empty level has no type label.
QString CalcTypeText(const TtvnCustomCalc* calc) {
    if (dynamic_cast<const TtvnRangeCalc*>(calc))
        return QStringLiteral("Range Lookup");
    if (dynamic_cast<const TtvnCaseCalc*>(calc))
        return QStringLiteral("Case Lookup");
    if (dynamic_cast<const TtvnConstantCalc*>(calc))
        return QStringLiteral("Constant Rate");
    if (dynamic_cast<const TtvnMethodCalc*>(calc))
        return QStringLiteral("Programmed");
    return QStringLiteral("Unknown");
}

namespace {

TCalcLevel LevelOf(const TtvnCustomCalc* calc) {
    TCalcLevel level;
    if (!calc)
        return level;
    level.TypeLabel = QStringLiteral("Type: ") + CalcTypeText(calc);
    if (dynamic_cast<const TtvnRangeCalc*>(calc)) {
        level.Page = TCalcPage::Range;
        level.ShowLookupPanel = true;
    } else if (dynamic_cast<const TtvnCaseCalc*>(calc)) {
        level.Page = TCalcPage::Case;
        level.ShowLookupPanel = true;
    } else if (dynamic_cast<const TtvnConstantCalc*>(calc)) {
        level.Page = TCalcPage::Constant;
    } else if (dynamic_cast<const TtvnMethodCalc*>(calc)) {
        level.Page = TCalcPage::Method;
    }
    return level;
}

}  // namespace

// Only range and case lookups have entries that can carry a second calculation. A constant
// therefore shows its page with both second-level switches off.
TCalcLevel FirstCalcLevel(const TtvnCustomCalc* calc) {
    TCalcLevel level = LevelOf(calc);
    const bool list = level.Page == TCalcPage::Range || level.Page == TCalcPage::Case;
    level.ShowSecondLevel = list;
    level.OfferAddSecond = list;
    return level;
}

// ShowSecondLevel stays false even for a lookup, which ends the nesting at two levels. The offer
// to add is made only while the entry has no calculation.
TCalcLevel SecondCalcLevel(const TtvnCustomCalc* entryCalc) {
    TCalcLevel level = LevelOf(entryCalc);
    level.OfferAddSecond = !entryCalc;
    return level;
}

TtvnInsertType InsertTypeFor(const TtvnCustomCalc* calc) {
    if (dynamic_cast<const TtvnRangeCalc*>(calc))
        return itRange;
    if (dynamic_cast<const TtvnCaseCalc*>(calc))
        return itCase;
    return itNone;
}

// The entry is the data set's current row, so the caller must have positioned it. A null `chosen`
// is passed on as the entry's calculation and sets the insert type to itNone.
void AttachSecondCalculation(TtvnCalcListDataset& entries, TtvnCustomCalc* chosen) {
    if (!entries.Active() || entries.IsEmpty())
        throw EChargeSetupError(QStringLiteral("Choose a list entry first."));
    // An edit or insert already under way is kept, and the Post below saves its other changes
    // along with the calculation.
    if (!entries.IsEditing())
        entries.Edit();
    entries.UpdateListCalc(chosen);
    entries.InsertType = InsertTypeFor(chosen);
    entries.Post();
}

}  // namespace dues
