/*
 * Builds the texts for things that cannot run here and raises one of them when a screen class is
 * not registered.
 */
#include "shell/mainwindow/NotInThisBuild.h"

#include "framework/registry/FormClassRegistry.h"

QString PlainCaption(const QString& caption) {
    QString plain = caption;
    // "&Add User..." becomes "Add User". The second trim is for captions such as "Print ...",
    // where dropping the dots uncovers a space.
    plain.remove(u'&');
    plain = plain.trimmed();
    while (plain.endsWith(u'.'))
        plain.chop(1);
    return plain.trimmed();
}

QString ScreenNotInThisBuildText(const QString& caption, const QString& className) {
    // Both values go into one arg call, so a "%2" inside a caption is not taken for a placeholder.
    return QStringLiteral("The screen \"%1\" (%2) is not in this build yet.").arg(PlainCaption(caption), className);
}

QString CommandNotInThisBuildText(const QString& caption) {
    return QStringLiteral("\"%1\" is not in this build yet.").arg(PlainCaption(caption));
}

QString NotInThisBuildText(const QString& what) {
    return what + QStringLiteral(" is not in this build yet.");
}

QString NotAvailableText(const QString& whatIsOrAre) {
    return whatIsOrAre + QStringLiteral(" not available on this system.");
}

void RequireScreenClass(const QString& className, const QString& caption) {
    if (!IsFormClassRegistered(className))
        throw ENotInThisBuild(ScreenNotInThisBuildText(caption, className));
}
