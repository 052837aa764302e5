// Running a report: the checks of its layout against its query, the preparation of its bands, and
// the page and band loops (two passes when a text shows the page count), or one label per row in
// mailing-label mode. The pages go into the preview's page store (ReportItems.cpp writes the items).
#include "db/access/NoBDEDataSets.h"
#include "platform/data/Field.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/preview/MrwPreview.h"
#include "querywriter/preview/MrwRounding.h"
#include "querywriter/report/Report.h"
#include "querywriter/vocabulary/MessageBoxes.h"

#include <QApplication>

namespace {

void ErrorBox(const QString& message) { MessageDlgOnTop(message, mtError, TMsgDlgButtons(mbOK)); }

// Shows the wait cursor for the life of the object, so each way out of a run restores it. Both
// ends test qApp, as there may be no application object.
struct WaitCursor {
    WaitCursor() { if (qApp) QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { if (qApp) QApplication::restoreOverrideCursor(); }
};

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

// Having no data set counts as being at the end, so loops on this test stop instead of using a
// null pointer.
bool TmrwReport::DataEof() const { return !Data() || Data()->Eof(); }

bool TmrwReport::Validate() {
    QStringList messages;
    if (!Preview)
        messages << QStringLiteral("Error 5: The TmrwReport.Preview property must be assigned to execute a report.");
    const auto active = [this](int slot) { return sections_[size_t(slot)]->IsActive; };
    bool duplicate = false;
    // Slots 2 to 11 are the group headers, outermost first. The first duplicate ends the search:
    // one message is enough, and the order checks below are skipped for it.
    for (int s = 2; s <= 11 && !duplicate; ++s) {
        if (!active(s)) continue;
        for (int t = 2; t <= 11; ++t)
            if (t != s && active(t) && SameText(sections_[size_t(s)]->GroupField, sections_[size_t(t)]->GroupField)) {
                messages << QStringLiteral("Error 6: Group Header [") + sections_[size_t(s)]->GroupField +
                                QStringLiteral("] in the Layout tab is defined more than once.");
                duplicate = true;
                break;
            }
    }
    // A driving pipeline's rows come in the order its owner gave them: the query's sorting is not theirs.
    if (!duplicate && !(run_ && Data() != DataQuery)) {
        // Makes sure Query(0) exists; an empty query then reports the groups as missing from it.
        if (GetQueryCount() == 0)
            AddQuery();
        const std::vector<TmpqQueryValue*> values = Query(0)->OrderedValues();
        int k = 0;
        for (int s = 2; s <= 11; ++s) {
            if (!active(s)) continue;
            const QString& field = sections_[size_t(s)]->GroupField;
            int at = -1;
            for (int i = 0; i < int(values.size()) && at < 0; ++i)
                if (SameText(values[size_t(i)]->ValueAlias(), field))
                    at = i;
            const QString head = QStringLiteral("Error %1: Group Header [") + field + QStringLiteral("] in the Layout tab ");
            if (at < 0) {
                messages << head.arg(7) + QStringLiteral("is missing from the Query tab.");
                continue;
            }
            if (values[size_t(at)]->Sort == mpqSortNone) {
                messages << head.arg(8) + QStringLiteral("is not sorted in the Query tab.");
                continue;
            }
            // k counts the groups found sorted so far, j the sorted values up to this one; they
            // must agree. With values sorted by Country then City, groups Country and City give
            // 1/1 and 2/2, while a group on City alone gives 1 against 2 and is refused. Unsorted
            // values in between do not count.
            ++k;
            int j = 0;
            for (int i = 0; i <= at; ++i)
                if (values[size_t(i)]->Sort != mpqSortNone)
                    ++j;
            if (k != j)
                messages << head.arg(9) + QStringLiteral("does not match the sort order position in the Query tab:")
                         << QStringLiteral("   Group Order: %1").arg(k) << QStringLiteral("   Value Order: %1").arg(j);
        }
    }
    if (!messages.isEmpty()) {
        ShowSystemMessages(messages, DocumentClassName());
        return false;
    }
    ShowSystemMessages(messages, DocumentClassName());
    return true;
}

// Works out, from the positions in the layout, each band's height, its group column and the
// objects it holds. PrintSection relies on all three.
bool TmrwReport::Prepare() {
    const int ppi = pixelsPerInch_;
    // The lowest point bands may reach. At 96 pixels per inch, a page height of 11 and a bottom
    // margin of 0.5 give 1056 - 48 = 1008; a page footer 40 high lowers it to 968 further down.
    FooterStart = MrwRound(ppi * Page.PageHeight) - MrwRound(ppi * Page.MarginBottom);
    for (auto& o : objects_)
        o->SectionIndex = -1;
    int b = MrwRound(ppi * Page.MarginTop);
    for (int slot = 0; slot < kMrwSectionCount; ++slot) {
        TmpqSection& s = *sections_[size_t(slot)];
        if (!s.IsActive) continue;
        // b is the lower edge of the active band above. With a top margin of 48, bands at
        // positions 100 and 160 are 52 and 60 high. Inactive slots leave b alone, so they take no
        // room.
        s.Height = s.Position - b;
        s.GroupIndex = -1;
        s.RecordNo = -1;
        s.HasControls = false;
        if (slot >= 2 && slot <= 11) {
            s.GroupIndex = FieldIndex(s.GroupField);
            if (s.GroupIndex < 0) {
                ErrorBox(QStringLiteral("Error: The [") + s.GroupField + QStringLiteral("] group section field does not exist in the query result"));
                return false;
            }
        }
        // An object belongs to the band that holds it whole; one across a boundary prints nowhere.
        for (auto& o : objects_)
            if (o->SectionIndex < 0 && o->Top >= b && o->Top + o->Height <= s.Position) {
                o->SectionIndex = slot;
                s.HasControls = true;
                if (auto* label = dynamic_cast<TmpqLabel*>(o.get())) {
                    label->MemoStart = -1;
                    label->PendingLines.clear();
                }
            }
        if (slot == 28)
            FooterStart -= s.Height;
        b = s.Position;
    }
    return true;
}

bool TmrwReport::Execute(const QString& fileName) {
    // The pipelines come first because Validate looks at Data() to decide whether the query's
    // sorting applies.
    if (!PreparePipelines() || !Validate())
        return false;
    Preview->ClearCanvas();
    Preview->RefreshPage();
    lastProgress_ = -1;
    Progress(0, 0);
    const bool piped = Data() != DataQuery;
    // With a driving pipeline the rows are already there, so the query is not run.
    if (!piped && !TmpqPowerQuery::Execute(fileName))
        return false;
    if (Labels.Active) {
        // Mailing labels have no bands, so Prepare is not needed for them.
        RunLabels();
        return true;
    }
    if (!Prepare())
        return false;
    Totals.Build(*Data());
    if (OnBeforeReport) OnBeforeReport(*this);
    // Parsed after the handler, so that texts it has changed are the ones printed.
    ParseObjectTexts();
    Totals.Allocate();
    WaitCursor wait;
    Data()->DisableControls();
    Data()->Last();
    int count = Data()->RecordCount();
    // A count of zero or less is not relied on: the rows are then counted by walking them. The
    // result limits the row number and feeds the progress display.
    if (count <= 0) {
        count = 0;
        for (Data()->First(); !Data()->Eof(); Data()->Next())
            ++count;
    }
    Data()->EnableControls();
    PageCount = 0;
    IsPageCounted = false;
    const int passes = IsPageCount ? 2 : 1;
    for (int pass = 1; pass <= passes; ++pass) {
        // Only the last pass draws normally. With two passes the first goes through the same bands
        // to count the pages.
        IsDrawNormal = pass == passes;
        RunPass(count);
    }
    Preview->SetStatusMode(mrwStatusNone);
    if (OnAfterReport) OnAfterReport(*this);
    return true;
}

void TmrwReport::RunPass(int count) {
    Data()->DisableControls();
    // Everything a pass changes is set back here, since a second pass must break its pages just as
    // the first did.
    int r = 1;
    PendingGroupFooter = -1;
    MaxGroupSection = 1;
    Totals.Reset(1, kMrwTotalLevels);
    for (auto& s : sections_)
        if (s->IsActive) {
            s->GroupValue = NoGroupValue();
            s->RecordNo = -1;
            s->IsStartPending = false;
        }
    for (auto& o : objects_)
        if (auto* label = dynamic_cast<TmpqLabel*>(o.get())) {
            label->MemoStart = -1;
            label->PendingLines.clear();
        }
    Data()->First();
    BeginReport();
    extraPages_ = 0;
    // The body runs before the test, so a report without rows still gets one page with its headers
    // and footers.
    do {
        BeginPage();
        PrintSection(0, -1);
        PrintSection(1, -1);
        PrintPendingMemos();
        // A group footer that did not fit on the last page is made up for here, below the repeated
        // group headers. The loop goes on outwards from that slot, as outer groups may have ended
        // on the same row.
        if (PendingGroupFooter >= 0) {
            for (int s = 2; s <= 11 && !DataEof() && !IsPageEnd; ++s)
                if (sections_[size_t(s)]->RepeatGroupHeader)
                    PrintSection(s, r);
            retryingFooter_ = true;
            for (int s = PendingGroupFooter; s <= 26 && !IsPageEnd && s >= 17; ++s)
                PrintSection(s, r);
            retryingFooter_ = false;
        }
        while (!IsPageEnd && !DataEof()) {
            for (int s = 2; s <= 11 && !IsPageEnd; ++s)
                PrintSection(s, r);
            if (IsPageEnd) {
                // A header that does not fit even on a fresh page never will.
                if (IsNewPage && !detailOnPage_ && PendingGroupFooter < 0 && !AnyStartPending()) {
                    ErrorBox(QStringLiteral("Error: The sections are too tall to fit on a page."));
                    Data()->Last();
                }
                break;
            }
            PrintSection(12, r);
            if (IsPageEnd) {
                // The row stays: its detail (when printed) is not printed again for it on the next page.
                if (!detailOnPage_) {
                    ErrorBox(QStringLiteral("Error: The sections are too tall to fit on a page."));
                    Data()->Last();
                }
                break;
            }
            // The move comes before the footers because a group has ended only if the next row
            // differs. PrintSection steps back to print the finished group's values.
            Data()->Next();
            for (int s = 17; s <= 26 && !IsPageEnd; ++s)
                PrintSection(s, r);
            // Held at count, so the last footers are asked for with the number of the last row.
            if (r < count)
                ++r;
            Progress(r, count);
        }
        // Asked for on each page: slot 27 prints only after the last row, and slot 28 prints even
        // when the page is full.
        PrintSection(27, -1);
        PrintSection(28, -1);
        FinishPage();
        if (DataEof() && IsPageEnd && ++extraPages_ >= 2)
            IsPageEnd = false;  // at most one more page for what did not fit
    } while (!DataEof() || IsPageEnd);
    FinishReport();
    Data()->First();
    Data()->EnableControls();
    IsDrawNormal = true;
    IsPageCounted = true;
}

bool TmrwReport::AnyStartPending() const {
    for (int s = 2; s <= 11; ++s)
        if (sections_[size_t(s)]->IsActive && sections_[size_t(s)]->IsStartPending)
            return true;
    return false;
}

bool TmrwReport::GroupChanged(int headerSlot) {
    const TmpqSection& h = *sections_[size_t(headerSlot)];
    // Compares the current row with the value kept when the header last ran. Case is ignored, so
    // "Oslo" and "OSLO" are one group.
    return !SameText(FieldText(h.GroupIndex), h.GroupValue);
}

// The first half decides whether the band prints now and sets levels, totals and page state; the
// second half draws it and moves PagePoint. Slot 0 prints on the first page, 1 heads each page, 2
// to 11 are group headers, 12 is the detail, 17 to 26 are group footers from the innermost out, 27
// ends the report and 28 closes each page. A band that does not fit sets IsPageEnd, and RunPass
// asks again on the next page.
void TmrwReport::PrintSection(int slot, int r) {
    TmpqSection& sec = *sections_[size_t(slot)];
    if (IsPageEnd && slot != 28) return;
    if (!sec.IsActive) return;
    // The row number last printed guards against printing a detail or footer twice when the same
    // row is taken up again after a page break.
    if (slot >= 12 && slot <= 26 && sec.RecordNo == r) return;
    bool stepBack = false;
    const auto fits = [&] { return PagePoint + sec.Height <= FooterStart; };
    const auto resetInner = [&] {
        for (int inner = slot + 1; inner <= 11; ++inner)
            if (sections_[size_t(inner)]->IsActive)
                sections_[size_t(inner)]->GroupValue = NoGroupValue();
    };
    // Moves to the row before, so the fields show the finished group. Each way out after it has to
    // undo the move, through skip() or the Next() after drawing, or rows would be printed twice.
    const auto back = [&] {
        Data()->Prior();
        stepBack = true;
    };
    const auto skip = [&] {
        if (stepBack) Data()->Next();
    };
    if (slot == 0) {
        if (PageNo > 1 || !sec.IsPrinted) return;
        DisplayLevel = 1;
    } else if (slot == 1) {
        if (!sec.IsPrinted) return;
        DisplayLevel = 1;
        // The page opens with a footer still owed, so its heading shows the group being finished,
        // not the next one.
        if (PendingGroupFooter >= 0 && IsNewPage && !DataEof()) back();
        for (int h = 2; h <= 11; ++h) {
            const TmpqSection& g = *sections_[size_t(h)];
            // Page numbering restarts before the page header is drawn, so the header already shows
            // 1.
            if (g.IsActive && g.IsStartPending && g.StartNumber) PageNo = 1;
        }
    } else if (slot <= 11) {
        MaxGroupSection = std::max(MaxGroupSection, slot);
        // Has to be worked out before back(), which changes the row it looks at.
        const bool changed = GroupChanged(slot);
        if (changed) sec.PrintedOnce = 1;
        if (PendingGroupFooter >= 0 && IsNewPage && !DataEof()) back();
        if (!changed) {
            // An unchanged group prints its header again only at the top of a page, and only if it
            // is set to repeat.
            if (!(IsNewPage && sec.RepeatGroupHeader)) return skip();
        } else if (PendingGroupFooter < 0) {
            Totals.Reset(slot, slot, false);
            TotalLevel = DisplayLevel = quint8(slot);
        }
        // A group that starts a page comes here twice. The first time it sets IsStartPending and
        // ends the page; on the new page the flag is cleared and the header goes on to print.
        if (sec.IsStartPending) {
            sec.IsStartPending = false;
            if (sec.StartNumber) PageNo = 1;
        } else if (sec.StartPage && !IsNewPage && sec.PrintedOnce) {
            sec.IsStartPending = true;
            IsPageEnd = true;
            return skip();
        }
        // A hidden header still records its group value, so changes and inner groups work as if it
        // were shown.
        if (!sec.IsPrinted) {
            sec.RecordNo = r;
            sec.GroupValue = FieldText(sec.GroupIndex);
            resetInner();
            return skip();
        }
        if (!fits()) {
            IsPageEnd = true;
            return skip();
        }
        sec.RecordNo = r;
        // Inner groups start afresh with the outer one: when Country goes from Norway to Sweden
        // while City stays "Centre", the City header must print again.
        if (changed) resetInner();
        // After back() this is the old group's value, so the footer still owed goes on seeing the
        // change.
        sec.GroupValue = FieldText(sec.GroupIndex);
        if (sec.HasControls && changed) IsNewPage = false;
    } else if (slot == 12) {
        DisplayLevel = quint8(MaxGroupSection);
        if (!fits()) {
            IsPageEnd = true;
            return;
        }
        // Comes after the fit test and only in the drawing pass, so a row put off to the next page
        // or walked twice is added once. A hidden detail is added too.
        if (IsDrawNormal) Totals.Accumulate(*Data(), TotalLevel);
        sec.RecordNo = r;
        detailOnPage_ = true;
        if (sec.HasControls) IsNewPage = false;
        if (!sec.IsPrinted) return;
    } else if (slot <= 16) {
        // further detail slots print as they are; the run never asks for them
    } else if (slot <= 26) {
        if (!sec.IsPrinted) return;
        // Pairs each footer with its header: 17 with 11, 26 with 2.
        const int h = 28 - slot;
        const bool atEnd = DataEof();
        if (!atEnd) {
            bool ended = false;
            // A group also ends when a group around it does. Slot 24 belongs to header 4 and
            // prints if 4, 3 or 2 has changed; after the last row every footer prints.
            for (int k = h; k >= 2 && !ended; --k)
                ended = sections_[size_t(k)]->IsActive && GroupChanged(k);
            if (!ended) return;
        }
        if (!fits()) {
            if (retryingFooter_ && PendingGroupFooter == slot) {
                // It did not fit on a fresh page either: it never will.
                ErrorBox(QStringLiteral("Error: The sections are too tall to fit on a page."));
                PendingGroupFooter = -1;
                Data()->Last();
                return;
            }
            // Remembered so that RunPass can resume at this slot on the next page.
            PendingGroupFooter = slot;
            IsPageEnd = true;
            return;
        }
        if (!atEnd) back();
        // On a retry r has already moved on. A footer put off at row 5 is asked for again with 6
        // and records 5; recording 6 would suppress the footer due after row 6.
        sec.RecordNo = PendingGroupFooter >= 0 && !atEnd ? r - 1 : r;
        PendingGroupFooter = -1;
        TotalLevel = DisplayLevel = quint8(h);
        if (sec.HasControls) IsNewPage = false;
    } else if (slot == 27) {
        if (!DataEof() || !sec.IsPrinted) return;
        if (!fits()) {
            IsPageEnd = true;
            return;
        }
        DisplayLevel = 1;
    } else {
        if (!sec.IsPrinted) return;
        DisplayLevel = 1;
        // The page footer sits at its fixed place, however full the page is.
        PagePoint = FooterStart;
    }

    // The shift from layout to page. A band from 100 to 160 printed at 300 gets 300 - 160 + 60 =
    // 200, which takes an object at 110 to 310.
    DeltaPoint.setY(PagePoint - sec.Position + sec.Height);
    if (OnBeforeSection) {
        OnBeforeSection(*this, slot);
        ParseObjectTexts();
    }
    dynamicHeight_ = 0;
    sectionHeight_ = sec.Height;
    sectionPosition_ = sec.Position;
    if (sec.HasControls)
        for (auto& o : objects_)
            if (o->SectionIndex == slot)
                DrawObject(*o);
    // The row is restored before the handler below runs, so that it finds the data set where the
    // walk stands.
    if (stepBack) Data()->Next();
    // Takes the larger height, so a band 60 high whose contents needed 85 moves the next one down
    // by 85.
    PagePoint += std::max(sectionHeight_, dynamicHeight_);
    if (OnAfterSection) {
        OnAfterSection(*this, slot);
        ParseObjectTexts();
    }
}

// Prints one label per row, across and then down, without bands or groups. Unlike RunPass it makes
// no page when there are no rows, and it goes through the data once.
void TmrwReport::RunLabels() {
    labelMode_ = true;
    PageCount = 0;
    IsDrawNormal = true;
    IsPageCounted = false;
    const int ppi = pixelsPerInch_;
    const int top = MrwRound(ppi * Page.MarginTop), left = MrwRound(ppi * Page.MarginLeft);
    const int height = MrwRound(ppi * Labels.LabelHeight), width = MrwRound(ppi * Labels.LabelWidth);
    const int gutterDown = MrwRound(ppi * Labels.GutterDown), gutterAcross = MrwRound(ppi * Labels.GutterAcross);
    // A sheet of no rows or columns would never end: it holds one.
    const int down = std::max<int>(1, Labels.NumberDown), across = std::max<int>(1, Labels.NumberAcross);
    Totals.Build(*Data());
    if (OnBeforeReport) OnBeforeReport(*this);
    ParseObjectTexts();
    Totals.Allocate();
    Totals.Reset(1, kMrwTotalLevels);
    WaitCursor wait;
    Data()->DisableControls();
    Data()->First();
    BeginReport();
    for (auto& o : objects_)
        if (auto* label = dynamic_cast<TmpqLabel*>(o.get())) {
            label->MemoStart = -1;
            label->PendingLines.clear();
        }
    while (!DataEof()) {
        BeginPage();
        DeltaPoint.setY(0);
        for (int row = 0; row < down && !DataEof(); ++row) {
            DeltaPoint.setX(0);
            for (int col = 0; col < across && !DataEof(); ++col) {
                if (OnBeforeSection) {
                    OnBeforeSection(*this, 12);
                    ParseObjectTexts();
                }
                Totals.Accumulate(*Data(), TotalLevel);
                labelBottom_ = DeltaPoint.y() + top + height;
                TMrwShapeItem outline;
                // Each label is the first one shifted by DeltaPoint. With left 24, width 252 and
                // gutter 12, the second column has a shift of 264 and runs from 288 to 540.
                outline.ShapeLeft = qint16(left + DeltaPoint.x());
                outline.ShapeTop = qint16(top + DeltaPoint.y());
                outline.ShapeRight = qint16(left + width + DeltaPoint.x());
                outline.ShapeBottom = qint16(top + height + DeltaPoint.y());
                outline.ShapeType = 'L';
                outline.BrushColor = kColorWhite;
                outline.BrushStyle = 1;
                outline.PenColor = kColorRed;
                outline.PenMode = 4;
                outline.PenStyle = 0;
                outline.PenWidth = 1;
                SaveItem(outline.ToRecord());
                // Every object is drawn on every label; the band it lies in plays no part here.
                for (auto& o : objects_)
                    DrawObject(*o);
                // The row moves on before the after-section handler, which therefore sees the next
                // label's row.
                Data()->Next();
                if (OnAfterSection) {
                    OnAfterSection(*this, 12);
                    ParseObjectTexts();
                }
                DeltaPoint.rx() += width + gutterAcross;
            }
            DeltaPoint.ry() += height + gutterDown;
        }
        FinishPage();
    }
    FinishReport();
    Data()->First();
    Data()->EnableControls();
    Preview->SetStatusMode(mrwStatusNone);
    if (OnAfterReport) OnAfterReport(*this);
    labelMode_ = false;
}
