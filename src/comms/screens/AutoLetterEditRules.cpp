/*
 * Plain string rules with no shared state: StoredSourceName shortens a chosen path for storing and
 * FullSourceName rebuilds it, so both need the same document folder.
 */
#include "comms/screens/AutoLetterEditRules.h"

#include <QDir>
#include <QFileInfo>

QStringList AutoLetterProblems(const TAutoLetterEditFacts& facts) {
    QStringList problems;
    if (facts.Code.trimmed().isEmpty())
        problems << QStringLiteral("A Code is required.");
    // Either source is enough; this problem appears only when both are blank, and spaces alone
    // count as blank.
    if (facts.SelectQuery.trimmed().isEmpty() && facts.QueryFile.trimmed().isEmpty())
        problems << QStringLiteral("A Query File must chosen or a Custom Query must be entered.");
    return problems;
}

// An empty list still yields the heading, so test the list first.
QString AutoLetterProblemMessage(const QStringList& problems) {
    QString message = QStringLiteral("To save this record, the following problems must be corrected:");
    for (const QString& problem : problems)
        message += QStringLiteral("\r\n\r\n-- ") + problem;
    return message;
}

QString QualifyDirectory(const QString& folder) {
    // An empty folder stays empty, because a lone "/" would mean the root.
    if (folder.isEmpty() || folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder;
    return folder + u'/';
}

QString StoredSourceName(const QString& chosenFile, const QString& documentDirectory) {
    if (documentDirectory.isEmpty())
        return chosenFile;
    const QFileInfo chosen(chosenFile);
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(chosen.absolutePath()));
    // cleanPath drops the trailing separator, so "C:/Docs/" matches the chosen file's folder
    // "C:/Docs".
    const QString documents = QDir::cleanPath(QDir::fromNativeSeparators(documentDirectory));
    return folder.compare(documents, Qt::CaseInsensitive) == 0 ? chosen.fileName() : chosenFile;
}

QString FullSourceName(const QString& storedName, const QString& documentDirectory) {
    if (storedName.isEmpty())
        return storedName;
    // A relative name such as "sub/a.doc" is not bare and comes back unchanged.
    const bool bare = !storedName.contains(u'/') && !storedName.contains(u'\\');
    return bare ? QualifyDirectory(documentDirectory) + storedName : storedName;
}

QString NewDocumentName(const QString& typedName, IMergeProcess::TMergeMethod format) {
    const QString name = typedName.trimmed();
    // Text after the last dot counts as an extension: "Letter.v2" stays, while "Letter" becomes
    // "Letter.doc" for mmWord.
    if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    return name + (format == IMergeProcess::mmWord ? QStringLiteral(".doc") : QStringLiteral(".rtf"));
}
