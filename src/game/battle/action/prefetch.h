// Reading attack animations into the cache ahead of the actions that play them, one request at a
// time. Main thread only.
#pragma once

/// The values of RESULT::prefetch and CHARACTER::anmPrefetch.
enum PrefetchState { kNotRequested, kRequested, kPrefetched };

/// Forgets every request.
void InitAutoLoad();

/// One frame of reading for the queued actions. Returns 1 when no request is outstanding.
int RunAutoLoad(int /*unused*/);

/// The same for the units of a side that have planned an action.
int RunAutoLoad_Chars(int side);

/// Lets the next call start a request although others are still listed.
void StopAutoLoad();

struct RESULT;
inline void SubAutoLoad(RESULT* /*action*/) {}
