#pragma once
// "Advanced Screen Tools": a screen's panes sit in splitters; the tools move the pane that holds the
// focused control to one end of its splitter and bring back panes that a splitter squeezed to
// nothing. Screens that keep their panes in a QSplitter get them; other screens are left as they are.
#include "shell/ShellExport.h"
class QSplitter;
class QWidget;

enum class TPaneMove { ToTop, ToBottom, ToLeft, ToRight };

struct OSTRIVO_SHELL_EXPORT TAlignedPane {
    QSplitter* Splitter = nullptr;
    QWidget* Pane = nullptr;
    // The moves the Advanced Screen Tools menu shows for the pane.
    bool OffersTopBottom() const;
    bool OffersLeftRight() const;
};

// The pane that holds the control: its nearest ancestor (itself included) whose parent is a splitter,
// within the control's window. Empty when there is none.
OSTRIVO_SHELL_EXPORT TAlignedPane AlignedPaneOf(QWidget* focused);
// Moves the pane to the end of its splitter the move names (a move across the splitter's direction
// does nothing), then restores the splitters of its window. False when nothing moved.
OSTRIVO_SHELL_EXPORT bool MovePane(const TAlignedPane& pane, TPaneMove move);
// Every visible splitter of the form gives a pane that it squeezed to nothing its share back.
OSTRIVO_SHELL_EXPORT void RestoreSplitters(QWidget* form);
