/*
 * Turns an RTF template into a finished letter by filling its "\\...\\" tags from the bound data
 * sets. RunTemplate cleans the text, takes out the info tags, decides the "if" blocks once, and
 * passes the rest to ProcessText. That splits it into plain stretches, "iif" blocks and scan
 * loops, and ProcessScan calls it again for the loop body, which is how loops nest. The data sets'
 * current records are shared state, so text has to be evaluated from front to back. Template
 * errors and a cancel leave as ERTFReportError.
 */
#include "comms/letters/rtf/RTFReport2.h"

#include "comms/letters/rtf/tvnRTFTrans.h"
#include "framework/genutil/GenUtilShell.h"
#include "platform/data/DataSet.h"
#include "platform/dialogs/MessageDialogs.h"

#include <QCoreApplication>
#include <QFile>

namespace {

IRTFReportHost gDefaultHost;
// Not owned: whoever sets a host keeps it alive until another is set. Setting null brings back
// gDefaultHost.
IRTFReportHost* gHost = nullptr;

// Converts between the 1-based positions of PosText and the 0-based offsets used here; "not found"
// comes out as -1.
int FindCI(const QByteArray& text, const QByteArray& sub, int from = 0) {
    return PosText(sub, text, from + 1, false) - 1;
}

// Compares in place without copying. The bounds test lets callers step through a text right up to
// its end.
bool StartsWithCI(const QByteArray& text, int at, const QByteArray& sub) {
    if (at < 0 || at + sub.size() > text.size())
        return false;
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    for (qsizetype k = 0; k < sub.size(); ++k)
        if (upper(text[at + k]) != upper(sub[k]))
            return false;
    return true;
}

// Drops a "\par " that follows at `at` with nothing but blanks before it.
void DropLeadingPar(QByteArray& text, int at = 0) {
    int i = at;
    while (i < text.size() && text[i] == ' ')
        ++i;
    // The blanks go only together with the "\par " after them: two blanks, "\par " and "Text"
    // leave "Text". A tag standing in a paragraph of its own would otherwise leave an empty
    // paragraph behind.
    if (text.mid(i, 5) == "\\par ")
        text.remove(at, i + 5 - at);
}

// The offset of the ")" matching the first "(" at or after `from`; -1 when none or unbalanced.
int MatchingParen(const QByteArray& text, int open) {
    int depth = 0;
    for (int i = open; i < text.size(); ++i) {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')' && --depth == 0)
            return i;
    }
    return -1;
}

QString Shown(const QByteArray& text) { return DecodeRTFEscapes(text); }

// Whether the bytes before `at` end with an RTF control word (a backslash, letters, a number).
bool EndsWithControlWord(const QByteArray& text, int at) {
    int i = at - 1;
    // Walks backwards over the optional number first, as in "\fs24" or "\li-360", and then over
    // the letters.
    while (i >= 0 && text[i] >= '0' && text[i] <= '9')
        --i;
    if (i >= 0 && text[i] == '-')
        --i;
    const int lettersEnd = i;
    while (i >= 0 && ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= 'A' && text[i] <= 'Z')))
        --i;
    if (i == lettersEnd || i < 0 || text[i] != '\\')
        return false;
    // An even run of backslashes is a tag mark or an escaped backslash, so the letters after it
    // are ordinary text. "\b" has one and counts as a control word; "\\b" has two and does not.
    int slashes = 0;
    for (int j = i; j >= 0 && text[j] == '\\'; --j)
        ++slashes;
    return slashes % 2 == 1;
}

// Line breaks are no text in RTF. One that ends a control word ("\par", "\b") leaves a blank in its
// place so the word stays apart from what follows.
QByteArray RemoveLineBreaks(const QByteArray& source) {
    QByteArray out;
    out.reserve(source.size());
    for (int i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c != '\r' && c != '\n') {
            out.append(c);
            continue;
        }
        // CR and LF together count as one break.
        if (c == '\r' && i + 1 < source.size() && source[i + 1] == '\n')
            ++i;
        // The test is on what has been written so far, so a second break in a row finds the blank
        // already there and adds no other.
        if (EndsWithControlWord(out, int(out.size())))
            out.append(' ');
    }
    return out;
}

// The caption alone selects the kind of box, by exact match.
TMsgDlgType DialogType(const QString& caption) {
    if (caption == QLatin1String("Error"))
        return mtError;
    if (caption == QLatin1String("Warning"))
        return mtWarning;
    if (caption == QLatin1String("Question"))
        return mtConfirmation;
    return mtInformation;
}

