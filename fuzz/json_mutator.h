// Include in a fuzzer whose input is JSON. Changing bytes mostly gives text that the parser refuses,
// so most of the time this changes one value and keeps the text well formed, which reaches the code
// behind the parser.
#pragma once

#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

#include "platform/core/errors.h"
#include "platform/storage/json.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t max_size);

namespace tovra_fuzz {

inline void CollectValues(platform::Json& value, std::vector<platform::Json*>& out) {
  out.push_back(&value);
  if (value.is_structured())
    for (platform::Json& inner : value) CollectValues(inner, out);
}

inline void ChangeOneValue(platform::Json& root, std::minstd_rand& random) {
  static const platform::Json kEdges = platform::Json::parse(R"([null, true, false, "", [], {}, 0, 1, 2, 3, -1, 31, 32,
      65536, 2147483647, -2147483648, 18446744073709551615, 1e-40, 0.5, 3e38, -3e38])");
  std::vector<platform::Json*> values;
  CollectValues(root, values);
  platform::Json& chosen = *values[random() % values.size()];
  const platform::Json other = *values[random() % values.size()];
  const bool has_entries = chosen.is_structured() && !chosen.empty();
  const auto entry = [&] { return std::next(chosen.begin(), random() % chosen.size()); };

  if (has_entries && random() % 3 == 0)
    chosen.erase(entry());
  else if (has_entries && chosen.is_array() && random() % 2)
    chosen.push_back(platform::Json(*entry()));
  else if (chosen.is_object() && other.is_object())
    chosen.update(other);
  else
    chosen = chosen.type() == other.type() || random() % 4 == 0 ? other : kEdges[random() % kEdges.size()];
}

}  // namespace tovra_fuzz

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t max_size,
                                               unsigned seed) {
  std::minstd_rand random(seed);
  if (random() % 4) try {
      platform::Json root = *platform::ParseJson({reinterpret_cast<const char*>(data), size}, "input");
      tovra_fuzz::ChangeOneValue(root, random);
      if (const std::string text = root.dump(); text.size() <= max_size) {
        std::memcpy(data, text.data(), text.size());
        return text.size();
      }
    } catch (const platform::DataError&) {
      // Not JSON: only its bytes can be changed.
    }
  return LLVMFuzzerMutate(data, size, max_size);
}
