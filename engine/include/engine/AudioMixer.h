// The mixer: voices pulling from clips into a tree of groups, run on the audio device's thread,
// driven from the main thread through a lock-free command queue; its groups, exposed volume
// parameters (decibels) and snapshots; and the modelled audio clock that positions are read on.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class AudioClip;
class AudioMixer;
class AudioStream;

// One node of the group tree; its volume is the exposed parameter bound to it (0 dB unbound).
class AudioMixerGroup {
 public:
  const std::string& Name() const { return name_; }
  int Id() const { return id_; }
  AudioMixerGroup* Parent() const { return parent_; }
  AudioMixer& Mixer() const { return *mixer_; }

 private:
  friend class AudioMixer;
  AudioMixer* mixer_ = nullptr;
  std::string name_;
  int id_ = 0;
  AudioMixerGroup* parent_ = nullptr;
};

// A named set of parameter values that the mixer can move to over time.
class AudioMixerSnapshot {
 public:
  const std::string& Name() const { return name_; }
  // Moves every parameter it names (and that no SetFloat holds) to its value over `seconds`.
  void TransitionTo(float seconds);

 private:
  friend class AudioMixer;
  AudioMixer* mixer_ = nullptr;
  std::string name_;
  std::vector<std::pair<int, float>> values_;  // parameter index, value in dB
};

// Where Render copies what it mixed besides the output, for headless captures. Each buffer
// holds `frames` stereo frames. A source tap is the source's own output before its group; a
// group tap is the group after its volume, as sent to its parent (Master: the output).
struct MixTaps {
  int groupCount = 0;
  const int* groups = nullptr;
  float* const* groupBuffers = nullptr;
  int sourceCount = 0;
  const int* sources = nullptr;
  float* const* sourceBuffers = nullptr;
};

class AudioMixer {
 public:
  static constexpr int MAX_SOURCES = 128;
  static constexpr int MAX_ONE_SHOTS = 64;
  static constexpr int MAX_GROUPS = 32;
  static constexpr int MAX_PARAMETERS = 64;
  static constexpr int MAX_BLOCK = 4096;
  static constexpr int COMMAND_CAPACITY = 4096;

  explicit AudioMixer(int outputRate = 48000);
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // The mixer that sources, the listener and the audio settings use by default. A default one
  // (rendered by nobody) exists until a device installs its own.
  static AudioMixer& Current();
  static void SetCurrent(AudioMixer* mixer);

  // --- Device side -------------------------------------------------------------------------
  // Set before a device starts rendering.
  void SetOutputRate(int rate) { outputRate_ = rate; }
  int OutputRate() const { return outputRate_; }
  // Headless: positions are read at the frames mixed so far, which the simulated clock makes
  // exact. Otherwise they are read on the fitted model of the device clock.
  void SetExactClock(bool exact) { exactClock_ = exact; }
  // Headless: streamed clips are decoded inside Render, as much as each block reads, instead of
  // on the streaming thread, so that a run never depends on how threads were scheduled. Only for
  // a device that renders on the main thread.
  void SetSynchronousStreaming(bool synchronous) { synchronousStreams_ = synchronous; }
  // The monotonic clock (seconds) that the device stamps callbacks with and that main-thread
  // reads are extrapolated to. Defaults to the steady clock.
  void SetClock(double (*now)()) { clock_ = now; }
  static double SteadyNow();

  // Audio thread: mixes `frames` stereo frames into `out` (interleaved, overwritten).
  // `callbackTime` is the clock's reading when the device asked for them.
  void Render(float* out, int frames, double callbackTime, const MixTaps* taps = nullptr);

  // --- Audio clock -------------------------------------------------------------------------
  std::int64_t FramesMixed() const { return framesMixed_.load(std::memory_order_acquire); }
  // Frames mixed ÷ output rate: advances in mix blocks, through the listener pause too.
  double DspTime() const { return double(FramesMixed()) / outputRate_; }
  // Main thread: the output frame the device is playing now, from the clock model; never
  // decreases between calls.
  double ModelledFrame();

