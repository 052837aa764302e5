#pragma once
// The login dialog: name, password and, when the connection asks for them, role and working period.
// Its checks are the window-less rules of TtvnLoginDialog; this screen holds the controls.
//
// Tests answer it without a person through SetTestDriver: the driver is called with the shown dialog
// in place of its modal loop, types into the edits and clicks the buttons. On the offscreen (or
// minimal) platform a dialog that no driver answers raises EDialogError instead of waiting.
#include "framework/FrameworkExport.h"
#include "db/login/tvnLoginDialog.h"

#include <QDialog>
#include <exception>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TtvnDBPeriodSpin;

class OSTRIVO_FRAMEWORK_EXPORT TtvnPasswordDlg : public QDialog, public TtvnLoginDialog {
    Q_OBJECT
public:
    explicit TtvnPasswordDlg(QWidget* aOwner = nullptr);
    ~TtvnPasswordDlg() override;

    // --- the components, in the order of the layout
    QWidget* MAinPanel;
    QWidget* NamePanel;
    QLabel* NameLabel;
    QLineEdit* UserEdit;
    QWidget* PasswordPanel;
    QLabel* PasswordLabel;
    QLineEdit* PasswordEdit;
    QWidget* RolePanel;
    QLabel* RoleLabel;
    QLineEdit* RoleEdit;
    QComboBox* RoleComboBox;
    QWidget* PeriodPanel;
    QLabel* PeriodLabel;
    TtvnDBPeriodSpin* LoginPeriodSpin;
    QPushButton* BitBtn1;
    QPushButton* Cancelbitbtn;
    QWidget* StatusPanel;
    QProgressBar* ProgressBar1;
    QPlainTextEdit* StatusLabel;
    QPlainTextEdit* Memo1;
    QLabel* StaticText1;
    QTimer* Timer1;

    // --- TtvnLoginDialog
    void SetStatusLabel(const QString& labelStr) override;
    void SetProgress(int position) override;
    QString UserText() const override;
    void SetUserText(const QString& text) override;
    QString PasswordText() const override;
    void SetPasswordText(const QString& text) override;
    QString RoleText() const override;
    void SetRoleText(const QString& text) override;
    void SetRoleListText(const QString& text) override;
    QDate LoginPeriodDate() const override;
    bool ShowModal() override;

    // Called with the shown dialog in place of its modal loop (tests); empty restores the loop.
    using TTestDriver = std::function<void(TtvnPasswordDlg& dialog)>;
    static void SetTestDriver(TTestDriver driver);

public slots:
    void OKBtnClick();
    void CancelBtnClick();
    void UserEditChange();
    void Timer1Timer();

protected:
    void FormShow();
    bool RoleListShowing() const override;
    QString RoleListText() const override;
    void HideRoleList() override;
    void ShowRoleList(const QStringList& roles) override;
    void CloseWithOK() override;

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MakePanel(const QString& name, const QString& caption, QLabel*& label);
    void ArrangePanels();
    bool ApplicationLoopRunning() const;

    std::exception_ptr loginFailure_;
    bool inModalLoop_ = false;
    bool capsLockOn_ = false;
};

// Makes the application connection's logins use this dialog.
OSTRIVO_FRAMEWORK_EXPORT void InstallPasswordDialog();
