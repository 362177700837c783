// The program's one diagnostic channel: standard output and dbg.log in the working directory.
// Any thread may log, and logging never allocates from the program heap.
#pragma once

/// Empties dbg.log and writes its header with the local time.
void err_ms_log_init();

/// Appends to dbg.log alone.
[[gnu::format(printf, 1, 2)]] void err_ms_log(const char* format, ...);

/// Prints and logs. A text of 255 characters or more is cut, and reported on standard output only.
[[gnu::format(printf, 1, 2)]] void err_printf(const char* format, ...);

/// Logs the calling thread's stack, a line for each frame.
void err_stack_trace();
void err_stack_trace_wrap();
