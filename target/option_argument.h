#pragma once
// One option of a command line, written "--name VALUE" or "--name=VALUE".
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

class OptionArgument {
 public:
  // The option at arguments[index]; Value() may step index on to its value.
  OptionArgument(const std::vector<std::string_view>& arguments, std::size_t& index)
      : arguments_(arguments), index_(index), name_(arguments[index]) {
    if (const auto equals = name_.find('='); name_.starts_with("--") && equals != name_.npos) {
      inlineValue_ = name_.substr(equals + 1);
      name_ = name_.substr(0, equals);
    }
  }

  std::string_view Name() const { return name_; }

  // The text after "=", else the next argument (taken), else none.
  std::optional<std::string_view> Value() {
    if (inlineValue_) return inlineValue_;
    if (index_ + 1 < arguments_.size()) return arguments_[++index_];
    return std::nullopt;
  }

 private:
  const std::vector<std::string_view>& arguments_;
  std::size_t& index_;
  std::string_view name_;
  std::optional<std::string_view> inlineValue_;
};
