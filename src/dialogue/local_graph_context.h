// The application's way to rewrite a graph's texts while a line is built, before the manager's
// replacements. Assign an implementation to ChatterloomGraph::localGraphContext.
#pragma once

#include <optional>
#include <string>

namespace Chatterloom {

class LocalGraphContext {
 public:
  virtual ~LocalGraphContext() = default;

  // Called for the line's text and then for each response, every time a line is built. The result
  // becomes the text, whatever was stored through the reference. An error reaches the caller.
  virtual std::optional<std::string> Evaluate(std::optional<std::string>& _ogDialogue) = 0;
};

}  // namespace Chatterloom
