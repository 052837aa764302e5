#include "PromptFixture.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "framework/properties/MasterPropertySaver.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/registry/RegistryStore.h"
#include "querywriter/dialogs/MpqParamsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TtvnParamStructure Row(const char* line) {
    TtvnParamStructure s;
    ParseParamSpec(QString::fromUtf8(line), false, s);
    return s;
}

}  // namespace

class MpqParamsFormTest : public PromptFixture {
protected:
    // A shown prompt over the rows, for the document saved as `fileName`.
    std::unique_ptr<TfrmMpqParams> Prompt(std::vector<TtvnParamStructure> rows, const QString& fileName = QStringLiteral("Dues.mpq")) {
        document_->FileName = fileName;
        auto form = std::make_unique<TfrmMpqParams>(document_.get());
        form->DatabaseName = TestDatabaseName();
        form->Rows = std::move(rows);
        form->show();
        return form;
    }
};

TEST_F(MpqParamsFormTest, EachKindGetsItsControl) {
    struct Case {
        const char* line;
        const char* className;
    };
    const Case cases[] = {
        {"Name=Smith \\T", "QLineEdit"},      {"Rate=1.5 \\N", "QLineEdit"},   {"Count=10 \\I", "QSpinBox"},
        {"Paid=1/31/2024 \\D", "TMpqParamDateEdit"},  {"Month=5/31/2024 \\M", "TtvnDBPeriodSpin"},
        {"Periods=3 \\C", "TtvnDBPeriodSpin"}, {"Kind={A,B,C}", "QComboBox"},   {"Half=x \\H", "QLineEdit"},
        {"Odd=x \\Z", "QLineEdit"},           {"Plain=x", "QLineEdit"},        {"Names= \\T//M", "TMpqParamValueGrid"},
        {"Kinds={A,B,C}//M", "QListWidget"},
    };
    std::vector<TtvnParamStructure> rows;
    for (const Case& c : cases)
        rows.push_back(Row(c.line));
    auto form = Prompt(rows);
    EXPECT_EQ(form->windowTitle(), QStringLiteral(" Filter Values"));
    ASSERT_EQ(form->ComponentList().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_STREQ(form->ComponentList()[i]->metaObject()->className(), cases[i].className);
        EXPECT_EQ(form->CheckBoxList()[i]->objectName(), QStringLiteral("cb") + form->ComponentList()[i]->objectName());
    }
    EXPECT_NE(qobject_cast<QLineEdit*>(form->ComponentList()[1])->validator(), nullptr) << "digits only";
    EXPECT_EQ(qobject_cast<QSpinBox*>(form->ComponentList()[2])->singleStep(), 10);
    EXPECT_EQ(qobject_cast<QTableWidget*>(form->ComponentList()[10])->rowCount(), 21);
    EXPECT_EQ(TfrmMpqParams::ControlNameFor(QStringLiteral("1st: date?"), QStringLiteral("/r/Dues.mpq")),
              QStringLiteral("stdaterDuesmpq"));
}

TEST_F(MpqParamsFormTest, AnswersAreReadFromEachKind) {
    auto form = Prompt({Row("Month=5/15/2024 \\M"), Row("Kinds={B,A,C}//M"), Row("Names= \\T//M"), Row("Count=7 \\I")});
    auto* list = qobject_cast<QListWidget*>(form->ComponentList()[1]);
    list->findItems(QStringLiteral("A"), Qt::MatchExactly).front()->setCheckState(Qt::Checked);
    list->findItems(QStringLiteral("C"), Qt::MatchExactly).front()->setCheckState(Qt::Checked);
    auto* grid = qobject_cast<QTableWidget*>(form->ComponentList()[2]);
    grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral(" O'Brien ")));
    grid->setItem(3, 0, new QTableWidgetItem(QStringLiteral("Smith")));
    form->cmdOkClick();
    ASSERT_TRUE(form->IsOK) << LastMessage().toStdString();
    EXPECT_EQ(form->Rows[0].ParamValue, QStringLiteral("5/31/2024")) << "the period's end date";
    EXPECT_EQ(form->Rows[1].ParamValue, QStringLiteral("'A','C'"));
    EXPECT_EQ(form->Rows[2].ParamValue, QStringLiteral("'O''Brien','Smith'"));
    EXPECT_EQ(form->Rows[3].ParamValue, QStringLiteral("7"));
}

TEST_F(MpqParamsFormTest, BlankAnswersNeedShowAll) {
    TtvnParamStructure hidden = Row("Status= \\T//H");
    auto form = Prompt({Row("Name= \\T"), hidden});
    form->cmdOkClick();
    EXPECT_FALSE(form->IsOK);
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: The [Name] parameter cannot be blank unless you check \"Show All\"."));
    form->CheckBoxList()[0]->setChecked(true);
    form->cmdOkClick();
    EXPECT_FALSE(form->IsOK);
    EXPECT_FALSE(form->CheckBoxList()[1]->isEnabled());
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: The [Status] parameter cannot be blank."));

    // Typing an answer means the filter applies: "Show All" goes.
    auto* edit = qobject_cast<QLineEdit*>(form->ComponentList()[0]);
    QTest::keyClicks(edit, QStringLiteral("Sm"));
    EXPECT_FALSE(form->CheckBoxList()[0]->isChecked());

    // An answer that cannot stand for its kind is refused in the prompt.
    auto plain = Prompt({Row("When=soon \\X")});
    plain->Rows[0].ControlType = QStringLiteral("D");
    plain->cmdOkClick();
    EXPECT_FALSE(plain->IsOK);
    EXPECT_EQ(LastMessage(), QStringLiteral("The value \"soon\" cannot be used in a date field. Use a format like \"M/d/yyyy\"."));
}

