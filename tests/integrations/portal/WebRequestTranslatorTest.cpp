// The portal request translator: phrases by path and method, the method inferred from the request
// data when none is given, and the path itself for what the table does not know.
#include "integrations/portal/WebRequestTranslator.h"

#include <gtest/gtest.h>

namespace {

struct TCase {
    const char* path;
    const char* method;
    const char* info;
    const char* expected;
};

TEST(WebRequestTranslator, AnswersThePhraseOfThePathAndItsMethod) {
    const TCase cases[] = {
        {"/booktotals", "GET", "", "View Book Totals"},
        {"/changeemail", "post", "", "Changed Email Address"},
        {"/changeemail", "GET", "", "View Email Address"},
        // one "=" only: GET
        {"/booktotals", "", "book=3", "View Book Totals"},
        // a JSON object: POST
        {"/wkrstatus", "", "{\"phone\":\"555\"}", "Change Personal Info"},
        {"/wkrstatus", "", "a=1", "View Personal Info"},
        // two "=" and two ",": POST
        {"/changepassword", "", "old=a,new=b,", "Changed Password"},
        {"/changepassword", "", "old=a,new=b", "View Change Password Page"},
        {"/resetpassword", "", "aJaX=TRUE", "Reset Password"},
        // GET inferred, the path has only POST: the path itself
        {"/workerbid", "", "job=12", "/workerbid"},
        {"/workerbid", "", "{\"job\":12}", "Bid on Jobs"},
        // paths compare with case
        {"/chargestatus", "GET", "", "/chargestatus"},
        {"/ChargeStatus", "", "", "View Charges"},
        {"/deletejobrequest", "", "{}", "Delete a Job Request"},
        {"/deletejobrequest", "", "", "Delete a Job Request"},
        // the desktop login's own paths are not in the table
        {"/loginhelper", "", "Ostrivo Login by user X", "/loginhelper"},
        {"/desktoplogin", "", "", "/desktoplogin"},
        {"", "", "", ""},
    };
    const TWebRequestTranslator translator;
    for (const TCase& c : cases)
        EXPECT_EQ(translator.GetUserText(QString::fromUtf8(c.path), QString::fromUtf8(c.method), QString::fromUtf8(c.info)),
                  QString::fromUtf8(c.expected))
            << c.path << " " << c.method << " " << c.info;
}

TEST(WebRequestTranslator, ItemsRefuseOtherMethodsAndDuplicatesAndFallBackToThePath) {
    EXPECT_THROW(TWebRequestMethodItem("DELETE", "x", "y"), EWebRequestError);
    TWebRequestDictionary dictionary;
    TWebRequestItem& item = dictionary.AddItem(QStringLiteral("/custom"));
    TWebRequestMethodItem& put = item.AddMethod(QStringLiteral("put"), QString(), QString());
    EXPECT_EQ(put.RequestMethod(), QStringLiteral("PUT"));
    EXPECT_EQ(put.UserText(), QStringLiteral("/custom"));
    EXPECT_THROW(item.AddMethod(QStringLiteral("PUT"), QStringLiteral("again"), QString()), EWebRequestError);
    // a second AddItem for the path replaces the first
    std::vector<std::unique_ptr<TWebRequestMethodItem>> methods;
    methods.push_back(std::make_unique<TWebRequestMethodItem>(QStringLiteral("get"), QStringLiteral("Look"), QString()));
    dictionary.AddItem(QStringLiteral("/custom"), std::move(methods));
    ASSERT_EQ(dictionary.Items.size(), 1u);
    EXPECT_EQ(dictionary.Items.at(QStringLiteral("/custom"))->Methods.count(QStringLiteral("GET")), 1u);
    EXPECT_EQ(dictionary.Items.at(QStringLiteral("/custom"))->Methods.count(QStringLiteral("PUT")), 0u);
}

}  // namespace
