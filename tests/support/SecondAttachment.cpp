/*
 * Gives tests a second database connection, with the driver's FbError turned into
 * std::runtime_error in the constructor, Rows, ExecuteHeld and CommitHeld. Rows opens and commits
 * a transaction per call, and Scalar, Works and Id are built on it. HoldCursor and ExecuteHeld
 * instead keep one transaction in Impl across calls, which CommitHeld commits and ReleaseCursor or
 * Close drops.
 */
#include "support/SecondAttachment.h"

#include "db/fb/FbAttachment.h"
#include "db/fb/FbCursor.h"
#include "db/fb/FbError.h"
#include "db/fb/FbStatement.h"
#include "db/fb/FbTransaction.h"
#include "support/TestDatabase.h"

#include <optional>
#include <stdexcept>

struct SecondAttachment::Impl {
    FbAttachment attachment;
    std::optional<FbTransaction> heldTransaction;
    std::optional<FbStatement> heldStatement;
    std::optional<FbCursor> heldCursor;

    void Release() {
        // The cursor depends on the statement and the statement on the transaction, so they go in
        // reverse order of creation. Resetting an empty optional does nothing, so this may be
        // called in any state.
        heldCursor.reset();
        heldStatement.reset();
        heldTransaction.reset();
    }
};

namespace {

FbConnectParams ParamsFor(const QString& user, const QString& password, const QString& role) {
    FbConnectParams params = TestDatabase::Params();
    // Only an empty user falls back to the test defaults; password and role replace them even when
    // empty.
    params.userName = user.isEmpty() ? params.userName : user;
    params.password = password;
    params.roleName = role;
    return params;
}

}  // namespace

SecondAttachment::SecondAttachment(const QString& connectionString, const QString& user, const QString& password,
                                   const QString& role)
    : impl_(std::make_unique<Impl>()) {
    try {
        impl_->attachment.Open(connectionString, ParamsFor(user, password, role));
    } catch (const FbError& e) {
        throw std::runtime_error(e.Message().toStdString());
    }
}

SecondAttachment::~SecondAttachment() {
    try {
        Close();
    } catch (...) {
        // A connection the server ended is released without error.
    }
}

bool SecondAttachment::Works() {
    try {
        // Doubles as the check that rows come back: an empty result gives a null QVariant, whose
        // toInt() is 0, so the answer is false.
        return Scalar(QStringLiteral("select 1 from rdb$database")).toInt() == 1;
    } catch (const std::exception&) {
        return false;
    }
}

qint64 SecondAttachment::Id() { return Scalar(QStringLiteral("select current_connection from rdb$database")).toLongLong(); }

std::vector<std::vector<QVariant>> SecondAttachment::Rows(const QString& sql, const std::vector<QVariant>& params) {
    std::vector<std::vector<QVariant>> rows;
    try {
        FbTransaction transaction(impl_->attachment);
        {
            // The inner block destroys cursor and statement before the transaction commits.
            FbStatement statement(impl_->attachment, transaction, sql);
            FbCursor cursor = statement.OpenCursor(transaction, params);
            std::vector<QVariant> row;
            while (cursor.Fetch(row))
                rows.push_back(row);
        }
        transaction.Commit();
    } catch (const FbError& e) {
        throw std::runtime_error(e.Message().toStdString());
    }
    return rows;
}

QVariant SecondAttachment::Scalar(const QString& sql, const std::vector<QVariant>& params) {
    const auto rows = Rows(sql, params);
    return rows.empty() || rows.front().empty() ? QVariant() : rows.front().front();
}

void SecondAttachment::HoldCursor(const QString& sql) {
    // Whatever was held before is dropped uncommitted, including writes pending from ExecuteHeld.
    impl_->Release();
    impl_->heldTransaction.emplace(impl_->attachment);
    impl_->heldStatement.emplace(impl_->attachment, *impl_->heldTransaction, sql);
    impl_->heldCursor.emplace(impl_->heldStatement->OpenCursor(*impl_->heldTransaction));
}

void SecondAttachment::ReleaseCursor() { impl_->Release(); }

void SecondAttachment::ExecuteHeld(const QString& sql, const std::vector<QVariant>& params) {
    try {
        // A transaction opened by HoldCursor is reused too, so a held cursor and later writes
        // share it. Two calls followed by one CommitHeld commit both writes together.
        if (!impl_->heldTransaction) {
            impl_->Release();
            impl_->heldTransaction.emplace(impl_->attachment);
        }
        FbStatement statement(impl_->attachment, *impl_->heldTransaction, sql);
        statement.Execute(*impl_->heldTransaction, params);
    } catch (const FbError& e) {
        throw std::runtime_error(e.Message().toStdString());
    }
}

void SecondAttachment::CommitHeld() {
    if (!impl_->heldTransaction)
        return;
    // Cursor and statement end before the commit, so a held cursor can't be read after CommitHeld.
    impl_->heldCursor.reset();
    impl_->heldStatement.reset();
    try {
        impl_->heldTransaction->Commit();
    } catch (const FbError& e) {
        // After a failed commit the transaction is discarded, so the next ExecuteHeld starts a new
        // one.
        impl_->Release();
        throw std::runtime_error(e.Message().toStdString());
    }
    impl_->heldTransaction.reset();
}

void SecondAttachment::Close() {
    impl_->Release();
    impl_->attachment.Close();
}

bool SecondAttachment::CanLogIn(const QString& connectionString, const QString& user, const QString& password,
                                const QString& role) {
    try {
        SecondAttachment attachment(connectionString, user, password, role);
        // A login counts only if a query also succeeds; the temporary attachment closes on return.
        return attachment.Works();
    } catch (const std::exception&) {
        return false;
    }
}
