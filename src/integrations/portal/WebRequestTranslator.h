#pragma once
// Short phrases for the portal's logged requests ("View Book Totals"): a fixed table of the portal's
// request paths and, per path, of the HTTP methods with a phrase and a longer description. The log
// does not keep the method, so it is inferred from the request data (TWebRequestInfoAnalyzer).
#include "integrations/IntegrationsExport.h"

#include <QString>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

class TWebRequestItem;

class OSTRIVO_INTEGRATIONS_EXPORT EWebRequestError : public std::runtime_error {
public:
    explicit EWebRequestError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class OSTRIVO_INTEGRATIONS_EXPORT TWebRequestMethodItem {
public:
    TWebRequestMethodItem(const QString& requestMethod, const QString& userText, const QString& userDescription);
    TWebRequestItem* ParentRequestItem = nullptr;
    // "GET", "POST" or "PUT" in any case, kept upper-cased; anything else raises EWebRequestError.
    const QString& RequestMethod() const { return requestMethod_; }
    void SetRequestMethod(const QString& method);
    // The parent's path when no text was given.
    QString UserText() const;
    QString UserDescription;

private:
    QString requestMethod_;
    QString userText_;
};

class OSTRIVO_INTEGRATIONS_EXPORT TWebRequestItem {
public:
    explicit TWebRequestItem(const QString& requestPath) : RequestPath(requestPath) {}
    QString RequestPath;
    std::map<QString, std::unique_ptr<TWebRequestMethodItem>> Methods;
    // A method added twice to one path raises EWebRequestError.
    TWebRequestMethodItem& AddMethod(const QString& requestMethod, const QString& userText, const QString& userDescription);
    TWebRequestMethodItem& AddMethod(const QString& requestMethod, std::unique_ptr<TWebRequestMethodItem> item);
};

class OSTRIVO_INTEGRATIONS_EXPORT TWebRequestDictionary {
public:
    // Paths compare exactly, with case.
    std::map<QString, std::unique_ptr<TWebRequestItem>> Items;
    // A new item for the path; one already held for it is replaced.
    TWebRequestItem& AddItem(const QString& requestPath);
    TWebRequestItem& AddItem(const QString& requestPath, std::vector<std::unique_ptr<TWebRequestMethodItem>> methods);
};

// Infers the method of a logged request from its data: "POST" for a JSON text (holds "{" and "}"),
// for form-like data (at least two "=" and two ",") and for "AJAX=true" in any case; else "GET".
class OSTRIVO_INTEGRATIONS_EXPORT TWebRequestInfoAnalyzer {
public:
    explicit TWebRequestInfoAnalyzer(const QString& requestInfo) { SetRequestInfo(requestInfo); }
    void SetRequestInfo(const QString& requestInfo);
    const QString& RequestInfo() const { return requestInfo_; }
    bool IsJson() const { return json_; }
    bool IsPostLike() const { return postLike_; }
    QString Method() const { return json_ || postLike_ ? QStringLiteral("POST") : QStringLiteral("GET"); }

private:
    QString requestInfo_;
    bool json_ = false;
    bool postLike_ = false;
};

class OSTRIVO_INTEGRATIONS_EXPORT TWebRequestTranslator {
public:
    // Made with the portal's table loaded.
    TWebRequestTranslator();
    TWebRequestDictionary& Dictionary() { return dictionary_; }
    TWebRequestDictionary& Dict() { return dictionary_; }
    // The phrase of the path for the method; with a method the path lacks (an empty one), the method
    // inferred from the request data; the path itself when it is unknown or has no such method.
    QString GetUserText(const QString& pathInfo, const QString& requestMethod, const QString& requestInfo) const;

private:
    TWebRequestDictionary dictionary_;
};
