/*
 * Runs the dialog in which channels are listed, edited, tested and deleted. Showing the form loads
 * the stored rows and builds one gateway per row, so gateways_ and the list share row numbers.
 * Clicking a channel fills the fields, settings and jobs; Apply reads them back into a fresh
 * gateway, stores its XML, reloads the list and selects the channel again. Certain focus changes
 * and closing the form save as well. The loading_ and applying_ flags keep these paths from
 * setting each other off, and selectedCode_ is null while no stored channel is selected.
 */
#include "comms/screens/CustTvnCommunicationsGateway.h"

#include "comms/framework/CommunicationsService.h"
#include "comms/framework/EmailCommunicationsMessage.h"
#include "comms/framework/ProgramCommunications.h"
#include "db/connection/ProgramDatabaseName.h"
#include "framework/controls/RadioGroup.h"
#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <climits>

namespace {
// The longest text a setting holds.
constexpr int kSettingTextLength = 2048;
constexpr int kMarkRole = Qt::UserRole + 1;
const char* const kSettingNameProperty = "settingName";

// Indexed by the position of the radio button, so the order must match the captions given to
// TypeGroup: 0 email, 1 text, 2 push. ChannelClicked also uses the enum's number as that position.
const TCommunicationsChannelType kKinds[] = {TCommunicationsChannelType::cctEmail, TCommunicationsChannelType::cctSMS,
                                             TCommunicationsChannelType::cctPushNotification};

// The provider list, which says what to do first when it has nothing to offer.
class TProviderComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override {
        if (count() == 0)
            MessageDlg(QStringLiteral("Please select a \"Type of Gateway\""), mtInformation, mbOK);
        else
            QComboBox::showPopup();
    }
};

QString ErrorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// isAncestorOf does not count a widget as its own ancestor, hence the equality test. Null, which
// Qt reports when no widget of the program has the focus, counts as outside.
bool IsInside(const QWidget* widget, const QWidget* area) { return widget && (widget == area || area->isAncestorOf(widget)); }
}  // namespace

