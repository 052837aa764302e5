#pragma once
// The banded report document: a query document with 29 band slots (report, page, group and detail
// headers and footers) and the layout objects placed on them. It saves as ".mrw" and runs into the
// pages of its preview (ReportRun.cpp), whose labels and memos are templates (templates/).
#include "querywriter/QuerywriterExport.h"
#include "querywriter/report/ReportObjects.h"
#include "querywriter/sql/PowerQuery.h"
#include "querywriter/templates/ReportTotals.h"

#include <QPoint>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TmrwPreview;
class TField;
struct TMrwPageRecord;

inline constexpr int kMrwSectionCount = 29;
// Layout pixels per inch: files are written at it, other resolutions are converted on reading.
inline constexpr int kMrwLayoutPixelsPerInch = 96;
// A group value that matches no row ("not yet printed").
OSTRIVO_QUERYWRITER_EXPORT const QString& NoGroupValue();

// The open-file question for a picture ("Select Image", bitmaps or all files, the file must exist);
// empty when cancelled.
OSTRIVO_QUERYWRITER_EXPORT QString AskImageFile();

// The partner slot of a band slot: 0 and 27, 1 and 28, n and 28 - n for groups; -1 for details.
OSTRIVO_QUERYWRITER_EXPORT int PartnerSection(int slot);

class OSTRIVO_QUERYWRITER_EXPORT TmrwReport : public TmpqPowerQuery {
public:
    TmrwReport();
    ~TmrwReport() override;
    QString DocumentClassName() const override { return QStringLiteral("TmrwReport"); }

    TmrwPreview* Preview = nullptr;
    std::function<void(TmrwReport&)> OnBeforeReport, OnAfterReport, OnBeforePage, OnAfterPage;
    std::function<void(TmrwReport&, int slot)> OnBeforeSection, OnAfterSection;
    int PixelsPerInch() const { return pixelsPerInch_; }

    // --- sections
    void ClearSections(bool defaults);
    // Activates a slot and returns it; -1 after the error box said why.
    int AddSection(TmpqSectionType type, TmpqSectionMode mode, quint16 height, const QString& groupField);
    bool RemoveSection(TmpqSectionType, TmpqSectionMode, const QString&) { return false; }
    bool IsSection(int index, TmpqSectionType type, TmpqSectionMode mode, const QString& groupField) const;
    TmpqSection* Section(int index) const;
    int SectionCount() const { return kMrwSectionCount; }

    // --- objects
    void ClearObjects();
    int AddLabel(const QString& name, const QString& caption, int left, int top, int height, int width);
    int AddMemo(const QString& name, const QStringList& lines, int left, int top, int height, int width);
    int AddRectangle(const QString& name, int left, int top, int height, int width);
    int AddCircle(const QString& name, int left, int top, int height, int width);
    int AddLine(const QString& name, int left, int top, int height, int width);
    // A blank file name asks for one (through ChooseImageFile); "<none>" makes an empty image.
    int AddImage(const QString& name, const QString& fileName, int left, int top, int height, int width);
    int AddImageFromStream(const QString& name, const QImage* picture, int left, int top, int height, int width);
    bool RemoveObject(const QString&) { return false; }
    TmpqObject* Object(int index) const;
    int ObjectCount() const { return int(objects_.size()); }
    int GetObjectNameIndex(const QString& name) const;
    TmpqLabel* LabelByName(const QString& name) const;
    TmpqMemo* MemoByName(const QString& name) const;
    TmpqShape* ShapeByName(const QString& name) const;
    TmpqImage* ImageByName(const QString& name) const;
    // The open-file question of AddImage; unset, a file dialog asks. Empty: cancelled.
    std::function<QString()> ChooseImageFile;

    // --- the document
    void Assign(TmpqPowerQuery& source) override;
    bool FileNew() override;
    bool FileOpen(const QString&) override { return false; }
    bool FileSave() override { return false; }
    bool LoadFromFile(const QString& fileName) override;
    bool OpenFileItems(const QString& fileName) override;

