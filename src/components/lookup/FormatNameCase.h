#pragma once
// Name and address case: the lookup controls' titles, the letter engine's "mixed" field format and the
// imports' mixed-case actions all put typed or imported upper- or lower-case text into the case people
// write names in.
#include "components/ComponentsExport.h"

#include <QString>

// Styles: 0 a person's name, 1 an address, 4 name and address, 8 general (an organisation's name); any
// style with the bit 2 set gives upper case. Upper case turns the titles JR, SR, DR and MR into "Jr.",
// "Sr.", "Dr." and "Mr." where they stand as words; the other styles lower the text, raise the first
// letter and each letter after a blank, "-", "'" or "#", the letter after "Mc" (names), and the
// abbreviations of addresses (PO Box, compass points, rural routes) or of organisations (II, III,
// LLC) where they first occur as words.
OSTRIVO_COMPONENTS_EXPORT QString FormatNameCase(const QString& text, int style);

// A field or table name as a title: underscores become blanks, then name case style 0
// ("MEMBER_STATUS_CODE" gives "Member Status Code").
OSTRIVO_COMPONENTS_EXPORT QString TitleFromName(const QString& name);
