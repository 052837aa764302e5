// The form registry: every screen is obtained by class name and exists at most once; saved sizes
// and positions survive a restart and come back corrected for the zoom; creating works before the
// registry form exists; an unknown class name is refused with its message.
#include "framework/registry/FormRegistryFixture.h"

#include "db/connection/tvnDatabase.h"
#include "framework/forms/Entry.h"
#include "framework/registry/FormClassRegistry.h"
#include "framework/forms/ShellServices.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/TypedFields.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace {

// Entry screen that counts its constructions, which is how the tests tell a form brought back from
// one made again. The counter is static and outlives a test, so SetUp sets it to zero.
class TProbeEntryForm : public TEntryForm {
    Q_OBJECT
public:
    TProbeEntryForm() { ++created; }
    static inline int created = 0;
};

class TProbeChildForm : public TEntryForm {
    Q_OBJECT
public:
    // Marked as an MDI child in its constructor, so the registry already finds the mark when it
    // comes to show the form.
    TProbeChildForm() { SetMDIChildForm(this, true); }
};

// A form that is not an entry screen, as the global data module is.
class TProbeDataForm : public QWidget {
    Q_OBJECT
};

// Stands in for the shell and names the main window, whose MDI area the registry uses for child
// forms. It does not own the window, which has to live at least as long.
class TMainWindowServices : public TShellServices {
public:
    explicit TMainWindowServices(QWidget* main) : main_(main) {}
    QWidget* MainForm() const override { return main_; }

private:
    QWidget* main_;
};

class FormRegistryTest : public FormRegistryFixture {
protected:
    void SetUp() override {
        // The base part comes first: it sets up the private store and builds the lists and the
        // registry form. Registering the classes then lets the tests create them from their names
        // alone.
        FormRegistryFixture::SetUp();
        RegisterFormClass<TProbeEntryForm>();
        RegisterFormClass<TProbeChildForm>();
        RegisterFormClass<TProbeDataForm>();
        TProbeEntryForm::created = 0;
    }
    // The six lists run in parallel, one index standing for the same form in each. They are
    // emptied together, or the indexes would no longer match.
    void ClearLists() {
        for (QStringList* list : {&lists_->FormList, &lists_->FormOpenList, &lists_->FormPositions, &lists_->FormTags,
                                  &lists_->FormSizes, &lists_->FormMaximizes})
            list->clear();
    }
    // An entry of the lists as SaveFormSizeandPos writes it.
    void SaveEntry(const QString& className, int left, int top, int width, int height, int pixelsPerInch,
                   const QString& maximized = QStringLiteral("0")) {
        // Both numbers pack two values, the first times 65536 plus the second, but the order
        // differs: the position has left in the high part, the size has height there. Left 100 and
        // top 50 give 6553650; width 400 and height 300 give 19661200.
        lists_->Append(className, QStringLiteral("False"), QString::number(left * 65536 + top),
                       QString::number(pixelsPerInch), QString::number(height * 65536 + width), maximized);
    }
};

TEST_F(FormRegistryTest, AFormOpenedTwiceIsCreatedOnceAndBroughtBack) {
    bool newlyCreated = false;
    // The last argument reports back whether the form was made by this call or already existed.
    // The object name is the class name without its leading T.
    QWidget* first = TFormUtility::CreateOrShowForm("TProbeEntryForm", Qt::WindowNoState, true, newlyCreated);
    EXPECT_TRUE(newlyCreated);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), "ProbeEntryForm");
    EXPECT_TRUE(first->isVisible());

    // Minimised first, so that the second request has to restore the window as well as find it.
    first->showMinimized();
    QWidget* second = TFormUtility::CreateOrShowForm("TProbeEntryForm", Qt::WindowNoState, true, newlyCreated);
    EXPECT_FALSE(newlyCreated);
    EXPECT_EQ(second, first);
    EXPECT_FALSE(second->isMinimized());
    EXPECT_EQ(TFormUtility::ShowForm("TProbeEntryForm"), first);
    EXPECT_EQ(TProbeEntryForm::created, 1);
    EXPECT_EQ(TFormUtility::GetForm<TProbeEntryForm>(), first);

    // A new entry screen gets its place in the layout lists once.
    EXPECT_EQ(lists_->FormList.count("TProbeEntryForm"), 1);
    // The flag still reads "False" although the form is on the screen: opening a form does not set
    // it.
    EXPECT_EQ(lists_->FormOpenList.value(lists_->IndexOf("TProbeEntryForm")), "False");

    // Freed, the form is no longer found, and the next request makes a new one.
    FreeForm(first);
    // Deletion is deferred, so the object still exists here, yet the lookup already passes it
    // over. FlushDeletes then carries the deletion out.
    EXPECT_EQ(TFormUtility::GetForm("TProbeEntryForm"), nullptr);
    FlushDeletes();
    TFormUtility::ShowForm("TProbeEntryForm");
    EXPECT_EQ(TProbeEntryForm::created, 2);
}

