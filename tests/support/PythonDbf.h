#pragma once
// Reading a dBase table back with the python3-dbf package (installed by scripts/install-deps.sh), so
// that the tables the program writes are checked by a reader that is not the program's own. Without
// the package the tests that use it skip.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace test_support {

// A Python interpreter that imports dbf; empty when none does.
inline QString PythonWithDbf() {
    static const QString found = [] {
        for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
            QProcess p;
            p.start(candidate, {QStringLiteral("-c"), QStringLiteral("import dbf")});
            if (p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
                return candidate;
        }
        return QString();
    }();
    return found;
}

// The output of the script run on the table (its path is sys.argv[1]); the script's error output
// follows after "ERROR:" when it fails.
inline QString RunDbfScript(const QString& script, const QString& tablePath) {
    QProcess p;
    p.start(PythonWithDbf(), {QStringLiteral("-W"), QStringLiteral("ignore"), QStringLiteral("-c"), script, tablePath});
    p.waitForFinished(60000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    if (p.exitCode() != 0)
        return out + QStringLiteral("ERROR:") + QString::fromUtf8(p.readAllStandardError());
    return out;
}

// The table's field list as python3-dbf reads it ("NAME C(21); ..."), then one line per record of
// the named fields' values joined by "|" (memo text included; a date as yyyy-mm-dd; empty as "").
inline QString DescribeWithDbf(const QString& tablePath, const QStringList& fields) {
    const QString script = QStringLiteral(
                               "import sys, dbf\n"
                               "t = dbf.Table(sys.argv[1], codepage='cp1252')\n"
                               "t.open(dbf.READ_ONLY)\n"
                               "print('; '.join(f.upper() for f in t.structure()))\n"
                               "names = [%1]\n"
                               "for r in t:\n"
                               "    vals = []\n"
                               "    for n in names:\n"
                               "        v = r[n.lower()]\n"
                               "        vals.append('' if v is None else (v.strftime('%Y-%m-%d') if hasattr(v, 'strftime') else str(v).rstrip()))\n"
                               "    print('|'.join(vals))\n"
                               "t.close()\n")
                               .arg(fields.isEmpty() ? QString() : QStringLiteral("'") + fields.join(QStringLiteral("','")) + QStringLiteral("'"));
    return RunDbfScript(script, tablePath);
}

}  // namespace test_support
