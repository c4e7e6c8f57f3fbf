#pragma once
// Base64 (RFC 4648, with padding), the form readMemory and writeMemory carry
// bytes in.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dap {

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes);
// Nothing when the text is no base64.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace dap
