#include "reports/labels/LabelRun.h"

#include "db/access/NoBDEDataSets.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "querywriter/report/Report.h"
#include "querywriter/report/ReportObjects.h"

#include <QRegularExpression>
#include <memory>
#include <vector>

namespace {

// The label band of the report engine's label mode.
constexpr int kLabelBand = 12;

struct TRunState {
    TLabelRun run;
    int positions = 0;   // label positions done on the run so far
    int printed = 0;     // times the current record has printed
    int needed = 1;      // times the current record prints
    bool blank = false;  // the position being drawn is left blank
    TBookmark record;
    // The texts of the label and memo objects as the file has them.
    std::vector<std::pair<TmpqLabel*, QStringList>> texts;
};

QStringList TextOf(TmpqLabel& label) {
    if (auto* memo = dynamic_cast<TmpqMemo*>(&label))
        return memo->Memo;
    return {label.Caption};
}

void SetText(TmpqLabel& label, const QStringList& text) {
    if (auto* memo = dynamic_cast<TmpqMemo*>(&label))
        memo->Memo = text;
    else
        label.Caption = text.value(0);
}

// The text with each [name] the rows have no column for taken out.
QStringList WithoutMissingFields(const QStringList& lines, const TDataSet& rows) {
    static const QRegularExpression reference(QStringLiteral("\\[([^\\[\\]]*)\\]"));
    QStringList out;
    for (QString line : lines) {
        QString kept;
        qsizetype from = 0;
        for (auto it = reference.globalMatch(line); it.hasNext();) {
            const auto match = it.next();
            kept += line.mid(from, match.capturedStart() - from);
            if (rows.FindField(match.captured(1).trimmed()))
                kept += match.captured(0);
            from = match.capturedEnd();
        }
        out << kept + line.mid(from);
    }
    return out;
}

// The record the labels start with: the only one to print, else the first.
void Home(TDataSet& rows, const TLabelRun& run) {
    if (run.OnlyRecord > 0)
        rows.SetRecNo(run.OnlyRecord);
    else
        rows.First();
}

int Quantity(const TDataSet& rows) {
    const TField* field = rows.FindField(QStringLiteral("Literature_Quantity"));
    if (!field || field->IsNull())
        return 1;
    return std::max(1, field->AsInteger());
}

}  // namespace

std::function<void()> InstallLabelRun(TmrwReport& report, const TLabelRun& run) {
    auto state = std::make_shared<TRunState>();
    state->run = run;
    const auto beforeReport = report.OnBeforeReport;
    const auto beforeSection = report.OnBeforeSection;
    const auto afterSection = report.OnAfterSection;

    report.OnBeforeReport = [state, beforeReport](TmrwReport& r) {
        if (beforeReport)
            beforeReport(r);
        state->positions = state->printed = 0;
        state->blank = false;
        if (!r.DataQuery)
            return;
        // The label's references name the columns of the rows themselves.
        for (int i = 0; i < r.DataQuery->FieldCount(); ++i)
            r.DataQuery->Fields()[i]->SetDisplayLabel(r.DataQuery->Fields()[i]->FieldName());
        if (state->texts.empty())
            for (int i = 0; i < r.ObjectCount(); ++i)
                if (auto* label = dynamic_cast<TmpqLabel*>(r.Object(i)))
                    state->texts.emplace_back(label, TextOf(*label));
        for (auto& [label, text] : state->texts)
            SetText(*label, WithoutMissingFields(text, *r.DataQuery));
    };
    report.OnBeforeSection = [state, beforeSection](TmrwReport& r, int slot) {
        if (beforeSection)
            beforeSection(r, slot);
        if (slot != kLabelBand || !r.DataQuery)
            return;
        const bool blank = state->positions + 1 < state->run.StartAt;
        if (blank != state->blank) {
            for (auto& [label, text] : state->texts)
                SetText(*label, blank ? QStringList{QString()} : WithoutMissingFields(text, *r.DataQuery));
            state->blank = blank;
        }
        if (!blank && state->printed == 0 && state->run.OnlyRecord > 0 && state->positions + 1 == std::max(1, state->run.StartAt))
            Home(*r.DataQuery, state->run);
        if (!blank && state->printed == 0) {
            state->needed = std::max(1, state->run.Repeat) * (state->run.UseQuantity ? Quantity(*r.DataQuery) : 1);
            state->record = r.DataQuery->GetBookmark();
        }
    };
    report.OnAfterSection = [state, afterSection](TmrwReport& r, int slot) {
        if (afterSection)
            afterSection(r, slot);
        if (slot != kLabelBand || !r.DataQuery)
            return;
        ++state->positions;
        if (state->blank) {
            // A blank position leaves the first record for the next one.
            Home(*r.DataQuery, state->run);
            return;
        }
        if (++state->printed < state->needed) {
            r.DataQuery->GotoBookmark(state->record);
            return;
        }
        state->printed = 0;
        if (state->run.OnlyRecord > 0) {
            // One record only: the rows end with it.
            r.DataQuery->Last();
            r.DataQuery->Next();
        }
    };
    return [state, &report, beforeReport, beforeSection, afterSection] {
        report.OnBeforeReport = beforeReport;
        report.OnBeforeSection = beforeSection;
        report.OnAfterSection = afterSection;
        for (auto& [label, text] : state->texts)
            SetText(*label, text);
    };
}
