// Wick, who guides the party into items, as the starter campaign's town and story know him.
#pragma once

namespace test::item_guide {

/// His class in town; talking to him opens the item world's gate.
inline constexpr int kWick = 2906;
/// The story flag that says the party has met him.
inline constexpr int kMetWick = 1550;

}  // namespace test::item_guide
