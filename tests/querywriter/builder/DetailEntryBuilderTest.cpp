// A detail-entry screen works through the writer's query builder: switching a record from its query
// file to custom SQL copies the SQL the builder builds from the file, and Edit and New open the query
// designer, whose save goes through the builder.
#include "QueryBuilderFixture.h"

#include "framework/controls/RadioGroup.h"
#include "framework/forms/DetailEntry.h"
#include "querywriter/designer/MpqQueryEditor.h"
#include "querywriter/model/QueryStep.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"

#include <QFile>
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

TEST_F(DetailEntryBuilderTest, EditAndNewOpenTheDesignerAndItsSaveNamesTheFileThroughTheBuilder) {
    // Edit opens the designer on the record's file; the person changes the design and saves it under
    // a typed name, which the builder puts into the file field.
    QStringList tables;
    designers_.Drive = [&](TfrmMpqQueryDialog& window) {
        TmpqQuery& step = *window.mpqQueryEditor->PowerQuery()->Query(0);
        for (int i = 0; i < step.GetTableCount(); ++i)
            tables << step.Table(i)->TableAlias();
        window.mpqQueryEditor->SetChanged(true);
        window.accept();
    };
    TDialogTestHook::PushInput(QStringLiteral("Renamed"));
    form_->EditQueryButton()->click();
    EXPECT_EQ(designers_.Shown, 1);
    EXPECT_EQ(tables, QStringList{QStringLiteral("Member_1")});
    EXPECT_TRUE(QFile::exists(InFolder(QStringLiteral("Renamed.mpq"))));
    EXPECT_EQ(ReadStep(InFolder(QStringLiteral("Renamed.mpq"))).values, QStringList{QStringLiteral("Member_1.LAST_NAME")});
    EXPECT_EQ(form_->QueryFileEdit()->text(), QStringLiteral("Renamed.mpq"));

    // New opens on an empty query, not on the file the edit showed before; Cancel changes nothing.
    ResetDialogs();
    designers_.Drive = nullptr;
    form_->NewQueryButton()->click();
    EXPECT_EQ(designers_.Shown, 2);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(QueryWriterEngine(form_->QueryBuilder).PowerQuery()->FileName.isEmpty());
    EXPECT_TRUE(form_->QueryFileEdit()->text().isEmpty());
}

}  // namespace
