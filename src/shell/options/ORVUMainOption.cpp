/*
 * Adds the union edition's controls to the option screen and keeps them in step with the options.
 * The constructor places them; ShowSteps and ModeGroupClick run the base layer first and then
 * adjust what is visible or enabled. The format label is worked out anew from the check box and
 * the main window when the form shows and at each toggle, and the file button just fills an edit
 * control.
 */
#include "shell/options/ORVUMainOption.h"

#include "framework/controls/RadioGroup.h"
#include "shell/options/OptionFormMainWindow.h"
#include "shell/options/OptionPages.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TORVUMainOptionForm::TORVUMainOptionForm(TDatabase& database, QWidget* parent) : TCustomOVMainOptionForm(database, parent) {
    DeclareLayer(olUnionEdition, {QStringLiteral("BarCodeEnabled"), QStringLiteral("MadExceptEnabled")});
    MonthEndFormatLabel = new QLabel;
    MonthEndFormatLabel->setObjectName(QStringLiteral("MonthEndFormatLabel"));
    Pages().AddRow(Pages().Group(OptionPage::UserOptions, QStringLiteral("Per-Capita Report")), MonthEndFormatLabel);
    SignatureFileButton = new QPushButton(QStringLiteral("Modify..."));
    SignatureFileButton->setObjectName(QStringLiteral("SignatureFileButton"));
    Pages().AddRow(Pages().Group(OptionPage::Receipts, QStringLiteral("Receipts")), SignatureFileButton,
                   QStringLiteral("Signature file:"));
    connect(SignatureFileButton, &QPushButton::clicked, this, [this] { SignatureFileClick(); });
    // An option without a control gives null here, and the label then follows the main window
    // alone.
    if (auto* imd = qobject_cast<QCheckBox*>(ControlOf(QStringLiteral("UseIMDReportingFormat"))))
        connect(imd, &QCheckBox::toggled, this, [this](bool) { UpdateMonthEndFormatLabel(); });
}

void TORVUMainOptionForm::FormCreate() {
    // Set first, so the base layer's steps already see it.
    AutoAddScrollBoxes = true;
    TCustomOVMainOptionForm::FormCreate();
}

void TORVUMainOptionForm::ShowSteps() {
    TCustomOVMainOptionForm::ShowSteps();
    DeveloperRootPath = QDir::homePath() + QStringLiteral("/Ostrivo");
    // The control shows only when the separate AllowScanSnap option exists and is on.
    if (QWidget* scanSnap = ControlOf(QStringLiteral("ScanSnap"))) {
        TtvnOptionItem* allowed = Item(QStringLiteral("AllowScanSnap"));
        scanSnap->setVisible(allowed && allowed->AsBoolean());
    }
    UpdateMonthEndFormatLabel();
}

void TORVUMainOptionForm::UpdateMonthEndFormatLabel() {
    auto* imd = qobject_cast<QCheckBox*>(ControlOf(QStringLiteral("UseIMDReportingFormat")));
    // Either source is enough: with the box unticked the label still reads IMD while the main
    // window reports that format live.
    const bool useImd = (imd && imd->isChecked()) || OptionFormMainWindow().IMDFormatLive();
    MonthEndFormatLabel->setText(useImd ? QStringLiteral("Monthend Report Format: IMD")
                                        : QStringLiteral("Monthend Report Format: TIMSS"));
}

void TORVUMainOptionForm::ModeGroupClick() {
    TCustomOVMainOptionForm::ModeGroupClick();
    // The signature file can be chosen only while system defaults are being edited.
    SignatureFileButton->setEnabled(SystemDefaultsMode());
}

void TORVUMainOptionForm::SignatureFileClick() {
    auto* edit = qobject_cast<QLineEdit*>(ControlOf(QStringLiteral("AutoSigFileName")));
    if (!edit)
        return;
    // The added-reports folder, read without validating it for this one read.
    TtvnOptionItem* added = Item(QStringLiteral("AddedReportDirectory"));
    const bool validation = Options->ValidationOn;
    Options->ValidationOn = false;
    const QString folder = added ? added->AsString() : QString();
    Options->ValidationOn = validation;
    QFileDialog dialog(this, QString(), folder, QStringLiteral("BMP files (*.BMP *.bmp)"));
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    // Just the file name is kept, without its folder: /forms/sig.bmp becomes sig.bmp. A cancelled
    // dialog leaves the edit as it was.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edit->setText(QFileInfo(dialog.selectedFiles().first()).fileName());
}
