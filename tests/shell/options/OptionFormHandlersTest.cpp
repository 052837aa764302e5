// The option screen's handlers, driven through its widgets: controls that depend on each other, the
// sound-search check against the database, the zoom choices that reach the main window on OK, the pay
// rate rule and the change of the folders' root.
#include "OptionFormFixture.h"

#include "framework/controls/RadioGroup.h"
#include "shell/options/OptionPages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Finds the form's controls by option code. Show has to run first, because Get and ClickRadio both
// go through form_.
class OptionFormHandlers : public OptionFormFixture {
protected:
    // True opens the system defaults and false the personal settings. The mode is set after the
    // form is created but before it is shown.
    TMainOptionForm& Show(bool systemDefaults) {
        TMainOptionForm& form = OpenForm(QStringLiteral("SYSDBA"), QStringLiteral("ADM"));
        form.StartupInAdminMode = systemDefaults;
        form.show();
        return form;
    }
    template <class Control>
    Control* Get(const char* option) {
        // A missing control and a control of another class both give null here, so the exception
        // covers a wrong Control type as well as a wrong code.
        auto* control = qobject_cast<Control*>(form_->ControlOf(QString::fromLatin1(option)));
        if (!control)
            throw std::runtime_error(std::string("no control for ") + option);
        return control;
    }
    // click() takes the same path as a user's click, so the form's handlers run. On a disabled
    // button it does nothing.
    void ClickRadio(const char* option, int index) { Get<TRadioGroup>(option)->Button(index)->click(); }
};

}  // namespace

// Apart from the attendance days, each rule is tried in both directions, so a control that merely
// started in the expected state cannot pass.
TEST_F(OptionFormHandlers, ControlsFollowTheChoicesTheyDependOn) {
    Show(true);
    ClickRadio("AreaCodeMode", 0);
    EXPECT_FALSE(Get<QLineEdit>("DefaultAreaCode")->isEnabled());
    ClickRadio("AreaCodeMode", 2);
    EXPECT_TRUE(Get<QLineEdit>("DefaultAreaCode")->isEnabled());

    ClickRadio("PostalCodeMode", 1);
    // isHidden looks at the widget's own flag. isVisible would also be false for a control on a
    // tab that is not in front, and so would prove nothing.
    EXPECT_TRUE(Get<TRadioGroup>("PlusFourMode")->isHidden());
    ClickRadio("PostalCodeMode", 2);
    EXPECT_FALSE(Get<TRadioGroup>("PlusFourMode")->isHidden());

    Get<QCheckBox>("USE_NT_AUTHENTICATION")->setChecked(true);
    EXPECT_FALSE(Get<QCheckBox>("AllowFBUserManagement")->isEnabled());
    Get<QCheckBox>("USE_NT_AUTHENTICATION")->setChecked(false);
    EXPECT_TRUE(Get<QCheckBox>("AllowFBUserManagement")->isEnabled());

    auto* label = form_->TwoDigitYearLabel;
    // The expected texts are worked out from today's year, so they hold in later years. For 2025,
    // integer division gives 2025 / 100 * 100 = 2000 as the century, and the pivot year is 2025 -
    // 90 = 1935.
    const int year = QDate::currentDate().year();
    ClickRadio("TwoDigitYearMode", 0);
    EXPECT_FALSE(Get<QSpinBox>("TwoDigitYearWindow")->isEnabled());
    EXPECT_EQ(label->text(), QStringLiteral("Two-digit years will be converted to the current century of %1.").arg(year / 100 * 100));
    ClickRadio("TwoDigitYearMode", 1);
    EXPECT_TRUE(Get<QSpinBox>("TwoDigitYearWindow")->isEnabled());
    EXPECT_EQ(label->text(),
              QStringLiteral("Two-digit years will be converted to a year beginning from the pivot year of %1.").arg(year - 90));

    Get<QCheckBox>("AddedAutoHeader")->setChecked(true);
    EXPECT_TRUE(Get<TRadioGroup>("AddedAutoHeaderType")->isEnabled());
    Get<QCheckBox>("AddedAutoHeader")->setChecked(false);
    EXPECT_FALSE(Get<TRadioGroup>("AddedAutoHeaderType")->isEnabled());

    ClickRadio("DocumentStorageMode", 1);
    EXPECT_TRUE(Get<QComboBox>("DocumentStorageFieldname")->isEnabled());
    ClickRadio("DocumentStorageMode", 0);
    EXPECT_FALSE(Get<QComboBox>("DocumentStorageFieldname")->isEnabled());

    Get<QCheckBox>("AttendanceEntryDaysRestriction")->setChecked(true);
    EXPECT_TRUE(Get<QSpinBox>("AttendanceEntryDays")->isEnabled());
    // None of the switches above may raise a message.
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

TEST_F(OptionFormHandlers, SoundSearchNeedsTheDatabaseFunction) {
    Show(true);
    auto* sound = Get<QCheckBox>("SoundSearchEnabled");
    // With the function installed the tick stays, which shows that the refusal further down comes
    // from the missing function alone.
    sound->setChecked(true);
    EXPECT_TRUE(sound->isChecked());
    EXPECT_TRUE(Get<QCheckBox>("SoundSearchAuto")->isEnabled());
    sound->setChecked(false);
    EXPECT_FALSE(Get<QCheckBox>("SoundSearchAuto")->isEnabled());

    // The member trigger that keeps the sound-alike code calls the function: it goes first.
    db_->Exec(QStringLiteral("DROP TRIGGER MEMBER_NAME_CASE"));
    db_->Exec(QStringLiteral("DROP FUNCTION F_METAPHONE"));
    db_->CloseAttachment();
    // The answer is queued first because the message comes up while setChecked is still running.
    TDialogTestHook::Push(mrOk);
    sound->setChecked(true);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("Sound search cannot be enabled.  Database function not "
                                                               "installed. Contact Technical Support."));
    // The handler takes the tick back itself, and the dependent box follows as if the user had
    // cleared it.
    EXPECT_FALSE(sound->isChecked());
    EXPECT_FALSE(Get<QCheckBox>("SoundSearchAuto")->isEnabled());
}

