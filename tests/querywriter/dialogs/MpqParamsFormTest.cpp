/*
 * Checks the prompt that asks for a query's filter values, from the text spec of each row to the
 * value the query receives. Specs are parsed into rows, the prompt makes one control and one "Show
 * All" box per row at the same index, and cmdOkClick checks the controls and writes the answers
 * back into Rows. IsOK tells whether the answers were taken. Accepted answers are also remembered
 * for the document's file name, so several tests close one prompt and open another over the same
 * rows. Lookups run against the test database, and their modal dialogs are worked by handlers
 * registered before the dialog opens.
 */
#include "PromptFixture.h"
#include "components/lookup/tvnDBLookupComboDlg.h"
#include "components/lookup/tvnLookupDialog.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "querywriter/model/QueryStep.h"
#include "support/ModalDialogDriver.h"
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
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Turns one spec line into a row. The text before "=" is the name shown in messages, and the text
// after it is the default or a choice list in braces. A backslash and a letter name the kind, and
// "//M" asks for several values. The doubled backslash in the callers is only C++ escaping; the
// parser sees one.
TtvnParamStructure Row(const char* line) {
    TtvnParamStructure s;
    ParseParamSpec(QString::fromUtf8(line), false, s);
    return s;
}

// Ticks the row of the lookup table whose `field` holds `value`.
void Tick(TDataSet& table, const QString& field, const QString& value) {
    // A failed ASSERT leaves only this helper, not the test that called it. Without the check, the
    // edit below would tick whichever row happened to be current.
    ASSERT_TRUE(table.Locate(field, value)) << value.toStdString();
    // A dataset takes field values only between Edit and Post, and Post is what stores the tick in
    // the row.
    table.Edit();
    table.FieldByName(QStringLiteral("Include"))->SetAsBoolean(true);
    table.Post();
}

}  // namespace

