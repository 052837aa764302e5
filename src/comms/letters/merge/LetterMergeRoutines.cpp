#include "comms/letters/merge/LetterMergeRoutines.h"

#include "shell/mainwindow/CustMAIN.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

namespace {

// The hourglass while the letters are read; the default cursor on every way out.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The check state of "Create Note" decides when the letter allows notes at all.
void TakeNoteChoice(TMergeProcessForm& form) {
    if (form.CreateNoteCheck->isEnabled())
        form.CreateNote = form.CreateNoteCheck->isChecked();
}

}  // namespace

TMergeProcessForm& GlobalMergeForm() {
    TCustomMainForm* main = TCustomMainForm::Instance();
    auto* form = main ? qobject_cast<TMergeProcessForm*>(main->MergeForm()) : nullptr;
    if (!form)
        throw EMergeError(QStringLiteral("The letter merge is not ready: no merge form exists."));
    return *form;
}

QString MergedDocumentName(const QString& description, const QString& suffix) {
    return (description + u' ' + suffix).trimmed() + QStringLiteral(".doc");
}

void ChooseAndMergeLetter(TMergeProcessForm& form, const QString& typeCode, const QString& whereCondition,
                          bool offerSaveToDocuments, const QString& saveSuffix, bool defaultSaveToDocuments) {
    {
        WaitCursor wait;
        form.WhereCondition = whereCondition;
        form.SetupQueries();
        form.SetupAutoLetterList(typeCode);
    }
    form.AskIndividualMergeQuestions(offerSaveToDocuments, false, defaultSaveToDocuments);
    QString savedName;
    {
        WaitCursor wait;
        const TfmsMergeOptions option = form.Option;
        form.SetAutoLetterInfo(form.AutoLetterCode);
        form.Option = option;
        TakeNoteChoice(form);
        form.MergeType = mtIndividual;
        form.SetupIndividualMergeQuery(whereCondition);
        if (form.SaveToCentralDocs)
            savedName = MergedDocumentName(form.Description, saveSuffix);
    }
    form.RunMerge(savedName);
}

void ChooseMergeLetter(TMergeProcessForm& form, const QString& typeCode, const QString& additionalTypeCode) {
    {
        WaitCursor wait;
        form.SetupQueries();
        form.SetupAutoLetterList(typeCode, additionalTypeCode);
    }
    form.AskIndividualMergeQuestions(false, false, false);
}

void MergeLetter(TMergeProcessForm& form, const QString& autoLetterCode, const QString& whereCondition,
                 TfmsMergeOptions option, bool allowUserEdit, bool readReceipt, bool deliveryReceipt) {
    {
        WaitCursor wait;
        form.Option = option;
        form.SetAutoLetterInfo(autoLetterCode);
        TakeNoteChoice(form);
        form.MergeType = mtIndividual;
        form.SetupIndividualMergeQuery(whereCondition);
    }
    form.DefaultAllowUserEdit = allowUserEdit;
    form.DefaultReadReceipt = readReceipt;
    form.DefaultDeliveryReceipt = deliveryReceipt;
    form.RunMerge();
}

QString BlankLetterTemplate() {
    // The program's folder is not writable in an installation; the user's data folder is.
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/Ostrivo Blank Letter Template.rtf");
}

bool CreateDocumentFromTemplate(const QString& documentFile, bool overwrite, const QString& templateFile) {
    QString source = templateFile;
    if (source.isEmpty() || !QFileInfo::exists(source)) {
        // The word processor's own templates are not reachable on this system: the blank one, which
        // the program writes when it is missing.
        source = BlankLetterTemplate();
        if (!QFileInfo::exists(source)) {
            QDir().mkpath(QFileInfo(source).absolutePath());
            QFile blank(source);
            if (!blank.open(QIODevice::WriteOnly) || blank.write("{\\rtf1\\ansi\\deff0 \\par }") < 0)
                throw EMergeError(QStringLiteral("Letter Template could not be found"));
        }
    }
    if (!overwrite && QFileInfo::exists(documentFile))
        throw EMergeError(QStringLiteral("File \"") + documentFile + QStringLiteral("\" already exists"));
    if (QFileInfo::exists(documentFile) && !QFile::remove(documentFile))
        return false;
    if (!QFile::copy(source, documentFile))
        return false;
    // The copy keeps the template's file date.
    QFile copy(documentFile);
    const QDateTime modified = QFileInfo(source).lastModified();
    if (copy.open(QIODevice::ReadWrite))
        copy.setFileTime(modified, QFileDevice::FileModificationTime);
    return true;
}

// --- what the shell reaches the merge form by

void TMergeProcessForm::ChooseAndMergeLetter(const QString& typeCode, const QString& whereCondition) {
    ::ChooseAndMergeLetter(*this, typeCode, whereCondition);
}

void TMergeProcessForm::MergeLetter(const QString& autoLetterCode, const QString& whereCondition, int option) {
    ::MergeLetter(*this, autoLetterCode, whereCondition, static_cast<TfmsMergeOptions>(option), true, false, false);
}
