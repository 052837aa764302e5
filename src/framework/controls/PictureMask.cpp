/*
 * Turns a picture mask into two matchers built from one tree: a regular expression that answers
 * whether a whole text fits, and a step program that also accepts unfinished text and tells how to
 * show it. The constructor parses the picture, writes the expression and compiles the steps; the
 * tree is then dropped. The program follows all readings of the text at once, one character at a
 * time, and keeps them in order of preference. Shaping and forced literals both rest on that list.
 */
#include "framework/controls/PictureMask.h"

#include <vector>

namespace {

// The picture read into a tree: a place ("#", "?", "&", "~", "@", "!"), a literal character, a sequence,
// an optional part, a choice of alternatives or a repetition (count -1: any number of times).
struct TNode {
    // An Optional or Repeat node holds exactly one child and a Choice at least one, which is why
    // the code below may call front() and back() on them. Only Place and Literal use `ch`, and
    // only Repeat uses `count`.
    enum TKind { Place, Literal, Sequence, Optional, Choice, Repeat };
    TKind kind = Sequence;
    QChar ch;
    int count = -1;
    std::vector<TNode> children;
};

bool IsPlace(QChar c) { return QStringLiteral("#?&~@!").contains(c); }

TNode ReadSequence(const QString& p, qsizetype& i, const QString& stops);

// One item, or an empty sequence where the picture ends too early (";" or "*" as its last character).
TNode ReadItem(const QString& p, qsizetype& i) {
    // At least one character is consumed per call, so the loop in ReadSequence comes to an end.
    // Callers must make sure that `i` is inside the picture.
    const QChar c = p[i++];
    if (IsPlace(c))
        return TNode{TNode::Place, c};
    switch (c.unicode()) {
    case ';':
        if (i < p.size())
            return TNode{TNode::Literal, p[i++]};
        return TNode{};
    case '*': {
        // Digits right after "*" are taken as the count: "*3#" is three digits, while any number
        // of the digit 3 has to be written "*;3".
        const qsizetype start = i;
        while (i < p.size() && p[i].isDigit())
            ++i;
        const QString count = p.mid(start, i - start);
        if (i >= p.size())
            return TNode{};
        TNode repeat{TNode::Repeat, QChar(), count.isEmpty() ? -1 : count.toInt()};
        repeat.children.push_back(ReadItem(p, i));
        return repeat;
    }
    case '[': {
        TNode optional{TNode::Optional};
        optional.children.push_back(ReadSequence(p, i, QStringLiteral("]")));
        // The sequence ended at its bracket or at the end of the picture, so a missing "]" closes
        // the part there.
        if (i < p.size())
            ++i;  // ']'
        return optional;
    }
    case '{': {
        TNode choice{TNode::Choice};
        choice.children.push_back(ReadSequence(p, i, QStringLiteral(",}")));
        while (i < p.size() && p[i] == u',') {
            ++i;
            choice.children.push_back(ReadSequence(p, i, QStringLiteral(",}")));
        }
        if (i < p.size())
            ++i;  // '}'
        return choice;
    }
    default: return TNode{TNode::Literal, c};
    }
}

// Stops in front of the stop character and leaves it for the caller to step over. Each nesting
// level knows only its own stops, so the comma in "[a,b]" is a literal even inside braces.
TNode ReadSequence(const QString& p, qsizetype& i, const QString& stops) {
    TNode sequence;
    while (i < p.size() && !stops.contains(p[i]))
        sequence.children.push_back(ReadItem(p, i));
    return sequence;
}

QString ExpressionOf(const TNode& node) {
    switch (node.kind) {
    case TNode::Place:
        if (node.ch == u'#')
            return QStringLiteral("[0-9]");
        if (node.ch == u'@' || node.ch == u'!')
            return QStringLiteral(".");
        return QStringLiteral("[A-Za-z]");
    case TNode::Literal: return QRegularExpression::escape(QString(node.ch));
    case TNode::Sequence: {
        QString out;
        for (const TNode& child : node.children)
            out += ExpressionOf(child);
        return out;
    }
    // The group makes "?" cover the whole part rather than its last character; the choice and the
    // repetition are grouped for the same reason.
    case TNode::Optional: return QStringLiteral("(?:") + ExpressionOf(node.children.front()) + QStringLiteral(")?");
    case TNode::Choice: {
        QStringList choices;
        for (const TNode& child : node.children)
            choices << ExpressionOf(child);
        return QStringLiteral("(?:") + choices.join(u'|') + u')';
    }
    case TNode::Repeat:
        return QStringLiteral("(?:") + ExpressionOf(node.children.front()) +
               (node.count < 0 ? QStringLiteral(")*") : QStringLiteral("){%1}").arg(node.count));
    }
    return QString();
}

bool IsAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

}  // namespace

