/*
 * Throws the data layer's two exceptions and gives back their text, preferring the stored QString
 * to a conversion from what().
 */
#include "platform/data/DatabaseError.h"

EDatabaseError::EDatabaseError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

void Abort() { throw EAbort(); }

void DatabaseError(const QString& message) { throw EDatabaseError(message); }

QString ExceptionMessage(const std::exception& e) {
    if (auto* db = dynamic_cast<const EDatabaseError*>(&e))
        return db->Message();
    return QString::fromStdString(e.what());
}
