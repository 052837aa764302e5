#pragma once
// Late-bound JSON objects: a JSON document read and built with member syntax, as the web-service
// clients do with their requests and replies ("result", "message", "phoneNumbers", "toString").
//
// A TDispatchJsonObject or TDispatchJsonArray is a handle onto one object or array inside a shared
// document. An object or array read from a member is a handle onto the same document (it does not own
// it), so writing through it changes the document the caller holds. Handles keep their document alive.
//
// Member names compare with case. Asking the identifier of a name the object does not have adds a
// pair of that name with a null value (so reading a missing member adds it). Identifiers of pairs are
// their index in the object's key order and hold until the next pair is added.
#include "components/ComponentsExport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

class TDispatchJsonObject;
class TDispatchJsonArray;

// A late-bound value. Unassigned is a member that could not be found; TJsonNull is JSON null. An
// automation object of another kind is TOtherDispatchObject; it is written as null.
struct OSTRIVO_COMPONENTS_EXPORT TJsonUnassigned {
    bool operator==(const TJsonUnassigned&) const = default;
};
struct OSTRIVO_COMPONENTS_EXPORT TJsonNull {
    bool operator==(const TJsonNull&) const = default;
};
struct OSTRIVO_COMPONENTS_EXPORT TOtherDispatchObject {
    bool operator==(const TOtherDispatchObject&) const = default;
};
using TDispatchValue = std::variant<TJsonUnassigned, TJsonNull, bool, qint64, double, QString, TDispatchJsonObject,
                                    TDispatchJsonArray, TOtherDispatchObject>;

namespace dispatchjson_detail {
struct Document;
struct OSTRIVO_COMPONENTS_EXPORT PathStep {
    QString Key;     // a member of an object, when Index < 0
    qsizetype Index = -1;  // an element of an array
};
using Path = std::vector<PathStep>;
struct Access;
}  // namespace dispatchjson_detail

// The identifiers of the pseudo-members.
inline constexpr int kDispIdSize = 10000;      // "size" and "length"
inline constexpr int kDispIdTypeOf = 10001;    // "typeof"
inline constexpr int kDispIdToString = 10003;  // "toString"

// How a late-bound call is made, and what it answers (the automation interface's flags and codes).
enum class TDispatchCall { Method, PropertyGet, PropertyPut, PropertyPutRef };
enum class TDispatchResult { Ok, NotImplemented, Exception };
inline constexpr std::uint32_t kDispatchFailCode = 0x80004005u;  // E_FAIL

struct OSTRIVO_COMPONENTS_EXPORT TDispatchExceptionInfo {
    QString Source;       // the class of the object whose call failed
    QString Description;  // the error's message
    std::uint32_t Code = 0;
};

class OSTRIVO_COMPONENTS_EXPORT TDispatchJsonObject {
public:
    // A new object over the given JSON object. The object is copied into a document of its own; with
    // ownsObject the handle reports that it owns it (a document lives as long as a handle onto it).
    explicit TDispatchJsonObject(const QJsonObject& jsonObject = QJsonObject(), bool ownsObject = true);

    QJsonObject JsonObject() const;
    bool OwnsObject() const { return owns_; }

    // The identifier of a name: the pseudo-members' own, else the index of the pair (added when
    // missing, with a null value).
    int GetIdOfName(const QString& name);
    // A call through an identifier. Reading answers the value in *result; writing stores argument.
    // Another kind of call does nothing and answers Ok. A failed write fills *exception and answers
    // Exception.
    TDispatchResult Invoke(int dispId, TDispatchCall call, const TDispatchValue& argument, TDispatchValue* result,
                           TDispatchExceptionInfo* exception);
    // Type information is not offered.
    TDispatchResult GetTypeInfo() const { return TDispatchResult::NotImplemented; }

    // Member syntax: the id is asked, then the member read or written. Write raises EJsonError when
    // the value cannot be stored.
    TDispatchValue Read(const QString& name);
    void Write(const QString& name, const TDispatchValue& value);

    int Size() const;
    QString ToString() const;

    bool operator==(const TDispatchJsonObject& other) const;

private:
    friend class TDispatchJsonArray;
    friend struct dispatchjson_detail::Access;
    TDispatchJsonObject(std::shared_ptr<dispatchjson_detail::Document> document, dispatchjson_detail::Path path);
    TDispatchValue ReadId(int dispId) const;
    void WriteId(int dispId, const TDispatchValue& value);

    std::shared_ptr<dispatchjson_detail::Document> document_;
    dispatchjson_detail::Path path_;
    bool owns_ = false;
};

class OSTRIVO_COMPONENTS_EXPORT TDispatchJsonArray {
public:
    explicit TDispatchJsonArray(const QJsonArray& jsonArray = QJsonArray(), bool ownsArray = true);

    QJsonArray JsonArray() const;
    bool OwnsArray() const { return owns_; }

    // Parses the text (a bare value as well) and appends it; raises EJsonParseError for a text that
    // does not parse, leaving the array as it was.
    QJsonValue add(const QString& text);
    QJsonValue add(const QJsonValue& value);
    // Unassigned for an index outside the array; a number reads as floating point.
    TDispatchValue item(int index) const;
    int length() const;
    int size() const { return length(); }
    QString toString() const;

    bool operator==(const TDispatchJsonArray& other) const;

private:
    friend class TDispatchJsonObject;
    friend struct dispatchjson_detail::Access;
    TDispatchJsonArray(std::shared_ptr<dispatchjson_detail::Document> document, dispatchjson_detail::Path path);

    std::shared_ptr<dispatchjson_detail::Document> document_;
    dispatchjson_detail::Path path_;
    bool owns_ = false;
};

// A value holding a new object over "{}" that it owns.
OSTRIVO_COMPONENTS_EXPORT TDispatchValue NewJsonObjectVariant();
// The object parsed from the text; raises EJsonParseError ("Error in StrToJsonObject(): Unable to
// parse Json") when the text holds no JSON object.
OSTRIVO_COMPONENTS_EXPORT TDispatchJsonObject ParseJsonToDispatch(const QString& text);