// Adds a way to open the prompt in one call to the document, database and messages that
// PromptFixture provides.
class MpqParamsFormTest : public PromptFixture {
protected:
    // A shown prompt over the rows, for the document saved as `fileName`.
    std::unique_ptr<TfrmMpqParams> Prompt(std::vector<TtvnParamStructure> rows, const QString& fileName = QStringLiteral("Dues.mpq")) {
        // The file name is part of what remembered answers are kept under, so it is set before the
        // prompt exists. The rows and the database name follow construction but precede show(), so
        // that the shown prompt has them when its controls are needed.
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
    // Without "//M" the kind letter picks the control, and a missing or unlisted letter falls back
    // to a line edit. With "//M" a typed kind gets a grid and a choice list gets the lookup
    // control.
    const Case cases[] = {
        {"Name=Smith \\T", "QLineEdit"},      {"Rate=1.5 \\N", "QLineEdit"},   {"Count=10 \\I", "QSpinBox"},
        {"Paid=1/31/2024 \\D", "TMpqParamDateEdit"},  {"Month=5/31/2024 \\M", "TtvnDBPeriodSpin"},
        {"Periods=3 \\C", "TtvnDBPeriodSpin"}, {"Kind={A,B,C}", "QComboBox"},   {"Half=x \\H", "QLineEdit"},
        {"Odd=x \\Z", "QLineEdit"},           {"Plain=x", "QLineEdit"},        {"Names= \\T//M", "TMpqParamValueGrid"},
        {"Kinds={A,B,C}//M", "TtvnDBLookupComboDlg"},
    };
    std::vector<TtvnParamStructure> rows;
    for (const Case& c : cases)
        rows.push_back(Row(c.line));
    auto form = Prompt(rows);
    EXPECT_EQ(form->windowTitle(), QStringLiteral(" Filter Values"));
    // Checked with ASSERT because the loop below indexes the list. Control i belongs to row i and
    // so to case i.
    ASSERT_EQ(form->ComponentList().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_STREQ(form->ComponentList()[i]->metaObject()->className(), cases[i].className);
        // The box can be found from its control by name: "cb" followed by the control's object
        // name.
        EXPECT_EQ(form->CheckBoxList()[i]->objectName(), QStringLiteral("cb") + form->ComponentList()[i]->objectName());
    }
    // A numeric row is also a plain QLineEdit, so the class name alone cannot tell it from a text
    // row; the validator does.
    EXPECT_NE(qobject_cast<QLineEdit*>(form->ComponentList()[1])->validator(), nullptr) << "digits only";
    EXPECT_EQ(qobject_cast<QSpinBox*>(form->ComponentList()[2])->singleStep(), 10);
    EXPECT_EQ(qobject_cast<QTableWidget*>(form->ComponentList()[10])->rowCount(), 21);
    // The control name joins the letters of the caption and of the full path. "1st: date?" gives
    // "stdate" and "/r/Dues.mpq" gives "rDuesmpq", so the digit, the blank and the punctuation are
    // gone. As the folder counts too, files with the same name in different folders get different
    // control names.
    EXPECT_EQ(TfrmMpqParams::ControlNameFor(QStringLiteral("1st: date?"), QStringLiteral("/r/Dues.mpq")),
              QStringLiteral("stdaterDuesmpq"));
}

TEST_F(MpqParamsFormTest, AnswersAreReadFromEachKind) {
    // The rows cover four ways of reading a control: a period, ticked choices, grid cells and a
    // number. The choices are given as B, A, C so that a sorted list can be told from the order of
    // the spec.
    auto form = Prompt({Row("Month=5/15/2024 \\M"), Row("Kinds={B,A,C}//M"), Row("Names= \\T//M"), Row("Count=7 \\I")});
    auto* kinds = qobject_cast<TtvnDBLookupComboDlg*>(form->ComponentList()[1]);
    ASSERT_NE(kinds, nullptr);
    QStringList shown;
    // The handler must be in place before DropDown(), which stays inside the modal dialog until OK
    // is clicked.
    modal_dialogs::WhenModal<TtvnLookupDialog>([&shown](TtvnLookupDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Choose Value(s)"));
        TDataSet& choices = *dialog->Table();
        // The walk ends at Eof, which does no harm to the ticks, as Tick finds its row by value.
        for (choices.First(); !choices.Eof(); choices.Next())
            shown << choices.FieldByName(QStringLiteral("Choice"))->AsString();
        Tick(choices, QStringLiteral("Choice"), QStringLiteral("A"));
        Tick(choices, QStringLiteral("Choice"), QStringLiteral("C"));
        dialog->OKButton()->click();
    });
    kinds->DropDown();
    EXPECT_EQ(shown, QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})) << "ordered by choice";
    // The control shows the bare choices, while the row receives them quoted for an SQL list: A,C
    // becomes 'A','C'.
    EXPECT_EQ(kinds->Text(), QStringLiteral("A,C"));
    auto* grid = qobject_cast<QTableWidget*>(form->ComponentList()[2]);
    // The blanks around the name must be trimmed and its quote doubled. The second name goes into
    // row 3, so the empty rows between must add nothing to the list.
    grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral(" O'Brien ")));
    grid->setItem(3, 0, new QTableWidgetItem(QStringLiteral("Smith")));
    form->cmdOkClick();
    ASSERT_TRUE(form->IsOK) << LastMessage().toStdString();
    // A month is answered by its last day: 5/15/2024 lies in May, so the value is 5/31/2024.
    EXPECT_EQ(form->Rows[0].ParamValue, QStringLiteral("5/31/2024")) << "the period's end date";
    EXPECT_EQ(form->Rows[1].ParamValue, QStringLiteral("'A','C'"));
    EXPECT_EQ(form->Rows[2].ParamValue, QStringLiteral("'O''Brien','Smith'"));
    EXPECT_EQ(form->Rows[3].ParamValue, QStringLiteral("7"));
}

