#include "integrations/imports/flex/CustFlexImport.h"

#include "db/connection/tvnDatabase.h"
#include "db/crypto/SSNUtils.h"
#include "integrations/imports/ImportScreenSupport.h"
#include "integrations/imports/files/FileImportHost.h"
#include "integrations/imports/flex/CustManageFlexImport.h"
#include "integrations/imports/flex/FlexSpecificationStore.h"
#include "platform/data/DatabaseError.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/datamodule/data.h"
#include "shell/mainwindow/CustMAIN.h"
#include "shell/mainwindow/FileChoice.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

namespace {

using importscreen::Guarded;
using importscreen::RequireDatabase;

// The data module's hidden member audit.
class TDataModuleAudit final : public IFlexAudit {
public:
    void Prepare(int memberTableId) override {
        if (TDataForm* data = DataForm())
            data->PrepareAuditTransaction(memberTableId);
    }
    void Record(const QString& table, const QString& column, const QString& newValue, const QString& oldValue) override {
        if (TDataForm* data = DataForm())
            data->AuditMeThis(table, column, oldValue, newValue, false);
    }
    void Finish() override {
        if (TDataForm* data = DataForm())
            data->FinishAuditTransaction();
    }
};

}  // namespace

TCustFlexImportForm::TCustFlexImportForm(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("CustFlexImportForm"));
    setWindowTitle(QStringLiteral("Flexible File Import"));
    setAcceptDrops(true);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Import:"), this), 0, 0);
    ImportCombo = new QComboBox(this);
    ImportCombo->setObjectName(QStringLiteral("ImportCombo"));
    ImportCombo->setMinimumContentsLength(35);
    layout->addWidget(ImportCombo, 0, 1);
    ManageImportBtn = new QPushButton(QStringLiteral("Setup"), this);
    ManageImportBtn->setObjectName(QStringLiteral("ManageImportBtn"));
    layout->addWidget(ManageImportBtn, 0, 2);
    bbFile = new QPushButton(QStringLiteral("File"), this);
    bbFile->setObjectName(QStringLiteral("bbFile"));
    layout->addWidget(bbFile, 1, 0);
    FileEdit = new QLineEdit(this);
    FileEdit->setObjectName(QStringLiteral("FileEdit"));
    FileEdit->setReadOnly(true);
    layout->addWidget(FileEdit, 1, 1, 1, 2);
    ProcessBtn = new QPushButton(QStringLiteral("Process"), this);
    ProcessBtn->setObjectName(QStringLiteral("ProcessBtn"));
    ProcessBtn->setEnabled(false);
    layout->addWidget(ProcessBtn, 2, 2);
    layout->setColumnStretch(1, 1);
    resize(560, 150);
    connect(ImportCombo, &QComboBox::currentIndexChanged, this,
            [this] { ProcessBtn->setEnabled(!ImportCombo->currentText().isEmpty()); });
    connect(bbFile, &QPushButton::clicked, this, [this] { bbFileClick(); });
    connect(ManageImportBtn, &QPushButton::clicked, this, [this] { Guarded([this] { ManageImportBtnClick(); }); });
    connect(ProcessBtn, &QPushButton::clicked, this, [this] { Guarded([this] { ProcessBtnClick(); }); });
}

TCustFlexImportForm::~TCustFlexImportForm() {
    if (manage_)
        delete manage_.data();
}

void TCustFlexImportForm::FormShow() {
    TScaledForm::FormShow();
    Guarded([this] { ReadSpecifications(); });
}

void TCustFlexImportForm::ReadSpecifications() {
    const QString current = ImportCombo->currentText();
    const QSignalBlocker blocker(ImportCombo);
    ImportCombo->clear();
    ImportCombo->addItem(QString());
    for (const TFlexSpecificationRow& row : TFlexSpecificationStore(RequireDatabase()).Specifications())
        ImportCombo->addItem(row.ImportName);
    ImportCombo->setCurrentIndex(std::max(0, ImportCombo->findText(current)));
    ProcessBtn->setEnabled(!ImportCombo->currentText().isEmpty());
}

void TCustFlexImportForm::bbFileClick() {
    const QString chosen = ChooseOpenFile(this, QStringLiteral("Open"), QString(),
                                          QStringLiteral("CSV Files (*.csv);;Text Files (*.txt);;All Files (*)"));
    if (!chosen.isEmpty())
        FileEdit->setText(chosen);
}

void TCustFlexImportForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TCustFlexImportForm::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.front().isLocalFile())
        FileEdit->setText(urls.front().toLocalFile());
}

void TCustFlexImportForm::ManageImportBtnClick() {
    if (!manage_) {
        manage_ = new TManageFlexImportForm(this);
        manage_->setWindowFlag(Qt::Window);
        connect(manage_, &QDialog::finished, this, [this] { Guarded([this] { ReadSpecifications(); }); });
    }
    manage_->show();
    manage_->raise();
    ReadSpecifications();
}

TFlexImportSettings TCustFlexImportForm::ImportSettings() {
    TFlexImportSettings settings;
    TtvnDatabase& database = RequireDatabase();
    settings.UserId = database.CurrentUserID();
    if (auto* main = TCustomMainForm::Instance()) {
        settings.LocalNumber = main->LocalNumber;
        if (main->EncryptedSSN) {
            auto helper = std::make_shared<TSSNHelper>();
            helper->Initialize(main->UnionInits, main->LocalNumber, &database);
            settings.Encipher = [helper](const QString& id) { return helper->CoderSetSSN(id); };
        }
    }
    return settings;
}

IFlexAudit& TCustFlexImportForm::Audit() {
    if (!audit_)
        audit_ = std::make_unique<TDataModuleAudit>();
    return *audit_;
}

void TCustFlexImportForm::ProcessBtnClick() {
    TtvnDatabase& database = RequireDatabase();
    const TFlexSpecification spec = LoadFlexSpecification(database, ImportCombo->currentText());
    if (FileEdit->text().isEmpty())
        DatabaseError(QStringLiteral("File may be in use.  Please try again after closing file"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct TCursor {
        ~TCursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    RunFlexImport(database, spec, FileEdit->text(), ImportSettings(), Audit(), InteractiveFileImportHost());
}

TFlexImportForm::TFlexImportForm(QWidget* parent) : TCustFlexImportForm(parent) {
    setObjectName(QStringLiteral("FlexImportForm"));
}