    // --- named data sets ("pipelines")
    // The report's pipeline entries, read from and written to its file.
    std::vector<TmrwPipeline>& Pipelines() { return pipelines_; }
    const std::vector<TmrwPipeline>& Pipelines() const { return pipelines_; }
    // The data set a caller hands over under a pipeline's name for the next runs (not owned; null
    // takes it back). Loading a file takes every one back.
    void SetPipeline(const QString& name, TDataSet* data);
    TDataSet* PipelineData(const QString& name) const;
    void ClearPipelineData();
    // The rows the bands walk: the driving pipeline's data set once a run has found it, else the data
    // query. Texts read the driving data set's fields as "[Field]" or "[Pipeline.Field]" and a
    // detail pipeline's as "[Pipeline.Field]" (empty where the master row has no detail row).
    TDataSet* Data() const;
    // The print job's document name (empty: the printer's default).
    QString DocumentName;

    // --- the run
    bool Execute(const QString& fileName = QString()) override;
    bool PrintReport(bool showDialog, int firstPage, int lastPage) override;
    bool ExportReport(const QString& fileName, const QString& password) override;
    void BeginReport();
    void BeginPage();
    void FinishPage();
    void FinishReport();
    void PrintPendingMemos();

    int PageNo = 0, ActualPageNo = 0, PageCount = 0;
    int PagePoint = 0, FooterStart = 0;
    QPoint DeltaPoint;
    bool IsNewPage = false, IsPageEnd = false, IsNewFont = false, IsPageCount = false, IsPageCounted = false,
         IsDrawNormal = true;
    int PendingGroupFooter = -1;
    int MaxGroupSection = 1;

    // --- templates
    // The first data-query column whose display label is `label` (ignoring case), -1 when none.
    int FieldIndex(const QString& label) const;
    void ParseObjectTexts();
    // The output lines of a label or memo for the current row; true when they are word-wrapped.
    bool EvaluateTokens(TmpqLabel& object, QStringList& output);
    QString ReadValue(TMrwParseToken token, int field);
    TMrwTotals Totals;
    quint8 TotalLevel = 1, DisplayLevel = 1;

protected:
    void WriteDocumentProperties(TTextWriter& writer) const override;
    void WriteDocumentChildren(TTextWriter& writer) const override;
    // Value positions, then filter positions.
    void RepairReadQuery(TmpqQuery& step) override;

private:
    void PresetSections();
    void ReadReportParts(const TTextObject& block);
    bool Validate();
    bool Prepare();
    void RunLabels();
    void RunPass(int recordCount);
    void PrintSection(int slot, int record);
    void DrawObject(TmpqObject& object);
    void DrawText(TmpqLabel& object);
    void DrawPicture(TField& field, TmpqObject& object);
    void WriteTextLines(TmpqLabel& object, const QStringList& lines, int first);
    // One text line as a label item at the object's box placed at (left, top).
    void WriteLine(const TmpqLabel& object, const QString& line, int left, int top, std::uint8_t lineWrap);
    void WriteFont(const TmpqFont& font);
    void SaveItem(const struct TMrwItemRecord& item);
    void Progress(int done, int total);
    bool GroupChanged(int headerSlot);
    bool AnyStartPending() const;
    QString FieldText(int field) const;
    bool DataEof() const;
    // The driving and detail data sets of the pipeline entries; false after the error box said what
    // is missing. No entries: the query drives.
    bool PreparePipelines();
    // The field of a template column (driving data set's, or a detail's positioned on the current
    // master row); null when there is none or the detail has no row for it.
    TField* ColumnField(int column) const;
    // A "[Pipeline.Field]" column; -1 when the report has no such pipeline or field.
    int PipelineColumn(const QString& label) const;

    std::vector<std::unique_ptr<TmpqObject>> objects_;
    std::vector<std::unique_ptr<TmpqSection>> sections_;
    int pixelsPerInch_ = kMrwLayoutPixelsPerInch;
    QStringList input_{QString()};
    TmpqFont lastFont_;
    bool lastFontWritten_ = false;
    int itemCount_ = 0;
    int dynamicHeight_ = 0, sectionHeight_ = 0, sectionPosition_ = 0;
    bool labelMode_ = false;
    bool pendingMemos_ = false;
    bool retryingFooter_ = false;
    bool detailOnPage_ = false;
    int labelBottom_ = 0;
    int lastProgress_ = -1;
    int extraPages_ = 0;
    std::unique_ptr<TMrwPageRecord> page_;
    std::vector<TmrwPipeline> pipelines_;
    std::vector<std::pair<QString, TDataSet*>> pipelineData_;
    struct PipelineRun;
    std::unique_ptr<PipelineRun> run_;
};