TEST_F(MpqParamsFormTest, BlankAnswersNeedShowAll) {
    // "//H" takes the "Show All" choice away: the box is disabled, and the refusal does not
    // mention it.
    TtvnParamStructure hidden = Row("Status= \\T//H");
    auto form = Prompt({Row("Name= \\T"), hidden});
    form->cmdOkClick();
    EXPECT_FALSE(form->IsOK);
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: The [Name] parameter cannot be blank unless you check \"Show All\"."));
    // Checking runs in row order and stops at the first refusal. Only when [Name] is settled by
    // its box does the message move on to [Status].
    form->CheckBoxList()[0]->setChecked(true);
    form->cmdOkClick();
    EXPECT_FALSE(form->IsOK);
    EXPECT_FALSE(form->CheckBoxList()[1]->isEnabled());
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: The [Status] parameter cannot be blank."));

    // Typing an answer means the filter applies: "Show All" goes.
    auto* edit = qobject_cast<QLineEdit*>(form->ComponentList()[0]);
    // Key events are sent instead of calling setText, so the edit behaves as it does when a user
    // types.
    QTest::keyClicks(edit, QStringLiteral("Sm"));
    EXPECT_FALSE(form->CheckBoxList()[0]->isChecked());

    // An answer that cannot stand for its kind is refused in the prompt.
    auto plain = Prompt({Row("When=soon \\X")});
    // The kind is changed only after the prompt is shown. The control was made for the letter X
    // and holds "soon" as text, which cmdOkClick then has to judge as a date.
    plain->Rows[0].ControlType = QStringLiteral("D");
    plain->cmdOkClick();
    EXPECT_FALSE(plain->IsOK);
    EXPECT_EQ(LastMessage(), QStringLiteral("The value \"soon\" cannot be used in a date field. Use a format like \"M/d/yyyy\"."));
}

TEST_F(MpqParamsFormTest, EachReportKeepsItsOwnPreviousAnswers) {
    // Runs one complete prompt for a file. The form is destroyed when the lambda returns, so a
    // later prompt can get the answer only from the store.
    const auto answer = [&](const QString& file, const QString& text) {
        auto form = Prompt({Row("Name=default \\T")}, file);
        qobject_cast<QLineEdit*>(form->ComponentList()[0])->setText(text);
        form->cmdOkClick();
        EXPECT_TRUE(form->IsOK);
    };
    answer(QStringLiteral("/reports/A.mpq"), QStringLiteral("Ann"));
    answer(QStringLiteral("/reports/B.mpq"), QStringLiteral("Bob"));
    // A is opened again after B has been answered. Had both shared one entry, "Bob" would show
    // here.
    auto a = Prompt({Row("Name=default \\T")}, QStringLiteral("/reports/A.mpq"));
    auto* edit = qobject_cast<QLineEdit*>(a->ComponentList()[0]);
    EXPECT_EQ(edit->text(), QStringLiteral("Ann")) << "the previous answer comes back";
    // The three buttons differ in their source: Reset takes the default from the spec, Previous
    // the remembered answer, and Clear leaves nothing.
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
        // The inner block destroys this form before the same rows are opened again below.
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
    // A grid cell that was never filled has no item at all, so null shows that the date was not
    // brought back.
    EXPECT_EQ(qobject_cast<QTableWidget*>(c->ComponentList()[1])->item(0, 0), nullptr);
}