// Builds the widgets, lays them out and connects them. No channel is read before FormShow, so
// SetDatabaseName can still replace the default database until then.
TCustTvnCommunicationsGateway::TCustTvnCommunicationsGateway(QWidget* parent)
    : TScaledForm(parent), databaseName_(ProgramDatabaseName()) {
    setObjectName(QStringLiteral("CustTvnCommunicationsGateway"));
    setWindowTitle(QStringLiteral("Communications Channel Configuration"));
    resize(940, 660);

    InstructionsMemo = new QPlainTextEdit(this);
    InstructionsMemo->setObjectName(QStringLiteral("InstructionsMemo"));
    InstructionsMemo->setReadOnly(true);
    InstructionsMemo->setPlainText(QStringLiteral(
            "A communications channel is a gateway provider together with its configuration. Providers are the kinds of "
            "communication this software knows how to send through (for example GMail, an Exchange server or a text "
            "messaging provider). To create a channel, click \"Add Channel\", enter a description, choose the type of "
            "gateway and a provider, fill in its settings and click \"Apply\". To edit a channel, click it in the list."));
    InstructionsMemo->setFixedHeight(64);

    auto* channelsLabel = new QLabel(QStringLiteral("Existing Channels"), this);
    ChannelList = new QListWidget(this);
    ChannelList->setObjectName(QStringLiteral("ChannelList"));
    ChannelList->setToolTip(QStringLiteral(
            "These are the communications channels that are currently available for sending emails/reports/etc."));
    channelsLabel->setBuddy(ChannelList);
    AddChannelButton = new QPushButton(QStringLiteral("Add Channel"), this);
    AddChannelButton->setObjectName(QStringLiteral("AddChannelButton"));
    DeleteChannelButton = new QPushButton(QStringLiteral("Delete Channel"), this);
    DeleteChannelButton->setObjectName(QStringLiteral("DeleteChannelButton"));
    DeleteChannelButton->setEnabled(false);

    DescriptionEdit = new QLineEdit(this);
    DescriptionEdit->setObjectName(QStringLiteral("DescriptionEdit"));
    ProviderCombo = new TProviderComboBox(this);
    ProviderCombo->setObjectName(QStringLiteral("ProviderCombo"));
    TypeGroup = new TRadioGroup(this);
    TypeGroup->setObjectName(QStringLiteral("TypeGroup"));
    TypeGroup->SetCaption(QStringLiteral("Type of Gateway"));
    TypeGroup->SetItems({QStringLiteral("Email (SMTP)"), QStringLiteral("Text (SMS)"), QStringLiteral("Push Notifification")});
    NotesMemo = new QPlainTextEdit(this);
    NotesMemo->setObjectName(QStringLiteral("NotesMemo"));
    NotesMemo->setReadOnly(true);
    NotesMemo->setFixedHeight(56);

    auto* settingsGroup = new QGroupBox(QStringLiteral("Channel Settings"), this);
    SettingsInspector = new QTableWidget(0, 2, settingsGroup);
    SettingsInspector->setObjectName(QStringLiteral("SettingsInspector"));
    SettingsInspector->setHorizontalHeaderLabels({QStringLiteral("Setting"), QStringLiteral("Value")});
    SettingsInspector->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    SettingsInspector->horizontalHeader()->setStretchLastSection(true);
    SettingsInspector->verticalHeader()->setVisible(false);
    SettingsInspector->setSelectionMode(QAbstractItemView::NoSelection);
    (new QVBoxLayout(settingsGroup))->addWidget(SettingsInspector);

    auto* jobsLabel = new QLabel(QStringLiteral("Jobs for selected channel:"), this);
    auto* jobsHint = new QLabel(QStringLiteral("(Click to Select/Unselect)"), this);
    JobsTree = new QTreeWidget(this);
    JobsTree->setObjectName(QStringLiteral("JobsTree"));
    JobsTree->setHeaderHidden(true);
    JobsTree->setRootIsDecorated(false);
    jobsLabel->setBuddy(JobsTree);

    ApplyButton = new QPushButton(QStringLiteral("Apply"), this);
    ApplyButton->setObjectName(QStringLiteral("ApplyButton"));
    TestMessageGroup = new QGroupBox(QStringLiteral("Test Message"), this);
    TestMessageGroup->setObjectName(QStringLiteral("TestMessageGroup"));
    auto* sendToLabel = new QLabel(QStringLiteral("Send To:"), TestMessageGroup);
    SendToEdit = new QLineEdit(TestMessageGroup);
    SendToEdit->setObjectName(QStringLiteral("SendToEdit"));
    sendToLabel->setBuddy(SendToEdit);
    SendTestButton = new QPushButton(QStringLiteral("Send Test"), TestMessageGroup);
    SendTestButton->setObjectName(QStringLiteral("SendTestButton"));
    auto* testRow = new QHBoxLayout(TestMessageGroup);
    testRow->addWidget(sendToLabel);
    testRow->addWidget(SendToEdit, 1);
    testRow->addWidget(SendTestButton);
    DoneButton = new QPushButton(QStringLiteral("Done"), this);
    DoneButton->setObjectName(QStringLiteral("DoneButton"));

    auto* left = new QVBoxLayout;
    left->addWidget(channelsLabel);
    left->addWidget(ChannelList, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(AddChannelButton);
    listButtons->addWidget(DeleteChannelButton);
    left->addLayout(listButtons);

    auto* fields = new QGridLayout;
    auto* descriptionLabel = new QLabel(QStringLiteral("Description"), this);
    descriptionLabel->setBuddy(DescriptionEdit);
    auto* providerLabel = new QLabel(QStringLiteral("Gateway Provider"), this);
    providerLabel->setBuddy(ProviderCombo);
    fields->addWidget(descriptionLabel, 0, 0);
    fields->addWidget(DescriptionEdit, 0, 1);
    fields->addWidget(providerLabel, 1, 0);
    fields->addWidget(ProviderCombo, 1, 1);
    fields->addWidget(TypeGroup, 0, 2, 3, 1);
    fields->addWidget(NotesMemo, 2, 0, 1, 2);
    fields->setColumnStretch(1, 1);

    auto* jobs = new QVBoxLayout;
    jobs->addWidget(jobsLabel);
    jobs->addWidget(jobsHint);
    jobs->addWidget(JobsTree, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(settingsGroup, 3);
    middle->addLayout(jobs, 2);

    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addLayout(middle, 1);
    auto* applyRow = new QHBoxLayout;
    applyRow->addStretch(1);
    applyRow->addWidget(ApplyButton);
    right->addLayout(applyRow);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(TestMessageGroup, 1);
    bottom->addStretch(0);
    bottom->addWidget(DoneButton, 0, Qt::AlignBottom);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(InstructionsMemo);
    whole->addLayout(body, 1);
    whole->addLayout(bottom);

    // itemClicked comes from a mouse click only, so the setCurrentRow calls in this class do not
    // run ChannelClicked a second time.
    connect(ChannelList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Guarded([&] { ChannelClicked(ChannelList->row(item)); }); });
    TypeGroup->OnClick = [this](QObject*) { Guarded([this] { TypeChosen(); }); };
    // activated is sent for a choice by the user, not for setCurrentIndex. Code that picks a
    // provider must call ProviderChosen itself, as TypeChosen does.
    connect(ProviderCombo, &QComboBox::activated, this, [this](int) { Guarded([this] { ProviderChosen(); }); });
    connect(DescriptionEdit, &QLineEdit::textChanged, this, [this] { UpdateApply(); });
    connect(JobsTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { JobClicked(node); });
    connect(AddChannelButton, &QPushButton::clicked, this, [this] { Guarded([this] { AddChannelClick(); }); });
    connect(DeleteChannelButton, &QPushButton::clicked, this, [this] { Guarded([this] { DeleteChannelClick(); }); });
    connect(ApplyButton, &QPushButton::clicked, this, [this] { Apply(); });
    connect(SendTestButton, &QPushButton::clicked, this, [this] { Guarded([this] { SendTestClick(); }); });
    connect(DoneButton, &QPushButton::clicked, this, [this] { accept(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) { FocusMoved(from, to); });
}

// The child widgets are destroyed by the base class, after this class's members are gone, and Qt's
// automatic disconnect comes later still. Without the explicit one, a focus change in between
// could run FocusMoved on a half-destroyed object.
TCustTvnCommunicationsGateway::~TCustTvnCommunicationsGateway() {
    // Rebuilding no more: the focus leaves the widgets as they go.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TCustTvnCommunicationsGateway::SetDatabaseName(const QString& databaseName) { databaseName_ = databaseName; }

void TCustTvnCommunicationsGateway::FormShow() {
    TScaledForm::FormShow();
    Guarded([this] { ShowChannels(); });
}

// Runs the work and turns an exception into a message box, so that none escapes into Qt's event
// loop. False means the work stopped partway; what it had already changed on the screen stays
// changed.
bool TCustTvnCommunicationsGateway::Guarded(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        MessageDlg(ErrorText(e), mtError, mbOK);
    } catch (...) {
        MessageDlg(QStringLiteral("An unexpected error occurred."), mtError, mbOK);
    }
    return false;
}

// --- the list -----------------------------------------------------------------------------------------

void TCustTvnCommunicationsGateway::ShowChannels() {
    LoadChannelList();
    SetEditing(false);
    SendTestButton->setEnabled(false);
}

void TCustTvnCommunicationsGateway::LoadChannelList() {
    ChannelList->clear();
    gateways_.clear();
    // Null marks that no stored channel is selected. Apply hands it to Save as an empty old code,
    // which means a new row.
    selectedCode_ = QString();
    const auto rows = TCommunicationChannelStore(databaseName_).Channels();
    for (const auto& row : rows) {
        // A configuration that makes no gateway stops the loading with the gateway's own text.
        gateways_.push_back(CreateGatewayFromXML(row.Configuration));
        // Added only after the gateway exists, so list rows and gateways_ entries stay paired even
        // when the creation throws. With three stored rows and an unusable second one, both hold
        // one entry.
        ChannelList->addItem(row.Code);
    }
}

// Switches the edit fields together. Switching off also empties the jobs and the settings;
// switching on keeps what is already there, so ChannelClicked can fill the screen first.
void TCustTvnCommunicationsGateway::SetEditing(bool on) {
    if (!on) {
        JobsTree->clear();
        jobsShown_ = false;
    }
    for (QWidget* control : std::initializer_list<QWidget*>{JobsTree, DescriptionEdit, TypeGroup, ProviderCombo})
        control->setEnabled(on);
    if (on) {
        // A missing option counts as off. The email type can be chosen only when the option's text
        // is exactly "True".
        TtvnOptionItem* option =
                OptionExists(QStringLiteral("UseCommunicationsServiceForEmail")) ? FindOption(QStringLiteral("UseCommunicationsServiceForEmail")) : nullptr;
        TypeGroup->Button(0)->setEnabled(option && option->AsString() == QLatin1String("True"));
        UpdateApply();
    } else {
        ClearSettings();
        ApplyButton->setEnabled(false);
    }
}

void TCustTvnCommunicationsGateway::UpdateApply() {
    // The enabled description field serves as the sign that editing is on. A description of blanks
    // alone passes here and is refused by Save.
    ApplyButton->setEnabled(DescriptionEdit->isEnabled() && !DescriptionEdit->text().isEmpty() &&
                            TypeGroup->ItemIndex() >= 0 && ProviderCombo->currentIndex() >= 0);
}

void TCustTvnCommunicationsGateway::ClearSettings() {
    // Dropping the rows also disposes of the editors in them, so a pointer from SettingEditor must
    // not be kept across this call.
    SettingsInspector->setRowCount(0);
    NotesMemo->clear();
}

namespace {
// Puts a setting's value into its editor; false when the editor is not of the setting's kind.
bool ShowValue(QWidget* editor, TGatewayPropertyKind kind, const QVariant& value) {
    // The cast checks the editor's class, so a setting of the same name but another kind fails
    // here and ShowGatewaySettings rebuilds the table.
    switch (kind) {
    case TGatewayPropertyKind::Integer:
        if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
            spin->setValue(value.toInt());
            return true;
        }
        return false;
    case TGatewayPropertyKind::Boolean:
        if (auto* pick = qobject_cast<QComboBox*>(editor)) {
            // Entry 0 is True and entry 1 is False, the order in which ShowGatewaySettings fills
            // the box and Apply reads it.
            pick->setCurrentIndex(value.toBool() ? 0 : 1);
            return true;
        }
        return false;
    case TGatewayPropertyKind::Text:
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            edit->setText(value.toString());
            return true;
        }
        return false;
    }
    return false;
}
}  // namespace

