#pragma once

// Sound-alike code of a name. The member search compares it with the column
// METAPHONE_LAST_NAME, which the database fills through F_METAPHONE
// (schema/03_components/F_METAPHONE.sql). Both must give the same code for the
// same name, odd results included, so the rule table and the matching order
// are kept exactly as the stored codes were made, not as the textbook has them.

#include "components/ComponentsExport.h"

#include <QString>

enum class TRuleType {
    mrBeginningOfWord,
    mrAfter,
    mrBefore,
    mrNotAfterVowel,
    mrNotBeforeVowel,
    mrBetween,
    mrNotEndAfter,
    mrNotEndBefore,
    mrBeforeNoVowel,
    mrAfterVowelNotBeforeVowel,
    mrAtEndBefore,
    mrNone,
};

struct OSTRIVO_COMPONENTS_EXPORT TRule {
    const char* FromStr;  // the letters the rule applies to
    const char* ToStr;    // the code written for a match; may be empty
    TRuleType RuleType;
    const char* Args;     // the context of the condition
};

// The sound-alike code of a name; empty when the name has no letter A to Z.
// maxLength is taken for the callers' sake (the search passes 35) and has no effect.
OSTRIVO_COMPONENTS_EXPORT QString Metaphone(const QString& name, int maxLength = 0);