// Rights go with the form, not with the road that opened it: a form made by class name that is not an
// entry screen gets its role's rights once, at its first show; an entry screen applies its own, once.
TEST_F(FormRegistryTest, AFormMadeByClassNameGetsItsRoleRightsAtItsFirstShowWhateverMadeIt) {
    QObject owner;
    TtvnDatabase database(&owner);
    // Custom security passes the form to the handler below, which notes its class. The list
    // therefore records both which forms received rights and how often.
    database.SecurityType = stCustom;
    QList<const QMetaObject*> secured;
    database.OnCustomSetDataControls = [&](QWidget* form, bool) { secured << form->metaObject(); };
    // Made straight from the class registry, without TFormUtility, so the caller owns the form and
    // the unique_ptr deletes it.
    std::unique_ptr<QWidget> plain(CreateRegisteredForm(QString::fromLatin1(TProbeDataForm::staticMetaObject.className())));
    EXPECT_TRUE(secured.isEmpty()) << "not before it shows";
    plain->show();
    // Hiding and showing again must not add a second entry; rights belong to the first show.
    plain->hide();
    plain->show();
    EXPECT_EQ(secured, QList<const QMetaObject*>{&TProbeDataForm::staticMetaObject});
    std::unique_ptr<QWidget> entry(CreateRegisteredForm(QString::fromLatin1(TProbeEntryForm::staticMetaObject.className())));
    entry->show();
    // Exactly one entry for the entry screen: it applies its own rights, and the general mechanism
    // for forms made by name must not apply them again.
    EXPECT_EQ(secured, (QList<const QMetaObject*>{&TProbeDataForm::staticMetaObject, &TProbeEntryForm::staticMetaObject}));
}

TEST_F(FormRegistryTest, AnUnregisteredClassNameIsRefusedWithItsMessage) {
    // Takes the call as a function, so that the exception is thrown inside the try block and not
    // while the argument is evaluated.
    auto expectMessage = [](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const EFormClassNotFound& e) {
            EXPECT_EQ(e.Message(), "FormType TNoSuchForm not found.");
        }
    };
    expectMessage([] { TFormUtility::ShowForm("TNoSuchForm"); });
    expectMessage([] { TFormUtility::CreateOrReadForm("TNoSuchForm", 0); });
    expectMessage([] { TFormUtility::FindFormClass("TNoSuchForm"); });
    // Plain lookups do not throw for an unknown name; they answer null and false. The error is
    // kept for requests that need the class.
    EXPECT_EQ(TFormUtility::GetForm("TNoSuchForm"), nullptr);
    EXPECT_FALSE(TFormUtility::IsFormOpen("TNoSuchForm"));
}

TEST_F(FormRegistryTest, CreateOrReadFormWorksBeforeTheRegistryFormExists) {
    // Takes away both the registry form and the lists, so the static functions below have to work
    // without either.
    StopRegistry();
    ASSERT_EQ(FormUtility(), nullptr);
    QWidget* dataForm = TFormUtility::CreateOrReadForm("TProbeDataForm", 0);
    ASSERT_NE(dataForm, nullptr);
    EXPECT_EQ(dataForm->objectName(), "ProbeDataForm");
    // The form has no parent widget, so nothing deletes it along with a parent; TearDown removes
    // it with the other screen forms.
    EXPECT_EQ(dataForm->parentWidget(), nullptr);
    EXPECT_EQ(TFormUtility::GetForm("TProbeDataForm"), dataForm);

    // An entry screen can be made and shown too; with no lists it keeps its designed place.
    QWidget* entry = TFormUtility::ShowForm("TProbeEntryForm");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->size(), QSize(644, 465));
    entry->close();

    StartRegistry();
    EXPECT_EQ(lists_->IndexOf("TProbeDataForm"), -1);  // not an entry screen: no layout entry
}

