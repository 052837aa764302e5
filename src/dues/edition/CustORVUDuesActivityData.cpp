#include "dues/edition/CustORVUDuesActivityData.h"

TCustORVUDuesActivityDataForm::TCustORVUDuesActivityDataForm() = default;

TCustORVUDuesActivityDataForm::~TCustORVUDuesActivityDataForm() = default;