// The engine's message box: lines beginning "^B", "^I", "^U", "^L" or "^X" are styled (bold, italic,
// underlined, larger), a line beginning "^C" sets the caption.
TModalResult EngineMessage(const QString& text, QString caption, TMsgDlgButtons buttons) {
    // Lines in engine messages are separated by "\r", which is why the error texts in this code
    // contain it.
    QStringList shown;
    for (const QString& line : text.split(QLatin1Char('\r'))) {
        if (line.startsWith(QLatin1String("^C"))) {
            caption = line.mid(2);
            continue;
        }
        // The two marker characters are cut off and the rest of the line is shown as plain text.
        if (line.size() >= 2 && line[0] == QLatin1Char('^') && QStringLiteral("BIULX").contains(line[1]))
            shown << line.mid(2);
        else
            shown << line;
    }
    // Yes is the default button wherever there is one, so Enter accepts the question.
    const TModalResult def = (buttons & mbYes) ? mrYes : mrOk;
    return MessageDlgDefault(caption, shown.join(QLatin1Char('\n')), DialogType(caption), 0, def, buttons);
}

}  // namespace

bool IRTFReportHost::OpenFile(const QString& file) { return ShellRunDocumentAction(file, QString(), QString()) > seFailed; }

bool IRTFReportHost::PrintFile(const QString&, QString& reason) {
    // The printing program here prints text, not RTF: it would put the letter's source on paper.
    reason = QStringLiteral("Printing RTF files is not available on this system.");
    return false;
}

IRTFReportHost& RTFReportHost() { return gHost ? *gHost : gDefaultHost; }
void SetRTFReportHost(IRTFReportHost* host) { gHost = host; }

// ---------------------------------------------------------------------------------------------------
TRTFReport2::TRTFReport2() = default;
TRTFReport2::~TRTFReport2() = default;

// Always throws, and callers rely on that: they go on without a return, using offsets that would
// be invalid otherwise. `kind` is an index into the texts, 0 to 5. Backslashes are removed so that
// the message shows the tag without its marks.
void TRTFReport2::FormatError(int kind, const QString& text) {
    static const char* const texts[] = {
        "Bracket error in function: \"%1\".", "Calculation error in database field \"%1\".",
        "Incorrect dataset \"%1\", (A..Z allowed)", "\"%1\" not found.", "Calculation error in function \"%1\".",
        "Incorrect tag \"%1\"."};
    QString offending = text;
    offending.remove(QLatin1Char('\\'));
    throw ERTFReportError(QStringLiteral("Bad format of RTF file.\r") + QString::fromLatin1(texts[kind]).arg(offending));
}

// Position decides the letter used in templates: the first data set is A, the second B. Slots left
// over are null and behave like data sets without records. Only pointers are kept, so the data
// sets must outlive the run.
void TRTFReport2::BindDataSets(const std::vector<TDataSet*>& dataSets) {
    if (dataSets.size() > DS.size())
        throw ERTFReportError(QStringLiteral("Too many datasets."));
    DS.fill(nullptr);
    DS_eof.fill(false);
    for (size_t i = 0; i < dataSets.size(); ++i)
        DS[i] = dataSets[i];
}

void TRTFReport2::CheckAbort() {
    // A person's Cancel arrives through the event loop: it is looked at now and then, not at every
    // step of the run, whose steps are far shorter than a person's reaction.
    const auto now = std::chrono::steady_clock::now();
    if (now - lastEventPoll_ >= std::chrono::milliseconds(50)) {
        lastEventPoll_ = now;
        QCoreApplication::processEvents();
    }
    // The handler gets the current state in `abort` and its answer replaces it, so it can ask for
    // a stop or withdraw one.
    if (OnReportProcess) {
        bool abort = Aborted;
        OnReportProcess(*this, RecNbr, abort);
        Aborted = abort;
    }
    if (Aborted)
        throw ERTFReportError(QStringLiteral("Action aborted."));
}

// The variant without files: the letter is returned, and ActionAfter plays no part.
QByteArray TRTFReport2::Produce(const QByteArray& templateText, const std::vector<TDataSet*>& dataSets) {
    BindDataSets(dataSets);
    return RunTemplate(templateText);
}