// Shows the published properties of the gateway, one row each. The editors are reused when the row
// count, the names and their order all match; otherwise the table is built again from nothing.
void TCustTvnCommunicationsGateway::ShowGatewaySettings(const TCommunicationsGateway& gateway) {
    const auto& properties = gateway.PublishedProperties();
    // The same settings shown again (after a save) keep their editors, so that the one a person is
    // in keeps the focus.
    bool same = SettingsInspector->rowCount() == int(properties.size());
    for (int row = 0; same && row < int(properties.size()); ++row)
        same = SettingsInspector->item(row, 0) && SettingsInspector->item(row, 0)->text() == properties[size_t(row)].Name &&
               SettingsInspector->cellWidget(row, 1);
    if (same) {
        for (int row = 0; same && row < int(properties.size()); ++row)
            same = ShowValue(SettingsInspector->cellWidget(row, 1), properties[size_t(row)].Kind,
                             properties[size_t(row)].Get(gateway));
        if (same) {
            NotesMemo->setPlainText(gateway.GatewayNotes());
            return;
        }
    }
    ClearSettings();
    NotesMemo->setPlainText(gateway.GatewayNotes());
    SettingsInspector->setRowCount(int(properties.size()));
    int row = 0;
    for (const auto& property : properties) {
        auto* name = new QTableWidgetItem(property.Name);
        name->setFlags(Qt::ItemIsEnabled);
        SettingsInspector->setItem(row, 0, name);
        QWidget* editor = nullptr;
        const QVariant value = property.Get(gateway);
        switch (property.Kind) {
        case TGatewayPropertyKind::Integer: {
            auto* spin = new QSpinBox;
            // A spin box allows only 0 to 99 by default and would clamp a stored value such as 587
            // to 99.
            spin->setRange(INT_MIN, INT_MAX);
            spin->setValue(value.toInt());
            editor = spin;
            break;
        }
        case TGatewayPropertyKind::Boolean: {
            auto* pick = new QComboBox;
            pick->addItems({QStringLiteral("True"), QStringLiteral("False")});
            pick->setCurrentIndex(value.toBool() ? 0 : 1);
            editor = pick;
            break;
        }
        case TGatewayPropertyKind::Text: {
            auto* edit = new QLineEdit(value.toString());
            // The gateway decides by property name which values are masked. The editor still holds
            // the real text, which Apply reads back.
            if (gateway.IsMaskedProperty(property.Name))
                edit->setEchoMode(QLineEdit::Password);
            editor = edit;
            break;
        }
        }
        editor->setObjectName(property.Name + QStringLiteral("Setting"));
        editor->setProperty(kSettingNameProperty, property.Name);
        SettingsInspector->setCellWidget(row, 1, editor);
        ++row;
    }
}

