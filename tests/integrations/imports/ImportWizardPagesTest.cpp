// The member import wizard's page checks, offscreen: each page refuses to go on with the message of
// what is missing and stays where it is.
#include "integrations/imports/wizard/CustImportMemberDataWizard.h"
#include "platform/data/DatabaseError.h"
#include "support/shell/ShellFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Walks one wizard from its first page to the last by calling NextClick, turning the
// EDatabaseError of a refused step into text that can be compared. SetUp writes a three-column
// roster into the database's folder, which serves as the import file once the earlier refusals
// have been seen. The test is a single chain: a step that goes on changes the page, so the checks
// depend on their order.
class ImportWizardPages : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Db();
        file_ = db_->Folder() + QStringLiteral("/roster.csv");
        QFile out(file_);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("CARD_NUMBER,LAST_NAME,CITY\n77,Kane,Cary\n");
    }
    // The message the step refuses with; empty when it went on.
    QString Refusal(TImportWizardDlg& wizard) {
        try {
            wizard.NextClick();
        } catch (const EDatabaseError& e) {
            return e.Message();
        }
        return {};
    }
    QString file_;
};

TEST_F(ImportWizardPages, EachPageNamesWhatIsMissing) {
    TImportWizardDlg wizard;
    wizard.show();
    EXPECT_EQ(Refusal(wizard), QStringLiteral("Existing Import Definition must be selected"));
    wizard.CreateNewRadio->setChecked(true);
    EXPECT_EQ(Refusal(wizard), QString());
    ASSERT_EQ(wizard.Page(), TCustImportWizardDlg::pgLayout);
    // Emptied before the name is given, so two things are missing at once: the name is reported
    // first, and the delimitor comes up at the next try.
    wizard.DelimitorEdit->clear();
    EXPECT_EQ(Refusal(wizard), QStringLiteral("Definition must have a name"));
    wizard.LayoutNameEdit->setText(QStringLiteral("CARDS"));
    EXPECT_EQ(Refusal(wizard), QStringLiteral("Definition must have a Delimitor"));
    wizard.DelimitorEdit->setText(QStringLiteral(","));
    EXPECT_EQ(Refusal(wizard), QStringLiteral("File Name must be specified"));
    wizard.FileNameEdit->setText(db_->Folder() + QStringLiteral("/none.csv"));
    EXPECT_EQ(Refusal(wizard), QStringLiteral("File name does not exist"));
    wizard.FileNameEdit->setText(file_);
    wizard.SkipFirstCheck->setChecked(true);
    EXPECT_EQ(Refusal(wizard), QString());
    ASSERT_EQ(wizard.Page(), TCustImportWizardDlg::pgFieldLayout);
    // Nothing mapped yet: the lookup field (SSN) is missing.
    EXPECT_EQ(Refusal(wizard), QStringLiteral("Lookup field (MEMBER_ID) must be present, or the the import definition needs "
                                              "to be changed (Press the back button to change definition)."));
    wizard.AutoMatchButton->click();
    EXPECT_EQ(wizard.FieldList(), (QStringList{"CARD_NUMBER", "LAST_NAME", "CITY"}));
    // The lookup choice on the layout page decides which column the field page demands. The file
    // has no MEMBER_ID, so going back and choosing CARD_NUMBER, which is in the matched list, lets
    // the two steps that follow succeed.
    wizard.BackClick();
    wizard.LookupFieldCombo->setCurrentIndex(1);
    EXPECT_EQ(Refusal(wizard), QString());
    EXPECT_EQ(Refusal(wizard), QString());
    EXPECT_EQ(wizard.Page(), TCustImportWizardDlg::pgFinal);
    EXPECT_TRUE(wizard.UpperToMixedCheck->isChecked());
    EXPECT_FALSE(wizard.UpperToMixedCheck->isVisible());
    wizard.LocalNumberEdit->clear();
    // Finish throws with the local number empty, yet the count below finds the CARDS definition
    // stored with its new lookup field.
    EXPECT_THROW(wizard.FinishClick(), EDatabaseError);
    EXPECT_EQ(Count("IMPORT_DEFINITION where LAYOUT_NAME = 'CARDS' and UPDATE_LOOKUP_FIELD = 'CARD_NUMBER'"), 1);
}

}  // namespace
