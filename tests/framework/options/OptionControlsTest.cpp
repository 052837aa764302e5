// Options bound to real controls: values shown and read back per kind of control, the look of each
// control by option type and mode, the read-time override events and folder and file validation.
#include "framework/options/OptionStoreFixture.h"

#include "framework/periods/Periods.h"
#include "framework/controls/RadioGroup.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "framework/genutil/tvnLibUtils.h"
#include "framework/options/tvnOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Works without a database: personal values would go to an INI file in a scratch folder, and most
// tests put values straight into the items with LoadValue. The form is the Qt parent of the
// options and the items, so destroying it frees them all.
class OptionControls : public ::testing::Test {
protected:
    void SetUp() override {
        // These properties are global. A master saver left active by an earlier test would
        // override the storage type and INI file set below.
        MasterProperties() = TMasterProperties();
        form_ = std::make_unique<QWidget>();
        options_ = new TtvnOptions(form_.get());
        options_->setObjectName(QStringLiteral("Options"));
        options_->SetOptionGroups({QStringLiteral("G")});
        options_->SetStorageType(stpIniFile);
        options_->SetUserINIFileName(scratch_.path() + QStringLiteral("/personal.ini"));
    }
    void TearDown() override {
        // The form goes first, so the options are gone before the global hooks are cleared. The
        // hooks must not outlast the test, as a later one would get this test's answers about
        // hosts and folders.
        form_.reset();
        OnLibPingHost = nullptr;
        OnLibDirectoryExists = nullptr;
    }

    // Makes an item and ties it to the options under group G. A null control is accepted and gives
    // an option that has a value but is shown nowhere, which the override and validation tests
    // use.
    TtvnOptionItem* Bind(const QString& name, QWidget* control, TtvnOptionType type = otPersonalOverrideOK,
                         TtvnOptionDataType dataType = odtString) {
        auto* item = new TtvnOptionItem(form_.get());
        item->SetName(name);
        item->SetOptionType(type);
        item->SetDataType(dataType);
        item->SetShepherd(options_);
        item->SetGroup(QStringLiteral("G"));
        // The flag starts on for personal options alone. An otAdminCanAllowOverride option thus
        // begins as not yet allowed, and a test that wants it allowed calls LoadCanOverride(true)
        // itself.
        item->LoadCanOverride(type == otPersonalOverrideOK);
        item->SetWinControl(control);
        return item;
    }

    // Declared first and so destroyed last: the folder is removed after the form and its options
    // are gone.
    QTemporaryDir scratch_;
    std::unique_ptr<QWidget> form_;
    // Owned by form_ through its Qt parent, so it is not deleted here and must not be used after
    // TearDown has reset the form.
    TtvnOptions* options_ = nullptr;
};

}  // namespace