// Compares names exactly. SettingEditor turns the -1 for an unknown name into null, and Apply
// skips such a property.
int TCustTvnCommunicationsGateway::SettingRow(const QString& name) const {
    for (int row = 0; row < SettingsInspector->rowCount(); ++row)
        if (SettingsInspector->item(row, 0) && SettingsInspector->item(row, 0)->text() == name)
            return row;
    return -1;
}

QWidget* TCustTvnCommunicationsGateway::SettingEditor(const QString& name) const {
    const int row = SettingRow(name);
    return row < 0 ? nullptr : SettingsInspector->cellWidget(row, 1);
}

// Lists the providers registered for the type at this position. A position outside 0 to 2, such as
// -1 for no type, leaves the box empty.
void TCustTvnCommunicationsGateway::FillProviders(int typeIndex) {
    ProviderCombo->clear();
    if (typeIndex >= 0 && typeIndex < 3)
        ProviderCombo->addItems(RegisteredGatewayNames(kKinds[typeIndex]));
    // Filling an empty combo box selects its first entry. Without this line the screen would name
    // a provider nobody chose.
    ProviderCombo->setCurrentIndex(-1);
}

// --- the jobs -----------------------------------------------------------------------------------------

void TCustTvnCommunicationsGateway::SetJobMark(QTreeWidgetItem* node, int mark) {
    // The mark is also the index into the icon table below, so it has to be 0, 1 or 2, and the
    // icons must stay in the order of the jm constants.
    node->setData(0, kMarkRole, mark);
    static const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_DialogNoButton, QStyle::SP_DialogApplyButton,
                                                     QStyle::SP_MessageBoxInformation};
    node->setIcon(0, style()->standardIcon(pixmaps[mark]));
    node->setToolTip(0, mark == jmThisChannel    ? QStringLiteral("Handled by this channel")
                        : mark == jmOtherChannel ? QStringLiteral("Handled by another channel")
                                                 : QStringLiteral("Not handled"));
}