TEST_F(MpqParamsFormTest, LookupsReadTheirTableOrFallBackToAnEdit) {
    // A lookup spec lists the table, the code column, the description column and an optional
    // condition, with the order after ";;". The first row leaves the condition empty, the second
    // names a column that does not exist, and the third has a semicolon in its table name.
    auto form = Prompt({Row("Employer={~QW_EMPLOYER,EMPLOYER_ID,NAME,,;;NAME}"),
                        Row("Broken={~QW_EMPLOYER,EMPLOYER_ID,NAME,NO_SUCH = 1}"),
                        Row("Sneaky={~QW_EMPLOYER;DELETE,EMPLOYER_ID,NAME}")});
    auto* combo = qobject_cast<QComboBox*>(form->ComponentList()[0]);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    combo->setCurrentIndex(combo->findText(QStringLiteral("Birch")));
    EXPECT_STREQ(form->ComponentList()[1]->metaObject()->className(), "QLineEdit");
    EXPECT_STREQ(form->ComponentList()[2]->metaObject()->className(), "QLineEdit");
    // One message for each of the two lookups that became edits. They come in row order, so the
    // front one belongs to [Broken].
    ASSERT_EQ(TDialogTestHook::Shown().size(), 2u);
    const QString broken = TDialogTestHook::Shown().front().text;
    EXPECT_TRUE(broken.startsWith(QStringLiteral("The filter lookup query is not configured correctly. \r\n\r\n\tError:\r\n")));
    // The message quotes the statement as it was built. This row gives no order of its own, so the
    // description column NAME is used.
    EXPECT_TRUE(broken.endsWith(QStringLiteral("\r\n\r\n\tSQL:\r\nSelect * From QW_EMPLOYER Where NO_SUCH = 1 Order by NAME")))
        << broken.toStdString();
    // A blank would be refused, so both edits are filled to let OK get as far as the first row.
    qobject_cast<QLineEdit*>(form->ComponentList()[1])->setText(QStringLiteral("x"));
    qobject_cast<QLineEdit*>(form->ComponentList()[2])->setText(QStringLiteral("y"));
    form->cmdOkClick();
    ASSERT_TRUE(form->IsOK) << LastMessage().toStdString();
    // The combo shows NAME, but the query compares EMPLOYER_ID: Birch has code 2.
    EXPECT_EQ(form->Rows[0].ParamValue, QStringLiteral("2")) << "the code of the chosen description";
}

TEST_F(MpqParamsFormTest, SeveralLookupValuesAreTickedInTheLookupDialog) {
    // Without condition or order the lookup reads the table; with either it shows a copy of the rows.
    const auto rows = [] {
        // Prompt takes the rows by value and moves them into the form, so each call here builds a
        // new, identical pair. The second prompt at the end depends on meeting the same specs.
        return std::vector<TtvnParamStructure>{Row("Employers={~QW_EMPLOYER,EMPLOYER_ID,NAME}//M"),
                                               Row("Ordered={~QW_EMPLOYER,EMPLOYER_ID,NAME,EMPLOYER_ID > 0,;;NAME}//M")};
    };
    auto form = Prompt(rows());
    auto* plain = qobject_cast<TtvnDBLookupComboDlg*>(form->ComponentList()[0]);
    auto* ordered = qobject_cast<TtvnDBLookupComboDlg*>(form->ComponentList()[1]);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(ordered, nullptr);
    // Each entry holds the column, a number, the heading and a flag, separated by tabs. The
    // description comes first and the code after it, with the column for ticking last.
    EXPECT_EQ(ordered->Selected(), QStringList({QStringLiteral("NAME\t35\tDescription\tF"), QStringLiteral("EMPLOYER_ID\t15\tCode\tF"),
                                                QStringLiteral("Include\t5\tInclude\tF")}));
    // Both ways of supplying the rows must act alike for the user, so the same steps run on each.
    for (TtvnDBLookupComboDlg* combo : {plain, ordered}) {
        modal_dialogs::WhenModal<TtvnLookupDialog>([](TtvnLookupDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Choose Value(s)"));
            Tick(*dialog->Table(), QStringLiteral("NAME"), QStringLiteral("Birch"));
            dialog->OKButton()->click();
        });
        combo->DropDown();
        EXPECT_EQ(combo->Text(), QStringLiteral("Birch")) << "the description is shown";
    }
    EXPECT_TRUE(plain->WeCreatedLookupTable());
    // Codes from this numeric column stand in the list without quotes, unlike the quoted choices
    // of a fixed list.
    EXPECT_EQ(plain->InParameter(), QStringLiteral("2"));

    // Clearing empties the choice and the "Show All" box; a blank then needs "Show All".
    form->CheckBoxList()[0]->setChecked(true);
    form->cmdClearClick();
    EXPECT_EQ(plain->Text(), QString());
    EXPECT_FALSE(form->CheckBoxList()[0]->isChecked());
    form->cmdOkClick();
    EXPECT_FALSE(form->IsOK);
    EXPECT_EQ(LastMessage(), QStringLiteral("Error: The [Employers] parameter cannot be blank unless you check \"Show All\"."));
    // The first lookup stays blank from here on and passes only through its box. The second gets a
    // real answer, so one OK covers both outcomes.
    form->CheckBoxList()[0]->setChecked(true);
    modal_dialogs::WhenModal<TtvnLookupDialog>([](TtvnLookupDialog* dialog) {
        // Birch is ticked before Acme, yet the results read "1,2" and "Acme,Birch". The list
        // follows the rows of the table and not the order of ticking.
        Tick(*dialog->Table(), QStringLiteral("NAME"), QStringLiteral("Birch"));
        Tick(*dialog->Table(), QStringLiteral("NAME"), QStringLiteral("Acme"));
        dialog->OKButton()->click();
    });
    ordered->DropDown();
    form->cmdOkClick();
    ASSERT_TRUE(form->IsOK) << LastMessage().toStdString();
    EXPECT_TRUE(form->Rows[0].ShowAll);
    EXPECT_EQ(form->Rows[1].ParamValue, QStringLiteral("1,2")) << "the IN list of the ticked codes";
    // Destroys the first prompt, so that what the next one shows comes from the store.
    form.reset();

    // The ticks come back on the next run.
    auto again = Prompt(rows());
    auto* remembered = qobject_cast<TtvnDBLookupComboDlg*>(again->ComponentList()[1]);
    EXPECT_EQ(remembered->Text(), QStringLiteral("Acme,Birch"));
    EXPECT_EQ(remembered->InParameter(), QStringLiteral("1,2"));
    // The "Show All" state is remembered as well as the values.
    EXPECT_TRUE(again->CheckBoxList()[0]->isChecked());
}

