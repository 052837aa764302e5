/*
 * Keeps one calculation document per class name in the CUSTOM_FORM row whose role and user are
 * both 'DEFAULT'. The writer serialises an owner's components, drops those identical to a built-in
 * of the same name, and stores the text with an update that falls back to an insert. The reader
 * fetches that same row and returns its text as UTF-8 bytes, so the two must agree on the key
 * columns and the encoding.
 */
#include "dues/setup/charges/CalcDocumentStore.h"

#include "db/access/OneStatement.h"
#include "db/access/TransactionScope.h"
#include "db/connection/tvnDatabase.h"
#include "dues/calc/CalcDefinitions.h"
#include "dues/calc/CalcComponents.h"
#include "dues/calc/CalcOwner.h"

namespace dues {

void TempSaveCustomForm(TDatabase& database, const QString& className, const TCalcOwner& owner, const TCalcOwner* builtIn) {
    std::vector<const TtvnCustomCalc*> kept;
    for (const auto& calc : owner.Components()) {
        const TtvnCustomCalc* same = builtIn ? builtIn->FindCalc(calc->Name()) : nullptr;
        // Equality is judged on the serialised form: each side is written as a one-component
        // document and the bytes are compared. A component without a namesake in builtIn is kept
        // without comparison.
        if (!same || SaveCalcDefinitions({calc.get()}) != SaveCalcDefinitions({same}))
            kept.push_back(calc.get());
    }
    const QString document = QString::fromUtf8(SaveCalcDefinitions(kept));
    TTransactionScope scope(database);
    const int updated = ExecOne(database,
                                QStringLiteral("update CUSTOM_FORM set FORM_RESOURCE = :RESOURCE where FORM_CLASS_NAME = :CLASS "
                                               "and ROLE_NAME = 'DEFAULT' and USER_NAME = 'DEFAULT'"),
                                {{QStringLiteral("RESOURCE"), document}, {QStringLiteral("CLASS"), className}});
    // No updated row means the class has no document yet. Update and insert share the transaction,
    // and Commit is reached only after both have run without an exception.
    if (updated == 0)
        ExecOne(database,
                QStringLiteral("insert into CUSTOM_FORM (FORM_CLASS_NAME, ROLE_NAME, USER_NAME, FORM_RESOURCE) values "
                               "(:CLASS, 'DEFAULT', 'DEFAULT', :RESOURCE)"),
                {{QStringLiteral("CLASS"), className}, {QStringLiteral("RESOURCE"), document}});
    scope.Commit();
}

QByteArray StoredCalcDocument(const QString& databaseName, const QString& className) {
    const QVariant stored = SelectOne(databaseName,
                                      QStringLiteral("select FORM_RESOURCE from CUSTOM_FORM where FORM_CLASS_NAME = :CLASS and "
                                                     "ROLE_NAME = 'DEFAULT' and USER_NAME = 'DEFAULT'"),
                                      {{QStringLiteral("CLASS"), className}});
    return stored.isValid() ? stored.toString().toUtf8() : QByteArray();
}

}  // namespace dues
