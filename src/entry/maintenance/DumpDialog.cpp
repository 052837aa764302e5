/*
 * Lets the user pick a dump format, a delimiter and whether to display the result; the dialog
 * writes nothing itself. A button's id is its index in kFormats, and ChosenType and Choose
 * translate between that index and TDumpType. Each change of format passes through FormatChanged,
 * which enables the options that apply to it.
 */
#include "entry/maintenance/DumpDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The list's captions and the dump type each stands for.
const std::pair<const char*, TDumpType> kFormats[] = {
    {"Text File (Fixed Length)", dtFixedText}, {"Text File (Delimited)", dtDelimitedText}, {"Paradox Table", dtParadox},
    {"Native Database Table", dtNative},       {"MS Access Table", dtAccess},              {"Spreadsheet File", dtSYLK},
    {"HTML FIle", dtHTML},
};
}  // namespace

TDumpDlg::TDumpDlg(QWidget* parent) : TScaledForm(parent) {
    setObjectName(QStringLiteral("DumpDlg"));
    setWindowTitle(QStringLiteral("Save as ?"));
    FormatGroup = new QGroupBox(QStringLiteral("Dump all records into a:"), this);
    FormatGroup->setObjectName(QStringLiteral("FormatGroup"));
    FormatRG = new QButtonGroup(this);
    auto* formats = new QVBoxLayout(FormatGroup);
    int id = 0;
    for (const auto& [caption, type] : kFormats) {
        auto* b = new QRadioButton(QString::fromLatin1(caption), FormatGroup);
        b->setObjectName(QStringLiteral("Format%1").arg(id));
        FormatRG->addButton(b, id++);
        formats->addWidget(b);
    }
    DelimiterGroup = new QGroupBox(QStringLiteral("Delimiter"), this);
    DelimiterGroup->setObjectName(QStringLiteral("DelimiterGroup"));
    DelimiterRG = new QButtonGroup(this);
    auto* delimiters = new QVBoxLayout(DelimiterGroup);
    // The ids start again at 0 for this group; Delimiter() depends on the order pipe 0, comma 1,
    // tab 2.
    id = 0;
    for (const char* caption : {"Pipe (\"|\")", "Comma", "Tab"}) {
        auto* b = new QRadioButton(QString::fromLatin1(caption), DelimiterGroup);
        b->setObjectName(QStringLiteral("Delimiter%1").arg(id));
        DelimiterRG->addButton(b, id++);
        delimiters->addWidget(b);
    }
    DelimiterRG->button(0)->setChecked(true);
    DisplayCB = new QCheckBox(QStringLiteral("Display new file"), this);
    DisplayCB->setObjectName(QStringLiteral("DisplayCB"));
    DisplayCB->setToolTip(QStringLiteral("Check to display the new file or table"));
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    auto* groups = new QHBoxLayout;
    groups->addWidget(FormatGroup);
    groups->addWidget(DelimiterGroup);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DisplayCB);
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    // A change of choice toggles two buttons, one off and one on; reacting only to the one
    // switched on updates the options once.
    connect(FormatRG, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            FormatChanged();
    });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it ends in FormatChanged, which uses the delimiter group and the display
    // box. dtNative sits at index 3, so button 3 is checked.
    Choose(dtNative);
}

// The id cannot simply be cast, as list and enum differ in order: id 2 is dtParadox, whose enum
// value is 5. No checked button gives id -1 and so dtNative.
TDumpType TDumpDlg::ChosenType() const {
    const int id = FormatRG->checkedId();
    return id >= 0 && id < int(std::size(kFormats)) ? kFormats[id].second : dtNative;
}

// FormatChanged is called directly as well, because checking a button that is already checked
// emits no signal. A type not in the list leaves the choice as it was.
void TDumpDlg::Choose(TDumpType type) {
    for (int i = 0; i < int(std::size(kFormats)); ++i)
        if (kFormats[i].second == type)
            FormatRG->button(i)->setChecked(true);
    FormatChanged();
}

// Answers whatever the format is, so it matters only when ChosenType is dtDelimitedText; no choice
// counts as a pipe.
QString TDumpDlg::Delimiter() const {
    switch (DelimiterRG->checkedId()) {
    case 1:
        return QStringLiteral(",");
    case 2:
        return QStringLiteral("\t");
    default:
        return QStringLiteral("|");
    }
}

// Only enables or disables: the chosen delimiter and the display tick survive a switch to another
// format and back.
void TDumpDlg::FormatChanged() {
    const TDumpType type = ChosenType();
    DelimiterGroup->setEnabled(type == dtDelimitedText);
    DisplayCB->setEnabled(type != dtParadox);
}
