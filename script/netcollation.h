#pragma once

// The order in which .NET's default comparer puts two strings: the culture's
// linguistic order (English), not the order of their character codes.
//
// Strings are compared in passes, each deciding only when the ones before it
// found them equal:
//  1. by their letters and digits, case and accents aside: symbols and spaces
//     before digits, digits before letters ("_a" < "1" < "a" < "B" < "b2");
//  2. by their accents, first difference first ("resume" < "résumé");
//  3. by their case, lower before upper ("a" < "A");
//  4. by the hyphens and apostrophes, which the passes above skip so that
//     "co-op" sorts beside "coop" (the one without first).
// Control characters weigh nothing at all. Letters beyond Latin-1 come after
// "z" in the order of their codes, case folded.

#include <string_view>

namespace vbs {

// -1, 0 or 1.
int linguisticCompare(std::u16string_view a, std::u16string_view b);

} // namespace vbs
