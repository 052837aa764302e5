// The report document: its objects, names and copying.
#include "querywriter/report/Report.h"

#include "querywriter/preview/MrwPageRecords.h"
#include "querywriter/report/ReportPipelineRun.h"
#include "querywriter/report/ReportRegistrations.h"
#include "querywriter/vocabulary/MessageBoxes.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace {

void ErrorBox(const QString& message) { MessageDlgOnTop(message, mtError, TMsgDlgButtons(mbOK)); }

template <class T>
T* Placed(std::vector<std::unique_ptr<TmpqObject>>& list, TmrwReport* parent, std::unique_ptr<T> object, const QString& name,
          int left, int top, int height, int width) {
    object->Parent = parent;
    object->Name = name;
    object->Left = left;
    object->Top = top;
    object->Height = height;
    object->Width = width;
    T* raw = object.get();
    list.push_back(std::move(object));
    return raw;
}

}  // namespace

QString AskImageFile() {
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Select Image"));
    dialog.setNameFilters({QStringLiteral("Bitmap Images (*.BMP)"), QStringLiteral("All Files (*.*)")});
    dialog.setDefaultSuffix(QStringLiteral("BMP"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

TmrwReport::TmrwReport() : page_(std::make_unique<TMrwPageRecord>()) {
    RegisterReportClasses();
    IsReport = true;
    MaxGroupSection = 1;
    pixelsPerInch_ = kMrwLayoutPixelsPerInch;
    PresetSections();
    ClearSections(false);
}

TmrwReport::~TmrwReport() = default;

void TmrwReport::ClearObjects() { objects_.clear(); }

int TmrwReport::AddLabel(const QString& name, const QString& caption, int left, int top, int height, int width) {
    Placed(objects_, this, std::make_unique<TmpqLabel>(), name, left, top, height, width)->Caption = caption;
    return ObjectCount() - 1;
}

int TmrwReport::AddMemo(const QString& name, const QStringList& lines, int left, int top, int height, int width) {
    Placed(objects_, this, std::make_unique<TmpqMemo>(), name, left, top, height, width)->Memo = lines;
    return ObjectCount() - 1;
}

int TmrwReport::AddRectangle(const QString& name, int left, int top, int height, int width) {
    Placed(objects_, this, std::make_unique<TmpqShape>(), name, left, top, height, width);
    return ObjectCount() - 1;
}

int TmrwReport::AddCircle(const QString& name, int left, int top, int height, int width) {
    Placed(objects_, this, std::make_unique<TmpqShape>(), name, left, top, height, width)->ObjectType = mpqObjectCircle;
    return ObjectCount() - 1;
}

int TmrwReport::AddLine(const QString& name, int left, int top, int height, int width) {
    Placed(objects_, this, std::make_unique<TmpqShape>(), name, left, top, height, width)->ObjectType =
        height > width ? mpqObjectVertLine : mpqObjectHorzLine;
    return ObjectCount() - 1;
}

int TmrwReport::AddImage(const QString& name, const QString& fileName, int left, int top, int height, int width) {
    QString file = fileName;
    if (file.trimmed().isEmpty()) {
        file = ChooseImageFile ? ChooseImageFile() : AskImageFile();
        if (file.isEmpty())
            return -1;
    }
    if (file != u"<none>" && !QFileInfo::exists(file)) {
        const QString bare = QFileInfo(file).fileName();
        if (!QFileInfo::exists(bare)) {
            ErrorBox(QStringLiteral("Error: Cannot find ") + file + u'.');
            return -1;
        }
        file = bare;
    }
    Placed(objects_, this, std::make_unique<TmpqImage>(), name, left, top, height, width)->SetFileName(file);
    return ObjectCount() - 1;
}

int TmrwReport::AddImageFromStream(const QString& name, const QImage* picture, int left, int top, int height, int width) {
    if (!picture)
        return -1;
    Placed(objects_, this, std::make_unique<TmpqImage>(), name, left, top, height, width)->Image = picture->copy();
    return ObjectCount() - 1;
}

TmpqObject* TmrwReport::Object(int index) const {
    return index >= 0 && index < ObjectCount() ? objects_[size_t(index)].get() : nullptr;
}

int TmrwReport::GetObjectNameIndex(const QString& name) const {
    for (int i = 0; i < ObjectCount(); ++i)
        if (objects_[size_t(i)]->Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    if (ShowError)
        throw EmpqError(QStringLiteral("Error: Object Name [") + name + QStringLiteral("] does not exist"));
    return -1;
}

namespace {
template <class T>
T* ByName(const TmrwReport& report, const QString& name, const char* word) {
    const int index = report.GetObjectNameIndex(name);
    if (index < 0)
        return nullptr;
    if (T* object = dynamic_cast<T*>(report.Object(index)))
        return object;
    throw EmpqError(QStringLiteral("Error: Object Name [") + name + QStringLiteral("] is not a ") + QLatin1String(word) +
                    QStringLiteral(" object"));
}
}  // namespace

TmpqLabel* TmrwReport::LabelByName(const QString& name) const { return ByName<TmpqLabel>(*this, name, "Label"); }
TmpqMemo* TmrwReport::MemoByName(const QString& name) const { return ByName<TmpqMemo>(*this, name, "Memo"); }
TmpqShape* TmrwReport::ShapeByName(const QString& name) const { return ByName<TmpqShape>(*this, name, "Shape"); }
TmpqImage* TmrwReport::ImageByName(const QString& name) const { return ByName<TmpqImage>(*this, name, "Image"); }

void TmrwReport::Assign(TmpqPowerQuery& source) {
    TmpqPowerQuery::Assign(source);
    auto* report = dynamic_cast<TmrwReport*>(&source);
    if (!report)
        return;
    Labels = report->Labels;
    FilterDisplayList = report->FilterDisplayList;
    pipelines_ = report->pipelines_;
    DocumentName = report->DocumentName;
    run_.reset();
    ClearSections(false);
    if (!report->Labels.Active)
        for (int slot = 0; slot < kMrwSectionCount; ++slot)
            if (report->sections_[size_t(slot)]->IsActive)
                sections_[size_t(slot)]->Assign(report->sections_[size_t(slot)].get());
    ClearObjects();
    for (const auto& object : report->objects_) {
        const TmpqObject& o = *object;
        int index = -1;
        switch (o.ObjectType) {
        case mpqObjectLabel: index = AddLabel(o.Name, QString(), o.Left, o.Top, o.Height, o.Width); break;
        case mpqObjectMemo: index = AddMemo(o.Name, QStringList(), o.Left, o.Top, o.Height, o.Width); break;
        case mpqObjectRectangle: case mpqObjectCircle: case mpqObjectHorzLine: case mpqObjectVertLine:
            index = AddRectangle(o.Name, o.Left, o.Top, o.Height, o.Width);
            break;
        case mpqObjectImage: index = AddImage(o.Name, QStringLiteral("<none>"), o.Left, o.Top, o.Height, o.Width); break;
        default: break;  // rich memos and barcodes have no class
        }
        if (index >= 0)
            objects_[size_t(index)]->Assign(o);
    }
}

bool TmrwReport::FileNew() { return TmpqPowerQuery::FileNew(); }
