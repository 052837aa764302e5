// Reading and writing the JSON of the web-service clients.
#include "components/json/JsonUtils.h"

#include "platform/data/Money.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Feeds literal texts to the JSON helpers and compares the values, exceptions or reply strings
// that come back. The parse tests go from text to value, the reader tests query members of one
// object by name, and the writing tests hand escaped output to a parser again to see that it
// survives. Obj lets a parse error escape as an exception, so a malformed literal fails the test
// that calls it. The tests keep no state between them.
QJsonObject Obj(const char* json) { return StrToJsonObject(QString::fromUtf8(json)); }

TEST(JsonParse, TextsThatParseAndTheirShape) {
    struct Case {
        // A QString, because one text holds a NUL, where a C string would end.
        QString text;
        bool isArray;
        int size;  // elements of an array, members of an object
    };
    // Blanks between brackets must still give an empty array. The last text is cut at its NUL:
    // {"a":1} alone is parsed, so one member is counted although the rest is no JSON.
    const Case cases[] = {
        {"[]", true, 0},
        {"[ ]", true, 0},
        {" [\t \n ] ", true, 0},
        {"[{\"a\":1},{\"a\":2}]", true, 2},
        {"{\"list\": [   ], \"n\": 1}", false, 2},
        {QStringLiteral("{\"a\":1}") + QChar(0) + QStringLiteral("garbage after the NUL"), false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QJsonValue v = StrToJsonValue(c.text);
        // Asserted because toArray() on an object, or toObject() on an array, gives an empty
        // container: a wrong shape would otherwise show up as a puzzling size of 0.
        ASSERT_EQ(v.isArray(), c.isArray);
        EXPECT_EQ(c.isArray ? v.toArray().size() : v.toObject().size(), c.size);
    }
    EXPECT_TRUE(StrToJsonObject("{\"list\": [    ]}").value("list").toArray().isEmpty());
    EXPECT_EQ(StrToJsonValue("12").toInt(), 12) << "a bare value parses too";
}

TEST(JsonParse, ArraysBareOrEmptyAndTheErrors) {
    EXPECT_TRUE(StrToJsonArray("[ ]").isEmpty());
    EXPECT_TRUE(StrToJsonArray(" [\n] ").isEmpty());
    const QJsonArray two = StrToJsonArray("[{\"id\":1},{\"id\":2}]");
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[1].toObject().value("id").toInt(), 2);

    const struct {
        const char* text;
        const char* message;
    } bad[] = {
        {"not json", "Error in StrToJsonValue(): Unable to parse content"},
        {"{\"a\":", "Error in StrToJsonValue(): Unable to parse content"},
        {"", "Error in StrToJsonValue(): Unable to parse content"},
        {"[1, 2]", "Error in StrToJsonObject(): Unable to parse Json"},
    };
    // Each text goes through StrToJsonObject, yet three messages name StrToJsonValue(): those
    // texts fail before their shape is looked at, the empty one included. "[1, 2]" parses and is
    // then refused for not being an object.
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        try {
            StrToJsonObject(QString::fromUtf8(c.text));
            // Reached when nothing was thrown; without it a text that parses would pass unnoticed.
            ADD_FAILURE() << "parsed";
        } catch (const EJsonParseError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    EXPECT_THROW(StrToJsonArray("{\"a\":1}"), EJsonParseError) << "an object is no array";
    EXPECT_THROW(StrToJsonArray("[1,"), EJsonParseError);
}

TEST(JsonParse, TidyingEmptyArraysLeavesOtherTextAlone) {
    // The array c keeps its blanks because it holds an element.
    EXPECT_EQ(TidyEmptyArrays("{\"a\":[ ],\"b\":[   ],\"c\":[ 1 ]}"), "{\"a\":[],\"b\":[],\"c\":[ 1 ]}");
    // Eleven blanks stay although runs of one and three are removed, so the tidying has a limit
    // somewhere between. Empty arrays with longer runs are left to the parser.
    EXPECT_EQ(TidyEmptyArrays("[" + QString(11, u' ') + "]"), "[" + QString(11, u' ') + "]");
    EXPECT_EQ(TrimJsonText(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")), "ab");
}

TEST(JsonParse, TextsInsideStringsAreDataNotStructure) {
    // Brackets appear here both as data (note, quoted) and as a real array (list). An escaped
    // quote does not end a text, so code that tracks whether it is inside a string has to step
    // over it.
    const QJsonObject o = Obj(R"({"note":"[   ]","list":[  ],"quoted":"say \"[ ]\" twice"})");
    EXPECT_EQ(o.value("note").toString(), "[   ]") << "blanks between brackets inside a text are kept";
    EXPECT_EQ(o.value("quoted").toString(), R"(say "[ ]" twice)");
    EXPECT_TRUE(o.value("list").toArray().isEmpty());
    // Only the middle element loses its blank. If the escaped quote in the third were taken for
    // the closing one, the brackets after it would look like structure and be shortened.
    EXPECT_EQ(TidyEmptyArrays(R"(["[ ]", [ ], "a\"[  ]"])"), R"(["[ ]", [], "a\"[  ]"])");
    EXPECT_EQ(StrToJsonArray(R"([{"s":"[  ]"}])").at(0).toObject().value("s").toString(), "[  ]");
}

TEST(JsonParse, AnArrayIsParsedAsItStandsOrRefused) {
    // Texts that would read as some array if they were pasted into a wrapping object.
    const char* notArrays[] = {
        R"([1], "ARRAY": [2])",
        R"([1] })",
        R"(1, "x": [2])",
        R"("ARRAY")",
        "12",
    };
    // Between {"ARRAY": and } the first text would read as an object with one name given twice,
    // and the third as one with a second member x. The last two are valid JSON but bare values, so
    // they are refused for their shape.
    for (const char* text : notArrays) {
        SCOPED_TRACE(text);
        EXPECT_THROW(StrToJsonArray(QString::fromUtf8(text)), EJsonParseError);
    }
    EXPECT_EQ(StrToJsonArray("[1, [2]]").size(), 2);
}

TEST(JsonParse, OnlyTheEscapesOfJsonAreTaken) {
    const char* bad[] = {R"({"a":"\x"})", R"({"a":"\'"})", R"({"a":"\u12"})", R"({"a":"\uZZZZ"})", R"(["\a"])",
                         R"("\q")"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(StrToJsonValue(QString::fromUtf8(text)), EJsonParseError);
    }
    const QJsonObject o = Obj(R"({"a":"\"\\\/\b\f\n\r\t\u00e9"})");
    EXPECT_EQ(o.value("a").toString(), QStringLiteral("\"\\/\b\f\n\r\t\u00e9"));
}

TEST(JsonReaders, TextAndPairs) {
    const QJsonObject o = Obj(R"({"s":"a \"quoted\" \\ word","n":12.5,"z":null,"o":{"x":1},"A":"upper"})");
    EXPECT_EQ(GetJsonPairText(o, "s"), R"(a "quoted" \ word)") << "texts come back unescaped";
    EXPECT_EQ(GetJsonPairText(o, "n"), "12.5");
    // A null member and a missing one both read as empty text. A caller who must tell them apart
    // asks JsonPairIsNull, which is false for z and true for a missing name.
    EXPECT_EQ(GetJsonPairText(o, "z"), "");
    EXPECT_EQ(GetJsonPairText(o, "o"), R"({"x":1})");
    EXPECT_EQ(GetJsonPairText(o, "a"), "") << "names match exactly, case included";
    EXPECT_FALSE(JsonPairIsNull(o, "z")) << "a member holding null is present";
    EXPECT_TRUE(JsonPairIsNull(o, "missing"));
    // The pair's name is returned, not its value "upper".
    EXPECT_EQ(JsonPairStringToStr(GetJsonPair(o, "A")), "A");
    // A missing array reads as empty, but a member of another kind throws, so wrong data is not
    // mistaken for no data.
    EXPECT_TRUE(GetJsonArray(o, "missing").isEmpty());
    EXPECT_THROW(GetJsonArray(o, "s"), EJsonInvalidCast);
    EXPECT_THROW(GetJsonObject(o, "n"), EJsonInvalidCast);
    EXPECT_EQ(GetJsonObject(o, "o").value("x").toInt(), 1);
}

