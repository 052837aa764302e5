/*
 * Asks where and in which format a query document is exported, then starts the export.
 * RunExportDialog picks the start folder and the format list, shows the export dialog and hands
 * the outcome to ExportByType. Each format is a text such as "Comma Delimited (*.csv)", from which
 * the description, pattern, extension and export type are all derived, so the wording and the
 * parentheses matter. Choosing a format resets the field-name and password options, which the
 * options dialog can then change. The dialog closes with OK only after the file name has been
 * completed and a trial write has succeeded.
 */
#include "querywriter/dialogs/MpqExportDialog.h"

#include "framework/options/OptionLookup.h"
#include "framework/options/tvnOptions.h"
#include "querywriter/model/Model.h"
#include "querywriter/sql/PowerQuery.h"
#include "querywriter/vocabulary/MessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void ErrorBox(const QString& message) { MessageDlgOnTop(message, mtError, TMsgDlgButtons(mbOK)); }

// Cuts at the last " (", so a description that itself holds parentheses keeps them: "Comma
// Delimited (*.csv)" gives "Comma Delimited".
QString DescriptionOf(const QString& item) {
    const qsizetype open = item.lastIndexOf(QStringLiteral(" ("));
    return open < 0 ? item : item.left(open);
}

// Gives the part after "*.", so "*.csv" becomes "csv"; a pattern without "*." gives an empty
// string, which callers take as no extension to enforce.
QString ExtensionOf(const QString& pattern) {
    const qsizetype dot = pattern.indexOf(QStringLiteral("*."));
    return dot < 0 ? QString() : pattern.mid(dot + 2);
}

// Doubles as the list of table formats: IsTableExportType treats a non-empty name as membership,
// so adding a case here also makes ExportByType refuse that type.
QString TableTypeName(TmpqExportType type) {
    switch (type) {
    case mpqExportAdvantage: return QStringLiteral("Advantage");
    case mpqExportClipper: return QStringLiteral("Clipper");
    case mpqExportDbase: return QStringLiteral("dBase");
    case mpqExportDbisam: return QStringLiteral("DBISAM");
    case mpqExportParadox: return QStringLiteral("Paradox");
    default: return QString();
    }
}

}  // namespace

// Takes the text from the first '*' up to the next ')', so "Tab Delimited (*.tab)" gives "*.tab".
// Without either character the result is empty, and the type then resolves to mpqExportUnknown.
QString ExportPatternOf(const QString& item) {
    const qsizetype star = item.indexOf(u'*');
    if (star < 0)
        return QString();
    const qsizetype close = item.indexOf(u')', star);
    return close < 0 ? QString() : item.mid(star, close - star);
}

// Works from the extension in the item's pattern, ignoring its case, and not from the description,
// except for "dbf".
TmpqExportType ExportTypeOfItem(const QString& item) {
    const QString extension = ExtensionOf(ExportPatternOf(item)).toLower();
    static const std::pair<const char*, TmpqExportType> kTypes[] = {
        {"adt", mpqExportAdvantage}, {"csv", mpqExportComma},    {"xls", mpqExportExcel}, {"dat", mpqExportDbisam},
        {"dif", mpqExportDIF},       {"htm", mpqExportHTML},     {"db", mpqExportParadox}, {"rtf", mpqExportRichText},
        {"mlx", mpqExportMarlox},    {"slk", mpqExportSYLK},     {"tab", mpqExportTab},   {"txt", mpqExportText},
        {"doc", mpqExportWord}};
    // Clipper and dBase share this extension, so only the description can tell them apart; a "dbf"
    // item that doesn't mention Clipper counts as dBase.
    if (extension == u"dbf")
        return item.contains(QStringLiteral("Clipper")) ? mpqExportClipper : mpqExportDbase;
    for (const auto& [text, type] : kTypes)
        if (extension == QLatin1String(text))
            return type;
    return mpqExportUnknown;
}

bool IsTableExportType(TmpqExportType type) { return !TableTypeName(type).isEmpty(); }

// ---- Options ----

