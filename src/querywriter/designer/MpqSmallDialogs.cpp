/*
 * Builds three modal forms in code and wires their buttons, leaving what was picked or typed in
 * public widgets and fields for the caller to read. The form asking where to save keeps its answer
 * in Status next to the dialog result, since two of its buttons both reject. The table chooser
 * comes with an empty combo box that the caller fills before showing it. The rename form lets OK
 * through only after its three texts have passed a check for blanks.
 */
#include "querywriter/designer/MpqSmallDialogs.h"

#include "querywriter/vocabulary/MessageBoxes.h"
#include "querywriter/vocabulary/SystemFiles.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// The parent widget owns the button and the row only places it. The object name matches the member
// name, so the button can be found by findChild or a style sheet.
QPushButton* Button(QWidget* parent, QHBoxLayout* row, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    row->addWidget(button);
    return button;
}
// No border icons: only the title bar stays.
constexpr Qt::WindowFlags kNoBorderIcons = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}  // namespace

TfrmMpqSave::TfrmMpqSave(QWidget* parent) : TMrwScaledForm(parent) {
    setObjectName(QStringLiteral("frmMpqSave"));
    setWindowTitle(QStringLiteral("Save Method"));
    setWindowFlags(kNoBorderIcons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Save changes to:"), this));
    // Adds one line of icon and radio button. The label comes back through the reference argument
    // and the radio as the return value, so one call fills both members of a choice.
    auto choice = [&](const char* name, const QString& caption, QStyle::StandardPixmap icon, QLabel*& picture) {
        auto* row = new QHBoxLayout;
        picture = new QLabel(this);
        picture->setPixmap(style()->standardIcon(icon).pixmap(32, 32));
        auto* radio = new QRadioButton(caption, this);
        radio->setObjectName(QString::fromLatin1(name));
        row->addWidget(picture);
        row->addWidget(radio, 1);
        layout->addLayout(row);
        return radio;
    };
    radForm = choice("radForm", QStringLiteral("a component on a form?"), QStyle::SP_ComputerIcon, imgForm);
    radFile = choice("radFile", QStringLiteral("an operating system file?"), QStyle::SP_FileIcon, imgFile);
    auto* buttons = new QHBoxLayout;
    cmdYes = Button(this, buttons, "cmdYes", QStringLiteral("&Yes"));
    cmdNo = Button(this, buttons, "cmdNo", QStringLiteral("&No"));
    cmdCancel = Button(this, buttons, "cmdCancel", QStringLiteral("&Cancel"));
    cmdYes->setDefault(true);
    layout->addLayout(buttons);
    // Status and the icons change together here, so only the picture of the chosen target is
    // visible.
    auto choose = [this](int status) {
        Status = status;
        imgForm->setVisible(status == StatusForm);
        imgFile->setVisible(status == StatusFile);
    };
    // A switch toggles both radios, one off and one on. Only the one going on may act, or the
    // order of the two signals would decide the Status.
    connect(radForm, &QRadioButton::toggled, this, [choose](bool on) { if (on) choose(StatusForm); });
    connect(radFile, &QRadioButton::toggled, this, [choose](bool on) { if (on) choose(StatusFile); });
    connect(cmdYes, &QPushButton::clicked, this, &QDialog::accept);
    // No and Cancel both end in reject, so Status has to be set first: it is what tells the caller
    // "go on without saving" (3) from "stop" (0).
    connect(cmdNo, &QPushButton::clicked, this, [this] {
        Status = StatusNoSave;
        reject();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        Status = StatusCancel;
        reject();
    });
    // The form is the preset target. The signals are already connected here, so checking the radio
    // runs choose as a click would.
    radForm->setChecked(true);
    choose(StatusForm);
}

TfrmMpqChooseTable::TfrmMpqChooseTable(QWidget* parent) : TMrwScaledForm(parent) {
    setObjectName(QStringLiteral("frmMpqChooseTable"));
    setWindowTitle(QStringLiteral("Choose Table"));
    setWindowFlags(kNoBorderIcons | Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Table Name"), this));
    TableNameCombo = new QComboBox(this);
    TableNameCombo->setObjectName(QStringLiteral("TableNameCombo"));
    TableNameCombo->setInsertPolicy(QComboBox::InsertAlphabetically);
    layout->addWidget(TableNameCombo);
    auto* buttons = new QHBoxLayout;
    cmdOk = Button(this, buttons, "cmdOk", QStringLiteral("&OK"));
    cmdCancel = Button(this, buttons, "cmdCancel", QStringLiteral("&Cancel"));
    cmdOk->setDefault(true);
    layout->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmMpqRename::TfrmMpqRename(QWidget* parent) : TMrwScaledForm(parent) {
    setObjectName(QStringLiteral("frmMpqRename"));
    setWindowTitle(QStringLiteral("Rename Table"));
    setWindowFlags(kNoBorderIcons | Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Makes one captioned line. The buddy link lets the letter after & in the caption move the
    // focus to the edit, so "Table &Alias" answers to Alt+A.
    auto edit = [&](const char* name, const QString& caption) {
        auto* line = new QLineEdit(this);
        line->setObjectName(QString::fromLatin1(name));
        auto* label = new QLabel(caption, this);
        label->setBuddy(line);
        form->addRow(label, line);
        return line;
    };
    edtAlias = edit("edtAlias", QStringLiteral("Table &Alias"));
    edtName = edit("edtName", QStringLiteral("Table &Name"));
    edtDatabase = edit("edtDatabase", QStringLiteral("&Database"));
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    cmdOk = Button(this, buttons, "cmdOk", QStringLiteral("&OK"));
    cmdCancel = Button(this, buttons, "cmdCancel", QStringLiteral("&Cancel"));
    cmdHelp = Button(this, buttons, "cmdHelp", QStringLiteral("&Help"));
    cmdOk->setDefault(true);
    layout->addLayout(buttons);
    // OK goes through the check for blanks instead of straight to accept.
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOkClick(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [] {
        MessageDlgOnTop(HelpNotAvailableText(), mtInformation, TMsgDlgButtons(mbOK));
    });
}

// The fields are checked in the order shown on the form, and the first failure ends the run, so
// one message appears at a time. Spaces alone count as blank, but the text itself is not trimmed:
// the caller reads " A " with its spaces.
void TfrmMpqRename::cmdOkClick() {
    const struct {
        QLineEdit* edit;
        const char* caption;
    } fields[] = {{edtAlias, "Table Alias"}, {edtName, "Table Name"}, {edtDatabase, "Database"}};
    for (const auto& f : fields) {
        if (f.edit->text().trimmed().isEmpty()) {
            MessageDlgOnTop(QStringLiteral("Error: ") + QString::fromLatin1(f.caption) + QStringLiteral(" cannot be blank"),
                            mtError, TMsgDlgButtons(mbOK));
            f.edit->setFocus();
            return;
        }
    }
    accept();
}
