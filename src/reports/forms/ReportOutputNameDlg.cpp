/*
 * Builds one small dialog in three variants, archive, text and PDF, and runs its actions. The kind
 * given to the constructor is kept in kind_ and later decides the filters of the save dialog and
 * how OK behaves. The name field is the shared state: browsing writes the chosen file into it, OK
 * checks its text and writes the result back, and the caller reads it through Name() once the
 * dialog has closed.
 */
#include "reports/forms/ReportOutputNameDlg.h"

#include "platform/dialogs/MessageDialogs.h"
#include "reports/delivery/ExportNames.h"
#include "shell/mainwindow/FileChoice.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TReportOutputNameDlg::TReportOutputNameDlg(TOutputNameKind kind, const QString& startFolder, QWidget* parent)
    : QDialog(parent), kind_(kind), startFolder_(startFolder) {
    const char* title = kind == TOutputNameKind::Archive ? "Edit Archive File Name"
                        : kind == TOutputNameKind::Text  ? "Edit Text File Name"
                                                         : "Edit PDF File Name";
    const char* question = kind == TOutputNameKind::Archive ? "Archive File Name:"
                           : kind == TOutputNameKind::Text  ? "Text File Name:"
                                                            : "PDF File Name:";
    setObjectName(QStringLiteral("ReportOutputNameDlg"));
    setWindowTitle(QString::fromLatin1(title));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromLatin1(question), this));
    auto* row = new QHBoxLayout;
    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    NameEdit->setMinimumWidth(360);
    BrowseButton = new QPushButton(QStringLiteral("..."), this);
    BrowseButton->setObjectName(QStringLiteral("BrowseButton"));
    row->addWidget(NameEdit);
    row->addWidget(BrowseButton);
    layout->addLayout(row);
    // The pointer is set before the test because the class gives it no initial value; code that
    // handles an archive dialog must find null here, not an undefined pointer.
    DisplayCheck = nullptr;
    if (kind != TOutputNameKind::Archive) {
        DisplayCheck = new QCheckBox(QStringLiteral("Display"), this);
        DisplayCheck->setObjectName(QStringLiteral("DisplayCheck"));
        layout->addWidget(DisplayCheck);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    // Enter in the name field presses this button, so it runs the same check as a click.
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    connect(OkButton, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(BrowseButton, &QPushButton::clicked, this, [this] { BrowseClick(); });
}

// Blanks at both ends are dropped on reading, so a field holding just spaces counts as empty in
// OkClick.
QString TReportOutputNameDlg::Name() const { return NameEdit->text().trimmed(); }

void TReportOutputNameDlg::OkClick() {
    // An archive name is accepted without a check, even when empty, so the caller has to deal with
    // an empty Name().
    if (kind_ == TOutputNameKind::Archive) {
        accept();
        return;
    }
    QString name = Name();
    if (name.isEmpty())
        return;
    TOutputNameQuestions ask;
    ask.warn = [](const QString& message) { MessageDlg(message, mtWarning, TMsgDlgButtons(mbOK)); };
    ask.askOverwrite = [](const QString& question) { return int(MessageDlg(question, mtConfirmation, mbYesNoCancel)); };
    const TOutputNameCheck check =
        CheckOutputFileName(name, kind_ == TOutputNameKind::Text ? QStringLiteral("csv") : QStringLiteral("pdf"), startFolder_, ask);
    // The field is updated before accept() because Name() reads the field; the caller then gets
    // the name as it stands after the check. A result other than Accepted or Cancelled keeps the
    // dialog open for another try.
    NameEdit->setText(name);
    if (check == TOutputNameCheck::Accepted)
        accept();
    else if (check == TOutputNameCheck::Cancelled)
        reject();
}

void TReportOutputNameDlg::BrowseClick() {
    QString chosen;
    switch (kind_) {
    case TOutputNameKind::Archive:
        chosen = ChooseSaveFile(this, QStringLiteral("Choose Archive File Name"), startFolder_, Name(),
                                QStringLiteral("Marlox Archive Files (*.mlx);;ReportBuilder Archive Files (*.raf)"));
        break;
    case TOutputNameKind::Text:
        chosen = ChooseSaveFile(this, QStringLiteral("Choose Text File Name"), startFolder_, Name(),
                                QStringLiteral("CSV Files (*.csv);;Text Files (*.txt);;All Files (*.*)"));
        break;
    case TOutputNameKind::PDF:
        chosen = ChooseSaveFile(this, QStringLiteral("Choose PDF File Name"), startFolder_, Name(),
                                QStringLiteral("PDF Files (*.pdf);;All Files (*.*)"));
        break;
    }
    // An empty result leaves the typed name untouched. A chosen file is not checked here; for text
    // and PDF that waits until OK.
    if (!chosen.isEmpty())
        NameEdit->setText(chosen);
}
