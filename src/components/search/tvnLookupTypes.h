#pragma once
// The choices shared by the search dialog and its search forms: which standard form, how a chosen
// row reaches the screen, how the form runs, and how typed text is matched against a field.
#include "components/ComponentsExport.h"

#include <QString>
#include <cstdint>

enum TSearchFormType : uint8_t { sfMember, sfAssist, sfCase, sfSteward, sfTrans, sfGriev, sfStewHist, sfGeneric };
enum TSearchAction : uint8_t { saQuery, saEdit, saInsert, saDoNothing };
enum TDialogType : uint8_t { dtModal, dtStayOnTop };
enum TDefaultMatchType : uint8_t { dmtBeginning, dmtExact, dmtContaining, dmtLike };
enum TFieldMatchType : uint8_t { fmtBeginning, fmtExact, fmtContaining, fmtLike, fmtSSN };

// The class name of a standard search form; empty for sfGeneric.
OSTRIVO_COMPONENTS_EXPORT QString SearchFormClassNameOf(TSearchFormType type);
// The criteria operator character of a match type ("+", "=", "~", "|").
OSTRIVO_COMPONENTS_EXPORT QChar MatchOperatorOf(TFieldMatchType type);
// The caption shown in the search controls' hints; empty for fmtSSN.
OSTRIVO_COMPONENTS_EXPORT QString MatchCaptionOf(TFieldMatchType type);

// What a search control contributes to a search.
struct OSTRIVO_COMPONENTS_EXPORT TSearchFieldInfo {
    QString FieldName;
    TFieldMatchType MatchType = fmtBeginning;
    QString SearchValue;
    bool UserCanChange = true;
};
