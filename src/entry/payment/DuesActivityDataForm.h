#pragma once
// TDuesActivityDataForm: the program's one dues engine as a form of the registry. The main window
// makes it before the payment screen (so the engine belongs to the application, not to the screen) and
// reaches it through IDuesActivityData to keep the member screen and the payment screen on one member.
#include "entry/EntryExport.h"
#include "entry/payment/DuesDialogHost.h"
#include "shell/mainwindow/ScreenInterfaces.h"

#include <QWidget>
#include <memory>

class TCustDuesActivityDataForm;
class TORVUEXPDuesActivityDataForm;
class TDuesAddressCorrector;

class OSTRIVO_ENTRY_EXPORT TDuesActivityDataForm : public QWidget, public IDuesActivityData {
    Q_OBJECT
public:
    explicit TDuesActivityDataForm(QWidget* parent = nullptr);
    ~TDuesActivityDataForm() override;

    // The living engine: this form's own, or one that was alive before it.
    TCustDuesActivityDataForm* Engine() const;

    bool ChangesMade() const override;
    int MemberKey() const override;
    // Re-reads the open transaction's details (the member was saved on the member screen) and shows
    // them on the payment screen.
    void OpenTransactionDetails() override;
    void InitializeGlobals() override;
    void SetRefreshingDetailsFromMemberFormChanges(bool refreshing) override { refreshing_ = refreshing; }
    bool RefreshingDetailsFromMemberFormChanges() const { return refreshing_; }

private:
    // The engine reads the main window's ATL security setting and its administrator right.
    static void InstallMainWindowSettings(TORVUEXPDuesActivityDataForm& engine);
    // The engine's services of the program around it: the payment screen, the member screen's refresh,
    // the user's data folder for the charge template and the death-benefit count prompt.
    void InstallProgramServices(TORVUEXPDuesActivityDataForm& engine);
    // The program's engine asks its questions through message dialogs.
    TDuesDialogHost host_;
    std::unique_ptr<TCustDuesActivityDataForm> own_;
    // The engine verifies the member's address after each save through it (none without a corrector).
    std::unique_ptr<TDuesAddressCorrector> corrector_;
    bool refreshing_ = false;
};
