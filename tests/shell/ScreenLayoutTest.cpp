// The layout check of the shell's screens (see support/screens/ScreenLayoutCheck.h): each row builds
// one screen over the stage's sample rows, shows it at its default size and hands it to the check. A
// new screen of the shell joins by adding a row to kShellScreens.
#include "support/screens/ScreenLayoutCheck.h"

#include "db/crypto/HashUtils.h"
#include "framework/controls/RadioGroup.h"
#include "framework/login/tvnPasswrdDlg.h"
#include "framework/properties/MasterPropertySaver.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/ini/IniFile.h"
#include "platform/registry/RegistryStore.h"
#include "shell/administration/AdministrationContext.h"
#include "shell/customfields/AddFieldsForm.h"
#include "shell/flags/FlagManager.h"
#include "shell/maintenance/DBMaintenance.h"
#include "shell/maintenance/MaintenanceRun.h"
#include "shell/mainwindow/MAIN.h"
#include "shell/mainwindow/edition/DefaultPasswordChange.h"
#include "shell/monitor/UserMonitorForm.h"
#include "shell/options/MainOption.h"
#include "shell/options/OptionAccessor.h"
#include "shell/options/OptionFormMainWindow.h"
#include "shell/options/OptionPages.h"
#include "shell/security/MenuEditForm.h"
#include "shell/security/SecurityForm.h"
#include "shell/startup/ProgramStartup.h"
#include "shell/users/ChangePasswordForm.h"
#include "shell/users/PasswordPrompt.h"
#include "shell/users/RoleChangeDlg.h"
#include "shell/users/UserForm.h"
#include "support/ModalDialogDriver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <map>

