#pragma once

#include <string>
#include <utility>
#include <variant>

namespace Engine {

/// Why an operation failed: a message for the log that names what failed and the values involved, and
/// the system's error number when the system refused (0 otherwise).
struct Error {
    int code = 0;
    std::string message;

    explicit Error(std::string why) : message(std::move(why)) {}
    Error(int systemCode, std::string why) : code(systemCode), message(std::move(why)) {}
    /// The system said nothing exists at the path (ENOENT).
    bool Missing() const;
};

/// A value, or the error that kept it from being made: what every loader and reader returns, so that the
/// caller decides what a bad file means. `TG_TRY` passes an error on to the caller.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: converts implicitly
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT
    explicit operator bool() const { return state_.index() == 0; }
    T& operator*() & { return std::get<0>(state_); }
    const T& operator*() const& { return std::get<0>(state_); }
    T&& operator*() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &std::get<0>(state_); }
    const T* operator->() const { return &std::get<0>(state_); }
    /// Only meaningful when the result holds no value.
    const Error& error() const& { return std::get<1>(state_); }
    Error&& error() && { return std::get<1>(std::move(state_)); }

private:
    std::variant<T, Error> state_;
};

/// Success without a value.
struct Done {};
using Status = Result<Done>;

}  // namespace Engine

/// The value of a `Result` expression, or, when it failed, returns its error from the calling function
/// (whose own result type takes an `Error`): `std::string text = TG_TRY(FileStore::Read(path));`.
#define TG_TRY(expression)                                              \
    __extension__({                                                     \
        auto tgTryResult = (expression);                                \
        if (!tgTryResult) return std::move(tgTryResult).error();        \
        std::move(*tgTryResult);                                        \
    })
