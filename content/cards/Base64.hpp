#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The standard base64 alphabet with '=' padding, as a card carries its skin in a text chunk.
namespace content::cards {

std::string base64Encode(std::span<const uint8_t> bytes);
// Nothing when the text is not base64 (a foreign character, a wrong length or padding).
std::optional<std::vector<uint8_t>> base64Decode(std::string_view text);

}  // namespace content::cards
