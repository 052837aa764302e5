#pragma once
// The error of the calculation components: the message of the first failure and the component that
// reported it (the innermost one that wrapped a plain error).
#include "dues/DuesExport.h"
#include "dues/records/DuesExceptions.h"

namespace dues {

class TtvnCustomCalc;

class OSTRIVO_DUES_EXPORT EtvnCalcError : public EDuesError {
public:
    EtvnCalcError(const QString& message, const TtvnCustomCalc* calcObject,
                  const QString& originalExceptionClass = QStringLiteral("Exception"))
        : EDuesError(message), CalcObject(calcObject), OriginalExceptionClass(originalExceptionClass) {}
    // Not owned; valid while the component lives.
    const TtvnCustomCalc* CalcObject;
    // The class of the error this one replaced, "Exception" when it replaced none.
    QString OriginalExceptionClass;
};

}  // namespace dues

namespace dues {

// A calculation definition that cannot be read: an unknown class, property, method or component,
// a value of the wrong kind. Nothing of the document is kept.
class OSTRIVO_DUES_EXPORT ECalcDefinitionError : public EDuesError {
public:
    using EDuesError::EDuesError;
};

}  // namespace dues