  // --- Global pause: sources that do not ignore it freeze; the clock keeps running ---------
  void SetListenerPause(bool paused);
  bool ListenerPause() const { return listenerPause_; }

  // --- Groups, exposed parameters and snapshots (main thread) --------------------------------
  AudioMixerGroup* Master() { return groups_[0].get(); }
  // A new group under `parent` (Master when null); null when the name is taken or the tree full.
  AudioMixerGroup* AddGroup(const std::string& name, AudioMixerGroup* parent = nullptr);
  AudioMixerGroup* FindGroup(const std::string& name) const;
  // Exposes `group`'s volume in decibels under `name`; false when the name is taken.
  bool ExposeParameter(const std::string& name, AudioMixerGroup* group);
  // Holds a parameter at a value, out of snapshot control. False for an unknown name.
  bool SetFloat(const std::string& name, float decibels);
  // Gives a held parameter back to the snapshots (it returns to the last snapshot's value).
  bool ClearFloat(const std::string& name);
  // The parameter's current value, a transition in progress included.
  bool GetFloat(const std::string& name, float& decibels);
  // A snapshot of the named parameters (unknown names are skipped); null when the name is taken.
  AudioMixerSnapshot* AddSnapshot(const std::string& name,
                                  const std::vector<std::pair<std::string, float>>& values);
  AudioMixerSnapshot* FindSnapshot(const std::string& name) const;
  // Moves to the weighted blend of the snapshots: a parameter takes the weighted mean of the
  // values of the snapshots that name it.
  void TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snapshots,
                             const std::vector<float>& weights, float seconds);

  // --- Sources (main thread; used by AudioVoice) ----------------------------------------------
  struct SourceSettings {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool loop = false;
    bool ignoreListenerPause = false;
    bool paused = false;
    int group = 0;
  };
  struct SourceStatus {
    bool active = false;   // scheduled or playing (paused too)
    bool started = false;  // past its scheduled start
    double position = 0;   // in the clip's frames
  };
  // A source slot, or -1 when all are taken.
  int AcquireSource();
  void ReleaseSource(int source);
  void SetSourceSettings(int source, const SourceSettings& settings);
  // Starts the source's clip at `position` (clip frames) on output frame `startFrame`, or at
  // the next block when that has passed (−1: now).
  void Play(int source, std::shared_ptr<AudioClip> clip, double position, std::int64_t startFrame);
  void Stop(int source);
  void Seek(int source, double position);
  void SetScheduledStart(int source, std::int64_t frame);
  void SetScheduledEnd(int source, std::int64_t frame);
  void PlayOneShot(int source, std::shared_ptr<AudioClip> clip, float volumeScale);
  SourceStatus Status(int source);
  // Stops what the source plays (one-shots too) and plays `stream` on it from the next block,
  // one frame for each output frame: volume, mute, pause, the listener pause and the group
  // apply; pitch, loop and positions do not (Status reads it as stopped). A stream that runs
  // dry is silent until it is written again. Stop, release or the source's next Play end it.
  void PlayStream(int source, std::shared_ptr<AudioStream> stream);

  // Main thread: lets go of clips and streams that no voice plays any more.
  void CollectClips();
  // Frames that streamed voices played as silence because they were not decoded in time.
  std::int64_t ClipStreamUnderruns() const;

 private:
  struct Impl;
  struct Command;
  void Push(const Command& command);
  int ParameterIndex(const std::string& name) const;
  void SendParameter(int parameter, float decibels, float seconds);

  int outputRate_;
  bool exactClock_ = false;
  bool synchronousStreams_ = false;
  bool listenerPause_ = false;
  double (*clock_)() = &SteadyNow;
  std::atomic<std::int64_t> framesMixed_{0};
  std::unique_ptr<Impl> impl_;

  // Main-thread model of the mixer's configuration.
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
  struct Parameter {
    std::string name;
    int group = 0;
    float snapshotValue = 0;  // where the snapshots last sent it
    float heldValue = 0;
    bool held = false;
  };
  std::vector<Parameter> parameters_;
};

}  // namespace Engine
