// The byte-code interpreter. An event that would read outside its file is ended with a log line.
#pragma once

struct EVWK;
struct WORK;

/// One frame of an event: serves its wait, or runs operations until one yields. Returns 0 while the
/// event lives on. An operation may have destroyed it, and then `evwk` is gone.
int ev_job_(int, WORK* job, EVWK* evwk);
