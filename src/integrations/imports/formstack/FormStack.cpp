/*
 * Gives the inherited submissions screen its own object name and title.
 */
#include "integrations/imports/formstack/FormStack.h"

TFormStackForm::TFormStackForm(QWidget* parent) : TCustFormStackForm(parent) {
    setObjectName(QStringLiteral("FormStackForm"));
    setWindowTitle(QStringLiteral("FormStack"));
}
