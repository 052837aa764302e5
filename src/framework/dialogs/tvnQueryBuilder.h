#pragma once
// What the detail-entry screens use of the query builder: the folder of saved query files, the file
// being worked on, opening the query designer on it, and reading a saved query's SQL text. The query
// designer itself belongs to the query and report writer, which installs its services here; without them
// Activate and GetSQLText raise.
#include "framework/FrameworkExport.h"

#include <QString>
#include <functional>

class QLineEdit;

class OSTRIVO_FRAMEWORK_EXPORT TtvnQueryBuilder {
public:
    struct TServices {
        // Opens the query designer on the builder's file, which it saves when accepted, and
        // leaves the saved file's name in FileName.
        std::function<void(TtvnQueryBuilder& builder)> Activate;
        // The SQL text of the saved query file.
        std::function<QString(const QString& fullFileName)> GetSQLText;
    };
    static void SetServices(TServices services);

    QString QueryFolder;
    bool UsePathInFilename = false;
    QLineEdit* FileNameControl = nullptr;

    const QString& FileName() const { return fileName_; }
    // Also shows the name in FileNameControl.
    void SetFileName(const QString& name);
    // The file's full name: the name itself with UsePathInFilename, else QueryFolder + name.
    QString FullFileName() const;
    void Activate();
    QString GetSQLText();

private:
    QString fileName_;
};
