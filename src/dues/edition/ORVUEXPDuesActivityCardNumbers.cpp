// Where this layer's offices set up their card numbers.
#include "dues/edition/ORVUEXPDuesActivityData.h"

QString TORVUEXPDuesActivityDataForm::GetGeneratedCodeHint() { return QStringLiteral("Tools | Sequential Codes: Code CNUM"); }