TEST(JsonReaders, TypedReadersGiveNullForWhatDoesNotRead) {
    const QJsonObject o = Obj(R"({"n":"12","i":7,"x":"x","z":null,"e":"","f":"1.25","big":"9999999999",
        "t":"true","T":"TRUE","zero":0,"one":1,"d":"2021-03-04","dt":"2021-03-04T05:06:07","bad":"13/45/2020",
        "clock":"17:30","us":"3/4/2021","money":"1234.5678"})");
    EXPECT_EQ(GetJsonPairInteger(o, "n"), QVariant(12));
    EXPECT_EQ(GetJsonPairInteger(o, "i"), QVariant(7));
    // 9999999999 is above 2147483647, the largest 32-bit integer, so the reader has to go through
    // 64 bits.
    EXPECT_EQ(GetJsonPairInteger(o, "big"), QVariant(qint64(9999999999)));
    // "1.25" is among these: a fraction is refused, not cut to 1.
    for (const char* name : {"x", "z", "e", "missing", "f"})
        EXPECT_FALSE(GetJsonPairInteger(o, name).isValid()) << name;
    EXPECT_DOUBLE_EQ(GetJsonPairFloat(o, "f").toDouble(), 1.25);
    EXPECT_FALSE(GetJsonPairFloat(o, "x").isValid());
    // One tick is a ten-thousandth, so 1234.5678 is exactly 12345678 ticks, with no rounding
    // through a double.
    EXPECT_EQ(GetJsonPairMoney(o, "money").value<TMoney>(), TMoney::FromTicks(12345678));

    EXPECT_EQ(GetJsonPairBoolean(o, "t"), QVariant(true));
    EXPECT_EQ(GetJsonPairBoolean(o, "T"), QVariant(true));
    EXPECT_EQ(GetJsonPairBoolean(o, "one"), QVariant(true));
    // Unlike the number readers, this one gives false instead of an invalid value, so its result
    // does not show whether the member was there.
    for (const char* name : {"zero", "x", "z", "missing"})
        EXPECT_EQ(GetJsonPairBoolean(o, name), QVariant(false)) << name;

    EXPECT_EQ(GetJsonPairDate(o, "d"), QVariant(QDate(2021, 3, 4)));
    // The month comes first: 3/4/2021 is 4 March.
    EXPECT_EQ(GetJsonPairDate(o, "us"), QVariant(QDate(2021, 3, 4))) << "the program's own date format";
    EXPECT_EQ(GetJsonPairTime(o, "dt"), QVariant(QTime(5, 6, 7)));
    EXPECT_EQ(GetJsonPairTime(o, "clock"), QVariant(QTime(17, 30)));
    // QDateTime compares points in time, so a text read as local time would fail here wherever
    // local time is not UTC. A date alone becomes midnight.
    EXPECT_EQ(GetJsonPairDateTime(o, "dt").toDateTime(), QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC));
    EXPECT_EQ(GetJsonPairDateTime(o, "d").toDateTime(), QDateTime(QDate(2021, 3, 4), QTime(0, 0), Qt::UTC));
    // "13/45/2020" has the shape of a date but no such month or day; it must not roll over into a
    // later date.
    for (const char* name : {"bad", "x", "z", "missing"}) {
        EXPECT_FALSE(GetJsonPairDate(o, name).isValid()) << name;
        EXPECT_FALSE(GetJsonPairDateTime(o, name).isValid()) << name;
    }
}

