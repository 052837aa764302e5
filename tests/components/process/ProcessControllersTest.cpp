// The questions, exception tests and actions of batch processes.
#include "components/process/tvnActionController.h"
#include "components/process/tvnProcessExceptionController.h"
#include "components/process/tvnUserInputController.h"
#include "components/prompts/ValidatedPopup.h"

#include "platform/data/DatabaseError.h"
#include "support/ModalDialogDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

template <class Item, class Shepherd>
Item* AddItem(Shepherd& shepherd, const char* name, int index) {
    auto* item = new Item(&shepherd);
    item->SetName(QString::fromLatin1(name));
    item->SetIndex(index);
    item->SetShepherd(&shepherd);
    return item;
}

// A record with the source fields an exception row describes.
struct SourceRecord {
    SourceRecord() {
        for (const char* name : {"Last_Name", "Name_Suffix", "First_Name", "MI", "Member_ID"})
            ds.FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftString, 20);
        ds.CreateDataSet();
        ds.AppendRecord({"Lee", "Jr", "Ann", "B", "1234"});
    }
    TClientDataSet ds;
};

class ExceptionControllerTest : public ::testing::Test {
protected:
    ExceptionControllerTest() {
        controller.SetSourceDataset(&source.ds);
        controller.InitializeSourceDataset();
        controller.CreateExceptionDataset();
        controller.MemberTableID = 77;
    }
    // A test that raises an exception when `create`, and lets testing and processing go on as told.
    TtvnProcessException* Test(const char* name, int index, bool create, bool goOnTesting = true, bool goOnProcessing = true) {
        auto* item = AddItem<TtvnProcessException>(controller, name, index);
        item->ExceptionCode = index;
        item->ExceptionType = QString::fromLatin1(name);
        item->UserMessage = QStringLiteral("%1 failed").arg(name);
        item->OnTest = [this, name, create, goOnTesting, goOnProcessing](QObject*, bool& testing, bool& processing,
                                                                         bool& createException, QString& added) {
            ran << name;
            createException = create;
            testing = goOnTesting;
            processing = goOnProcessing;
            added = QStringLiteral("detail of %1").arg(name);
        };
        return item;
    }
    QStringList Column(const char* field) {
        QStringList values;
        TClientDataSet* ds = controller.Dataset();
        for (ds->First(); !ds->Eof(); ds->Next())
            values << ds->FieldByName(field)->AsString();
        return values;
    }
    SourceRecord source;
    TtvnProcessExceptionController controller;
    QStringList ran;
};

TEST_F(ExceptionControllerTest, TestsRunInIndexOrderAndEachFailureIsARow) {
    Test("Zip", 30, true);
    Test("Name", 10, false);
    Test("Dues", 20, true);
    EXPECT_TRUE(controller.Execute());
    EXPECT_EQ(ran, QStringList({"Name", "Dues", "Zip"}));
    EXPECT_EQ(Column("Exception_Type"), QStringList({"Dues", "Zip"}));
    EXPECT_EQ(Column("Exception_Number"), QStringList({"1", "2"}));
    EXPECT_EQ(Column("Exception_Details"), QStringList({"detail of Dues", "detail of Zip"}));
    EXPECT_EQ(Column("Member_Table_ID"), QStringList({"77", "77"}));
    EXPECT_EQ(Column("Record_Description").first(), "Lee Jr, Ann B (1234)");
    EXPECT_EQ(controller.ExceptionCount, 2);

    EXPECT_TRUE(controller.Execute());
    EXPECT_EQ(Column("Exception_Number"), QStringList({"1", "2", "1", "2"})) << "numbers restart per record";
}

TEST_F(ExceptionControllerTest, SingleModeStopsAtTheFirstExceptionAndErrorsBecomeRows) {
    controller.SingleExceptionMode = true;
    Test("First", 10, true);
    Test("Second", 20, true);
    EXPECT_TRUE(controller.Execute());
    EXPECT_EQ(ran, QStringList({"First"}));

    controller.SingleExceptionMode = false;
    auto* broken = AddItem<TtvnProcessException>(controller, "Broken", 15);
    broken->OnTest = [](QObject*, bool&, bool&, bool&, QString&) { throw std::runtime_error("lookup failed"); };
    controller.InitializeIndex();  // the index is built once; items declared later need a new one
    ran.clear();
    controller.Dataset()->EmptyDataSet();
    EXPECT_TRUE(controller.Execute());
    EXPECT_EQ(ran, QStringList({"First", "Second"})) << "the walk goes on after the error";
    EXPECT_EQ(Column("Exception_Code"), QStringList({"10", "999", "20"}));
    controller.Dataset()->First();
    controller.Dataset()->Next();
    EXPECT_EQ(controller.Dataset()->FieldByName("Exception_Description")->AsString(),
              "An unexpected error ocurred during the exception process.");
    EXPECT_EQ(controller.Dataset()->FieldByName("Exception_Details")->AsString(), "lookup failed");
}

