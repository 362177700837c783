// An OpenAL source with the buffers queued on it. It belongs to the thread that made it.
#pragma once

#include <cstddef>

class AlSource {
 public:
  AlSource();
  /// Stops the source and deletes it with its queue.
  ~AlSource();
  AlSource(const AlSource&) = delete;
  AlSource& operator=(const AlSource&) = delete;

  /// 0 to 255.
  void setVolume(int volume);
  void setPitch(float pitch);
  /// Plays `buffer`, which stays the caller's, instead of a queue.
  void attach(unsigned buffer);

  /// Starts the source unless it plays already; starting it again would rewind it.
  void keepPlaying();
  bool isPlaying() const;

  int queuedBuffers() const;
  /// Appends 16-bit samples to the queue.
  void queue(const void* samples, std::size_t bytes, bool stereo, int rate);
  /// Deletes the buffers that have been heard, and answers how many there were.
  int dropPlayedBuffers();

 private:
  int property(int name) const;

  unsigned source_ = 0;
  int volume_ = -1;
  bool attached_ = false;
};
