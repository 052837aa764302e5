#pragma once
// The document-type choice of the document dialogs: a combo listing "CODE - Description" with the
// code as its value, and hidden together with its label when there are no types to offer.
#include "records/RecordsExport.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QComboBox;
class QWidget;

using TDocumentTypes = QList<QPair<QString, QString>>;  // code, description

OSTRIVO_RECORDS_EXPORT void FillDocumentTypeCombo(QComboBox& combo, QWidget& label, const TDocumentTypes& types);
// The chosen code; empty when none is chosen.
OSTRIVO_RECORDS_EXPORT QString ChosenDocumentType(const QComboBox& combo);

// Runs what a document button or menu item does: a silent abort ends it, any other failure is
// shown as an error, and none goes on to the event loop.
OSTRIVO_RECORDS_EXPORT void RunDocumentAction(const std::function<void()>& action);
