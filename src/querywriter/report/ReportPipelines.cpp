// The named data sets of a report: the driving one walked in place of the query, and the details
// positioned on each master row through an index of their keys made when the run starts.
#include "db/access/NoBDEDataSets.h"
#include "platform/data/DataSet.h"
#include "platform/data/Field.h"
#include "querywriter/report/ReportPipelineRun.h"
#include "querywriter/vocabulary/MessageBoxes.h"

namespace {

void ErrorBox(const QString& message) { MessageDlgOnTop(message, mtError, TMsgDlgButtons(mbOK)); }

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

// Names match without regard to case, so giving "orders" replaces "Orders". A null data set just
// removes the entry. The prepared run is dropped because it holds pointers into the data sets it
// was built from.
void TmrwReport::SetPipeline(const QString& name, TDataSet* data) {
    for (auto it = pipelineData_.begin(); it != pipelineData_.end(); ++it)
        if (SameText(it->first, name)) {
            pipelineData_.erase(it);
            break;
        }
    if (data)
        pipelineData_.emplace_back(name, data);
    run_.reset();
}

TDataSet* TmrwReport::PipelineData(const QString& name) const {
    for (const auto& [key, data] : pipelineData_)
        if (SameText(key, name))
            return data;
    return nullptr;
}

void TmrwReport::ClearPipelineData() {
    pipelineData_.clear();
    run_.reset();
}

// The one place that decides which rows a run walks: the driving pipeline of a prepared run, else
// the query.
TDataSet* TmrwReport::Data() const {
    if (run_ && run_->driving)
        return run_->driving;
    return DataQuery;
}

bool TmrwReport::PreparePipelines() {
    // Dropped first, so that a failed preparation leaves no run behind and Data() falls back to
    // the query.
    run_.reset();
    if (pipelines_.empty())
        return true;
    auto run = std::make_unique<PipelineRun>();
    // The driving pipeline is looked for in a pass of its own, because the details below need its
    // name and fields and may be declared before it.
    for (const TmrwPipeline& p : pipelines_)
        if (p.MasterPipeline.trimmed().isEmpty()) {
            if (run->driving) {
                ErrorBox(QStringLiteral("Error: The report has more than one pipeline without a master."));
                return false;
            }
            run->drivingName = p.PipelineName;
            run->driving = PipelineData(p.PipelineName);
            if (!run->driving || !run->driving->Active()) {
                ErrorBox(QStringLiteral("Error: The data of the [") + p.PipelineName +
                         QStringLiteral("] pipeline was not given to the report."));
                return false;
            }
        }
    if (!run->driving) {
        ErrorBox(QStringLiteral("Error: The report's pipelines have no master."));
        return false;
    }
    for (const TmrwPipeline& p : pipelines_) {
        if (p.MasterPipeline.trimmed().isEmpty())
            continue;
        const QString where = QStringLiteral("] of the [") + p.PipelineName + QStringLiteral("] pipeline ");
        // Details hang directly on the driving pipeline: a detail of a detail is refused here.
        if (!SameText(p.MasterPipeline, run->drivingName)) {
            ErrorBox(QStringLiteral("Error: The master [") + p.MasterPipeline + where +
                     QStringLiteral("is not the pipeline the report runs on."));
            return false;
        }
        PipelineRun::Link link;
        link.name = p.PipelineName;
        link.data = PipelineData(p.PipelineName);
        if (!link.data || !link.data->Active()) {
            ErrorBox(QStringLiteral("Error: The data of the [") + p.PipelineName +
                     QStringLiteral("] pipeline was not given to the report."));
            return false;
        }
        link.masterField = run->driving->FindField(p.MasterField);
        TField* detailField = link.data->FindField(p.DetailField);
        if (!link.masterField || !detailField) {
            // The master's field is reported first when both are missing.
            ErrorBox(QStringLiteral("Error: The field [") + (link.masterField ? p.DetailField : p.MasterField) + where +
                     QStringLiteral("does not exist."));
            return false;
        }
        // One pass over the detail: the first row of each key.
        link.data->DisableControls();
        int recNo = 0;
        // Record numbers count from 1 and the first row of a key wins: keys A, A, B, null, B give
        // A=1 and B=3. Null keys are left out. Keys are compared as text with case, unlike the
        // names of pipelines.
        for (link.data->First(); !link.data->Eof(); link.data->Next()) {
            ++recNo;
            if (!detailField->IsNull() && !link.rows.contains(detailField->AsString()))
                link.rows.insert(detailField->AsString(), recNo);
        }
        link.data->First();
        link.data->EnableControls();
        run->links.push_back(std::move(link));
    }
    // Handed over only when every link is complete, so no other method sees a half-built run.
    run_ = std::move(run);
    return true;
}

// Turns a "pipeline.field" label into a column number. Driving fields keep their own index; detail
// fields are numbered after them in the order they are first asked for. With 5 driving fields, the
// first detail field gets 5, the next 6, and asking for the first again gives 5. Anything not
// found gives -1.
int TmrwReport::PipelineColumn(const QString& label) const {
    if (!run_)
        return -1;
    // The first dot splits the label, so a field name may itself hold dots. A label without a dot,
    // or with nothing before it, is no pipeline column.
    const int dot = label.indexOf(u'.');
    if (dot <= 0)
        return -1;
    const QString pipeline = label.left(dot).trimmed(), fieldName = label.mid(dot + 1).trimmed();
    if (SameText(pipeline, run_->drivingName)) {
        const TField* field = run_->driving->FindField(fieldName);
        return field ? run_->driving->Fields().IndexOf(field) : -1;
    }
    for (int l = 0; l < int(run_->links.size()); ++l) {
        const PipelineRun::Link& link = run_->links[size_t(l)];
        if (!SameText(link.name, pipeline))
            continue;
        TField* field = link.data->FindField(fieldName);
        if (!field)
            return -1;
        const int base = run_->driving->FieldCount();
        for (int c = 0; c < int(run_->columns.size()); ++c)
            if (run_->columns[size_t(c)].field == field)
                return base + c;
        // Columns are only ever appended, since numbers already handed out point into this list.
        run_->columns.push_back({l, field});
        return base + int(run_->columns.size()) - 1;
    }
    return -1;
}

TField* TmrwReport::ColumnField(int column) const {
    TDataSet* data = Data();
    if (!data || column < 0)
        return nullptr;
    // The reverse of PipelineColumn: low numbers are the driving data set's own fields, the rest
    // index run_->columns once the field count is taken off.
    if (column < data->FieldCount())
        return data->Fields()[column];
    if (!run_ || !run_->driving || column - data->FieldCount() >= int(run_->columns.size()))
        return nullptr;
    const PipelineRun::Column& c = run_->columns[size_t(column - data->FieldCount())];
    PipelineRun::Link& link = run_->links[size_t(c.link)];
    const int master = data->RecNo();
    // The detail is moved once for each master row, however many of its columns are asked for.
    // Starting at -2 makes the first request do the lookup.
    if (link.masterRecNo != master) {
        link.masterRecNo = master;
        const auto row = link.masterField->IsNull() ? link.rows.constEnd()
                                                                    : link.rows.constFind(link.masterField->AsString());
        link.found = row != link.rows.constEnd();
        if (link.found)
            link.data->SetRecNo(*row);
    }
    // Null when the master key is null or has no detail row. The detail then still stands on an
    // earlier row, whose values must not be shown for this one.
    return link.found ? c.field : nullptr;
}
