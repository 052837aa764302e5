#pragma once
// The lower half of a portal account's editor: the account's sessions, requests and (with web dues)
// payment attempts in one list, newest first, with readable actions, a detail panel of three tabs and
// a mode that highlights every row of one session; beside it the login history and the requests of
// the session chosen there. Everything here only reads.
#include "integrations/IntegrationsExport.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QCheckBox;
class QTabWidget;
class QTableWidget;
class TDatabase;
class TWebRequestTranslator;

// Switches on the statement's part marked by `marker` ("pay" or "--pay"): every line that begins with
// the marker (with case) loses every occurrence of it (without case).
OSTRIVO_INTEGRATIONS_EXPORT QString ApplyStatementMarker(const QString& statement, QString marker);
// The activity statement, its purchase part on or off.
OSTRIVO_INTEGRATIONS_EXPORT QString WebActivityStatement(bool withPayments);
// "Unknown", "<n> days", "<n> months" or "<n> years" of a session's age in days.
OSTRIVO_INTEGRATIONS_EXPORT QString SessionAgeDisplay(double sessionAgeDays, const QDateTime& loginTime, const QDateTime& now);
// The row's background; invalid for the grid's default.
OSTRIVO_INTEGRATIONS_EXPORT QColor ActivityRowColour(const QString& recordType, bool highlightMode, const QString& highlightedSession,
                                                     const QString& rowSession);

struct OSTRIVO_INTEGRATIONS_EXPORT TWebActivityRow {
    QString recordType;
    QDateTime activityTime;
    QString action;
    QString sessionID;
    QDateTime requestDate;
    QString pathInfo;
    QString requestInfo;
    QDateTime sessionLoginTime;
    QString userAgent;
    double sessionAge = 0;
    QVariant paymentSubmitTime, paymentStatus;
    QVariant responseCode, responseSubcode, responseReasonCode, approvalCode, avsResultCode, transactionID, message;
};

class OSTRIVO_INTEGRATIONS_EXPORT TWebActivityView : public QWidget {
    Q_OBJECT
public:
    TWebActivityView(QWidget* parent, TDatabase& database, const TWebRequestTranslator& translator, bool webDuesEnabled);

    QTableWidget* ActivityGrid;
    QTabWidget* DetailPages;
    QWidget* RequestPage;
    QWidget* SessionPage;
    QWidget* PaymentPage;
    QLineEdit* RequestDateEdit;
    QLineEdit* PathInfoEdit;
    QPlainTextEdit* RequestInfoMemo;
    QLineEdit* SessionLoginTimeEdit;
    QCheckBox* SuccessfulCheck;
    QLineEdit* SessionAgeEdit;
    QPlainTextEdit* UserAgentMemo;
    QPushButton* HighlightButton;
    QPushButton* EndHighlightButton;
    QLineEdit* PaymentSubmitTimeEdit;
    QLineEdit* PaymentStatusEdit;
    QLineEdit* ResponseCodeEdit;
    QLineEdit* ResponseSubcodeEdit;
    QLineEdit* ResponseReasonCodeEdit;
    QLineEdit* ApprovalCodeEdit;
    QLineEdit* AvsResultCodeEdit;
    QLineEdit* TransactionIDEdit;
    QPlainTextEdit* GatewayMessageMemo;
    QTableWidget* SessionGrid;
    QTableWidget* RequestGrid;

    // Reads the lists again for the account (none for an empty name).
    void SetWebUserName(const QString& name);
    const std::vector<TWebActivityRow>& Rows() const { return rows_; }
    bool HighlightSessionWebActivityMode() const { return highlight_; }
    void SetHighlightSessionWebActivityMode(bool on);
    const QString& HighlightSessionWebActivitySessionID() const { return highlightSession_; }

private:
    void Reopen();
    void ShowRow(int row);
    void LoadRequests(int sessionRow);

    TDatabase& database_;
    const TWebRequestTranslator& translator_;
    bool webDues_;
    QString userName_;
    std::vector<TWebActivityRow> rows_;
    std::vector<QString> sessionIDs_;
    bool highlight_ = false;
    QString highlightSession_;
};
