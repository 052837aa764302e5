// The road of one query through the widgets: a query file made here is run, its questions are
// answered in the " Filter Values" prompt and OK is pressed; the rows are those the answers select,
// the export file holds them, and the next run offers the answers again. The prompt is saved as a PNG.
#include "../dialogs/PromptFixture.h"
#include "db/access/NoBDEDataSets.h"
#include "framework/properties/MasterPropertySaver.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/registry/RegistryStore.h"
#include "querywriter/dialogs/MpqParamsForm.h"
#include "support/ModalDialogDriver.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using modal_dialogs::WhenModal;

using QueryRoadTest = PromptFixture;

TEST_F(QueryRoadTest, AFileIsRunAnsweredExportedAndRemembered) {
    // The file: members' dues paid since a date asked at run time, for a status asked as text.
    const QString m = Add("Member");
    const QString d = Add("Dues");
    TmpqQueryValue& receipt = Value(d, "DUES_ID", "Receipt");
    receipt.DataType = TFieldType::ftInteger;
    receipt.Sort = mpqSortAscending;
    Value(m, "LAST_NAME", "Member");
    TmpqQueryValue& paid = Value(d, "PAID", "Paid");
    paid.DataType = TFieldType::ftDate;
    paid.AddFilter(1, mpqFilterGE, QStringLiteral("[Paid Since]1/1/2000|"), false);
    Value(m, "STATUS", "Status").AddFilter(1, mpqFilterEqual, QStringLiteral("[Member Status]|"), false);
    const QString file = scratch_.filePath(QStringLiteral("DuesSince.mpq"));
    ASSERT_TRUE(document_->SaveToFile(file));

    NewDocument();
    TQuery query;
    query.SetDatabaseName(TestDatabaseName());
    document_->DataQuery = &query;
    document_->ExportFolder = scratch_.path();
    const QString png = qEnvironmentVariable("OSTRIVO_SCREEN_PNG_DIR").isEmpty()
                            ? scratch_.filePath(QStringLiteral("FilterValues.png"))
                            : qEnvironmentVariable("OSTRIVO_SCREEN_PNG_DIR") + QStringLiteral("/FilterValues.png");
    WhenModal<TfrmMpqParams>([png](TfrmMpqParams* form) {
        ASSERT_EQ(form->ComponentList().size(), 2u);
        auto* since = qobject_cast<QDateEdit*>(form->ComponentList()[0]);
        ASSERT_NE(since, nullptr);
        since->setDate(QDate(2024, 2, 1));
        auto* status = qobject_cast<QLineEdit*>(form->ComponentList()[1]);
        ASSERT_NE(status, nullptr);
        status->setFocus();
        QTest::keyClicks(status, QStringLiteral("A"));
        EXPECT_TRUE(form->grab().save(png, "PNG"));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    });
    ASSERT_TRUE(document_->Execute(file)) << (TDialogTestHook::Shown().empty() ? std::string()
                                                  : TDialogTestHook::Shown().back().text.toStdString());
    EXPECT_TRUE(QFile::exists(png));
    // Active members' dues paid from February on: Smith's February payment only.
    QStringList rows;
    for (query.First(); !query.Eof(); query.Next())
        rows << query.Fields()[0]->AsString() + u' ' + query.Fields()[1]->AsString();
    EXPECT_EQ(rows, QStringList{QStringLiteral("2 Smith")});

    ASSERT_TRUE(document_->ExportRecords(QStringLiteral("since.csv"), mpqExportComma, true, false));
    QFile exported(scratch_.filePath(QStringLiteral("since.csv")));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(QString::fromUtf8(exported.readAll()).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("Receipt,Member,Paid,Status"), QStringLiteral("2,\"Smith\",\"2/29/2024\",\"A\"")}));

    // The next run starts with the answers of this one.
    WhenModal<TfrmMpqParams>([](TfrmMpqParams* form) {
        EXPECT_EQ(qobject_cast<QDateEdit*>(form->ComponentList()[0])->date(), QDate(2024, 2, 1));
        EXPECT_EQ(qobject_cast<QLineEdit*>(form->ComponentList()[1])->text(), QStringLiteral("A"));
        form->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    EXPECT_FALSE(document_->Execute(file)) << "cancelled";
}