namespace {

// RunProgram inserts this user as both STAFF_CODE and USERNAME and later types the same text into
// the login dialog, so the staff row and the answer can't drift apart. The password goes into the
// row encrypted and into the dialog as plain text.
const char* const kLayoutUser = "LAYOUT";
const char* const kLayoutPassword = "tern-Column-5";

// The office's staff as Manage Users lists them.
void AddStaff(TScreenStage& stage) {
    // Each string is a piece of SQL that fills the columns named in the insert below, in that
    // order: code, name, user name, nine levels, then the unrestricted flag. The third row's
    // levels 1, 0, 1, 2 read as member 1, system 0, code 1, reports 2. A new column needs a value
    // in each row.
    const char* staff[] = {
        "'OVEXP', 'Office Administrator', 'OVEXP', 2, 2, 2, 2, 2, 2, 2, 2, 2, 'T'",
        "'MMARTINEZ', 'Maria Martinez-Alvarado', 'MMARTINEZ', 2, 0, 1, 0, 2, 1, 0, 0, 0, 'F'",
        "'COKONKWO', 'Christopher Okonkwo-Washington', 'COKONKWO', 1, 0, 1, 2, 1, 1, 1, 2, 2, 'F'",
        "'JSMITH', 'John Smith', 'JSMITH', 1, 0, 0, 0, 1, 0, 0, 0, 0, 'F'",
    };
    // The row text replaces %1 in the statement, while the encrypted password is bound to the one
    // `?`, so its characters never become part of the SQL.
    for (const char* row : staff)
        stage.Db().Exec(QStringLiteral("insert into STAFF (STAFF_CODE, STAFF_NAME, USERNAME, MEMBER_SECURITY_LEVEL, "
                                       "SYSTEM_SECURITY_LEVEL, CODE_SECURITY_LEVEL, REPORTS_SECURITY_LEVEL, "
                                       "ACTIVITY_SECURITY_LEVEL, EMPLOYER_SECURITY_LEVEL, REFERRAL_SECURITY_LEVEL, "
                                       "GRIEVANCE_SECURITY_LEVEL, COMMUNICATIONS_SECURITY_LEVEL, UNRESTRICTEDSSN, "
                                       "LOGIN_PASSWORD) values (%1, ?)")
                            .arg(QString::fromLatin1(row)),
                        {EncryptWithAppKey(QStringLiteral("quill-Stone-3"))});
}

// What the administration screens ask of the running program, answered as a main window would.
class TStageAdministration : public TAdministrationContext {
public:
    // Keeps only a reference, so the stage has to outlive the context. The runners below get this
    // from declaring the context as a local and taking the stage as a parameter.
    explicit TStageAdministration(TScreenStage& stage) : stage_(stage) {}
    TtvnDatabase& Database() override { return stage_.Application(); }
    // Reading an option that was never set adds an empty entry to the map and returns an empty
    // string. A screen therefore sees "no value" and not a failure, and what it sets it reads back
    // within the same run.
    QString OptionValue(const QString& name) override { return options_[name]; }
    void SetOptionValue(const QString& name, const QString& value) override { options_[name] = value; }
    // Null unless SetMainMenu was called. RunMenuRights is the one runner that gives the context a
    // menu.
    QMenuBar* MainMenu() override { return menu_; }
    void SetMainMenu(QMenuBar* menu) { menu_ = menu; }

private:
    TScreenStage& stage_;
    std::map<QString, QString> options_;
    // Not owned: the menu bar belongs to the runner and must live as long as a screen may ask for
    // it.
    QMenuBar* menu_ = nullptr;
};

// Shows a screen at its default size, inspects it and closes it.
void ShowAndInspect(QWidget& screen, const TInspectScreen& inspect) {
    // Showing a widget only queues part of its layout and painting. The events are run before the
    // inspection so that it measures the settled sizes.
    screen.show();
    QApplication::processEvents();
    inspect(&screen);
    // Hiding sends no close event, so a screen's close handling stays out of the check. The widget
    // itself belongs to the caller.
    screen.hide();
}

// The program's start on the stage's database as a clerk with every level. `atLogin` sees the staff
// login dialog before it is answered; `atMain` the main window once it shows.
void RunProgram(TScreenStage& stage, const std::function<void(TtvnPasswordDlg&)>& atLogin, const TInspectScreen& atMain) {
    TDialogTestScope dialogs;
    // What the start and the end say (the version checker's hand-off when an earlier test asked for a
    // restart) is answered as a person would.
    TDialogTestHook::SetHandler([](const TDialogRequest& request) {
        TDialogAnswer answer;
        // Picks the first button on offer out of OK, then Yes, and otherwise answers Cancel. A
        // Yes/No question gets mrYes; a box with OK and Cancel gets mrOk. The request's own value
        // goes back unchanged, so an input box keeps its preset text.
        answer.result = request.buttons.testFlag(mbOK) ? mrOk : request.buttons.testFlag(mbYes) ? mrYes : mrCancel;
        answer.value = request.value;
        return std::optional<TDialogAnswer>(answer);
    });
    // Gives the run its own registry store. The folder is deleted when this object goes out of
    // scope, so the store is pointed away from it again at the end of the function.
    QTemporaryDir registry;
    TRegistry::SetStoreFolder(registry.path());
    // The staff row has to exist before the start, because the login dialog is answered with this
    // user. Level 2 goes into all nine security columns.
    stage.Db().Exec(QStringLiteral(
                        "insert into STAFF (STAFF_CODE, STAFF_NAME, USERNAME, LOGIN_PASSWORD, MEMBER_SECURITY_LEVEL, "
                        "SYSTEM_SECURITY_LEVEL, CODE_SECURITY_LEVEL, REPORTS_SECURITY_LEVEL, ACTIVITY_SECURITY_LEVEL, "
                        "EMPLOYER_SECURITY_LEVEL, REFERRAL_SECURITY_LEVEL, GRIEVANCE_SECURITY_LEVEL, "
                        "COMMUNICATIONS_SECURITY_LEVEL) values (?, 'Layout Clerk', ?, ?, 2, 2, 2, 2, 2, 2, 2, 2, 2)"),
                    {QString::fromLatin1(kLayoutUser), QString::fromLatin1(kLayoutUser),
                     EncryptWithAppKey(QString::fromLatin1(kLayoutPassword))});
    // An office's database at the release's version: no modifications are due.
    stage.Db().Exec(QStringLiteral("insert into OPTION_VALUE (OPTION_CODE, OPTION_VALUE) values ('DBVersion', ?)"),
                    {QString::number(RequiredDatabaseVersion(), 'f', 2)});
    // Points the program's OVORVU alias at the stage's database file. It is written ahead of
    // Start(), along with the rows, so the program opens a database that is already filled.
    TIniFile(TDatabase::DataFilePath()).WriteString(QStringLiteral("Aliases"), QStringLiteral("OVORVU"), stage.Db().Path());
    // Installed before Start(), since nothing after that call would answer the login. The driver
    // holds its own copy of `atLogin`, shows the dialog to it while the fields are still
    // untouched, and then logs in through the real button.
    TtvnPasswordDlg::SetTestDriver([atLogin](TtvnPasswordDlg& dlg) {
        QApplication::processEvents();
        if (atLogin)
            atLogin(dlg);
        dlg.UserEdit->setText(QString::fromLatin1(kLayoutUser));
        dlg.PasswordEdit->setText(QString::fromLatin1(kLayoutPassword));
        dlg.BitBtn1->click();
    });
    {
        // The inner block destroys the startup object before the login driver, the registry folder
        // and the master properties are reset below.
        TProgramStartup startup;
        startup.MainFormClass = QStringLiteral("TMainForm");
        ASSERT_TRUE(startup.Start());
        QWidget* main = startup.MainForm();
        ASSERT_NE(main, nullptr);
        // The main window is the one screen here that is given a fixed size and not left at its
        // own default.
        main->resize(1276, 773);
        main->show();
        // Handling one event can post others, so several rounds are run to let the window settle
        // before it is inspected.
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        // Empty when only the login is of interest. Calling an empty std::function throws, hence
        // the test here and in the login driver.
        if (atMain)
            atMain(main);
        main->close();
        startup.ShutDown();
    }
    // The driver, the store folder and the master properties are shared by the whole test process.
    // They are put back so that a later test doesn't inherit this login, a deleted folder or the
    // settings of this run.
    TtvnPasswordDlg::SetTestDriver({});
    TRegistry::SetStoreFolder(QString());
    QFile::remove(MasterProperties().IniFileName(pstMachine));
    MasterProperties().Active = false;
}

void RunMainWindow(TScreenStage& stage, const TInspectScreen& inspect) { RunProgram(stage, {}, inspect); }

// Inspects inside the login driver and passes nothing for the main window, yet the program still
// logs in, shows its main window and shuts down. Capturing `inspect` by reference works because
// RunProgram drops the driver before it returns.
void RunStaffLogin(TScreenStage& stage, const TInspectScreen& inspect) {
    RunProgram(stage, [&](TtvnPasswordDlg& dlg) { inspect(&dlg); }, {});
}

// The prompt for the default user's new password, as the first login shows it; cancelled, and the
// question to try again answered No.
void RunNewPassword(TScreenStage& stage, const TInspectScreen& inspect) {
    TDialogTestScope dialogs;
    // The answer and the modal handler must both be in place before Run(), which doesn't return
    // until the prompt and the question after it are dealt with.
    TDialogTestHook::Push(mrNo);
    modal_dialogs::WhenModal<TGetMeAPasswordStringDlg>([&](TGetMeAPasswordStringDlg* dialog) {
        inspect(dialog);
        dialog->reject();
    });
    TDefaultPasswordChange change;
    // Run() reports false for a cancelled prompt. This also fails the test if the prompt was left
    // in some other way than by the rejection above.
    EXPECT_FALSE(change.Run(stage.Application(), QStringLiteral("OVEXP")));
}

void RunChangePassword(TScreenStage& stage, const TInspectScreen& inspect) {
    // The context is declared before the form that uses it, so it is destroyed after it. The other
    // runners keep the same order.
    TStageAdministration context(stage);
    TChangePasswordForm form(context);
    ShowAndInspect(form, inspect);
}

// The office's roles of the dues application, a sub-role and a few rights rows of each.
void AddRoles(TScreenStage& stage) {
    for (const char* role : {"DUES_CLERK", "OFFICE_MANAGER", "DISPATCHER"}) {
        // A role name is an identifier and can't be bound as a parameter, so it is put into the
        // text. The TVN_APP_ROLE row that follows takes the same name as a bound value and ties
        // the role to the DUES application.
        stage.Db().Exec(QStringLiteral("create role %1").arg(QLatin1String(role)));
        stage.Db().Exec(QStringLiteral("insert into TVN_APP_ROLE (APPLICATION_TYPE, ROLE_NAME) values ('DUES', ?)"),
                        {QString::fromLatin1(role)});
    }
    stage.Db().Exec(QStringLiteral("insert into SUB_ROLE (ROLE_NAME, SUB_ROLE_NAME) values ('OFFICE_MANAGER', 'DUES_CLERK')"));
    // Each entry gives role, object, sub-object and flags; the insert adds 'DUES' as the
    // super-object for all of them. The first one reads: DUES_CLERK, SSNEdit on TMemberForm, flags
    // 1. The roles must be among those created above.
    const char* rights[] = {
        "'DUES_CLERK', 'TMemberForm', 'SSNEdit', 1",     "'DUES_CLERK', 'TMemberForm', 'NotesMemo', 2",
        "'OFFICE_MANAGER', 'MEMBER', 'LAST_NAME', 2",    "'DISPATCHER', 'TMainForm', 'Members1', 1024",
        "'DISPATCHER', 'MEMBER.SSN', '$FIELD', 1",
    };
    for (const char* row : rights)
        stage.Db().Exec(QStringLiteral("insert into TVN_ROLE_DATA (ROLE_NAME, OBJECT_NAME, SUBOBJECT_NAME, FLAGS, "
                                       "SUPEROBJECT_NAME) values (%1, 'DUES')")
                            .arg(QString::fromLatin1(row)));
    stage.Db().CloseAttachment();
}

void RunChangeRoles(TScreenStage& stage, const TInspectScreen& inspect) {
    TDialogTestScope dialogs;
    AddRoles(stage);
    // Grants two of the three roles and leaves DISPATCHER out, so the sample holds both granted
    // roles and one that isn't.
    for (const char* role : {"DUES_CLERK", "OFFICE_MANAGER"})
        stage.Db().Exec(QStringLiteral("grant %1 to SYSDBA").arg(QLatin1String(role)));
    // AddRoles has already closed the attachment once, but the grants used the stage's connection
    // again, so it is closed a second time before the dialog is built.
    stage.Db().CloseAttachment();
    TStageAdministration context(stage);
    TRoleChangeDlg dialog(context);
    ShowAndInspect(dialog, inspect);
}

void RunManageUsers(TScreenStage& stage, const TInspectScreen& inspect) {
    TDialogTestScope dialogs;
    AddStaff(stage);
    TStageAdministration context(stage);
    TUserForm form(context);
    form.show();
    QApplication::processEvents();
    // Moves to the third sample row, which has the longest name and uses the levels 0, 1 and 2 all
    // at once. The events run afterwards let the form follow the new position before it is
    // inspected.
    form.Users().Locate(QStringLiteral("STAFF_CODE"), QStringLiteral("COKONKWO"));
    QApplication::processEvents();
    inspect(&form);
    form.hide();
}

// With an empty `page` the form is inspected as it opens; otherwise that page is brought to the
// front once the form is showing.
void RunSecurity(TScreenStage& stage, const TInspectScreen& inspect, const QString& page) {
    TDialogTestScope dialogs;
    AddRoles(stage);
    // Set before the form is built, to match the DUES application under which AddRoles stored the
    // roles and rights.
    stage.Application().ApplicationType = atDues;
    TStageAdministration context(stage);
    TSecurityForm form(context);
    form.show();
    QApplication::processEvents();
    if (!page.isEmpty())
        form.ShowPage(page);
    QApplication::processEvents();
    inspect(&form);
    form.hide();
}

// The menu designer over a menu like the main window's, as it opens or with a role chosen.
void RunMenuRights(TScreenStage& stage, const TInspectScreen& inspect, const QString& role) {
    TDialogTestScope dialogs;
    AddRoles(stage);
    // Declared ahead of the context and the form, so that it outlives both; the context only holds
    // a pointer to it.
    QMenuBar menu;
    // Keeps the menu bar an ordinary widget on platforms where Qt would otherwise hand it to the
    // system's own menu.
    menu.setNativeMenuBar(false);
    // Adds an item with an object name besides its caption. Rights rows refer to menus by such
    // names, as 'Members1' does in AddRoles, and never by the caption with its & mark.
    auto add = [](QMenu* parent, const char* name, const char* caption) {
        QAction* action = parent->addAction(QString::fromLatin1(caption));
        action->setObjectName(QString::fromLatin1(name));
    };
    QMenu* file = menu.addMenu(QStringLiteral("&File"));
    // A submenu is represented in its parent by its menuAction(), so the name goes on that action
    // and not on the QMenu.
    file->menuAction()->setObjectName(QStringLiteral("File1"));
    add(file, "UserOptions1", "User &Options");
    add(file, "PrintSetup1", "Print &Setup");
    add(file, "Exit1", "E&xit");
    QMenu* members = menu.addMenu(QStringLiteral("&Members"));
    members->menuAction()->setObjectName(QStringLiteral("Members1"));
    add(members, "MemberSearch1", "Member &Search");
    add(members, "MemberHistory1", "Member &History");
    QMenu* financial = menu.addMenu(QStringLiteral("F&inancial"));
    financial->menuAction()->setObjectName(QStringLiteral("Financial1"));
    add(financial, "Payments1", "&Payments");
    add(financial, "ReceiptBatches1", "Receipt &Batches");
    QMenu* tools = menu.addMenu(QStringLiteral("&Tools"));
    tools->menuAction()->setObjectName(QStringLiteral("Tools1"));
    add(tools, "ManageUsers1", "Manage Users");
    add(tools, "ConnectedUsers1", "Connected Users");
    add(tools, "DatabaseMaintenance1", "Database Maintenance");
    TStageAdministration context(stage);
    // The context answers null for the menu until this call, so it comes before the form is built.
    context.SetMainMenu(&menu);
    TMenuEditForm form(context);
    form.ApplicationType = QStringLiteral("DUES");
    form.show();
    QApplication::processEvents();
    if (!role.isEmpty()) {
        // The tree is expanded after the role is chosen, so that the nested items are on view for
        // the inspection and not just the top level.
        form.ChooseRole(role);
        form.Tree()->expandAll();
    }
    QApplication::processEvents();
    inspect(&form);
    form.hide();
}

void RunConnectedUsers(TScreenStage& stage, const TInspectScreen& inspect) {
    TDialogTestScope dialogs;
    TUserMonitorForm form;
    form.ShowConnectedUsers(stage.Application(), QStringLiteral("SYSDBA"));
    ShowAndInspect(form, inspect);
}

// The maintenance of a database two releases behind: every record of the release still to run.
void RunDatabaseMaintenanceForm(TScreenStage& stage, const TInspectScreen& inspect, bool superMode) {
    TDialogTestScope dialogs;
    TDialogTestHook::Push(mrOk);   // "All upgrade procedures were NOT completed..."
    // RunDatabaseMaintenance shows its form modally, so the inspection is registered first and
    // runs while that call is still waiting. Rejecting the form is what lets the call return.
    modal_dialogs::WhenModal<TDBMaintenanceForm>([&](TDBMaintenanceForm* form) {
        inspect(form);
        form->reject();
    });
    TStageAdministration context(stage);
    // The starting version, set against RequiredDatabaseVersion(); the gap between the two is what
    // leaves records to run.
    double version = 3.0;
    RunDatabaseMaintenance(context, superMode, stage.Application(), QStringLiteral("OV_Database_Modifications"),
                           RequiredDatabaseVersion(), version);
}

void RunSpareFields(TScreenStage& stage, const TInspectScreen& inspect) {
    TDialogTestScope dialogs;
    TStageAdministration context(stage);
    TAddFieldsForm form(context);
    ShowAndInspect(form, inspect);
}

// The stage goes unused, but the parameter stays because every runner in kShellScreens has the
// same signature.
void RunFlagManager(TScreenStage&, const TInspectScreen& inspect) {
    TDialogTestScope dialogs;
    TDialogTestHook::Push(mrOk);   // a value with bits no flag names
    modal_dialogs::WhenModal<TFlagManagerDlg>([&](TFlagManagerDlg* dialog) {
        inspect(dialog);
        dialog->CancelButton->click();
    });
    // Bits 0, 10 and 15 are set: 1 + 1024 + 32768 = 33793.
    int value = 0x8401;
    // The IS NULL half is needed because in SQL a null compared with <> is neither true nor false,
    // so flags without a type code would drop out.
    ShowFlagManager(value, QStringLiteral("(FLAGTYPECODE IS NULL) OR (FLAGTYPECODE <> 'SPLIT')"), nullptr);
}

// The option screen's main directory for the personal settings files.
class TStageOptionMainWindow : public TOptionFormMainWindow {
public:
    explicit TStageOptionMainWindow(const QString& folder) : folder_(folder) {}
    QString MainDirectory() const override { return folder_; }

private:
    QString folder_;
};

// What the option screen's set-up pages edit: a card-number range with its generator, a recycled
// card number, a book name with its four books, and the grievance procedure of everybody and of one
// of two contracts, with the codes their steps and events take.
void AddSetupRows(TScreenStage& stage) {
    // The procedure's body contains semicolons, so the script switches its terminator to ^ while
    // defining it and back afterwards. NEXT_CARD moves the generator on by N and returns the new
    // value; SUSPEND lets it be read with a select.
    stage.Db().ExecScript(QStringLiteral("CREATE GENERATOR CARD_GEN;\n"
                                         "SET TERM ^ ;\n"
                                         "CREATE PROCEDURE NEXT_CARD (N INTEGER) RETURNS (V INTEGER) AS\n"
                                         "BEGIN V = GEN_ID(CARD_GEN, :N); SUSPEND; END^\n"
                                         "SET TERM ; ^\n"));
    // Lies within the range 100000 to 199999 inserted below. From here NEXT_CARD(1) would return
    // 104218. The recycled number 104102 is lower, as one already handed out would be.
    stage.Db().Exec(QStringLiteral("set generator CARD_GEN to 104217"));
    stage.Db().Exec(QStringLiteral("insert into GENERATOR_NUM (GENERATOR_CODE, REUSE_DISCARDS) values ('CNUM', 'T')"));
    // GENERATOR_PROC and GENERATOR_NAME must match the names created by the script above. The
    // pattern has six # signs, as many as the range's bounds have digits.
    stage.Db().Exec(QStringLiteral("insert into GENERATOR_RANGE (GENERATOR_CODE, RANGE_ID, ACTIVE_RANGE, GENERATOR_PROC, "
                                   "GENERATOR_NAME, INTERVAL, FIRST, LAST, PATTERN) values "
                                   "('CNUM', 1, 'T', 'NEXT_CARD', 'CARD_GEN', 1, 100000, 199999, 'C######')"));
    stage.Db().Exec(QStringLiteral("insert into GENERATOR_REUSE (GENERATOR_CODE, CANCELLED_VALUE, TIME_CANCELLED) values "
                                   "('CNUM', '104102', '6/12/2024 09:41:00')"));
    stage.Db().Exec(QStringLiteral("insert into BOOK_NAME (BOOK_NAME, BOOK_DESCRIPTION, INACTIVE_RECORD, RESIGN_EXEMPT, FLAGS) "
                                   "values ('INSIDE WIREMAN', 'Inside Wireman out-of-work list', 'F', 'F', 0)"));
    // Priority number and description of each book; the rest of the row is the same for all four,
    // and BOOK_NAME has to repeat the name inserted just above.
    const char* books[] = {"1, 'Journeyman'", "2, 'Travlers'", "3, 'Book 3'", "4, 'Permit'"};
    for (const char* book : books)
        stage.Db().Exec(QStringLiteral("insert into BOOK (BOOK_NAME, BOOK_PRIORITY_NUMBER, BOOK_PRIORITY_DESCRIPTION, "
                                       "REGISTRATION_RANGE_BEGIN, REGISTRATION_RANGE_END, LAST_NUMBER_ASSIGNED, "
                                       "WEB_RESIGN_ENABLED, WEB_REGISTER_ENABLED, WEB_BID_ENABLED) values "
                                       "('INSIDE WIREMAN', %1, 0, 999999, 0, 'F', 'F', 'F')")
                            .arg(QString::fromLatin1(book)));
    // The step, event and detail codes and the contracts are entered before the rows below that
    // use them.
    const char* grievance[] = {
        "insert into GRIEV_STEP_TYPE (STEP_CODE, DESCRIPTION) values ('HEAR', 'First hearing')",
        "insert into GRIEV_STEP_TYPE (STEP_CODE, DESCRIPTION) values ('ARB', 'Arbitration')",
        "insert into GRIEV_EVENT_TYPE (EVENT_TYPE_CODE, DESCRIPTION, DEADLINE_DAYS) values ('ANS', 'Answer due', 10)",
        "insert into GRIEV_DETAIL_TYPE (DETAIL_CODE, DESCRIPTION, DATA_TYPE) values ('DATE', 'Date held', 'Date')",
        "insert into CONTRACT (CONTRACT_CODE, DESCRIPTION) values ('BUILD', 'Building and construction agreement')",
        "insert into CONTRACT (CONTRACT_CODE, DESCRIPTION) values ('ROAD', 'Highway and road agreement')",
    };
    for (const char* row : grievance)
        stage.Db().Exec(QString::fromLatin1(row));
    // '*' holds the procedure for everybody and BUILD has one of its own. ROAD gets no rows, so
    // the sample also has a contract without its own procedure.
    for (const char* contract : {"*", "BUILD"}) {
        const QString code = QString::fromLatin1(contract);
        // The step text is placed into the statement through %1, while the contract code is bound,
        // so one statement serves both contracts.
        for (const char* step : {"1, 'HEAR', 'First hearing'", "2, 'ARB', 'Arbitration'"})
            stage.Db().Exec(QStringLiteral("insert into CONTR_GRIEV_STEP_TYPE (CONTRACT_CODE, STEP_NUMBER, STEP_CODE, "
                                           "DESCRIPTION) values (?, %1)")
                                .arg(QString::fromLatin1(step)),
                            {code});
        // The fields are event code, step, sequence, event type, description and deadline. The
        // hearing is event '1', first in step 1 with no deadline; the answer is second in the same
        // step and due after 10 days.
        for (const char* event : {"'1', 1, 1, 'HEAR', 'First hearing', NULL", "'Step 1 ANS10', 1, 2, 'ANS', 'Step 1 Answer due', 10"})
            stage.Db().Exec(QStringLiteral("insert into CONTR_GRIEV_EVENT_TYPE (CONTRACT_CODE, EVENT_CODE, STEP_NUMBER, "
                                           "EVENT_SEQUENCE_NUMBER, EVENT_TYPE_CODE, DESCRIPTION, DEADLINE_DAYS) values (?, %1)")
                                .arg(QString::fromLatin1(event)),
                            {code});
        // Belongs to the hearing: EVENT_CODE '1' and step 1 repeat that event's values, and
        // DETAIL_CODE 'DATE' is the detail type entered earlier.
        stage.Db().Exec(QStringLiteral("insert into CONTR_GRIEV_DETAIL_STRUCTURE (CONTRACT_CODE, EVENT_CODE, DETAIL_CODE, "
                                       "STEP_NUMBER, DESCRIPTION, DATA_TYPE, FIELD_NAME) values "
                                       "(?, '1', 'DATE', 1, 'Step 1 Date held', 'Date', '1 DATE')"),
                        {code});
        stage.Db().Exec(QStringLiteral("insert into GRIEV_ARTICLE_CODE (CONTRACT_CODE, ARTICLE_CODE, DESCRIPTION) values "
                                       "(?, '7', 'Seniority and layoffs')"),
                        {code});
        // Article '7' and the contract code repeat the article row just inserted; the section sits
        // under that pair.
        stage.Db().Exec(QStringLiteral("insert into GRIEV_SECTION_CODE (CONTRACT_CODE, ARTICLE_CODE, SECTION_CODE, DESCRIPTION) "
                                       "values (?, '7', '7.2', 'Recall in order of seniority')"),
                        {code});
    }
    stage.Db().CloseAttachment();
}

// The option screen with one page in front: in system-defaults mode for the administrator's pages,
// in personal settings for `personal`.
void RunOptionPage(TScreenStage& stage, const TInspectScreen& inspect, const QString& page, bool personal,
                   const std::function<void(TMainOptionForm&)>& prepare = {}) {
    TDialogTestScope dialogs;
    AddSetupRows(stage);
    // Declared before the main-window stand and the form, so the folder is still there while they
    // are destroyed.
    QTemporaryDir scratch;
    TRegistry::SetStoreFolder(scratch.filePath(QStringLiteral("registry")));
    // Creates both levels at once; the upper one is the main directory given to the stand below.
    QDir().mkpath(scratch.filePath(QStringLiteral("Ostrivo/Users")));
    TStageOptionMainWindow main(scratch.filePath(QStringLiteral("Ostrivo")));
    // Registers the address of a local object globally, so it must be cleared again before this
    // function returns.
    SetOptionFormMainWindow(&main);
    {
        // The unique_ptr owns the form and deletes it at the end of the block. Only then is the
        // global pointer to it cleared, below.
        std::unique_ptr<TMainOptionForm> form(CreateGlobalOptionForm(stage.Application()));
        // Chosen before the form is shown: system defaults for the administrator's pages, personal
        // settings otherwise.
        form->StartupInAdminMode = !personal;
        form->show();
        QApplication::processEvents();
        const int index = form->Pages().PageIndex(page);
        // These are EXPECTs, so a missing or hidden page is reported by name and the function
        // still runs on to its clean-up. With an index of -1, isTabVisible() answers false.
        EXPECT_GE(index, 0) << page.toStdString();
        EXPECT_TRUE(form->MainPageControl->isTabVisible(index)) << page.toStdString();
        form->MainPageControl->setCurrentIndex(index);
        QApplication::processEvents();
        // Runs with the page already in front, so it can operate the controls as a user would. The
        // events it causes are handled before the inspection.
        if (prepare)
            prepare(*form);
        QApplication::processEvents();
        inspect(form.get());
        form->CancelBitBtn->click();
    }
    SetGlobalOptionForm(nullptr);
    SetOptionFormMainWindow(nullptr);
    TRegistry::SetStoreFolder(QString());
}

// A reference can be a template argument only if it names an object with static storage, which is
// why the page is one of the OptionPage constants. Each combination becomes a plain function with
// the runner signature, so simple pages need no lambda.
template <const QString& page, bool personal = false>
void OptionPageRow(TScreenStage& stage, const TInspectScreen& inspect) {
    RunOptionPage(stage, inspect, page, personal);
}

// Each row holds a name, a field left empty throughout this table, and the runner. Runners that
// take a further argument, such as a page, role or mode, are wrapped in a lambda without captures.
const TScreenCase kShellScreens[] = {
    {"MainWindow", {}, RunMainWindow},
    {"StaffLogin", {}, RunStaffLogin},
    {"NewPassword", {}, RunNewPassword},
    {"ChangePassword", {}, RunChangePassword},
    {"ChangeRoles", {}, RunChangeRoles},
    {"ManageUsers", {}, RunManageUsers},
    {"SecurityRoles", {}, [](TScreenStage& stage, const TInspectScreen& inspect) { RunSecurity(stage, inspect, {}); }},
    {"SecurityObjects", {},
     [](TScreenStage& stage, const TInspectScreen& inspect) { RunSecurity(stage, inspect, QStringLiteral("Objects")); }},
    {"MenuRights", {}, [](TScreenStage& stage, const TInspectScreen& inspect) { RunMenuRights(stage, inspect, {}); }},
    {"MenuRightsOfARole", {},
     [](TScreenStage& stage, const TInspectScreen& inspect) { RunMenuRights(stage, inspect, QStringLiteral("DUES_CLERK")); }},
    {"ConnectedUsers", {}, RunConnectedUsers},
    {"DatabaseMaintenance", {},
     [](TScreenStage& stage, const TInspectScreen& inspect) { RunDatabaseMaintenanceForm(stage, inspect, false); }},
    {"DatabaseMaintenanceSuper", {},
     [](TScreenStage& stage, const TInspectScreen& inspect) { RunDatabaseMaintenanceForm(stage, inspect, true); }},
    {"SpareFields", {}, RunSpareFields},
    {"FlagManager", {}, RunFlagManager},
    {"OptionsGeneral", {}, OptionPageRow<OptionPage::General>},
    {"OptionsFinancial", {}, OptionPageRow<OptionPage::Financial>},
    {"OptionsReceipts", {}, OptionPageRow<OptionPage::Receipts>},
    {"OptionsFileLocations", {}, OptionPageRow<OptionPage::FileLocations>},
    {"OptionsDataEntry", {}, OptionPageRow<OptionPage::DataEntry>},
    {"OptionsReferral", {}, OptionPageRow<OptionPage::Referral>},
    {"OptionsReferralBooks", {}, OptionPageRow<OptionPage::ReferralBooks>},
    {"OptionsGrievance", {}, OptionPageRow<OptionPage::Grievance>},
    {"OptionsGrievancePerContract", {},
     [](TScreenStage& stage, const TInspectScreen& inspect) {
         // Clicks the radio button itself, so whatever is connected to the click runs as it would
         // for a user. The BUILD rows from AddSetupRows provide a contract with its own procedure.
         RunOptionPage(stage, inspect, OptionPage::Grievance, false, [](TMainOptionForm& form) {
             qobject_cast<TRadioGroup*>(form.ControlOf(QStringLiteral("GrievanceMode")))->Button(1)->click();
         });
     }},
    {"OptionsVerification", {}, OptionPageRow<OptionPage::Verification>},
    {"OptionsDefaultUserOptions", {}, OptionPageRow<OptionPage::UserOptions>},
    {"OptionsDefaultScreenResolution", {}, OptionPageRow<OptionPage::ScreenResolution>},
    {"OptionsPersonal", {}, OptionPageRow<OptionPage::UserOptions, true>},
    {"OptionsPersonalScreenResolution", {}, OptionPageRow<OptionPage::ScreenResolution, true>},
};

// The fixture is itself the stage. googletest builds a new one for each row, so a runner can't
// count on rows another one added and inserts the sample data it needs.
class ShellScreens : public TScreenStage, public ::testing::WithParamInterface<TScreenCase> {};

TEST_P(ShellScreens, FitTheirTextAndRights) { RunScreenCase(*this, GetParam()); }

// googletest accepts only unique test names made of letters, digits and underscores, so whatever
// the name generator makes of a new row has to meet that.
INSTANTIATE_TEST_SUITE_P(Layout, ShellScreens, ::testing::ValuesIn(kShellScreens), ScreenCaseName());

}  // namespace
