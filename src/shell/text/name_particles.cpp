#include "shell/text/name_particles.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "shell/game_config.h"

namespace {

/// The longer first, so that から is not taken for its first kana.
constexpr std::string_view kParticles[] = {"から", "まで", "より", "は", "が", "を",
                                           "に",   "の",   "と",   "へ", "も", "で"};
/// After these a text has ended or paused, and what follows begins anew.
constexpr std::string_view kSentenceEnds[] = {"。", "、", "！", "？", "…",
                                              "．", "，", "!",  "?",  "."};

/// Hiragana take three bytes in UTF-8, from U+3041 (E3 81 81) to U+309F (E3 82 9F).
bool isHiragana(std::string_view text) {
  if (text.size() < 3 || static_cast<unsigned char>(text[0]) != 0xE3) return false;
  const auto second = static_cast<unsigned char>(text[1]);
  const auto third = static_cast<unsigned char>(text[2]);
  return (second == 0x81 && third >= 0x81) || (second == 0x82 && third <= 0x9F);
}

/// The last UTF-8 character of a text.
std::string_view lastCharacter(std::string_view text) {
  std::size_t start = text.size();
  while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) --start;
  return text.substr(start > 0 ? start - 1 : 0);
}

}  // namespace

std::size_t particleAfterName(const char* first, const char* second) {
  if (!isJapanese() || !first || !second || !*first) return 0;
  const std::string_view name(first);
  const std::string_view rest(second);
  const std::string_view last = lastCharacter(name);
  for (const std::string_view end : kSentenceEnds) {
    if (last == end) return 0;
  }
  for (const std::string_view particle : kParticles) {
    if (!rest.starts_with(particle) || rest.size() == particle.size()) continue;
    if (isHiragana(last) && isHiragana(rest.substr(particle.size()))) return 0;
    return particle.size();
  }
  return 0;
}

const char* keepParticleWithName(char* line, std::size_t size, const char* first,
                                 const char* second) {
  const std::size_t length = first ? std::strlen(first) : 0;
  std::size_t particle = particleAfterName(first, second);
  if (length + particle >= size) particle = 0;
  const std::size_t kept = std::min(length, size - 1);
  if (kept > 0) std::memcpy(line, first, kept);
  if (particle > 0) std::memcpy(line + kept, second, particle);
  line[kept + particle] = '\0';
  return second ? second + particle : second;
}
