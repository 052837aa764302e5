/*
 * Asks for a document's type, name and description, and closes on OK only when the name passes the
 * checks. AskDocumentDetails drives it: it sets the length limit, extension and folder first,
 * because the name proposal depends on all three, then runs the dialog and builds the result from
 * its fields. While no source name is given, choosing a type proposes a new name.
 */
#include "records/documents/DocumentFileNameDlg.h"

#include "platform/dialogs/MessageDialogs.h"
#include "records/documents/DocumentTypeChoice.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace records::documents;

namespace {

QLabel* Note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Disabling the label only greys the hint; it takes no input anyway.
    label->setEnabled(false);
    return label;
}

} // namespace

TDocumentFileNameDlg::TDocumentFileNameDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DocumentFileNameDlg"));
    setWindowTitle(QStringLiteral("Document Details"));
    // These flags leave a title bar without a close button, so the user leaves through the buttons
    // or the Escape key.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* form = new QFormLayout;
    TypeLabel = new QLabel(QStringLiteral("Document Type:"), this);
    TypeCombo = new QComboBox(this);
    TypeCombo->setObjectName(QStringLiteral("TypeCombo"));
    TypeCombo->setMaxVisibleItems(8);
    form->addRow(TypeLabel, TypeCombo);
    OriginalNameCaption = new QLabel(QStringLiteral("Original Name:"), this);
    OriginalNameLabel = new QLabel(this);
    OriginalNameLabel->setObjectName(QStringLiteral("OriginalNameLabel"));
    form->addRow(OriginalNameCaption, OriginalNameLabel);
    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    auto* nameBox = new QVBoxLayout;
    nameBox->addWidget(NameEdit);
    nameBox->addWidget(Note(QStringLiteral("(Must be unique; Do not include path or extension)"), this));
    form->addRow(new QLabel(QStringLiteral("Document Name:"), this), nameBox);
    DescriptionEdit = new QLineEdit(this);
    DescriptionEdit->setObjectName(QStringLiteral("DescriptionEdit"));
    DescriptionEdit->setMaxLength(50);
    auto* descriptionBox = new QVBoxLayout;
    descriptionBox->addWidget(DescriptionEdit);
    descriptionBox->addWidget(Note(QStringLiteral("(Optional)"), this));
    form->addRow(new QLabel(QStringLiteral("Document Description:"), this), descriptionBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    buttons->addWidget(CancelButton);
    buttons->addWidget(OKButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    // The activated signal comes only from a user's choice, so filling the list in code does not
    // overwrite the name.
    connect(TypeCombo, &QComboBox::activated, this, [this](int index) { TypeChosen(index); });
    // Must follow the creation of NameEdit, whose maximum length it sets.
    SetFileNameLength(fileNameLength_);
}

void TDocumentFileNameDlg::SetFileNameLength(int length) {
    fileNameLength_ = length;
    // A limit of 50 lets 46 characters be typed, and a very small limit still leaves one. With
    // ".docx" NameRoom is only 45, so OKButtonClick checks the length again.
    NameEdit->setMaxLength(qMax(1, length - 4));
}

void TDocumentFileNameDlg::SetTypes(const QList<QPair<QString, QString>>& types) {
    FillDocumentTypeCombo(*TypeCombo, *TypeLabel, types);
}

QString TDocumentFileNameDlg::GetMeUniqueFileName(const QString& InValue) const {
    return UniqueDocumentFileName(DocumentStoragePath, DirectoryPresent, InValue, DocExtension, fileNameLength_);
}

void TDocumentFileNameDlg::TypeChosen(int index) {
    if (!FollowTypeChoice)
        return;
    const QString code = TypeCombo->itemData(index).toString();
    // Picking the same type again, or an entry without a code, keeps the name as the user may have
    // edited it.
    if (code == lastType_ || code.isEmpty())
        return;
    lastType_ = code;
    // Prefix "M17" and code "ID" give "M17 ID"; with an empty prefix, trimming removes the leading
    // blank.
    const QString proposal = (DocNamePrefix + u' ' + code).trimmed();
    NameEdit->setText(GetMeUniqueFileName(CleanDocumentFileName(proposal, NameRoom()).trimmed()));
}

// Each failed check shows its message and returns with the dialog still open. Length is checked on
// the typed name, uniqueness on the cleaned one.
void TDocumentFileNameDlg::OKButtonClick() {
    const QString name = NameEdit->text().trimmed();
    if (name.isEmpty()) {
        MessageDlg(QStringLiteral("File Name is required."), mtError, mbOK);
        return;
    }
    if (name.size() > NameRoom()) {
        MessageDlg(QStringLiteral("File Name is limited to ") + QString::number(NameRoom()) + QStringLiteral(" characters."),
                   mtError, mbOK);
        return;
    }
    const QString cleaned = CleanDocumentFileName(name, NameRoom()).trimmed();
    // Puts the cleaned name in the field before the remaining checks, so the user sees the name a
    // message is about, and AskDocumentDetails later reads that same text.
    if (cleaned != NameEdit->text())
        NameEdit->setText(cleaned);
    // A name made up only of characters that cleaning removes is empty by now, so the check is
    // repeated.
    if (cleaned.isEmpty()) {
        MessageDlg(QStringLiteral("File Name is required."), mtError, mbOK);
        return;
    }
    // A free name comes back unchanged; a different result means the name is taken.
    if (GetMeUniqueFileName(cleaned) != cleaned) {
        MessageDlg(QStringLiteral("File Name is not unique, please try again."), mtError, mbOK);
        return;
    }
    accept();
}

std::optional<TDocumentDetails> AskDocumentDetails(QWidget* parent, const TDocumentDetailsRequest& request) {
    TDocumentFileNameDlg dialog(parent);
    dialog.SetFileNameLength(request.fileNameLength);
    // Drops the folder part, so only the file's own name is shown and proposed.
    QString source = QFileInfo(request.sourceName).fileName();
    dialog.OriginalNameLabel->setText(source);
    dialog.OriginalNameCaption->setVisible(!source.isEmpty());
    dialog.OriginalNameLabel->setVisible(!source.isEmpty());
    dialog.SetTypes(request.types);
    dialog.DocNamePrefix = request.prefix;
    if (request.scan) {
        // A scan gets this extension whatever the source name says.
        dialog.DocExtension = QStringLiteral(".pdf");
    } else {
        // The suffix is what follows the last dot: "plan.v2.docx" gives the extension ".docx" and
        // leaves "plan.v2" for the proposal.
        const QString suffix = QFileInfo(source).suffix();
        if (!suffix.isEmpty()) {
            dialog.DocExtension = u'.' + suffix;
            source.chop(dialog.DocExtension.size());
        }
    }
    QString proposal;
    if (!source.isEmpty()) {
        // With a source name the proposal is fixed, and choosing a type must not replace it.
        dialog.FollowTypeChoice = false;
        proposal = (request.prefix + u' ' + source).trimmed();
    } else if (request.tag == 134) {
        proposal = request.prefix;
    }
    const QString storage = request.storagePath.trimmed();
    dialog.DocumentStoragePath = WithTrailingSeparator(storage);
    dialog.DirectoryPresent = !storage.isEmpty() && QFileInfo(storage).isDir();
    // Runs after the extension, folder and length are set, since cleaning and the search for a
    // free name use them.
    if (!proposal.isEmpty())
        dialog.NameEdit->setText(dialog.GetMeUniqueFileName(CleanDocumentFileName(proposal, dialog.NameRoom()).trimmed()));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    QString name = dialog.NameEdit->text().trimmed();
    // OKButtonClick already refuses an empty name; this keeps one out of the result if the dialog
    // is accepted in another way.
    if (name.isEmpty()) {
        MessageDlg(QStringLiteral("Invalid filename"), mtError, mbOK);
        return std::nullopt;
    }
    if (!name.endsWith(dialog.DocExtension, Qt::CaseInsensitive))
        name += dialog.DocExtension;
    TDocumentDetails details;
    details.fileName = name;
    details.description = dialog.DescriptionEdit->text().trimmed();
    details.typeCode = ChosenDocumentType(*dialog.TypeCombo);
    return details;
}
