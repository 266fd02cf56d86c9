// The message of the error that an action raises, for tables of bad input.
//
//   EXPECT_THAT(ErrorText<platform::DataError>([&] { world.LoadScene(file); }), HasSubstr("unknown key"));
#pragma once

#include <string>

namespace tovra_test {

// An error of another kind is not caught, and so fails the test.
template <class Error, class Action>
std::string ErrorText(Action&& action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "(no error was raised)";
}

}  // namespace tovra_test
