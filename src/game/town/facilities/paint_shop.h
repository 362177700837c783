// The paint shop.
#pragma once

/// 0 on entry, then 1.
void COLOR_Main(int running);
