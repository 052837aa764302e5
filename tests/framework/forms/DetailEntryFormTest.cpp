// The detail-entry and process-entry base forms: the query section keeps a record from naming both
// a query file and custom SQL, asks before closing on a doubtful choice, and the reminder section
// shows its schedule only for a reminder or an automatic run.
#include "framework/forms/DetailEntry.h"
#include "framework/forms/ProcessEntry.h"
#include "framework/controls/RadioGroup.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An engine whose SQL is the query file's text as it stands; the designer is never opened.
class FileTextEngine : public IQueryBuilderEngine {
public:
    explicit FileTextEngine(TtvnQueryBuilder& builder) : builder_(builder) {}
    bool Activate(const QString&) override { return false; }
    bool MakeAndSaveQuery(const QString&) override { return false; }
    QString GetSQLText() override {
        QFile f(builder_.SQLFileName());
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("unreadable");
        return QString::fromUtf8(f.readAll());
    }
    void GetSQLStrings(QStringList& lines) override { lines << GetSQLText(); }
    bool TestQuerySQL() override { return true; }

private:
    TtvnQueryBuilder& builder_;
};

class DetailEntryFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        record_.FieldDefs().Add(QStringLiteral("NAME"), TFieldType::ftString, 20);
        record_.FieldDefs().Add(QStringLiteral("QUERY_FILE"), TFieldType::ftString, 200);
        record_.FieldDefs().Add(QStringLiteral("CUSTOM_SQL"), TFieldType::ftMemo);
        record_.CreateDataSet();
        TtvnQueryBuilder::SetEngineFactory([](TtvnQueryBuilder& builder) { return std::make_unique<FileTextEngine>(builder); });
    }
    void TearDown() override {
        delete form_.data();
        TtvnQueryBuilder::SetEngineFactory({});
    }
    void AddRecord(const QVariant& file, const QVariant& sql) {
        record_.Append();
        record_.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Reminder"));
        record_.FieldByName(QStringLiteral("QUERY_FILE"))->SetValue(file);
        record_.FieldByName(QStringLiteral("CUSTOM_SQL"))->SetValue(sql);
        record_.Post();
    }
    template <class T = TDetailEntryForm>
    T* ShowForm() {
        auto* form = new T();
        form_ = form;
        form->DetailEditSource().SetDataSet(&record_);
        form->QueryFileFieldName = QStringLiteral("QUERY_FILE");
        form->CustomQueryFieldName = QStringLiteral("CUSTOM_SQL");
        form->DBText1FieldName = QStringLiteral("NAME");
        form->QueryBuilder.QueryFolder = dir_.path();
        form->QueryGroup()->setVisible(true);
        form->show();
        return form;
    }
    void WriteQueryFile(const QString& name, const QByteArray& sql) {
        QFile f(dir_.path() + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sql);
    }
    QVariant Value(const char* field) { return record_.FieldByName(QString::fromLatin1(field))->Value(); }
    void ChooseSource(TDetailEntryForm* form, int index) {
        form->QuerySourceGroup()->SetItemIndex(index);
        form->QuerySourceGroupClick();
    }

    QTemporaryDir dir_;
    TClientDataSet record_;
    QPointer<TDetailEntryForm> form_;
    TDialogTestScope dialogs_;
};

TEST_F(DetailEntryFormTest, ShowPicksTheSourceFromTheRecord) {
    AddRecord(QVariant(), QStringLiteral("select 1 from rdb$database"));
    TDetailEntryForm* form = ShowForm();
    EXPECT_EQ(form->QueryDirectory, dir_.path() + u'/');
    EXPECT_EQ(form->DBText1()->text(), QStringLiteral("Reminder"));
    EXPECT_EQ(form->QuerySourceGroup()->ItemIndex(), TDetailEntryForm::qsCustom);
    EXPECT_TRUE(form->CustomQueryMemo()->isVisibleTo(form));
    EXPECT_FALSE(form->BrowseQueryButton()->isEnabled());
    EXPECT_EQ(form->CustomQueryMemo()->toPlainText(), QStringLiteral("select 1 from rdb$database"));
}

