#pragma once
// A data set's filter text, parsed once and tested against records. Grammar:
//   expr    := term { OR term }
//   term    := factor { AND factor }
//   factor  := NOT factor | ( expr ) | compare
//   compare := FIELD op literal | FIELD IS [NOT] NULL | FIELD IN ( literal { , literal } )
//   op      := = | <> | < | > | <= | >=        literal := 'text' | "text" | number | NULL | ( literal )
// Dates are written as quoted text in the short date format ('03/31/2024').
// Field names may be written [IN BRACKETS]. A quoted literal ending in * means "starts with" (unless
// partial compare is switched off).
#include "platform/PlatformExport.h"
#include "platform/data/Field.h"

#include <QString>
#include <memory>

class TDataSet;
class TRowData;
struct TClientRow;

// A value as a filter's text literal: in single quotes, its own quotes doubled. Codes put into a
// filter go through it, so that a code holding a quote stays one literal.
OSTRIVO_PLATFORM_EXPORT QString FilterQuoted(const QString& text);

class OSTRIVO_PLATFORM_EXPORT TFilterExpression {
public:
    // Raises EDatabaseError for a syntax error or an unknown field.
    static std::unique_ptr<TFilterExpression> Parse(const QString& text, const TDataSet& dataSet,
                                                    bool caseInsensitive, bool partialCompare);
    virtual ~TFilterExpression() = default;
    // Tests the data set's current record (its fields' values).
    virtual bool Evaluate() const = 0;
    // Tests a row's values where they lie, for data sets that hold their rows as blocks: 1 passes,
    // 0 fails, -1 when the answer needs the fields (a value held in another type, a calculated
    // field), so that the caller evaluates through the record instead.
    virtual int TestRow(const TRowData& row) const = 0;
    // TestRow of each of `n` (at most kRowsPerPass) rows' values, into out[i]: each test makes one
    // pass over the rows' cells, so that a whole view is judged without a call per row and test.
    static constexpr int kRowsPerPass = 512;
    virtual void TestRows(TClientRow* const* rows, int n, qint8* out) const;

protected:
    // Where a field's value lies in its data set's rows; -1 when not there (calculated fields).
    static int SlotOf(const TField& field);
};
