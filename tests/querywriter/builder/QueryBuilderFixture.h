#pragma once
// A screen's query builder on a fresh database of the project's schema: a data model of its MEMBER
// table (model alias "Member"), a query folder of the test's own, and the dialogs answered by the test.
#include "framework/dialogs/tvnQueryBuilder.h"
#include "platform/dialogs/MessageDialogs.h"
#include "querywriter/builder/QueryBuilderEngine.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/sql/PowerQuery.h"
#include "support/NoBDEFixture.h"
#include "../designer/DesignerWatch.h"

#include <QTemporaryDir>

class QueryBuilderFixture : public NoBDEFixture {
protected:
    void SetUp() override {
        NoBDEFixture::SetUp();
        ResetDialogs();
        model_.SetDatabaseType(mpqInterBase);
        ASSERT_GE(model_.AddTable(TestDatabaseName(), QStringLiteral("MEMBER"), false), 0);
        builder_.DatabaseName = TestDatabaseName();
        builder_.QueryFolder = folder_.path();
        Engine().SetDataModel(&model_);
    }

    TQueryBuilderEngine& Engine() { return QueryWriterEngine(builder_); }
    QString InFolder(const QString& name) const { return folder_.path() + u'/' + name; }

    // A query file over the model: MEMBER under `alias` showing the given fields.
    void WriteQuery(const QString& file, const QString& alias, const QStringList& fields) {
        TmpqPowerQuery document;
        document.DataModel = &model_;
        TmpqQuery& step = document.AddQuery();
        step.AddTable(QStringLiteral("Member"), alias, false);
        for (const QString& field : fields)
            step.AddValue(alias, field, QString());
        ASSERT_TRUE(document.SaveToFile(file));
    }
    // The first step of a query file as read back.
    struct TStep {
        QStringList tables;  // "name alias"
        QStringList values;  // "alias.expression"
    };
    TStep ReadStep(const QString& file) {
        TmpqPowerQuery document;
        document.DataModel = &model_;
        TStep read;
        if (!document.LoadFromFile(file))
            return read;
        TmpqQuery& step = *document.Query(0);
        for (int i = 0; i < step.GetTableCount(); ++i)
            if (!step.Table(i)->IsDeleted)
                read.tables << step.Table(i)->TableName() + u' ' + step.Table(i)->TableAlias();
        for (TmpqQueryValue* v : step.OrderedValues())
            read.values << v->TableAlias + u'.' + v->Expression;
        return read;
    }
    // Forgets the dialogs seen and answers every message that offers only OK with OK.
    static void ResetDialogs() {
        TDialogTestHook::Reset();
        TDialogTestHook::SetHandler([](const TDialogRequest& r) -> std::optional<TDialogAnswer> {
            if (r.kind == TDialogKind::Message && r.buttons == TMsgDlgButtons(mbOK))
                return TDialogAnswer{mrOk, QString()};
            return std::nullopt;
        });
    }
    std::vector<QString> Messages() const {
        std::vector<QString> texts;
        for (const TDialogRequest& r : TDialogTestHook::Shown())
            texts.push_back(r.text);
        return texts;
    }

    TDialogTestScope dialogs_;
    // Every designer the builder opens is cancelled (a test may drive it instead).
    TDesignerWatch designers_;
    QTemporaryDir folder_;
    TmpqDataModel model_;
    TtvnQueryBuilder builder_;
};
