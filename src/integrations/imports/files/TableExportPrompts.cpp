#include "integrations/imports/files/TableExportPrompts.h"

#include "components/dialogs/GetDBTableNames.h"
#include "components/dialogs/GetMeANumber.h"
#include "db/access/NoBDEDatabase.h"
#include "platform/dialogs/MessageDialogs.h"
#include "platform/dialogs/ModalResult.h"
#include "platform/ini/IniFile.h"
#include "shell/mainwindow/FileChoice.h"
#include "shell/mainwindow/TextFileImport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <limits>

namespace {

QString ProgramIniFile() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return program.absolutePath() + u'/' + program.completeBaseName() + QStringLiteral(".INI");
}

}  // namespace

bool SelectFolderRemembered(QString& folder, const QString& iniKey, const QString& iniFileName, bool /*noCreate*/) {
    // The folder dialog here always lets a person make a new folder.
    if (!iniFileName.isEmpty())
        folder = TIniFile(iniFileName).ReadString(QStringLiteral("Paths"), iniKey, folder);
    else if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    const QString chosen = ::ChooseFolder(nullptr, QStringLiteral("Select folder"), folder);
    if (chosen.isEmpty())
        return false;
    folder = chosen;
    if (!iniFileName.isEmpty()) {
        try {
            TIniFile(iniFileName).WriteString(QStringLiteral("Paths"), iniKey, folder);
        } catch (const std::exception&) {
            // A program folder that cannot be written only means the choice is not remembered.
        }
    }
    return true;
}

void TTableExportPrompts::ShowMessage(const QString& text) { ::ShowMessage(text); }

bool TTableExportPrompts::ChooseFolder(QString& folder) {
    return SelectFolderRemembered(folder, QStringLiteral("LastExportDir"), ProgramIniFile(), false);
}

QStringList TTableExportPrompts::ChooseTables(const QStringList& available) {
    TGetTableNamesDlg dialog(owner_);
    dialog.SrcList->addItems(available);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.DstItems();
}

ITableExportHost::TNumberAnswer TTableExportPrompts::AskForNumber(const QString& caption, const QString& message,
                                                                  int& number) {
    TGetMeANumberDlg dialog(owner_);
    dialog.setWindowTitle(caption);
    dialog.Messagelabel->setText(message);
    dialog.TargetSpin->setRange(0, std::numeric_limits<int>::max());
    dialog.TargetSpin->setValue(number < 0 ? 40 : number);
    dialog.AllRadio->setChecked(true);
    const int result = dialog.exec();
    const TNumberAnswer answer = result == mrOk    ? TNumberAnswer::Ok
                                 : result == mrAll ? TNumberAnswer::OkToAll
                                                   : TNumberAnswer::Cancel;
    if (answer != TNumberAnswer::Cancel)
        number = dialog.AllRadio->isChecked() ? -1 : dialog.TargetSpin->value();
    return answer;
}

void InstallTableDataExport() {
    SetTableDataExport([](TDatabase& database, bool administrator) {
        TTableExportPrompts prompts;
        ExportTablesToTextFiles(database, QStringLiteral("*"), administrator, prompts);
    });
}
