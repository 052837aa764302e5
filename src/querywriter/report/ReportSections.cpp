// The band slots of a report and how a band is added to them.
#include "querywriter/report/Report.h"

#include "framework/scaling/WidgetScaling.h"
#include "querywriter/vocabulary/MessageBoxes.h"

namespace {

struct SlotKind {
    TmpqSectionType type;
    TmpqSectionMode mode;
};

// Slot numbers fix the kind: 0 report header, 1 page header, 2 to 11 group headers, 12 to 16
// details, 17 to 26 group footers, 27 report footer, 28 page footer. Each test relies on the ones
// before it, so their order matters. PartnerSection and AddSection repeat these bounds as plain
// numbers and must change with them.
SlotKind KindOfSlot(int slot) {
    if (slot == 0) return {mpqReport, mpqHeader};
    if (slot == 1) return {mpqPage, mpqHeader};
    if (slot <= 11) return {mpqGroup, mpqHeader};
    if (slot <= 16) return {mpqDetail, mpqHeader};
    if (slot <= 26) return {mpqGroup, mpqFooter};
    if (slot == 27) return {mpqReport, mpqFooter};
    return {mpqPage, mpqFooter};
}

bool IsBlankText(const QString& text) { return text.trimmed().isEmpty(); }

void ErrorBox(const QString& message) { MessageDlgOnTop(message, mtError, TMsgDlgButtons(mbOK)); }

}  // namespace

const QString& NoGroupValue() {
    static const QString none = QStringLiteral("~!@#");
    return none;
}

// Header and footer slots mirror each other. A group pair adds up to 28, so 2 goes with 26 and 11
// with 17, and the outermost header closes with the outermost footer. Detail slots give -1, which
// must not be used as an index.
int PartnerSection(int slot) {
    if (slot == 0) return 27;
    if (slot == 27) return 0;
    if (slot == 1) return 28;
    if (slot == 28) return 1;
    if ((slot >= 2 && slot <= 11) || (slot >= 17 && slot <= 26)) return 28 - slot;
    return -1;
}

// Has to run before AddSection or Section, which index sections_ without checking that it is
// filled.
void TmrwReport::PresetSections() {
    sections_.clear();
    for (int slot = 0; slot < kMrwSectionCount; ++slot) {
        auto section = std::make_unique<TmpqSection>();
        const SlotKind kind = KindOfSlot(slot);
        section->Parent = this;
        section->SectionType = kind.type;
        section->SectionMode = kind.mode;
        section->SectionIndex = slot;
        sections_.push_back(std::move(section));
    }
}

// Resets the slots in place; the section objects with their kinds and numbers stay.
void TmrwReport::ClearSections(bool defaults) {
    for (auto& s : sections_) {
        s->Position = 0;
        s->GroupField.clear();
        s->StartPage = s->StartNumber = s->IsActive = s->RepeatGroupHeader = false;
        s->PrintedOnce = 0;
        s->IsPrinted = true;
    }
    if (!defaults)
        return;
    // Default heights are meant for 96 pixels per inch and scaled from there: at 144, 150 becomes
    // 225.
    const auto at = [this](int h) { return quint16(MulDivRound(h, pixelsPerInch_, 96)); };
    AddSection(mpqReport, mpqHeader, at(150), QString());
    AddSection(mpqPage, mpqHeader, at(100), QString());
    AddSection(mpqDetail, mpqHeader, at(100), QString());
    AddSection(mpqPage, mpqFooter, at(100), QString());
    // At 96 pixels per inch the page footer has just ended at 450. The report footer takes slot
    // 27, ends at 350 + 100 = 450 and pushes the page footer in slot 28 down to 550.
    AddSection(mpqReport, mpqFooter, at(100), QString());
}