TfrmMpqOptions::TfrmMpqOptions(QWidget* parent) : TMrwScaledForm(parent) {
    setObjectName(QStringLiteral("frmMpqOptions"));
    setWindowTitle(QStringLiteral("Options"));
    auto* layout = new QVBoxLayout(this);
    namesPanel_ = new QWidget;
    auto* namesRow = new QHBoxLayout(namesPanel_);
    names_ = new QCheckBox(QStringLiteral("Include Field Names"));
    names_->setObjectName(QStringLiteral("chkNames"));
    namesRow->addWidget(names_);
    layout->addWidget(namesPanel_);
    passwordPanel_ = new QWidget;
    auto* form = new QFormLayout(passwordPanel_);
    password_ = new QLineEdit;
    password_->setObjectName(QStringLiteral("txtPassword"));
    password_->setEchoMode(QLineEdit::Password);
    confirm_ = new QLineEdit;
    confirm_->setObjectName(QStringLiteral("txtConfirm"));
    confirm_->setEchoMode(QLineEdit::Password);
    auto* passwordLabel = new QLabel(QStringLiteral("&Password"));
    passwordLabel->setBuddy(password_);
    auto* confirmLabel = new QLabel(QStringLiteral("&Confirm Password"));
    confirmLabel->setBuddy(confirm_);
    form->addRow(passwordLabel, password_);
    form->addRow(confirmLabel, confirm_);
    // The archive's key keeps out a casual reader only; it is no protection against a determined one.
    auto* note = new QLabel(QStringLiteral("Passwords are not case sensitive. Passwords cannot be recovered if lost.\n"
                                           "The password keeps out only a casual reader."));
    form->addRow(note);
    layout->addWidget(passwordPanel_);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(ok, &QPushButton::clicked, this, &TfrmMpqOptions::accept);
    connect(cancel, &QPushButton::clicked, this, &TfrmMpqOptions::reject);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

// Called before the dialog is shown. The password goes into both boxes, so pressing OK without
// touching them passes the comparison in accept.
void TfrmMpqOptions::Setup(bool names, const QString& password, bool showNames, bool showPassword) {
    names_->setChecked(names);
    password_->setText(password);
    confirm_->setText(password);
    namesPanel_->setVisible(showNames);
    passwordPanel_->setVisible(showPassword);
}

bool TfrmMpqOptions::Names() const { return names_->isChecked(); }
QString TfrmMpqOptions::Password() const { return password_->text(); }

void TfrmMpqOptions::accept() {
    // The check applies only when Setup left the password panel showing. Case is ignored, so "Abc"
    // and "ABC" match, and Password() then returns the first box as typed. Two empty boxes also
    // match, which means no password.
    if (!passwordPanel_->isHidden() && password_->text().compare(confirm_->text(), Qt::CaseInsensitive) != 0) {
        ErrorBox(QStringLiteral("Error: Password and Confirm Password do not match."));
        // Both boxes are emptied because the echo mode hides which of them was mistyped.
        password_->clear();
        confirm_->clear();
        password_->setFocus();
        return;
    }
    TMrwScaledForm::accept();
}

// ---- Export ----

TfrmMpqExport::TfrmMpqExport(QWidget* parent) : TMrwScaledForm(parent) {
    setObjectName(QStringLiteral("frmMpqExport"));
    setWindowTitle(QStringLiteral("Export"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* nameRow = new QHBoxLayout;
    txtFileName_ = new QLineEdit;
    txtFileName_->setObjectName(QStringLiteral("txtFileName"));
    auto* choose = new QPushButton(QStringLiteral("..."));
    choose->setObjectName(QStringLiteral("cmdFile"));
    choose->setToolTip(QStringLiteral("Choose a file name"));
    connect(choose, &QPushButton::clicked, this, &TfrmMpqExport::cmdFileClick);
    nameRow->addWidget(txtFileName_, 1);
    nameRow->addWidget(choose);
    auto* nameLabel = new QLabel(QStringLiteral("File &Name"));
    nameLabel->setBuddy(txtFileName_);
    form->addRow(nameLabel, nameRow);
    cmbType_ = new QComboBox;
    cmbType_->setObjectName(QStringLiteral("cmbType"));
    auto* typeLabel = new QLabel(QStringLiteral("File &Type"));
    typeLabel->setBuddy(cmbType_);
    form->addRow(typeLabel, cmbType_);
    // The activated signal comes only from the user's own choice, not from setCurrentIndex, which
    // is why SetFormats calls cmbTypeChange itself.
    connect(cmbType_, &QComboBox::activated, this, &TfrmMpqExport::cmbTypeChange);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* help = new QPushButton(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("cmdHelp"));
    connect(help, &QPushButton::clicked, this, &TfrmMpqExport::ShowHelp);
    cmdOptions_ = new QPushButton(QStringLiteral("&Options"));
    cmdOptions_->setObjectName(QStringLiteral("cmdOptions"));
    connect(ok, &QPushButton::clicked, this, &TfrmMpqExport::accept);
    connect(cancel, &QPushButton::clicked, this, &TfrmMpqExport::reject);
    connect(cmdOptions_, &QPushButton::clicked, this, &TfrmMpqExport::cmdOptionsClick);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addWidget(cmdOptions_);
    layout->addLayout(buttons);
    resize(420, 130);
}

// Shared by the Help button and F1; does nothing until PowerQuery is set and has a data model.
void TfrmMpqExport::ShowHelp() {
    if (PowerQuery && PowerQuery->DataModel)
        PowerQuery->DataModel->ShowHelp(mpqHelpQuery, 52);
}

void TfrmMpqExport::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ShowHelp();
        return;
    }
    TMrwScaledForm::keyPressEvent(event);
}

// Selects the first item, so the order of the list decides the default format. The list should not
// be empty: with no current text the type becomes mpqExportUnknown and the error message appears.
void TfrmMpqExport::SetFormats(const QStringList& items) {
    cmbType_->clear();
    cmbType_->addItems(items);
    cmbType_->setCurrentIndex(items.isEmpty() ? -1 : 0);
    cmbTypeChange();
}

QString TfrmMpqExport::FileName() const { return txtFileName_->text(); }
void TfrmMpqExport::SetFileName(const QString& name) { txtFileName_->setText(name); }

// Keeps FileType in step with the combo box. The options go back to field names on and no
// password, so a password entered for one format is not carried to another; picking the same
// format again resets them too.
void TfrmMpqExport::cmbTypeChange() {
    optNames = true;
    optPassword.clear();
    const QString item = cmbType_->currentText();
    FileType = ExportTypeOfItem(item);
    if (FileType == mpqExportUnknown)
        ErrorBox(QStringLiteral("Error: Cannot translate file extension ") + ExtensionOf(ExportPatternOf(item)).toUpper() +
                 QStringLiteral(" to a known file format."));
    // Only these types have something to set: field names for the comma, tab and text formats, a
    // password for mpqExportMarlox.
    cmdOptions_->setEnabled(FileType == mpqExportComma || FileType == mpqExportMarlox || FileType == mpqExportTab ||
                            FileType == mpqExportText);
}

void TfrmMpqExport::cmdOptionsClick() {
    TfrmMpqOptions options(this);
    options.Setup(optNames, optPassword, FileType == mpqExportComma || FileType == mpqExportTab || FileType == mpqExportText,
                  FileType == mpqExportMarlox);
    // Cancel leaves optNames and optPassword as they were.
    if (options.exec() != QDialog::Accepted)
        return;
    optNames = options.Names();
    optPassword = options.Password();
}

void TfrmMpqExport::cmdFileClick() {
    const QString item = cmbType_->currentText();
    const QString pattern = ExportPatternOf(item);
    const QString filter = DescriptionOf(item) + QStringLiteral(" (") + pattern + QStringLiteral(");;All Files (*.*)");
    // With no name typed yet, the file dialog opens with the pattern, such as "*.csv", in place of
    // a name.
    const QString start = txtFileName_->text().trimmed().isEmpty() ? pattern : txtFileName_->text();
    // The overwrite question is turned off here because accept asks it, which also covers names
    // typed by hand.
    const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Select File Name"), start, filter, nullptr,
                                                        QFileDialog::DontConfirmOverwrite);
    if (!chosen.isEmpty())
        txtFileName_->setText(chosen.toLower());
}

