// The texts of labels and memos: parsing every object's template before and during a run, and
// turning the tokens into the lines printed for the current row.
#include "db/access/NoBDEDataSets.h"
#include "platform/data/Field.h"
#include "platform/data/FormatSettings.h"
#include "querywriter/model/Model.h"
#include "querywriter/report/Report.h"
#include "querywriter/templates/TemplateParser.h"
#include "querywriter/templates/WordWrap.h"
#include "querywriter/vocabulary/EnumTexts.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

// The string list's delimited text with "\" between items and a blank as the quote character: an
// item holding a blank, the delimiter or a control character is enclosed in blanks, its blanks doubled.
QString DelimitedText(const QStringList& items) {
    // The items "a b" and "c" become " a  b \c": the first is enclosed and its inner blank
    // doubled, the second stays bare.
    QStringList out;
    for (const QString& item : items) {
        bool quote = item.contains(u'\\');
        for (const QChar c : item)
            quote = quote || c.unicode() <= u' ';
        out << (quote ? u' ' + QString(item).replace(u' ', QStringLiteral("  ")) + u' ' : item);
    }
    return out.join(u'\\');
}

QString FilterLabel(const QStringList& items) {
    QString text = DelimitedText(items);
    // Each delimiter turns into a visible separator: "Qty>5" and "City=Rome" give "Qty>5;
    // City=Rome." An empty list leaves just the full stop.
    text.replace(u'\\', QStringLiteral("; "));
    return (text + u'.').trimmed();
}

QString DateFormatText(const QString& format, const QDateTime& now, bool time) {
    // These formats all mean the default text, and only here does `time` choose between the clock
    // and the calendar part; the patterns below see the full date and time.
    if (format.isEmpty() || format == u"ddddd" || format == u"c")
        return time ? TimeToText(now.time()) : DateToText(now.date());
    if (format == u"t")
        return FormatDateTimePattern(QStringLiteral("h:nn am/pm"), now);
    return FormatDateTimePattern(format, now);
}

TFieldType DesignType(const TField& field) {
    // A nonzero tag overrides the field's own type, so EvaluateTokens can treat a column as memo
    // or graphic whatever the data set reports.
    return field.Tag() != 0 ? TFieldType(field.Tag()) : field.DataType();
}

}  // namespace

int TmrwReport::FieldIndex(const QString& label) const {
    const TDataSet* data = Data();
    if (!data)
        return -1;
    // The first matching label wins when two columns share one. A negative result makes the parser
    // report an invalid field name.
    for (int i = 0; i < data->FieldCount(); ++i)
        if (data->Fields()[i]->DisplayLabel().compare(label, Qt::CaseInsensitive) == 0)
            return i;
    return PipelineColumn(label);
}

void TmrwReport::ParseObjectTexts() {
    // The flag ends up true if at least one parsed text asks for the page count. Totals must have
    // been built before this runs, since Request ignores columns it has no record for, and
    // allocated afterwards.
    IsPageCount = false;
    TMrwParseHooks hooks;
    hooks.fieldIndex = [this](const QString& label) { return FieldIndex(label); };
    hooks.onAggregate = [this](int column, TMrwParseToken token) { Totals.Request(column, token); };
    hooks.onPageCount = [this] { IsPageCount = true; };
    for (auto& object : objects_) {
        auto* label = dynamic_cast<TmpqLabel*>(object.get());
        if (!label)
            continue;
        if (auto* memo = dynamic_cast<TmpqMemo*>(label))
            memo->TokenCount = quint16(ParseTemplate(memo->Memo, memo->Tokens, hooks));
        else {
            // A caption is parsed as a single line, even if it contains line breaks.
            input_ = QStringList{label->Caption};
            label->TokenCount = quint16(ParseTemplate(input_, label->Tokens, hooks));
        }
        label->Tag = 0;
    }
}

QString TmrwReport::FieldText(int field) const {
    const TField* column = ColumnField(field);
    return column ? column->DisplayText() : QString();
}