// Lists the jobs that the chosen type can serve and marks each from the two lists LoadJobs filled.
// The type and both lists must therefore be set beforehand, as ChannelClicked does.
void TCustTvnCommunicationsGateway::BuildJobsTree() {
    JobsTree->clear();
    const int typeIndex = TypeGroup->ItemIndex();
    if (typeIndex < 0)
        return;
    QStringList sources;
    if (TCommunicationsService* service = ProgramCommunicationsService())
        service->LoadRegisteredSources(sources, ChannelBit(kKinds[typeIndex]));
    else
        LoadRegisteredSources(sources, ChannelBit(kKinds[typeIndex]));
    // Stored names match registered ones whatever their case. This channel's list is looked at
    // first, so a job found in both shows as its own.
    auto contains = [](const QStringList& jobs, const QString& job) { return jobs.contains(job, Qt::CaseInsensitive); };
    for (const QString& source : sources) {
        auto* node = new QTreeWidgetItem(JobsTree, {source});
        SetJobMark(node, contains(thisChannelJobs_, source)    ? jmThisChannel
                         : contains(otherChannelJobs_, source) ? jmOtherChannel
                                                               : jmNotHandled);
    }
    // Tells Apply that the tree holds real marks. While this is false, Apply passes null and the
    // stored job rows are not replaced.
    jobsShown_ = true;
}