TEST(JsonReaders, ValueByFieldType) {
    const QJsonObject o = Obj(R"({"s":null,"i":null,"c":"T","l":"42","ts":"2020-01-02T03:04"})");
    EXPECT_EQ(GetJsonPairValue(o, "s", TFieldType::ftString), QVariant(QString())) << "a null text member is empty";
    EXPECT_FALSE(GetJsonPairValue(o, "i", TFieldType::ftInteger).isValid());
    // For a text field null and missing differ: null gives an empty text, a missing member an
    // invalid value.
    EXPECT_FALSE(GetJsonPairValue(o, "missing", TFieldType::ftString).isValid());
    EXPECT_EQ(GetJsonPairValue(o, "c", TFieldType::ftFixedChar), QVariant("T"));
    EXPECT_EQ(GetJsonPairValue(o, "l", TFieldType::ftLargeint), QVariant(42));
    EXPECT_EQ(GetJsonPairValue(o, "ts", TFieldType::ftTimeStamp).toDateTime().time(), QTime(3, 4));
    // The member c is there and holds text; it is the unmapped field type that makes the result
    // invalid.
    EXPECT_FALSE(GetJsonPairValue(o, "c", TFieldType::ftBlob).isValid());
    EXPECT_FALSE(JsonFieldTypeIsMapped(TFieldType::ftBlob));
}

