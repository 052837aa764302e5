/*
 * Builds the About window from a filled record and checks its title, its texts and the help
 * button, once with the help caption left at its default and once with a blank one.
 */
#include "querywriter/dialogs/MpqAboutDialog.h"
#include "querywriter/model/Model.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(AboutDialogTest, ShowsTheRecordAndHidesABlankHelpButton) {
    TmpqAbout about;
    about.ProgramTitle = QStringLiteral("Local 12 Reports");
    about.ProgramVersion = QStringLiteral("Version 2.1");
    about.Comments = QStringLiteral("Dues & <b>members</b>");
    about.LegalNotice = QStringLiteral("For the office only.");
    about.HelpContext = 7;
    TfrmMpqAbout form(about);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral(" About Local 12 Reports"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblComments"))->text(), about.Comments) << "shown as plain text";
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblLegal"))->text(), about.LegalNotice);
    // Starts at -1 so that the 7 below can only have come from the button passing on the record's
    // HelpContext.
    int asked = -1;
    form.OnHelp = [&asked](int context) { asked = context; };
    auto* help = form.findChild<QPushButton*>(QStringLiteral("cmdHelp"));
    ASSERT_TRUE(help->isVisible());
    EXPECT_EQ(help->text(), QStringLiteral("&Help"));
    help->click();
    EXPECT_EQ(asked, 7);
    form.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);

    // Spaces count as blank: the button is hidden although the record still has its help context.
    // A second window is built because the first took the earlier caption.
    about.HelpCaption = QStringLiteral("  ");
    TfrmMpqAbout bare(about);
    bare.show();
    EXPECT_FALSE(bare.findChild<QPushButton*>(QStringLiteral("cmdHelp"))->isVisible());
}
