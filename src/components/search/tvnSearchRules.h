#pragma once
// The rules that turn what a person typed into the search form's criteria lines (FIELD, operator,
// VALUE), kept apart from the form so they run without a window.
#include "components/ComponentsExport.h"
#include "components/search/tvnLookupTypes.h"

#include <QString>
#include <functional>

struct OSTRIVO_COMPONENTS_EXPORT TSearchLineOptions {
    bool EncryptedSSN = false;
    bool SearchPartialSSNAnywhere = false;
    // Enciphers a typed government number for comparison with E_MEMBER_ID.
    std::function<QString(const QString&)> EncodeSSN;
};

// The criteria line of one search control: field F, typed value v, the field's match type. The
// member id and SSN fields understand the masked forms XXX-XX-1234, XXX XXX 789, XXX XX 6789 and
// XXX-XX6-789.
OSTRIVO_COMPONENTS_EXPORT QString SearchFieldCriteriaLine(const QString& fieldName, const QString& value, TFieldMatchType matchType,
                                const TSearchLineOptions& options);

// The field's match type once the fixed rules of some fields are applied (ADDRESS_1 a pattern,
// ZIP exact, MEMBER_ID from the beginning unless partial numbers are searched anywhere); these
// are not changeable by the person.
OSTRIVO_COMPONENTS_EXPORT void ApplyFixedFieldMatchRules(TSearchFieldInfo& info, bool searchPartialSSNAnywhere);

// The sound-alike criterion replacing a typed name: code field "=" code, or "+" code when not exact.
OSTRIVO_COMPONENTS_EXPORT QString SoundAlikeCriteriaLine(const QString& metaphoneField, const QString& typedName, bool exact);

// The hint of a search control after it is entered: its own text, a period, and the phrase naming
// the field and its match caption. An earlier phrase is replaced, not repeated.
OSTRIVO_COMPONENTS_EXPORT QString SearchControlHint(const QString& hint, const QString& fieldName, const QString& matchCaption);

// A quick-search mask check: true when the text fits the mask (an empty mask fits anything); the
// text is given back rebuilt in the mask's form (literal characters filled in, misfits dropped).
// Masks: "#" digit, "?" or "&" letter, "@" or "!" any character, ";" makes the next literal,
// every other character is literal.
OSTRIVO_COMPONENTS_EXPORT bool QuickSearchFits(const QString& mask, QString& text);