// Toggles a job between handled by this channel and not handled. A job of another channel only
// brings up the message and keeps its mark. The change stays in the tree until the next Apply
// writes it.
void TCustTvnCommunicationsGateway::JobClicked(QTreeWidgetItem* node) {
    if (!node)
        return;
    const int mark = node->data(0, kMarkRole).toInt();
    if (mark == jmOtherChannel)
        MessageDlg(JobOfAnotherChannelText(), mtInformation, mbOK);
    else
        SetJobMark(node, mark == jmThisChannel ? jmNotHandled : jmThisChannel);
}

QTreeWidgetItem* TCustTvnCommunicationsGateway::JobNode(const QString& job) const {
    for (int i = 0; i < JobsTree->topLevelItemCount(); ++i)
        if (JobsTree->topLevelItem(i)->text(0) == job)
            return JobsTree->topLevelItem(i);
    return nullptr;
}

int TCustTvnCommunicationsGateway::JobMark(const QString& job) const {
    QTreeWidgetItem* node = JobNode(job);
    return node ? node->data(0, kMarkRole).toInt() : -1;
}

// --- choosing -----------------------------------------------------------------------------------------

void TCustTvnCommunicationsGateway::ChannelClicked(int row) {
    if (row < 0 || row >= int(gateways_.size()))
        return;
    // While the flag is up, TypeChosen, ProviderChosen and FocusMoved return at once, so filling
    // the controls does not replace the stored settings with a new gateway's values. The small
    // struct lowers the flag even when LoadJobs throws.
    loading_ = true;
    struct TLoaded {
        bool& flag;
        ~TLoaded() { flag = false; }
    } loaded{loading_};
    const TCommunicationsGateway& gateway = *gateways_[size_t(row)];
    ChannelList->setCurrentRow(row);
    selectedCode_ = ChannelList->item(row)->text();
    DescriptionEdit->setText(selectedCode_);
    const int typeIndex = int(gateway.ChannelType());
    TypeGroup->SetItemIndex(typeIndex);
    FillProviders(typeIndex);
    // A provider that is not registered gives -1. Its settings are still shown, but UpdateApply
    // keeps the button disabled until a provider is chosen.
    ProviderCombo->setCurrentIndex(ProviderCombo->findText(gateway.FriendlyName()));
    providerGateway_.reset();
    TCommunicationChannelStore(databaseName_).LoadJobs(selectedCode_, thisChannelJobs_, otherChannelJobs_);
    ShowGatewaySettings(gateway);
    BuildJobsTree();
    SetEditing(true);
    SendTestButton->setEnabled(true);
    DeleteChannelButton->setEnabled(true);
}

void TCustTvnCommunicationsGateway::TypeChosen() {
    if (loading_)
        return;
    FillProviders(TypeGroup->ItemIndex());
    // A lone provider is picked at once. Otherwise the settings of the former type are cleared
    // until the user chooses one.
    if (ProviderCombo->count() == 1) {
        ProviderCombo->setCurrentIndex(0);
        ProviderChosen();
    } else {
        providerGateway_.reset();
        ClearSettings();
    }
    UpdateApply();
}

// Builds a fresh gateway by name to show the values it starts with. providerGateway_ owns it; what
// is typed afterwards stays in the editors, and Apply reads it into another gateway.
void TCustTvnCommunicationsGateway::ProviderChosen() {
    if (loading_ || ProviderCombo->currentIndex() < 0)
        return;
    providerGateway_ = CreateGatewayByName(ProviderCombo->currentText());
    ShowGatewaySettings(*providerGateway_);
    UpdateApply();
}

// Empties the screen for a channel that has no row yet. Nothing is stored until Apply, where the
// null selectedCode_ makes the save an insert.
void TCustTvnCommunicationsGateway::AddChannelClick() {
    loading_ = true;
    DescriptionEdit->setText(QStringLiteral("-- New Gateway --"));
    JobsTree->clear();
    jobsShown_ = false;
    ProviderCombo->clear();
    ChannelList->clearSelection();
    ChannelList->setCurrentRow(-1);
    selectedCode_ = QString();
    TypeGroup->SetItemIndex(-1);
    providerGateway_.reset();
    ClearSettings();
    loading_ = false;
    SetEditing(true);
    SendTestButton->setEnabled(false);
    // SetEditing has just enabled the tree, but a new channel has no jobs to show. After the first
    // save ChannelClicked builds the tree and enables it.
    JobsTree->setEnabled(false);
    thisChannelJobs_.clear();
    otherChannelJobs_.clear();
    DeleteChannelButton->setEnabled(true);
}

