/*
 * Builds the form for a web document and gives access to its inputs, which the caller reads
 * directly after exec. The type row is run by the shared combo functions. Ok closes the form
 * without looking at the values, so the caller has to check for empty or overlong text itself.
 */
#include "records/documents/tvnAddWebRecordForm.h"
#include "records/documents/DocumentTypeChoice.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TtvnAddWebRecordForm::TtvnAddWebRecordForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("tvnAddWebRecordForm"));
    setWindowTitle(QStringLiteral("Add New Web Record"));
    auto* form = new QFormLayout;
    DocumentNameEdit = new QLineEdit(this);
    DocumentNameEdit->setObjectName(QStringLiteral("DocumentNameEdit"));
    form->addRow(QStringLiteral("Document Name:"), DocumentNameEdit);
    TypeLabel = new QLabel(QStringLiteral("Document Type:"), this);
    TypeCombo = new QComboBox(this);
    TypeCombo->setObjectName(QStringLiteral("TypeCombo"));
    form->addRow(TypeLabel, TypeCombo);
    DescriptionEdit = new QLineEdit(this);
    DescriptionEdit->setObjectName(QStringLiteral("DescriptionEdit"));
    // The field stops taking characters at 50, so a longer description cannot be typed in.
    DescriptionEdit->setMaxLength(50);
    auto* description = new QHBoxLayout;
    description->addWidget(DescriptionEdit);
    description->addWidget(new QLabel(QStringLiteral("(Optional)"), this));
    form->addRow(QStringLiteral("Document Description:"), description);
    WebAddressEdit = new QLineEdit(this);
    WebAddressEdit->setObjectName(QStringLiteral("WebAddressEdit"));
    auto* address = new QVBoxLayout;
    address->addWidget(WebAddressEdit);
    address->addWidget(new QLabel(QStringLiteral("Example: https://www.example.org/page.html"), this));
    form->addRow(QStringLiteral("Web Address:"), address);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OkButton = new QPushButton(QStringLiteral("Ok"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Starts with no types: the type row is hidden and ChosenType gives an empty code until the
    // caller supplies a list.
    SetTypes({});
}

void TtvnAddWebRecordForm::SetTypes(const QList<QPair<QString, QString>>& types) {
    FillDocumentTypeCombo(*TypeCombo, *TypeLabel, types);
}

// Call it after SetTypes, which empties the combo and clears the choice. A code that is not in the
// list gives index -1 and so leaves nothing chosen.
void TtvnAddWebRecordForm::SetType(const QString& code) { TypeCombo->setCurrentIndex(TypeCombo->findData(code)); }

QString TtvnAddWebRecordForm::ChosenType() const { return ChosenDocumentType(*TypeCombo); }
