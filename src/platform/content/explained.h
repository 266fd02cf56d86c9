// Puts what was being done in front of a ContentError's reason.
//
//   Explained("Cannot fetch " + url, [&] { return fetcher.Fetch(url, digest, size); });
#pragma once

#include <string>

#include "platform/core/errors.h"

namespace platform {

template <class Step>
auto Explained(const std::string& what, Step&& step) {
  try {
    return step();
  } catch (const ContentError& error) {
    throw ContentError(what + ": " + error.what());
  }
}

}  // namespace platform
