/*
 * Builds the login window and answers the window-less login rules with its controls. ShowModal
 * runs the dialog through its own event loop or through a test driver; showing it fills in the
 * saved name and lays out the panels the options ask for. The buttons call the base class's rules,
 * which read the edits back through the overrides here and finish through CloseWithOK. A failure
 * in those rules is kept in loginFailure_ and rethrown once the dialog has closed.
 */
#include "framework/login/tvnPasswrdDlg.h"

#include "framework/scaling/DPIUtil.h"
#include "framework/periods/tvnDBPeriodSpin.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

namespace {

// The layout as designed, at 96 pixels per inch.
constexpr int ClientWidth = 368;
constexpr int MainPanelWidth = 223;
constexpr int PanelHeight = 35;
constexpr int ButtonWidth = 90;
constexpr int ButtonHeight = 25;
constexpr int ProgressHeight = 16;
constexpr int StatusHeight = 42;
constexpr int StatusMargin = 8;
constexpr int StatusGap = 4;
constexpr int LabelLeft = 8;
constexpr int EditLeft = 72;
constexpr int EditWidth = 143;
constexpr int EditHeight = 23;

// The driver is shared by all dialogs of the process; an empty function means that none is set.
TtvnPasswordDlg::TTestDriver& Driver() {
    static TtvnPasswordDlg::TTestDriver driver;
    return driver;
}

// On these Qt platforms nobody can see or answer a window, so a modal loop would wait for good.
bool PlatformWithoutScreen() {
    const QString platform = QGuiApplication::platformName();
    return platform == u"offscreen" || platform == u"minimal";
}

}  // namespace

void TtvnPasswordDlg::SetTestDriver(TTestDriver driver) { Driver() = std::move(driver); }

TtvnPasswordDlg::TtvnPasswordDlg(QWidget* aOwner)
    : QDialog(aOwner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("tvnPasswordDlg"));
    setWindowTitle(QGuiApplication::applicationDisplayName() + QStringLiteral(" Login"));
    setProperty("HelpContext", 10130);
    QFont designFont(QStringLiteral("Segoe UI"));
    designFont.setPointSize(DesignFontSize);
    setFont(designFont);

    MAinPanel = new QWidget(this);
    MAinPanel->setObjectName(QStringLiteral("MAinPanel"));

    NamePanel = MakePanel(QStringLiteral("NamePanel"), QStringLiteral("Name:"), NameLabel);
    UserEdit = new QLineEdit(NamePanel);
    UserEdit->setObjectName(QStringLiteral("UserEdit"));
    UserEdit->setToolTip(QStringLiteral("Enter User Name"));

    PasswordPanel = MakePanel(QStringLiteral("PasswordPanel"), QStringLiteral("Password:"), PasswordLabel);
    PasswordEdit = new QLineEdit(PasswordPanel);
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    PasswordEdit->setToolTip(QStringLiteral("Enter Password"));
    PasswordEdit->setEchoMode(QLineEdit::Password);
    PasswordEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"

    RolePanel = MakePanel(QStringLiteral("RolePanel"), QStringLiteral("Role:"), RoleLabel);
    RoleEdit = new QLineEdit(RolePanel);
    RoleEdit->setObjectName(QStringLiteral("RoleEdit"));
    RoleComboBox = new QComboBox(RolePanel);
    RoleComboBox->setObjectName(QStringLiteral("RoleComboBox"));
    RoleComboBox->setEditable(false);
    // The list and the role edit take the same place, and only one of them shows at a time.
    RoleComboBox->hide();

    PeriodPanel = MakePanel(QStringLiteral("PeriodPanel"), QStringLiteral("Period:"), PeriodLabel);
    LoginPeriodSpin = new TtvnDBPeriodSpin(PeriodPanel);
    LoginPeriodSpin->setObjectName(QStringLiteral("LoginPeriodSpin"));

    // One geometry serves the five editors, so swapping the role edit for the list moves nothing.
    // The top is (35 - 23) / 2 = 6.
    for (QWidget* edit : {static_cast<QWidget*>(UserEdit), static_cast<QWidget*>(PasswordEdit),
                          static_cast<QWidget*>(RoleEdit), static_cast<QWidget*>(RoleComboBox),
                          static_cast<QWidget*>(LoginPeriodSpin)})
        edit->setGeometry(EditLeft, (PanelHeight - EditHeight) / 2, EditWidth, EditHeight);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    Cancelbitbtn = new QPushButton(QStringLiteral("Cancel"), this);
    Cancelbitbtn->setObjectName(QStringLiteral("Cancelbitbtn"));
    // The left edge is 368 - 90 - 16 = 262. Cancel goes below it at 8 + 25 + 8 = 41.
    BitBtn1->setGeometry(ClientWidth - ButtonWidth - 16, 8, ButtonWidth, ButtonHeight);
    Cancelbitbtn->setGeometry(ClientWidth - ButtonWidth - 16, 8 + ButtonHeight + 8, ButtonWidth, ButtonHeight);

    StatusPanel = new QWidget(this);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    ProgressBar1 = new QProgressBar(StatusPanel);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    StatusLabel = new QPlainTextEdit(StatusPanel);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setReadOnly(true);
    // The status box must not take the focus from the edits while a message shows.
    StatusLabel->setFocusPolicy(Qt::NoFocus);

    // On the layout but not used by the dialog.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->hide();
    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);

    connect(BitBtn1, &QPushButton::clicked, this, &TtvnPasswordDlg::OKBtnClick);
    connect(Cancelbitbtn, &QPushButton::clicked, this, &TtvnPasswordDlg::CancelBtnClick);
    // The filter sees the keys typed into the three edits, from which the Caps Lock state is
    // worked out.
    for (QLineEdit* edit : {UserEdit, PasswordEdit, RoleEdit}) {
        connect(edit, &QLineEdit::textChanged, this, &TtvnPasswordDlg::UserEditChange);
        edit->installEventFilter(this);
    }
    // Qt sends textEdited for typing only, not for setText, so the correction below does not call
    // this handler again. Since setText moves the cursor to the end, its place is put back, which
    // keeps typing in the middle of a role possible.
    connect(RoleEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int cursor = RoleEdit->cursorPosition();
            RoleEdit->setText(upper);
            RoleEdit->setCursorPosition(cursor);
        }
    });
    connect(Timer1, &QTimer::timeout, this, &TtvnPasswordDlg::Timer1Timer);

    AutoLogin = false;
    ArrangePanels();
}

