#pragma once
// The new-member entry installed for the member screen's Insert: one explicit call made by the
// program and by the tests that want it (without it the screen's plain insert stands).
#include "records/RecordsExport.h"

class TORVUExpMemberForm;
class TNewMemberEnterForm;

OSTRIVO_RECORDS_EXPORT void InstallNewMemberEntry();