TEST_F(OptionFormHandlers, AZoomChosenInPersonalSettingsReachesTheMainWindowOnOk) {
    TMainOptionForm& form = Show(false);
    ClickRadio("ZoomMode", 2);
    EXPECT_FALSE(form.Pages().FindGroup(QStringLiteral("Zoom"))->isHidden());
    form.ZoomShortcutGroup->Button(3)->click();  // "Large (150%)"
    auto* spin = Get<QSpinBox>("ZoomPercent");
    // A preset writes its percentage into the spin box and locks it; only the custom choice below
    // unlocks it for typing.
    EXPECT_EQ(spin->value(), 150);
    EXPECT_FALSE(spin->isEnabled());
    EXPECT_EQ(form.SampleTextLabel->font().pointSize(), 14);  // 150 x 9 / 100, rounded
    form.ZoomShortcutGroup->Button(4)->click();  // "Custom:"
    EXPECT_TRUE(spin->isEnabled());
    spin->setValue(135);

    // OK does two things checked here: it passes mode and percentage to the main window, and it
    // writes the mode to the user's personal file.
    form.OKBitBtn->click();
    ASSERT_TRUE(main_.scaling.has_value());
    EXPECT_EQ(*main_.scaling, std::make_pair(2, 135));
    EXPECT_EQ(Personal(QStringLiteral("SYSDBA"), QStringLiteral("DataEntry"), QStringLiteral("ZoomMode")), QStringLiteral("2"));

    // Scaling off: the zoom group goes.
    main_.scaling.reset();
    form.show();
    ClickRadio("ZoomMode", 0);
    EXPECT_TRUE(form.Pages().FindGroup(QStringLiteral("Zoom"))->isHidden());
    form.OKBitBtn->click();
    // With scaling off the main window gets 100 percent, not the 135 left from the first round.
    EXPECT_EQ(*main_.scaling, std::make_pair(0, 100));
}

TEST_F(OptionFormHandlers, UpdatingPayRatesNeedsRatesFromTheIndividual) {
    Show(true);
    auto* source = Get<TRadioGroup>("PayRateSource");
    auto* update = Get<QCheckBox>("PRDUpdatePayRate");
    EXPECT_EQ(source->ItemIndex(), 1);  // from the individual
    // The box is ticked while the source still allows it, so that the change of source has
    // something to undo.
    update->setChecked(true);
    TDialogTestHook::Push(mrOk);
    ClickRadio("PayRateSource", 2);
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("Update payrate option will be disabled:  this option "
                                                               "requires payrates determined from individual."));
    EXPECT_FALSE(update->isChecked());
    EXPECT_FALSE(update->isEnabled());
    // Going back to the individual's rates unlocks the box. The test makes no claim about the tick
    // itself.
    ClickRadio("PayRateSource", 1);
    EXPECT_TRUE(update->isEnabled());
}

TEST_F(OptionFormHandlers, ChangingTheRootOfPathRewritesTheFolderOptions) {
    TMainOptionForm& form = Show(true);
    // Four starting values cover the cases. Here everything up to and including Reports gives way
    // to the new root, and the Standard folder behind it is kept.
    Get<QLineEdit>("StandardReportDirectory")->setText(QStringLiteral("\\\\OLDSERVER\\Ostrivo\\Reports\\Standard\\"));
    // An empty folder becomes the bare new root.
    Get<QLineEdit>("QueryDirectory")->setText(QString());
    // This path has no Reports folder; its tail is kept from Export onwards.
    Get<QLineEdit>("ImportExportDirectory")->setText(QStringLiteral("c:\\office\\Export\\Files\\"));
    // A path with neither folder name in it must stay as it is.
    Get<QLineEdit>("LabelDirectory")->setText(QStringLiteral("/elsewhere/labels/"));
    // The trailing slash typed here is dropped before the kept tail is added, so the results read
    // /srv/ostrivo followed by a backslash, not by two separators.
    TDialogTestHook::PushInput(QStringLiteral("/srv/ostrivo/"));
    form.ChangeRootButton->click();
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].caption, QStringLiteral("Set New Root Path "));
    EXPECT_EQ(TDialogTestHook::Shown()[0].text, QStringLiteral("Enter root path up to \"Reports\""));
    EXPECT_EQ(Get<QLineEdit>("StandardReportDirectory")->text(), QStringLiteral("/srv/ostrivo\\Standard\\"));
    EXPECT_EQ(Get<QLineEdit>("QueryDirectory")->text(), QStringLiteral("/srv/ostrivo"));
    EXPECT_EQ(Get<QLineEdit>("ImportExportDirectory")->text(), QStringLiteral("/srv/ostrivo\\Export\\Files\\"));
    EXPECT_EQ(Get<QLineEdit>("LabelDirectory")->text(), QStringLiteral("/elsewhere/labels/"));
}
