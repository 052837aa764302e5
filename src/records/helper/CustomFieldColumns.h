#pragma once
// Where the member's custom-field group boxes go: by number, the first `onBasic` on the basic page,
// the next `onLocal` on the local page, the rest on the spare page; a group with at most one control
// is hidden and takes no room, so the next group on its page moves into its place. On each page the
// columns run left to right, 186 pixels wide, the first 6 pixels right of the page's start position
// (8 pixels from the spare page's edge).
#include "records/RecordsExport.h"

#include <QString>
#include <vector>

enum class TCustomFieldPage { Basic, Local, Spare, Hidden };

struct OSTRIVO_RECORDS_EXPORT TCustomFieldPlace {
    TCustomFieldPage Page = TCustomFieldPage::Hidden;
    int Column = -1;  // on its page, from 0
    int Left = 0;     // design pixels
};

// One place per group, in group order; `controls` holds each group's number of controls.
OSTRIVO_RECORDS_EXPORT std::vector<TCustomFieldPlace> PlaceCustomFieldColumns(const std::vector<int>& controls, int onBasic,
                                                                              int onLocal, int basicStart, int localStart);
// "Number of columns to display on <caption> Tab:" (0 to 8) asked under "Change number of Custom
// field Columns"; a value outside the range is refused with a message. True when the count changed
// (stored in the option).
OSTRIVO_RECORDS_EXPORT bool ChangeColumnCountOnTab(int& count, const QString& tabCaption, const QString& optionName);
