#pragma once
// The screen's shared fonts: menus, message boxes, hints, icon captions and window captions. Scaling
// sizes them with the zoom; applying them hands the menu, message and hint fonts to Qt, which has no
// place for the other two (window captions belong to the window manager), so those are only kept.
#include "framework/FrameworkExport.h"

#include <QFont>

struct OSTRIVO_FRAMEWORK_EXPORT TScreenFonts {
    QFont MenuFont;
    QFont MessageFont;
    QFont HintFont;
    QFont IconFont;
    QFont CaptionFont;
};

// The process's screen fonts; they start as the application font.
OSTRIVO_FRAMEWORK_EXPORT TScreenFonts& ScreenFonts();
// Gives the menu, message-box and hint fonts to the widgets of those kinds.
OSTRIVO_FRAMEWORK_EXPORT void ApplyScreenFonts();
