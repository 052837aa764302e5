/*
 * Gives late-bound member access to a JSON document that several handles can share. A handle holds
 * the document and a path from its root; a read follows that path afresh, and a write rebuilds the
 * containers along it and replaces the root, so handles onto one document see each other's
 * changes. Access by name goes from GetIdOfName to Invoke, which hands over to ReadId or WriteId.
 * An identifier is a position among the object's keys, so it must be used before another pair is
 * added. ReadValue converts values on the way out, StoredValue on the way in.
 */
#include "components/json/DispatchJson.h"

#include "components/json/JsonUtils.h"

#include <QJsonDocument>
#include <QStringList>
#include <cmath>
#include <optional>
#include <limits>

namespace dispatchjson_detail {

// The one mutable cell behind a family of handles. They hold it by shared_ptr, so replacing Root
// is visible through each of them.
struct Document {
    QJsonValue Root;
};

namespace {

// An empty path gives the root itself. A step that meets the wrong kind of container, or an index
// past the end, gives Undefined instead of raising, so a handle whose target has been replaced
// reads as empty.
QJsonValue Resolve(const QJsonValue& root, const Path& path) {
    QJsonValue node = root;
    for (const PathStep& step : path) {
        if (step.Index < 0) {
            if (!node.isObject()) return QJsonValue(QJsonValue::Undefined);
            node = node.toObject().value(step.Key);
        } else {
            if (!node.isArray() || step.Index >= node.toArray().size()) return QJsonValue(QJsonValue::Undefined);
            node = node.toArray().at(step.Index);
        }
    }
    return node;
}

// Qt's values are copied on write, so a change deep in the document is made by rebuilding each
// container on the way down.
void Assign(QJsonValue& node, const Path& path, std::size_t depth, const QJsonValue& value) {
    // The end of the path: the new value takes the node's place, and the callers above put the
    // changed copies back one by one. An empty path replaces the whole root.
    if (depth == path.size()) {
        node = value;
        return;
    }
    const PathStep& step = path[depth];
    if (step.Index < 0) {
        if (!node.isObject()) throw EJsonError(QStringLiteral("The object is no longer in its document"));
        QJsonObject object = node.toObject();
        // A key that is not there gives an Undefined child. That is fine for the last step, which
        // overwrites it; with steps still to go, the next level finds no container and raises
        // before anything is put back.
        QJsonValue child = object.value(step.Key);
        Assign(child, path, depth + 1, value);
        object.insert(step.Key, child);
        node = object;
    } else {
        if (!node.isArray() || step.Index >= node.toArray().size())
            throw EJsonError(QStringLiteral("The array is no longer in its document"));
        QJsonArray array = node.toArray();
        QJsonValue child = array.at(step.Index);
        Assign(child, path, depth + 1, value);
        array.replace(step.Index, child);
        node = array;
    }
}

// The path is taken by value, so the parent handle's own path stays as it was.
Path Extended(Path path, PathStep step) {
    path.push_back(std::move(step));
    return path;
}

}  // namespace

struct Access {
    // Scalars are handed out as copies, while objects and arrays become handles that carry the
    // document and the path. The path must therefore be the one that leads to this very value.
    static TDispatchValue ReadValue(const std::shared_ptr<Document>& document, const Path& path, const QJsonValue& value,
                                    bool arrayItem) {
        switch (value.type()) {
        case QJsonValue::Undefined:
            return TJsonUnassigned{};
        case QJsonValue::Null:
            return TJsonNull{};
        case QJsonValue::Bool:
            return value.toBool();
        case QJsonValue::Double: {
            const double number = value.toDouble();
            // A whole number reads as qint64 and others as double: 3.0 gives 3, 2.5 stays 2.5. The
            // bound lies just under the qint64 limit of about 9.22e18, beyond which the cast would
            // be undefined. Array items skip this and stay double.
            if (!arrayItem && std::isfinite(number) && number == std::trunc(number) &&
                std::fabs(number) < 9.2e18)
                return static_cast<qint64>(number);
            return number;
        }
        case QJsonValue::String: {
            const QString text = value.toString();
            // The text "null" reads as an empty string, so a caller cannot tell it from an empty
            // text; the document itself keeps the word.
            return text == QLatin1String("null") ? QString() : text;
        }
        case QJsonValue::Object:
            return TDispatchJsonObject(document, path);
        case QJsonValue::Array:
            return TDispatchJsonArray(document, path);
        }
        return TJsonUnassigned{};
    }

    static QJsonValue Get(const std::shared_ptr<Document>& document, const Path& path) {
        return Resolve(document->Root, path);
    }
    static void Set(const std::shared_ptr<Document>& document, const Path& path, const QJsonValue& value) {
        Assign(document->Root, path, 0, value);
    }
    // Index -1 marks a step by key; the overload below leaves the key empty and sets an index of
    // zero or more. Resolve and Assign tell the two kinds apart by that sign alone.
    static Path Child(const Path& path, const QString& key) { return Extended(path, PathStep{key, -1}); }
    static Path Child(const Path& path, qsizetype index) { return Extended(path, PathStep{QString(), index}); }
};

}  // namespace dispatchjson_detail

