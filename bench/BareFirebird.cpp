/*
 * Runs SQL through Firebird's object interface on raw message buffers. Preparing a statement turns
 * its input and output metadata into slot tables; the setters write parameters at those slots,
 * Execute or Open sends the input buffer, and Fetch fills the output buffer that the typed readers
 * decode. The order for a query is therefore set, Open, Fetch, read, Close, and a reader sees only
 * the row fetched last. Failures arrive as exceptions through the throwing wrapper of a
 * BareStatus, which has to outlive the statements made with it.
 */
#include "BareFirebird.h"

#include <cstring>
#include <stdexcept>

using namespace Firebird;

// Members are built in the order of their declaration, and each needs the one before: the master
// gives the status and the wrapper writes into it.
BareStatus::BareStatus() : master(fb_get_master_interface()), raw(master->getStatus()), wrapper(raw) {}
BareStatus::~BareStatus() { raw->dispose(); }

// Firebird marks a nullable field in the lowest bit of its type code. The bit is masked off, so a
// nullable and a NOT NULL integer both come out as SQL_LONG and the switches below need one case
// for them.
std::vector<BareStatement::Slot> BareStatement::SlotsOf(IMessageMetadata* meta, BareStatus& status) {
    std::vector<Slot> layout(meta->getCount(&status.wrapper));
    for (unsigned i = 0; i < layout.size(); ++i)
        layout[i] = {meta->getOffset(&status.wrapper, i), meta->getNullOffset(&status.wrapper, i),
                    meta->getType(&status.wrapper, i) & ~1u, meta->getLength(&status.wrapper, i),
                    meta->getScale(&status.wrapper, i)};
    return layout;
}

BareStatement::BareStatement(IAttachment* attachment, ITransaction* transaction, BareStatus& status, const char* sql)
    : status_(&status) {
    // Length 0 means the text ends at its NUL. The 1 after it is the SQL dialect, in which a DATE
    // column is a timestamp.
    statement_ = attachment->prepare(&status.wrapper, transaction, 0, sql, 1, IStatement::PREPARE_PREFETCH_METADATA);
    in_ = statement_->getInputMetadata(&status.wrapper);
    out_ = statement_->getOutputMetadata(&status.wrapper);
    inSlots_ = SlotsOf(in_, status);
    outSlots_ = SlotsOf(out_, status);
    // Zeroing clears the null flags too: a parameter that was never set goes out as zero or an
    // empty VARCHAR, not as NULL.
    inBuffer_.assign(in_->getMessageLength(&status.wrapper), 0);
    outBuffer_.assign(out_->getMessageLength(&status.wrapper), 0);
}

BareStatement::BareStatement(BareStatement&& other) noexcept
    : status_(other.status_), statement_(other.statement_), in_(other.in_), out_(other.out_), cursor_(other.cursor_),
      inSlots_(std::move(other.inSlots_)), outSlots_(std::move(other.outSlots_)),
      inBuffer_(std::move(other.inBuffer_)), outBuffer_(std::move(other.outBuffer_)) {
    // The destructor of the moved-from object must find nothing to release, or the same handles
    // would be freed twice.
    other.statement_ = nullptr;
    other.in_ = other.out_ = nullptr;
    other.cursor_ = nullptr;
}

BareStatement::~BareStatement() {
    // The cursor is closed before its statement is freed. Nothing may leave a destructor as an
    // exception, so errors end here.
    try {
        Close();
        if (in_)
            in_->release();
        if (out_)
            out_->release();
        if (statement_)
            statement_->free(&status_->wrapper);
    } catch (...) {
    }
}

