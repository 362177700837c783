// The campaign's game flags. Scripts and tables supply flag numbers, so a number that is out of
// range reads as 0 and changes nothing.
#pragma once

/// 1 when the flag is set, else 0.
int f_get(int flag);
void f_on(int flag);
void f_off(int flag);