TEST_F(MpqParamsFormTest, EachReportKeepsItsOwnPreviousAnswers) {
    const auto answer = [&](const QString& file, const QString& text) {
        auto form = Prompt({Row("Name=default \\T")}, file);
        qobject_cast<QLineEdit*>(form->ComponentList()[0])->setText(text);
        form->cmdOkClick();
        EXPECT_TRUE(form->IsOK);
    };
    answer(QStringLiteral("/reports/A.mpq"), QStringLiteral("Ann"));
    answer(QStringLiteral("/reports/B.mpq"), QStringLiteral("Bob"));
    auto a = Prompt({Row("Name=default \\T")}, QStringLiteral("/reports/A.mpq"));
    auto* edit = qobject_cast<QLineEdit*>(a->ComponentList()[0]);
    EXPECT_EQ(edit->text(), QStringLiteral("Ann")) << "the previous answer comes back";
    a->cmdResetClick();
    EXPECT_EQ(edit->text(), QStringLiteral("default"));
    a->cmdPreviousClick();
    EXPECT_EQ(edit->text(), QStringLiteral("Ann"));
    a->cmdClearClick();
    EXPECT_EQ(edit->text(), QString());
    auto b = Prompt({Row("Name=default \\T")}, QStringLiteral("/reports/B.mpq"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(b->ComponentList()[0])->text(), QStringLiteral("Bob"));

    // Several values come back line by line; dates always start empty.
    {
        auto form = Prompt({Row("Names= \\T//M"), Row("Days= \\D//M")}, QStringLiteral("/reports/C.mpq"));
        auto* names = qobject_cast<QTableWidget*>(form->ComponentList()[0]);
        names->setItem(0, 0, new QTableWidgetItem(QStringLiteral("O'Brien")));
        names->setItem(1, 0, new QTableWidgetItem(QStringLiteral("Smith Jones")));
        qobject_cast<QTableWidget*>(form->ComponentList()[1])->setItem(0, 0, new QTableWidgetItem(QStringLiteral("1/31/2024")));
        form->cmdOkClick();
        ASSERT_TRUE(form->IsOK);
    }
    auto c = Prompt({Row("Names= \\T//M"), Row("Days= \\D//M")}, QStringLiteral("/reports/C.mpq"));
    auto* names = qobject_cast<QTableWidget*>(c->ComponentList()[0]);
    ASSERT_NE(names->item(0, 0), nullptr);
    EXPECT_EQ(names->item(0, 0)->text(), QStringLiteral("O'Brien"));
    EXPECT_EQ(names->item(1, 0)->text(), QStringLiteral("Smith Jones"));
    EXPECT_EQ(qobject_cast<QTableWidget*>(c->ComponentList()[1])->item(0, 0), nullptr);
}

TEST_F(MpqParamsFormTest, LookupsReadTheirTableOrFallBackToAnEdit) {
    auto form = Prompt({Row("Employer={~QW_EMPLOYER,EMPLOYER_ID,NAME,,;;NAME}"),
                        Row("Broken={~QW_EMPLOYER,EMPLOYER_ID,NAME,NO_SUCH = 1}"),
                        Row("Sneaky={~QW_EMPLOYER;DELETE,EMPLOYER_ID,NAME}")});
    auto* combo = qobject_cast<QComboBox*>(form->ComponentList()[0]);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    combo->setCurrentIndex(combo->findText(QStringLiteral("Birch")));
    EXPECT_STREQ(form->ComponentList()[1]->metaObject()->className(), "QLineEdit");
    EXPECT_STREQ(form->ComponentList()[2]->metaObject()->className(), "QLineEdit");
    ASSERT_EQ(TDialogTestHook::Shown().size(), 2u);
    const QString broken = TDialogTestHook::Shown().front().text;
    EXPECT_TRUE(broken.startsWith(QStringLiteral("The filter lookup query is not configured correctly. \r\n\r\n\tError:\r\n")));
    EXPECT_TRUE(broken.endsWith(QStringLiteral("\r\n\r\n\tSQL:\r\nSelect * From QW_EMPLOYER Where NO_SUCH = 1 Order by NAME")))
        << broken.toStdString();
    qobject_cast<QLineEdit*>(form->ComponentList()[1])->setText(QStringLiteral("x"));
    qobject_cast<QLineEdit*>(form->ComponentList()[2])->setText(QStringLiteral("y"));
    form->cmdOkClick();
    ASSERT_TRUE(form->IsOK) << LastMessage().toStdString();
    EXPECT_EQ(form->Rows[0].ParamValue, QStringLiteral("2")) << "the code of the chosen description";
}
