#pragma once
// "Communications Channel Configuration": the administrator's list of channels (a gateway provider
// with its settings), each edited in place: its description (the code), kind and provider, the
// provider's settings in a two-column inspector, the jobs it serves, and a test message sent straight
// through its gateway. The option screen's communications "Configure" opens it by class name.
#include "comms/CommsExport.h"
#include "comms/framework/CommunicationsGateway.h"
#include "comms/screens/CommunicationChannelStore.h"
#include "framework/forms/tvnScaledForm.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TRadioGroup;

class OSTRIVO_COMMS_EXPORT TCustTvnCommunicationsGateway : public TScaledForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TCustTvnCommunicationsGateway(QWidget* parent = nullptr);
    ~TCustTvnCommunicationsGateway() override;

    // The connection alias (the program's database unless set).
    Q_INVOKABLE void SetDatabaseName(const QString& databaseName);
    const QString& DatabaseName() const { return databaseName_; }

    // The marks of the jobs tree.
    enum TJobMark { jmNotHandled = 0, jmThisChannel = 1, jmOtherChannel = 2 };

    QPlainTextEdit* InstructionsMemo;
    QListWidget* ChannelList;
    QPushButton* AddChannelButton;
    QPushButton* DeleteChannelButton;
    QLineEdit* DescriptionEdit;
    QComboBox* ProviderCombo;
    TRadioGroup* TypeGroup;
    QPlainTextEdit* NotesMemo;
    QTableWidget* SettingsInspector;
    QTreeWidget* JobsTree;
    QPushButton* ApplyButton;
    QGroupBox* TestMessageGroup;
    QLineEdit* SendToEdit;
    QPushButton* SendTestButton;
    QPushButton* DoneButton;

    // The list again from the database; editing off.
    void ShowChannels();
    // Saves the channel being edited; false when nothing was saved (no provider chosen, or a refusal,
    // which was shown).
    bool Apply();

    // The inspector's row of a setting, or -1; its editor.
    int SettingRow(const QString& name) const;
    QWidget* SettingEditor(const QString& name) const;
    // A job's node and mark (-1 for a job the tree does not show).
    QTreeWidgetItem* JobNode(const QString& job) const;
    int JobMark(const QString& job) const;

    void done(int result) override;

protected:
    void FormShow() override;

private:
    void LoadChannelList();
    void SetEditing(bool on);
    void UpdateApply();
    void ClearSettings();
    void ShowGatewaySettings(const TCommunicationsGateway& gateway);
    void FillProviders(int typeIndex);
    void BuildJobsTree();
    void SetJobMark(QTreeWidgetItem* node, int mark);

    void ChannelClicked(int row);
    void TypeChosen();
    void ProviderChosen();
    void JobClicked(QTreeWidgetItem* node);
    void AddChannelClick();
    void DeleteChannelClick();
    void SendTestClick();
    void FocusMoved(QWidget* from, QWidget* to);
    // Runs `work`, showing what it raises.
    bool Guarded(const std::function<void()>& work);

    QString databaseName_;
    std::vector<std::unique_ptr<TCommunicationsGateway>> gateways_;  // one per item of the list
    std::unique_ptr<TCommunicationsGateway> providerGateway_;        // the provider chosen by hand
    QString selectedCode_;  // null: no channel selected
    QStringList thisChannelJobs_;
    QStringList otherChannelJobs_;
    bool loading_ = false;
    bool applying_ = false;
    bool jobsShown_ = false;
};
