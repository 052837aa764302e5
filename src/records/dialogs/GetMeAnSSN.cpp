/*
 * Asks for an SSN or SIN in a modal dialog and hands it back only after it has passed the checks.
 * GetMeAnSSN sets the dialog's options and any starting text, and the OK button then runs the
 * checks in order: not empty, long enough, expected shape, not yet used in MEMBER. A check that
 * fails leaves the dialog open with the text still there. The caller's string changes only at the
 * very end, after OK and only for a different value.
 */
#include "records/dialogs/GetMeAnSSN.h"

#include "components/edits/PictureMaskEdit.h"
#include "db/access/NoBDE.h"
#include "db/crypto/SSNUtils.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"
#include "records/newmember/NewMemberStatus.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TGetMeAnSSNDlg::TGetMeAnSSNDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GetMeAnSSNDlg"));
    setWindowTitle(QStringLiteral("Enter / Edit SSN/SIN"));
    auto* layout = new QVBoxLayout(this);
    Messagelabel = new QLabel(this);
    Messagelabel->setObjectName(QStringLiteral("Messagelabel"));
    layout->addWidget(Messagelabel);
    SSNEdit = new TPictureMaskEdit(this);
    SSNEdit->setObjectName(QStringLiteral("SSNEdit"));
    // MEMBER_ID holds eleven characters: a longer number is refused, never cut.
    SSNEdit->SetLengthLimit(11, QStringLiteral("SSN"));
    layout->addWidget(SSNEdit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    // OK is not wired to accept: OKButtonClick closes the dialog itself once its checks have
    // passed.
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The caller's picture decides when there is one. With an empty picture the edit has nothing to
// test against, so the general SSN or SIN pattern for the chosen country is used.
bool TGetMeAnSSNDlg::PassedThePictureTest() const {
    return SSNEdit->Picture().isEmpty() ? NewMemberStatus::SSNMatchesPattern(SSNEdit->text(), Canada)
                                        : SSNEdit->IsValidPicture();
}

void TGetMeAnSSNDlg::OKButtonClick() {
    const QString text = SSNEdit->text().trimmed();
    const QString kind = Canada ? QStringLiteral("SIN") : QStringLiteral("SSN");
    if (text.isEmpty()) {
        MessageDlg(QStringLiteral("SSN value is required"), mtError, mbOK);
        return;
    }
    // A full number with its separators has 11 characters, as in 000-00-1234. The bare starting
    // text "000-00-" has 7 and is refused here, with the text selected for retyping. As the edit
    // takes no more than 11, only texts of exactly 11 go on.
    if (text.length() <= 10) {
        SSNEdit->setFocus();
        SSNEdit->selectAll();
        MessageDlg(QStringLiteral("Invalid ") + kind + QStringLiteral(" format"), mtError, mbOK);
        return;
    }
    // A wrong shape is only a warning: Yes carries on to the uniqueness check, and any other
    // answer returns to the dialog. The question is asked only when the test fails.
    if (!PassedThePictureTest() &&
        MessageDlg(QStringLiteral("The ") + kind + QStringLiteral(" entered does not match the expected ") + kind +
                       QStringLiteral(" format.  Please enter a complete value in ") + kind + QStringLiteral(" format"),
                   mtWarning, mbYesNo) != mrYes)
        return;
    try {
        TQuery check;
        check.SetDatabaseName(DatabaseName);
        // The column and the value must change together: with enciphered numbers the typed text is
        // enciphered too, so that like is compared with like. The parameter has the same name in
        // both forms.
        check.SetSQLText(QStringLiteral("Select Last_name,First_Name,MI,Member_ID from Member ") +
                         (fEncryptedSSN ? QStringLiteral("where E_Member_ID = :Member_ID") : QStringLiteral("where Member_ID = :Member_ID")));
        check.ParamByName(QStringLiteral("Member_ID")).SetAsString(fEncryptedSSN ? SSNHelper().CoderSetSSN(text) : text);
        check.Open();
        if (!check.IsEmpty()) {
            // The name is put together before Close, while the row found can still be read.
            const QString name = check.FieldByName(QStringLiteral("LAST_NAME"))->AsString() + QStringLiteral(", ") +
                                 check.FieldByName(QStringLiteral("FIRST_NAME"))->AsString() + u' ' +
                                 check.FieldByName(QStringLiteral("MI"))->AsString();
            check.Close();
            // Without permission for duplicates a match ends the attempt. With it, the person is
            // asked and Yes falls through to accept.
            if (!AllowDupMemberID) {
                MessageDlg(QStringLiteral("The value entered is already in use by member ") + name +
                               QStringLiteral(".  please enter a different SSN or press cancel."),
                           mtError, mbOK);
                return;
            }
            if (MessageDlg(QStringLiteral("The value entered is not unique.  Continue anyway?"), mtWarning, mbYesNo) != mrYes)
                return;
        }
    } catch (const std::exception& failure) {
        // When the lookup fails the number's uniqueness is unknown, so the dialog stays open
        // instead of accepting it.
        MessageDlg(QString::fromUtf8(failure.what()), mtError, mbOK);
        return;
    }
    accept();
}

bool GetMeAnSSN(QString& SSN, bool AllowDuplicates, bool EncryptedSSN, bool Last3SIN, const QString& Mask,
                bool Canadian, const QString& DatabaseName) {
    // The options must be set before exec, because OKButtonClick and PassedThePictureTest read
    // them while the dialog runs.
    TGetMeAnSSNDlg dialog(QApplication::activeWindow());
    dialog.Canada = Canadian;
    dialog.fEncryptedSSN = EncryptedSSN;
    dialog.AllowDupMemberID = AllowDuplicates;
    dialog.DatabaseName = DatabaseName;
    dialog.OriginalMemberID = SSN;
    dialog.SSNEdit->clear();
    // Where duplicates are allowed the leading digits start as zeros and only the last ones need
    // typing: "000-00-" plus 1234 gives 000-00-1234, and "000-000-" plus 123 gives 000-000-123,
    // both 11 characters long.
    if (AllowDuplicates) {
        if (!Canadian) {
            dialog.Messagelabel->setText(QStringLiteral("Enter SSN (all but the last 4 digits are optional):"));
            dialog.SSNEdit->setText(QStringLiteral("000-00-"));
        } else if (Last3SIN) {
            dialog.Messagelabel->setText(QStringLiteral("Enter SIN (all but the last 3 digits are optional):"));
            dialog.SSNEdit->setText(QStringLiteral("000-000-"));
        } else {
            dialog.Messagelabel->setText(QStringLiteral("Enter SIN (all but the last 4 digits are optional):"));
            dialog.SSNEdit->setText(QStringLiteral("000 00"));
        }
    } else {
        dialog.Messagelabel->setText(Canadian ? QStringLiteral("Enter a valid Social Insurance Number")
                                              : QStringLiteral("Enter a valid Social Security Number"));
    }
    dialog.SSNEdit->SetPicture(Mask);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Trimmed in the same way as in OKButtonClick, so the value returned is the one that was
    // looked up.
    const QString entered = dialog.SSNEdit->text().trimmed();
    // SSN still holds the caller's value here. The exception leaves it as it was, as Cancel does,
    // and callers must be ready to catch it.
    if (entered == SSN)
        throw std::runtime_error("No change was made.");
    SSN = entered;
    return true;
}
