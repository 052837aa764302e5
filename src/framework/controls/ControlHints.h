#pragma once
// The hints of a form's controls: the shared balloon hint object that every control of a form gets
// for htStandard and htBalloon, and the three-part hint text (title "|" description "|" image
// index) that it shows. A control's hint text is its tool tip; the balloon hint it uses is held in
// its "CustomHint" property.
#include "framework/FrameworkExport.h"
#include "db/datasets/tvnHintTypes.h"

#include <QObject>
#include <QString>

class QWidget;

enum TBalloonHintStyle { bhsStandard, bhsBalloon };

class OSTRIVO_FRAMEWORK_EXPORT TtvnBalloonHint : public QObject {
    Q_OBJECT
public:
    // The one balloon hint of the program.
    static TtvnBalloonHint& Shared();

    TBalloonHintStyle Style = bhsStandard;
    // Milliseconds before the hint shows, and before it hides again.
    int Delay = 1500;
    int HideAfter = -1;

private:
    TtvnBalloonHint() = default;
};

// The balloon hint a control uses; null for the platform's plain hint.
OSTRIVO_FRAMEWORK_EXPORT TtvnBalloonHint* CustomHintOf(const QWidget* control);

// The image index of a hint picture as text: its value minus one ("-1" for hiNone).
OSTRIVO_FRAMEWORK_EXPORT QString GetHintImageStr(TtvnHintImage hintImage);

// Prepares the hints of every control of the form: a delay of 0 means 1500 ms, a negative delay
// raises std::out_of_range. With htDefault the controls lose the balloon hint; otherwise they get
// it, and a hint without a bar becomes "|" + hint + "|" + image index, one with a single bar gets
// "|" + image index appended, and one with two or more bars stays as it is.
OSTRIVO_FRAMEWORK_EXPORT void SetupControlHints(QWidget* form, TtvnHintType hintType, TtvnHintImage hintImage, int delay, int hideAfter);
