/*
 * Offers two folders as radio buttons and keeps both texts, so ChosenFolder answers from the
 * stored strings and the state of one button. It can be read however the dialog was closed.
 */
#include "records/documents/DocumentFolderSelectionDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

// The last choice is compared as exact text, trailing slash included. Anything that differs from
// the alternative folder, an empty text too, preselects the storage folder.
TDocumentFolderSelectionDlg::TDocumentFolderSelectionDlg(const QString& storageFolder, const QString& alternativeFolder,
                                                         const QString& lastChoice, QWidget* parent)
    : QDialog(parent), storage_(storageFolder), alternative_(alternativeFolder) {
    setObjectName(QStringLiteral("DocumentFolderSelectionDlg"));
    setWindowTitle(QStringLiteral("Select Document Folder"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Please confirm/select the directory to store this document:"), this));
    // Radio buttons with the same parent exclude each other, so marking one clears the other
    // without a button group.
    StorageRadio = new QRadioButton(storageFolder, this);
    StorageRadio->setObjectName(QStringLiteral("StorageRadio"));
    AlternativeRadio = new QRadioButton(alternativeFolder, this);
    AlternativeRadio->setObjectName(QStringLiteral("AlternativeRadio"));
    layout->addWidget(StorageRadio);
    layout->addWidget(AlternativeRadio);
    (lastChoice == alternativeFolder ? AlternativeRadio : StorageRadio)->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

QString TDocumentFolderSelectionDlg::ChosenFolder() const {
    return AlternativeRadio->isChecked() ? alternative_ : storage_;
}
