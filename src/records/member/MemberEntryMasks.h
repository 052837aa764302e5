#pragma once
// The picture masks of the member screen's mixed-case name and address edits: a name begins with a
// capital and a small letter; an address line is a post-office box, a numbered street whose name
// begins with a capital, or a name; every word of a city begins with a capital.
#include <QString>

namespace MemberEntryMasks {

inline const QString kName = QStringLiteral("&[~]*[@]");
inline const QString kAddressLine = QStringLiteral("{PO Box*[@],*[#] ![~]*[@],&[~]*[@]}");
inline const QString kCity = QStringLiteral("*[![*?]*[{#, ,.,;,,;;,:,;[,;],(,),}]]");

}  // namespace MemberEntryMasks
