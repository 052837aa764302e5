/*
 * Makes one push button and appends it to the given layout, which is used unchecked and so must
 * not be null.
 */
#include "framework/controls/CommandButton.h"

#include <QLayout>
#include <QPushButton>

QPushButton* CommandButton(QWidget* parent, QLayout* layout, const QString& name, const QString& caption,
                           const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    if (!name.isEmpty())
        button->setObjectName(name);
    button->setToolTip(hint);
    layout->addWidget(button);
    return button;
}
