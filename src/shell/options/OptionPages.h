#pragma once
// The pages of the option screen, built from the option catalogue: each option that is not hidden
// gets the control of its type (check box, radio group, combo box, spin, period spin, date, time or
// edit) on the page and in the group box of its placement. Options users may set live on the
// user-options page (in the group of their subject), the administrator's on the subject pages.
#include "shell/ShellExport.h"
#include "framework/options/tvnOptionsNoForm.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QGroupBox;
class QTabWidget;
class QVBoxLayout;
class QWidget;
class TtvnOptionItem;
struct TOptionDeclaration;

namespace OptionPage {
inline const QString General = QStringLiteral("General");
inline const QString Financial = QStringLiteral("Financial");
inline const QString Receipts = QStringLiteral("Receipts and Card Numbers");
inline const QString FileLocations = QStringLiteral("File Locations");
inline const QString DataEntry = QStringLiteral("Data Entry");
inline const QString Referral = QStringLiteral("Referral Options");
inline const QString ReferralBooks = QStringLiteral("Referral Books");
inline const QString Grievance = QStringLiteral("Grievance");
inline const QString Verification = QStringLiteral("Verification");
inline const QString UserOptions = QStringLiteral("User Options");
inline const QString ScreenResolution = QStringLiteral("Screen Resolution");
// In the order of the tabs.
OSTRIVO_SHELL_EXPORT QStringList All();
}  // namespace OptionPage

struct OSTRIVO_SHELL_EXPORT TOptionPlacement {
    QString page;
    QString group;
};
// Where an option's control goes.
OSTRIVO_SHELL_EXPORT TOptionPlacement PlacementOf(const QString& name, TtvnOptionType kind, const QString& group);

// The caption of an option's control: the screen's own wording where it has one, else the name in
// words ("AllowMultipleApps" -> "Allow multiple apps").
OSTRIVO_SHELL_EXPORT QString OptionCaption(const QString& name);

class OSTRIVO_SHELL_EXPORT TOptionPageBuilder {
public:
    // Makes every page of the page control, in tab order.
    explicit TOptionPageBuilder(QTabWidget* pages);

    QTabWidget* Pages() const { return pages_; }
    // The page's content (its tab's widget until the pages are wrapped in scroll boxes).
    QWidget* Page(const QString& caption) const;
    int PageIndex(const QString& caption) const;
    // The group box of a page, made on first use; its layout is a form layout.
    QGroupBox* Group(const QString& page, const QString& caption);
    QGroupBox* FindGroup(const QString& caption) const;

    // Makes the option's control at its placement and binds the item to it.
    QWidget* AddControl(TtvnOptionItem& item);
    // The control of an option, or null.
    QWidget* Control(const QString& optionName) const;
    // Adds a widget that is not an option's control as a row of a group (a button, a label).
    void AddRow(QGroupBox* group, QWidget* widget, const QString& label = QString());

    // Puts every page into a scroll box (each tab keeps its caption and place).
    void WrapPagesInScrollBoxes();

private:
    QWidget* MakeControl(TtvnOptionItem& item, QWidget* parent) const;

    QTabWidget* pages_;
    QHash<QString, QWidget*> pageByCaption_;
    QHash<QString, QGroupBox*> groups_;
    QHash<QString, QWidget*> controls_;
};
