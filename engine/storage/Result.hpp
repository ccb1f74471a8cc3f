#pragma once
#include <optional>
#include <string>
#include <utility>

namespace eng {

// Why an operation on outside data (a file, a picture, the store) did not succeed.
struct Error {
    std::string message;
};

// The outcome of an operation that has no value: success, or an error the caller must look at.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error e) : error_(std::move(e)) {}
    static Status success() { return {}; }

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    const std::string& message() const {
        static const std::string none;
        return error_ ? error_->message : none;
    }

private:
    std::optional<Error> error_;
};

// A value or the error that kept it from being made.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error e) : error_(std::move(e.message)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const std::string& message() const { return error_; }
    Status status() const { return ok() ? Status() : Status(Error{error_}); }

private:
    std::optional<T> value_;
    std::string error_;
};

}  // namespace eng
