#pragma once
// How the main window reaches a member screen: the screen's answers to IMemberScreen, given by a
// helper object that the registry's factory hangs on each member screen it makes.
#include "records/RecordsExport.h"
#include "shell/mainwindow/ScreenInterfaces.h"

#include <QObject>

class TCustomOVMemberFormNew;

class OSTRIVO_RECORDS_EXPORT TMemberScreenLink : public QObject, public IMemberScreen {
    Q_OBJECT
public:
    explicit TMemberScreenLink(TCustomOVMemberFormNew& form);

    bool VerifyAddressAndApplyUpdates() override;
    void GetMemberRecord(const QString& modeOrKey) override;
    void UpdateButtonState() override;
    void InsertButtonClick() override;
    int MemberKey() const override;
    bool HasCurrentMember() const override;
    bool CanApplyUpdates() const override;
    bool SaveButtonEnabled() const override;
    void ClickSaveButton() override;
    void ClickRefreshButton() override;
    void CancelEdits() override;

private:
    TCustomOVMemberFormNew& form_;
};
