#pragma once
// TRTFReport2: fills an RTF template with the data of up to 26 data sets (A to Z) and writes the
// result as a new RTF file, which it then leaves alone, opens or prints.
//
// A template is RTF text with tags typed between backslashes (so "\\tag\\" in the source): record
// loops (\scan(X)\ ... \endscan(X)\ with \scanentry(X)\ and \scanfooter(X)\), conditional blocks
// decided once (\if) or wherever the text is produced (\iif), information lines (\info(...)\) and
// value tags (fields, expressions, variables and functions). The document is handled byte for byte
// as code-page-1252 text. Every rule violation of a template raises ERTFReportError whose message is
// "Bad format of RTF file." and the offending text on a second line.
#include "comms/CommsExport.h"
#include "platform/data/Money.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class TDataSet;
class TField;

enum TMemoFormat { mfText, mfRTF, mfAutoDetect, mfRTFLine };
enum TActionAfter { aaNone, aaShow, aaPrint };

class OSTRIVO_COMMS_EXPORT ERTFReportError : public std::runtime_error {
public:
    explicit ERTFReportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// A calculated field of a loop: a running aggregate of an expression over the records produced.
struct OSTRIVO_COMMS_EXPORT TCalcField {
    bool Init = false;
    int DSindex = 0;
    QString Name, Expression;  // upper case
    double Max = 0, GrandMax = 0, Min = 0, GrandMin = 0, Sum = 0, GrandSum = 0;
    int Count = 0, GrandCount = 0;
    // A single currency or decimal field adds up in the money type, so totals stay to the cent.
    bool Money = false;
    TMoney MoneySum, GrandMoneySum;
};

// What the engine asks outside itself after writing. The default opens the file through the shell's
// open action and has no way to print RTF; tests install their own.
class OSTRIVO_COMMS_EXPORT IRTFReportHost {
public:
    virtual ~IRTFReportHost() = default;
    // Opens the file with its registered program; false when that failed.
    virtual bool OpenFile(const QString& file);
    // Prints the file on the default printer; false with a reason when that is not possible.
    virtual bool PrintFile(const QString& file, QString& reason);
};
OSTRIVO_COMMS_EXPORT IRTFReportHost& RTFReportHost();
// Null restores the default; the caller keeps ownership.
OSTRIVO_COMMS_EXPORT void SetRTFReportHost(IRTFReportHost* host);

class OSTRIVO_COMMS_EXPORT TRTFReport2 {
public:
    TRTFReport2();
    ~TRTFReport2();
    TRTFReport2(const TRTFReport2&) = delete;
    TRTFReport2& operator=(const TRTFReport2&) = delete;

    QString ReportFile;
    QString OutputFile;
    int DefaultCharset = 0;
    TMemoFormat DefaultMemoFormat = mfAutoDetect;
    QStringList Variables;  // name=value
    QString FieldNotFoundValue;
    TActionAfter ActionAfter = aaShow;
    std::function<void(TRTFReport2&)> OnReadInfo;
    std::function<void(TRTFReport2&, QString& calcStr, bool& replace)> OnUserCalc;
    std::function<void(TRTFReport2&, int recNbr, bool& abort)> OnReportProcess;

    bool Aborted = false;
    int RecNbr = 1;
    std::array<TDataSet*, 26> DS{};
    std::array<bool, 26> DS_eof{};
    std::vector<std::unique_ptr<TCalcField>> LCalcField;
    TCalcField* cf = nullptr;
    QStringList ExtendedInfo;
    QString PrinterName;

    // Binds the data sets to A, B, C ... and runs ReportFile into OutputFile, then the action after.
    void Execute(const std::vector<TDataSet*>& dataSets);
    // The run on a template in memory, from the text read to the text to write (nothing is written
    // but pictures).
    QByteArray Produce(const QByteArray& templateText, const std::vector<TDataSet*>& dataSets);
    // Binds the data sets to A, B, C ...; more than 26 raise "Too many datasets.".
    void BindDataSets(const std::vector<TDataSet*>& dataSets);

    // --- value tags
    // The value of a tag's content, RTF-ready; nothing when it is no tag or OnUserCalc declines a name.
    std::optional<QByteArray> EvaluateTag(const QByteArray& content);
    QString FieldValue(QChar letter, const QString& reference, const QString& format, bool* rtfReady = nullptr);
    std::optional<QString> VariableValue(const QString& name);
    double EvaluateExpression(const QString& text);
    QString FormatExpression(const QString& expression, const QString& format);
    bool EvaluateCondition(const QString& text);
    void DeclareCalcFields(int dsIndex, const QString& list);
    void AccumulateCalcFields(int dsIndex);
    double GetAggregate(const QString& kind, const QString& name);
    void ClearCalcFields();

    // --- record movement (sets the run-out flags)
    void MoveFirst(int index);
    void MoveLast(int index);
    void MoveNext(int index);
    void MovePrior(int index);

    [[noreturn]] static void FormatError(int kind, const QString& text);

private:
    QByteArray RunTemplate(const QByteArray& templateText);
    void CheckAbort();
    std::chrono::steady_clock::time_point lastEventPoll_{};
    QByteArray ProcessText(QByteArray text);
    QByteArray ProcessScan(QByteArray& text);
    QByteArray ProcessPlainText(QByteArray text);
    QByteArray ProcessIfBlocks(bool iif, QByteArray text, bool all);
    bool HasRecord(int index) const;
    void AfterWriting();

    std::optional<QString> EvaluateFunction(const QString& content, bool& isFunction);
    QString FieldText(TField* field, const QString& format, int dsIndex, bool& rtfReady);
    QString PictureValue(TField* field, const QString& format, int dsIndex);
    bool MemoIsRTF(const QString& text, const QString& format) const;
    QString MemoText(const QString& text, const QString& format);
    double EvaluateOperand(const QString& operand);
    std::optional<QVariant> ConditionSide(const QString& side);
};

// A value as RTF source: "\", "{" and "}" escaped; CR LF, a lone CR and a lone LF as "\par "; a tab
// as "\tab "; other control characters (NUL included) as "\'hh".
OSTRIVO_COMMS_EXPORT QString EscapeRTFText(const QString& text);
// RTF text of a value (a memo kept as RTF) that can stand inside the letter whatever it holds: a "}"
// that would close one of the letter's groups is dropped, groups left open are closed at its end, a
// backslash at its very end and "\binN" (which would make a reader take the letter's next bytes as
// data) are dropped, and control characters other than CR and LF become "\tab " or "\'hh".
OSTRIVO_COMMS_EXPORT QString BalancedRTFFragment(const QString& text);
// Control characters other than CR, LF and tab as "\'hh"; characters of code 128 and above as "\'hh"
// (code page 1252), others the code page lacks as "\uN?".
OSTRIVO_COMMS_EXPORT QByteArray EncodeRTFValue(const QString& value);
// The tag content with its "\'hh" escapes decoded (an invalid or zero escape is dropped).
OSTRIVO_COMMS_EXPORT QString DecodeRTFEscapes(const QByteArray& content);