TEST(JsonEscaping, EveryControlCharacterRoundTripsThroughTheParser) {
    QString all;
    // JSON allows none of these 32 characters unescaped inside a string, NUL included.
    for (char16_t c = 0; c < 32; ++c)
        all += QChar(c);
    all += QStringLiteral("\"\\/ plain é € 😀 \x7f");
    const QString json = QStringLiteral("{\"v\":\"%1\"}").arg(JsonEscape(all));
    QJsonParseError error;
    // Qt parses this directly, so the trimming and tidying of StrToJsonValue cannot affect the
    // result.
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.toStdString();
    EXPECT_EQ(doc.object().value("v").toString(), all);

    EXPECT_EQ(JsonEscape("\"hi\"\r\n\t"), R"(\"hi\"\r\n\t)");
    EXPECT_EQ(JsonEscape("é"), R"(\u00E9)");
    EXPECT_EQ(JsonUnicodeEscape(0x20AC), R"(\u20AC)");
}

TEST(JsonAnswers, ResultTextsAreValidJsonWithTheirMessage) {
    EXPECT_EQ(MakeJsonResult(true), R"({ "result":true })");
    EXPECT_EQ(MakeJsonResult(false, "no"), R"({ "result":false , "message":"no" })");
    // An empty message is still written when more members follow. The extra text goes in as it
    // stands, so the caller must pass valid "name": value text.
    EXPECT_EQ(MakeJsonResult(true, "", R"("id": 5)"), R"({ "result":true , "message":"" , "id": 5 })");
    // Without escaping, the line break, quotes and backslash would make the reply unreadable; the
    // next line parses it back to the same message.
    const QString tricky = MakeJsonResult(false, "line 1\nsaid \"no\"\tC:\\x");
    EXPECT_EQ(StrToJsonObject(tricky).value("message").toString(), "line 1\nsaid \"no\"\tC:\\x");
    EXPECT_EQ(JsonExceptionResult(std::runtime_error("boom")), R"({ "result":false , "message":"boom" })");
}

TEST(JsonAnswers, TheResultTestReadsTheRepliesOwnMember) {
    const struct {
        const char* reply;
        bool isTrue;
        bool isFalse;
    } cases[] = {
        {R"({"result":true})", true, false},
        {R"({ "result" :  true , "x":1 })", true, false},
        {R"({'result': true})", true, false},
        {R"({"result":false})", false, true},
        {R"({"result":"true"})", false, false},
        {R"({ "result":false , "message":"the server said 'result':true" })", false, true},
        {R"({ "result":false , "message":"{\"result\":true}" })", false, true},
        {R"({"inner":{"result":true},"result":false})", false, true},
        {R"([{"result":true}])", false, false},
        {"result: true", false, false},
    };
    // The two questions are not opposites: the text "true", an array and a reply that does not
    // parse answer no to both. A result named inside the message or an inner object does not
    // count, while a name in single quotes does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        EXPECT_EQ(JsonTextResultIsTrue(QString::fromUtf8(c.reply)), c.isTrue);
        EXPECT_EQ(JsonTextResultIsFalse(QString::fromUtf8(c.reply)), c.isFalse);
    }
}

TEST(JsonFormatters, DatesEmailsAndLocalNumbers) {
    const TJsonFormatter& f = JsonFormatter();
    EXPECT_FALSE(f.HasValue(QVariant()));
    EXPECT_TRUE(f.HasValue(QVariant("")));
    EXPECT_EQ(f.FormatDate("2021-03-04"), QVariant(QDate(2021, 3, 4)));
    EXPECT_EQ(f.FormatDate("3/4/2021"), QVariant(QDate(2021, 3, 4)));
    EXPECT_FALSE(f.FormatDate("nonsense").isValid());
    EXPECT_EQ(f.FormatEmail("  a@b.org "), QVariant("a@b.org"));
    EXPECT_FALSE(f.FormatEmail(QVariant()).isValid());
    // Short numbers are filled with zeros to four digits, 46 giving 0046; longer ones are not cut.
    EXPECT_EQ(f.FormatLocal(46), QVariant("0046"));
    EXPECT_EQ(f.FormatLocal(12345), QVariant("12345"));
    EXPECT_FALSE(f.FormatLocal(QVariant()).isValid());
}

}  // namespace