// Each failed step returns without calling the base accept, so the dialog stays open for another
// try.
void TfrmMpqExport::accept() {
    QString name = txtFileName_->text().trimmed();
    if (name.isEmpty()) {
        ErrorBox(QStringLiteral("Error: File name must be assigned."));
        return;
    }
    const QString item = cmbType_->currentText();
    const QString extension = ExtensionOf(ExportPatternOf(item));
    if (!extension.isEmpty()) {
        // Only the last path part is searched for a dot, so "/data.v2/sales" still becomes
        // "/data.v2/sales.csv" for the comma format.
        if (!QFileInfo(name).fileName().contains(u'.'))
            name += u'.' + extension.toLower();
        // Compared in upper case, so "SALES.CSV" suits "csv" while "sales.txt" is turned down.
        if (!name.toUpper().contains(extension.toUpper())) {
            ErrorBox(QStringLiteral("Error: The file name does not contain an extension \rconsistent with the \"") +
                     DescriptionOf(item) + QStringLiteral("\" format."));
            return;
        }
    }
    // A bare name is placed in DefaultFolder, or in the current directory when that is blank; a
    // name with either kind of slash is left alone.
    if (!name.contains(u'/') && !name.contains(u'\\'))
        name = QDir(DefaultFolder.trimmed().isEmpty() ? QDir::currentPath() : DefaultFolder).filePath(name);
    // Written back so that FileName() later returns the completed path rather than what was typed.
    txtFileName_->setText(name);
    if (QFileInfo::exists(name)) {
        if (MessageDlgOnTop(QStringLiteral("The file ") + QFileInfo(name).fileName().toUpper() +
                                QStringLiteral(" already exists.\r\rDo you want to replace it?"),
                            mtConfirmation, mbYesNo) != mrYes)
            return;
        if (!QFile::remove(name)) {
            ErrorBox(QStringLiteral("Error: The existing file ") + QFileInfo(name).absoluteFilePath().toUpper() +
                     QStringLiteral(" cannot be deleted"));
            return;
        }
    }
    // Opening the file for writing shows a missing folder or denied access while the name can
    // still be corrected. This must follow the replace question, since opening truncates the file
    // and the probe is then removed, leaving no empty file if the export never writes one.
    QFile probe(name);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Text)) {
        ErrorBox(QStringLiteral("Error: ") + probe.errorString());
        return;
    }
    probe.close();
    probe.remove();
    TMrwScaledForm::accept();
}

