#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace tessavane::platform {

/// The outcome of a platform operation that can fail: a value, or the platform's description of the failure.
template <typename T> class Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    static Result failure(QString description) { return Result(std::nullopt, std::move(description)); }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *m_value; }
    T&& value() && { return std::move(*m_value); }
    /// The description of the failure; empty when the operation succeeded.
    const QString& error() const { return m_error; }

private:
    Result(std::optional<T> value, QString error) : m_value(std::move(value)), m_error(std::move(error)) {}
    std::optional<T> m_value;
    QString m_error;
};

/// The outcome of a platform operation that yields nothing but can fail.
template <> class Result<void> {
public:
    Result() = default;
    static Result failure(QString description) {
        Result r;
        r.m_failed = true;
        r.m_error = std::move(description);
        return r;
    }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const QString& error() const { return m_error; }

private:
    bool m_failed = false;
    QString m_error;
};

} // namespace tessavane::platform
