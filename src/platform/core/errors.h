// The error hierarchy of the host. Every failure is one of these exceptions; messages
// name the thing that failed and the reason.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace platform {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Access through an empty reference or to an object that has been destroyed.
class NullReferenceError : public Error {
 public:
  using Error::Error;
};

class InvalidCastError : public Error {
 public:
  using Error::Error;
};

class IndexOutOfRangeError : public Error {
 public:
  using Error::Error;
};

class ArgumentError : public Error {
 public:
  using Error::Error;
};

class ArgumentOutOfRangeError : public ArgumentError {
 public:
  using ArgumentError::ArgumentError;
};

class InvalidOperationError : public Error {
 public:
  using Error::Error;
};

// Several members match a lookup that expects one.
class AmbiguousMatchError : public Error {
 public:
  using Error::Error;
};

// An error raised inside a method called through reflection; the original is kept.
class InvocationError : public Error {
 public:
  InvocationError(const std::string& method, std::exception_ptr inner);
  const std::exception_ptr& inner() const noexcept { return inner_; }

 private:
  std::exception_ptr inner_;
};

// A routine was stopped because the frame loop it waited on has ended.
class OperationCanceledError : public Error {
 public:
  OperationCanceledError() : Error("The frame loop has ended; the waiting routine was stopped.") {}
  using Error::Error;
};

// A content operation failed (catalog, location, download, integrity).
class ContentError : public Error {
 public:
  using Error::Error;
};

// A code module could not be loaded or used.
class ModuleError : public Error {
 public:
  using Error::Error;
};

// A stored file (scene, asset, settings) is missing, malformed or refers to what is not there.
class DataError : public Error {
 public:
  using Error::Error;
};

// "<kind>: <message>" for any exception, unwrapping invocation errors into their cause.
std::string DescribeError(const std::exception_ptr& error);

}  // namespace platform
