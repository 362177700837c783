// Keeping a Japanese particle with the name that it follows, where a name and what is said of it
// stand on two lines ("悠人が" over "仲間に加わった！", not "悠人" over "が仲間に加わった！").
#pragma once

#include <cstddef>

/// In Japanese, the bytes at the start of `second` that are the particle joining it to `first`, a
/// name or a title on the line above; 0 in English, and when `second` does not go on from
/// `first`: after a sentence's end, or where the kana could begin a word of `second` itself
/// (the も of "もう" after a text that ends in kana). Null texts have none.
std::size_t particleAfterName(const char* first, const char* second);

/// Copies `first` into `line` (of `size` bytes) with that particle after it, when it fits, and
/// returns what is left of `second` for the line below.
const char* keepParticleWithName(char* line, std::size_t size, const char* first,
                                 const char* second);