// --- saving -------------------------------------------------------------------------------------------

bool TCustTvnCommunicationsGateway::Apply() {
    // Returns false without a message when no type or provider is chosen or a save is already
    // running. After a failed save it returns false once Guarded has shown the error.
    if (applying_ || ProviderCombo->currentIndex() < 0 || TypeGroup->ItemIndex() < 0)
        return false;
    applying_ = true;
    struct TApplied {
        bool& flag;
        ~TApplied() { flag = false; }
    } applied{applying_};
    // The result is worked out before the struct above is destroyed. The flag is thus still up
    // while Guarded shows an error, and the focus change caused by the message box starts no
    // second save.
    return Guarded([this] {
        // The editors fill a new gateway, not the one in gateways_, so a refused save leaves the
        // loaded one as it was. A property without an editor keeps its initial value.
        std::unique_ptr<TCommunicationsGateway> gateway = CreateGatewayByName(ProviderCombo->currentText());
        for (const auto& property : gateway->PublishedProperties()) {
            QWidget* editor = SettingEditor(property.Name);
            if (!editor)
                continue;
            if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
                property.Set(*gateway, spin->value());
            } else if (auto* pick = qobject_cast<QComboBox*>(editor)) {
                property.Set(*gateway, pick->currentIndex() == 0);
            } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
                if (edit->text().size() > kSettingTextLength)
                    throw ECommunicationsException(QStringLiteral("The setting %1 may hold at most %2 characters.")
                                                           .arg(property.Name)
                                                           .arg(kSettingTextLength));
                property.Set(*gateway, edit->text());
            }
        }
        const QString xml = gateway->AsXML();
        const QString code = DescriptionEdit->text();
        QStringList jobs;
        for (int i = 0; i < JobsTree->topLevelItemCount(); ++i)
            if (JobsTree->topLevelItem(i)->data(0, kMarkRole).toInt() == jmThisChannel)
                jobs << JobsTree->topLevelItem(i)->text(0);
        // selectedCode_ is the code as stored and code the one on the screen; when they differ,
        // Save renames the channel. This has to come before LoadChannelList, which clears
        // selectedCode_.
        TCommunicationChannelStore(databaseName_)
                .Save(selectedCode_, code, CommunicationChannelTypeToText(kKinds[TypeGroup->ItemIndex()]), xml,
                      jobsShown_ ? &jobs : nullptr);
        // The screen again, the saved channel selected; its settings keep their editors.
        LoadChannelList();
        if (TCommunicationsService* service = ProgramCommunicationsService())
            service->RefreshChannels();
        const auto found = ChannelList->findItems(code, Qt::MatchExactly);
        if (found.isEmpty()) {
            SetEditing(false);
            SendTestButton->setEnabled(false);
        } else {
            ChannelClicked(ChannelList->row(found.first()));
        }
    });
}

// Takes one of three ways. A selected channel is deleted after a question; an unsaved new one is
// dropped and the first stored channel shown; with no stored channel left, the screen is emptied
// and editing ends.
void TCustTvnCommunicationsGateway::DeleteChannelClick() {
    if (selectedCode_.isNull()) {
        if (ChannelList->count() > 0) {
            ChannelClicked(0);
        } else {
            loading_ = true;
            DescriptionEdit->clear();
            TypeGroup->SetItemIndex(-1);
            ProviderCombo->clear();
            ClearSettings();
            JobsTree->clear();
            jobsShown_ = false;
            loading_ = false;
            SetEditing(false);
            DeleteChannelButton->setEnabled(false);
        }
        return;
    }
    if (MessageDlg(QStringLiteral("Do you really want to delete the ") + DescriptionEdit->text() + QStringLiteral(" Gateway?"),
                   mtWarning, mbOKCancel) != mrOk)
        return;
    // Read after the question, because a save queued by FocusMoved may reload the list while the
    // box is open.
    const int row = ChannelList->currentRow();
    // The database comes first: if this throws, the list and gateways_ still hold the channel.
    TCommunicationChannelStore(databaseName_).Delete(selectedCode_);
    if (TCommunicationsService* service = ProgramCommunicationsService())
        service->RefreshChannels();
    // takeItem hands the item to the caller, so it is deleted here. The gateway at the same index
    // goes with it, which keeps rows and gateways_ paired.
    delete ChannelList->takeItem(row);
    gateways_.erase(gateways_.begin() + row);
    selectedCode_ = QString();
    if (ChannelList->count() == 0) {
        // The list is empty and selectedCode_ null, so this second call goes straight to the
        // clearing branch and ends there.
        DeleteChannelClick();
        return;
    }
    // Deleting row 2 selects row 1; deleting row 0 selects the channel that has moved up to row 0.
    ChannelClicked(row > 0 ? row - 1 : 0);
}

