#pragma once
// The query builder that a screen places beside an edit holding a query file name: it opens the
// query designer on the file, builds and saves a query from the tables and fields the screen needs,
// checks a saved query for them, and gives the screen the saved query's SQL.
//
// This is the builder's face for every screen. The work on query documents belongs to the query and
// report writer, which installs its engine here (InstallQueryWriterLibrary); without it the operations
// raise. The file-name rules and the writing into the screen's controls live here, window-free.
#include "framework/FrameworkExport.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class TtvnQueryBuilder;

// What the writer does for one builder. Made on the builder's first use by the installed factory.
class OSTRIVO_FRAMEWORK_EXPORT IQueryBuilderEngine {
public:
    virtual ~IQueryBuilderEngine();
    virtual bool Activate(const QString& fileName) = 0;
    virtual bool MakeAndSaveQuery(const QString& fileName) = 0;
    virtual QString GetSQLText() = 0;
    virtual void GetSQLStrings(QStringList& lines) = 0;
    // False when a required table or field is missing and the person chose not to save.
    virtual bool TestQuerySQL() = 0;
};

class OSTRIVO_FRAMEWORK_EXPORT TtvnQueryBuilder {
public:
    using TEngineFactory = std::function<std::unique_ptr<IQueryBuilderEngine>(TtvnQueryBuilder& builder)>;
    // Installs the engine of every builder made or first used afterwards; an empty factory removes it.
    static void SetEngineFactory(TEngineFactory factory);

    TtvnQueryBuilder();
    ~TtvnQueryBuilder();
    TtvnQueryBuilder(const TtvnQueryBuilder&) = delete;
    TtvnQueryBuilder& operator=(const TtvnQueryBuilder&) = delete;

    // After a save, receives the built SQL text (a line edit, a plain-text or rich-text edit, or a
    // data-aware control, whose field is set). Forgotten when the control is freed.
    QPointer<QWidget> SQLControl;
    // Holds the query file name: read by Activate and the SQL reads, written after a save.
    QPointer<QLineEdit> FileNameControl;
    QStringList RequiredTables;
    // Written TABLE.FIELD.
    QStringList RequiredFields;
    bool AutoSetup = false;
    bool AutoValidate = false;
    // File names are full paths chosen with a save dialog; otherwise names relative to QueryFolder.
    bool UsePathInFilename = false;
    QString DatabaseName;
    QString QueryFolder;
    bool EnableOpenNew = false;
    bool EnableSaveAs = true;
    // With a file name already, a save does not ask for a name again.
    bool SkipCustomSave = false;

    // The file name used when FileNameControl holds none; after a save, the full path saved.
    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& name) { fileName_ = name; }

    // Opens the designer on the file (sFileName, else the control's text, else FileName); true when
    // the designer was shown.
    bool Activate(const QString& fileName = QString());
    // A new query of the required tables and fields, saved to the file, then opened in the designer.
    bool MakeAndSaveQuery(const QString& fileName);
    QString GetSQLText();
    // Appends the SQL's lines; the list's earlier lines stay.
    void GetSQLStrings(QStringList& lines);
    bool TestQuerySQL();

    // The writer's engine of this builder, made on first use; null when none is installed.
    IQueryBuilderEngine* Engine();

    // --- the file-name rules
    // The folder and the name joined by exactly one separator (the folder's own kind when it ends in
    // one); either part empty gives the other.
    static QString JoinFolder(const QString& folder, const QString& name);
    // The name Activate opens: sFileName, else the control's text, else FileName; a non-empty name is
    // joined to QueryFolder unless UsePathInFilename.
    QString ActivateFileName(const QString& fileName) const;
    // The file the SQL reads load: the control's text joined to QueryFolder (unless
    // UsePathInFilename) when the control holds text, else FileName as it stands.
    QString SQLFileName() const;
    // A name typed at the save prompt: its name part in `folder`, with the extension ".mpq".
    static QString TypedQueryFileName(const QString& typed, const QString& folder);
    // What FileNameControl shows for a saved file: the part inside QueryFolder, or the full name when
    // UsePathInFilename, when there is no folder, or when the file lies outside it.
    QString ControlFileName(const QString& savedFile) const;

    // Writes the text into the control: a data-aware control's field (its data set put into edit), else
    // the control's text. Nothing for a null control.
    static void WriteIntoControl(QWidget* control, const QString& text);

private:
    QString fileName_;
    std::unique_ptr<IQueryBuilderEngine> engine_;
};