using dispatchjson_detail::Access;
using dispatchjson_detail::Document;

namespace {

// The JSON value a written member stores; nothing when the value's kind leaves the member as it is.
std::optional<QJsonValue> StoredValue(const TDispatchValue& value) {
    // The object's present content is copied in. Later writes through the source handle do not
    // reach the copy, and an object can be stored inside itself without forming a cycle.
    if (const auto* object = std::get_if<TDispatchJsonObject>(&value)) return QJsonValue(object->JsonObject());
    if (const auto* array = std::get_if<TDispatchJsonArray>(&value)) return QJsonValue(array->JsonArray());
    if (std::holds_alternative<TOtherDispatchObject>(value)) return QJsonValue(QJsonValue::Null);
    if (const auto* integer = std::get_if<qint64>(&value)) return QJsonValue(*integer);
    if (const auto* number = std::get_if<double>(&value)) return QJsonValue(*number);
    if (const auto* flag = std::get_if<bool>(&value)) return QJsonValue(*flag);
    if (const auto* text = std::get_if<QString>(&value)) {
        // A text that holds a JSON document is stored as structured data.
        const QString cleaned = TrimJsonText(*text).trimmed();
        // The first character is tested before parsing, so ordinary texts are not put through the
        // parser.
        if (cleaned.size() >= 2 && (cleaned.startsWith(QLatin1Char('{')) || cleaned.startsWith(QLatin1Char('[')))) {
            QJsonParseError error{};
            const QJsonDocument parsed = QJsonDocument::fromJson(cleaned.toUtf8(), &error);
            if (error.error == QJsonParseError::NoError) {
                if (parsed.isObject()) return QJsonValue(parsed.object());
                if (parsed.isArray()) return QJsonValue(parsed.array());
            }
        }
        // A text that merely looks like JSON, such as "[draft", fails to parse and is stored as it
        // came, with its blanks, not in the cleaned form.
        return QJsonValue(*text);
    }
    // TJsonUnassigned and TJsonNull both end here. A member that already had a value keeps it, and
    // one that GetIdOfName has just added keeps its null.
    return std::nullopt;
}

}  // namespace

// --- TDispatchJsonObject

TDispatchJsonObject::TDispatchJsonObject(const QJsonObject& jsonObject, bool ownsObject)
    : document_(std::make_shared<Document>(Document{QJsonValue(jsonObject)})), owns_(ownsObject) {}

TDispatchJsonObject::TDispatchJsonObject(std::shared_ptr<Document> document, dispatchjson_detail::Path path)
    : document_(std::move(document)), path_(std::move(path)), owns_(false) {}

// Gives a copy, so changes to it must go back through Access::Set. If the path no longer leads to
// an object, the result is an empty one.
QJsonObject TDispatchJsonObject::JsonObject() const { return Access::Get(document_, path_).toObject(); }

// The pseudo-members are tested first, so a real pair named "size" cannot be reached by name.
// Adding a pair moves the ones sorted after it: with keys a and c, asking for b answers 1 and
// shifts c from 1 to 2.
int TDispatchJsonObject::GetIdOfName(const QString& name) {
    if (name == QLatin1String("size") || name == QLatin1String("length")) return kDispIdSize;
    if (name == QLatin1String("typeof")) return kDispIdTypeOf;
    if (name == QLatin1String("toString")) return kDispIdToString;
    QJsonObject object = JsonObject();
    if (!object.contains(name)) {
        object.insert(name, QJsonValue(QJsonValue::Null));
        Access::Set(document_, path_, object);
    }
    return static_cast<int>(object.keys().indexOf(name));
}

TDispatchValue TDispatchJsonObject::ReadId(int dispId) const {
    switch (dispId) {
    case kDispIdSize:
        return static_cast<qint64>(Size());
    case kDispIdTypeOf:
        return QStringLiteral("object");
    case kDispIdToString:
        return ToString();
    default:
        break;
    }
    // The keys are listed again on each call, so an identifier means whatever pair stands at that
    // position now. One outside the range reads as unassigned, whereas WriteId raises for it.
    const QJsonObject object = JsonObject();
    const QStringList keys = object.keys();
    if (dispId < 0 || dispId >= keys.size()) return TJsonUnassigned{};
    const QString& key = keys.at(dispId);
    return Access::ReadValue(document_, Access::Child(path_, key), object.value(key), false);
}