TtvnPasswordDlg::~TtvnPasswordDlg() { Timer1->stop(); }

// The name must end in the five letters "Panel", which are cut off to name the label: "NamePanel"
// gives "NameLabel". The new label is returned through the reference, and Qt's parent chain owns
// both widgets.
QWidget* TtvnPasswordDlg::MakePanel(const QString& name, const QString& caption, QLabel*& label) {
    auto* panel = new QWidget(MAinPanel);
    panel->setObjectName(name);
    label = new QLabel(caption, panel);
    label->setObjectName(name.left(name.size() - 5) + QStringLiteral("Label"));
    label->setGeometry(LabelLeft, (PanelHeight - EditHeight) / 2, EditLeft - LabelLeft - 4, EditHeight);
    return panel;
}

void TtvnPasswordDlg::ArrangePanels() {
    // The panels stack from the top; a hidden one takes no room.
    int top = 0;
    for (QWidget* panel : {NamePanel, PasswordPanel, RolePanel, PeriodPanel}) {
        // isHidden tells whether the panel itself was hidden. isVisible would be false for every
        // panel before the dialog shows, and the constructor's call would then stack none.
        if (panel->isHidden())
            continue;
        panel->setGeometry(0, top, MainPanelWidth, PanelHeight);
        top += PanelHeight;
    }
    MAinPanel->setGeometry(0, 0, MainPanelWidth, top);
    // The progress bar and the status box keep a margin from the dialog's edges, as the edits do,
    // and a small gap between them.
    const int statusHeight = ProgressHeight + StatusGap + StatusHeight;
    // Where ScaleToZoom leaves its numbers unchanged, the status area is 16 + 4 + 42 = 62 high.
    // Four panels (140) then give 10 + 62 + 8 + 140 = 220, two give 150, and a single one gives
    // 115, which the minimum lifts to 118.
    const int height = std::max(ScaleToZoom(10) + statusHeight + StatusMargin + top, ScaleToZoom(118));
    setFixedSize(ClientWidth, height);
    const int statusWidth = ClientWidth - 2 * StatusMargin;
    // The status area is placed from the bottom edge, so it stays there whatever number of panels
    // shows.
    StatusPanel->setGeometry(StatusMargin, height - statusHeight - StatusMargin, statusWidth, statusHeight);
    ProgressBar1->setGeometry(0, 0, statusWidth, ProgressHeight);
    StatusLabel->setGeometry(0, ProgressHeight + StatusGap, statusWidth, StatusHeight);
}