// The value is stored as it stands, without regard to the slot's scale: 5 set on a parameter with
// two decimals means 0.05.
void BareStatement::SetInt(unsigned index, int value) {
    const Slot& slot = inSlots_.at(index);
    *reinterpret_cast<short*>(inBuffer_.data() + slot.nullOffset) = 0;
    switch (slot.type) {
    case SQL_SHORT: *reinterpret_cast<int16_t*>(inBuffer_.data() + slot.offset) = int16_t(value); break;
    case SQL_LONG: *reinterpret_cast<int32_t*>(inBuffer_.data() + slot.offset) = value; break;
    case SQL_INT64: *reinterpret_cast<int64_t*>(inBuffer_.data() + slot.offset) = value; break;
    case SQL_DOUBLE: *reinterpret_cast<double*>(inBuffer_.data() + slot.offset) = value; break;
    default: throw std::logic_error("not an integer parameter");
    }
}

// A VARYING slot is a two-byte length followed by the bytes. The limit is compared in UTF-8 bytes,
// not characters, so an accented letter counts as two or more.
void BareStatement::SetText(unsigned index, const QString& value) {
    const Slot& slot = inSlots_.at(index);
    if (slot.type != SQL_VARYING)
        throw std::logic_error("not a VARCHAR parameter");
    const QByteArray bytes = value.toUtf8();
    if (unsigned(bytes.size()) > slot.length)
        throw std::logic_error("text longer than its parameter");
    *reinterpret_cast<short*>(inBuffer_.data() + slot.nullOffset) = 0;
    *reinterpret_cast<uint16_t*>(inBuffer_.data() + slot.offset) = uint16_t(bytes.size());
    std::memcpy(inBuffer_.data() + slot.offset + 2, bytes.constData(), size_t(bytes.size()));
}

void BareStatement::SetNull(unsigned index) {
    *reinterpret_cast<short*>(inBuffer_.data() + inSlots_.at(index).nullOffset) = -1;
}

// The input buffer keeps its values between calls, so a repeated Execute needs only the changed
// parameters set again.
void BareStatement::Execute(ITransaction* transaction) {
    statement_->execute(&status_->wrapper, transaction, in_, inBuffer_.data(), nullptr, nullptr);
}

void BareStatement::Open(ITransaction* transaction) {
    // There is room for one cursor only; a result set still open from an earlier run would be lost
    // when the pointer is overwritten.
    Close();
    cursor_ = statement_->openCursor(&status_->wrapper, transaction, in_, inBuffer_.data(), out_, 0);
}

// Needs a cursor from Open. False means the rows have ended, while an error throws. Each call
// overwrites the previous row.
bool BareStatement::Fetch() { return cursor_->fetchNext(&status_->wrapper, outBuffer_.data()) == IStatus::RESULT_OK; }

void BareStatement::Close() {
    if (cursor_) {
        cursor_->close(&status_->wrapper);
        cursor_ = nullptr;
    }
}

bool BareStatement::IsNull(unsigned column) const {
    // The value readers do not look at this flag, so a caller has to ask here before reading a
    // column that may be NULL.
    return *reinterpret_cast<const short*>(outBuffer_.data() + outSlots_[column].nullOffset) != 0;
}

int BareStatement::Int(unsigned column) const {
    const Slot& slot = outSlots_[column];
    const unsigned char* b = outBuffer_.data() + slot.offset;
    switch (slot.type) {
    case SQL_SHORT: return *reinterpret_cast<const int16_t*>(b);
    case SQL_LONG: return *reinterpret_cast<const int32_t*>(b);
    case SQL_INT64: return int(*reinterpret_cast<const int64_t*>(b));
    default: throw std::logic_error("not an integer column");
    }
}

QString BareStatement::Text(unsigned column) const {
    const Slot& slot = outSlots_[column];
    const char* b = reinterpret_cast<const char*>(outBuffer_.data() + slot.offset);
    if (slot.type == SQL_VARYING)
        return QString::fromUtf8(b + 2, *reinterpret_cast<const uint16_t*>(b));
    // A CHAR has no length prefix and comes at its full declared length, so its padding blanks
    // stay in the text.
    if (slot.type == SQL_TEXT)
        return QString::fromUtf8(b, int(slot.length));
    throw std::logic_error("not a text column");
}

