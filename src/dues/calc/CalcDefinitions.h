#pragma once
// Calculation definitions in a document of our own: JSON, one object per component with its class,
// its name and its stored properties.
//
//   { "Format": "OstrivoCalcDefinitions", "Version": 1,
//     "Components": [
//       { "Class": "TtvnCaseCalc", "Name": "PBFCalc",
//         "LookupDatasource1": "MemberDS", "LookupFieldName1": "MEMBER_TYPE_CODE",
//         "List": [ { "CaseValue": "A", "Constant": "2.00" }, { "CaseValue": "AP", "Calc": "OtherCalc" } ] },
//       { "Class": "TtvnOperatorCalc", "Name": "TotalCalc", "Operand1": "A", "Operand2": "B",
//         "Operator": "opPlus", "RoundOffMethod": "rmNone" } ] }
//
// Amounts are texts with up to four decimals ("17.30"); enumerations are stored by name ("rmNormal",
// "opMultiply", "ftDate"); components, data sources, data sets and value handlers are named (the
// owner's). A property that is left out keeps the class's default. A document that names an unknown
// class, property, component, data source, data set or handler is refused with that name, and
// nothing of it is kept. Loading a component whose name the owner already has (with the same class)
// gives the existing component the document's properties.
#include "dues/DuesExport.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace dues {

class TCalcOwner;
class TtvnCustomCalc;

inline constexpr const char* kCalcDefinitionsFormat = "OstrivoCalcDefinitions";
inline constexpr int kCalcDefinitionsVersion = 1;

// Returns the components the document defined, in document order.
OSTRIVO_DUES_EXPORT std::vector<TtvnCustomCalc*> LoadCalcDefinitions(TCalcOwner& owner, const QByteArray& document);
OSTRIVO_DUES_EXPORT std::vector<TtvnCustomCalc*> LoadCalcDefinitionsFile(TCalcOwner& owner, const QString& path);

// Every component of the owner (or the given ones) with all its stored properties.
OSTRIVO_DUES_EXPORT QByteArray SaveCalcDefinitions(const TCalcOwner& owner);
OSTRIVO_DUES_EXPORT QByteArray SaveCalcDefinitions(const std::vector<const TtvnCustomCalc*>& components);

}  // namespace dues
