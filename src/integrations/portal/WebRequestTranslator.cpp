/*
 * Finds the phrase shown for a logged portal request. The translator's constructor loads the fixed
 * table into a dictionary that maps a path to an item, and the item maps methods to phrases.
 * GetUserText looks up the path, then the given method, then the method inferred from the request
 * data, and falls back to the path. The dictionary owns the path items and these own their method
 * items, which point back to their path item without owning it.
 */
#include "integrations/portal/WebRequestTranslator.h"

#include <QStringList>

namespace {

// The methods are split at the comma and not trimmed, so "GET, POST" with a blank would make the
// constructor throw.
struct TRow {
    const char* path;
    const char* methods;  // "GET", "POST" or "GET,POST"
    const char* text;
    const char* description;
};

// A path has a row for each phrase, so "/changeemail" stands here twice. The same path and method
// must not occur twice, or the translator's constructor throws. Case counts: "/ChargeStatus" is
// found, "/chargestatus" is not.
constexpr TRow kTable[] = {
    {"/announcements", "GET", "View Announcement", "View a web announcement."},
    {"/booktotals", "GET", "View Book Totals", "View total registrations on referral books."},
    {"/changeemail", "GET", "View Email Address", "View email address change page."},
    {"/changeemail", "POST", "Changed Email Address", "Changed email address."},
    {"/changepassword", "GET", "View Change Password Page", "View the change password page."},
    {"/changepassword", "POST", "Changed Password", "Changed their login password."},
    {"/ChargeStatus", "GET", "View Charges", "View all outstanding payable charges."},
    {"/deletejobrequest", "GET,POST", "Delete a Job Request", "Delete a job request."},
    {"/editAnnounce", "GET,POST", "Edit/Add an Announcement", "Add or edit an existing announcement."},
    {"/forgotpassword", "GET", "View Change Password Page", "View the change password page."},
    {"/forgotpassword", "POST", "Changed Password", "Changed their login password."},
    {"/jobrequests", "GET", "View Job Requests", "View job requests."},
    {"/newJobRequest", "GET,POST", "Create New Job Request", "Create new job request."},
    {"/processpayment", "POST", "Payment Button Clicked", "Attempt to process a payment."},
    {"/resetpassword", "GET", "View Password Reset Page", "View the password reset page."},
    {"/resetpassword", "POST", "Reset Password", "Request a password reset on their web account."},
    {"/saveJobRequest", "GET,POST", "Save Job Request", "Save job request."},
    {"/wkrresign", "GET,POST", "Re-sign The Books", "Re-sign current registrations."},
    {"/wkrstatus", "GET", "View Personal Info", "View personal information."},
    {"/wkrstatus", "POST", "Change Personal Info", "Change personal information."},
    {"/workerbid", "POST", "Bid on Jobs", "Bid on available jobs."},
    {"/workeropenjobs", "GET,POST", "View Available Jobs", "View the available jobs."},
};

}  // namespace

// The method goes through the setter, so no item can be made with an invalid one.
TWebRequestMethodItem::TWebRequestMethodItem(const QString& requestMethod, const QString& userText, const QString& userDescription)
    : UserDescription(userDescription), userText_(userText) {
    SetRequestMethod(requestMethod);
}

// The check comes before the assignment, so a refused method leaves the old one in place. For an
// item already in a path's Methods, the map key does not follow the change.
void TWebRequestMethodItem::SetRequestMethod(const QString& method) {
    const QString upper = method.toUpper();
    if (upper != QLatin1String("GET") && upper != QLatin1String("POST") && upper != QLatin1String("PUT"))
        throw EWebRequestError(QStringLiteral("Invalid request type provided for Web Request Item."));
    requestMethod_ = upper;
}

QString TWebRequestMethodItem::UserText() const {
    if (userText_.isEmpty() && ParentRequestItem)
        return ParentRequestItem->RequestPath;
    return userText_;
}