TEST_F(FormRegistryTest, SavedGeometrySurvivesARestartOfTheRegistry) {
    QWidget* form = TFormUtility::ShowForm("TProbeEntryForm");
    form->move(100, 50);
    form->resize(400, 300);
    // Closing the form is what writes its geometry into the lists. It is then deleted, so that the
    // later request has to build a new form and take its place from the saved entry.
    ASSERT_TRUE(form->close());
    FreeForm(form);
    FlushDeletes();

    // Stopping writes the lists to the store and starting reads them back into new objects, so the
    // checks below look at what was really saved.
    StopRegistry();
    StartRegistry();
    const int index = lists_->IndexOf("TProbeEntryForm");
    ASSERT_GE(index, 0);
    EXPECT_EQ(lists_->FormPositions[index], QString::number(100 * 65536 + 50));
    EXPECT_EQ(lists_->FormSizes[index], QString::number(300 * 65536 + 400));
    // The pixels per inch at saving are kept with the entry. They are the base for the correction
    // on reopening, which changes nothing here because the zoom is 96 too.
    EXPECT_EQ(lists_->FormTags[index], "96");

    QWidget* reopened = TFormUtility::ShowForm("TProbeEntryForm");
    EXPECT_EQ(reopened->pos(), QPoint(100, 50));
    EXPECT_EQ(reopened->size(), QSize(400, 300));
}

TEST_F(FormRegistryTest, SavedPlacesAreCorrectedForTheZoomAndClamped) {
    struct Case {
        const char* what;
        int left, top, width, height, savedPixelsPerInch, zoom;
        QRect expected;
    };
    // Each saved value is multiplied by the current zoom and divided by the saved pixels per inch.
    // From 120 to 96, left 100 becomes 100 * 96 / 120 = 80 and width 400 becomes 320; from 96 to
    // 120 the same numbers lead back.
    const Case cases[] = {
        {"saved at 120, shown at 96", 100, 50, 400, 300, 120, 96, QRect(80, 40, 320, 240)},
        {"no pixels per inch saved counts as 96", 100, 50, 400, 300, 0, 96, QRect(100, 50, 400, 300)},
        {"saved at 96, shown at 120", 80, 40, 320, 240, 96, 120, QRect(100, 50, 400, 300)},
    };
    TProbeEntryForm form;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One form serves all the cases, so the old entry is removed first; otherwise two entries
        // would share its class name.
        ClearLists();
        SaveEntry("TProbeEntryForm", c.left, c.top, c.width, c.height, c.savedPixelsPerInch);
        ZoomPixelsPerInch = c.zoom;
        registry_->SetFormSizeAndPos(&form);
        EXPECT_EQ(QRect(form.pos(), form.size()), c.expected);
    }
    // Back to 96, so that the numbers below are not scaled on top of being clamped.
    ZoomPixelsPerInch = 96;

    // A window off the left edge is stored at 0; a window reaching past the monitor's bottom is
    // moved to 5 and given the monitor's height less 5.
    form.move(-20, 30);
    form.resize(200, 100);
    registry_->SaveFormSizeandPos(&form);
    EXPECT_EQ(lists_->FormPositions[lists_->IndexOf("TProbeEntryForm")], QString::number(0 * 65536 + 30));
    const int monitorHeight = form.screen()->geometry().height();
    // Index 0 is the form's entry, since the last case left a single one. With a monitor 800 high,
    // the saved height is 850 at top 30, which would end at 880. The window is put at 5 with
    // height 795, so it ends exactly at 800.
    lists_->FormSizes[0] = QString::number((monitorHeight + 50) * 65536 + 200);
    registry_->SetFormSizeAndPos(&form);
    EXPECT_EQ(form.y(), 5);
    EXPECT_EQ(form.height(), monitorHeight - 5);
}