void TDispatchJsonObject::WriteId(int dispId, const TDispatchValue& value) {
    // Writes to the pseudo-members are ignored without an error.
    if (dispId == kDispIdSize || dispId == kDispIdTypeOf || dispId == kDispIdToString) return;
    QJsonObject object = JsonObject();
    const QStringList keys = object.keys();
    if (dispId < 0 || dispId >= keys.size()) throw EJsonError(QStringLiteral("Unknown member"));
    const std::optional<QJsonValue> stored = StoredValue(value);
    if (!stored) return;
    // The key exists already, so this replaces its value and leaves the other identifiers in
    // place.
    object.insert(keys.at(dispId), *stored);
    Access::Set(document_, path_, object);
}

TDispatchResult TDispatchJsonObject::Invoke(int dispId, TDispatchCall call, const TDispatchValue& argument,
                                            TDispatchValue* result, TDispatchExceptionInfo* exception) {
    switch (call) {
    case TDispatchCall::PropertyGet:
        if (result) *result = ReadId(dispId);
        return TDispatchResult::Ok;
    case TDispatchCall::PropertyPut:
    case TDispatchCall::PropertyPutRef:
        // Errors of a write are turned into a result code and a description here, because a
        // late-bound caller gets answers rather than C++ exceptions. Write turns them back into
        // EJsonError.
        try {
            WriteId(dispId, argument);
            return TDispatchResult::Ok;
        } catch (const EJsonError& error) {
            if (exception) *exception = {QStringLiteral("TDispatchJsonObject"), error.Message(), kDispatchFailCode};
        } catch (const std::exception& error) {
            if (exception)
                *exception = {QStringLiteral("TDispatchJsonObject"), QString::fromUtf8(error.what()), kDispatchFailCode};
        }
        return TDispatchResult::Exception;
    case TDispatchCall::Method:
        break;
    }
    return TDispatchResult::Ok;
}

// Not const, because GetIdOfName may add the name; a missing member therefore reads as TJsonNull,
// not as unassigned.
TDispatchValue TDispatchJsonObject::Read(const QString& name) {
    TDispatchValue result;
    Invoke(GetIdOfName(name), TDispatchCall::PropertyGet, TJsonUnassigned{}, &result, nullptr);
    return result;
}

void TDispatchJsonObject::Write(const QString& name, const TDispatchValue& value) {
    TDispatchExceptionInfo exception;
    if (Invoke(GetIdOfName(name), TDispatchCall::PropertyPut, value, nullptr, &exception) == TDispatchResult::Exception)
        throw EJsonError(exception.Description);
}

int TDispatchJsonObject::Size() const { return static_cast<int>(JsonObject().size()); }

QString TDispatchJsonObject::ToString() const { return JsonToStr(JsonObject()); }

// Compares content: handles onto different documents or paths are equal when their objects are.
bool TDispatchJsonObject::operator==(const TDispatchJsonObject& other) const { return JsonObject() == other.JsonObject(); }

// --- TDispatchJsonArray

TDispatchJsonArray::TDispatchJsonArray(const QJsonArray& jsonArray, bool ownsArray)
    : document_(std::make_shared<Document>(Document{QJsonValue(jsonArray)})), owns_(ownsArray) {}

TDispatchJsonArray::TDispatchJsonArray(std::shared_ptr<Document> document, dispatchjson_detail::Path path)
    : document_(std::move(document)), path_(std::move(path)), owns_(false) {}

QJsonArray TDispatchJsonArray::JsonArray() const { return Access::Get(document_, path_).toArray(); }

QJsonValue TDispatchJsonArray::add(const QString& text) { return add(StrToJsonValue(text)); }

// The array is copied, extended and put back at its path, so other handles onto it see the new
// element. The answer is the value passed in, not a handle.
QJsonValue TDispatchJsonArray::add(const QJsonValue& value) {
    QJsonArray array = JsonArray();
    array.append(value);
    Access::Set(document_, path_, array);
    return value;
}

TDispatchValue TDispatchJsonArray::item(int index) const {
    const QJsonArray array = JsonArray();
    if (index < 0 || index >= array.size()) return TJsonUnassigned{};
    return Access::ReadValue(document_, Access::Child(path_, static_cast<qsizetype>(index)), array.at(index), true);
}

int TDispatchJsonArray::length() const { return static_cast<int>(JsonArray().size()); }

// Each element is written on its own and joined without blanks, so texts keep their quotes:
// [1,"a",null]. An empty array gives [].
QString TDispatchJsonArray::toString() const {
    QStringList parts;
    for (const QJsonValue& element : JsonArray()) parts << JsonToStr(element);
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

bool TDispatchJsonArray::operator==(const TDispatchJsonArray& other) const { return JsonArray() == other.JsonArray(); }

// --- entry points

TDispatchValue NewJsonObjectVariant() { return TDispatchJsonObject(QJsonObject(), true); }

TDispatchJsonObject ParseJsonToDispatch(const QString& text) { return TDispatchJsonObject(StrToJsonObject(text), true); }
