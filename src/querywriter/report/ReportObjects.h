#pragma once
// The layout objects of a report (labels, memos, shapes, images) and its bands (sections), with
// their stored properties. Positions and sizes are layout pixels at 96 per inch.
#include "querywriter/QuerywriterExport.h"
#include "querywriter/report/ReportGraphics.h"
#include "querywriter/schema/PersistentObject.h"
#include "querywriter/templates/TemplateToken.h"
#include "querywriter/vocabulary/mpqTypes.h"

#include <QImage>
#include <QStringList>
#include <vector>

class TmrwReport;

class OSTRIVO_QUERYWRITER_EXPORT TmpqObject : public TmpqPersistent {
public:
    explicit TmpqObject(TmpqObjectType type = mpqObjectLabel) : ObjectType(type) {}
    TmrwReport* Parent = nullptr;
    QString Name;
    int Tag = 0;
    TmpqObjectType ObjectType;
    int Top = 0, Left = 0, Height = 20, Width = 60;
    // The band the object prints with during a run; -1 when none.
    int SectionIndex = -1;
    // The resolution of the file being read (font heights are pixels at it).
    int ReadPixelsPerInch = 96;

    virtual void Assign(const TmpqObject& source);
    void WriteProperties(TTextWriter& writer) const override;
    bool ReadProperty(const TTextProperty& property) override;
};

class OSTRIVO_QUERYWRITER_EXPORT TmpqLabel : public TmpqObject {
public:
    TmpqLabel() : TmpqObject(mpqObjectLabel) {}
    QString ClassName() const override { return QStringLiteral("TmpqLabel"); }
    TAlignment Alignment = taLeftJustify;
    QString Caption;
    quint32 Color = kColorWhite;
    TmpqFont Font;
    // Run-time: the parsed text, the valid count, and the first line still to print (-1 none).
    std::vector<TMrwToken> Tokens;
    quint16 TokenCount = 0;
    int MemoStart = -1;
    // The evaluated lines of a memo cut at a page end, continued from MemoStart on the next page.
    QStringList PendingLines;

    void Assign(const TmpqObject& source) override;
    void WriteProperties(TTextWriter& writer) const override;
    bool ReadProperty(const TTextProperty& property) override;

protected:
    explicit TmpqLabel(TmpqObjectType type) : TmpqObject(type) {}
};

class OSTRIVO_QUERYWRITER_EXPORT TmpqMemo : public TmpqLabel {
public:
    TmpqMemo() : TmpqLabel(mpqObjectMemo) {}
    QString ClassName() const override { return QStringLiteral("TmpqMemo"); }
    QStringList Memo{QString()};
    // The lines joined with the memo's (empty) line separator.
    QString GetText() const { return Memo.join(QString()); }

    void Assign(const TmpqObject& source) override;
    void WriteProperties(TTextWriter& writer) const override;
    bool ReadProperty(const TTextProperty& property) override;
};

class OSTRIVO_QUERYWRITER_EXPORT TmpqShape : public TmpqObject {
public:
    TmpqShape() : TmpqObject(mpqObjectRectangle) {}
    QString ClassName() const override { return QStringLiteral("TmpqShape"); }
    TmpqPen Pen;
    TmpqBrush Brush;

    void Assign(const TmpqObject& source) override;
    void WriteProperties(TTextWriter& writer) const override;
    bool ReadProperty(const TTextProperty& property) override;
};

class OSTRIVO_QUERYWRITER_EXPORT TmpqImage : public TmpqObject {
public:
    TmpqImage() : TmpqObject(mpqObjectImage) {}
    QString ClassName() const override { return QStringLiteral("TmpqImage"); }
    QImage Image;
    const QString& FileName() const { return fileName_; }
    // A new name other than "<none>" loads the picture; on success the object takes its size, else the
    // error box shows why and nothing changes.
    void SetFileName(const QString& fileName);

    void Assign(const TmpqObject& source) override;
    void WriteProperties(TTextWriter& writer) const override;
    bool ReadProperty(const TTextProperty& property) override;

private:
    QString fileName_;
};

class OSTRIVO_QUERYWRITER_EXPORT TmpqSection : public TmpqPersistent {
public:
    QString ClassName() const override { return QStringLiteral("TmpqSection"); }
    TmrwReport* Parent = nullptr;
    int Tag = 0;
    int Position = 0;  // lower edge, layout pixels
    TmpqSectionType SectionType = mpqReport;
    TmpqSectionMode SectionMode = mpqHeader;
    int SectionIndex = -1;
    QString GroupField;
    bool StartPage = false, StartNumber = false, IsPrinted = true, RepeatGroupHeader = false;
    quint8 PrintedOnce = 0;
    // Run-time.
    int GroupIndex = -1;
    QString GroupValue;
    bool IsActive = true;
    int RecordNo = -1;
    bool IsStartPending = false;
    bool HasControls = false;
    int Height = 0;

    // Copies the settings (not the slot, type or mode).
    void Assign(const TmpqSection* source);
    void WriteProperties(TTextWriter& writer) const override;
    bool ReadProperty(const TTextProperty& property) override;
};

// A named data set ("pipeline") of a report, as its file declares it: the one without a master drives
// the bands in place of the query; one with a master is positioned, for every row of the master, on
// its first row whose DetailField holds the master's MasterField. The data sets themselves are handed
// to the report by name before it runs.
class OSTRIVO_QUERYWRITER_EXPORT TmrwPipeline : public TmpqPersistent {
public:
    QString ClassName() const override { return QStringLiteral("TmrwPipeline"); }
    QString PipelineName;
    QString MasterPipeline;
    QString MasterField;
    QString DetailField;

    void WriteProperties(TTextWriter& writer) const override;
    bool ReadProperty(const TTextProperty& property) override;
};

// The stored names of the object types ("mpqObjectRectangle").
OSTRIVO_QUERYWRITER_EXPORT QString ObjectTypeName(TmpqObjectType type);
