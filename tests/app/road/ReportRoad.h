#pragma once
// The steps the report and query roads share: the first start of a new office, menu items chosen by
// their keys, the report data model file the program keeps, the save and print dialogs answered by
// typing a file's name, and the text of a PDF as pdftotext reads it.
#include "ProgramRoadFixture.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

// Windows of the report and query roads, as regular expressions.
const QString kDataModelTitle = QStringLiteral("^Data Model");
const QString kSaveFileTitle = QStringLiteral("^(Print to PDF File|Save|Save As|Save Query As|Save export as file)");
const QString kPrintTitle = QStringLiteral("^Print$");
const QString kPreviewTitle = QStringLiteral("Preview|Report");

// The tables of the database the program's data model leaves out.
const QStringList kModelLeavesOut = {QStringLiteral("TVN_ROLE_DATA"), QStringLiteral("WEB_USER")};

class ReportRoad : public ProgramRoad {
protected:
    // The desktop, the first login and the main window; empty when the road cannot go on.
    QString StartNewOffice(const QString& desktop) {
        if (!StartDesktop(desktop, false))
            return {};
        if (!FirstLogin())
            return {};
        const QString main = desktop_->WaitForWindow(kMainTitle, 5000);
        if (!main.isEmpty())
            AnswerMessages(QStringLiteral("after-first-login"), false);
        return main;
    }

    // Presses `keys` on the main window (a menu and its items by their underlined letters) and waits
    // for the window titled /titlePattern/ that they open.
    QString Choose(const QString& step, const QString& main, const QStringList& keys, const QString& titlePattern,
                   int seconds = kScreenSeconds) {
        desktop_->Focus(main);
        const QStringList before = desktop_->WindowIds();
        for (const QString& key : keys) {
            desktop_->Keys({key});
            QThread::msleep(250);
        }
        return AwaitNew(step, titlePattern, seconds, before);
    }

    // The data model file of the installation, below the fresh home; empty when there is none.
    QString DataModelFile() const {
        QDirIterator files(Home(), {QStringLiteral("DataModel.txt")}, QDir::Files, QDirIterator::Subdirectories);
        return files.hasNext() ? files.next() : QString();
    }

    // The tables a data model file holds, upper-cased and sorted.
    static QStringList ModelFileTables(const QString& file) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        static const QRegularExpression tableName(QStringLiteral("^\\s*TableName = '([^']*)'"));
        QStringList tables;
        const QStringList lines = QString::fromUtf8(in.readAll()).split(u'\n');
        for (const QString& line : lines)
            if (const QRegularExpressionMatch match = tableName.match(line); match.hasMatch())
                tables << match.captured(1).toUpper();
        tables.removeDuplicates();
        tables.sort();
        return tables;
    }

    // The database's own tables that the program's model holds, upper-cased and sorted.
    QStringList DatabaseTables() {
        SecondAttachment attachment(PracticeDatabase());
        QStringList tables;
        for (const std::vector<QVariant>& row :
             attachment.Rows(QStringLiteral("select rdb$relation_name from rdb$relations where coalesce(rdb$system_flag, 0) = 0")))
            if (const QString name = row.at(0).toString().trimmed().toUpper(); !kModelLeavesOut.contains(name))
                tables << name;
        tables.sort();
        return tables;
    }

    // Types the file's full name into the save dialog that `step` opened and saves.
    bool AnswerSaveDialog(const QString& step, const QString& dialog, const QString& file) {
        desktop_->Focus(dialog);
        // The dialog puts the keyboard in its file name.
        desktop_->Keys({QStringLiteral("ctrl+a")});
        desktop_->Type(file);
        Shoot(step + QStringLiteral("-file-typed"));
        desktop_->Keys({QStringLiteral("Return")});
        if (!desktop_->WaitForWindowGone(dialog, kScreenSeconds * 1000)) {
            Fail(step, QStringLiteral("the file dialog took no file \"%1\"").arg(file), desktop_->Picture(step + QStringLiteral("-stays")));
            desktop_->Keys({QStringLiteral("Escape")});
            return false;
        }
        return true;
    }

    // The text of a PDF file as pdftotext reads it (its layout kept, one printed line a line).
    static QString PdfText(const QString& file) {
        QProcess reader;
        reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        if (!reader.waitForFinished(30000))
            return {};
        return QString::fromUtf8(reader.readAllStandardOutput());
    }

    // The lines of the text that hold the name.
    static int LinesWith(const QString& text, const QString& name) {
        int count = 0;
        for (const QString& line : text.split(u'\n'))
            if (line.contains(name, Qt::CaseInsensitive))
                ++count;
        return count;
    }

    // The sample members' last names as the practice data holds them, by member row id.
    QMap<int, QString> SampleLastNames() {
        SecondAttachment attachment(PracticeDatabase());
        QMap<int, QString> names;
        for (const std::vector<QVariant>& row :
             attachment.Rows(QStringLiteral("select MEMBER_TABLE_ID, LAST_NAME from MEMBER order by MEMBER_TABLE_ID")))
            names.insert(row.at(0).toInt(), row.at(1).toString().trimmed());
        return names;
    }
};
