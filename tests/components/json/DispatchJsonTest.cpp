// The late-bound JSON objects the web-service clients read replies and build requests with, and the
// host look-ups.
#include "components/json/DispatchJson.h"
#include "components/json/JsonUtils.h"
#include "components/utilities/HostLookups.h"

#include <gtest/gtest.h>

namespace {

// Asks which alternative the variant holds, not what its value is. That suits null and unassigned,
// where the kind is all there is to check.
template <typename T>
bool Holds(const TDispatchValue& value) {
    return std::holds_alternative<T>(value);
}

TEST(DispatchJsonObject, WrittenValuesAreStoredAndReadBackByTheConversionTable) {
    struct Case {
        const char* name;
        TDispatchValue written;
        QString storedJson;  // the member's JSON in toString
    };
    // Text is stored as an array or object only when it forms one, with outer spaces ignored.
    // "[1,2" has no closing bracket and stays a string, as does "[", where one character is both
    // the first and the last. An automation object of another kind is stored as null.
    const Case cases[] = {
        {"integer", qint64(5), R"({"m":5})"},
        {"fraction", 2.5, R"({"m":2.5})"},
        {"array text", QStringLiteral("[1,2]"), R"({"m":[1,2]})"},
        {"unclosed array text", QStringLiteral("[1,2"), R"({"m":"[1,2"})"},
        {"object text", QStringLiteral("  {\"a\":1} "), R"({"m":{"a":1}})"},
        {"plain text", QStringLiteral("x"), R"({"m":"x"})"},
        {"one bracket only", QStringLiteral("["), R"({"m":"["})"},
        {"boolean", true, R"({"m":true})"},
        {"other automation object", TOtherDispatchObject{}, R"({"m":null})"},
        {"late-bound object", TDispatchJsonObject(QJsonObject{{"b", 1}}), R"({"m":{"b":1}})"},
        {"late-bound array", TDispatchJsonArray(QJsonArray{1, 2}), R"({"m":[1,2]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case, so the text holds nothing but the member just written.
        TDispatchJsonObject object;
        object.Write("m", c.written);
        EXPECT_EQ(object.ToString(), c.storedJson);
    }

    TDispatchJsonObject object;
    object.Write("i", qint64(5));
    object.Write("d", 2.5);
    object.Write("a", QStringLiteral("[1,2]"));
    object.Write("s", QStringLiteral("[1,2"));
    object.Write("o", QStringLiteral("{\"k\":\"v\"}"));
    object.Write("t", true);
    object.Write("n", TOtherDispatchObject{});
    // Whole numbers come back as qint64 and fractions as double, so 5 and 2.5 land in different
    // alternatives.
    EXPECT_EQ(object.Read("i"), TDispatchValue(qint64(5)));
    EXPECT_EQ(object.Read("d"), TDispatchValue(2.5));
    ASSERT_TRUE(Holds<TDispatchJsonArray>(object.Read("a")));
    EXPECT_EQ(std::get<TDispatchJsonArray>(object.Read("a")).JsonArray(), (QJsonArray{1, 2}));
    EXPECT_EQ(object.Read("s"), TDispatchValue(QStringLiteral("[1,2")));
    ASSERT_TRUE(Holds<TDispatchJsonObject>(object.Read("o")));
    EXPECT_EQ(std::get<TDispatchJsonObject>(object.Read("o")).Read("k"), TDispatchValue(QStringLiteral("v")));
    EXPECT_EQ(object.Read("t"), TDispatchValue(true));
    // The foreign object was stored as null, so nothing of it can be read back.
    EXPECT_TRUE(Holds<TJsonNull>(object.Read("n")));
}

// Writing TJsonNull does not store a null: the member keeps its 7. Callers cannot empty a member
// this way.
TEST(DispatchJsonObject, KindsThatChangeNothingLeaveTheMemberAsItWas) {
    TDispatchJsonObject object(QJsonObject{{"m", 7}});
    object.Write("m", TJsonUnassigned{});
    object.Write("m", TJsonNull{});
    EXPECT_EQ(object.ToString(), R"({"m":7})");
}

TEST(DispatchJsonObject, AReplyIsReadAndAMissingMemberBecomesANullPair) {
    TDispatchJsonObject reply = ParseJsonToDispatch(R"({"result":true})");
    // The parsed reply owns its document, unlike the nested objects and arrays that Read hands
    // out.
    EXPECT_TRUE(reply.OwnsObject());
    EXPECT_EQ(reply.Read("result"), TDispatchValue(true));
    EXPECT_EQ(reply.Size(), 1);

    // Reading has a side effect. The missing name is added as a null pair, so the size grows from
    // 1 to 2, and code that counts members or sends the object on will see it.
    EXPECT_TRUE(Holds<TJsonNull>(reply.Read("message")));
    EXPECT_EQ(reply.Size(), 2);
    EXPECT_TRUE(reply.JsonObject().contains("message"));
    EXPECT_TRUE(reply.JsonObject().value("message").isNull());

    // Names compare with case: "Result" is another member, read as null.
    EXPECT_TRUE(Holds<TJsonNull>(reply.Read("Result")));
    EXPECT_EQ(reply.Read("result"), TDispatchValue(true));
    EXPECT_EQ(reply.Size(), 3);

    // A later write fills the added pair.
    reply.Write("message", QStringLiteral("signed in"));
    EXPECT_EQ(reply.Read("message"), TDispatchValue(QStringLiteral("signed in")));
}

TEST(DispatchJsonObject, PseudoMembersAndNonJsonTextRaiseTheParseError) {
    // Two details matter below: "null" here is a quoted text, not a JSON null, and 1.0 is written
    // back as 1.
    TDispatchJsonObject object = ParseJsonToDispatch(R"({"a":"null","b":[1.0,2.5]})");
    // The names size, length, typeof and toString are answered by the object itself. Both counts
    // are the number of members, here a and b.
    EXPECT_EQ(object.Read("size"), TDispatchValue(qint64(2)));
    EXPECT_EQ(object.Read("length"), TDispatchValue(qint64(2)));
    EXPECT_EQ(object.Read("typeof"), TDispatchValue(QStringLiteral("object")));
    EXPECT_EQ(object.Read("toString"), TDispatchValue(QStringLiteral(R"({"a":"null","b":[1,2.5]})")));
    EXPECT_EQ(object.Size(), 2);  // pseudo-members add no pairs
    // The text null reads as empty text.
    EXPECT_EQ(object.Read("a"), TDispatchValue(QString()));

    // Caught by hand instead of with EXPECT_THROW, because the message text is compared too.
    try {
        ParseJsonToDispatch("[1,2]");
        FAIL() << "an array is no object";
    } catch (const EJsonParseError& error) {
        EXPECT_EQ(error.Message(), "Error in StrToJsonObject(): Unable to parse Json");
    }
    EXPECT_THROW(ParseJsonToDispatch("{\"a\":"), EJsonParseError);
}

TEST(DispatchJsonObject, NestedObjectsAndArraysWriteThroughToTheDocument) {
    TDispatchJsonObject request = std::get<TDispatchJsonObject>(NewJsonObjectVariant());
    EXPECT_EQ(request.ToString(), "{}");
    // The bracket texts are stored as a real array and a real object, which is what lets Read
    // return them as nested values to be filled in.
    request.Write("phoneNumbers", QStringLiteral("[]"));
    request.Write("sender", QStringLiteral("{}"));

    // A view into the request, not a copy: what is added through it shows up in request.ToString()
    // without being written back.
    auto numbers = std::get<TDispatchJsonArray>(request.Read("phoneNumbers"));
    EXPECT_FALSE(numbers.OwnsArray());
    // Text passed to add is parsed as JSON, so a string element must bring its own quotes.
    numbers.add(QStringLiteral("\"5551234\""));
    numbers.add(QJsonValue(7));
    auto sender = std::get<TDispatchJsonObject>(request.Read("sender"));
    EXPECT_FALSE(sender.OwnsObject());
    sender.Write("name", QStringLiteral("Hall"));

    EXPECT_EQ(request.ToString(), R"({"phoneNumbers":["5551234",7],"sender":{"name":"Hall"}})");
    // An array item's number reads as floating point; an object's as an integer.
    EXPECT_EQ(numbers.item(1), TDispatchValue(7.0));
    // Index 2 is one past the last of two elements. It gives unassigned instead of raising, and
    // the length stays 2, whereas reading a missing object member adds a pair.
    EXPECT_TRUE(Holds<TJsonUnassigned>(numbers.item(2)));
    EXPECT_EQ(numbers.length(), 2);
    EXPECT_EQ(numbers.size(), 2);

    // The text is parsed before anything is appended, so a failure leaves the array as it was.
    EXPECT_THROW(numbers.add(QStringLiteral("[1,")), EJsonParseError);
    EXPECT_EQ(numbers.length(), 2);
}

TEST(DispatchJsonArray, ToStringJoinsTheElements) {
    EXPECT_EQ(TDispatchJsonArray().toString(), "[]");
    // Elements are joined without spaces, with texts quoted and nested objects written as JSON.
    EXPECT_EQ(TDispatchJsonArray(QJsonArray{1, "a", QJsonObject{{"k", true}}}).toString(), R"([1,"a",{"k":true}])");
}

TEST(DispatchJsonObject, TheDispatchCallsAnswerAsTheAutomationInterfaceDoes) {
    TDispatchJsonObject object(QJsonObject{{"a", 1}});
    EXPECT_EQ(object.GetTypeInfo(), TDispatchResult::NotImplemented);
    // The object's own names have fixed ids. Other names are numbered as they are asked for, so
    // "a" gets 0, and the Invoke calls below rely on that look-up having come first.
    EXPECT_EQ(object.GetIdOfName("size"), kDispIdSize);
    EXPECT_EQ(object.GetIdOfName("typeof"), kDispIdTypeOf);
    EXPECT_EQ(object.GetIdOfName("toString"), kDispIdToString);
    EXPECT_EQ(object.GetIdOfName("a"), 0);

    // Starts at 99 so that a result written by the method call would show.
    TDispatchValue result = qint64(99);
    EXPECT_EQ(object.Invoke(0, TDispatchCall::Method, TJsonUnassigned{}, &result, nullptr), TDispatchResult::Ok);
    EXPECT_EQ(result, TDispatchValue(qint64(99)));  // a method call does nothing
    // Assignment by reference is handled like a plain property write, so the member with id 0
    // becomes true.
    EXPECT_EQ(object.Invoke(0, TDispatchCall::PropertyPutRef, true, nullptr, nullptr), TDispatchResult::Ok);
    EXPECT_EQ(object.Read("a"), TDispatchValue(true));
    // Id 57 was never given out. Getting it quietly yields unassigned, while putting to it below
    // fails and fills in the exception record.
    EXPECT_TRUE(Holds<TJsonUnassigned>([&] {
        TDispatchValue v;
        object.Invoke(57, TDispatchCall::PropertyGet, TJsonUnassigned{}, &v, nullptr);
        return v;
    }()));

    TDispatchExceptionInfo exception;
    EXPECT_EQ(object.Invoke(57, TDispatchCall::PropertyPut, qint64(1), nullptr, &exception), TDispatchResult::Exception);
    EXPECT_EQ(exception.Source, "TDispatchJsonObject");
    EXPECT_FALSE(exception.Description.isEmpty());
    EXPECT_EQ(exception.Code, kDispatchFailCode);
}

TEST(HostLookups, NamesAndAddressesResolveAndFailuresAreEmpty) {
    EXPECT_EQ(AddressFromHostName("localhost"), "127.0.0.1");
    // The .invalid domain is reserved and never resolves, so this failure does not depend on the
    // network in use.
    EXPECT_EQ(AddressFromHostName("no-such-host.invalid"), "");
    EXPECT_EQ(AddressFromHostName(""), "");
    EXPECT_EQ(HostNameFromAddress("not an address"), "");
    // The name of the loopback address differs between machines, so it is only required not to be
    // empty.
    EXPECT_FALSE(HostNameFromAddress("127.0.0.1").isEmpty());
    // The workstation's own address is a dotted IPv4 address (or empty when its name does not resolve).
    const QString local = LocalIPAddress();
    if (!local.isEmpty()) {
        // Three dots separate the four parts of an IPv4 address; the value itself depends on the
        // machine.
        EXPECT_EQ(local.count(QLatin1Char('.')), 3);
    }
}

}  // namespace