TEST_F(MpqParamsFormTest, ALookupWhoseRowsCannotBeCopiedAsksForOneValueInTheQueryToo) {
    // The server reads this order; the copy cannot, as it names no column of the rows.
    TmpqQueryValue& employer = Value(Add("Employer"), "NAME", "Employer");
    // The query's filter carries the same question as the prompt row: the name in brackets, then
    // the spec. The returned index is kept to read the filter text again after the prompt has
    // opened.
    const int broken = employer.AddFilter(1, mpqFilterEqual, QStringLiteral("[Broken]{~QW_EMPLOYER,EMPLOYER_ID,NAME,,;;NAME desc}//M|"), false);
    const int other = employer.AddFilter(2, mpqFilterEqual, QStringLiteral("[Other]{A,B}//M|"), false);
    auto form = Prompt({Row("Broken={~QW_EMPLOYER,EMPLOYER_ID,NAME,,;;NAME desc}//M"), Row("Other={A,B}//M")});
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("The filter lookup query is not configured correctly. \r\n\r\n\tError:\r\n")));
    // The condition is empty, so the quoted statement has no Where part and goes straight to the
    // order.
    EXPECT_TRUE(LastMessage().endsWith(QStringLiteral("\r\n\r\n\tSQL:\r\nSelect * From QW_EMPLOYER Order By NAME desc")))
        << LastMessage().toStdString();
    auto* single = qobject_cast<QComboBox*>(form->ComponentList()[0]);
    ASSERT_NE(single, nullptr) << "a single-value lookup instead";
    // The single-value lookup can still load its rows in this order, so the fallback offers all
    // three employers.
    EXPECT_EQ(single->count(), 3);
    // The prompt now asks for one value, so the row's flag is cleared and "//M" is removed from
    // the matching filter. Were the filter left alone, the query would still expect a list. The
    // second filter shows that only the question that failed is changed.
    EXPECT_FALSE(form->Rows[0].MultipleChoices);
    EXPECT_EQ(employer.Filter(broken)->Filter(), QStringLiteral("[Broken]{~QW_EMPLOYER,EMPLOYER_ID,NAME,,;;NAME desc}|"));
    EXPECT_EQ(employer.Filter(other)->Filter(), QStringLiteral("[Other]{A,B}//M|")) << "other questions keep theirs";
    single->setCurrentIndex(single->findText(QStringLiteral("Acme")));
    // [Other] is left blank, so without its box OK would be refused before the first answer could
    // be checked.
    form->CheckBoxList()[1]->setChecked(true);
    form->cmdOkClick();
    ASSERT_TRUE(form->IsOK) << LastMessage().toStdString();
    EXPECT_EQ(form->Rows[0].ParamValue, QStringLiteral("1"));
}

