/*
 * Builds a small window in code, a read-only text box above a row with a check box and two
 * buttons, and connects their signals to closing, saving and the stay-on-top switch. The text box
 * is itself the store of the messages: saving writes out whatever it holds at that moment.
 */
#include "querywriter/vocabulary/SystemMessagesForm.h"

#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/FileChoice.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmMpqError::TfrmMpqError(QWidget* parent) : TMrwScaledForm(parent) {
    setObjectName(QStringLiteral("frmMpqError"));
    setWindowTitle(QStringLiteral("System Messages"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(false);
    memLines = new QPlainTextEdit(this);
    memLines->setObjectName(QStringLiteral("memLines"));
    memLines->setReadOnly(true);
    memLines->setLineWrapMode(QPlainTextEdit::NoWrap);
    memLines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memLines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnSave = new QPushButton(QStringLiteral("&Save"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    chkStayOnTop = new QCheckBox(QStringLiteral("Stay on top"), this);
    chkStayOnTop->setObjectName(QStringLiteral("chkStayOnTop"));
    // Checked before the signal is connected, so the box agrees with the window flag set above
    // without running StayOnTopClick.
    chkStayOnTop->setChecked(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkStayOnTop);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memLines);
    layout->addLayout(buttons);
    resize(480, 320);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(btnSave, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(chkStayOnTop, &QCheckBox::toggled, this, [this] { StayOnTopClick(); });
}

void TfrmMpqError::SaveClick() {
    // A file chosen with the ".txt" ending added when it has none; the save dialog asks before overwriting.
    QString file = ChooseSaveFile(this, QStringLiteral("Save Messages"), QString(), QString(),
                                  QStringLiteral("Text files (*.txt)"));
    // An empty name is left out here, as it would otherwise become ".txt" and get past the test
    // below.
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".txt");
    if (file.isEmpty())
        return;
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        MessageDlg(QStringLiteral("Error: Cannot write the file ") + file, mtError, TMsgDlgButtons(mbOK));
        return;
    }
    // The text goes out as UTF-8 with one line break after it, so an empty window still gives a
    // file with a single line break.
    out.write(memLines->toPlainText().toUtf8());
    out.write("\n");
}

void TfrmMpqError::StayOnTopClick() {
    // Qt hides a visible window when its flags change, so the state is read before the change and
    // the window is shown again after it. A window that was hidden stays hidden.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, chkStayOnTop->isChecked());
    if (visible)
        show();
}
