/*
 * Builds a fixed-size dialog with two stacked pages, one for an empty database and one for
 * practice data, and records the chosen way on as a text code. The practice flag given at
 * construction picks the page. Handlers that make a choice store the code first and then close the
 * dialog, so a caller reads FirstTimeAction() after it has closed. The master-file path also works
 * on the database before it closes: it clears the tables, loads default data and then runs a hook.
 * Both hooks have to be set before a button is pressed, since an unset one is skipped without a
 * message.
 */
#include "shell/firsttime/FirstTimeForm.h"

#include "components/progress/PleaseWait.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/mainwindow/NotInThisBuild.h"
#include "shell/practice/PracticeData.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// The nearer separator ends the name: "srv:/data/x" has the colon at 3 and the slash at 4 and
// gives "srv". When just one is present the other index is -1, so qMax picks the one that was
// found; with neither, end stays -1.
QString DatabaseServerName(const QString& connectionString) {
    const qsizetype colon = connectionString.indexOf(u':');
    const qsizetype slash = connectionString.indexOf(u'/');
    qsizetype end = -1;
    if (colon >= 0 && slash >= 0)
        end = qMin(colon, slash);
    else
        end = qMax(colon, slash);
    // Text without a separator gives a null string, not the whole text, so a bare name is not
    // reported as a server.
    return end < 0 ? QString() : connectionString.left(end);
}

namespace {

// Places a button and its explanation on the next free grid row. The title already holds row 0, so
// rowCount() is 1 for the first call and grows by one with each further call; the order of the
// calls is therefore the order on screen. The page is the parent of both widgets and deletes them.
QPushButton* Row(QGridLayout* grid, QWidget* page, const char* name, const QString& caption, const QString& text) {
    auto* button = new QPushButton(caption, page);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumWidth(160);
    auto* label = new QLabel(text, page);
    label->setWordWrap(true);
    const int row = grid->rowCount();
    grid->addWidget(button, row, 0);
    grid->addWidget(label, row, 1);
    return button;
}

}  // namespace

// The window flags ask for a title bar without a close box, so the buttons are the visible ways
// out. The context is kept by reference and has to outlive the dialog.
TFirstTimeForm::TFirstTimeForm(TShellContext& context, bool practiceMode, QWidget* parent)
    : TScaledForm(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), context_(context),
      practiceMode_(practiceMode) {
    setObjectName(QStringLiteral("FirstTimeForm"));
    setWindowTitle(QStringLiteral("Getting Started with Ostrivo Express"));
    setFixedSize(800, 400);
    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));

    NewLiveData = new QWidget(PageControl);
    NewLiveData->setObjectName(QStringLiteral("NewLiveData"));
    auto* live = new QGridLayout(NewLiveData);
    auto* liveTitle = new QLabel(QStringLiteral("It apears that this is your first time using Ostrivo Express. Please "
                                                "select from the following options:"),
                                 NewLiveData);
    liveTitle->setWordWrap(true);
    live->addWidget(liveTitle, 0, 0, 1, 2);
    bbKDQImport = Row(live, NewLiveData, "bbKDQImport", QStringLiteral("Import KDQ Data"),
                      QStringLiteral("Existing KDQ Users -  Import your KDQ data into OV Express"));
    bbMasterFile = Row(live, NewLiveData, "bbMasterFile", QStringLiteral("Import IO Data"),
                       QStringLiteral("New Users - Import your Membership data from an IO Master File or directly from "
                                      "the IO's web service"));
    bbPractice = Row(live, NewLiveData, "bbPractice", QStringLiteral("Practice"),
                     QStringLiteral("Learn to use OV Express with sample data from fictional local union 2401. This "
                                    "option is also available later from the file menu."));
    BitBtn1 = Row(live, NewLiveData, "BitBtn1", QStringLiteral("&Close"), QStringLiteral("Quit and take care of this later."));

    OldSampleData = new QWidget(PageControl);
    OldSampleData->setObjectName(QStringLiteral("OldSampleData"));
    auto* old = new QGridLayout(OldSampleData);
    auto* oldTitle = new QLabel(QStringLiteral("The sample data you are using appears to have been created a while ago. "
                                               "Pleas select fromthe options below:"),
                                OldSampleData);
    oldTitle->setWordWrap(true);
    old->addWidget(oldTitle, 0, 0, 1, 2);
    bbNewSamples = Row(old, OldSampleData, "bbNewSamples", QStringLiteral("New"),
                       QStringLiteral("Create a fresh new set of sample data to practice with. The existing sample "
                                      "data will be saved in case ou need it again."));
    bbExistingSamples = Row(old, OldSampleData, "bbExistingSamples", QStringLiteral("Existing"),
                            QStringLiteral("Use the existing sample data, even if it is old."));
    // "New" has no action of its own; the File menu's "Start Over with New Practice Data" does that.
    bbNewSamples->setEnabled(false);

    // This has to follow the last Row() call. The stretch goes to the row after the last one (row
    // 5 on the live page, whose rows are 0 to 4) and pushes the buttons to the top; a row added
    // later would land below that gap.
    for (QGridLayout* grid : {live, old}) {
        grid->setColumnStretch(1, 1);
        grid->setVerticalSpacing(14);
        grid->setRowStretch(grid->rowCount(), 1);
    }
    for (QLabel* title : {liveTitle, oldTitle}) {
        QFont font = title->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 1.2);
        title->setFont(font);
        title->setContentsMargins(0, 0, 0, 12);
    }
    PageControl->addWidget(NewLiveData);
    PageControl->addWidget(OldSampleData);
    PageControl->setCurrentWidget(practiceMode_ ? OldSampleData : NewLiveData);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);

    connect(bbKDQImport, &QPushButton::clicked, this, &TFirstTimeForm::bbKDQImportClick);
    connect(bbMasterFile, &QPushButton::clicked, this, &TFirstTimeForm::bbMasterFileClick);
    connect(bbPractice, &QPushButton::clicked, this, &TFirstTimeForm::bbPracticeClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFirstTimeForm::BitBtn1Click);
    connect(bbExistingSamples, &QPushButton::clicked, this, &TFirstTimeForm::bbExistingSamplesClick);
}