QByteArray TRTFReport2::RunTemplate(const QByteArray& templateText) {
    // A cancel or a record count left from an earlier run must not affect this one. The cleared
    // poll time makes the first CheckAbort look at the event queue at once.
    Aborted = false;
    lastEventPoll_ = {};
    RecNbr = 1;
    ExtendedInfo.clear();
    PrinterName.clear();
    // Clears the calculated fields on every way out, exceptions included, so the next run does not
    // meet old ones.
    struct CalcFieldsGo {
        TRTFReport2& r;
        ~CalcFieldsGo() { r.ClearCalcFields(); }
    } calcFieldsGo{*this};
    CheckAbort();
    // Has to come before any search for tags, because a line break in the file may fall in the
    // middle of one.
    QByteArray text = RemoveLineBreaks(templateText);
    try {
        text = TranslateFieldMarkers(text);
    } catch (const ERTFTranslateError& e) {
        throw ERTFReportError(QString::fromStdString(e.what()));
    }
    text = ReplaceText("fcharset0", "fcharset" + QByteArray::number(DefaultCharset), text, false, true);
    // Collects and removes the info tags until none is left. The "(" lies 6 bytes after the start
    // of "\\info(" and the content begins at 7. The closing "\\" is optional.
    for (;;) {
        const int at = FindCI(text, "\\\\info(");
        if (at < 0)
            break;
        const int close = MatchingParen(text, at + 6);
        if (close < 0)
            FormatError(0, Shown(text.mid(at, 60)));
        int end = close + 1;
        if (text.mid(end, 2) == "\\\\")
            end += 2;
        ExtendedInfo << Shown(text.mid(at + 7, close - at - 7));
        text.remove(at, end - at);
    }
    // Called once all info entries are collected and before any condition or field tag is
    // evaluated.
    if (OnReadInfo)
        OnReadInfo(*this);
    // "if" blocks are decided here, once, before any loop has moved a data set, even those written
    // inside a loop. A condition that should be tested for each record has to be an "iif", which
    // stays in the text until ProcessText reaches it.
    text = ProcessIfBlocks(false, text, true);
    QByteArray out = ProcessText(text);
    // A last chance for a cancel to take effect before Execute opens the output file.
    CheckAbort();
    return out;
}

void TRTFReport2::Execute(const std::vector<TDataSet*>& dataSets) {
    BindDataSets(dataSets);
    QFile in(ReportFile);
    if (!in.open(QIODevice::ReadOnly))
        throw ERTFReportError(QStringLiteral("Cannot open file \"%1\".\rFile not exist (probably).").arg(ReportFile));
    const QByteArray source = in.readAll();
    in.close();
    // The whole letter is produced before the output file is opened, so a template error or a
    // cancel does not touch an existing file of that name.
    const QByteArray out = RunTemplate(source);
    QFile file(OutputFile);
    // Size and flush are checked too, so a disk that fills up is reported and not left as a
    // silently shortened letter.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size() || !file.flush())
        throw ERTFReportError(QStringLiteral("Error during saving file \"%1\".\rYou do not have access rights, target "
                                             "directory does not exist or target file is already opened in other "
                                             "application.")
                                  .arg(OutputFile));
    // Closed before the next step, which may hand the file to another program.
    file.close();
    AfterWriting();
}

