#pragma once

#include <optional>
#include <string>
#include <utility>

#include "cli/cli_context.h"

// How a command ends: a value its caller says, once, as text or as JSON.
namespace stripe::cli {

// What went wrong, without the program's name, and what the user can do about it.
struct Failure {
  int Code = kExitFailed;
  std::string Message;
  std::string Advice;  // empty when there is nothing more to say
};

// A slip of the command line: exit 2, with where the help is.
Failure UsageFailure(std::string message);

// A command's end: its exit code (0, or 3 for a difference it reports), or its failure.
class Outcome {
 public:
  Outcome(int code = kExitOk) : code_(code) {}  // NOLINT: a code is an outcome
  Outcome(Failure failure) : code_(failure.Code), failure_(std::move(failure)) {}  // NOLINT

  int Code() const { return code_; }
  const Failure* Failed() const { return failure_ ? &*failure_ : nullptr; }

 private:
  int code_;
  std::optional<Failure> failure_;
};

// A value, or why there is none.
template <class T>
class Expected {
 public:
  Expected(T value) : value_(std::move(value)) {}              // NOLINT
  Expected(Failure failure) : failure_(std::move(failure)) {}  // NOLINT

  explicit operator bool() const { return value_.has_value(); }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  const Failure& Error() const { return failure_; }

 private:
  std::optional<T> value_;
  Failure failure_;
};

}  // namespace stripe::cli
