#include "engine/sound/al_source.h"

#include <AL/al.h>

AlSource::AlSource() { alGenSources(1, &source_); }

AlSource::~AlSource() {
  // Only a source that has been started counts its whole queue as played once it is stopped.
  setVolume(0);
  if (property(AL_SOURCE_STATE) == AL_INITIAL) alSourcePlay(source_);
  alSourceStop(source_);
  if (!attached_) dropPlayedBuffers();
  alDeleteSources(1, &source_);
}

void AlSource::setVolume(int volume) {
  if (volume == volume_) return;
  volume_ = volume;
  alSourcef(source_, AL_GAIN, volume / 255.0f);
}

void AlSource::setPitch(float pitch) { alSourcef(source_, AL_PITCH, pitch); }

void AlSource::attach(unsigned buffer) {
  attached_ = true;
  alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
}

void AlSource::keepPlaying() {
  if (isPlaying()) return;
  // After running dry, a restart would repeat whatever is still in the queue.
  if (!attached_) dropPlayedBuffers();
  alSourcePlay(source_);
}

bool AlSource::isPlaying() const { return property(AL_SOURCE_STATE) == AL_PLAYING; }

int AlSource::queuedBuffers() const { return property(AL_BUFFERS_QUEUED); }

void AlSource::queue(const void* samples, std::size_t bytes, bool stereo, int rate) {
  // A stopped source would count the new buffer as played.
  if (property(AL_SOURCE_STATE) == AL_STOPPED) {
    dropPlayedBuffers();
    alSourceRewind(source_);
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples, bytes, rate);
  alSourceQueueBuffers(source_, 1, &buffer);
}

int AlSource::dropPlayedBuffers() {
  const int played = property(AL_BUFFERS_PROCESSED);
  for (int i = 0; i < played; ++i) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    alDeleteBuffers(1, &buffer);
  }
  return played;
}

int AlSource::property(int name) const {
  ALint value = 0;
  alGetSourcei(source_, name, &value);
  return value;
}