// The key is read back from the new item, so "post" is filed as "POST", the form GetUserText looks
// for.
TWebRequestMethodItem& TWebRequestItem::AddMethod(const QString& requestMethod, const QString& userText,
                                                  const QString& userDescription) {
    auto item = std::make_unique<TWebRequestMethodItem>(requestMethod, userText, userDescription);
    const QString method = item->RequestMethod();
    return AddMethod(method, std::move(item));
}

// The key is used as passed, without a comparison to the item's own method, so pass it in upper
// case. On a duplicate the item already held stays and the new one is destroyed.
TWebRequestMethodItem& TWebRequestItem::AddMethod(const QString& requestMethod, std::unique_ptr<TWebRequestMethodItem> item) {
    if (Methods.count(requestMethod))
        throw EWebRequestError(QStringLiteral("Duplicate method %1 for %2").arg(requestMethod, RequestPath));
    item->ParentRequestItem = this;
    return *(Methods[requestMethod] = std::move(item));
}

// Replacing an item destroys the old one with its methods, so references handed out for that path
// become invalid.
TWebRequestItem& TWebRequestDictionary::AddItem(const QString& requestPath) {
    return *(Items[requestPath] = std::make_unique<TWebRequestItem>(requestPath));
}

// The pointers must not be null. If a duplicate method throws, the path stays in the dictionary
// with the methods added before it.
TWebRequestItem& TWebRequestDictionary::AddItem(const QString& requestPath,
                                                std::vector<std::unique_ptr<TWebRequestMethodItem>> methods) {
    TWebRequestItem& item = AddItem(requestPath);
    for (auto& method : methods) {
        const QString name = method->RequestMethod();
        item.AddMethod(name, std::move(method));
    }
    return item;
}

// Both flags are worked out here, so they always fit the text held. "a=1,b=2,c=3" has three "="
// and two "," and counts as a POST; "a=1,b=2" has only one "," and does not. For JSON the braces
// need only be present; nothing is parsed.
void TWebRequestInfoAnalyzer::SetRequestInfo(const QString& requestInfo) {
    requestInfo_ = requestInfo;
    json_ = requestInfo.contains(u'{') && requestInfo.contains(u'}');
    postLike_ = (requestInfo.count(u'=') >= 2 && requestInfo.count(u',') >= 2) ||
                requestInfo.compare(QLatin1String("AJAX=true"), Qt::CaseInsensitive) == 0;
}

TWebRequestTranslator::TWebRequestTranslator() {
    for (const TRow& row : kTable) {
        const QString path = QString::fromLatin1(row.path);
        auto found = dictionary_.Items.find(path);
        // An existing item is reused because AddItem would replace it: the POST row of
        // "/changeemail" would otherwise wipe out its GET phrase.
        TWebRequestItem& item = found == dictionary_.Items.end() ? dictionary_.AddItem(path) : *found->second;
        for (const QString& method : QString::fromLatin1(row.methods).split(u','))
            item.AddMethod(method, QString::fromLatin1(row.text), QString::fromLatin1(row.description));
    }
}

QString TWebRequestTranslator::GetUserText(const QString& pathInfo, const QString& requestMethod,
                                           const QString& requestInfo) const {
    try {
        const auto item = dictionary_.Items.find(pathInfo);
        if (item == dictionary_.Items.end())
            return pathInfo;
        const auto& methods = item->second->Methods;
        // The inference also runs when a method is given but the path lacks it. An empty method
        // with "AJAX=true" on "/workerbid" gives POST and "Bid on Jobs"; with empty data it gives
        // GET, which that path lacks, so the path is returned.
        auto method = methods.find(requestMethod.toUpper());
        if (method == methods.end())
            method = methods.find(TWebRequestInfoAnalyzer(requestInfo).Method());
        return method == methods.end() ? pathInfo : method->second->UserText();
    } catch (...) {
        return pathInfo;
    }
}
