/*
 * Fills and reads the type combo, whose item data carries the code apart from the shown text, and
 * wraps user actions so that their exceptions end there.
 */
#include "records/documents/DocumentTypeChoice.h"

#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QComboBox>
#include <QWidget>

void FillDocumentTypeCombo(QComboBox& combo, QWidget& label, const TDocumentTypes& types) {
    combo.clear();
    for (const auto& [code, description] : types)
        combo.addItem(code + QStringLiteral(" - ") + description, code);
    // A combo selects its first item by itself when filled, so the choice is cleared to make "none
    // chosen" the start.
    combo.setCurrentIndex(-1);
    label.setVisible(!types.isEmpty());
    combo.setVisible(!types.isEmpty());
}

QString ChosenDocumentType(const QComboBox& combo) {
    return combo.currentIndex() >= 0 ? combo.currentData().toString().trimmed() : QString();
}

void RunDocumentAction(const std::function<void()>& action) {
    try {
        action();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
    }
}