// The page is selected again at each showing, so the practice flag decides it whatever the stack
// last displayed.
void TFirstTimeForm::FormShow() {
    TScaledForm::FormShow();
    PageControl->setCurrentWidget(practiceMode_ ? OldSampleData : NewLiveData);
}

void TFirstTimeForm::bbKDQImportClick() {
    // The predecessor's import tool is a Windows program; the dialog stays open for another choice.
    MessageDlg(NotAvailableText(QStringLiteral("The KDQ import program (ImportKDQOV.exe) is")), mtInformation,
               TMsgDlgButtons(mbOK));
}

void TFirstTimeForm::bbMasterFileClick() {
    // Everything in the database goes: the person says so first.
    if (MessageDlg(QStringLiteral("Importing the IO data starts from an empty database: every table of ") +
                       ApplicationMsgName + QStringLiteral(" is cleared first. Continue?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return;
    // Reached only after an explicit Yes; with another answer nothing is cleared and the dialog
    // stays open. Clearing comes before loading so that the defaults go into empty tables.
    TPracticeData data(context_);
    data.ClearAllTables();
    {
        // The inner block limits the life of the wait window: it is gone before the hook runs and
        // also when loading throws. In that case neither the hook nor the "MASTER_FILE" result is
        // reached.
        TPleaseWaitDlg wait(this);
        wait.WaitMessageLabel->setText(
            QStringLiteral("New installation, please wait while ORVU data is being loaded into your database..."));
        wait.show();
        data.AddDefaultData();
    }
    if (AfterDefaultDataLoaded)
        AfterDefaultDataLoaded();
    firstTimeAction_ = QStringLiteral("MASTER_FILE");
    close();
}

void TFirstTimeForm::bbPracticeClick() {
    // The message only informs. Its outcome is not tested, so the switch follows however it is
    // dismissed.
    ShowMessage(QStringLiteral("This will switch ") + ApplicationMsgName + QStringLiteral(" into a practice mode ") +
                QStringLiteral("for training and testing new features. This will cause the ") +
                QStringLiteral("program to close, next time ") + ApplicationMsgName + QStringLiteral(" is opened ") +
                QStringLiteral(" it will be in practice mode."));
    if (TogglePracticeMode)
        TogglePracticeMode();
    firstTimeAction_ = QStringLiteral("SWITCH_MODE");
    close();
}

void TFirstTimeForm::BitBtn1Click() {
    firstTimeAction_ = QStringLiteral("CLOSE_PROGRAM");
    close();
}

// No code is stored here, so the caller still finds the initial "NONE".
void TFirstTimeForm::bbExistingSamplesClick() { close(); }
