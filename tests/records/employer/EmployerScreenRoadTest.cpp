// The employer screen driven through its widgets on a fixture database, from the main window's
// Employers item: a new employer with its main office, a contact named from the membership, a
// contract, a worksite refused without its code and kept with one, a note on the notice line; then
// the employer found again with the employer search, everything as entered.
#include "records/fixtures/EmployerFixture.h"

#include "components/edits/tvnNoticeMemo.h"
#include "components/grid/tvnDBGrid.h"
#include "components/search/CusttvnEmployerSearchForm.h"
#include "framework/forms/FormStyle.h"
#include "platform/data/DataSetModel.h"
#include "records/employer/AdvancedEmployerForm.h"
#include "records/employer/ContactEntryDlg.h"
#include "records/outputs/MemberReportViewer.h"
#include "shell/mainwindow/MAIN.h"
#include "support/ModalDialogDriver.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>

namespace {

using modal_dialogs::WhenModal;

// The next employer search that shows types `name` and goes to the row of `code`.
void AnswerNextEmployerSearch(QObject* owner, const QString& name, const QString& code) {
    // The poll is a child of owner, so if no search ever shows it is destroyed with owner instead
    // of ticking on. It runs from the event loop, the nested loop of a modal search included, so
    // this function must be called before the click that opens the search.
    auto* poll = new QTimer(owner);
    poll->setInterval(5);
    // The name and code are copied into the lambda because it runs after this function has
    // returned. Passing poll as the context object ends the connection together with the timer.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, name, code] {
        TtvnEmployerSearchForm* search = nullptr;
        // A hidden search form left from an earlier step is passed over. Until a visible one turns
        // up, the tick returns and the timer tries again 5 ms later.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TtvnEmployerSearchForm*>(window); form && form->isVisible())
                search = form;
        if (!search)
            return;
        // Stopped before anything is typed, so that a tick arriving while the search runs cannot
        // start a second answer on the same form.
        poll->stop();
        TypeKeys(search->EmployerNameEdit, name);
        LeaveEdit(search->EmployerNameEdit);
        search->SearchBtn->click();
        // If the form is gone from view after the click, there is no row left to choose. Otherwise
        // a code missing from the result cancels the search, so the caller is not left in its
        // modal loop and fails on the employer it expected.
        if (search->isVisible()) {
            if (search->LocalSearchQuery->Locate(QStringLiteral("EMPLOYER_CODE"), code))
                search->GoToClick();
            else
                search->CancelClick();
        }
        // The lambda is running from the timer's own signal, so the timer is released later by the
        // event loop instead of being deleted under it.
        poll->deleteLater();
    });
    poll->start();
}

// Types a value into a grid cell of the current row, as the person's edit does.
bool TypeInGrid(TtvnDBGrid* grid, const QString& field, const QString& value) {
    // The cast gives null for a model of another kind. That, a field without a column and a
    // dataset without a current row all end in false, so callers wrap the call in EXPECT_TRUE.
    auto* model = dynamic_cast<TDataSetModel*>(grid->model());
    const int column = grid->ColumnOfFieldName(field);
    if (!model || column < 0 || model->CurrentRow() < 0)
        return false;
    // The value goes in through setData with the edit role, the route a cell editor takes to hand
    // over its text, without opening an editor. The result is the model's own answer, so a refused
    // edit shows as false.
    return model->setData(model->index(model->CurrentRow(), column), value, Qt::EditRole);
}

class EmployerScreenRoad : public EmployerFixture {
protected:
    // Parent of the timers that answer searches. As a member of the fixture it outlives the whole
    // test body, so a search opened late in the test can still be answered.
    QObject owner_;
};

