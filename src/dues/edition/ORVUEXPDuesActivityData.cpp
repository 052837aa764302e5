#include "dues/edition/ORVUEXPDuesActivityData.h"

TORVUEXPDuesActivityDataForm::TORVUEXPDuesActivityDataForm() = default;

TORVUEXPDuesActivityDataForm::~TORVUEXPDuesActivityDataForm() = default;
