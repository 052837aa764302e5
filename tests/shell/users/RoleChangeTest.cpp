// The role change and the password prompt through their widgets.
#include "shell/administration/AdminFixture.h"
#include "support/EditKeys.h"
#include "components/edits/PictureMaskEdit.h"
#include "shell/users/PasswordPrompt.h"
#include "shell/users/RoleChangeDlg.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using RoleChange = AdminFixture;

TEST_F(RoleChange, TheUserPicksAGrantedRoleAndItsRightsApply) {
    for (const QString& role : {QStringLiteral("CLERK"), QStringLiteral("AUDITOR"), QStringLiteral("OTHER")})
        db_->Exec(QStringLiteral("create role %1").arg(role));
    db_->Exec(QStringLiteral("grant CLERK to BOB"));
    db_->Exec(QStringLiteral("grant AUDITOR to BOB"));
    db_->Exec(QStringLiteral("grant OTHER to CAROL"));
    db_->Exec(QStringLiteral("insert into TVN_ROLE_DATA (ROLE_NAME, OBJECT_NAME, SUBOBJECT_NAME, FLAGS) values "
                             "('AUDITOR', 'TMemberForm', 'SSNEdit', 1)"));
    Connect(QStringLiteral("SYSDBA"), {}, QStringLiteral("OVTEST"), QStringLiteral("bob"));

    TRoleChangeDlg dialog(context_);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Change Roles"));
    QStringList roles;
    for (int i = 0; i < dialog.RoleList()->count(); ++i)
        roles << dialog.RoleList()->item(i)->text();
    EXPECT_EQ(roles, (QStringList{QStringLiteral("AUDITOR"), QStringLiteral("CLERK")}));
    EXPECT_FALSE(dialog.OKButton()->isEnabled());
    dialog.RoleList()->setCurrentRow(0);
    EXPECT_TRUE(dialog.OKButton()->isEnabled());
    dialog.OKButton()->click();
    EXPECT_EQ(Db().CurrentRole(), QStringLiteral("AUDITOR"));
    EXPECT_EQ(Db().GetRoleProps(QStringLiteral("TMemberForm"), QStringLiteral("SSNEdit")), 1);
    EXPECT_EQ(context_.rightsApplied, 1);
}

TEST(PasswordPrompt, EachTextStandsRightAboveItsEntry) {
    TGetMeAPasswordStringDlg dialog(QStringLiteral("New password"),
                                    QStringLiteral("You are using the default password for the default user (OVEXP).   "
                                                   "Please enter a new password now (minimum of 8 characters)"),
                                    QStringLiteral("*7@*13[@]"), false);
    dialog.show();
    QApplication::processEvents();
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    const QPair<QLabel*, QWidget*> pairs[] = {{labels[0], dialog.FirstEntry()}, {labels[1], dialog.SecondEntry()}};
    for (const auto& [label, entry] : pairs) {
        // The text is drawn in the middle of its label: a label taller than its text leaves it far above.
        const QRect text = label->fontMetrics().boundingRect(label->contentsRect(), Qt::TextWordWrap, label->text());
        const int textBottom = label->y() + (label->height() + text.height()) / 2;
        EXPECT_LE(entry->y() - textBottom, 12) << "a text far above its entry";
    }
    EXPECT_LE(dialog.width(), 640);
    dialog.reject();
}

TEST(PasswordPrompt, OKWaitsUntilBothEntriesAgreeAndFitTheMask) {
    TGetMeAPasswordStringDlg dialog(QStringLiteral("New password"), QStringLiteral("Type it twice"), QStringLiteral("*8#"), true);
    EXPECT_FALSE(dialog.OKButton()->isEnabled());
    TypeKeys(dialog.FirstEntry(), QStringLiteral("12345678"));
    TypeKeys(dialog.SecondEntry(), QStringLiteral("1234567"));
    EXPECT_FALSE(dialog.OKButton()->isEnabled());   // the second does not fit the mask yet
    TypeKeys(dialog.SecondEntry(), QStringLiteral("8"));
    EXPECT_TRUE(dialog.OKButton()->isEnabled());
    EXPECT_EQ(dialog.Password(), QStringLiteral("12345678"));

    TGetMeAPasswordStringDlg upper(QStringLiteral("New password"), QStringLiteral("Type it twice"), QString(), true);
    TypeKeys(upper.FirstEntry(), QStringLiteral("abc"));
    TypeKeys(upper.SecondEntry(), QStringLiteral("abc"));
    EXPECT_EQ(upper.Password(), QStringLiteral("ABC"));
    EXPECT_TRUE(upper.OKButton()->isEnabled());
    TypeKeys(upper.SecondEntry(), QStringLiteral("d"));
    EXPECT_FALSE(upper.OKButton()->isEnabled());
}