// The picture as a small matching program, run over the text in one pass with all readings side by side
// in order of preference (so no text makes it try readings over and over).
struct TPictureMask::TProgram {
    enum TOp { Take, Split, Jump, Done };
    struct TStep {
        TOp op = Done;
        QChar ch;              // Take: the place or the literal character
        bool literal = false;  // Take: a literal character rather than a place
        int next = 0;          // Split: the preferred way on; Jump: where to go
        int other = 0;         // Split: the other way on
    };
    std::vector<TStep> steps;

    // Returns the new step's index, so that a split or jump can be given its target once that is
    // known.
    int Emit(TStep step) {
        steps.push_back(step);
        return int(steps.size()) - 1;
    }

    void Compile(const TNode& node) {
        switch (node.kind) {
        case TNode::Place: Emit({Take, node.ch, false}); return;
        case TNode::Literal: Emit({Take, node.ch, true}); return;
        case TNode::Sequence:
            for (const TNode& child : node.children)
                Compile(child);
            return;
        case TNode::Optional: {
            // Steps are addressed by index here because Compile appends to the vector, which may
            // move its elements and would invalidate a reference.
            const int split = Emit({Split});
            steps[split].next = split + 1;
            Compile(node.children.front());
            steps[split].other = int(steps.size());
            return;
        }
        case TNode::Choice: {
            std::vector<int> jumps;
            // Every alternative but the last gets a split before it and a jump after it. "{a,b}"
            // compiles to 0 split (1 or 3), 1 take a, 2 jump 4, 3 take b, and step 4 is whatever
            // follows.
            for (size_t a = 0; a + 1 < node.children.size(); ++a) {
                const int split = Emit({Split});
                steps[split].next = split + 1;
                Compile(node.children[a]);
                jumps.push_back(Emit({Jump}));
                steps[split].other = int(steps.size());
            }
            Compile(node.children.back());
            for (int jump : jumps)
                steps[jump].next = int(steps.size());
            return;
        }
        case TNode::Repeat:
            if (node.count >= 0) {
                // A counted repetition is written out in full, so "*3#" becomes three take steps.
                for (int n = 0; n < node.count; ++n)
                    Compile(node.children.front());
                return;
            }
            {
                // "*#" becomes 0 split (1 or 3), 1 take a digit, 2 jump 0. Taking another item is
                // the preferred way, so a repetition takes as much as it can.
                const int split = Emit({Split});
                steps[split].next = split + 1;
                Compile(node.children.front());
                Emit({Jump, QChar(), false, split});
                steps[split].other = int(steps.size());
            }
            return;
        }
    }

    // The character as this place shows it, or nothing when the place does not take it.
    static std::optional<QChar> Taken(const TStep& step, QChar c) {
        // A literal matches in either case but gives back the picture's own character, which is
        // how typed text gets the picture's case.
        if (step.literal) {
            if (c.toCaseFolded() != step.ch.toCaseFolded())
                return std::nullopt;
            return step.ch;
        }
        switch (step.ch.unicode()) {
        case '#': return c >= u'0' && c <= u'9' ? std::optional<QChar>(c) : std::nullopt;
        case '?': return IsAsciiLetter(c) ? std::optional<QChar>(c) : std::nullopt;
        case '&': return IsAsciiLetter(c) ? std::optional<QChar>(c.toUpper()) : std::nullopt;
        case '~': return IsAsciiLetter(c) ? std::optional<QChar>(c.toLower()) : std::nullopt;
        case '!': return c.toUpper();
        default: return c;  // '@'
        }
    }

    // A reading is one way through the program: the step it waits at and, for each character taken
    // so far, how it is shown and whether a literal took it. Both strings are as long as the text
    // taken.
    struct TReading {
        int at;
        QString shown;
        QString literals;  // per character: '1' where a literal took it
    };
    // Adds the reading at `at`, following splits and jumps, in order of preference; a step already
    // reached at this character keeps the reading that reached it first.
    void Add(std::vector<TReading>& list, std::vector<char>& reached, int at, const TReading& reading) const {
        // This keeps at most one reading per step, so the work per character is bounded by the
        // program's length. It also ends the circle of a repetition whose item takes no character.
        if (reached[size_t(at)])
            return;
        reached[size_t(at)] = 1;
        const TStep& step = steps[size_t(at)];
        if (step.op == Jump)
            return Add(list, reached, step.next, reading);
        if (step.op == Split) {
            Add(list, reached, step.next, reading);
            return Add(list, reached, step.other, reading);
        }
        list.push_back({at, reading.shown, reading.literals});
    }

    // The readings that have taken the text, in order of preference; empty when none takes it.
    std::vector<TReading> Read(const QString& text) const {
        std::vector<TReading> readings;
        std::vector<char> reached(steps.size(), 0);
        // Add takes the step from its own argument, so the 0 inside the reading is only a
        // placeholder.
        Add(readings, reached, 0, TReading{0, QString(), QString()});
        for (const QChar c : text) {
            readings = Advance(readings, reached, c);
            if (readings.empty())
                break;
        }
        return readings;
    }

