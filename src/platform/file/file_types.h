// The choices made when a file is opened or a request is queued.
#pragma once

/// Which request ring serves a request.
enum EFileWaitMode : int {
  FILE_WAIT_ASYNC = 0,     ///< The normal ring; the call returns at once.
  FILE_WAIT_SYNC = 1,      ///< The main ring; the call waits for the main thread to serve it.
  FILE_WAIT_ASYNC_HI = 2,  ///< The hi ring, which is served before the normal one.
};

/// Every device reaches loose files; only the data device looks in the data indices first.
enum EDeviceType : int { kDeviceNone = -1, kDeviceFirst = 0, kDeviceData = 2, kDeviceLast = 5 };

enum EAccessType : int { kAccessRead = 1, kAccessWrite = 2, kAccessReadWrite = 4 };

enum ECacheMode : int {
  kCacheAdd = 0,      ///< The open adds the file to the file cache.
  kCacheThrough = 1,  ///< Reads use the cache if it holds the file.
  kCacheBypass = 2,
};

/// The thread on which the callback of an asynchronous request runs.
enum ECbLevel : int { kCallbackOnMain = 0, kCallbackAtOnce = 1 };

using FileCallback = void (*)(void*);
