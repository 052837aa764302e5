/*
 * Brings the program up in a fixed order: splash, data module, main form, settings, database, and
 * then the helpers that are created only once the database is open. OpenDatabaseAtStartup picks
 * the production or practice database from the settings. If that step throws a standard exception,
 * Start tears everything down through FreeForms and returns false, with failureMessage_ left empty
 * for an abort.
 */
#include "shell/startup/ProgramStartup.h"

#include "db/connection/Dbutil.h"
#include "db/connection/tvnDatabase.h"
#include "framework/dialogs/Splash.h"
#include "framework/genutil/GenUtil.h"
#include "framework/registry/Formutil.h"
#include "platform/data/FormatSettings.h"
#include "platform/dialogs/MessageDialogs.h"
#include "shell/datamodule/CustData.h"
#include "shell/lookup/LookupDataModule.h"
#include "shell/startup/INIForm.h"
#include "shell/startup/PracticeDatabase.h"
#include "shell/startup/VersionChecker.h"

#include <QApplication>
#include <QMessageBox>

void OpenDatabaseAtStartup(TCustDataForm& dataModule, TINIForm& settings, QWidget* splash) {
    TtvnDatabase& db = dataModule.Database();
    struct TRepaint {
        TtvnDatabase& db;
        // Runs on return and on a throw alike, so the database does not keep pointing at a splash
        // that FreeForms later deletes.
        ~TRepaint() { db.Repaintcontrol = nullptr; }
    } repaint{db};
    db.Repaintcontrol = splash;
    QString mode = QStringLiteral("production");
    // A workstation whose application alias names the practice database itself has no production
    // database yet (a fresh machine): it works in practice mode until one is set up.
    if (!settings.PracticeMode && ApplicationAliasIsPracticeDatabase())
        settings.PracticeMode = true;
    if (settings.PracticeMode) {
        // Closed first, so that the new alias takes effect with the Open below.
        db.Close();
        db.AliasName = QString::fromLatin1(kPracticeAlias);
        mode = QStringLiteral("practice");
    }
    try {
        db.Open();
    } catch (const EDatabaseError&) {
        throw EDatabaseError(QStringLiteral("Cannot determine location of ") + mode +
                             QStringLiteral(" database. Please ") + QStringLiteral("contact Tessaline for assistance."));
    }
    settings.UserName = db.CurrentUserID();
}

TProgramStartup::TProgramStartup() = default;

TProgramStartup::~TProgramStartup() { FreeForms(); }

TSplashForm* TProgramStartup::Splash() const { return splash_; }

void TProgramStartup::FreeForms() {
    // The main form goes first, and the settings form saves itself when it is reset. The
    // destructor calls this again after a failed Start or a ShutDown.
    delete mainForm_.data();
    lookup_.reset();
    formUtility_.reset();
    dbUtility_.reset();
    settings_.reset();
    dataModule_.reset();
    delete splash_.data();
}

bool TProgramStartup::Start() {
    FormatSettings().ShortDateFormat = QStringLiteral("MM/dd/yyyy");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct TCursor {
        ~TCursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    splash_ = new TSplashForm();
    splash_->show();
    dataModule_.reset(qobject_cast<TCustDataForm*>(TFormUtility::CreateOrReadForm(QStringLiteral("TDataForm"))));
    // The registry must return this same object under the name. This throw lies outside the try
    // below, so it leaves Start as an exception, not as false.
    if (!dataModule_ || TFormUtility::GetForm(QStringLiteral("TDataForm")) != dataModule_.get())
        throw EDatabaseError(QStringLiteral("FormType TDataForm not found."));
    QApplication::setApplicationDisplayName(QStringLiteral("Ostrivo"));
    if (!MainFormClass.isEmpty())
        mainForm_ = TFormUtility::CreateOrReadForm(MainFormClass);
    settings_ = std::make_unique<TINIForm>();
    try {
        OpenDatabaseAtStartup(*dataModule_, *settings_, splash_);
    } catch (const EAbort&) {
        failureMessage_.clear();
        FreeForms();
        return false;
    } catch (const std::exception& e) {
        failureMessage_ = QString::fromUtf8(e.what());
        if (auto* database = dynamic_cast<const EDatabaseError*>(&e))
            failureMessage_ = database->Message();
        // The splash and the forms are gone before the message appears; its text was copied above.
        FreeForms();
        ShowMessage(failureMessage_);
        return false;
    }
    dbUtility_ = std::make_unique<TDBUtility>();
    formUtility_ = std::make_unique<TFormUtility>();
    formUtility_->setWindowTitle(QStringLiteral("Form Utility"));
    GenUtils();
    lookup_ = std::make_unique<TDMLookup>(dataModule_->Database().DatabaseName);
    if (mainForm_)
        dataModule_->Database().SetDataControls(mainForm_);
    return true;
}

void TProgramStartup::ShutDown() {
    // Runs before FreeForms, while the forms and the database still exist.
    if (RestartOnExit())
        RunVersionCheckerAtExit();
    FreeForms();
}
