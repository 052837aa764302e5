// The member-side switches of the program's own edition layer.
#include "dues/edition/ORVUEXPDuesActivityData.h"

bool TORVUEXPDuesActivityDataForm::DoValidateJobDate() { return false; }
