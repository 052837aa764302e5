#pragma once
// One parsed piece of a label caption or memo text: what it is, where it stands in its input line,
// and the column (or the error code) it carries.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/vocabulary/mpqTypes.h"

struct OSTRIVO_QUERYWRITER_EXPORT TMrwToken {
    TMrwParseToken Type = mrwTokenEmpty;
    int Line = 0;     // input line index
    int Start = 1;    // 1-based position in the line
    int Length = 0;
    int Field = -1;   // column index, or the error code of an error token
    bool LineEnd = false;
};

// Error codes of an error token.
enum TMrwTemplateError {
    mrwErrorFunction = 1,
    mrwErrorField = 2,
    mrwErrorNoOpenBracket = 3,
    mrwErrorNoCloseBracket = 4,
    mrwErrorNoOpenParen = 5,
    mrwErrorNoCloseParen = 6,
    mrwErrorNoOpenTilde = 7,
    mrwErrorNoCloseTilde = 8,
    mrwErrorNestedData = 9,
};
