/*
 * Gives a form's child widgets their hints by storing a pointer to one shared object in a dynamic
 * property and rewriting their tool tips. Style and timings live on that shared object, so the
 * latest call also sets them for forms prepared earlier. CustomHintOf reads the same property
 * back.
 */
#include "framework/controls/ControlHints.h"

#include <QVariant>
#include <QWidget>
#include <stdexcept>

namespace {
const char* const CustomHintProperty = "CustomHint";
}

TtvnBalloonHint& TtvnBalloonHint::Shared() {
    static TtvnBalloonHint* hint = new TtvnBalloonHint;  // lives as long as the program
    return *hint;
}

TtvnBalloonHint* CustomHintOf(const QWidget* control) {
    if (!control)
        return nullptr;
    return qobject_cast<TtvnBalloonHint*>(control->property(CustomHintProperty).value<QObject*>());
}

QString GetHintImageStr(TtvnHintImage hintImage) { return QString::number(int(hintImage) - 1); }

void SetupControlHints(QWidget* form, TtvnHintType hintType, TtvnHintImage hintImage, int delay, int hideAfter) {
    if (!form)
        return;
    if (delay == 0)
        delay = 1500;
    if (delay < 0)
        throw std::out_of_range("Range check error");
    TtvnBalloonHint& balloon = TtvnBalloonHint::Shared();
    balloon.Style = hintType == htBalloon ? bhsBalloon : bhsStandard;
    balloon.Delay = delay;
    balloon.HideAfter = hideAfter;
    const QString imageIndex = GetHintImageStr(hintImage);
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (hintType == htDefault)
            control->setProperty(CustomHintProperty, QVariant());
        else if (hintType == htStandard || hintType == htBalloon)
            control->setProperty(CustomHintProperty, QVariant::fromValue<QObject*>(&balloon));
        const QString hint = control->toolTip();
        if (hint.isEmpty() || hintType == htDefault)
            continue;
        // With image index 2, "Save" becomes "|Save|2" and "File|Save" becomes "File|Save|2". Both
        // results hold two bars, so a repeated call leaves them alone and they keep the first
        // image index.
        const auto bars = hint.count(u'|');
        if (bars == 0)
            control->setToolTip(QStringLiteral("|") + hint + QStringLiteral("|") + imageIndex);
        else if (bars == 1)
            control->setToolTip(hint + QStringLiteral("|") + imageIndex);
    }
}
