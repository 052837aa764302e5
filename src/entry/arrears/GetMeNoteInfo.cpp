/*
 * Asks for a member note in a modal dialog and hands the answers back through the caller's own
 * variables. GetMeANote fills the dialog from those variables, runs it and copies the fields back
 * unless it was cancelled. Yes and OK pass through Answer, which can keep the dialog open, while
 * No and Cancel close it at once. The note types are read from the database during construction,
 * and a new one can be stored before the dialog closes.
 */
#include "entry/arrears/GetMeNoteInfo.h"

#include "db/access/NoBDE.h"
#include "db/access/OneStatement.h"
#include "db/connection/ProgramDatabaseName.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString TGetMeANoteDlg::kRequiredText = QStringLiteral("Please entered required information");

TGetMeANoteDlg::TGetMeANoteDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GetMeANoteDlg"));
    auto* layout = new QVBoxLayout(this);
    PromptLabel = new QLabel(this);
    PromptLabel->setObjectName(QStringLiteral("PromptLabel"));
    PromptLabel->setWordWrap(true);
    layout->addWidget(PromptLabel);
    auto* form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(255);
    form->addRow(QStringLiteral("Note:"), Edit1);
    NoteDateEdit = new QDateEdit(this);
    NoteDateEdit->setObjectName(QStringLiteral("NoteDateEdit"));
    NoteDateEdit->setCalendarPopup(true);
    NoteDateEdit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    form->addRow(QStringLiteral("Note Date:"), NoteDateEdit);
    NoteTypeLookupCombo = new QComboBox(this);
    NoteTypeLookupCombo->setObjectName(QStringLiteral("NoteTypeLookupCombo"));
    NoteTypeLookupCombo->setEditable(true);
    form->addRow(QStringLiteral("Note Type:"), NoteTypeLookupCombo);
    layout->addLayout(form);
    auto* flags = new QHBoxLayout;
    cbHot = new QCheckBox(QStringLiteral("Hot"), this);
    cbHot->setObjectName(QStringLiteral("cbHot"));
    cbPriority = new QCheckBox(QStringLiteral("Priority"), this);
    cbPriority->setObjectName(QStringLiteral("cbPriority"));
    flags->addWidget(cbHot);
    flags->addWidget(cbPriority);
    flags->addStretch();
    layout->addLayout(flags);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto button = [&](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in the note
        // field could press one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    YesButton = button("YesButton", "&Yes");
    NoButton = button("NoButton", "&No");
    OKButton = button("OKButton", "OK");
    CancelButton = button("CancelButton", "Cancel");
    layout->addLayout(buttons);
    // Only the accepting buttons run the checks; No and Cancel must work even with an empty text.
    connect(YesButton, &QPushButton::clicked, this, [this] { Answer(mrYes); });
    connect(OKButton, &QPushButton::clicked, this, [this] { Answer(mrOk); });
    connect(NoButton, &QPushButton::clicked, this, [this] { done(mrNo); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
    SetYesNo(false);
    OpenNoteTypes();
}

// Cancel is left alone and shows in both forms.
void TGetMeANoteDlg::SetYesNo(bool yesNo) {
    YesButton->setVisible(yesNo);
    NoButton->setVisible(yesNo);
    OKButton->setVisible(!yesNo);
}

void TGetMeANoteDlg::OpenNoteTypes() {
    TQuery types;
    types.SetDatabaseName(ProgramDatabaseName());
    types.SetSQLText(QStringLiteral("SELECT *\nFROM NOTE_TYPE_CODE\nORDER BY NOTE_TYPE_CODE"));
    types.Open();
    for (types.First(); !types.Eof(); types.Next())
        NoteTypeLookupCombo->addItem(types.FieldByName(QStringLiteral("NOTE_TYPE_CODE"))->AsString());
}

// True means the dialog may close, not that the type is in the list: a blank type, or an unknown
// one the user declines to add, also passes. False is returned only for a type too long to add.
bool TGetMeANoteDlg::AcceptNoteType() {
    const QString value = NoteTypeLookupCombo->currentText().trimmed();
    // MatchFixedString ignores case, so "drop" typed against a stored "DROP" counts as known and
    // raises no question.
    if (value.isEmpty() || NoteTypeLookupCombo->findText(value, Qt::MatchFixedString) >= 0)
        return true;
    if (MessageDlg(QStringLiteral("The value entered: '") + value +
                           QStringLiteral("' is not currently in the lookup list, do you want to add this value now?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return true;
    // The length limit applies only to a type about to be stored; a declined one never gets this
    // far.
    if (value.size() > 35) {
        MessageDlg(QStringLiteral("The note type is longer than 35 characters."), mtError, mbOK);
        return false;
    }
    ExecOne(ProgramDatabaseName(), QStringLiteral("insert into NOTE_TYPE_CODE (NOTE_TYPE_CODE) values (:C)"),
            {{QStringLiteral("C"), value}});
    // Keeps the combo in step with the table, so a second pass through here finds the value and
    // does not insert it again.
    NoteTypeLookupCombo->addItem(value);
    return true;
}

void TGetMeANoteDlg::Answer(int result) {
    if (ForceInputString && Edit1->text().isEmpty()) {
        // Focus is set before the message so that the user is back in the note field when it
        // closes.
        Edit1->setFocus();
        MessageDlg(kRequiredText, mtError, mbOK);
        return;
    }
    if (!AcceptNoteType())
        return;
    done(result);
}

// No returns mrNo and still copies the fields back, so the caller must look at the result to tell
// whether a note is wanted. The upperCase flag changes only the proposed text, not what the user
// types afterwards.
int GetMeANote(const QString& caption, const QString& prompt, QString& noteText, bool upperCase, bool yesNo,
               bool forceInput, bool& priority, bool& hot, QDate& noteDate, QString& noteType) {
    TGetMeANoteDlg dialog;
    dialog.setWindowTitle(caption);
    dialog.PromptLabel->setText(prompt);
    dialog.Edit1->setText(upperCase ? noteText.toUpper() : noteText);
    dialog.SetYesNo(yesNo);
    dialog.ForceInputString = forceInput;
    dialog.cbPriority->setChecked(priority);
    dialog.cbHot->setChecked(hot);
    dialog.NoteDateEdit->setDate(noteDate);
    dialog.NoteTypeLookupCombo->setCurrentText(noteType);
    const int result = dialog.exec();
    // Escape and the window's close box end a QDialog with Rejected rather than mrCancel; both are
    // folded into mrCancel so that callers have one value to test.
    if (result == mrCancel || result == QDialog::Rejected)
        return mrCancel;
    noteText = dialog.Edit1->text();
    noteDate = dialog.NoteDateEdit->date();
    noteType = dialog.NoteTypeLookupCombo->currentText();
    priority = dialog.cbPriority->isChecked();
    hot = dialog.cbHot->isChecked();
    return result;
}
