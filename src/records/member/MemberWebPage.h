#pragma once
// The member screen's "Web" page holds the member's portal account editor, which lives in the
// integrations library above this one: that library installs how the editor is made. The page shows
// only when a factory is installed; the editor is made the first time the page is shown, owned by the
// page, and freed before the screen's data sets.
#include "records/RecordsExport.h"

#include <functional>

class QWidget;
class TORVUExpMemberForm;

using TMemberWebPageFactory = std::function<QWidget*(TORVUExpMemberForm& screen, QWidget& page)>;
OSTRIVO_RECORDS_EXPORT void InstallMemberWebPageFactory(TMemberWebPageFactory factory);
OSTRIVO_RECORDS_EXPORT const TMemberWebPageFactory& MemberWebPageFactory();