TEST_F(FormRegistryTest, MDIChildrenAreFittedIntoTheClientAreaAndReopenMaximisedWhenAlone) {
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.resize(1000, 700);
    // Shown before measuring, so that the MDI viewport has its real size when the client area is
    // read.
    main.show();
    TMainWindowServices services(&main);
    SetShellServices(&services);

    const QRect client = area->viewport()->rect();
    // Saved 300 larger than the client area in both directions, so the size has to be cut down and
    // the position moved.
    SaveEntry("TProbeChildForm", 50, 50, client.width() + 300, client.height() + 300, 96);
    QWidget* child = TFormUtility::ShowForm("TProbeChildForm");
    ASSERT_NE(child, nullptr);
    // The child sits inside a sub-window of the MDI area, and it is the sub-window that gets
    // placed and sized.
    auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->width(), client.width() - 10);
    EXPECT_EQ(sub->height(), client.height() - 40);
    // The right edge equals the width, so the window has been moved from 50 to 0; the same holds
    // for its top.
    EXPECT_EQ(sub->x() + sub->width(), client.width() - 10);
    EXPECT_EQ(sub->y() + sub->height(), client.height() - 40);

    // Saved maximised and alone: it reopens maximised; the saved flag follows the MDI children.
    sub->showMaximized();
    // Closing stores the maximised state as "1". No other MDI child is open at the next request,
    // so the form comes back maximised.
    ASSERT_TRUE(child->close());
    FlushDeletes();
    EXPECT_EQ(lists_->FormMaximizes[lists_->IndexOf("TProbeChildForm")], "1");
    QWidget* again = TFormUtility::ShowForm("TProbeChildForm");
    EXPECT_TRUE(IsFormMaximized(again));

    FreeForm(again);
    FlushDeletes();
    // Withdrawn before the local services object and the main window go out of scope, so the shell
    // is not left with a dangling pointer.
    SetShellServices(nullptr);
}

TEST_F(FormRegistryTest, NamesOfFormsAndLayoutFiles) {
    EXPECT_EQ(TFormUtility::MakeFormName("TMainEntryForm"), "MainEntryForm");
    lists_->FormsDir = scratch_.path() + "/forms";
    lists_->DataDir = scratch_.path() + "/data";
    // The leading T and the ending "Form" are dropped and the rest is cut to eight characters, so
    // CustomListChoiceEntry becomes CustomLi. Kind 0 is the layout and kind 1 its backup.
    // TDataForm goes to the data folder instead.
    EXPECT_EQ(TFormUtility::GetStreamFileName("TCustomListChoiceEntryForm", 0), lists_->FormsDir + "/CustomLi.TVN");
    EXPECT_EQ(TFormUtility::GetStreamFileName("TCustomListChoiceEntryForm", 1), lists_->FormsDir + "/CustomLi.TV2");
    EXPECT_EQ(TFormUtility::GetStreamFileName("TDataForm", 0), lists_->DataDir + "/Data.TVN");
    // Nothing is left of "TForm" once both parts are dropped, and kind 2 adds no extension, so
    // just the folder remains.
    EXPECT_EQ(TFormUtility::GetStreamFileName("TForm", 2), lists_->FormsDir + "/");
    // No layout has been written to that folder, and 1 is the answer when there is nothing to
    // read.
    EXPECT_EQ(TFormUtility::ReadStreamForm("TCustomListChoiceEntryForm", 0), 1);

    QWidget owner;
    EXPECT_EQ(TFormUtility::GetUniqueName(&owner, "TwwDBGrid"), "DBGrid1");
    (new QWidget(&owner))->setObjectName("DBGrid1");
    // The prefix "Tww" is dropped and the first number free among the owner's children is taken.
    // DBGrid1 now exists, so 2 follows, while Edit starts at 1 because each base name is counted
    // separately.
    EXPECT_EQ(TFormUtility::GetUniqueName(&owner, "TwwDBGrid"), "DBGrid2");
    EXPECT_EQ(TFormUtility::GetUniqueName(&owner, "TEdit"), "Edit1");

    EXPECT_EQ(TFormUtility::FindFormClass("TProbeEntryForm"), "TProbeEntryForm");
    EXPECT_EQ(TFormUtility::FindFormClass("TProbeDataForm"), "TProbeDataForm");
}

