/*
 * Builds the options dialog of a grid export and handles its browse button. The dialog only
 * collects choices: its caller fills the public widgets before running it and reads them back
 * after Create. The position of the chosen format links three things that have to stay in the same
 * order, namely the radio items, the entries of the file filter and the entry numbers given to
 * ExportFormatExtension.
 */
#include "framework/printing/ExportDlg.h"

#include "framework/controls/RadioGroup.h"
#include "framework/printing/GridExport.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The folder the person last browsed to, offered again for the program's run.
QString& LastFolder() {
    // One value shared by every dialog instance, created empty at the first call.
    static QString folder;
    return folder;
}
}  // namespace

QString TExportDialog::SaveFilter() {
    // BrowseClick splits this text at the double semicolons and picks an entry by format index, so
    // a new format needs its filter at the same position.
    return QStringLiteral("Text Files (*.txt);;Comma-delimited files (*.csv);;Fixed-length files (*.txt);;"
                          "HTML files (*.htm);;XML files (*.xml);;Excel SYLK files (*.slk)");
}

TExportDialog::TExportDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(QStringLiteral("Options"));
    FileNameLabel = new QLabel(QStringLiteral("File Name"), this);
    FileNameEdit = new QLineEdit(this);
    FileNameEdit->setObjectName(QStringLiteral("FileNameEdit"));
    FileNameLabel->setBuddy(FileNameEdit);
    BrowseButton = new QPushButton(QStringLiteral("..."), this);
    BrowseButton->setObjectName(QStringLiteral("BrowseButton"));
    FormatGroup = new TRadioGroup(this);
    FormatGroup->setObjectName(QStringLiteral("FormatGroup"));
    FormatGroup->SetCaption(QStringLiteral("Format: "));
    FormatGroup->SetItems({QStringLiteral("Tab-delimited text (.txt)"), QStringLiteral("Comma-delimited (.csv)"),
                           QStringLiteral("Fixed-length text (.txt)"), QStringLiteral("HTML (.htm)"),
                           QStringLiteral("XML (.xml)"), QStringLiteral("Excel (.slk)")});
    DisplayAfterSave = new QCheckBox(QStringLiteral("Display after save"), this);
    DisplayAfterSave->setObjectName(QStringLiteral("DisplayAfterSave"));
    DisplayAfterSave->setChecked(true);
    PrintAfterSave = new QCheckBox(QStringLiteral("Print after save"), this);
    PrintAfterSave->setObjectName(QStringLiteral("PrintAfterSave"));
    CreateButton = new QPushButton(QStringLiteral("Create"), this);
    CreateButton->setObjectName(QStringLiteral("CreateButton"));
    CreateButton->setToolTip(QStringLiteral("Create the export file"));
    CreateButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(FileNameLabel);
    fileRow->addWidget(FileNameEdit, 1);
    fileRow->addWidget(BrowseButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CreateButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(FormatGroup);
    layout->addWidget(DisplayAfterSave);
    layout->addWidget(PrintAfterSave);
    layout->addLayout(buttons);
    resize(420, 330);
    // Create only closes the dialog with the accepted result; no file is written here.
    connect(CreateButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(BrowseButton, &QPushButton::clicked, this, [this] { BrowseClick(); });
}

void TExportDialog::BrowseClick() {
    const QStringList filters = SaveFilter().split(QStringLiteral(";;"));
    // A negative index counts as the first format. Index 1, for example, selects the filter
    // "Comma-delimited files (*.csv)".
    const int entry = std::max(FormatGroup->ItemIndex(), 0);
    QString selected = filters.value(entry);
    // The folder browsed to earlier wins over InitialDir, even when that was set for this dialog.
    const QString start = !LastFolder().isEmpty() ? LastFolder() : InitialDir;
    QFileDialog dialog(this, QStringLiteral("Save As"), start, SaveFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(ExportFormatExtension(entry));
    dialog.selectNameFilter(selected);
    // A cancelled browse leaves the file name and both folders as they were.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = dialog.selectedFiles().first();
    FileNameEdit->setText(QDir::toNativeSeparators(chosen));
    LastFolder() = QFileInfo(chosen).absolutePath();
    // ShowExportDialog makes its new file in InitialDir when the name is empty, so the browsed
    // folder still applies after the name is cleared.
    InitialDir = LastFolder();
}
