#pragma once

#include <QString>
#include <cassert>
#include <optional>
#include <utility>
#include <variant>

namespace quayline {

// Why an operation did not do its work: the reason in words the user reads,
// and where it happened when there is a place to name.
struct Failure {
    // Only the distinctions a caller acts on.
    enum class Kind {
        Failed,            // the operation could not be done (a device, the disk)
        BadInput,          // what was given is malformed or refused
        PermissionDenied,  // the system refused access
        Cancelled,         // the user called it off: nothing to tell
    };

    QString reason;
    Kind kind = Kind::Failed;
    QString path;  // the file or device at fault, when there is one
    int line = 0;  // 1-based line of `path`, when there is one

    bool is(Kind k) const { return kind == k; }
};

inline Failure failure(QString reason, Failure::Kind kind = Failure::Kind::Failed) {
    return Failure{std::move(reason), kind, {}, 0};
}

// The value of an operation that can fail, or the reason it failed. The one
// shape for such operations across the program; callers decide how to show it.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : content_(std::move(value)) {}
    Result(Failure failure) : content_(std::move(failure)) {}

    bool ok() const { return std::holds_alternative<T>(content_); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<T>(content_); }
    T& value() & { return std::get<T>(content_); }
    T&& value() && { return std::get<T>(std::move(content_)); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    const Failure& failure() const { return std::get<Failure>(content_); }
    const QString& reason() const { return failure().reason; }

private:
    std::variant<T, Failure> content_;
};

// An operation with no value: done, or the reason it was not.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failure_(std::move(failure)) {}

    bool ok() const { return !failure_; }
    explicit operator bool() const { return ok(); }
    const Failure& failure() const {
        assert(failure_);
        return *failure_;
    }
    const QString& reason() const { return failure().reason; }

private:
    std::optional<Failure> failure_;
};

using Status = Result<void>;

}  // namespace quayline
