/*
 * Asks for one line of text and changes the caller's value only when the answer is OK.
 * GetMeAString either takes a queued test answer through InputQuery or sets up the dialog's edit
 * and shows it modally. Both buttons close through done, which is where an empty answer is
 * refused.
 */
#include "components/prompts/GetMeAString.h"

#include "components/edits/PictureMaskEdit.h"
#include "framework/forms/ShellServices.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QValidator>
#include <memory>

namespace {

class TUpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Converts the whole text, not just the typed character: adding d to a proposed abc gives
    // ABCD. The answer is Acceptable throughout, so no input is refused here.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

}  // namespace

TGetMeAStringDlg::TGetMeAStringDlg(QWidget* parent)
    : TScaledForm(parent ? parent : ShellServices().MainForm(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("GetMeAStringDlg"));
    setFixedSize(456, 220);
    PromptLabel = new QLabel(this);
    PromptLabel->setObjectName(QStringLiteral("PromptLabel"));
    PromptLabel->setWordWrap(true);
    PromptLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PromptLabel->setGeometry(52, 24, 333, 65);
    Edit1 = new TPictureMaskEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(52, 100, 350, Edit1->sizeHint().height());
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button1->setGeometry(134, 160, 87, 29);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(235, 160, 87, 29);
    connect(Button1, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });
    Edit1->setFocus();
}

// Returning without the base call keeps the dialog open. Only OK is held to ForceInputString, so
// Cancel works with an empty edit, and a single blank counts as input.
void TGetMeAStringDlg::done(int result) {
    if (result == mrOk && ForceInputString && Edit1->text().isEmpty()) {
        Edit1->setFocus();
        MessageDlg(QStringLiteral("Please entered required information"), mtError, mbOK);
        return;
    }
    TScaledForm::done(result);
}

bool GetMeAString(const QString& caption, const QString& prompt, QString& value, bool forceInput, bool upperCase,
                  bool password, const QString& pictureMask) {
    // With test answers queued no dialog is built, so forceInput, password and pictureMask play no
    // part, and upperCase converts the whole answer.
    if (TDialogTestHook::PendingAnswers() > 0) {
        // InputQuery works on a copy, so a cancelled query leaves value as it was.
        QString answer = value;
        if (!InputQuery(caption, prompt, answer))
            return false;
        value = upperCase ? answer.toUpper() : answer;
        return true;
    }
    auto dialog = std::make_unique<TGetMeAStringDlg>();
    dialog->setWindowTitle(caption);
    // The proposed text stands as given; what the person types becomes capitals.
    dialog->Edit1->setText(value);
    if (upperCase)
        dialog->Edit1->setValidator(new TUpperCaseValidator(dialog->Edit1));
    if (!pictureMask.isEmpty())
        dialog->Edit1->SetPicture(pictureMask);
    dialog->ForceInputString = forceInput;
    dialog->PromptLabel->setText(prompt);
    if (password) {
        dialog->Edit1->setEchoMode(QLineEdit::Password);
        // 42 is the character code of the asterisk, which replaces the style's own password
        // character.
        dialog->Edit1->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    }
    // Selected in full, so that the first key typed replaces the proposed text.
    dialog->Edit1->selectAll();
    if (dialog->ShowModal() != mrOk)
        return false;
    value = dialog->Edit1->text();
    return true;
}
