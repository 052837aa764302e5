// Mapping a query's table and field names back onto a data model that no longer has them, and the
// check of SQL generation that asks for it.
#include "QueryFixture.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/sql/DataModelSync.h"

#include <gtest/gtest.h>

namespace {

// The query holds one value from each of two model tables. A test then renames a table or field in
// the model, so the query is left holding names the model can no longer match.
class DataModelSyncTest : public QueryFixture {
protected:
    void SetUp() override {
        QueryFixture::SetUp();
        // Each message is answered with mrOk at once, so a failing build does not wait for a user.
        // Its text can still be read back through TDialogTestHook::Shown().
        TDialogTestHook::SetHandler([](const TDialogRequest&) { return std::optional<TDialogAnswer>(TDialogAnswer{mrOk, {}}); });
        member_ = Add("Member");
        dues_ = Add("Dues");
        Value(member_, "LAST_NAME", "Last Name");
        Value(dues_, "AMOUNT", "Amount");
    }
    // Takes the name the model uses at that moment. Look a table up before renaming it, because
    // the old name no longer finds it afterwards.
    int ModelIndex(const char* alias) { return model_.GetTableAliasIndex(QString::fromLatin1(alias)); }
    // Gives an empty string when nothing has been shown, since calling back() on an empty list is
    // undefined.
    QString LastMessage() const {
        return TDialogTestHook::Shown().empty() ? QString() : TDialogTestHook::Shown().back().text;
    }
    // These are the query's own aliases as returned by Add, such as Member_1 and Dues_1, not the
    // model's names.
    QString member_, dues_;
    TDialogTestScope dialogs_;
};

TEST_F(DataModelSyncTest, UnmatchedTablesAreListedOnceAndMappedToModelTables) {
    // The query now has two tables on Dues, so the single row expected below shows that rows are
    // gathered by model name and not by query table.
    const QString second = Add("Dues");  // a second table on the same model table
    ASSERT_TRUE(model_.RenameTable(ModelIndex("Dues"), QStringLiteral("Payments")));
    TmpqSyncRequest request = UnmatchedTables(Step(), model_);
    ASSERT_EQ(request.Rows.size(), 1u) << "one row per name, however many tables use it";
    EXPECT_EQ(request.Rows[0].Name, QStringLiteral("Dues"));
    // The choices follow the model's table order. A rename keeps the table's place, so Payments
    // stands second, where Dues was.
    EXPECT_EQ(request.Choices(0), (QStringList{QStringLiteral("Member"), QStringLiteral("Payments"), QStringLiteral("Employer")}));

    struct Case {
        const char* replacement;
        bool applied;
        const char* unassigned;
    };
    // The cases share one request and one query, so the accepted name has to come last: once it is
    // applied, no unmatched table is left to test a refusal on.
    for (const Case& c : {Case{"", false, "Error: The new name for [Dues] has not been assigned"},
                          Case{"Nowhere", false, ""}, Case{"payments", true, ""}}) {
        SCOPED_TRACE(c.replacement);
        request.Rows[0].Replacement = QString::fromLatin1(c.replacement);
        // "Nowhere" counts as assigned, so Unassigned returns nothing for it, yet ApplySync still
        // refuses it because the model has no such table. The two checks are separate.
        EXPECT_EQ(request.Unassigned(), QString::fromLatin1(c.unassigned));
        EXPECT_EQ(ApplySync(Step(), request), c.applied);
        EXPECT_EQ(UnmatchedTables(Step(), model_).Rows.empty(), c.applied) << "nothing changes when refused";
    }
    // The lower-case "payments" matches the model's Payments, and the query keeps the spelling
    // that was given. Reading it from the second table shows that one answer reaches every table
    // that used the old name.
    EXPECT_EQ(Step().TableByAlias(second)->TableName(), QStringLiteral("payments"));
    EXPECT_EQ(Step().TableByAlias(dues_)->TableAlias(), dues_) << "the query's own alias stays";
}

TEST_F(DataModelSyncTest, FieldRowsOfferTheFieldsOfTheirTableAndSetTheExpression) {
    const int table = ModelIndex("Member");
    // The index is taken while LAST_NAME is still the alias; RenameField below needs an index, not
    // a name.
    const int field = model_.Table(table)->GetFieldAliasIndex(QStringLiteral("LAST_NAME"));
    ASSERT_TRUE(model_.RenameField(table, field, QStringLiteral("SURNAME")));
    TmpqSyncRequest request = UnmatchedFields(Step(), model_);
    ASSERT_EQ(request.Rows.size(), 1u);
    const TmpqSyncRow& row = request.Rows[0];
    // A field row is named by the query's table alias and the old field name, here
    // Member_1.LAST_NAME, so the same field in two query tables could be told apart.
    EXPECT_EQ(row.Name, member_ + QStringLiteral(".LAST_NAME"));
    EXPECT_EQ(row.TableAlias, member_);
    EXPECT_EQ(row.ValueAlias, QStringLiteral("Last Name"));
    const QStringList choices = request.Choices(0);
    EXPECT_TRUE(choices.contains(QStringLiteral("SURNAME")) && choices.contains(QStringLiteral("FIRST_NAME")));
    EXPECT_FALSE(choices.contains(QStringLiteral("AMOUNT"))) << "only the row's own table";
    // AMOUNT exists in the model, but under Dues. The refusal shows that a replacement is looked
    // up in the row's own table and not in the whole model.
    request.Rows[0].Replacement = QStringLiteral("AMOUNT");
    EXPECT_FALSE(ApplySync(Step(), request)) << "a field of another table";
    request.Rows[0].Replacement = QStringLiteral("SURNAME");
    ASSERT_TRUE(ApplySync(Step(), request));
    EXPECT_EQ(Step().Value(0)->Expression, QStringLiteral("SURNAME"));
}

TEST_F(DataModelSyncTest, BuildingAsksForTheMissingNamesAndBuildsWithTheAnswers) {
    ASSERT_TRUE(model_.RenameTable(ModelIndex("Dues"), QStringLiteral("Payments")));
    // One way a build can meet a missing table: display goes into DisplayParams, hooked decides
    // whether AskSync is set, and a null message means no new dialog may appear.
    struct Case {
        bool display;
        bool hooked;
        const char* answer;  // nullptr: cancelled
        bool built;
        const char* message;
    };
    // Without a hook the build fails with a message. With a hook that returns false it stops
    // silently, as a cancel. With "Payments" it goes through. The successful case must be last
    // because it repairs the query the others need broken.
    for (const Case& c : {Case{false, false, nullptr, false, "Error: The [Dues] table is not in the data model"},
                          Case{true, true, nullptr, false, nullptr}, Case{true, true, "Payments", true, nullptr}}) {
        // The answer may be null, and the trace needs a real string.
        SCOPED_TRACE(c.answer ? c.answer : "none");
        document_->DisplayParams = c.display;
        int asked = 0;
        // Clears the callback of the previous case, so a case without a hook really runs without
        // one.
        document_->AskSync = nullptr;
        if (c.hooked)
            document_->AskSync = [&](TmpqPowerQuery&, TmpqSyncRequest& request) {
                ++asked;
                EXPECT_EQ(request.Mode, TmpqSyncMode::Tables);
                if (!c.answer)
                    return false;
                request.Rows[0].Replacement = QString::fromLatin1(c.answer);
                return true;
            };
        // Messages from earlier cases stay in the list, so silence is judged by an unchanged count
        // and not by an empty list.
        const size_t shown = TDialogTestHook::Shown().size();
        // A marker text: if it is still there after a refused build, the statement was not
        // touched.
        document_->SQL = QStringList{QStringLiteral("before")};
        EXPECT_EQ(document_->BuildQuery(), c.built);
        EXPECT_EQ(asked, c.hooked ? 1 : 0);
        if (c.message)
            EXPECT_EQ(LastMessage(), QString::fromLatin1(c.message));
        else
            EXPECT_EQ(TDialogTestHook::Shown().size(), shown) << LastMessage().toStdString();
        if (!c.built)
            EXPECT_EQ(document_->SQL, QStringList{QStringLiteral("before")}) << "the statement stays until the checks pass";
    }
    // The statement uses the database's table name, QW_DUES, although the model now calls the
    // table Payments.
    EXPECT_TRUE(document_->SQL.join(u'\n').contains(QStringLiteral("QW_DUES"))) << document_->SQL.join(u'\n').toStdString();

    // Then a field gone from the model: asked in field mode, and the statement names the new field.
    const int table = ModelIndex("Member");
    ASSERT_TRUE(model_.RenameField(table, model_.Table(table)->GetFieldAliasIndex(QStringLiteral("LAST_NAME")),
                                   QStringLiteral("SURNAME")));
    // Replaces the loop's callback, which captured the loop's locals by reference and must not be
    // called once the loop is over.
    document_->AskSync = [](TmpqPowerQuery&, TmpqSyncRequest& request) {
        EXPECT_EQ(request.Mode, TmpqSyncMode::Fields);
        request.Rows[0].Replacement = QStringLiteral("SURNAME");
        return true;
    };
    ASSERT_TRUE(document_->BuildQuery()) << LastMessage().toStdString();
    EXPECT_TRUE(document_->SQL.join(u'\n').contains(member_ + QStringLiteral(".LAST_NAME"))) << "SURNAME is the field LAST_NAME";
}

}  // namespace