TEST_F(MpqParamsFormTest, RememberedGridValuesSurviveTheIniFile) {
    // The master store keeps the answers in an INI file: commas, quotes and blanks inside values come
    // back as typed.
    MasterProperties().Active = true;
    // The store is switched on and pointed at the scratch folder before the first prompt is
    // answered, so the answers go where the directory check below looks.
    MasterProperties().NetworkIniFilePath = scratch_.path() + QStringLiteral("/ini");
    // Each value holds something that a list of remembered values could itself use as a separator
    // or quote.
    const QStringList typed = {QStringLiteral("Smith, Jones"), QStringLiteral("O'Brien"), QStringLiteral("'quoted'"),
                               QStringLiteral("a,'b'")};
    const auto rows = [] { return std::vector<TtvnParamStructure>{Row("Names= \\T//M"), Row("Rates= \\N//M")}; };
    {
        auto form = Prompt(rows(), QStringLiteral("/reports/Ini.mpq"));
        auto* names = qobject_cast<QTableWidget*>(form->ComponentList()[0]);
        for (int i = 0; i < typed.size(); ++i)
            names->setItem(i, 0, new QTableWidgetItem(typed.at(i)));
        auto* rates = qobject_cast<QTableWidget*>(form->ComponentList()[1]);
        rates->setItem(0, 0, new QTableWidgetItem(QStringLiteral("1.5")));
        rates->setItem(1, 0, new QTableWidgetItem(QStringLiteral("20")));
        form->cmdOkClick();
        ASSERT_TRUE(form->IsOK) << LastMessage().toStdString();
        // Each value is wrapped in quotes and its inner quotes are doubled. 'quoted' becomes
        // '''quoted''' and a,'b' becomes 'a,''b'''. The comma in "Smith, Jones" stays inside its
        // quotes.
        EXPECT_EQ(form->Rows[0].ParamValue, QStringLiteral("'Smith, Jones','O''Brien','''quoted''','a,''b'''"));
    }
    // Shows that a file was really written, so the values read below are not merely left over in
    // some other store.
    ASSERT_FALSE(QDir(scratch_.path() + QStringLiteral("/ini")).entryList(QDir::Files).isEmpty()) << "kept in the INI file";
    auto form = Prompt(rows(), QStringLiteral("/reports/Ini.mpq"));
    auto* names = qobject_cast<QTableWidget*>(form->ComponentList()[0]);
    for (int i = 0; i < typed.size(); ++i) {
        ASSERT_NE(names->item(i, 0), nullptr) << i;
        EXPECT_EQ(names->item(i, 0)->text(), typed.at(i));
    }
    // There must be no item after the last typed value. Splitting "Smith, Jones" at its comma
    // would have filled one more row.
    EXPECT_EQ(names->item(int(typed.size()), 0), nullptr);
    auto* rates = qobject_cast<QTableWidget*>(form->ComponentList()[1]);
    ASSERT_NE(rates->item(1, 0), nullptr);
    EXPECT_EQ(rates->item(0, 0)->text(), QStringLiteral("1.5"));
    EXPECT_EQ(rates->item(1, 0)->text(), QStringLiteral("20"));
}
