/*
 * Puts the mailing exports on screen: a list form over AUTO_EXPORT whose two buttons start a
 * TAutoExportRun, and a host that answers the run's questions with dialogs. A click takes the code
 * of the selected row, builds a host and a run on the program's connection and starts it under the
 * wait cursor. The run then calls back into the host for the query, the confirmation, the file
 * name and the progress. The form passes its own file choosers to the host, which uses them in
 * place of the dialogs when they are set.
 */
#include "activities/mailing/AutoExportChoice.h"

#include "activities/autocharge/AutoChargeScreenHost.h"
#include "activities/definitions/DefinitionList.h"
#include "components/progress/tvnProgressForm.h"
#include "db/connection/tvnDatabase.h"
#include "db/datasets/tvnSQLDataset.h"
#include "entry/arrears/EntryRunScreen.h"
#include "framework/controls/tvnDBListView.h"
#include "platform/data/DatabaseError.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QToolButton>
#include <QTreeWidget>

namespace activities {

// Backslashes become slashes before the check, so "C:\Mail" is tested and returned as "C:/Mail".
// Blank text has to be ruled out first, because QDir takes an empty path as the current directory,
// which exists.
QString ExistingFolderOr(const QString& folder) {
    QString path = folder.trimmed();
    path.replace(u'\\', u'/');
    if (!path.isEmpty() && QDir(path).exists())
        return path;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Qt wants the patterns inside the parentheses. A pattern in the label that differs from the one
// after the bar is kept in front of it: "Text (*.A)|*.a" becomes "Text (*.A *.a)", which finds
// both spellings where file names are case sensitive. "Text|*.a" becomes "Text (*.a)", and a
// filter without a bar is returned unchanged.
QString DialogFilter(const QString& filter) {
    const qsizetype bar = filter.indexOf(u'|');
    if (bar < 0)
        return filter;
    const QString label = filter.left(bar);
    const QString pattern = filter.mid(bar + 1);
    const qsizetype open = label.indexOf(u'(');
    const QString shown = open < 0 ? label.trimmed() : label.left(open).trimmed();
    QStringList patterns{pattern};
    if (open >= 0) {
        const QString inLabel = label.mid(open + 1).chopped(label.endsWith(u')') ? 1 : 0).trimmed();
        if (inLabel != pattern)
            patterns.prepend(inLabel);
    }
    return shown + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

TAutoExportScreenHost::TAutoExportScreenHost(QWidget* owner) : owner_(owner) {}
// Defined here and not in the header, where TfrmProgress is only declared: the unique_ptr needs
// the complete type to delete it.
TAutoExportScreenHost::~TAutoExportScreenHost() = default;

TQueryPromptAnswers TAutoExportScreenHost::ExportQuery(const QString& selectQuery, const QString& queryFile) {
    return PersonsMemberQuery(selectQuery, queryFile);
}

bool TAutoExportScreenHost::Confirm(const QString& text) { return MessageDlg(text, mtConfirmation, mbOKCancel) == mrOk; }

// A SaveFile function gets the checked folder but the filter as the run wrote it; only Qt's dialog
// needs the converted form. An empty result means no file was chosen, and the run ends with false.
QString TAutoExportScreenHost::ChooseSaveFile(const QString& folder, const QString& filter, const QString& title) {
    const QString start = ExistingFolderOr(folder);
    if (SaveFile)
        return SaveFile(start, filter, title);
    return QFileDialog::getSaveFileName(owner_ ? owner_->window() : nullptr, title, start, DialogFilter(filter));
}

QString TAutoExportScreenHost::ChooseOpenFile(const QString& folder, const QString& filter, const QString& title) {
    const QString start = ExistingFolderOr(folder);
    if (OpenFile)
        return OpenFile(start, filter, title);
    return QFileDialog::getOpenFileName(owner_ ? owner_->window() : nullptr, title, start, DialogFilter(filter));
}

// The progress form goes first, so that it does not stay open behind or over the message.
void TAutoExportScreenHost::ShowError(const QString& text) {
    CloseProgress();
    MessageDlg(text, mtError, mbOK);
}

void TAutoExportScreenHost::ShowInformation(const QString& text) {
    CloseProgress();
    MessageDlg(text, mtInformation, mbOK);
}

// The first call creates the form, and only that call uses the maximum; a run with another total
// needs CloseProgress before it. User input is left out of the event processing, so the form
// repaints but a click cannot start a second run inside this one.
void TAutoExportScreenHost::Progress(const QString& caption, int position, int maximum) {
    if (!progress_) {
        progress_ = std::make_unique<TfrmProgress>(owner_ ? owner_->window() : nullptr);
        progress_->SetMax(maximum);
        progress_->show();
    }
    progress_->setWindowTitle(caption);
    progress_->SetPosition(position);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TAutoExportScreenHost::CloseProgress() { progress_.reset(); }

bool AutoExportExistsInProgram(const QString& code) { return AutoExportExists(RunScreenData().Database(), code); }

namespace {

// Override cursors form a stack, so each set needs exactly one restore, on the failing path too;
// otherwise the wait cursor would stay after an error.
template <typename Step>
void WithWaitCursor(Step&& step) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        step();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

}  // namespace

void RunAutoExportWithScreens(const QString& code, QWidget* owner, const TChooseMailingFile& saveFile) {
    TAutoExportScreenHost host(owner);
    host.SaveFile = saveFile;
    TAutoExportRun run(RunScreenData().Database(), host);
    WithWaitCursor([&] { run.Export(code); });
}

}  // namespace activities

TCustomAutoExportChoiceForm::TCustomAutoExportChoiceForm(QWidget* owner)
    : TListChoiceEntryForm(owner), edit_(std::make_unique<TtvnSQLDataSet>()), view_(std::make_unique<TtvnSQLDataSet>()) {
    setObjectName(QStringLiteral("CustAutoExportChoiceForm"));
    setWindowTitle(QStringLiteral("Automatic Exports"));
    // Two data sets share the table: this one holds the single record being edited, found by its
    // code, and the view below holds all rows for the list.
    edit_->SetSQLText(QStringLiteral("SELECT * FROM AUTO_EXPORT WHERE AUTO_EXPORT_CODE=:AUTO_EXPORT_CODE"));
    view_->SetSQLText(QStringLiteral("SELECT * FROM AUTO_EXPORT ORDER BY AUTO_EXPORT_CODE"));
    TtvnDBListView* list = DBListViewer();
    list->DataSetDescription = QStringLiteral("Automatic Export Process");
    list->IndexField = QStringLiteral("AUTO_EXPORT_CODE");
    list->DisplayFields = {QStringLiteral("DESCRIPTION"), QStringLiteral("SOURCE_TYPE"), QStringLiteral("EXPORT_TYPE"),
                           QStringLiteral("NEXT_EXPORT_DATE")};
    list->EditDataSet = edit_.get();
    list->ViewDataSet = view_.get();
    list->SetEditFormType(QStringLiteral("TAutoExportEditForm"));
    createTB_ = AddDefinitionListButton(*this, "CreateTB", QStringLiteral("Export"), QStringLiteral("Export a list"));
    updateTB_ = AddDefinitionListButton(*this, "UpdateTB", QStringLiteral("Update"), QStringLiteral("Update changed records"));
    connect(createTB_, &QToolButton::clicked, this, [this] { CreateTBClick(); });
    connect(updateTB_, &QToolButton::clicked, this, [this] { UpdateTBClick(); });
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    UpdateButtons();
}

// The detail form works on the list's edit data set. Deleting it in the destructor body ends it
// while edit_ and view_ still exist, since members are destroyed only after the body.
TCustomAutoExportChoiceForm::~TCustomAutoExportChoiceForm() { delete DBListViewer()->DetailForm(); }

void TCustomAutoExportChoiceForm::FormCreate(QObject* sender) {
    TListChoiceEntryForm::FormCreate(sender);
    OpenDefinitionList(*edit_, *view_, [this] { RefreshList(); });
    UpdateButtons();
}

void TCustomAutoExportChoiceForm::UpdateButtons() {
    const bool selected = DBListViewer()->Selected() != nullptr;
    createTB_->setEnabled(selected);
    updateTB_->setEnabled(selected);
}

// Closing and opening the view runs its query again, so the list shows what is in the table now.
// The buttons are set afterwards because the refresh can change the selection.
void TCustomAutoExportChoiceForm::Reload() {
    ShowingRunErrors([this] {
        view_->Close();
        view_->Open();
        RefreshList();
        UpdateButtons();
    });
}

void TCustomAutoExportChoiceForm::CreateTBClick() {
    QTreeWidgetItem* item = DBListViewer()->Selected();
    if (!item)
        return;
    const QString code = item->text(0);
    ShowingRunErrors([&] {
        activities::TAutoExportScreenHost host(this);
        host.SaveFile = ChooseSaveFile;
        activities::TAutoExportRun run(RunScreenData().Database(), host);
        // The hooks are virtual, so a derived form takes part in the export by overriding them.
        // The run calls them only when it writes a mailing table, not for a delimited file.
        run.AfterIndexTags = [this] { AfterIndexTags(); };
        run.BeforeFirstRecord = [this] { BeforeFirstRecord(); };
        run.AfterRecordWritten = [this] { AfterRecordWritten(); };
        // EAbort ends the export quietly: it is caught here, before ShowingRunErrors could report
        // it as an error.
        try {
            activities::WithWaitCursor([&] { run.Export(code); });
        } catch (const EAbort&) {
        }
    });
    // A finished export can move NEXT_EXPORT_DATE, which is a column of the list.
    Reload();
}

// Works like the export click with a file to open, but without a reload: ReadBack changes MEMBER
// rows and leaves AUTO_EXPORT as it was.
void TCustomAutoExportChoiceForm::UpdateTBClick() {
    QTreeWidgetItem* item = DBListViewer()->Selected();
    if (!item)
        return;
    const QString code = item->text(0);
    ShowingRunErrors([&] {
        activities::TAutoExportScreenHost host(this);
        host.OpenFile = ChooseOpenFile;
        activities::TAutoExportRun run(RunScreenData().Database(), host);
        try {
            activities::WithWaitCursor([&] { run.ReadBack(code); });
        } catch (const EAbort&) {
        }
    });
}
