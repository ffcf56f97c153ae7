// Error values of the core: no exception crosses the core API. A failure carries a message
// that names the file, block or value at fault.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace morvandell {

// What kind of failure an Error is, for the callers that act on it (the window picks its message
// box by it); every other failure is Failed and only its message tells.
enum class ErrorKind {
  Failed,
  Corrupt,    // an input that is not of the format it should be, or holds nothing usable
  TooBig,     // an input larger than the program holds
  Cancelled,  // the user stopped the command; everything is as it was before it
};

struct Error {
  std::string message;
  ErrorKind kind = ErrorKind::Failed;
};

// Steps that failed or changed something and were passed over, one text each.
using Warnings = std::vector<std::string>;

// Either a value or an Error.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : data_(std::move(value)) {}      // NOLINT(google-explicit-constructor)
  Result(Error error) : data_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return std::holds_alternative<T>(data_); }
  explicit operator bool() const { return ok(); }
  T& value() & { return std::get<T>(data_); }
  const T& value() const& { return std::get<T>(data_); }
  T&& value() && { return std::get<T>(std::move(data_)); }
  const Error& error() const { return std::get<Error>(data_); }

 private:
  std::variant<T, Error> data_;
};

// Success, or an Error.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error error)
      : error_(std::move(error)), ok_(false) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const Error& error() const { return error_; }

 private:
  Error error_;
  bool ok_ = true;
};

}  // namespace morvandell