// Returns the slot used, or -1 after an error box. A refused call changes no slot, because they
// are written after the last check.
int TmrwReport::AddSection(TmpqSectionType type, TmpqSectionMode mode, quint16 height, const QString& groupField) {
    if (type == mpqDetail && mode == mpqFooter) {
        ErrorBox(QStringLiteral("Error: Detail sections cannot have footers."));
        return -1;
    }
    const bool group = type == mpqGroup;
    if (!group && !IsBlankText(groupField)) {
        ErrorBox(QStringLiteral("Error: The Report, Page and Detail sections do not use the Group Field value."));
        return -1;
    }
    if (group && IsBlankText(groupField)) {
        ErrorBox(QStringLiteral("Error: Group sections require a Group Field value."));
        return -1;
    }
    QString modeWord = mode == mpqHeader ? QStringLiteral("Header") : QStringLiteral("Footer");
    QString kindWord;
    switch (type) {
    case mpqReport: kindWord = QStringLiteral("Report"); break;
    case mpqPage: kindWord = QStringLiteral("Page"); break;
    case mpqGroup: kindWord = QStringLiteral("Group"); break;
    case mpqDetail: kindWord = QStringLiteral("Detail"); modeWord = QStringLiteral("Section"); break;
    }
    int first = 0, last = 0;
    if (type == mpqReport) first = last = mode == mpqHeader ? 0 : 27;
    else if (type == mpqPage) first = last = mode == mpqHeader ? 1 : 28;
    else if (type == mpqDetail) { first = 12; last = 16; }
    else if (mode == mpqHeader) { first = 2; last = 11; }
    else { first = 17; last = 26; }

    const auto same = [&](int slot) { return sections_[size_t(slot)]->GroupField.compare(groupField, Qt::CaseInsensitive) == 0; };
    const auto active = [&](int slot) { return sections_[size_t(slot)]->IsActive; };
    int answer = -1;
    bool decided = false;
    if (group) {
        // A partner for the same field decides the slot: its mirror, or none when that is taken.
        const int from = mode == mpqHeader ? 17 : 2, to = mode == mpqHeader ? 26 : 11;
        for (int slot = from; slot <= to; ++slot)
            if (active(slot) && same(slot)) {
                // With a header for the field in slot 4, its footer has to go to 24.
                const int mirror = PartnerSection(slot);
                answer = active(mirror) ? -1 : mirror;
                // Set even when the mirror is taken, so the search below cannot place the band
                // elsewhere.
                decided = true;
                break;
            }
    }
    if (!decided) {
        // Footers fill from 26 down, so the first one without a header keeps slot 2 free for it.
        const bool downward = group && mode == mpqFooter;
        for (int k = 0; k <= last - first; ++k) {
            const int slot = downward ? last - k : first + k;
            if (active(slot)) {
                if (group && same(slot))
                    break;  // a second band for the field
                continue;
            }
            // An active partner here belongs to another field, so the slot is passed over. The
            // group test must come first: a detail slot has partner -1, which would index outside
            // the vector.
            if (!group || !active(PartnerSection(slot))) {
                answer = slot;
                break;
            }
        }
    }
    if (answer < 0) {
        const QString extra = group ? QStringLiteral(" for the [") + groupField + QStringLiteral("] field") : QString();
        ErrorBox(QStringLiteral("Error: The maximum number of ") + kindWord + u' ' + modeWord + u's' + extra +
                 QStringLiteral(" already exist. \r\r") + QStringLiteral("This section was not added."));
        return -1;
    }
    // The band's lower edge: its height below the nearest active band at or above it (in 32 bits, so
    // a tall report never wraps).
    int below = 0;
    for (int slot = answer; slot >= 0; --slot)
        if (active(slot)) {
            below = sections_[size_t(slot)]->Position;
            break;
        }
    TmpqSection& s = *sections_[size_t(answer)];
    s.Position = below + int(height);
    s.GroupField = groupField;
    s.IsActive = true;
    // Position is a lower edge, so active bands further down move by the new height. A group
    // header 40 high under a page header ending at 250 ends at 290, and a detail band ending at
    // 350 moves to 390.
    for (int slot = answer + 1; slot < kMrwSectionCount; ++slot)
        if (active(slot))
            sections_[size_t(slot)]->Position += int(height);
    return answer;
}

// IsActive is not looked at, so a cleared slot still matches its kind with an empty field.
bool TmrwReport::IsSection(int index, TmpqSectionType type, TmpqSectionMode mode, const QString& groupField) const {
    const TmpqSection* s = Section(index);
    return s && s->SectionType == type && s->SectionMode == mode && s->GroupField.compare(groupField, Qt::CaseInsensitive) == 0;
}

TmpqSection* TmrwReport::Section(int index) const {
    return index >= 0 && index < kMrwSectionCount ? sections_[size_t(index)].get() : nullptr;
}