// Takes every case through the same round trip: load a text into the option, show it, compare what
// the control displays, change the control, read it back and compare the option's text.
TEST_F(OptionControls, EachKindOfControlShowsAndReadsBackItsOption) {
    // The date cases depend on this format in both directions: 12/31/2024 has to be understood,
    // and 2 January 2025 has to come back as 01/02/2025.
    FormatSettings().ShortDateFormat = QStringLiteral("MM/dd/yyyy");
    // The callbacks take a plain QWidget so that all kinds of control fit one table. They cast
    // back without a check, so read and edit must name the same class that make creates.
    struct Case {
        const char* name;
        TtvnOptionDataType dataType;
        const char* shown;
        std::function<QWidget*(QWidget*)> make;
        std::function<QString(QWidget*)> read;      // what the control shows
        std::function<void(QWidget*)> edit;         // what the user does
        const char* stored;                          // the option's text afterwards
    };
    auto* parent = form_.get();
    std::vector<Case> cases = {
        {"Edit", odtString, "hello", [](QWidget* p) { return new QLineEdit(p); },
         [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); },
         [](QWidget* w) { static_cast<QLineEdit*>(w)->setText(QStringLiteral("typed")); }, "typed"},
        {"Check", odtBoolean, "yes", [](QWidget* p) { return new QCheckBox(p); },
         [](QWidget* w) { return QString::number(static_cast<QCheckBox*>(w)->isChecked()); },
         [](QWidget* w) { static_cast<QCheckBox*>(w)->setChecked(false); }, "False"},
        {"Group", odtInteger, "1",
         [](QWidget* p) {
             auto* g = new TRadioGroup(p);
             // The items are added while the control is made because the option's value is an
             // index into them; with an empty group there would be no button 1 to select.
             g->SetItems({"a", "b", "c"});
             return g;
         },
         [](QWidget* w) { return QString::number(static_cast<TRadioGroup*>(w)->ItemIndex()); },
         [](QWidget* w) { static_cast<TRadioGroup*>(w)->SetItemIndex(2); }, "2"},
        {"List", odtInteger, "2",
         [](QWidget* p) {
             auto* l = new QListWidget(p);
             l->addItems({"a", "b", "c"});
             return l;
         },
         [](QWidget* w) { return QString::number(static_cast<QListWidget*>(w)->currentRow()); },
         [](QWidget* w) { static_cast<QListWidget*>(w)->setCurrentRow(0); }, "0"},
        {"MultiList", odtInteger, "1",
         [](QWidget* p) {
             auto* l = new QListWidget(p);
             l->addItems({"a", "b"});
             // In this mode the option is shown but not read back as a row. The value 1 makes row
             // 1 current, yet reading gives -1 although the edit step does nothing.
             l->setSelectionMode(QAbstractItemView::MultiSelection);
             return l;
         },
         [](QWidget* w) { return QString::number(static_cast<QListWidget*>(w)->currentRow()); },
         [](QWidget*) {}, "-1"},
        {"StoredValues", odtString, "M",
         [](QWidget* p) {
             auto* c = new QComboBox(p);
             // The second argument is the item's data. When items carry data, that is what the
             // option holds, while the user sees the caption: M shows Monthly, and choosing Weekly
             // stores W.
             c->addItem("Monthly", "M");
             c->addItem("Weekly", "W");
             return c;
         },
         [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); },
         [](QWidget* w) { static_cast<QComboBox*>(w)->setCurrentIndex(1); }, "W"},
        {"ComboIndex", odtInteger, "1",
         [](QWidget* p) {
             auto* c = new QComboBox(p);
             // These items have no data and the option is an integer, so its value is the
             // position: 1 shows the text one, and choosing the last item stores 2.
             c->addItems({"zero", "one", "two"});
             return c;
         },
         [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); },
         [](QWidget* w) { static_cast<QComboBox*>(w)->setCurrentIndex(2); }, "2"},
        {"ComboText", odtString, "two",
         [](QWidget* p) {
             auto* c = new QComboBox(p);
             // The same items under a string option are matched by their text: two selects the
             // third item, and choosing the first stores zero and not 0.
             c->addItems({"zero", "one", "two"});
             return c;
         },
         [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); },
         [](QWidget* w) { static_cast<QComboBox*>(w)->setCurrentIndex(0); }, "zero"},
        {"Date", odtDate, "12/31/2024", [](QWidget* p) { return new QDateEdit(p); },
         [](QWidget* w) { return static_cast<QDateEdit*>(w)->date().toString(Qt::ISODate); },
         [](QWidget* w) { static_cast<QDateEdit*>(w)->setDate(QDate(2025, 1, 2)); }, "01/02/2025"},
        {"Time", odtTime, "3:30:00 PM", [](QWidget* p) { return new QTimeEdit(p); },
         [](QWidget* w) { return static_cast<QTimeEdit*>(w)->time().toString(Qt::ISODate); },
         [](QWidget* w) { static_cast<QTimeEdit*>(w)->setTime(QTime(8, 0)); }, "8:00:00 AM"},
        {"Period", odtDate, "12/31/2024", [](QWidget* p) { return new TtvnDBPeriodSpin(p); },
         [](QWidget* w) { return static_cast<TtvnDBPeriodSpin*>(w)->Value(); },
         [](QWidget* w) {
             // The control holds a period while the option holds a date, so the option receives
             // the period's last day. February 2025, built here from its first day, is stored as
             // 02/28/2025.
             static_cast<TtvnDBPeriodSpin*>(w)->SetValue(PeriodToString(ptMonthly, QDate(2025, 2, 1)));
         },
         "02/28/2025"},
        {"Float", odtFloat, "2.5", [](QWidget* p) { return new QDoubleSpinBox(p); },
         [](QWidget* w) { return QString::number(static_cast<QDoubleSpinBox*>(w)->value()); },
         [](QWidget* w) { static_cast<QDoubleSpinBox*>(w)->setValue(3.04); }, "3"},
        {"Spin", odtInteger, "7", [](QWidget* p) { return new QSpinBox(p); },
         [](QWidget* w) { return QString::number(static_cast<QSpinBox*>(w)->value()); },
         [](QWidget* w) { static_cast<QSpinBox*>(w)->setValue(9); }, "9"},
        {"Memo", odtString, "line1\nline2", [](QWidget* p) { return new QPlainTextEdit(p); },
         [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); },
         [](QWidget* w) { static_cast<QPlainTextEdit*>(w)->setPlainText(QStringLiteral("only")); }, "only"},
    };
    // Matched to the cases by position, so a case added above needs its entry at the same place
    // here. The null stands at the Period case, whose text is worked out in the loop.
    const char* expectedShown[] = {"hello", "1", "1", "2", "1", "Monthly", "one", "two", "2024-12-31",
                                   "15:30:00", nullptr, "2.5", "7", "line1\nline2"};
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        QWidget* control = c.make(parent);
        TtvnOptionItem* item = Bind(QString::fromLatin1(c.name), control, otPersonalOverrideOK, c.dataType);
        // The options are not activated in this test, so LoadValue takes the place of a read from
        // the store.
        item->LoadValue(QString::fromLatin1(c.shown));
        item->ToWinControl();
        const QString shown = expectedShown[i] ? QString::fromLatin1(expectedShown[i])
                                               : PeriodToString(ptMonthly, QDate(2024, 12, 31));
        EXPECT_EQ(c.read(control), shown) << c.name;
        c.edit(control);
        item->FromWinControl();
        // The stored text is not always what was entered: the Float case sets 3.04 and gets 3,
        // because the second decimal is not kept.
        EXPECT_EQ(item->Value(), QString::fromLatin1(c.stored)) << c.name;
    }
}