// --- showing -----------------------------------------------------------------------------------------

void TtvnPasswordDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, as on restoring a minimized window, and
    // must not reset the fields or start the timer again.
    if (!event->spontaneous())
        FormShow();
}

void TtvnPasswordDlg::FormShow() {
    QFont dialogFont = font();
    dialogFont.setPointSize(AppFontSize);
    setFont(dialogFont);
    QString savedName;
    if (ReadSavedUserName(savedName))
        UserEdit->setText(savedName);
    RoleComboBox->hide();
    RoleEdit->show();
    UserEdit->setFocus();
    ProgressBar1->setValue(0);
    // The automatic login goes through the timer, so the show event can finish and the window can
    // appear before the login starts. Otherwise a name already filled in sends the focus on to the
    // password.
    if (AutoLogin)
        Timer1->start();
    else if (ReloadUserName && !UserEdit->text().isEmpty())
        PasswordEdit->setFocus();
    NamePanel->setVisible(NewLoginOptions.testFlag(loName));
    PasswordPanel->setVisible(NewLoginOptions.testFlag(loPassword));
    RolePanel->setVisible(NewLoginOptions.testFlag(loRole));
    PeriodPanel->setVisible(NewLoginOptions.testFlag(loPeriod));
    // Must follow the visibility changes, because the stacking reads them and sets the dialog's
    // height.
    ArrangePanels();
    // Centering needs the final size, so it comes after the layout.
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

bool TtvnPasswordDlg::ShowModal() {
    // A failure kept from an earlier run must not come out of this one.
    loginFailure_ = nullptr;
    int result = Rejected;
    if (Driver()) {
        // The driver runs without exec, so the result is reset here and read back after the driver
        // returns.
        setResult(Rejected);
        show();
        Driver()(*this);
        // A driver that leaves the dialog open counts as a cancelled login.
        if (isVisible())
            done(Rejected);
        result = this->result();
    } else if (PlatformWithoutScreen()) {
        throw EDialogError(QStringLiteral("The login dialog was shown with no test driver to answer it."));
    } else {
        // Lets ApplicationLoopRunning leave this dialog's own loop out of its count.
        inModalLoop_ = true;
        result = exec();
        inModalLoop_ = false;
    }
    // A dialog closed within the timer's interval must not have OK clicked on it afterwards.
    Timer1->stop();
    // The member is emptied before the rethrow, so the failure is delivered once.
    if (loginFailure_)
        std::rethrow_exception(std::exchange(loginFailure_, nullptr));
    return result == Accepted;
}

bool TtvnPasswordDlg::ApplicationLoopRunning() const {
    // The dialog's own modal loop counts one; any loop beyond it is the application's.
    return QThread::currentThread()->loopLevel() > (inModalLoop_ ? 1 : 0);
}

// --- buttons and edits -------------------------------------------------------------------------------

void TtvnPasswordDlg::OKBtnClick() {
    // Qt does not support exceptions passing from a slot through its event loop, so the failure is
    // carried across as an exception_ptr.
    try {
        TtvnLoginDialog::OKBtnClick();
    } catch (...) {
        // A failure that ends the login leaves the dialog and comes out of ShowModal.
        loginFailure_ = std::current_exception();
        done(Rejected);
    }
}

void TtvnPasswordDlg::CancelBtnClick() {
    // The base class is told whether an application loop runs besides this dialog; the dialog
    // itself closes as rejected either way.
    TtvnLoginDialog::CancelBtnClick(ApplicationLoopRunning());
    done(Rejected);
}

void TtvnPasswordDlg::UserEditChange() {
    // Any change of text clears the last message, since it spoke of the earlier input. Text set by
    // code arrives here too, because textChanged is sent for both.
    SetStatusLabel(QString());
    if (capsLockOn_)
        SetStatusLabel(StatusCapsLock);
}

void TtvnPasswordDlg::Timer1Timer() {
    // The timer repeats by nature; stopping it first makes this a single attempt, even if the
    // login takes longer than the interval.
    Timer1->stop();
    // Clicking the button takes the same path as a user's OK, including the capture of failures.
    BitBtn1->click();
}

bool TtvnPasswordDlg::eventFilter(QObject* watched, QEvent* event) {
    // Caps Lock cannot be asked for portably; a letter that comes out in the other case than the
    // Shift key says is the sign of it.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Digits, control keys and letters without case say nothing about Caps Lock and leave the
        // last finding in place.
        if (text.size() == 1 && text[0].isLetter() && text[0].toUpper() != text[0].toLower()) {
            const bool shift = key->modifiers().testFlag(Qt::ShiftModifier);
            // "A" without Shift or "a" with Shift sets the flag; "a" without Shift or "A" with
            // Shift clears it.
            capsLockOn_ = text[0].isUpper() != shift;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- TtvnLoginDialog ---------------------------------------------------------------------------------

void TtvnPasswordDlg::SetStatusLabel(const QString& labelStr) {
    StatusLabel->setPlainText(labelStr);
    // repaint draws at once. A login step that blocks the event loop would otherwise hold the
    // message back until it ended.
    StatusLabel->repaint();
    ProgressBar1->repaint();
}

void TtvnPasswordDlg::SetProgress(int position) { ProgressBar1->setValue(position); }

QString TtvnPasswordDlg::UserText() const { return UserEdit->text(); }
void TtvnPasswordDlg::SetUserText(const QString& text) { UserEdit->setText(text); }
QString TtvnPasswordDlg::PasswordText() const { return PasswordEdit->text(); }
void TtvnPasswordDlg::SetPasswordText(const QString& text) { PasswordEdit->setText(text); }
QString TtvnPasswordDlg::RoleText() const { return RoleEdit->text(); }
// Code that sets the role does not raise textEdited, so the upper case is applied here as well.
void TtvnPasswordDlg::SetRoleText(const QString& text) { RoleEdit->setText(text.toUpper()); }

void TtvnPasswordDlg::SetRoleListText(const QString& text) {
    int index = RoleComboBox->findText(text);
    // A role not in the list is added, so that the selection below finds an entry.
    if (index < 0) {
        RoleComboBox->addItem(text);
        index = RoleComboBox->findText(text);
    }
    RoleComboBox->setCurrentIndex(index);
}

QDate TtvnPasswordDlg::LoginPeriodDate() const { return LoginPeriodSpin->PeriodDate(); }

// Asks for the list's own hidden flag, which holds even while the dialog itself is not on screen.
bool TtvnPasswordDlg::RoleListShowing() const { return !RoleComboBox->isHidden(); }

QString TtvnPasswordDlg::RoleListText() const { return RoleComboBox->currentText(); }

void TtvnPasswordDlg::HideRoleList() {
    RoleComboBox->hide();
    RoleEdit->show();
}

void TtvnPasswordDlg::ShowRoleList(const QStringList& roles) {
    // Sorts a copy, leaving the caller's list in its order.
    QStringList sorted = roles;
    sorted.sort();
    // Clearing first keeps a second call from adding to the earlier roles. With no roles at all
    // the list has no current entry, and RoleListText returns empty text.
    RoleComboBox->clear();
    RoleComboBox->addItems(sorted);
    RoleComboBox->setCurrentIndex(0);
    RoleEdit->hide();
    RoleComboBox->show();
    RoleComboBox->raise();
    RoleComboBox->setFocus();
}

// Accepted is the one result for which ShowModal returns true.
void TtvnPasswordDlg::CloseWithOK() { done(Accepted); }

void InstallPasswordDialog() {
    SetLoginDialogFactory([](TtvnDatabase&) -> std::unique_ptr<TtvnLoginDialog> {
        // Each request gets a new dialog without a parent, owned by the returned pointer.
        return std::make_unique<TtvnPasswordDlg>();
    });
}