// Returns false with a message for table types. The report archive uses the password and ignores
// names; the other types do the reverse.
bool ExportByType(TmpqPowerQuery& document, TmpqExportType type, const QString& fileName, bool names, const QString& password) {
    if (IsTableExportType(type)) {
        ErrorBox(QStringLiteral("Error: Export to a ") + TableTypeName(type) + QStringLiteral(" table is not available on this system."));
        return false;
    }
    if (type == mpqExportMarlox)
        return document.ExportReport(fileName, password);
    return document.ExportRecords(fileName, type, names, true);
}

// Returns false on Cancel as well as when the export itself reports false.
bool RunExportDialog(TmpqPowerQuery& document) {
    TfrmMpqExport dialog;
    dialog.PowerQuery = &document;
    QString folder = document.ExportFolder;
    // The document's own folder comes first, then the ImportExportDirectory option; if both are
    // empty, accept falls back to the current directory. The option is looked up only once it is
    // known to exist, as the result is dereferenced at once.
    if (folder.isEmpty() && OptionExists(QStringLiteral("ImportExportDirectory")))
        folder = FindOption(QStringLiteral("ImportExportDirectory"))->AsString();
    dialog.DefaultFolder = folder;
    QStringList formats;
    // Documents of any class other than TmpqPowerQuery also get the report archive, and because it
    // is added first it becomes their default format.
    if (document.DocumentClassName() != u"TmpqPowerQuery")
        formats << QStringLiteral("Report Archive (*.mlx)");
    formats << QStringLiteral("Comma Delimited (*.csv)") << QStringLiteral("Tab Delimited (*.tab)");
    dialog.SetFormats(formats);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return ExportByType(document, dialog.FileType, dialog.FileName(), dialog.optNames, dialog.optPassword);
}