TEST_F(EmployerScreenRoad, AnEmployerEnteredThroughTheScreenIsFoundAgainAsEntered) {
    // An employer as the practice data and imports write it: its name in EMPLOYER_NAME alone.
    db_->Exec(QStringLiteral("insert into EMPLOYER (EMPLOYER_CODE, EMPLOYER_NAME, INACTIVE_RECORD) values "
                             "('NORTH', 'Northridge Electrical', 'F')"));
    TMainForm main;
    FinishFormCreation(&main);
    main.show();
    QApplication::processEvents();
    main.Item(QStringLiteral("Employers1"))->trigger();
    QApplication::processEvents();
    // The screen is fetched by its class name from the form registry. A missing form or one of
    // another class gives null, and the assertion ends the test before it is used.
    auto* screen = qobject_cast<TAdvancedEmployerForm*>(TFormUtility::GetForm(QStringLiteral("TAdvancedEmployerForm")));
    ASSERT_NE(screen, nullptr);
    screens_.push_back(screen);
    EXPECT_TRUE(screen->GridViewCB->isChecked()) << "Employers opens the grid of employers";
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(FormWindow(screen)), nullptr) << "in the main window's client area";
    {
        // Every cell is collected, so the check does not depend on which column shows the name.
        // The joined text is printed if the name is missing.
        QStringList names;
        QAbstractItemModel* grid = screen->MainGrid->model();
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int column = 0; column < grid->columnCount(); ++column)
                names << grid->index(row, column).data().toString();
        EXPECT_TRUE(names.contains(QStringLiteral("Northridge Electrical"))) << names.join(u'|').toStdString();
    }
    {
        // Report: the active contractors, headed by the local's referral, previewed.
        struct TRecordingViewer : IMemberReportViewer {
            // Keeps a copy of each request, so the report can be examined without being run.
            std::vector<TReportRequest> runs;
            void Run(const TReportRequest& request) override { runs.push_back(request); }
        } viewer;
        SetMemberReportViewer(&viewer);
        screen->ReportButton->click();
        // The viewer is local to this block, so the pointer to it has to be withdrawn before the
        // block ends.
        SetMemberReportViewer(nullptr);
        // An assertion and not an expectation, because the lines below read the first element.
        ASSERT_EQ(viewer.runs.size(), 1u);
        EXPECT_EQ(viewer.runs[0].ReportFile, QStringLiteral("ActiveContractorList.mrw"));
        EXPECT_TRUE(viewer.runs[0].Label(QStringLiteral("LocalLabel")).endsWith(QStringLiteral(" REFERRAL")));
        EXPECT_EQ(viewer.runs[0].Action, TReportRequest::TAction::Preview);
    }

    // Insert with a code typed in lower case.
    WhenModal<QDialog>([](QDialog* dialog) {
        TypeKeys(dialog->findChild<QLineEdit*>(QStringLiteral("CodeEdit")), QStringLiteral("acme"));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    // The answer had to be registered before this click, since the click does not return until the
    // modal dialog is closed. The typed "acme" then gives the code ACME, while the published name
    // keeps the lower case as typed.
    screen->InsertButton->click();
    QApplication::processEvents();
    ASSERT_EQ(screen->CurrentEmployerCode(), QStringLiteral("ACME"));
    EXPECT_FALSE(screen->GridViewCB->isChecked());
    EXPECT_EQ(screen->PublishedNameEdit->text(), QStringLiteral("acme"));
    EXPECT_EQ(screen->StatusCombo->currentText(), QStringLiteral("Active"));

    // The main office's address: the first edit makes the office row.
    for (const auto& [edit, text] : {std::pair{screen->Address1Edit, "12 Main St"}, std::pair{screen->CityEdit, "Denver"},
                                     std::pair{screen->StateEdit, "CO"}, std::pair{screen->ZipEdit, "80202"}}) {
        // Typing alone leaves the text in the edit; leaving it is what hands the value to the
        // record, so each edit is left before the next one is typed into.
        TypeKeys(edit, QString::fromLatin1(text));
        LeaveEdit(edit);
    }
    screen->SaveButton->click();
    EXPECT_EQ(db_->Scalar("select count(*) from EMPLOYER_OFFICE where EMPLOYER_CODE = 'ACME'").toInt(), 1) << "written at Save";

    // A contact named from the membership.
    screen->MainPageControl->setCurrentWidget(screen->OfficesPage);
    WhenModal<TContactEntryDlg>([this](TContactEntryDlg* dialog) {
        // The member search opens from inside the contact dialog, so its answer is armed here,
        // just before the check box that opens it. The name must already be filled in when OK is
        // clicked.
        AnswerNextMemberSearch(&owner_, QStringLiteral("jones"), QStringLiteral("JONES"));
        dialog->MemberCheck->click();
        EXPECT_EQ(dialog->NameEdit->text(), QStringLiteral("MARY JONES"));
        dialog->OKButton->click();
    });
    screen->ContactButton->click();

    // A contract.
    screen->MainPageControl->setCurrentWidget(screen->ContractsPage);
    screen->AddContractButton->click();
    EXPECT_TRUE(TypeInGrid(screen->ContractGrid, QStringLiteral("CONTRACT_CODE"), QStringLiteral("IW")));

    // A worksite without its code is refused (OK keeps it for editing); with one it is kept.
    screen->MainPageControl->setCurrentWidget(screen->WorksitesPage);
    screen->AddWorksiteButton->click();
    // Set on the dataset directly, which leaves the new row with a description and no
    // WORKSITE_CODE, the state that Save has to refuse.
    screen->WorksiteSDS->FieldByName(QStringLiteral("WORKSITE_DESCRIPTION"))->SetAsString(QStringLiteral("North yard"));
    // The answer is queued before Save, because the refusal is shown and answered inside that
    // click.
    TDialogTestHook::Push(mrOk);
    screen->SaveButton->click();
    EXPECT_EQ(TDialogTestHook::Shown().back().text,
              QStringLiteral("Cannot save Worksite - no worksite code entered. Press 'OK' to edit the worksite information and "
                             "save, 'Cancel' to exit."));
    EXPECT_EQ(screen->WorksiteSDS->State(), dsInsert) << "still there to be completed";
    EXPECT_EQ(db_->Scalar("select count(*) from WORKSITE").toInt(), 0);
    // This completes the refused row, which is still the dataset's current one, and does not add
    // another: the count after reopening is 1.
    EXPECT_TRUE(TypeInGrid(screen->WorksiteGrid, QStringLiteral("WORKSITE_CODE"), QStringLiteral("NORTH")));

    // A note on the notice line.
    screen->MainPageControl->setCurrentWidget(screen->NotesPage);
    screen->AddNoteButton->click();
    EXPECT_TRUE(TypeInGrid(screen->NoteGrid, QStringLiteral("EMPLOYER_NOTE"), QStringLiteral("Call the office before dispatch")));
    EXPECT_TRUE(TypeInGrid(screen->NoteGrid, QStringLiteral("PRIORITY"), QStringLiteral("T")));
    // Lets pending events run before the notice line is read, so an update posted by the two edits
    // has been carried out.
    QApplication::processEvents();
    EXPECT_TRUE(screen->NoticeMemo->toPlainText().contains(QStringLiteral("Call the office before dispatch")))
        << screen->NoticeMemo->toPlainText().toStdString();

    // Reopened from the search: everything as entered.
    screen->GetEmpRecord(QStringLiteral("NONE"));
    EXPECT_FALSE(screen->HasEmployer());
    AnswerNextEmployerSearch(&owner_, QStringLiteral("ac"), QStringLiteral("ACME"));
    screen->FindButton->click();
    QApplication::processEvents();
    ASSERT_EQ(screen->CurrentEmployerCode(), QStringLiteral("ACME"));
    EXPECT_EQ(screen->PublishedNameEdit->text(), QStringLiteral("acme"));
    EXPECT_EQ(screen->Address1Edit->text(), QStringLiteral("12 Main St"));
    EXPECT_EQ(screen->CityEdit->text(), QStringLiteral("Denver"));
    EXPECT_EQ(screen->PersonnelSDS->RecordCount(), 1);
    EXPECT_EQ(screen->PersonnelSDS->FieldByName(QStringLiteral("CONTACT_PERSON"))->AsString(), QStringLiteral("MARY JONES"));
    // The contact keeps the member's id beside the name copied from the membership.
    EXPECT_EQ(screen->PersonnelSDS->FieldByName(QStringLiteral("MEMBER_TABLE_ID"))->AsInteger(), 13);
    EXPECT_EQ(screen->ContractSDS->FieldByName(QStringLiteral("CONTRACT_CODE"))->AsString(), QStringLiteral("IW"));
    EXPECT_EQ(screen->WorksiteSDS->RecordCount(), 1);
    EXPECT_EQ(screen->WorksiteSDS->FieldByName(QStringLiteral("WORKSITE_CODE"))->AsString(), QStringLiteral("NORTH"));
    EXPECT_EQ(screen->WorksiteSDS->FieldByName(QStringLiteral("WORKSITE_DESCRIPTION"))->AsString(), QStringLiteral("North yard"));
    EXPECT_TRUE(screen->NoticeMemo->toPlainText().contains(QStringLiteral("Call the office before dispatch")));
    // What the database holds.
    EXPECT_EQ(db_->Scalar("select count(*) from EMPLOYER_OFFICE where EMPLOYER_CODE = 'ACME' and OFFICE_TYPE_CODE = 'MAIN OFFICE' "
                          "and ADDRESS_1 = '12 Main St' and EMPLOYER_OFFICE_TABLE_ID > 0")
                  .toInt(),
              1);
    // The status was not typed; it is the one the new employer showed right after Insert, now
    // stored.
    EXPECT_EQ(db_->Scalar("select EMPLOYER_STATUS_CODE from EMPLOYER where EMPLOYER_CODE = 'ACME'").toString(), QStringLiteral("Active"));
    EXPECT_EQ(db_->Scalar("select count(*) from EMPLOYER_NOTE where EMPLOYER_CODE = 'ACME' and PRIORITY = 'T'").toInt(), 1);

    screen->resize(1000, 640);
    screen->MainPageControl->setCurrentWidget(screen->TabSheet1);
    QApplication::processEvents();
    // The picture goes into the fixture's folder; the check is that the screen can be drawn and
    // saved, not what the picture looks like.
    const QString png = folder_.filePath(QStringLiteral("EmployerScreenRoad.png"));
    EXPECT_TRUE(screen->grab().save(png));
}

}  // namespace
