#include "shell/users/PasswordPrompt.h"

#include "components/edits/PictureMaskEdit.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TGetMeAPasswordStringDlg::TGetMeAPasswordStringDlg(const QString& caption, const QString& prompt,
                                                   const QString& pictureMask, bool upperCase, QWidget* parent)
    : TScaledForm(parent), upperCase_(upperCase) {
    setObjectName(QStringLiteral("GetMeAPasswordStringDlg"));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    auto* promptLabel = new QLabel(prompt, this);
    promptLabel->setWordWrap(true);
    layout->addWidget(promptLabel);
    first_ = new TPictureMaskEdit(this);
    second_ = new TPictureMaskEdit(this);
    for (TPictureMaskEdit* edit : {first_, second_}) {
        edit->setEchoMode(QLineEdit::Password);
        if (!pictureMask.isEmpty())
            edit->SetPicture(pictureMask);
    }
    layout->addWidget(first_);
    layout->addWidget(new QLabel(QStringLiteral("Please re-enter password"), this));
    layout->addWidget(second_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setEnabled(false);
    layout->addStretch(1);
    layout->addWidget(buttons);
    // Each text right above its entry, at the width of a short paragraph rather than the form's default.
    resize(460, qMax(heightForWidth(460), minimumSizeHint().height()));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(first_, &QLineEdit::textChanged, this, [this] { EntriesChanged(); });
    connect(second_, &QLineEdit::textChanged, this, [this] { EntriesChanged(); });
}

void TGetMeAPasswordStringDlg::EntriesChanged() {
    if (changing_)
        return;
    changing_ = true;
    if (upperCase_) {
        for (TPictureMaskEdit* edit : {first_, second_}) {
            const int caret = edit->cursorPosition();
            if (edit->text() != edit->text().toUpper()) {
                edit->setText(edit->text().toUpper());
                edit->setCursorPosition(caret);
            }
        }
    }
    if (second_->IsValidPicture())
        ok_->setEnabled(first_->text() == second_->text());
    changing_ = false;
}

QString TGetMeAPasswordStringDlg::Password() const { return first_->text(); }

bool GetMeAPasswordString(const QString& caption, const QString& prompt, QString& password,
                          const QString& pictureMask, bool upperCase) {
    TGetMeAPasswordStringDlg dialog(caption, prompt, pictureMask, upperCase);
    if (dialog.ShowModal() != QDialog::Accepted)
        return false;
    password = dialog.Password();
    return true;
}
