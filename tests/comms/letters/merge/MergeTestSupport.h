#pragma once
// What the merge form's tests put in place of the query writer and of the shell's open action.
#include "comms/letters/rtf/RTFReport2.h"
#include "shell/mainwindow/reports/ReportWriter.h"

#include <QFile>
#include <QStringList>

// The query writer's part: a letter's own SQL as it stands, a query file's text as its SQL.
class LetterQueryWriter : public TReportWriter {
public:
    QString SQLFromQueryFields(const QString& queryText, const QString& queryFile, bool) override {
        if (!queryFile.isEmpty()) {
            QFile file(queryFile);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        }
        return queryText;
    }
};

struct OpenedFiles : IRTFReportHost {
    QStringList opened;
    QStringList contents;
    bool OpenFile(const QString& file) override {
        opened << file;
        QFile in(file);
        contents << (in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString());
        return true;
    }
};

