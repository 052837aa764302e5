/*
 * Fills a combo box whose entries show a caption and carry the code as item data.
 */
#include "entry/setup/charges/ChargeChoiceCombo.h"

QComboBox* ChargeChoiceCombo(const QList<QPair<QString, QString>>& choices, const QString& current, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    for (const auto& [caption, code] : choices)
        combo->addItem(caption, code);
    if (!current.isEmpty() && combo->findData(current) < 0)
        combo->addItem(current, current);
    // An empty code that is not offered falls back to the first choice.
    combo->setCurrentIndex(std::max(0, combo->findData(current)));
    return combo;
}
