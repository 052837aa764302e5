// The custom field wizard on a real database: columns added under upper-case names with their labels
// as comments (apostrophes kept), drop-down columns, the label that follows the name, names refused,
// the 78-column limit and the wizard's pages.
#include "shell/administration/AdminFixture.h"
#include "support/EditKeys.h"
#include "shell/customfields/AddFieldsForm.h"
#include "shell/customfields/CustomFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

class CustomFieldsFixture : public AdminFixture {
protected:
    void SetUp() override {
        AdminFixture::SetUp();
        db_->CloseAttachment();
        Connect();
    }
    QVariant Catalogue(const QString& sql) {
        const QVariant v = db_->Scalar(sql);
        db_->CloseAttachment();
        return v;
    }
};

}  // namespace

TEST(CustomFieldRules, TypesLabelsAndNames) {
    const std::vector<std::pair<TCustomFieldType, QString>> definitions = {
        {cftInteger, QStringLiteral("INTEGER")},      {cftDate, QStringLiteral("TIMESTAMP")},
        {cftTrueFalse, QStringLiteral("PSEUDO_LOG DEFAULT 'F'")}, {cftCharacter, QStringLiteral("VARCHAR(40)")},
        {cftNumber, QStringLiteral("DOUBLE PRECISION")}, {cftCurrency, QStringLiteral("NUMERIC(15,2)")},
        {cftDropDown, QStringLiteral("VARCHAR(40)")}};
    for (const auto& [type, definition] : definitions)
        EXPECT_EQ(CustomFieldDefinition(type, 40), definition);
    EXPECT_EQ(DropDownItemsOf(QStringLiteral("DRP:Shift,\"Day, early\",Night")),
              (QStringList{QStringLiteral("Shift"), QStringLiteral("Day, early"), QStringLiteral("Night")}));
    struct Case {
        QString previous, name, label, expected;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Shoe"), QStringLiteral("Shoe_"), QStringLiteral("Shoe"), QStringLiteral("Shoe_")},
        {QStringLiteral("New_Field"), QStringLiteral("X"), QStringLiteral("New Field"), QStringLiteral("X")},
        {QStringLiteral("Shoe"), QStringLiteral("Shoe_"), QStringLiteral("Shoe size"), QStringLiteral("Shoe size")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabelFollowingName(c.previous, c.name, c.label), c.expected);
    for (const QString& bad : {QStringLiteral("1st"), QStringLiteral("has space"), QStringLiteral("semi;colon"),
                               QStringLiteral("it's"), QString(27, u'a'), QString()})
        EXPECT_FALSE(IsCustomFieldName(bad)) << bad.toStdString();
    EXPECT_TRUE(IsCustomFieldName(QString(26, u'a')));
}

TEST_F(CustomFieldsFixture, ACharacterColumnIsAddedInCapitalsWithItsLabelAsItsComment) {
    TCustomFields fields(Db(), QStringLiteral("MEMBER_CUSTOM"));
    fields.Add(QStringLiteral("shoe_size"), cftCharacter, 40, QStringLiteral("Shoe size (O'Neil's)"));
    EXPECT_EQ(fields.ColumnNames(), QStringList{QStringLiteral("SHOE_SIZE")});
    EXPECT_EQ(Catalogue(QStringLiteral("select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS rf join RDB$FIELDS f on "
                                       "f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = 'MEMBER_CUSTOM' "
                                       "and rf.RDB$FIELD_NAME = 'SHOE_SIZE'")).toInt(), 40);
    EXPECT_EQ(fields.Description(QStringLiteral("Shoe_Size")), QStringLiteral("Shoe size (O'Neil's)"));
    const TCustomColumn column = fields.Read(QStringLiteral("SHOE_SIZE"));
    EXPECT_EQ(column.type, cftCharacter);
    EXPECT_EQ(column.size, 40);

    // The same name in other letters is not unique; names that would change the statement are refused.
    try {
        fields.Add(QStringLiteral("Shoe_Size"), cftInteger, 0, QString());
        FAIL() << "a taken name was added";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The field name \"Shoe_Size\" is not unique, Please enter another field name"));
    }
    for (const QString& bad : {QStringLiteral("x integer, y"), QStringLiteral("MEMBER_TABLE_ID"), QStringLiteral("a'b")}) {
        try {
            fields.Add(bad, cftInteger, 0, QString());
            FAIL() << bad.toStdString();
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Error adding field."))) << bad.toStdString();
        }
    }
    EXPECT_EQ(fields.ColumnCount(), 2);

    // Every type reads back as itself.
    fields.Add(QStringLiteral("Active"), cftTrueFalse, 0, QString());
    fields.Add(QStringLiteral("Dues_Owed"), cftCurrency, 0, QString());
    fields.Add(QStringLiteral("Joined"), cftDate, 0, QString());
    fields.Add(QStringLiteral("Kids"), cftInteger, 0, QString());
    fields.Add(QStringLiteral("Height"), cftNumber, 0, QString());
    EXPECT_EQ(fields.Read(QStringLiteral("ACTIVE")).type, cftTrueFalse);
    EXPECT_EQ(fields.Read(QStringLiteral("DUES_OWED")).type, cftCurrency);
    EXPECT_EQ(fields.Read(QStringLiteral("JOINED")).type, cftDate);
    EXPECT_EQ(fields.Read(QStringLiteral("KIDS")).type, cftInteger);
    EXPECT_EQ(fields.Read(QStringLiteral("HEIGHT")).type, cftNumber);
    EXPECT_EQ(fields.Description(QStringLiteral("KIDS")), QStringLiteral("Kids"));   // an empty label takes the name
}

