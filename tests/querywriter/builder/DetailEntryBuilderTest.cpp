// A detail-entry screen works through the writer's query builder: switching a record from its query
// file to custom SQL copies the SQL the builder builds from the file, and Edit and New say that the
// query designer is not in this build yet.
#include "QueryBuilderFixture.h"

#include "framework/controls/RadioGroup.h"
#include "framework/forms/DetailEntry.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

class DetailEntryBuilderTest : public QueryBuilderFixture {
protected:
    void SetUp() override {
        QueryBuilderFixture::SetUp();
        record_.FieldDefs().Add(QStringLiteral("NAME"), TFieldType::ftString, 20);
        record_.FieldDefs().Add(QStringLiteral("QUERY_FILE"), TFieldType::ftString, 200);
        record_.FieldDefs().Add(QStringLiteral("CUSTOM_SQL"), TFieldType::ftMemo);
        record_.CreateDataSet();
        record_.Append();
        record_.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Letters"));
        record_.FieldByName(QStringLiteral("QUERY_FILE"))->SetAsString(QStringLiteral("Members.mpq"));
        record_.Post();
        WriteQuery(InFolder(QStringLiteral("Members.mpq")), QStringLiteral("Member_1"), {QStringLiteral("LAST_NAME")});

        form_ = new TDetailEntryForm();
        form_->DetailEditSource().SetDataSet(&record_);
        form_->QueryFileFieldName = QStringLiteral("QUERY_FILE");
        form_->CustomQueryFieldName = QStringLiteral("CUSTOM_SQL");
        form_->DBText1FieldName = QStringLiteral("NAME");
        form_->QueryBuilder.DatabaseName = TestDatabaseName();
        form_->QueryBuilder.QueryFolder = folder_.path();
        QueryWriterEngine(form_->QueryBuilder).SetDataModel(&model_);
        form_->QueryGroup()->setVisible(true);
        form_->show();
    }
    void TearDown() override {
        delete form_.data();
        QueryBuilderFixture::TearDown();
    }
    QString Field(const char* name) { return record_.FieldByName(QString::fromLatin1(name))->AsString(); }

    TClientDataSet record_;
    QPointer<TDetailEntryForm> form_;
};

TEST_F(DetailEntryBuilderTest, SwitchingToCustomCopiesTheSqlTheBuilderBuildsFromTheFile) {
    TRadioGroup* source = form_->QuerySourceGroup();
    ASSERT_EQ(source->ItemIndex(), TDetailEntryForm::qsQueryBuilder);
    source->Button(TDetailEntryForm::qsCustom)->click();
    ASSERT_EQ(source->ItemIndex(), TDetailEntryForm::qsCustom);
    EXPECT_TRUE(Field("CUSTOM_SQL").contains(QStringLiteral("Member_1.LAST_NAME"))) << Field("CUSTOM_SQL").toStdString();
    EXPECT_TRUE(Field("CUSTOM_SQL").contains(QStringLiteral("FROM MEMBER Member_1")));
    EXPECT_TRUE(Field("QUERY_FILE").isEmpty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DetailEntryBuilderTest, EditAndNewSayTheDesignerIsNotInThisBuild) {
    form_->EditQueryButton()->click();
    EXPECT_EQ(Messages(), std::vector<QString>{QueryDesignerNotInThisBuildText()});
    EXPECT_EQ(QueryWriterEngine(form_->QueryBuilder).PowerQuery()->FileName, InFolder(QStringLiteral("Members.mpq")));
    EXPECT_EQ(Field("QUERY_FILE"), QStringLiteral("Members.mpq"));

    // New opens on an empty query, not on the file the edit showed before.
    ResetDialogs();
    form_->NewQueryButton()->click();
    EXPECT_EQ(Messages(), std::vector<QString>{QueryDesignerNotInThisBuildText()});
    EXPECT_TRUE(QueryWriterEngine(form_->QueryBuilder).PowerQuery()->FileName.isEmpty());
    EXPECT_TRUE(Field("QUERY_FILE").isEmpty());
    EXPECT_TRUE(form_->QueryFileEdit()->text().isEmpty());
}

}  // namespace