// The letter is already saved here, so a failure to open or print it is shown to the user and not
// raised. When printing fails the user is offered the file to open; with the default host that is
// what happens at each print.
void TRTFReport2::AfterWriting() {
    if (ActionAfter == aaShow) {
        if (!RTFReportHost().OpenFile(OutputFile))
            EngineMessage(QStringLiteral("Cannot open file \"%1\": no program on this desktop opens it.").arg(OutputFile), QStringLiteral("Error"), mbOK);
    } else if (ActionAfter == aaPrint) {
        QString reason;
        if (!RTFReportHost().PrintFile(OutputFile, reason)) {
            const QString text = QStringLiteral("^BCannot print file \"%1\".\r%2\rOpen file \"%1\"?").arg(OutputFile, reason);
            if (EngineMessage(text, QStringLiteral("Error"), mbYesNo) == mrYes && !RTFReportHost().OpenFile(OutputFile))
                EngineMessage(QStringLiteral("Cannot open file \"%1\": no program on this desktop opens it.").arg(OutputFile), QStringLiteral("Error"), mbOK);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
bool TRTFReport2::HasRecord(int index) const {
    TDataSet* ds = DS[size_t(index)];
    // A missing or closed data set counts as having no record, so a loop over it simply writes no
    // body.
    return ds && ds->Active() && !ds->IsEmpty() && !ds->Eof();
}

void TRTFReport2::MoveFirst(int index) {
    // Set to true first, so a missing or closed data set reads as finished. The other moves follow
    // the same pattern.
    DS_eof[size_t(index)] = true;
    TDataSet* ds = DS[size_t(index)];
    if (!ds || !ds->Active())
        return;
    ds->First();
    DS_eof[size_t(index)] = ds->Eof();
}

void TRTFReport2::MoveLast(int index) {
    DS_eof[size_t(index)] = true;
    TDataSet* ds = DS[size_t(index)];
    if (!ds || !ds->Active())
        return;
    ds->Last();
    // Moves towards the start take the flag from Bof, so DS_eof means "ran out in the direction of
    // the move", not strictly the end of the data.
    DS_eof[size_t(index)] = ds->Bof();
}

void TRTFReport2::MoveNext(int index) {
    DS_eof[size_t(index)] = true;
    TDataSet* ds = DS[size_t(index)];
    if (!ds || !ds->Active())
        return;
    ds->Next();
    DS_eof[size_t(index)] = ds->Eof();
    // RecNbr counts moves that landed on a record, over all data sets and in both directions, so
    // it shows progress and is no row number. A loop over three records takes it from 1 to 3, and
    // a second such loop to 5.
    if (!ds->Eof())
        ++RecNbr;
}

void TRTFReport2::MovePrior(int index) {
    DS_eof[size_t(index)] = true;
    TDataSet* ds = DS[size_t(index)];
    if (!ds || !ds->Active())
        return;
    ds->Prior();
    DS_eof[size_t(index)] = ds->Bof();
    if (!ds->Bof())
        ++RecNbr;
}

// Eats the text from the front, at each turn cutting at whichever comes first, a loop or an "iif".
// The text before the cut is evaluated first, so tags and conditions are worked out in reading
// order.
QByteArray TRTFReport2::ProcessText(QByteArray text) {
    QByteArray out;
    while (!text.isEmpty()) {
        CheckAbort();
        const int scan = FindCI(text, "\\\\scan");
        const int iif = FindCI(text, "\\\\iif");
        if (iif < 0 || (scan >= 0 && scan < iif)) {
            if (scan < 0) {
                out += ProcessPlainText(text);
                break;
            }
            out += ProcessPlainText(text.left(scan));
            text.remove(0, scan);
            // ProcessScan takes the whole loop, end tag included, out of `text`, and the next turn
            // goes on behind it.
            out += ProcessScan(text);
        } else {
            out += ProcessPlainText(text.left(iif));
            text.remove(0, iif);
            // Only the first "iif" is decided, and its chosen branch goes back to the front of the
            // text. The branch may itself hold a loop, which the next turn then finds.
            text = ProcessIfBlocks(true, text, false);
        }
    }
    return out;
}

// Expects `text` to begin with the loop's header tag, as in "\\scan(A);skipif(...);newpage\\".
QByteArray TRTFReport2::ProcessScan(QByteArray& text) {
    // 1. The header tag and its options.
    const int tagEnd = int(text.indexOf("\\\\", 2));
    if (tagEnd < 0)
        FormatError(5, Shown(text.left(60)));
    const QByteArray header = text.mid(2, tagEnd - 2);
    text.remove(0, tagEnd + 2);
    const QString headerShown = Shown(header);
    // The split ignores brackets, so an argument cannot contain ";": "while(a;b)" yields the piece
    // "while(a" and ends in a bracket error.
    const QList<QByteArray> pieces = header.split(';');
    const QByteArray first = pieces[0];
    const int open = int(first.indexOf('('));
    const int close = open < 0 ? -1 : MatchingParen(first, open);
    const QByteArray letterText = close < 0 ? QByteArray() : first.mid(open + 1, close - open - 1).trimmed().toUpper();
    if (letterText.size() != 1 || letterText[0] < 'A' || letterText[0] > 'Z')
        FormatError(2, headerShown);
    const char letter = letterText[0];
    // A is 0, B is 1, in the order in which BindDataSets filled the slots.
    const int index = letter - 'A';
    QString whileCond, skipCond;
    bool newCol = false, newPage = false, noIfEmpty = false, noFirst = false;
    // An empty piece ends the options, so a ";" at the end of the header is allowed.
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QByteArray piece = pieces[i].trimmed();
        if (piece.isEmpty())
            break;
        QByteArray name = piece, argument;
        const int p = int(piece.indexOf('('));
        if (p >= 0) {
            const int q = MatchingParen(piece, p);
            name = piece.left(p).trimmed();
            if (q < 0)
                FormatError(0, headerShown);
            if (name.isEmpty() || !piece.mid(q + 1).trimmed().isEmpty())
                FormatError(5, headerShown);
            argument = piece.mid(p + 1, q - p - 1);
        }
        name = name.toLower();
        // Options with an argument need their brackets and plain switches must not have any;
        // whatever else turns up is a format error, which catches misspelt names.
        if (name == "while" && p >= 0)
            whileCond = Shown(argument);
        else if (name == "skipif" && p >= 0)
            skipCond = Shown(argument);
        else if (name == "newcol" && p < 0)
            newCol = true;
        else if (name == "newpage" && p < 0)
            newPage = true;
        else if (name == "noifempty" && p < 0)
            noIfEmpty = true;
        else if (name == "nofirst" && p < 0)
            noFirst = true;
        else if (name == "calc" && p >= 0)
            DeclareCalcFields(index, Shown(argument));
        else
            FormatError(5, headerShown);
    }
    DropLeadingPar(text);

    // 2. The body, up to the loop's end tag.
    const QByteArray endTag = "\\\\endscan(" + QByteArray(1, letter) + ")\\\\";
    // The end tag carries the loop's letter, so a loop over another data set can sit in the body
    // with its own end tag untouched. The first match closes the loop, so a letter cannot be
    // nested in itself.
    const int end = FindCI(text, endTag);
    if (end < 0)
        FormatError(3, QString::fromLatin1(endTag));
    QByteArray body = text.left(end);
    text.remove(0, end + endTag.size());
    DropLeadingPar(text);

    // With "nofirst" the loop goes on from the record the data set is on, for instance where an
    // earlier loop's "while" stopped.
    if (!noFirst)
        MoveFirst(index);
    QByteArray out;
    // The loop has already been cut out of `text`, so returning here also drops its entry and
    // footer. Without "noifempty" both are written even when there are no records.
    if (noIfEmpty && !HasRecord(index))
        return out;
    const QByteArray entryTag = "\\\\scanentry(" + QByteArray(1, letter) + ")\\\\";
    const int entry = FindCI(body, entryTag);
    // What stands before the entry tag is written once, ahead of the records, and then removed
    // from the body.
    if (entry >= 0) {
        out += ProcessText(body.left(entry));
        body.remove(0, entry + entryTag.size());
        DropLeadingPar(body);
    }
    QByteArray footer;
    const QByteArray footerTag = "\\\\scanfooter(" + QByteArray(1, letter) + ")\\\\";
    const int foot = FindCI(body, footerTag);
    // The footer is set aside now and processed after the loop, when the data set has run out or
    // stands on the record that ended "while".
    if (foot >= 0) {
        footer = body.mid(foot + footerTag.size());
        DropLeadingPar(footer);
        body.truncate(foot);
    }
    QByteArray separator;
    // A record failing "while" ends the loop, whereas "skipif" only passes over its record. Both
    // are evaluated afresh for each record.
    while (HasRecord(index) && !(!whileCond.isEmpty() && !EvaluateCondition(whileCond))) {
        if (skipCond.isEmpty() || !EvaluateCondition(skipCond)) {
            // Holds the break after the previous record written, so breaks fall between records
            // and not after the last: three records with "newpage" give two "\page ". If both
            // switches are set, the page break wins.
            out += separator;
            // Comes before the body, so totals shown there include the current record. Skipped
            // records are not added.
            AccumulateCalcFields(index);
            out += ProcessText(body);
            separator = newPage ? "\\page " : newCol ? "\\column " : "";
        }
        MoveNext(index);
    }
    out += ProcessText(footer);
    return out;
}

// Replaces conditional blocks by the branch their condition selects, either every block or, with
// `all` false, just the first. Text without a block comes back unchanged.
QByteArray TRTFReport2::ProcessIfBlocks(bool iif, QByteArray text, bool all) {
    const QByteArray startTag = iif ? "\\\\iif" : "\\\\if";
    const QByteArray elseTag = iif ? "\\\\elseiif\\\\" : "\\\\elseif\\\\";
    const QByteArray endTag = iif ? "\\\\endiif\\\\" : "\\\\endif\\\\";
    for (;;) {
        const int start = FindCI(text, startTag);
        if (start < 0)
            return text;
        // Finds the end tag that belongs to this block: each further start tag lying before `end`
        // moves `end` on to the next end tag. In "if, if, endif, endif" the first endif is tried,
        // the inner start is found before it, and the second endif is taken.
        int current = start;
        int end = FindCI(text, endTag, start + int(startTag.size()));
        for (;;) {
            if (end < 0)
                FormatError(3, QString::fromLatin1(endTag));
            const int nested = FindCI(text, startTag, current + int(startTag.size()));
            if (nested < 0 || nested > end)
                break;
            current = nested;
            end = FindCI(text, endTag, end + int(endTag.size()));
        }
        QByteArray block = text.mid(start, end - start);
        const int open = int(block.indexOf('('));
        const int close = open < 0 ? -1 : MatchingParen(block, open);
        if (close < 0)
            FormatError(0, Shown(block.left(qMin<qsizetype>(block.size(), 80))));
        const QString condition = Shown(block.mid(open + 1, close - open - 1));
        // The closing "\\" after the condition is optional; when present it must not remain in the
        // branch.
        int tagEnd = close + 1;
        if (block.mid(tagEnd, 2) == "\\\\")
            tagEnd += 2;
        block.remove(0, tagEnd);
        // The else that belongs to this block: the first one outside nested blocks.
        int elseAt = -1, depth = 0;
        // The else tag is spelt "\\elseif\\" or "\\elseiif\\" but takes no condition. Depth keeps
        // a nested block's else from being taken for this one's.
        for (int i = 0; i < block.size(); ++i) {
            if (StartsWithCI(block, i, startTag)) {
                ++depth;
            } else if (StartsWithCI(block, i, endTag)) {
                --depth;
            } else if (depth == 0 && StartsWithCI(block, i, elseTag)) {
                elseAt = i;
                break;
            }
        }
        const QByteArray thenPart = elseAt < 0 ? block : block.left(elseAt);
        const QByteArray elsePart = elseAt < 0 ? QByteArray() : block.mid(elseAt + elseTag.size());
        // The branch goes in unprocessed and the search starts again from the front, so blocks
        // nested in it get their turn. Conditions in the branch that is dropped are not evaluated.
        text.replace(start, end + endTag.size() - start, EvaluateCondition(condition) ? thenPart : elsePart);
        if (!all)
            return text;
    }
}

QByteArray TRTFReport2::ProcessPlainText(QByteArray text) {
    // Blocks still in the text are settled first, so the loop below meets just the tags of the
    // chosen branches.
    text = ProcessIfBlocks(true, text, true);
    // The letter is written out piece by piece (the text up to a tag, then the tag's value), never
    // by replacing each tag inside the page, which would move the rest of the page at every tag.
    QByteArray out;
    out.reserve(text.size() + text.size() / 4);
    int copied = 0;   // the text before this offset is in `out`
    int p = 0;
    for (;;) {
        const int a = int(text.indexOf("\\\\", p));
        if (a < 0)
            break;
        const int b = int(text.indexOf("\\\\", a + 2));
        if (b < 0)
            break;
        QByteArray content = text.mid(a + 2, b - a - 2);
        // Such a stretch is not a field tag and stays in the letter. The search moves past the
        // first "\\" only, because the second may be the opening of a real tag.
        if (content.isEmpty() || content.startsWith('#') || content.startsWith('*') || content.startsWith('@') ||
            content.size() > 250) {
            p = a + 2;
            continue;
        }
        QByteArray brace;
        // A single brace means a formatting group starts or ends inside the tag. It is taken out
        // so that the tag can be evaluated, and written after the value so that the letter's
        // braces still balance.
        if (content.count('{') + content.count('}') == 1) {
            const int at = int(qMax(content.indexOf('{'), content.indexOf('}')));
            brace = content.mid(at, 1);
            content.remove(at, 1);
        }
        const std::optional<QByteArray> value = EvaluateTag(content);
        // A stretch without a value is kept as text; `copied` stays where it is, so these bytes go
        // out with the next piece.
        if (!value) {
            p = a + 2;
            continue;
        }
        out.append(text.constData() + copied, a - copied);
        // A tag right after a control word ("\b\\A.NAME\\"): a blank keeps the word apart from the value.
        if (EndsWithControlWord(out, int(out.size())))
            out += ' ';
        out += *value;
        out += brace;
        // Both offsets jump behind the closing "\\". The value itself is not searched, so a "\\"
        // in the data is not taken for a tag.
        copied = p = b + 2;
    }
    // Writes the rest after the last replaced tag, or the whole text if there was none.
    out.append(text.constData() + copied, text.size() - copied);
    return out;
}