TEST_F(FormRegistryTest, WriteStreamFormKeepsThePreviousLayoutAsTheBackup) {
    lists_->FormsDir = scratch_.path();
    TProbeEntryForm form;
    form.setObjectName("ProbeEntryForm");
    ASSERT_TRUE(TFormUtility::WriteStreamForm(&form));
    const QString layout = TFormUtility::GetStreamFileName("TProbeEntryForm", 0);
    const QString backup = TFormUtility::GetStreamFileName("TProbeEntryForm", 1);
    EXPECT_TRUE(QFile::exists(layout));
    EXPECT_FALSE(QFile::exists(backup));
    // The second write finds a layout in place and keeps it as the backup; after the first write
    // there was nothing to keep.
    ASSERT_TRUE(TFormUtility::WriteStreamForm(&form));
    EXPECT_TRUE(QFile::exists(backup));

    lists_->FormsDir = scratch_.path() + "/missing/folder";
    TDialogTestScope dialogs;
    // The answer is queued beforehand, so the error message returns at once instead of waiting for
    // a user.
    TDialogTestHook::Push(mrOk);
    EXPECT_FALSE(TFormUtility::WriteStreamForm(&form));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.startsWith("Error saving form file "));
}

TEST_F(FormRegistryTest, TheMainWindowIsStoredBelowTheTopEdgeAndRestored) {
    QMainWindow main;
    main.move(0, 0);
    main.resize(700, 500);
    registry_->SaveMainFormSizeandPos(&main);
    const int index = lists_->IndexOf("QMainWindow");
    ASSERT_GE(index, 0);
    // The window stood at top 0 but is stored with top 40. Left is 0, so the packed number is just
    // 40. The main window's entry goes by its class name and has "0" as its pixels per inch.
    EXPECT_EQ(lists_->FormPositions[index], QString::number(0 * 65536 + 40));
    EXPECT_EQ(lists_->FormTags[index], "0");
    EXPECT_EQ(lists_->FormMaximizes[index], "0");

    QMainWindow next;
    registry_->SetMainFormSizeAndPos(&next);
    EXPECT_EQ(QRect(next.pos(), next.size()), QRect(0, 40, 700, 500));
    lists_->FormMaximizes[index] = "1";
    registry_->SetMainFormSizeAndPos(&next);
    EXPECT_TRUE(next.windowState().testFlag(Qt::WindowMaximized));
}

TEST_F(FormRegistryTest, ClosingAnEntryFormPostsItsPendingEdit) {
    TClientDataSet members;
    members.AddField<TStringField>("LAST_NAME")->SetSize(30);
    members.CreateDataSet();
    members.AppendRecord({"Smith"});
    TDataSource source(&members);
    auto* form = qobject_cast<TEntryForm*>(TFormUtility::ShowForm("TProbeEntryForm"));
    ASSERT_NE(form, nullptr);
    // The form posts the data sources it has been given, so the source is added before the edit
    // begins.
    form->AddDataSource(&source);
    members.Edit();
    members.FieldByName("LAST_NAME")->SetAsString("Smyth");
    ASSERT_TRUE(form->close());
    // Browse state after closing means that the edit was ended, and the new name shows that it was
    // posted, not cancelled.
    EXPECT_EQ(members.State(), dsBrowse);
    EXPECT_EQ(members.FieldByName("LAST_NAME")->AsString(), "Smyth");
}

TEST_F(FormRegistryTest, OpenFormsAreRestoredFromTheirFlags) {
    lists_->Append("TProbeEntryForm", "True", "0", "0", "0", "0");
    // The entry was appended by hand, so the count is set to match it before the restore runs.
    lists_->FormCount = 1;
    registry_->RestoreOpenForms();
    EXPECT_NE(TFormUtility::GetForm("TProbeEntryForm"), nullptr);
    EXPECT_EQ(TProbeEntryForm::created, 1);
}

}  // namespace

#include "FormRegistryTest.moc"