// Sends through the gateway built from the stored configuration, so values in the editors count
// only once they are saved.
void TCustTvnCommunicationsGateway::SendTestClick() {
    const int row = ChannelList->currentRow();
    if (selectedCode_.isNull() || row < 0 || row >= int(gateways_.size()))
        return;
    std::unique_ptr<TCommunicationsMessage> message;
    switch (TypeGroup->ItemIndex()) {
    case 0: {
        auto email = std::make_unique<TEmailCommunicationsMessage>();
        email->AddRecipient(TCommunicationsRecipient::createWithEmail(QString(), TRecipientType::rtUnspecified, SendToEdit->text()));
        message = std::move(email);
        break;
    }
    case 1: {
        auto text = std::make_unique<TSMSCommunicationsMessage>();
        text->AddRecipient(
                TCommunicationsRecipient::createWithPhoneNumber(QString(), TRecipientType::rtUnspecified, SendToEdit->text()));
        message = std::move(text);
        break;
    }
    default:
        return;  // a push test goes to nobody
    }
    message->SetMessageSubject(QStringLiteral("Test Message"));
    message->SetMessageBody(QStringLiteral("This is a test message."));
    TCommunicationsGateway& gateway = *gateways_[size_t(row)];
    gateway.CommunicationSource = QStringLiteral("TEST");
    // These handlers stay on the gateway until the list is loaded again. Only a Yes counts as
    // consent.
    gateway.OnInform = [](const QString& text) { MessageDlg(text, mtInformation, mbOK); };
    gateway.OnConfirm = [](const QString& question) {
        return MessageDlg(question, mtConfirmation, mbYesNo) == mrYes;
    };
    gateway.Send(*message);
}

// --- when it is saved without the button --------------------------------------------------------------

void TCustTvnCommunicationsGateway::FocusMoved(QWidget* from, QWidget* to) {
    // Saves when the focus leaves the list or the jobs, and when it enters or leaves the settings.
    // Moving from one value to the next stays inside the table and saves nothing.
    if (loading_ || applying_ || !isVisible())
        return;
    const bool leftList = IsInside(from, ChannelList) && !IsInside(to, ChannelList);
    const bool leftJobs = IsInside(from, JobsTree) && !IsInside(to, JobsTree);
    const bool crossedInspector = IsInside(from, SettingsInspector) != IsInside(to, SettingsInspector);
    // Saved once the focus has settled, never while it is moving between the widgets a save rebuilds.
    if (leftList || leftJobs || crossedInspector)
        QTimer::singleShot(0, this, [this] {
            // The form may have been closed before the timer runs. If it was destroyed, the
            // context object passed to the timer stops the call altogether.
            if (isVisible())
                Apply();
        });
}

// The tests run from left to right. With no provider or type chosen, the form closes without a
// question. Otherwise Apply runs, and only its false leads to the question, where any answer but
// Yes keeps the form open.
void TCustTvnCommunicationsGateway::done(int result) {
    // Closing saves what is being edited. When that is refused (the refusal was shown), the person
    // decides whether to stay and mend it or to close without saving.
    if (isVisible() && !applying_ && ProviderCombo->currentIndex() >= 0 && TypeGroup->ItemIndex() >= 0 && !Apply() &&
        MessageDlg(QStringLiteral("The channel was not saved. Close without saving it?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    TScaledForm::done(result);
}