TEST_F(ExceptionControllerTest, StoppingTestingOrProcessing) {
    Test("Stop", 10, true, false, false);
    Test("Never", 20, true);
    EXPECT_TRUE(controller.Execute()) << "testing stops first, with the answer true";
    EXPECT_EQ(ran, QStringList({"Stop"}));

    TtvnProcessExceptionController other;
    other.CreateExceptionDataset();
    auto* fatal = AddItem<TtvnProcessException>(other, "Fatal", 10);
    fatal->OnTest = [](QObject*, bool&, bool& processing, bool& create, QString&) {
        create = true;
        processing = false;
    };
    EXPECT_THROW(other.Execute(), EAbort);
    EXPECT_EQ(other.ExceptionCount, 1);
    EXPECT_THROW(fatal->ExecuteWithTest(), EAbort);

    fatal->OnExecute = [](QObject*, QString& added) { added += " (checked)"; };
    EXPECT_TRUE(fatal->Execute("by hand"));
    other.Dataset()->Last();
    EXPECT_EQ(other.Dataset()->FieldByName("Exception_Details")->AsString(), "by hand (checked)");
    EXPECT_EQ(other.Dataset()->FieldByName("Record_Description")->AsString(), "") << "no source data set";
    EXPECT_EQ(other.GetExceptionByType(""), fatal);

    AddItem<TtvnProcessException>(other, "Twin", 20);
    other.InitializeIndex();
    EXPECT_THROW(other.PrepareExceptionLookup(), std::runtime_error) << "two items of the same type";
}

TEST(ActionController, LookupFallsBackFromSubcodeToProcessToAnyProcess) {
    TtvnActionController controller;
    auto action = [&](const char* name, const char* code, const char* sub, TtvnActionType type, const char* field) {
        auto* a = AddItem<TtvnAction>(controller, name, 0);
        a->ProcessCode = QString::fromLatin1(code);
        a->ProcessSubCode = QString::fromLatin1(sub);
        a->ActionType = type;
        a->ActionPosition = apBefore;
        a->FieldName = QString::fromLatin1(field);
        return a;
    };
    TtvnAction* exact = action("Exact", "P", "S", atField, "CITY");
    TtvnAction* process = action("Process", "P", "", atField, "CITY");
    TtvnAction* any = action("Any", "", "", atField, "CITY");
    TtvnAction* record = action("Record", "P", "", atRecord, "");
    controller.PrepareActionLookup();
    EXPECT_EQ(exact->LookupKey(), "PS10CITY");
    EXPECT_EQ(controller.GetAction("P", "S", atField, apBefore, "CITY"), exact);
    EXPECT_EQ(controller.GetAction("P", "T", atField, apBefore, "CITY"), process);
    EXPECT_EQ(controller.GetAction("Q", "S", atField, apBefore, "CITY"), any);
    EXPECT_EQ(controller.GetAction("P", "S", atField, apAfter, "CITY"), nullptr);
    EXPECT_EQ(controller.GetAction("P", "S", atRecord, apBefore, "ignored"), record);
    EXPECT_EQ(controller.GetAction("Q", "", atRecord, apBefore, ""), nullptr);

    action("Again", "P", "S", atField, "CITY");
    EXPECT_NO_THROW(controller.PrepareActionLookup()) << "prepared once until cleared";
    controller.ClearActionLookup();
    controller.InitializeIndex();
    EXPECT_THROW(controller.PrepareActionLookup(), std::runtime_error);

    int calls = 0;
    controller.DefaultAction = [&](QObject*) { ++calls; };
    EXPECT_TRUE(controller.Execute());
    controller.DisableAllActions = true;
    EXPECT_TRUE(controller.Execute());
    EXPECT_EQ(calls, 1);
}

TEST(UserInputController, AsksTheQuestionsInIndexOrderAndHandsTheControlsBack) {
    QWidget form;
    auto* year = new QLineEdit(&form);
    auto* batch = new QLineEdit(&form);
    auto* unused = new QLineEdit(&form);
    TtvnUserInputController controller(&form);
    controller.Title = "Import dues";
    auto ask = [&](const char* name, int index, QWidget* control) {
        auto* q = AddItem<TtvnUserQuestion>(controller, name, index);
        q->Caption = QString::fromLatin1(name);
        q->SetWinControl(control);
        return q;
    };
    ask("Batch", 20, batch);
    ask("Year", 10, year);
    ask("Blank", 30, nullptr);
    TtvnUserQuestion* gone = ask("Gone", 40, unused);
    delete unused;
    EXPECT_EQ(gone->WinControl(), nullptr) << "a freed control is forgotten";

    int closeAsks = 0;
    controller.OnFormClose = [&](QObject*, bool& canClose) { canClose = ++closeAsks > 1; };
    bool shown = false;
    controller.OnFormShow = [&](QObject*) { shown = controller.InputForm() != nullptr; };
    modal_dialogs::WhenModal<TfrmValidatedPopup>([&](TfrmValidatedPopup* popup) {
        EXPECT_EQ(popup->windowTitle(), "Import dues");
        EXPECT_EQ(popup->FirstControl(), year);
        EXPECT_EQ(year->parentWidget()->parentWidget(), popup->ControlsPanel);
        EXPECT_LT(year->mapTo(popup, QPoint()).y(), batch->mapTo(popup, QPoint()).y());
        popup->btnOK->click();
        EXPECT_TRUE(popup->isVisible()) << "the close check kept it open";
        static_cast<QLineEdit*>(popup->FirstControl())->setText("2024");
        popup->btnOK->click();
    });
    EXPECT_TRUE(controller.Execute());
    EXPECT_TRUE(shown);
    EXPECT_EQ(controller.InputForm(), nullptr);
    EXPECT_EQ(year->parentWidget(), &form);
    EXPECT_EQ(year->text(), "2024");
    EXPECT_FALSE(year->isVisibleTo(&form));

    controller.OnFormClose = nullptr;
    modal_dialogs::WhenModal<TfrmValidatedPopup>([](TfrmValidatedPopup* popup) { popup->btnCancel->click(); });
    EXPECT_THROW(controller.Execute(), EAbort);
    EXPECT_EQ(batch->parentWidget(), &form);
}

}  // namespace