TEST_F(DetailEntryFormTest, SwitchingToCustomCopiesAnExistingFilesSqlAndClearsTheFileName) {
    WriteQueryFile(QStringLiteral("members.mpq"), "select * from MEMBER");
    AddRecord(QStringLiteral("members.mpq"), QVariant());
    TDetailEntryForm* form = ShowForm();
    EXPECT_EQ(form->QuerySourceGroup()->ItemIndex(), TDetailEntryForm::qsQueryBuilder);
    EXPECT_FALSE(form->CustomQueryMemo()->isVisibleTo(form));
    ChooseSource(form, TDetailEntryForm::qsCustom);
    EXPECT_EQ(Value("CUSTOM_SQL").toString(), QStringLiteral("select * from MEMBER"));
    EXPECT_TRUE(record_.FieldByName(QStringLiteral("QUERY_FILE"))->IsNull());
    EXPECT_TRUE(form->CustomQueryMemo()->isVisibleTo(form));
}

TEST_F(DetailEntryFormTest, SwitchingToCustomWithAMissingFileOnlyClearsTheFileName) {
    AddRecord(QStringLiteral("gone.mpq"), QVariant());
    TDetailEntryForm* form = ShowForm();
    ChooseSource(form, TDetailEntryForm::qsCustom);
    EXPECT_TRUE(record_.FieldByName(QStringLiteral("QUERY_FILE"))->IsNull());
    EXPECT_TRUE(record_.FieldByName(QStringLiteral("CUSTOM_SQL"))->AsString().isEmpty());
}

TEST_F(DetailEntryFormTest, ClosingOnAMissingQueryFileAsksAndCancelKeepsTheForm) {
    AddRecord(QString(), QVariant());
    TDetailEntryForm* form = ShowForm();
    TDialogTestHook::Push(mrCancel);
    form->BitBtn2()->click();
    ASSERT_FALSE(form_.isNull());
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_EQ(TDialogTestHook::Shown()[0].text,
              QStringLiteral("You have specified a query file that does not exist. Close this form anyway?"));
    // the Close button works once; a second close goes through Cancel's route
    form->BitBtn2()->click();
    EXPECT_EQ(TDialogTestHook::Shown().size(), 1u);
    TDialogTestHook::Push(mrYes);
    EXPECT_TRUE(form->close());
}

TEST_F(DetailEntryFormTest, CustomModeAnswersDecideAboutALeftoverFileName) {
    struct Case {
        QVariant file;
        TModalResult answer;  // mrNone: no question expected
        bool closes;
        bool fileCleared;
    };
    const Case cases[] = {
        {QStringLiteral("old.mpq"), mrYes, true, true},
        {QStringLiteral("old.mpq"), mrNo, true, false},
        {QStringLiteral("old.mpq"), mrCancel, false, false},
        {QString(QLatin1String("")), mrNone, true, true},  // empty but not null: cleared without asking
    };
    for (const Case& c : cases) {
        record_.EmptyDataSet();
        AddRecord(c.file, QStringLiteral("select 1 from rdb$database"));
        // the record stays in custom mode: the file survives because the custom text is there
        TDetailEntryForm* form = ShowForm();
        if (c.answer != mrNone)
            TDialogTestHook::Push(c.answer);
        const size_t before = TDialogTestHook::Shown().size();
        EXPECT_EQ(form->close(), c.closes);
        EXPECT_EQ(TDialogTestHook::Shown().size() - before, c.answer == mrNone ? 0u : 1u);
        EXPECT_EQ(record_.FieldByName(QStringLiteral("QUERY_FILE"))->IsNull(), c.fileCleared);
        delete form_.data();
    }
}

TEST_F(DetailEntryFormTest, CancelDropsThePendingEdit) {
    AddRecord(QString(), QStringLiteral("select 1 from rdb$database"));
    TDetailEntryForm* form = ShowForm();
    record_.Edit();
    record_.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Changed"));
    TDialogTestHook::Push(mrYes);  // whatever the query check asks
    form->BitBtn1()->click();
    EXPECT_EQ(Value("NAME").toString(), QStringLiteral("Reminder"));
}

TEST_F(DetailEntryFormTest, ReminderScheduleShowsOnlyForRemindersAndAutomaticRuns) {
    AddRecord(QString(), QVariant());
    auto* form = ShowForm<TProcessEntryForm>();
    for (const auto& [code, shown] : {std::pair{"R", true}, std::pair{"A", true}, std::pair{"N", false}}) {
        form->SetReminderMethod(QString::fromLatin1(code));
        EXPECT_EQ(form->ReminderFrequencyPanel()->isVisibleTo(form), shown) << code;
    }
    EXPECT_EQ(form->ReminderFrequencyCombo()->count(), 6);
    EXPECT_TRUE(form->ReminderDayCombo()->isEditable());
}

}  // namespace
