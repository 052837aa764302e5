#include "comms/letters/editor/CustTVNRTFEditor.h"

#include "comms/letters/merge/MergeProcess.h"
#include "comms/letters/rtf/RTFReport2.h"
#include "platform/data/DataSet.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// What a new letter holds: an empty RTF document.
const QByteArray kEmptyDocument = QByteArrayLiteral("{\\rtf1\\ansi\\deff0 \\par }");

QPushButton* Button(QWidget* owner, const char* name, const QString& caption, const QString& hint = QString()) {
    auto* button = new QPushButton(caption, owner);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    return button;
}

}  // namespace

TCustomTVNRTFEditorForm::TCustomTVNRTFEditorForm(TMergeProcessForm* mergeForm, QWidget* parent)
    : QDialog(parent), mergeForm_(mergeForm) {
    setObjectName(QStringLiteral("RTFEditorForm"));
    setWindowTitle(QStringLiteral("Edit Merge Document"));
    auto* layout = new QVBoxLayout(this);
    FileLabel = new QLabel(this);
    FileLabel->setObjectName(QStringLiteral("FileLabel"));
    layout->addWidget(FileLabel);

    auto* fields = new QHBoxLayout;
    auto* fieldsLabel = new QLabel(QStringLiteral("Mer&ge Fields:"), this);
    FieldNameCombo = new QComboBox(this);
    FieldNameCombo->setObjectName(QStringLiteral("FieldNameCombo"));
    FieldNameCombo->setMaxVisibleItems(20);
    FieldNameCombo->setToolTip(QStringLiteral("Inserts field names into document"));
    fieldsLabel->setBuddy(FieldNameCombo);
    fields->addWidget(fieldsLabel);
    fields->addWidget(FieldNameCombo, 1);
    auto* caseLabel = new QLabel(QStringLiteral("Format:"), this);
    CaseCombo = new QComboBox(this);
    CaseCombo->setObjectName(QStringLiteral("CaseCombo"));
    CaseCombo->setToolTip(QStringLiteral("Sets case and format of merge fields"));
    CaseCombo->addItems({QStringLiteral("mixed"), QStringLiteral("lower"), QStringLiteral("upper"), QStringLiteral("mm/dd/yy"),
                         QStringLiteral("m/d/yy"), QStringLiteral("mm/dd/yyyy"), QString()});
    CaseCombo->setEnabled(false);
    fields->addWidget(caseLabel);
    fields->addWidget(CaseCombo);
    layout->addLayout(fields);
    auto* hint = new QLabel(QStringLiteral("Type a merge field into the letter as its name between \u00AB and \u00BB."), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto* buttons = new QHBoxLayout;
    OpenButton = Button(this, "OpenButton", QStringLiteral("&Open in Editor"), QStringLiteral("Opens the letter in the RTF editor"));
    MergePreviewButton = Button(this, "MergePreviewButton", QStringLiteral("&Preview"), QStringLiteral("Previews merge document"));
    MergePrintButton = Button(this, "MergePrintButton", QStringLiteral("&Merge"), QStringLiteral("Prints merge document"));
    CloseButton = Button(this, "CloseButton", QStringLiteral("Close"));
    for (QPushButton* button : {OpenButton, MergePreviewButton, MergePrintButton, CloseButton})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    connect(OpenButton, &QPushButton::clicked, this, [this] { OpenInEditor(); });
    connect(MergePreviewButton, &QPushButton::clicked, this, [this] { RunMergeOption(fmsPreview); });
    connect(MergePrintButton, &QPushButton::clicked, this, [this] { RunMergeOption(fmsPrint); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TCustomTVNRTFEditorForm::PrepareEditor() {
    if (!QFileInfo::exists(FFileName)) {
        QFile file(FFileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(kEmptyDocument) != kEmptyDocument.size())
            throw EMergeError(QStringLiteral("The letter ") + FFileName + QStringLiteral(" cannot be written."));
    }
    FileLabel->setText(FFileName);
    QStringList names;
    if (FDataset)
        for (int i = 0; i < FDataset->FieldCount(); ++i)
            names << FDataset->Fields().Field(i)->FieldName();
    names.sort(Qt::CaseInsensitive);
    FieldNameCombo->clear();
    FieldNameCombo->addItems(names);
    const bool canMerge = mergeForm_ && FDataset && FDataset->Active();
    MergePreviewButton->setEnabled(canMerge);
    MergePrintButton->setEnabled(canMerge);
}

void TCustomTVNRTFEditorForm::ShowEditor() {
    PrepareEditor();
    exec();
}

void TCustomTVNRTFEditorForm::OpenInEditor() {
    if (!RTFReportHost().OpenFile(FFileName))
        MessageDlg(QStringLiteral("The letter ") + FFileName + QStringLiteral(" could not be opened in an RTF editor."),
                   mtError, TMsgDlgButtons(mbOK));
}

void TCustomTVNRTFEditorForm::RunMergeOption(int option) {
    // The merge reads the letter as the RTF editor last saved it.
    const TfmsMergeOptions kept = mergeForm_->Option;
    mergeForm_->Option = static_cast<TfmsMergeOptions>(option);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        mergeForm_->RunMerge();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        QGuiApplication::restoreOverrideCursor();
        mergeForm_->Option = kept;
        MessageDlg(ExceptionMessage(e), mtError, TMsgDlgButtons(mbOK));
        return;
    }
    QGuiApplication::restoreOverrideCursor();
    mergeForm_->Option = kept;
}