TEST_F(CustomFieldsFixture, TheWizardAddsADropDownColumnAndRelabelsAndDropsIt) {
    TAddFieldsForm wizard(context_);
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Add Fields Wizard : MEMBER_CUSTOM Table"));
    // Only the key: adding is the only action, and Next goes straight to the details.
    EXPECT_TRUE(wizard.AddNewField()->isChecked());
    EXPECT_FALSE(wizard.ActionChoice()->isEnabled());
    wizard.NextButtonClick();
    EXPECT_EQ(wizard.Page(), 3);
    EXPECT_EQ(wizard.NameEdit()->text(), QStringLiteral("New_Field"));
    EXPECT_EQ(wizard.LabelEdit()->text(), QStringLiteral("New Field"));
    wizard.NameEdit()->clear();
    TypeKeys(wizard.NameEdit(), QStringLiteral("shift"));
    EXPECT_EQ(wizard.LabelEdit()->text(), QStringLiteral("shift"));   // the label follows the name
    wizard.TypeChoice()->setCurrentIndex(cftDropDown);
    wizard.SizeEdit()->setValue(12);
    wizard.DropDownItems()->setPlainText(QStringLiteral("Shift\nDay\nNight"));
    TDialogTestHook::Push(mrYes);   // make these the items
    TDialogTestHook::Push(mrOk);    // added
    TDialogTestHook::Push(mrNo);    // no other field
    wizard.FinishButtonClick();
    EXPECT_EQ(ShownTexts()[1], QStringLiteral("Field \"shift\" was successfully added."));
    EXPECT_EQ(TCustomFields(Db(), QStringLiteral("MEMBER_CUSTOM")).Description(QStringLiteral("SHIFT")),
              QStringLiteral("DRP:Shift,Day,Night"));
    EXPECT_EQ(context_.rebuildRequests, 1);

    TAddFieldsForm edit(context_);
    EXPECT_TRUE(edit.EditExistingField()->isChecked());
    edit.NextButtonClick();
    EXPECT_EQ(edit.Page(), 2);
    EXPECT_EQ(edit.SelectedField()->text(), QStringLiteral("SHIFT"));
    EXPECT_EQ(edit.DisplayName()->text(), QStringLiteral("Shift"));
    edit.NextButtonClick();
    EXPECT_EQ(edit.TypeChoice()->currentIndex(), int(cftDropDown));
    EXPECT_FALSE(edit.SizeEdit()->isEnabled());
    // A new title keeps the items.
    edit.LabelEdit()->setText(QStringLiteral("Work shift"));
    TDialogTestHook::Reset();
    TDialogTestHook::Push(mrYes);   // another field
    edit.FinishButtonClick();
    EXPECT_EQ(TCustomFields(Db(), QStringLiteral("MEMBER_CUSTOM")).Description(QStringLiteral("SHIFT")),
              QStringLiteral("DRP:Work shift,Day,Night"));
    EXPECT_EQ(edit.Page(), 1);

    edit.NextButtonClick();
    edit.NextButtonClick();
    edit.DeleteField()->setChecked(true);
    TDialogTestHook::Reset();
    TDialogTestHook::Push(mrOk);
    TDialogTestHook::Push(mrNo);
    edit.FinishButtonClick();
    EXPECT_EQ(ShownTexts()[0], QStringLiteral("Field \"SHIFT\" was successfully deleted."));
    EXPECT_TRUE(TCustomFields(Db(), QStringLiteral("MEMBER_CUSTOM")).ColumnNames().isEmpty());
    EXPECT_EQ(context_.rebuildRequests, 2);
}

TEST_F(CustomFieldsFixture, ATableWithSeventyEightColumnsTakesNoMore) {
    TCustomFields fields(Db(), QStringLiteral("EMPLOYER_CUSTOM"));
    for (int i = 1; i < TCustomFields::MaximumColumns - 1; ++i)
        fields.Add(QStringLiteral("C%1").arg(i), cftInteger, 0, QString());
    EXPECT_TRUE(fields.CanAddColumns());
    TAddFieldsForm wizard(context_);
    wizard.EmployerTable()->click();
    EXPECT_TRUE(wizard.ActionChoice()->isEnabled());

    fields.Add(QStringLiteral("LAST_ONE"), cftInteger, 0, QString());
    EXPECT_EQ(fields.ColumnCount(), 78);
    EXPECT_FALSE(fields.CanAddColumns());
    wizard.MemberTable()->click();
    wizard.EmployerTable()->click();
    EXPECT_TRUE(wizard.EditExistingField()->isChecked());
    EXPECT_FALSE(wizard.ActionChoice()->isEnabled());
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Add Fields Wizard : EMPLOYER_CUSTOM Table"));
}

TEST_F(CustomFieldsFixture, AnEmptyNameOrATakenNameKeepsTheWizardOnTheDetails) {
    TCustomFields(Db(), QStringLiteral("MEMBER_CUSTOM")).Add(QStringLiteral("BADGE"), cftInteger, 0, QString());
    TAddFieldsForm wizard(context_);
    wizard.AddNewField()->setChecked(true);
    wizard.NextButtonClick();
    wizard.NameEdit()->clear();
    TDialogTestHook::Push(mrOk);
    wizard.FinishButtonClick();
    EXPECT_EQ(ShownTexts().back(), QStringLiteral("Field must have a name"));
    wizard.NameEdit()->setText(QStringLiteral("badge"));
    TDialogTestHook::Push(mrOk);
    wizard.FinishButtonClick();
    EXPECT_EQ(ShownTexts().back(), QStringLiteral("The field name \"badge\" is not unique, Please enter another field name"));
    EXPECT_EQ(wizard.Page(), 3);
    EXPECT_FALSE(wizard.ChangeMade());
}
