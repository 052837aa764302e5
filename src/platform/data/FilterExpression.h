#pragma once
// A data set's filter text, parsed once and tested against records. Grammar:
//   expr    := term { OR term }
//   term    := factor { AND factor }
//   factor  := NOT factor | ( expr ) | compare
//   compare := FIELD op literal | FIELD IS [NOT] NULL
//   op      := = | <> | < | > | <= | >=        literal := 'text' | "text" | number | NULL
// Field names may be written [IN BRACKETS]. A quoted literal ending in * means "starts with" (unless
// partial compare is switched off).
#include "platform/PlatformExport.h"
#include "platform/data/Field.h"

#include <QString>
#include <memory>

class TDataSet;

class OSTRIVO_PLATFORM_EXPORT TFilterExpression {
public:
    // Raises EDatabaseError for a syntax error or an unknown field.
    static std::unique_ptr<TFilterExpression> Parse(const QString& text, const TDataSet& dataSet,
                                                    bool caseInsensitive, bool partialCompare);
    virtual ~TFilterExpression() = default;
    // Tests the data set's current record (its fields' values).
    virtual bool Evaluate() const = 0;
};
