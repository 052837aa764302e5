// The question for a text file name: a pop-up with the file name edit (whose button browses with a
// save dialog) and a "Display" box. The controls belong to the general routines object and keep
// their state from one question to the next.
#include "framework/genutil/GenUtilFiles.h"

#include "framework/forms/ShellServices.h"
#include "platform/data/DatabaseError.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QFileDialog* MakeTextSaveDialog() {
    auto* dialog = new QFileDialog(nullptr, QStringLiteral("Choose Text File Name"));
    dialog->setObjectName(QStringLiteral("TextSaveDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("csv"));
    const QString csv = QStringLiteral("CSV Files (*.csv)");
    dialog->setNameFilters({QStringLiteral("Text Files (*.txt)"), csv, QStringLiteral("All Files (*)")});
    dialog->selectNameFilter(csv);
    // The question itself is about the name; replacing a file is the caller's business.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    return dialog;
}

}  // namespace

TGenUtilsFiles::~TGenUtilsFiles() {
    delete textFileEdit_;
    delete displayCB_;
    delete textSaveDialog_;
}

QString TGenUtilsFiles::GetTextFileName(const QString& defaultFileName, bool& display) {
    if (!textFileEdit_) {
        textFileEdit_ = new QLineEdit;
        textFileEdit_->setObjectName(QStringLiteral("TextFileEdit"));
        QAction* browse = textFileEdit_->addAction(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon),
                                                   QLineEdit::TrailingPosition);
        browse->setObjectName(QStringLiteral("TextFileEditButton"));
        QObject::connect(browse, &QAction::triggered, textFileEdit_, [this] { TextFileEditButtonClick(textFileEdit_); });
        displayCB_ = new QCheckBox(QStringLiteral("Display"));
        displayCB_->setObjectName(QStringLiteral("DisplayCB"));
    }
    textFileEdit_->setText(defaultFileName);

    QDialog popup(ShellServices().MainForm());
    popup.setObjectName(QStringLiteral("TextFileNamePopup"));
    popup.setWindowTitle(QStringLiteral("Edit Text File Name"));
    auto* questions = new QFormLayout;
    questions->addRow(QStringLiteral("Text File Name:"), textFileEdit_);
    questions->addRow(displayCB_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &popup, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &popup, &QDialog::reject);
    auto* layout = new QVBoxLayout(&popup);
    layout->addLayout(questions);
    layout->addWidget(buttons);
    textFileEdit_->setMinimumWidth(300);
    textFileEdit_->setFocus();

    const int result = popup.exec();
    // The controls outlive the pop-up.
    textFileEdit_->setParent(nullptr);
    displayCB_->setParent(nullptr);
    if (result != QDialog::Accepted)
        Abort();
    display = displayCB_->isChecked();
    return textFileEdit_->text();
}

void TGenUtilsFiles::TextFileEditButtonClick(QObject* /*sender*/) {
    if (!textSaveDialog_)
        textSaveDialog_ = MakeTextSaveDialog();
    if (textFileEdit_) {
        const QString current = textFileEdit_->text();
        if (!current.isEmpty()) {
            const QFileInfo info(current);
            if (info.absoluteDir().exists())
                textSaveDialog_->setDirectory(info.absolutePath());
            textSaveDialog_->selectFile(info.fileName());
        }
    }
    if (textSaveDialog_->exec() != QDialog::Accepted)
        return;
    const QStringList chosen = textSaveDialog_->selectedFiles();
    if (textFileEdit_ && !chosen.isEmpty())
        textFileEdit_->setText(chosen.first());
}
