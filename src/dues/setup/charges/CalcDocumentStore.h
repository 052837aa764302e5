#pragma once
// The calculator's calculation document (CalcDefinitions.h) kept in CUSTOM_FORM under the
// calculator's class name, role and user "DEFAULT": written when the calculation set-up closes, read
// by every calculator after its built-in definitions.
#include "dues/DuesExport.h"

#include <QByteArray>
#include <QString>

class TDatabase;

namespace dues {

class TCalcOwner;

// The class name the charge calculator's document is stored under.
inline QString ChargeCalcDocumentClass() { return QStringLiteral("TChargeCalcForm"); }

// Writes the owner's components as the class's document, in one transaction (the row is replaced).
// With `builtIn`, only the components it lacks or that differ from its own go into the document, so
// that a later release's built-in definitions are not hidden by copies of the old ones.
OSTRIVO_DUES_EXPORT void TempSaveCustomForm(TDatabase& database, const QString& className, const TCalcOwner& owner,
                                            const TCalcOwner* builtIn = nullptr);
// The stored document of the class; empty when there is none.
OSTRIVO_DUES_EXPORT QByteArray StoredCalcDocument(const QString& databaseName, const QString& className);

}  // namespace dues
