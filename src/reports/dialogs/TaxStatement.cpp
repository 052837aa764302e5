/*
 * Gives the shared tax form its own object name and title.
 */
#include "reports/dialogs/TaxStatement.h"

TTaxForm::TTaxForm(QWidget* parent) : TCustTaxForm(parent) {
    setObjectName(QStringLiteral("TaxForm"));
    setWindowTitle(QStringLiteral("Tax Statements"));
}