QDate BareStatement::Date(unsigned column) const {
    const Slot& slot = outSlots_[column];
    const unsigned char* b = outBuffer_.data() + slot.offset;
    ISC_DATE day;
    if (slot.type == SQL_TIMESTAMP)
        day = reinterpret_cast<const ISC_TIMESTAMP*>(b)->timestamp_date;
    else if (slot.type == SQL_TYPE_DATE)
        day = *reinterpret_cast<const ISC_DATE*>(b);
    else
        throw std::logic_error("not a date column");
    unsigned y, m, d;
    status_->master->getUtilInterface()->decodeDate(day, &y, &m, &d);
    return QDate(int(y), int(m), int(d));
}

QDateTime BareStatement::Timestamp(unsigned column) const {
    const Slot& slot = outSlots_[column];
    if (slot.type != SQL_TIMESTAMP)
        return QDateTime(Date(column), QTime(0, 0));
    const ISC_TIMESTAMP* stamp = reinterpret_cast<const ISC_TIMESTAMP*>(outBuffer_.data() + slot.offset);
    unsigned h, m, s, fractions;
    status_->master->getUtilInterface()->decodeTime(stamp->timestamp_time, &h, &m, &s, &fractions);
    // Firebird counts fractions in ten-thousandths of a second and QTime in milliseconds: 1234
    // becomes 123.
    return QDateTime(Date(column), QTime(int(h), int(m), int(s), int(fractions / 10)));
}

QString BareStatement::NumberText(unsigned column) const {
    const Slot& slot = outSlots_[column];
    const unsigned char* b = outBuffer_.data() + slot.offset;
    int64_t value;
    switch (slot.type) {
    case SQL_SHORT: value = *reinterpret_cast<const int16_t*>(b); break;
    case SQL_LONG: value = *reinterpret_cast<const int32_t*>(b); break;
    case SQL_INT64: value = *reinterpret_cast<const int64_t*>(b); break;
    default: throw std::logic_error("not an exact-numeric column");
    }
    if (slot.scale >= 0)
        return QString::number(value);
    int64_t unit = 1;
    for (int i = 0; i < -slot.scale; ++i)
        unit *= 10;
    // With scale -2 the unit is 100: 1250 gives 12 and 50, "12.50", and 1205 is padded to "12.05".
    // For -5 the whole part is 0 and has lost the sign, so the minus is put back: "-0.05".
    const int64_t whole = value / unit, part = value % unit;
    QString text = QString::number(whole);
    if (value < 0 && whole == 0)
        text.prepend(u'-');
    return text + u'.' + QString::number(part < 0 ? -part : part).rightJustified(-slot.scale, u'0');
}

int64_t BareStatement::DecodeRow() const {
    // Starting at 1 lets a row of nothing but NULLs still change the checksum.
    int64_t sum = 1;
    for (unsigned c = 0; c < outSlots_.size(); ++c) {
        if (IsNull(c))
            continue;
        const Slot& slot = outSlots_[c];
        const unsigned char* b = outBuffer_.data() + slot.offset;
        switch (slot.type) {
        case SQL_VARYING:
        case SQL_TEXT: sum += Text(c).size(); break;
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: sum += Int(c); break;
        case SQL_DOUBLE: sum += int64_t(*reinterpret_cast<const double*>(b) * 10000 + 0.5); break;
        case SQL_TIMESTAMP:
        case SQL_TYPE_DATE: sum += Date(c).isValid(); break;
        default: sum += 1; break;
        }
    }
    return sum;
}

// Adds to the caller's checksum without resetting it, so one variable can gather several runs.
int BareStatement::ReadAll(ITransaction* transaction, int64_t& checksum) {
    Open(transaction);
    int rows = 0;
    while (Fetch()) {
        checksum += DecodeRow();
        ++rows;
    }
    Close();
    return rows;
}
