// The program's one diagnostic channel: standard output and dbg.log in the working directory, or
// in the user's data folder when the working directory cannot be written. Any thread may log, and
// logging never allocates from the program heap.
#pragma once

/// Empties the log and writes its header with the local time.
void err_ms_log_init();

/// Where err_ms_log_init put the log; relative to the working directory unless it moved.
const char* logPath();

/// Appends to the log alone.
[[gnu::format(printf, 1, 2)]] void err_ms_log(const char* format, ...);

/// Prints and logs. A text of 255 characters or more is followed by a notice of its length, and
/// is cut at 4095.
[[gnu::format(printf, 1, 2)]] void err_printf(const char* format, ...);

/// Prints and logs as err_printf does, and writes the text to standard error too: for what the
/// player must learn even when the game never opens its window.
[[gnu::format(printf, 1, 2)]] void err_alert(const char* format, ...);

/// Logs the calling thread's stack, a line for each frame.
void err_stack_trace();
void err_stack_trace_wrap();