bool TmrwReport::EvaluateTokens(TmpqLabel& object, QStringList& output) {
    auto* memo = dynamic_cast<TmpqMemo*>(&object);
    // String tokens hold only positions, so this must be the text that was parsed; after a change
    // of caption or memo the texts need parsing again, or the wrong pieces are cut out.
    const QStringList lines = memo ? memo->Memo : QStringList{object.Caption};
    output.clear();
    bool wrapped = memo != nullptr;
    QString current;
    // The vector may hold leftovers of a longer text beyond TokenCount, so its size alone is no
    // guide.
    const int count = std::min<int>(object.TokenCount, int(object.Tokens.size()));
    for (int i = 0; i < count; ++i) {
        const TMrwToken& t = object.Tokens[size_t(i)];
        QString value;
        bool lineEnd = t.LineEnd;
        switch (t.Type) {
        case mrwTokenEmpty: case mrwTokenEndData: case mrwTokenPercent: break;
        case mrwTokenString: value = lines.value(t.Line).mid(t.Start - 1, t.Length); break;
        case mrwTokenField: {
            TField* column = ColumnField(t.Field);
            if (!column)
                break;
            TField& field = *column;
            const TFieldType type = DesignType(field);
            if (type == TFieldType::ftMemo || type == TFieldType::ftBlob) {
                try {
                    // The column's own lines: all but the last are printed as they stand.
                    QStringList parts = field.AsString().split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
                    // With "Note: " already collected, a column value of two lines "a" and "b"
                    // outputs "Note: a" and leaves "b" open for the text that follows. `value`
                    // stays empty because the lines went into `current` directly.
                    current += parts.takeFirst();
                    for (const QString& part : parts) {
                        output << current;
                        current = part;
                    }
                    wrapped = true;
                } catch (const std::exception& e) {
                    // The message replaces what this line had collected so far.
                    current = QStringLiteral("#Error: ") + QString::fromUtf8(e.what());
                }
            } else if (type == TFieldType::ftGraphic) {
                try {
                    // A picture is drawn as a side effect and adds no text to the line.
                    if (IsDrawNormal)
                        DrawPicture(field, object);
                } catch (const std::exception& e) {
                    value = QStringLiteral("#Error: ") + QString::fromUtf8(e.what());
                }
            } else
                value = field.DisplayText();
            break;
        }
        case mrwTokenBeginData: {
            // The block prints if it holds a column that is not null or an aggregate other than
            // PERCENT. Plain text, dates or page numbers alone do not make it print. The parser
            // rejects nested blocks, so the first end token is the matching one.
            bool print = false;
            int end = i + 1;
            for (; end < count && object.Tokens[size_t(end)].Type != mrwTokenEndData; ++end) {
                const TMrwToken& inner = object.Tokens[size_t(end)];
                if (inner.Type == mrwTokenField) {
                    const TField* column = ColumnField(inner.Field);
                    if (column && !column->IsNull())
                        print = true;
                }
                if (IsAggregateToken(inner.Type) && inner.Type != mrwTokenPercent)
                    print = true;
            }
            // Jumping to the end token skips the whole block, including line ends inside it. The
            // end token's own LineEnd is taken over, so for "Tel@ISDATA~: [Phone]~" with a null
            // Phone the line still closes and prints "Tel".
            if (!print && end < count) {
                i = end;
                lineEnd = object.Tokens[size_t(end)].LineEnd;
            }
            break;
        }
        case mrwTokenError:
            // An error token is the only token of its text, so this is the sole line of output,
            // and it is not wrapped.
            output << TemplateErrorText(t, lines);
            return wrapped;
        default: value = ReadValue(t.Type, t.Field); break;
        }
        current += value;
        if (lineEnd) {
            output << current;
            current.clear();
        }
    }
    if (wrapped) {
        QStringList paragraphs;
        // Values can bring their own line breaks, such as the filter memo's joined list, so these
        // are split into paragraphs before wrapping.
        for (const QString& line : output)
            paragraphs << line.split(u'\n');
        try {
            output = WrapLines(paragraphs, object.Font.ToQFont(), object.Width - 15);
        } catch (const std::exception& e) {
            output = QStringList{QStringLiteral("#Error: ") + QString::fromUtf8(e.what())};
        }
    }
    return wrapped;
}

QString TmrwReport::ReadValue(TMrwParseToken token, int field) {
    switch (token) {
    case mrwTokenDate:
        return DateFormatText(DataModel ? DataModel->Display.FormatDate : QString(), QDateTime::currentDateTime(), false);
    case mrwTokenTime:
        return DateFormatText(DataModel ? DataModel->Display.FormatTime : QString(), QDateTime::currentDateTime(), true);
    case mrwTokenPageNo: return QString::number(PageNo);
    case mrwTokenPageCount: return QString::number(PageCount);
    case mrwTokenFilterLabel: return FilterLabel(FilterDisplayList);
    case mrwTokenFilterMemo: return FilterDisplayList.join(u'\n');
    case mrwTokenFilterLabelUser: return FilterLabel(FilterDisplayUserList);
    case mrwTokenFilterMemoUser: return FilterDisplayUserList.join(u'\n');
    case mrwTokenSum: case mrwTokenMin: case mrwTokenMax: case mrwTokenAverage: case mrwTokenCount: {
        // A column of -1 reads as empty text, while another index outside the data set, or a
        // missing data set, prints an error in place of the total.
        const qint16 index = qint16(field);
        if (index == -1)
            return QString();
        if (!Data() || index < 0 || index >= Data()->FieldCount())
            return QStringLiteral("#Error: Field #%1 does not exist").arg(index);
        const TField& column = *Data()->Fields()[index];
        // Only numeric and date columns pass their display format on; for others Read gets an
        // empty one, so a COUNT on a text column prints as a plain number.
        const bool formatted = IsNumericFieldType(column.DataType()) || IsDateFieldType(column.DataType());
        return Totals.Read(token, index, DisplayLevel, formatted ? column.DisplayFormat() : QString());
    }
    default: return QString();
    }
}
