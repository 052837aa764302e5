/*
 * Computes the amounts of calculation components and lists the fields they need. Value is the way
 * in: it guards against recursion, calls the class's CalculateValue, then rounds and limits the
 * result. An operator asks its operands through Value as well, so amounts are already rounded and
 * limited at each level on the way up. Errors leave as EtvnCalcError carrying the component in
 * which they arose. GetRequiredFields goes through the same references without computing anything.
 */
#include "dues/calc/CalcComponents.h"

#include "dues/calc/CalcLookups.h"
#include "dues/money/DuesMoney.h"
#include "platform/data/DataSource.h"
#include "platform/data/DatabaseError.h"

#include <typeinfo>

namespace dues {

namespace {

// The readable class of an error that a component replaced.
QString ErrorClassName(const std::exception& e) {
    if (dynamic_cast<const EDuesError*>(&e))
        return QStringLiteral("EDuesError");
    if (dynamic_cast<const EDatabaseError*>(&e))
        return QStringLiteral("EDatabaseError");
    if (dynamic_cast<const std::domain_error*>(&e))
        return QStringLiteral("EZeroDivide");
    if (dynamic_cast<const std::range_error*>(&e) || dynamic_cast<const std::out_of_range*>(&e))
        return QStringLiteral("ERangeError");
    if (dynamic_cast<const std::invalid_argument*>(&e))
        return QStringLiteral("EConvertError");
    // What typeid gives depends on the compiler, so this text is for reading and not for
    // comparing.
    return QString::fromLatin1(typeid(e).name());
}

}  // namespace

TMoney TtvnCustomCalc::Value() {
    // Still set when the calculation leads back to this component, for example through an operand
    // that refers to it. Throwing here ends what would otherwise be endless recursion.
    if (firing_)
        throw EtvnCalcError(QStringLiteral("Call TVN.  Recursion in Calc component named ") + name_, this);
    try {
        TMoney raw;
        firing_ = true;
        try {
            raw = CalculateValue();
        } catch (...) {
            // Without this reset, one failed calculation would make the next call look like a
            // recursion.
            firing_ = false;
            throw;
        }
        firing_ = false;
        return ApplyRoundOffMaxMin(raw);
    } catch (const EtvnCalcError&) {
        // Passed on unchanged, so the error keeps the innermost component and is not wrapped again
        // at each level above.
        throw;
    } catch (const std::exception& e) {
        throw EtvnCalcError(ExceptionMessage(e), this, ErrorClassName(e));
    }
}

// Rounds first and limits afterwards, so a limit is returned unrounded: 7.126 at two places
// becomes 7.13, and a Max of 7.125 then gives 7.125. Max is applied last and wins over a larger
// Min: with Min 5 and Max 3, 4 becomes 5 and then 3.
TMoney TtvnCustomCalc::ApplyRoundOffMaxMin(TMoney value) const {
    switch (RoundOffMethod) {
    case rmNormal:
        value = RoundAtPlaces(value, RoundOffDecimalPlaces, TPlaceRounding::Nearest);
        break;
    case rmUp:
        value = RoundAtPlaces(value, RoundOffDecimalPlaces, TPlaceRounding::Up);
        break;
    case rmDown:
        value = RoundAtPlaces(value, RoundOffDecimalPlaces, TPlaceRounding::Down);
        break;
    case rmNone:
        break;
    }
    if (UseMin && value < Min)
        value = Min;
    if (UseMax && value > Max)
        value = Max;
    return value;
}

void TtvnCustomCalc::Fail(const QString& message) const {
    throw EtvnCalcError(message, this);
}

TMoney TtvnMethodCalc::CalculateValue() {
    if (!OnGetValue)
        Fail(QStringLiteral("OnGetValue method not yet defined in component: ") + Name());
    // Starts at zero, which is the result if the handler does not set it.
    TMoney value;
    OnGetValue(*this, value);
    return value;
}

// Drops the pointers to a component that is going away. Both are checked, since one component can
// serve as both operands.
void TtvnOperatorCalc::Notification(const void* removed) {
    if (Operand1 == removed)
        Operand1 = nullptr;
    if (Operand2 == removed)
        Operand2 = nullptr;
}

TMoney TtvnOperatorCalc::CalculateValue() {
    if (!Operand1)
        Fail(QStringLiteral("Operand1 in ") + Name() + QStringLiteral(" is not defined"));
    if (!Operand2)
        Fail(QStringLiteral("Operand2 in ") + Name() + QStringLiteral(" is not defined"));
    const TMoney left = Operand1->Value();
    const TMoney right = Operand2->Value();
    switch (Operator) {
    case opPlus:
        return left + right;
    case opMinus:
        return left - right;
    case opMultiply:
        return MultiplyAmounts(left, right);
    case opDivide:
        return DivideAmounts(left, right);
    }
    return TMoney();
}

namespace {

void AddOnce(QStringList& list, const QString& line) {
    if (!list.contains(line))
        list << line;
}

void AddPair(QStringList& list, TDataSource* source, const QString& fieldName) {
    if (!source || fieldName.isEmpty())
        return;
    // The last two characters of the source's name are cut off to get the table: source "MemberDS"
    // with field "Code" gives "MEMBER.CODE". Source names therefore need a two-character ending.
    QString table = source->Name();
    table.chop(2);
    AddOnce(list, (table + u'.' + fieldName).toUpper());
}

// Adds fields depth first, in the order in which they are met, and stops at a null reference. The
// components must not form a cycle, since each reference is followed. A class not handled here,
// such as the constant, adds nothing.
void Walk(TtvnCustomCalc* calc, QStringList& list) {
    if (!calc)
        return;
    if (auto* op = dynamic_cast<TtvnOperatorCalc*>(calc)) {
        Walk(op->Operand1, list);
        Walk(op->Operand2, list);
    } else if (auto* lookup = dynamic_cast<TtvnCustomLookupListCalc*>(calc)) {
        AddPair(list, lookup->LookupDatasource1, lookup->LookupFieldName1);
        AddPair(list, lookup->LookupDatasource2, lookup->LookupFieldName2);
        Walk(lookup->ListElseCalc, list);
        for (int i = 0; i < lookup->List().Count(); ++i)
            Walk(lookup->List().Item(i)->Calc(), list);
    } else if (auto* method = dynamic_cast<TtvnMethodCalc*>(calc)) {
        try {
            for (const QString& line : method->RequiredFields)
                AddOnce(list, line);
        } catch (const std::exception&) {
            throw EDuesError(QStringLiteral("Error setting required fields for calcobject") + method->Name());
        }
    }
}

}  // namespace

QStringList GetRequiredFields(TtvnCustomCalc* calc) {
    QStringList list;
    Walk(calc, list);
    return list;
}

QString RoundOffMethodName(TtvnRoundOffMethod method) {
    switch (method) {
    case rmNormal: return QStringLiteral("rmNormal");
    case rmNone: return QStringLiteral("rmNone");
    case rmUp: return QStringLiteral("rmUp");
    case rmDown: return QStringLiteral("rmDown");
    }
    return {};
}

QString OperatorName(TtvnOperator op) {
    switch (op) {
    case opPlus: return QStringLiteral("opPlus");
    case opMinus: return QStringLiteral("opMinus");
    case opMultiply: return QStringLiteral("opMultiply");
    case opDivide: return QStringLiteral("opDivide");
    }
    return {};
}

}  // namespace dues
