/*
 * Builds the preview grid's pop-up and turns the grid's rows into files. Both exports take the
 * same path: GridExportTable reads the grid, GridExportText renders it in the wanted format, and
 * the text is written as UTF-8. They differ in where the text goes: a fresh temporary file handed
 * to the desktop, or a file the person chooses. Either way a returned name means the file was
 * written, and an empty one means there is no result to use.
 */
#include "querywriter/designer/PreviewGridExport.h"

#include "components/grid/tvnDBGrid.h"
#include "framework/printing/GridExport.h"
#include "querywriter/vocabulary/MessageBoxes.h"
#include "shell/mainwindow/FileChoice.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QUrl>

TPreviewGridMenu AddPreviewGridMenu(TtvnDBGrid* grid) {
    // With this policy Qt builds the pop-up from the grid's own action list, so the order of the
    // item() calls below is the order on screen. The grid is also the actions' parent, so the
    // returned pointers are valid just as long as the grid lives.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto item = [grid](const char* name, const QString& caption) {
        auto* action = new QAction(caption, grid);
        action->setObjectName(QString::fromLatin1(name));
        grid->addAction(action);
        return action;
    };
    TPreviewGridMenu menu{};
    menu.CopySpreadsheet = item("mnuCopySpreadsheet", QStringLiteral("Copy to clipboard as spreadsheet"));
    menu.OpenSpreadsheet = item("mnuOpenSpreadsheet", QStringLiteral("Open as spreadsheet"));
    menu.SaveCsv = item("mnuSaveCsv", QStringLiteral("Save as csv"));
    menu.SaveHtml = item("mnuSaveHtml", QStringLiteral("Save as html"));
    item("mnuPreviewLine1", QString())->setSeparator(true);
    menu.AllowSelection = item("mnuAllowSelection", QStringLiteral("Allow selection of records for export"));
    menu.AllowSelection->setCheckable(true);
    return menu;
}

QString OpenGridAsSpreadsheet(TtvnDBGrid* grid) {
    const QString text = GridExportText(GridExportTable(grid), wwgetSYLK, QString());
    // A new file of this user's own, not a guessable name in the shared temporary folder.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/ExportXXXXXX.slk"));
    // The desktop's program reads the file after this function has returned, so the file must
    // outlive the QTemporaryFile object.
    file.setAutoRemove(false);
    if (!file.open()) {
        MessageDlgOnTop(QStringLiteral("Error creating export: ") + file.errorString(), mtError, TMsgDlgButtons(mbOK));
        return QString();
    }
    file.write(text.toUtf8());
    // Closing flushes the text to disk before another program is asked to open it.
    file.close();
    QDesktopServices::openUrl(QUrl::fromLocalFile(file.fileName()));
    return file.fileName();
}

QString SaveGridAs(QWidget* parent, TtvnDBGrid* grid, int exportType) {
    const bool html = exportType == wwgetHTML;
    const QString extension = html ? QStringLiteral("html") : QStringLiteral("csv");
    QString name = ChooseSaveFile(parent, QString(), QString(), QString(),
                                  html ? QStringLiteral("HTML (*.html);;All Files (*)")
                                       : QStringLiteral("Comma Delimited (*.csv);;All Files (*)"));
    if (name.isEmpty())
        return QString();
    // A bare "rows" becomes "rows.csv" or "rows.html", while a name that already has a suffix,
    // such as "rows.txt", is kept as typed.
    if (QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + extension;
    const QString text = GridExportText(GridExportTable(grid), exportType, QStringLiteral(","));
    QSaveFile file(name);
    // QSaveFile collects the text aside and replaces the target at commit(), so a failed open or
    // write leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        MessageDlgOnTop(QStringLiteral("Error creating export: ") + file.errorString(), mtError, TMsgDlgButtons(mbOK));
        return QString();
    }
    MessageDlgOnTop(QStringLiteral("File ") + name + QStringLiteral(" was saved."), mtInformation, TMsgDlgButtons(mbOK));
    return name;
}
