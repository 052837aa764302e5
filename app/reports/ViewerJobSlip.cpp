/*
 * Drives the job slip reports through the viewer and hands the slip's mail to the mail form. Open
 * comes first: it fills in the data model's tables, sets the local's label and keeps the viewer
 * for the calls that follow. Filters and texts go to the report at once, while shown and hidden
 * components are only noted and take effect just before output. After a failed Open the later
 * calls do nothing or return false.
 */
#include "app/reports/ViewerJobSlip.h"

#include "comms/forms/SendEmailRoutines.h"
#include "platform/data/DatabaseError.h"
#include "querywriter/model/DataModel.h"
#include "querywriter/model/QueryStep.h"
#include "querywriter/preview/MrwRounding.h"
#include "querywriter/viewer/MarlViewer.h"
#include "shell/mainwindow/CustMAIN.h"
#include "framework/forms/ShellServices.h"

// Looks at the tables of the report's first query only. A report without a query, or with a data
// model of another type, is left as it is.
void AddMissingReportTables(TmrwReport& report) {
    auto* model = dynamic_cast<TmpqDataModel*>(report.DataModel);
    if (!model || report.GetQueryCount() == 0)
        return;
    TmpqQuery& step = *report.Query(0);
    for (int i = 0; i < step.GetTableCount(); ++i) {
        auto* table = dynamic_cast<TmpqQueryTable*>(step.Table(i));
        // A table already tied to the model is skipped, so a second run adds nothing for it.
        if (!table || table->IsDeleted || table->ModelTable())
            continue;
        // The model's error display is off only for this one addition, then gets its former value
        // back.
        const bool show = model->ShowError;
        model->ShowError = false;
        model->AddTableWithAlias(report.DatabaseName, table->TableName().toUpper(), table->TableName(), false);
        model->ShowError = show;
    }
}

TViewerJobSlipReports::TViewerJobSlipReports(TViewerSource viewer, TLocalLabelSource localLabel)
    : viewer_(std::move(viewer)), localLabel_(std::move(localLabel)) {
    // Without a main window the text is empty, and Open then leaves the report's own label alone.
    if (!localLabel_)
        localLabel_ = [] {
            auto* main = dynamic_cast<TCustomMainForm*>(ShellServices().MainForm());
            return main ? QStringLiteral("Local Union: ") + main->LocalNumber : QString();
        };
}

bool TViewerJobSlipReports::Open(const QString& fileName, const QString& printerJob) {
    TMarlViewerForm& viewer = viewer_();
    // Forgotten before the new report is tried, so a failed opening leaves no earlier report to
    // act on, and one slip's hidden components do not carry over to the next.
    open_ = nullptr;
    hidden_.clear();
    shown_.clear();
    if (!viewer.OpenMarloxReport(fileName, printerJob, false, false))
        return false;
    AddMissingReportTables(viewer.mrwReport1);
    const QString local = localLabel_();
    if (!local.isEmpty())
        viewer.EditReportLabel(QStringLiteral("LocalLabel"), local);
    open_ = &viewer;
    return true;
}

bool TViewerJobSlipReports::HasComponent(const QString& name) {
    if (!open_)
        return false;
    TmrwReport& report = open_->mrwReport1;
    const bool show = report.ShowError;
    // A missing name is an ordinary answer here, so the report's error display is held back during
    // the lookup.
    report.ShowError = false;
    const int index = report.GetObjectNameIndex(name);
    report.ShowError = show;
    return index >= 0 && dynamic_cast<TmpqLabel*>(report.Object(index));
}

void TViewerJobSlipReports::ShowComponent(const QString& name, bool visible) {
    // Only notes the wish, under the name in capitals. A name is in one set at a time and the last
    // call wins. Open empties both sets, so this has to be called after it.
    const QString key = name.toUpper();
    (visible ? shown_ : hidden_).insert(key);
    (visible ? hidden_ : shown_).remove(key);
}

