#pragma once
// "Name=Value" lines, as parameter blocks and stored lists keep them. Names compare ignoring case;
// the first line with the name wins.
#include <QString>
#include <QStringList>

inline qsizetype IndexOfName(const QStringList& lines, const QString& name) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        qsizetype eq = lines[i].indexOf(u'=');
        if (eq >= 0 && QStringView(lines[i]).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

inline QString ValueOfName(const QStringList& lines, const QString& name) {
    qsizetype i = IndexOfName(lines, name);
    return i < 0 ? QString() : lines[i].mid(lines[i].indexOf(u'=') + 1);
}

// Sets the value, appending the line when the name is new.
inline void SetValueOfName(QStringList& lines, const QString& name, const QString& value) {
    qsizetype i = IndexOfName(lines, name);
    QString line = name + u'=' + value;
    if (i < 0)
        lines.append(line);
    else
        lines[i] = line;
}
