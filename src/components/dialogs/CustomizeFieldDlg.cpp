/*
 * Builds the whole dialog in its constructor: two radio groups, one hidden check box and a row
 * with OK and Cancel, stacked top to bottom. Nothing is copied out on closing, so the controls
 * themselves are the result and must be read while the dialog object still exists.
 */
#include "components/dialogs/CustomizeFieldDlg.h"

#include "framework/controls/RadioGroup.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TCustomFieldDlg::TCustomFieldDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CustomFieldDlg"));
    setWindowTitle(QStringLiteral("Customize Field Display"));
    AlignmentGroup = new TRadioGroup(this);
    AlignmentGroup->setObjectName(QStringLiteral("AlignmentGroup"));
    AlignmentGroup->SetCaption(QStringLiteral("Alignment"));
    // A choice is known by its place in this list, so reordering the captions changes what a
    // stored or compared position means.
    AlignmentGroup->SetItems({QStringLiteral("Left Justified"), QStringLiteral("Centered"), QStringLiteral("Right Justified")});
    DateTimeGroup = new TRadioGroup(this);
    DateTimeGroup->setObjectName(QStringLiteral("DateTimeGroup"));
    DateTimeGroup->SetCaption(QStringLiteral("Display Date and Time as:"));
    DateTimeGroup->SetItems({QStringLiteral("M/D/Y"), QStringLiteral("M/D/Y H:M"), QStringLiteral("M/D/Y H:M:S")});
    MilitaryTimeCheck = new QCheckBox(QStringLiteral("Use Military Time"), this);
    MilitaryTimeCheck->setObjectName(QStringLiteral("MilitaryTimeCheck"));
    MilitaryTimeCheck->setChecked(true);
    // An explicit hide outlasts showing the dialog, and the layout gives a hidden widget no room,
    // while its ticked state can still be read.
    MilitaryTimeCheck->setVisible(false);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AlignmentGroup);
    layout->addWidget(DateTimeGroup);
    layout->addWidget(MilitaryTimeCheck);
    layout->addLayout(buttons);
    // Both buttons only close the dialog with a result. Choices changed before Cancel stay changed
    // in the controls, so the result has to be tested first.
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}