void TViewerJobSlipReports::SetLabel(const QString& name, const QString& text) {
    // Covers both no open report and an unknown name, and proves the object is a label, which the
    // static cast below relies on.
    if (!HasComponent(name))
        return;
    TmrwReport& report = open_->mrwReport1;
    auto* label = static_cast<TmpqLabel*>(report.Object(report.GetObjectNameIndex(name)));
    if (auto* memo = dynamic_cast<TmpqMemo*>(label))
        memo->Memo = QStringList{text};
    else
        label->Caption = text;
}

void TViewerJobSlipReports::ApplyShownComponents() {
    if (!open_ || hidden_.isEmpty())
        return;
    TmrwReport& report = open_->mrwReport1;
    // The bands as the run lays them out: each object belongs to the first band that holds it whole.
    int upper = MrwRound(report.PixelsPerInch() * report.Page.MarginTop);
    // A band runs from the previous active section's Position to its own. With 96 pixels per inch,
    // a top margin of 0.5 and Positions 100 and 250, the bands are 48 to 100 and 100 to 250.
    // Inactive sections take no room.
    std::vector<std::pair<int, int>> bands;  // slot, upper edge
    for (int slot = 0; slot < report.SectionCount(); ++slot) {
        TmpqSection& section = *report.Section(slot);
        if (!section.IsActive)
            continue;
        bands.emplace_back(slot, upper);
        upper = section.Position;
    }
    QSet<int> withHidden, withShown;
    for (int i = 0; i < report.ObjectCount(); ++i) {
        TmpqObject& object = *report.Object(i);
        const QString key = object.Name.toUpper();
        const bool hidden = hidden_.contains(key), shown = shown_.contains(key);
        if (!hidden && !shown)
            continue;
        // An object with Top 60 and Height 30 ends at 90 and falls in the band 48 to 100. One that
        // crosses an edge belongs to no band: its text is still cleared, but it suppresses no
        // band.
        for (const auto& [slot, top] : bands)
            if (object.Top >= top && object.Top + object.Height <= report.Section(slot)->Position) {
                (hidden ? withHidden : withShown).insert(slot);
                break;
            }
        if (!hidden)
            continue;
        if (auto* memo = dynamic_cast<TmpqMemo*>(&object))
            memo->Memo.clear();
        else if (auto* label = dynamic_cast<TmpqLabel*>(&object))
            label->Caption.clear();
    }
    // Decided after all objects are sorted, since one shown component keeps its band. Objects
    // never named to ShowComponent do not count, and go with the band.
    for (int slot : withHidden)
        if (!withShown.contains(slot))
            report.Section(slot)->IsPrinted = false;
}

void TViewerJobSlipReports::SetFilter(const QString& field, const QString& value, bool notEqual) {
    if (open_)
        open_->SetMarloxFilter(field, 1, notEqual ? mrwIsNotEqual : mrwIsEqual, value, QString(), false);
}

void TViewerJobSlipReports::DeleteFilter(const QString& field) {
    if (open_)
        open_->DeleteMarloxFilter(field);
}

void TViewerJobSlipReports::PreviewOrPrint(bool toScreen) {
    // Has to precede the output, as the hidden components are still untouched in the report until
    // now.
    ApplyShownComponents();
    if (open_)
        open_->DisplayOrPrintMarloxReport(toScreen, false, true, true, false, false, false);
}

bool TViewerJobSlipReports::PrintToPdf(const QString& fileName) {
    if (!open_)
        return false;
    ApplyShownComponents();
    // Nobody is there to answer the report's own questions.
    open_->mrwReport1.DisplayParams = false;
    return !open_->PrintMarloxReportToPDF(fileName, true).isEmpty();
}

void TCommsJobSlipMailer::Send(const QString& to, const QString& cc, const QString& bcc, const QString& subject,
                               const QString& body, const QStringList& attachments) {
    // The form's routine takes the copies after the body, not after the recipient as here.
    SendEmailThroughForm(to, QString(), subject, body, cc, bcc, attachments, false, false, QString(), QString(), false, -1);
}
