// The data-aware edits take no more characters than their fields hold: a paste or a key that goes
// past the field's size is refused with a message naming the field, and neither the edit nor the field
// is cut. An error that still comes out of an edit's handler is shown, and the program goes on.
#include "components/edits/DBPictureEdit.h"
#include "components/edits/tvnCustomEdit.h"
#include "components/edits/tvnDBPhoneEdit.h"
#include "components/edits/tvnDBPostalEdit.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include "support/EditKeys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <ostream>

namespace {

// One stored record whose string columns have known sizes: the tests lean on 20 for LAST_NAME, 10
// for ZIP and 30 for DISPLAY, the fields that the expected messages name.
struct LimitedRecord {
    LimitedRecord() {
        auto& defs = data.FieldDefs();
        defs.Add(QStringLiteral("LAST_NAME"), TFieldType::ftString, 20);
        defs.Add(QStringLiteral("ZIP"), TFieldType::ftString, 10);
        defs.Add(QStringLiteral("PLUS4"), TFieldType::ftString, 4);
        defs.Add(QStringLiteral("AREA"), TFieldType::ftString, 3);
        defs.Add(QStringLiteral("PREFIX"), TFieldType::ftString, 3);
        defs.Add(QStringLiteral("BODY"), TFieldType::ftString, 4);
        defs.Add(QStringLiteral("EXT"), TFieldType::ftString, 5);
        defs.Add(QStringLiteral("DISPLAY"), TFieldType::ftString, 30);
        data.CreateDataSet();
        // The labels differ from the column names, so a message quoting 'Last Name' shows that it
        // was built from the display label and not from LAST_NAME.
        data.FieldByName(QStringLiteral("LAST_NAME"))->SetDisplayLabel(QStringLiteral("Last Name"));
        data.FieldByName(QStringLiteral("ZIP"))->SetDisplayLabel(QStringLiteral("Zip Code"));
        data.FieldByName(QStringLiteral("DISPLAY"))->SetDisplayLabel(QStringLiteral("Phone"));
        // Append and Post leave one blank row in browse state. An edit bound to it therefore
        // starts from a record that is not yet being edited.
        data.Append();
        data.Post();
        source.SetDataSet(&data);
    }
    // The data set is declared before the source that points to it, so the source is destroyed
    // first and does not outlive its target.
    TClientDataSet data;
    TDataSource source;
};

struct LimitCase {
    // Serves twice: as the suffix of the generated test name and as the text of a failure report.
    const char* name;
    // Makes the edit over the record; the label its message must name.
    std::function<std::unique_ptr<TPictureMaskEdit>(LimitedRecord&)> make;
    const char* label;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LimitCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

// Fits an edit that binds to one column through SetDataSource and SetDataField. The result is
// handed back as the common base, so the same test bodies can drive every kind of edit.
template <class Edit>
std::unique_ptr<TPictureMaskEdit> BoundEdit(LimitedRecord& rec) {
    auto edit = std::make_unique<Edit>();
    edit->SetDataSource(&rec.source);
    edit->SetDataField(QStringLiteral("LAST_NAME"));
    return edit;
}

const LimitCase kCases[] = {
    {"PictureEdit", BoundEdit<TDBPictureEdit>, "Last Name"},
    {"CustomEdit", BoundEdit<TtvnCustomEdit>, "Last Name"},
    {"PhoneMaskEdit",
     [](LimitedRecord& rec) -> std::unique_ptr<TPictureMaskEdit> {
         auto edit = std::make_unique<TtvnDBPhoneMaskEdit>();
         edit->SetDataSource(&rec.source);
         edit->SetDataField(QStringLiteral("LAST_NAME"));
         // With automatic masking off the edit puts no phone mask of its own over LAST_NAME, so
         // the paste is measured against that column's 20 characters.
         edit->SetAutoMaskEnabled(false);
         return edit;
     },
     "Last Name"},
    {"PostalEdit",
     [](LimitedRecord& rec) -> std::unique_ptr<TPictureMaskEdit> {
         auto edit = std::make_unique<TtvnDBPostalEdit>();
         edit->SetDataFieldPostalCode(QStringLiteral("ZIP"));
         edit->SetDataFieldPlusFour(QStringLiteral("PLUS4"));
         edit->SetPostalCodeMode(pmCanada);
         // The source comes last here, after the field names and the mode, so the edit is fully
         // described by the time it meets the record.
         edit->SetDataSource(&rec.source);
         return edit;
     },
     "Zip Code"},
    {"PhoneEdit",
     [](LimitedRecord& rec) -> std::unique_ptr<TPictureMaskEdit> {
         auto edit = std::make_unique<TtvnDBPhoneEdit>();
         edit->SetDataFieldAreaCode(QStringLiteral("AREA"));
         edit->SetDataFieldPrefix(QStringLiteral("PREFIX"));
         edit->SetDataFieldBody(QStringLiteral("BODY"));
         edit->SetDataFieldExtension(QStringLiteral("EXT"));
         // This edit spreads over five columns, but its refusal must name the display one. Of the
         // five, DISPLAY alone was given a label, "Phone".
         edit->SetDataFieldDisplay(QStringLiteral("DISPLAY"));
         edit->SetUseExtension(true);
         edit->SetDataSource(&rec.source);
         edit->SetDisplayDataSource(&rec.source);
         return edit;
     },
     "Phone"},
};

// GoogleTest builds a new fixture for each case, so queued answers and field values do not carry
// over. The edit is a local of the test body and is destroyed before the record it is bound to.
class EditLengthLimit : public ::testing::TestWithParam<LimitCase> {
protected:
    TDialogTestScope dialogs;
    LimitedRecord rec;
};

// Takes the text of all fields in column order, so two snapshots can be compared with one ==. A
// value that strayed into a neighbouring column would show up as well.
std::vector<QString> FieldValues(TDataSet& data) {
    std::vector<QString> values;
    for (int i = 0; i < data.FieldCount(); ++i)
        values.push_back(data.Fields()[i]->Text());
    return values;
}

}  // namespace

// The message every refusal gives: the field's label, the length tried and the limit.
bool NamesField(const TDialogRequest& shown, const char* label) {
    return shown.type == mtError && shown.text.contains(QStringLiteral("'%1'").arg(QString::fromUtf8(label))) &&
           shown.text.contains(QStringLiteral("too long"));
}

TEST_P(EditLengthLimit, LongPasteIsRefusedWithTheFieldsNameAndNothingIsCut) {
    auto edit = GetParam().make(rec);
    edit->show();
    const std::vector<QString> before = FieldValues(rec.data);
    // The answer must be queued before the paste, because the message box opens while the key is
    // still being handled and nobody is there to close it.
    TDialogTestHook::Push(mrOk);
    // 10000 characters exceed every column of the record, the largest being 30, so no case can
    // take the paste.
    QGuiApplication::clipboard()->setText(QString(10000, u'7'));
    PressKey(edit.get(), Qt::Key_V, QString(), Qt::ControlModifier);
    // Leaving the edit is the moment its text would be written. The count of one below therefore
    // also shows that leaving adds no second message.
    LeaveEdit(edit.get());
    // This has to be an ASSERT, since the next line indexes the first entry.
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(NamesField(TDialogTestHook::Shown()[0], GetParam().label)) << TDialogTestHook::Shown()[0].text.toStdString();
    EXPECT_TRUE(edit->text().isEmpty()) << edit->text().size();
    // The refused paste may have put the data set into edit state. Posting then lets a half-made
    // change reach the record, where the comparison with the snapshot would find it.
    if (rec.data.State() != dsBrowse)
        rec.data.Post();
    EXPECT_EQ(FieldValues(rec.data), before);
}

TEST_P(EditLengthLimit, PasteThatFitsIsTakenWhole) {
    auto edit = GetParam().make(rec);
    edit->show();
    // Three characters fit the smallest field that a case names, ZIP with 10. No answer is queued
    // because no message box is expected.
    QGuiApplication::clipboard()->setText(QStringLiteral("123"));
    PressKey(edit.get(), Qt::Key_V, QString(), Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("123"));
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
}

// GoogleTest accepts only letters, digits and underscores in these suffixes and wants them unique,
// so a new entry in kCases needs a name that keeps to both.
INSTANTIATE_TEST_SUITE_P(DataAwareEdits, EditLengthLimit, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditLengthLimitTyping, KeyPastTheFieldSizeIsRefusedWithAWord) {
    TDialogTestScope dialogs;
    LimitedRecord rec;
    TDBPictureEdit edit;
    edit.SetDataSource(&rec.source);
    edit.SetDataField(QStringLiteral("LAST_NAME"));
    edit.show();
    // Twenty characters fill LAST_NAME exactly. The limit is inclusive, so there must be no
    // message yet; the 21st key is the first one refused.
    TypeKeys(&edit, QString(20, u'a'));
    EXPECT_TRUE(TDialogTestHook::Shown().empty());
    // Queued only after the check that nothing was shown, so this answer belongs to the refusal of
    // the extra key.
    TDialogTestHook::Push(mrOk);
    TypeKeys(&edit, QStringLiteral("b"));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(NamesField(TDialogTestHook::Shown()[0], "Last Name"));
    EXPECT_EQ(edit.text(), QString(20, u'a'));
    // Leaving writes the 20 characters that were accepted, which shows that the refusal did not
    // cost the edit its earlier text.
    LeaveEdit(&edit);
    EXPECT_EQ(rec.data.FieldByName(QStringLiteral("LAST_NAME"))->Text(), QString(20, u'a'));
}

// A handler that throws all the same (here a text put in by the program, longer than the field) does
// not end the program: the application shows the error and delivers the next event.
TEST(UnhandledHandlerError, IsShownAndTheProgramGoesOn) {
    TDialogTestScope dialogs;
    LimitedRecord rec;
    TDBPictureEdit edit;
    edit.SetDataSource(&rec.source);
    edit.SetDataField(QStringLiteral("LAST_NAME"));
    edit.show();
    // A real key comes first, so the edit is in the middle of a change when the program replaces
    // its text.
    TypeKeys(&edit, QStringLiteral("a"));
    // setText does not go through the key and paste path that refuses long input, so 10000
    // characters stand in the edit until leaving tries to write them to a field of 20.
    edit.setText(QString(10000, u'x'));
    TDialogTestHook::Push(mrOk);
    // The error has to be caught where the application delivers the event. If it came through to
    // this call, the macro would fail the test.
    EXPECT_NO_THROW(LeaveEdit(&edit));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(NamesField(TDialogTestHook::Shown()[0], "Last Name"));
    // The failed write stores nothing at all, not the first 20 characters.
    EXPECT_EQ(rec.data.FieldByName(QStringLiteral("LAST_NAME"))->Text(), QString());
    // The second round uses the same edit with a text that fits. It shows that the edit stayed
    // bound and can still write after the error, and no further answer is queued for it.
    edit.setText(QStringLiteral("Ortiz"));
    LeaveEdit(&edit);
    EXPECT_EQ(rec.data.FieldByName(QStringLiteral("LAST_NAME"))->Text(), QStringLiteral("Ortiz"));
}