// An edit can be changed from code although its user may not change the option, so reading back
// has to be refused by the option. This is checked for one item and for the whole form.
TEST_F(OptionControls, ControlsOfOptionsTheUserMayNotChangeAreNotReadBack) {
    auto* edit = new QLineEdit(form_.get());
    TtvnOptionItem* adminOnly = Bind(QStringLiteral("AdminOnly"), edit, otAdminOnly);
    adminOnly->LoadValue(QStringLiteral("admin"));
    adminOnly->ToWinControl();
    edit->setText(QStringLiteral("user typed"));
    adminOnly->FromWinControl();
    EXPECT_EQ(adminOnly->Value(), QStringLiteral("admin"));
    options_->ReadFromOptionForm();
    EXPECT_EQ(adminOnly->Value(), QStringLiteral("admin"));

    auto* edit2 = new QLineEdit(form_.get());
    TtvnOptionItem* overridable = Bind(QStringLiteral("Overridable"), edit2, otAdminCanAllowOverride);
    // The type alone does not let the user's text through; with this flag on, the same call that
    // skipped the administrator-only option accepts mine.
    overridable->LoadCanOverride(true);
    edit2->setText(QStringLiteral("mine"));
    options_->ReadFromOptionForm();
    EXPECT_EQ(overridable->Value(), QStringLiteral("mine"));
}