    std::vector<TReading> Advance(const std::vector<TReading>& readings, std::vector<char>& reached, QChar c) const {
        std::vector<TReading> next;
        // The marks hold for one character only and are cleared before the next. Adding in the
        // order of the old readings carries their preference over.
        std::fill(reached.begin(), reached.end(), 0);
        for (const TReading& r : readings) {
            const TStep& step = steps[size_t(r.at)];
            // A reading at Done has no place for a further character and drops out here.
            if (step.op != Take)
                continue;
            if (const std::optional<QChar> shown = Taken(step, c))
                Add(next, reached, r.at + 1,
                    TReading{0, r.shown + *shown, r.literals + (step.literal ? u'1' : u'0')});
        }
        return next;
    }

    std::optional<TReading> Run(const QString& text) const {
        const std::vector<TReading> readings = Read(text);
        if (readings.empty())
            return std::nullopt;
        // A complete reading wins over an earlier unfinished one. For "{&#,?}" and "a" the first
        // alternative shows "A" and waits for a digit, but the second is complete, so the result
        // is "a".
        for (const TReading& r : readings)
            if (steps[size_t(r.at)].op == Done)
                return r;
        return readings.front();  // the text can still grow into the picture
    }

    QString Forced(const QString& text, int most) const {
        std::vector<TReading> readings = Read(text);
        std::vector<char> reached(steps.size(), 0);
        QString forced;
        // The limit is needed for pictures such as "*-", where the next literal is forced without
        // end: with `most` at 3 the result is "---".
        while (forced.size() < most) {
            std::optional<QChar> literal;
            for (const TReading& r : readings) {
                const TStep& step = steps[size_t(r.at)];
                if (step.op != Take)
                    continue;  // a reading that is complete takes nothing more
                // A place, or a literal that differs from the one already seen, leaves the person
                // a choice. For "{ab,ac}" and no text both readings want "a", then they part at
                // "b" and "c", so only "a" is forced.
                if (!step.literal || (literal && literal->toCaseFolded() != step.ch.toCaseFolded()))
                    return forced;
                literal = step.ch;
            }
            // Reached without a literal when no reading takes the text or each one left is
            // complete.
            if (!literal)
                return forced;
            forced += *literal;
            readings = Advance(readings, reached, *literal);
        }
        return forced;
    }
};

TPictureMask::TPictureMask(const QString& picture) : picture_(picture), program_(std::make_unique<TProgram>()) {
    qsizetype i = 0;
    const TNode tree = ReadSequence(picture, i, QString());
    // "\z" matches only at the very end, whereas "$" would also match before a closing line break.
    expression_ = QRegularExpression(QStringLiteral("\\A(?:") + ExpressionOf(tree) + QStringLiteral(")\\z"),
                                     QRegularExpression::CaseInsensitiveOption);
    program_->Compile(tree);
    // Done must come last: splits and jumps at the end of the picture point just past the compiled
    // steps, which is here. It also gives an empty picture its step 0.
    program_->Emit({TProgram::Done});
}

// Defined here because unique_ptr can delete TProgram only where that type is complete.
TPictureMask::~TPictureMask() = default;

// The program is copied rather than shared, so each mask owns its steps.
TPictureMask::TPictureMask(const TPictureMask& other)
    : picture_(other.picture_), expression_(other.expression_), program_(std::make_unique<TProgram>(*other.program_)) {}

TPictureMask& TPictureMask::operator=(const TPictureMask& other) {
    if (this != &other) {
        picture_ = other.picture_;
        expression_ = other.expression_;
        program_ = std::make_unique<TProgram>(*other.program_);
    }
    return *this;
}

bool TPictureMask::Matches(const QString& text) const { return expression_.match(text).hasMatch(); }

std::optional<QString> TPictureMask::Shape(const QString& text) const {
    const auto reading = program_->Run(text);
    return reading ? std::optional<QString>(reading->shown) : std::nullopt;
}

std::optional<QString> TPictureMask::ShapeTyped(const QString& text, qsizetype from, qsizetype length) const {
    const auto reading = program_->Run(text);
    if (!reading)
        return std::nullopt;
    QString shown = text;
    // Positions in the text and the reading correspond one to one. For the picture "*!" and "ab"
    // with only the second character typed, the result is "aB". The range is only compared with
    // `i`, so one reaching past the text does no harm.
    for (qsizetype i = 0; i < text.size(); ++i)
        if ((i >= from && i < from + length) || reading->literals[i] == u'1')
            shown[i] = reading->shown[i];
    return shown;
}

QString TPictureMask::ForcedLiterals(const QString& text, int most) const { return program_->Forced(text, most); }

// The free functions parse and compile the picture anew on each call; for repeated checks keep a
// TPictureMask.
QRegularExpression PictureMaskExpression(const QString& picture) { return TPictureMask(picture).Expression(); }

bool PictureMaskMatches(const QString& picture, const QString& text) { return TPictureMask(picture).Matches(text); }

std::optional<QString> PictureMaskShape(const QString& picture, const QString& text) {
    return TPictureMask(picture).Shape(text);
}
