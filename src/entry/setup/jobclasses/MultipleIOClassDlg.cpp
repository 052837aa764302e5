/*
 * Shows the classification about to be applied and asks which records should get it; the dialog
 * applies nothing itself. The caller fills the labels through ShowClassification and, after OK,
 * asks RemainingOnly for the answer.
 */
#include "entry/setup/jobclasses/MultipleIOClassDlg.h"

#include "entry/setup/jobclasses/DialogButtons.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TMultipleIOClassDlg::TMultipleIOClassDlg(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("MultipleIOClassDlg"));
    setWindowTitle(QStringLiteral("Apply IO Class Code to Multiple Records"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    IndustryLabel = new QLabel(this);
    CategoryLabel = new QLabel(this);
    ClassLabel = new QLabel(this);
    form->addRow(QStringLiteral("Industry:"), IndustryLabel);
    form->addRow(QStringLiteral("Category:"), CategoryLabel);
    form->addRow(QStringLiteral("Classification:"), ClassLabel);
    layout->addLayout(form);
    SelectedRadio = new QRadioButton(QStringLiteral("All selected Classifications"), this);
    SelectedRadio->setObjectName(QStringLiteral("SelectedRadio"));
    RemainingRadio = new QRadioButton(QStringLiteral("All remaining Classifications with no IO Class Code"), this);
    RemainingRadio->setObjectName(QStringLiteral("RemainingRadio"));
    // Radio buttons with the same parent exclude each other, so one of the two is checked from
    // here on. An OK without a further click therefore means the selected classifications.
    SelectedRadio->setChecked(true);
    layout->addWidget(SelectedRadio);
    layout->addWidget(RemainingRadio);
    // OK may accept directly, since there is no state without an answer.
    setup_screens::AddOkCancelRow(this, layout, OKButton, CancelButton);
}

void TMultipleIOClassDlg::ShowClassification(const QString& industry, const QString& category, const QString& classification) {
    IndustryLabel->setText(industry);
    CategoryLabel->setText(category);
    ClassLabel->setText(classification);
}

// Reading one button is enough: when it is not checked, the other one is.
bool TMultipleIOClassDlg::RemainingOnly() const { return RemainingRadio->isChecked(); }
