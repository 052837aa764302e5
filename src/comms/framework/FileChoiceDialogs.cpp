/*
 * Provides two file dialogs: one picks a single query file from a folder, the other edits a list
 * of attachment paths in a one-column grid. The grid itself is the attachment dialog's only store:
 * SetFiles writes paths into it, the buttons change its cells, and Files reads them back. Empty
 * rows are allowed in between and are skipped on reading. GetMeOneOrMoreFiles wraps that cycle in
 * one modal call.
 */
#include "comms/framework/FileChoiceDialogs.h"

#include "shell/mainwindow/FileChoice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TSelectQueryFileDlg::TSelectQueryFileDlg(QWidget* parent) : QDialog(parent), files_(new QListWidget(this)) {
    setObjectName(QStringLiteral("SelectQueryFileDlg"));
    setWindowTitle(QStringLiteral("Select Query File"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(files_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(files_);
    layout->addLayout(buttons);
}

// Lists the *.mpq files directly in the folder, without subfolders, sorted by name regardless of
// case. The list shows bare names, so the folder is kept for FileName to build the full path.
void TSelectQueryFileDlg::SetFolder(const QString& folder) {
    folder_ = folder;
    files_->clear();
    files_->addItems(QDir(folder).entryList({QStringLiteral("*.mpq")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

// Empty when no item is current. OK does not check for that, so a caller must expect an empty name
// even after acceptance.
QString TSelectQueryFileDlg::FileName() const {
    const QListWidgetItem* item = files_->currentItem();
    return item ? QDir(folder_).filePath(item->text()) : QString();
}

namespace {
// A folder does not count as a file, even if it exists.
bool IsExistingFile(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }
}  // namespace

TGetMeOneOrMOreFilesDlg::TGetMeOneOrMOreFilesDlg(QWidget* parent)
    : QDialog(parent),
      grid_(new QTableWidget(kFileRows, 1, this)),
      add_(new QPushButton(QStringLiteral("Add"), this)),
      remove_(new QPushButton(QStringLiteral("Remove"), this)),
      change_(new QPushButton(QStringLiteral("Change"), this)),
      ok_(new QPushButton(QStringLiteral("OK"), this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
    setObjectName(QStringLiteral("GetMeOneOrMOreFilesDlg"));
    setWindowTitle(QStringLiteral("Select / Remove Files"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Files to be attached:")});
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // AddFile and ChangeFile get their path through this function, so it can be replaced without
    // touching them. An empty result leaves the grid unchanged.
    ChooseFile = [this] {
        return ChooseOpenFile(this, QStringLiteral("Select File to be attached"), QCoreApplication::applicationDirPath(),
                              QStringLiteral("*.*"));
    };
    connect(add_, &QPushButton::clicked, this, [this] { AddFile(); });
    connect(remove_, &QPushButton::clicked, this, [this] { RemoveFile(); });
    connect(change_, &QPushButton::clicked, this, [this] { ChangeFile(); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { ChangeFile(); });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    ok_->setDefault(true);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {add_, remove_, change_})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(560, 320);
}

// Paths that are not existing files are passed over without leaving a gap: of three files with the
// second missing, the others land in rows 0 and 1. Files beyond kFileRows are dropped. Clearing
// the contents keeps the rows themselves, including those AddFile appended.
void TGetMeOneOrMOreFilesDlg::SetFiles(const QStringList& files) {
    grid_->clearContents();
    int row = 0;
    for (const QString& file : files) {
        const QString path = file.trimmed();
        if (!IsExistingFile(path) || row >= kFileRows)
            continue;
        grid_->setItem(row++, 0, new QTableWidgetItem(path));
    }
}

// Checks each path again, so a file deleted while the dialog was open drops out of the result.
QStringList TGetMeOneOrMOreFilesDlg::Files() const {
    QStringList files;
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const QTableWidgetItem* item = grid_->item(row, 0);
        const QString path = item ? item->text().trimmed() : QString();
        if (IsExistingFile(path))
            files << path;
    }
    return files;
}

// Fills the first free row, whether it never had an item or was blanked by RemoveFile. With rows 0
// and 2 taken, the new file goes to row 1.
void TGetMeOneOrMOreFilesDlg::AddFile() {
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const QTableWidgetItem* item = grid_->item(row, 0);
        if (item && !item->text().trimmed().isEmpty())
            continue;
        const QString path = ChooseFile ? ChooseFile() : QString();
        if (!path.isEmpty())
            grid_->setItem(row, 0, new QTableWidgetItem(path));
        // Returns even when nothing was chosen; otherwise the loop would ask again for the next
        // free row.
        return;
    }
    // Every row is taken: one more row holds the new file.
    const QString path = ChooseFile ? ChooseFile() : QString();
    if (path.isEmpty())
        return;
    // Inserting at rowCount() appends. The count has grown by one afterwards, hence the - 1 for
    // the new row.
    grid_->insertRow(grid_->rowCount());
    grid_->setItem(grid_->rowCount() - 1, 0, new QTableWidgetItem(path));
}

// Also serves a double click, so on an empty row it works as an add at that place. currentRow() is
// -1 when no cell is current.
void TGetMeOneOrMOreFilesDlg::ChangeFile() {
    const int row = grid_->currentRow();
    if (row < 0)
        return;
    const QString path = ChooseFile ? ChooseFile() : QString();
    if (!path.isEmpty())
        grid_->setItem(row, 0, new QTableWidgetItem(path));
}

// Blanks the cell but keeps the row, so the other files do not move and AddFile can use the place
// again.
void TGetMeOneOrMOreFilesDlg::RemoveFile() {
    const int row = grid_->currentRow();
    if (row >= 0)
        grid_->setItem(row, 0, new QTableWidgetItem(QString()));
}

// The list is both input and result, and changes only when the dialog is accepted. Even then it
// can come back shorter without any edit, because entries that are not existing files are dropped.
// An empty caption keeps the dialog's own title.
bool GetMeOneOrMoreFiles(QStringList& files, const QString& caption) {
    TGetMeOneOrMOreFilesDlg dialog;
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    dialog.SetFiles(files);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    files = dialog.Files();
    return true;
}