TEST_F(OptionControls, TheLookFollowsTypeOverrideAndMode) {
    auto* adminEdit = new QLineEdit(form_.get());
    auto* hiddenEdit = new QLineEdit(form_.get());
    // Hidden before it is bound, like a control its designer chose to hide. Its option is a
    // personal one, so nothing about the option itself would hide it.
    hiddenEdit->hide();
    auto* invisibleEdit = new QLineEdit(form_.get());
    auto* overrideEdit = new QLineEdit(form_.get());
    auto* personalCheck = new QCheckBox(form_.get());
    TtvnOptionItem* admin = Bind(QStringLiteral("AdminOnly"), adminEdit, otAdminOnly);
    TtvnOptionItem* hidden = Bind(QStringLiteral("Hidden"), hiddenEdit, otPersonalOverrideOK);
    TtvnOptionItem* invisible = Bind(QStringLiteral("Invisible"), invisibleEdit, otAdminOnly);
    // When the user may not change the option, its control disappears; the other
    // administrator-only edit stays visible and is merely disabled.
    invisible->SetWhenReadOnly(roInvisible);
    TtvnOptionItem* overridable = Bind(QStringLiteral("Overridable"), overrideEdit, otAdminCanAllowOverride);
    TtvnOptionItem* personal = Bind(QStringLiteral("Personal"), personalCheck, otPersonalOverrideOK);

    options_->SetAdminSetupMode(false);
    for (TtvnOptionItem* item : {admin, hidden, invisible, overridable, personal})
        item->SetControl();
    EXPECT_FALSE(adminEdit->isEnabled());
    // The form is never shown, so isVisible() would be false for all its controls. isHidden()
    // tells whether the control itself was hidden.
    EXPECT_FALSE(adminEdit->isHidden());
    EXPECT_TRUE(invisibleEdit->isHidden());
    EXPECT_TRUE(hiddenEdit->isHidden());
    EXPECT_FALSE(overrideEdit->isEnabled());
    EXPECT_TRUE(personalCheck->isEnabled());

    options_->IsAdmin = true;
    options_->SetAdminSetupMode(true);  // recolours every control
    EXPECT_TRUE(adminEdit->isEnabled());
    EXPECT_FALSE(invisibleEdit->isHidden());
    EXPECT_TRUE(hiddenEdit->isHidden());  // designed hidden stays hidden
    // In set-up mode the colour tells who may set the option: red for the administrator alone,
    // yellow for one that could be opened to users but is not, and green, below, once it has been.
    // A personal option keeps the ordinary button colour.
    EXPECT_EQ(adminEdit->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(overrideEdit->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(personalCheck->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    overridable->LoadCanOverride(true);
    // LoadCanOverride changes the flag, and SetControl then brings the control's look into line
    // with it: yellow turns to green.
    overridable->SetControl();
    EXPECT_EQ(overrideEdit->palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_TRUE(admin->WinControl()->font().bold() == options_->AdminControlFont().bold());

    options_->SetAdminSetupMode(false);
    EXPECT_TRUE(overrideEdit->isEnabled());  // users may override it now
    EXPECT_EQ(adminEdit->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

// The events act at the moment a value is read. The item keeps its own value, which
// AsStringNoOverride still returns afterwards.
TEST_F(OptionControls, OverrideEventsSupplyValuesWhenRead) {
    auto* folder = Bind(QStringLiteral("ReportFolder"), nullptr);
    folder->SetValidationType(ovtFolder);
    folder->LoadValue(QStringLiteral("/reports/"));
    auto* plain = Bind(QStringLiteral("Plain"), nullptr);
    plain->LoadValue(QStringLiteral("personal"));
    // This event is for folder options. It is given the current value and may rewrite it, so
    // /reports/ becomes /mapped/reports/, while Plain, which has no folder validation, is not
    // passed through it.
    options_->OnOverideDirectoryOption = [](QObject*, QString& value) { value = QStringLiteral("/mapped") + value; };
    EXPECT_EQ(folder->AsString(), QStringLiteral("/mapped/reports/"));
    EXPECT_EQ(plain->AsString(), QStringLiteral("personal"));
    // This event sees options of any kind and has to say through the flag that it supplied a
    // value. For ReportFolder it leaves the flag alone, so the directory event's result still
    // holds.
    options_->OnGenericOverrideOption = [](QObject* sender, QString& value, bool& overridden) {
        // The sender is the item itself, and its objectName is the name given with SetName.
        if (sender->objectName() == QLatin1String("Plain")) {
            value = QStringLiteral("from the application");
            overridden = true;
        }
    };
    EXPECT_EQ(plain->AsString(), QStringLiteral("from the application"));
    EXPECT_EQ(plain->AsStringNoOverride(), QStringLiteral("personal"));
    EXPECT_EQ(folder->AsString(), QStringLiteral("/mapped/reports/"));
}

TEST_F(OptionControls, ADestroyedControlLeavesItsOptionWithoutAControl) {
    auto* edit = new QLineEdit(form_.get());
    TtvnOptionItem* item = Bind(QStringLiteral("Edited"), edit);
    item->LoadValue(QStringLiteral("kept"));
    EXPECT_EQ(options_->GetItemFromControl(edit), item);
    // Deleting a child also takes it off its parent's list, so the form does not delete it a
    // second time in TearDown.
    delete edit;
    EXPECT_EQ(item->WinControl(), nullptr);
    // All three calls would normally use the control. With none left they must do nothing and,
    // above all, not replace the value with an empty one.
    options_->ReadFromOptionForm();
    item->ToWinControl();
    item->SetControl();
    EXPECT_EQ(item->Value(), QStringLiteral("kept"));
}

// One run over six folders, four of them bad in different ways. The run must not stop at the first
// failure, since the message lists them all.
TEST_F(OptionControls, FolderValidationCollectsEveryFailure) {
    TDialogTestScope dialogs;
    // Answers in place of a real ping, so the result does not depend on the network; deadhost is
    // simply a name this hook refuses.
    OnLibPingHost = [](const QString& host) { return host == QLatin1String("goodhost"); };
    const QString existing = scratch_.path();
    // Each folder is put on the validation list under its objectName, with its own value and,
    // where given, the administrator's.
    auto addFolder = [&](const char* name, const QString& value, const QString& adminValue = QString()) {
        TtvnOptionItem* item = Bind(QString::fromLatin1(name), nullptr, otAdminOnly);
        item->SetValidationType(ovtFolder);
        item->LoadValue(value);
        item->LoadCurrentDefault(adminValue);
        options_->AddToValidationList(item->objectName());
        return item;
    };
    TtvnOptionItem* fine = addFolder("Fine", existing);
    // The item's own value is empty, so the folder checked is the administrator's value, which
    // exists.
    TtvnOptionItem* emptyUsesAdmin = addFolder("EmptyUsesAdmin", QString(), existing);
    TtvnOptionItem* missing = addFolder("Missing", existing + QStringLiteral("/nope"));
    // The variable is not expanded: the text is checked as it stands, and no folder has that name.
    TtvnOptionItem* percent = addFolder("Percent", QStringLiteral("%APPDATA%/reports"));
    // With the escapes removed this is \\deadhost\share\reports. The host is asked about before
    // the path, so the failure is reported as a missing host and the name goes into BadHosts.
    TtvnOptionItem* badHost = addFolder("BadHost", QStringLiteral("\\\\deadhost\\share\\reports"));
    TtvnOptionItem* drive = addFolder("Drive", QStringLiteral("Q:\\reports"));
    EXPECT_FALSE(options_->PerformValidations());
    EXPECT_FALSE(fine->FailedValidation);
    EXPECT_FALSE(emptyUsesAdmin->FailedValidation);
    EXPECT_TRUE(missing->FailedValidation);
    EXPECT_EQ(missing->ValidationFailureType, vftPathNotFound);
    EXPECT_TRUE(percent->FailedValidation);
    EXPECT_EQ(badHost->ValidationFailureType, vftHostNotFound);
    EXPECT_EQ(drive->ValidationFailureType, vftDriveNotFound);
    // Just the host's name is kept, without the slashes or the share.
    EXPECT_EQ(options_->BadHosts(), QStringList({"deadhost"}));
    // One entry per failure, in the order the options were listed, with a separator between
    // entries and none after the last.
    EXPECT_EQ(options_->ValidationMessage,
              QStringLiteral("Missing : Path ") + existing + QStringLiteral("/nope does not exist\n\r") +
                  QStringLiteral("Percent : Path %APPDATA%/reports does not exist\n\r") +
                  QStringLiteral("BadHost : Host in path \\\\deadhost\\share\\reports does not exist\n\r") +
                  QStringLiteral("Drive : Drive in path Q:\\reports does not exist"));
    EXPECT_TRUE(TDialogTestHook::Shown().empty());  // listed options get no box of their own

    // Looking the option up later reports the earlier failure once the list has been cleared.
    options_->ClearValidationList();
    TDialogTestHook::Push(mrOk);
    // Clearing the list does not clear the item's FailedValidation mark, and that mark is what
    // makes this lookup show a message. The name is again found whatever its case.
    options_->OptionByName(QStringLiteral("missing"));
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.startsWith(
        QStringLiteral("An administrative option which identifies the location/folder for Missing is invalid.\r")));
    options_->OptionByName(QStringLiteral("Percent"));  // a "%" value gets no box
    EXPECT_EQ(TDialogTestHook::Shown().size(), 1u);

    // Missing still points to a folder that does not exist, so the true result below comes from
    // validation being switched off.
    options_->ValidationOn = false;
    options_->AddToValidationList(QStringLiteral("Missing"));
    EXPECT_TRUE(options_->PerformValidations());
}

TEST_F(OptionControls, FileValidationNeedsTheFile) {
    TDialogTestScope dialogs;
    const QString file = scratch_.path() + QStringLiteral("/present.txt");
    // Writing one entry is just a way to create the file; validation asks whether it exists, not
    // what it holds.
    TIniFile(file).WriteString(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v"));
    TtvnOptionItem* present = Bind(QStringLiteral("Present"), nullptr, otAdminOnly);
    present->SetValidationType(ovtFile);
    present->LoadValue(file);
    TtvnOptionItem* absent = Bind(QStringLiteral("Absent"), nullptr, otAdminOnly);
    absent->SetValidationType(ovtFile);
    absent->LoadValue(scratch_.path() + QStringLiteral("/absent.txt"));
    TtvnOptionItem* blank = Bind(QStringLiteral("Blank"), nullptr, otAdminOnly);
    // No value is loaded, so the path is empty. This type accepts that, whereas a path that is
    // filled in must lead to a file.
    blank->SetValidationType(ovtFileAllowBlank);
    for (const char* name : {"Present", "Absent", "Blank"})
        options_->AddToValidationList(QString::fromLatin1(name));
    TDialogTestHook::Push(mrOk);  // the administrator-only file option is reported in personal mode
    EXPECT_FALSE(options_->PerformValidations());
    EXPECT_FALSE(present->FailedValidation);
    EXPECT_FALSE(blank->FailedValidation);
    EXPECT_EQ(absent->ValidationFailureType, vftFileNotFound);
    // Exactly one box for three listed files: the present one and the blank one pass without a
    // message.
    ASSERT_EQ(TDialogTestHook::Shown().size(), 1u);
    EXPECT_TRUE(TDialogTestHook::Shown()[0].text.startsWith(
        QStringLiteral("An administrative option which identifies the file for Absent is invalid.\r")));
}

// The audit table records each change of an administrator value in the write's own transaction.
class OptionAudit : public OptionStoreFixture {};

// Three options separate the rules: Audited is recorded when it is written, Quiet has auditing
// switched off, and Bound is the one shown in a control.
TEST_F(OptionAudit, ChangesOfAdministratorValuesWriteAuditRows) {
    db_->Exec(QStringLiteral("CREATE TABLE PROBE_OPTION_AUDIT (AUDIT_TIME TIMESTAMP, USER_ID VARCHAR(31), "
                             "OPTION_NAME VARCHAR(64), OLD_VALUE VARCHAR(255), NEW_VALUE VARCHAR(255))"));
    // db_ is the test's own attachment, beside the one the options write through. It is closed
    // after every use here, so that no transaction of its own stays open while the options write.
    db_->CloseAttachment();
    TQuery audit;
    audit.SetDatabaseName(QString::fromLatin1(kDatabaseName));
    audit.SetSQLText(QStringLiteral("SELECT * FROM PROBE_OPTION_AUDIT"));
    // Asks for a result set that can be edited, since the audit rows are added through this query.
    audit.SetRequestLive(true);

    auto* options = MakeContainer<TtvnOptions>();
    options->OptionAuditTable = &audit;
    auto* audited = AddOption<TtvnOptionItem>(options, QStringLiteral("Audited"), otAdminOnly, QStringLiteral("F"));
    auto* quiet = AddOption<TtvnOptionItem>(options, QStringLiteral("Quiet"), otAdminOnly, QStringLiteral("F"));
    // Auditing is on unless it is turned off: Audited gets its row without asking for it.
    quiet->SetAudit(false);
    auto* bound = AddOption<TtvnOptionItem>(options, QStringLiteral("Bound"), otAdminOnly, QStringLiteral("F"));
    QLineEdit edit;
    bound->SetWinControl(&edit);
    options->SetActive(true);
    options->SetAdminSetupMode(true);

    audited->SetAsString(QStringLiteral("New"));
    quiet->SetAsString(QStringLiteral("Unaudited"));
    auto rows = db_->Rows(QStringLiteral("SELECT OPTION_NAME, OLD_VALUE, NEW_VALUE FROM PROBE_OPTION_AUDIT"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("Audited"));
    // There was no administrator row before the write, so the old value recorded is the factory
    // default F and not an empty text.
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("F"));
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("New"));
    db_->CloseAttachment();

    options->AuditAllOptionValues();  // only options shown in a control
    // The word Current in the old-value column marks rows from this full listing, which keeps the
    // earlier row for Audited, with F there, out of the result.
    rows = db_->Rows(QStringLiteral("SELECT OPTION_NAME, OLD_VALUE FROM PROBE_OPTION_AUDIT WHERE OLD_VALUE = 'Current'"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("Bound"));
    db_->CloseAttachment();
    EXPECT_FALSE(database_->InTransaction());
}

// The container asks for the registry and the fixture has an INI file of its own, but an active
// master replaces both. The properties are filled in before the options become active, because
// activation already uses them.
TEST_F(OptionAudit, WhileTheMasterSaverIsActivePersonalValuesLiveInItsPerUserFile) {
    MasterProperties().Active = true;
    MasterProperties().NetworkIniFilePath = scratch_.path() + QStringLiteral("/Users");
    // Supplies the user's identity, from which the master makes a file for that user.
    MasterProperties().OnGetCurrentUserID = [](QObject*, QString& user) { user = QStringLiteral("42"); };
    auto* options = MakeContainer<TtvnOptions>();
    options->SetStorageType(stpRegistry);  // overridden by the master
    auto* item = AddOption<TtvnOptionItem>(options, QStringLiteral("Shared"), otPersonalOverrideOK, QStringLiteral("F"));
    options->SetActive(true);
    EXPECT_EQ(options->GetStorageType(), stpIniFile);
    // The path is asked of the master and not spelled out, so the test holds whatever way the file
    // is named.
    const QString file = MasterProperties().IniFileName(pstUser);
    EXPECT_EQ(options->GetUserINIFileName(), file);
    item->SetAsString(QStringLiteral("Mine"));
    EXPECT_EQ(TIniFile(file).ReadString(QStringLiteral("G"), QStringLiteral("Shared"), {}), QStringLiteral("Mine"));
    // The fixture's usual personal file is left untouched: the value was redirected, not written
    // to both places.
    EXPECT_EQ(Personal(QStringLiteral("G"), QStringLiteral("Shared")), QStringLiteral("<none>"));
}
