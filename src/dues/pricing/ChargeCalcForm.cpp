/*
 * Loads the stored calculation document into the calculator, at construction and again on request;
 * without a connected database or with an empty document it loads nothing and raises no error.
 */
#include "dues/pricing/ChargeCalcForm.h"

#include "db/access/NoBDESession.h"
#include "db/connection/tvnDatabase.h"
#include "dues/setup/charges/CalcDocumentStore.h"

namespace dues {

TChargeCalcForm::TChargeCalcForm() { LoadStoredCalcDocument(); }

void TChargeCalcForm::LoadStoredCalcDocument() {
    TDatabase* database = Session().FindDatabase(DatabaseName);
    if (!database || !database->Connected())
        return;
    const QByteArray document = StoredCalcDocument(DatabaseName, ChargeCalcDocumentClass());
    if (!document.isEmpty())
        LoadCalcDefinitions(document);
}

}  // namespace dues
