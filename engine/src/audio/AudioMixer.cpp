// The mixer: commands in, voices into the group tree, position snapshots out. Everything the
// audio thread touches is allocated when the mixer is made.
#include "engine/AudioMixer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>

#include "ClipStream.h"
#include "ClipStreamer.h"
#include "ClockModel.h"
#include "SpscRing.h"
#include "engine/AudioClip.h"
#include "engine/AudioStream.h"
#include "engine/Log.h"

namespace Engine {
namespace {

// The first MAX_SOURCES voices belong to the sources, voice i to source i. The rest form a pool
// from which one-shots take a free voice.
constexpr int VOICE_COUNT = AudioMixer::MAX_SOURCES + AudioMixer::MAX_ONE_SHOTS;
constexpr std::int64_t NEVER = std::numeric_limits<std::int64_t>::max();
constexpr double SILENT_DECIBELS = -80.0;
// What a streamed voice plays for a frame not decoded in time.
constexpr float SILENT_FRAME[2] = {0.0f, 0.0f};

// Turns decibels into a linear factor: 0 dB gives 1, -20 dB gives 0.1, and -80 dB or less gives
// exactly 0 rather than a faint remainder.
float DecibelsToGain(float decibels) {
  return decibels <= SILENT_DECIBELS ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

enum class VoiceState : int { Stopped, Scheduled, Playing };

// The audio thread's own view of a voice.
struct Voice {
  // Index of the source whose settings the voice is mixed with; -1 while the voice belongs to
  // none, and such a voice is skipped by the render.
  int source = -1;
  const AudioClip* clip = nullptr;
  ClipStream* clipStream = nullptr;  // where a streamed clip's frames come from
  double position = 0;     // clip frames, inside the clip
  std::int64_t loops = 0;  // wraps of a looping clip, so that positions read unwrapped
  VoiceState state = VoiceState::Stopped;
  // Start and end are counted in output frames of the mixer, not in clip frames. NEVER as the end
  // means that no end was set.
  std::int64_t startFrame = 0;
  std::int64_t endFrame = NEVER;
  float volumeScale = 1;
  float gain = 0;  // the gain the last block ended on, ramped from to avoid zipper noise
  bool oneShot = false;
  // Started "now" on a stream: it begins once its first frames are decoded rather than play a
  // gap (a start at a set time never waits, so that voices started together stay together).
  bool waitsForData = false;
  // Copied from the command that last changed this voice and published with its position, so that
  // the main thread can tell whose values it is reading.
  std::uint32_t generation = 0;
};

// What the main thread reads of a source's voice. The audio thread is the only writer; the
// sequence counter tells a reader that it saw a block's values whole (odd: being written).
struct VoiceSnapshot {
  std::atomic<std::uint32_t> sequence{0};
  std::atomic<int> state{0};
  std::atomic<std::uint32_t> generation{0};
  // position(frame) = anchorPosition + (frame - anchorFrame) * step, kept within
  // [lowest, highest]: the block's own range, extended while the voice goes on.
  std::atomic<double> anchorPosition{0};
  // The anchor frame counts output frames while positions count clip frames; step converts one to
  // the other and is 0 while the voice is halted.
  std::atomic<std::int64_t> anchorFrame{0};
  std::atomic<double> step{0};
  std::atomic<double> lowest{0};
  std::atomic<double> highest{0};
  // Zero when the voice does not loop. Otherwise the reader folds the unwrapped position back into
  // the clip with it.
  std::atomic<double> loopLength{0};
};

// A stream played on a source's slot, beside (never together with) its clip voice.
struct StreamVoice {
  AudioStream* stream = nullptr;
  float gain = 0;
};

// One node of the group tree as the audio thread sees it. Index 0 is the master, which has no
// parent. With parameter at -1 the group plays at gain 1. The gain field is what the last block
// ended on, from which the next one ramps.
struct Group {
  bool active = false;
  int parent = -1;
  int parameter = -1;
  float gain = 1;
};

// A value in decibels on its way to target, with remaining output frames to go. Nothing moves once
// remaining is 0 or less.
struct ParameterState {
  bool bound = false;
  float value = 0;
  float target = 0;
  std::int64_t remaining = 0;
};

}  // namespace

enum class CommandType : std::uint8_t {
  Settings, Play, Stop, Seek, ScheduledStart, ScheduledEnd, OneShot, Release,
  AddGroup, BindParameter, SetParameter, ListenerPause, PlayStream
};

// One message to the audio thread, copied whole through the ring. Which fields matter depends on
// the type. The pointers own nothing: the main thread keeps the objects alive in its retained
// lists until the audio thread has finished with them.
struct AudioMixer::Command {
  CommandType type = CommandType::Settings;
  int index = 0;  // source, group or parameter
  int other = 0;  // parent group, bound group
  std::uint32_t generation = 0;
  std::uint64_t sequence = 0;
  // An output frame for starts and ends, where a negative one in Play means now; the ramp length
  // for SetParameter; 1 or 0 for ListenerPause.
  std::int64_t frame = 0;
  double value = 0;
  // The target in decibels for SetParameter, the volume scale for OneShot.
  float amount = 0;
  const AudioClip* clip = nullptr;
  ClipStream* clipStream = nullptr;
  std::uint32_t clipStreamEpoch = 0;
  AudioStream* stream = nullptr;
  SourceSettings settings;
};

// The state is split by the thread that may touch it. The two sides meet only in the rings, the
// atomics and the raw pointers carried by commands, so a new field has to go into the section of
// the thread that uses it.
struct AudioMixer::Impl {
  explicit Impl(int rate) : clock(rate) {
    // Each bus holds one block of interleaved stereo, two floats per frame, sized here so that
    // rendering needs no allocation.
    for (auto& bus : buses) bus.assign(std::size_t(MAX_BLOCK) * 2, 0.0f);
  }

  // --- audio thread ---
  SpscRing<Command, COMMAND_CAPACITY> commands;
  std::array<SourceSettings, MAX_SOURCES> sources{};
  std::array<Voice, VOICE_COUNT> voices{};
  std::array<Group, MAX_GROUPS> groups{};
  std::array<ParameterState, MAX_PARAMETERS> parameters{};
  std::array<std::vector<float>, MAX_GROUPS> buses;
  bool paused = false;
  int groupCount = 1;
  std::array<StreamVoice, MAX_SOURCES> streams{};
  std::array<float, std::size_t(MAX_BLOCK) * 2> streamFrames{};

  // --- audio thread to main thread ---
  std::array<VoiceSnapshot, MAX_SOURCES> snapshots;
  // What each voice still refers to after the last block. CollectClips compares these addresses
  // with the retained objects before it lets one go.
  std::array<std::atomic<const AudioClip*>, VOICE_COUNT> playing{};
  std::array<std::atomic<const ClipStream*>, VOICE_COUNT> playingClipStreams{};
  std::array<std::atomic<const AudioStream*>, MAX_SOURCES> streamsPlaying{};
  std::array<std::atomic<float>, MAX_PARAMETERS> parameterValues{};
  // Sequence number of the last command whose effect has been published. Sequence numbers start at
  // 1, so 0 means that nothing has been applied yet.
  std::atomic<std::uint64_t> processed{0};
  std::atomic<std::int64_t> underruns{0};
  struct Stamp {
    std::int64_t frame;
    double time;
  };
  // Pairs of first output frame and callback time, one per Render call, from which the main
  // thread's clock model is fed.
  SpscRing<Stamp, 1024> stamps;

  // --- main thread ---
  struct SourceSlot {
    bool used = false;
    // Raised by acquire, release, play, stop and seek. A snapshot carrying another number belongs
    // to an older command and is not used.
    std::uint32_t generation = 0;
    std::uint64_t releasedAt = 0;  // a released slot is reused once the audio thread saw that
    // Until processed reaches this number, Status answers with the pending values, which say what
    // the latest command will bring about.
    std::uint64_t pendingUntil = 0;
    SourceStatus pending;
    // The last position handed out, with its generation below, so that readings within one
    // generation do not run backwards.
    double lastRead = 0;
    std::uint32_t lastGeneration = 0;
    double loopLength = 0;
    bool loop = false;
    std::shared_ptr<ClipStream> clipStream;  // the stream of the clip it plays, if streamed
  };
  std::array<SourceSlot, MAX_SOURCES> slots{};
  std::uint64_t sequence = 0;
  // Clips and streams that the audio thread may still read, kept until it is done with them.
  struct Retained {
    // Held without its type because clips and clip streams share this list; only the address is
    // needed to compare.
    std::shared_ptr<const void> object;
    std::uint64_t sequence;
  };
  std::vector<Retained> retained;
  struct RetainedStream {
    std::shared_ptr<AudioStream> stream;
    std::uint64_t sequence;
  };
  std::vector<RetainedStream> retainedStreams;
  ClockModel clock;
  double lastModelled = 0;
  bool droppedWarned = false;

  // The slot's stream will not be read again once the audio thread has taken the latest command.
  void RetireClipStream(SourceSlot& slot) {
    if (!slot.clipStream) return;
    slot.clipStream->Retire();
    if (const std::int64_t missed = slot.clipStream->Underruns(); missed > 0) {
      Log::Warning("Audio stream fell behind: " + slot.clipStream->Clip().StreamedFile() + " (" +
                   std::to_string(missed) + " frames played as silence)");
    }
    // The stream is filed under the latest sequence number, so this has to run after the command
    // that replaces or stops it was pushed. Filed earlier, it could be freed while the voice still
    // reads it. The move leaves the slot empty, so a second call does nothing.
    retained.push_back({std::move(slot.clipStream), sequence});
  }

  // --- audio thread work ---
  void Apply(const Command& c, std::int64_t blockStart);
  void MixVoice(Voice& v, std::int64_t blockStart, int frames, double outputRate, float* tap);
  void ProduceClipStreams(int frames, double outputRate);
  void MixStream(int source, int frames, float* tap);
  void Publish(std::int64_t blockEnd, double outputRate);
};

namespace {
// Not owned: whoever sets a mixer keeps it alive, and its destructor clears this pointer.
AudioMixer* currentMixer = nullptr;
}

AudioMixer& AudioMixer::Current() {
  static AudioMixer fallback;
  // Nothing renders it: commands that overflow its queue would never be heard anyway.
  fallback.impl_->droppedWarned = true;
  return currentMixer ? *currentMixer : fallback;
}

void AudioMixer::SetCurrent(AudioMixer* mixer) { currentMixer = mixer; }

double AudioMixer::SteadyNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The master group is set up on both sides directly, not through a command, since no block can be
// rendered before the constructor is done. It has id 0, which the render treats as the output.
AudioMixer::AudioMixer(int outputRate) : outputRate_(outputRate), impl_(std::make_unique<Impl>(outputRate)) {
  auto master = std::make_unique<AudioMixerGroup>();
  master->mixer_ = this;
  master->name_ = "Master";
  master->id_ = 0;
  groups_.push_back(std::move(master));
  impl_->groups[0].active = true;
}

AudioMixer::~AudioMixer() {
  if (currentMixer == this) currentMixer = nullptr;
}

// Numbers the command and queues it. Callers read impl_->sequence right afterwards to learn the
// number of what they just sent, so nothing else may be pushed in between.
void AudioMixer::Push(const Command& command) {
  Command c = command;
  c.sequence = ++impl_->sequence;
  if (!impl_->commands.Push(c) && !impl_->droppedWarned) {
    // Only when nothing renders (no device) or the device stalls: say so once.
    impl_->droppedWarned = true;
    Log::Warning("Audio command queue is full: commands are dropped");
  }
}

// ---------------------------------------------------------------------------------------------
// Audio thread

void AudioMixer::Impl::Apply(const Command& c, std::int64_t blockStart) {
  // Stops the source's own voice and the one-shots it started. The own voice stays tied to its
  // source, while a one-shot voice goes back to the pool with source -1.
  auto stopSource = [&](int source) {
    for (int i = 0; i < VOICE_COUNT; ++i) {
      Voice& v = voices[i];
      if (v.source == source && (i == source || v.oneShot)) {
        v.state = VoiceState::Stopped;
        v.position = 0;
        v.loops = 0;
        v.endFrame = NEVER;
        v.clip = nullptr;  // the main thread may free it from now on
        v.clipStream = nullptr;
        if (v.oneShot) v.source = -1;
      }
    }
  };
  switch (c.type) {
    case CommandType::Settings:
      // Only the settings are replaced here. The gain follows during the next mix, which ramps to
      // the new volume over one block.
      sources[c.index] = c.settings;
      break;
    case CommandType::Play: {
      Voice& v = voices[c.index];
      v.source = c.index;
      v.clip = c.clip;
      v.clipStream = c.clipStream;
      v.position = c.value;
      v.loops = 0;
      // Even an immediate play begins as Scheduled, with this block's first frame as its start;
      // MixVoice turns it into Playing within the same block unless it is halted or waits for
      // data.
      v.state = VoiceState::Scheduled;
      v.startFrame = c.frame < 0 ? blockStart : c.frame;
      v.waitsForData = c.clipStream && c.frame < 0;
      // The epoch is the one that Request returned on the main thread for this position, which
      // ties the voice to that filling of the stream.
      if (v.clipStream) v.clipStream->Begin(c.clipStreamEpoch, std::int64_t(v.position));
      v.endFrame = NEVER;
      v.volumeScale = 1;
      // The gain starts at its target, so the attack of the clip is not blunted by a ramp from
      // whatever the voice played before.
      v.gain = sources[c.index].mute ? 0.0f : sources[c.index].volume;
      v.generation = c.generation;
      // A clip takes the slot over from a stream. One-shots of the source play on, as only the
      // source's own voice is changed here.
      streams[c.index].stream = nullptr;
      break;
    }
    case CommandType::Stop:
    case CommandType::Release:
      stopSource(c.index);
      streams[c.index].stream = nullptr;
      // The voice takes the new generation although it is silent, so that Status can accept the
      // snapshot of the stopped source.
      voices[c.index].generation = c.generation;
      break;
    case CommandType::Seek: {
      Voice& v = voices[c.index];
      const double frames = v.clip ? double(v.clip->Samples()) : 0.0;
      // Kept on an existing frame: in a clip of 1000 frames a seek to 5000 lands on 999. Without a
      // clip the position becomes 0.
      v.position = std::clamp(c.value, 0.0, std::max(0.0, frames - 1));
      v.loops = 0;
      v.generation = c.generation;
      // The voice may have ended since the command was sent, so the stream is restarted only if it
      // is still the one the seek was made for.
      if (v.clipStream && v.clipStream == c.clipStream) v.clipStream->Begin(c.clipStreamEpoch, std::int64_t(v.position));
      break;
    }
    case CommandType::ScheduledStart:
      // A start can be moved only while the voice still waits for it; once it plays, the command
      // has no effect.
      if (voices[c.index].state == VoiceState::Scheduled) voices[c.index].startFrame = c.frame;
      break;
    case CommandType::ScheduledEnd:
      voices[c.index].endFrame = c.frame;
      break;
    case CommandType::OneShot:
      // Takes the first stopped voice of the pool. When all of them are busy the loop runs out and
      // the one-shot is not played.
      for (int i = MAX_SOURCES; i < VOICE_COUNT; ++i) {
        Voice& v = voices[i];
        if (v.state != VoiceState::Stopped) continue;
        v.source = c.index;
        v.clip = c.clip;
        v.clipStream = c.clipStream;
        v.position = 0;
        v.loops = 0;
        v.state = VoiceState::Scheduled;
        v.startFrame = blockStart;
        v.waitsForData = c.clipStream != nullptr;
        if (v.clipStream) v.clipStream->Begin(c.clipStreamEpoch, 0);
        // A pool voice keeps values from its earlier use, so everything MixVoice reads is set
        // again here, the end frame included.
        v.endFrame = NEVER;
        v.volumeScale = c.amount;
        v.gain = sources[c.index].mute ? 0.0f : sources[c.index].volume * c.amount;
        v.oneShot = true;
        break;
      }
      break;
    case CommandType::AddGroup:
      groups[c.index].active = true;
      groups[c.index].parent = c.other;
      groups[c.index].parameter = -1;
      groups[c.index].gain = 1;
      groupCount = std::max(groupCount, c.index + 1);
      break;
    case CommandType::BindParameter:
      // A group follows one parameter, so a later binding replaces the earlier one. The parameter
      // starts at 0 dB, which leaves the group's loudness as it was.
      groups[c.other].parameter = c.index;
      parameters[c.index].bound = true;
      parameters[c.index].value = parameters[c.index].target = 0;
      break;
    case CommandType::SetParameter: {
      ParameterState& p = parameters[c.index];
      p.target = c.amount;
      p.remaining = c.frame;
      // Without a ramp the value jumps at once. Otherwise it stays where it is and Render moves it
      // block by block, starting from the current value even if an earlier ramp was still under
      // way.
      if (p.remaining <= 0) p.value = p.target;
      break;
    }
    case CommandType::ListenerPause:
      paused = c.frame != 0;
      break;
    case CommandType::PlayStream:
      streams[c.index].stream = c.stream;
      // The gain starts at the target, as for a clip, so that the stream does not fade in.
      streams[c.index].gain = sources[c.index].mute ? 0.0f : sources[c.index].volume;
      break;
  }
}

void AudioMixer::Impl::MixStream(int source, int frames, float* tap) {
  StreamVoice& v = streams[source];
  const SourceSettings& s = sources[source];
  const float target = s.mute ? 0.0f : s.volume;
  // Halted, the stream is not read: it goes on from the same frame afterwards.
  if (s.paused || (paused && !s.ignoreListenerPause)) {
    // The gain keeps following the settings while nothing is heard, so that playback resumes at
    // the current volume and not with a ramp from an old one.
    v.gain = target;
    return;
  }
  const int got = v.stream->Read(streamFrames.data(), frames);
  float* bus = buses[std::size_t(s.group)].data();
  const float start = v.gain;
  // The ramp reaches its target on the last frame of the block: from 0 to 1 over 4 frames the
  // gains are 0.25, 0.5, 0.75 and 1.
  const float slope = (target - start) / float(frames);
  // A stream may deliver fewer frames than asked. Only those are added, and the rest of the block
  // stays as the other voices left it.
  for (int i = 0; i < got; ++i) {
    const float g = start + slope * float(i + 1);
    const float left = streamFrames[std::size_t(2 * i)] * g;
    const float right = streamFrames[std::size_t(2 * i + 1)] * g;
    bus[2 * i] += left;
    bus[2 * i + 1] += right;
    if (tap) {
      tap[2 * i] += left;
      tap[2 * i + 1] += right;
    }
  }
  v.gain = target;
}

// Adds one block of a voice to its group's bus, and to the tap if there is one. It first settles
// which part of the block sounds, from `from` up to `to`, then resamples the clip by linear
// interpolation at the source's pitch, and at the end resets the voice if the clip or its
// scheduled end was reached.
void AudioMixer::Impl::MixVoice(Voice& v, std::int64_t blockStart, int frames, double outputRate,
                                float* tap) {
  const SourceSettings& s = sources[v.source];
  const float target = s.mute ? 0.0f : s.volume * v.volumeScale;
  const bool halted = s.paused || (paused && !s.ignoreListenerPause);
  if (halted || !v.clip) {
    v.gain = target;
    return;
  }
  int from = 0;
  if (v.state == VoiceState::Scheduled) {
    if (v.startFrame >= blockStart + frames) return;
    if (v.waitsForData && v.clipStream->ReadableEnd() <= v.clipStream->BeginFrame()) {
      // The start moves to the next block, where the test is made again: with a block at 1024 of
      // 512 frames it becomes 1536. The published position stands still meanwhile.
      v.startFrame = blockStart + frames;
      return;
    }
    // A start that fell inside a pause happens at the first block that is not paused.
    from = int(std::max<std::int64_t>(0, v.startFrame - blockStart));
    // Start times hold to the frame, not just to the block: a start at 1100 in a block that begins
    // at 1024 leaves the first 76 frames untouched.
    v.state = VoiceState::Playing;
  }
  int to = frames;
  // An end at 1124 in a block starting at 1024 gives `to` = 100. An end that lies before the start
  // is raised to `from`, so nothing is mixed and the voice stops below.
  if (v.endFrame < blockStart + frames) to = int(std::clamp<std::int64_t>(v.endFrame - blockStart, from, frames));

  const AudioClip& clip = *v.clip;
  const std::int64_t length = clip.Samples();
  const int channels = clip.Channels();
  // Clip frames to advance per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz output moves
  // 0.91875 each time. A negative pitch counts as 0, so the position stands still.
  const double step = std::max(0.0f, s.pitch) * clip.Frequency() / outputRate;
  const bool loop = s.loop && !v.oneShot;
  float* bus = buses[std::size_t(s.group)].data();
  const float start = v.gain;
  const float slope = (target - start) / float(frames);
  // An empty clip has no frame to read, so it is over before the loop starts.
  bool ended = length == 0;
  // `frameAt(i, u)` gives clip frame i, u being the same frame counted through the loops.
  auto mix = [&](auto frameAt) {
    for (int i = from; i < to && !ended; ++i) {
      const std::int64_t i0 = std::int64_t(v.position);
      // Frame 5 in the third pass of a clip of 1000 frames is 2005 here. A stream is addressed by
      // this running count.
      const std::int64_t u0 = v.loops * length + i0;
      const float frac = float(v.position - double(i0));
      std::int64_t i1 = i0 + 1;
      // The neighbour of the last frame is the first one in a loop. Otherwise there is none, and
      // -1 makes the sound blend towards silence instead of reading past the end.
      if (i1 >= length) i1 = loop ? 0 : -1;
      const float* a = frameAt(i0, u0);
      float left = a[0];
      float right = channels > 1 ? a[1] : left;
      if (i1 >= 0) {
        const float* b = frameAt(i1, u0 + 1);
        // At position 10.25 this yields three quarters of frame 10 and one quarter of frame 11. A
        // mono clip gives both sides the same value.
        left += (b[0] - left) * frac;
        right += ((channels > 1 ? b[1] : b[0]) - right) * frac;
      } else {
        left -= left * frac;
        right -= right * frac;
      }
      const float g = start + slope * float(i + 1);
      bus[2 * i] += left * g;
      bus[2 * i + 1] += right * g;
      if (tap) {
        tap[2 * i] += left * g;
        tap[2 * i + 1] += right * g;
      }
      v.position += step;
      if (v.position >= double(length)) {
        if (loop) {
          // Wrapping keeps the fraction, so the loop stays in tune across the seam: position
          // 1000.4 in a clip of 1000 frames becomes 0.4.
          v.position -= double(length) * std::floor(v.position / double(length));
          ++v.loops;
        } else {
          ended = true;
        }
      }
    }
  };
  if (v.clipStream) {
    ClipStream& stream = *v.clipStream;
    const std::int64_t first = stream.BeginFrame();
    // The readable range is taken once for the block. Frames outside it play as silence while the
    // position goes on, so a late decoder costs a gap but does not shift the voice in time.
    const std::int64_t end = stream.ReadableEnd();
    std::int64_t missing = 0;
    mix([&](std::int64_t, std::int64_t u) {
      if (u >= first && u < end) return stream.FrameAt(u);
      ++missing;
      return SILENT_FRAME;
    });
    if (missing > 0) {
      stream.CountUnderruns(missing);
      underruns.fetch_add(missing, std::memory_order_relaxed);
    }
    // Reported only after mixing, because the stream may then give up what lies before this frame.
    // The frame at the current position is still needed by the next block.
    stream.Consumed(v.loops * length + std::int64_t(v.position));
  } else {
    const float* data = clip.Data();
    mix([&](std::int64_t i, std::int64_t) { return data + i * channels; });
  }
  v.gain = target;
  // An end exactly on the block's border does not stop the voice yet. The next block finds `to` at
  // 0, mixes nothing and stops it there.
  if (ended || v.endFrame < blockStart + frames) {
    v.state = VoiceState::Stopped;
    v.position = 0;
    v.loops = 0;
    v.endFrame = NEVER;
    // Dropping the pointers lets Publish report the voice as empty, after which CollectClips may
    // free the clip and its stream.
    v.clip = nullptr;
    v.clipStream = nullptr;
    if (v.oneShot) v.source = -1;
  }
}

void AudioMixer::Impl::ProduceClipStreams(int frames, double outputRate) {
  for (Voice& v : voices) {
    if (!v.clipStream || v.state == VoiceState::Stopped || v.source < 0) continue;
    const double step = std::max(0.0f, sources[v.source].pitch) * v.clip->Frequency() / outputRate;
    // The two extra frames cover the fractional start and the neighbour read for interpolation:
    // 512 output frames at step 0.91875 take 471 clip frames rounded up, so 473 are asked for.
    const auto needed = std::int64_t(std::ceil(double(frames) * step)) + 2;
    v.clipStream->Produce(std::max(needed, ClipStream::CHUNK_FRAMES));
  }
}

// Makes the outcome of a block visible to the main thread: which objects the voices still use,
// where each source stands and how it will move, and the parameter values. One-shots appear only
// in the first part, since they have no status of their own.
void AudioMixer::Impl::Publish(std::int64_t blockEnd, double outputRate) {
  for (int i = 0; i < VOICE_COUNT; ++i) {
    const bool stopped = voices[i].state == VoiceState::Stopped;
    playing[i].store(stopped ? nullptr : voices[i].clip, std::memory_order_relaxed);
    playingClipStreams[i].store(stopped ? nullptr : voices[i].clipStream, std::memory_order_relaxed);
  }
  for (int i = 0; i < MAX_SOURCES; ++i) {
    const Voice& v = voices[i];
    VoiceSnapshot& snap = snapshots[i];
    const SourceSettings& s = sources[i];
    const bool halted = s.paused || (paused && !s.ignoreListenerPause);
    const bool live = v.clip && v.state != VoiceState::Stopped;
    const double length = live ? double(v.clip->Samples()) : 0.0;
    const double step = (live && !halted)
                            ? std::max(0.0f, s.pitch) * v.clip->Frequency() / outputRate
                            : 0.0;
    const bool loop = s.loop && live;
    // Counted through the loops so that it keeps growing: 250 in the third pass of a 1000-frame
    // clip is 2250. Status can then refuse to go backwards without being misled by a wrap.
    const double unwrapped = v.position + double(v.loops) * length;
    double anchorPosition = unwrapped;
    std::int64_t anchorFrame = blockEnd;
    double lowest = unwrapped;
    // A loop has no upper limit, a plain clip stops at its length, and a halted voice is pinned to
    // where it is.
    double highest = step > 0 ? (loop ? std::numeric_limits<double>::max() : length) : unwrapped;
    if (v.state == VoiceState::Scheduled) {
      // Before its start frame a waiting voice would extrapolate to an earlier position; lowest,
      // still equal to its start position, holds it there until the frame is reached.
      anchorFrame = std::max(v.startFrame, blockEnd);
    } else if (step > 0) {
      // The device plays this block after it was mixed: let reads fall back inside it.
      lowest = std::max(0.0, unwrapped - step * MAX_BLOCK);
    }
    if (step > 0 && v.endFrame != NEVER) {
      // Reads must not run past a scheduled end: with the anchor at clip frame 500, step 1 and an
      // end 300 output frames later, the limit is 800.
      highest = std::min(highest, anchorPosition + double(v.endFrame - anchorFrame) * step);
    }
    const std::uint32_t seq = snap.sequence.load(std::memory_order_relaxed);
    // The count turns odd before the values and even after them. The release fence keeps the value
    // writes from appearing before the odd count, and the release store below keeps them from
    // appearing after the even one.
    snap.sequence.store(seq + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    snap.state.store(int(v.state), std::memory_order_relaxed);
    snap.generation.store(v.generation, std::memory_order_relaxed);
    snap.anchorPosition.store(anchorPosition, std::memory_order_relaxed);
    snap.anchorFrame.store(anchorFrame, std::memory_order_relaxed);
    snap.step.store(step, std::memory_order_relaxed);
    snap.lowest.store(lowest, std::memory_order_relaxed);
    snap.highest.store(highest, std::memory_order_relaxed);
    snap.loopLength.store(loop ? length : 0.0, std::memory_order_relaxed);
    snap.sequence.store(seq + 2, std::memory_order_release);
  }
  for (int p = 0; p < MAX_PARAMETERS; ++p) {
    // Unbound slots are skipped, so the 0 that ExposeParameter stores itself stands until its
    // command arrives here.
    if (parameters[p].bound) parameterValues[p].store(parameters[p].value, std::memory_order_relaxed);
  }
}

// Fills out with interleaved stereo in blocks of at most MAX_BLOCK frames. Each block takes the
// queued commands, moves the parameters, mixes voices and streams into the group buses, sums the
// groups down to the master and then publishes the result. The optional taps receive copies of
// single sources and groups.
void AudioMixer::Render(float* out, int frames, double callbackTime, const MixTaps* taps) {
  Impl& m = *impl_;
  std::int64_t blockStart = framesMixed_.load(std::memory_order_relaxed);
  if (!exactClock_) m.stamps.Push({blockStart, callbackTime});
  int done = 0;
  while (done < frames) {
    const int n = std::min(frames - done, MAX_BLOCK);
    Command c;
    std::uint64_t last = 0;
    // Commands take effect only between blocks, and in the order they were sent. An untimed start
    // therefore falls on the first frame of a block.
    while (m.commands.Pop(c)) {
      m.Apply(c, blockStart);
      last = c.sequence;
    }
    // Headless: the render runs on the main thread at the simulated clock's pace, so decoding
    // here, just what this block reads, keeps every run the same.
    if (synchronousStreams_) m.ProduceClipStreams(n, double(outputRate_));

    for (int p = 0; p < MAX_PARAMETERS; ++p) {
      ParameterState& ps = m.parameters[p];
      if (ps.remaining > 0) {
        // Covering this block's share of what remains gives a straight line in decibels: from 0 to
        // -20 over 1000 frames in blocks of 250, the shares 1/4, 1/3, 1/2 and 1 give -5, -10, -15
        // and -20. A last partial block is capped at 1.
        const float t = std::min(1.0f, float(n) / float(ps.remaining));
        ps.value += (ps.target - ps.value) * t;
        ps.remaining -= n;
      }
    }
    for (int g = 0; g < m.groupCount; ++g) {
      if (m.groups[g].active) std::fill_n(m.buses[g].data(), n * 2, 0.0f);
    }
    if (taps) {
      // Cleared even for a source that is silent in this block, as a tap is only ever added to.
      for (int t = 0; t < taps->sourceCount; ++t) std::fill_n(taps->sourceBuffers[t] + done * 2, n * 2, 0.0f);
    }

    for (Voice& v : m.voices) {
      if (v.state == VoiceState::Stopped || v.source < 0) continue;
      float* tap = nullptr;
      if (taps) {
        for (int t = 0; t < taps->sourceCount; ++t) {
          if (taps->sources[t] == v.source) tap = taps->sourceBuffers[t] + done * 2;
        }
      }
      m.MixVoice(v, blockStart, n, double(outputRate_), tap);
    }
    for (int source = 0; source < MAX_SOURCES; ++source) {
      if (!m.streams[source].stream) continue;
      float* tap = nullptr;
      for (int t = 0; taps && t < taps->sourceCount; ++t) {
        if (taps->sources[t] == source) tap = taps->sourceBuffers[t] + done * 2;
      }
      m.MixStream(source, n, tap);
    }

    // Children were made after their parents, so summing from the last group up reaches
    // every parent after all of its children.
    for (int g = m.groupCount - 1; g >= 0; --g) {
      Group& group = m.groups[g];
      if (!group.active) continue;
      // A group without a parameter aims at gain 1. Others follow their parameter's value at the
      // end of this block, reached through a ramp in linear gain.
      const float target = group.parameter >= 0 ? DecibelsToGain(m.parameters[group.parameter].value) : 1.0f;
      const float start = group.gain;
      const float slope = (target - start) / float(n);
      float* bus = m.buses[g].data();
      // The master overwrites the caller's buffer, so whatever out held before is lost; every
      // other group adds to its parent's bus.
      float* dest = g == 0 ? out + done * 2 : m.buses[group.parent].data();
      for (int i = 0; i < n; ++i) {
        const float gain = start + slope * float(i + 1);
        const float l = bus[2 * i] * gain;
        const float r = bus[2 * i + 1] * gain;
        if (g == 0) {
          dest[2 * i] = l;
          dest[2 * i + 1] = r;
        } else {
          dest[2 * i] += l;
          dest[2 * i + 1] += r;
        }
        // The bus keeps the signal after the group's own gain, children included, because the
        // group taps below copy it from here.
        bus[2 * i] = l;
        bus[2 * i + 1] = r;
      }
      group.gain = target;
      if (taps) {
        for (int t = 0; t < taps->groupCount; ++t) {
          if (taps->groups[t] == g) std::copy_n(bus, n * 2, taps->groupBuffers[t] + done * 2);
        }
      }
    }

    blockStart += n;
    done += n;
    m.Publish(blockStart, double(outputRate_));
    for (int source = 0; source < MAX_SOURCES; ++source) {
      m.streamsPlaying[source].store(m.streams[source].stream, std::memory_order_relaxed);
    }
    framesMixed_.store(blockStart, std::memory_order_release);
    // Stored last, with release order: a main thread that sees this number also sees the
    // snapshots, pointers and parameter values the command led to. Set any earlier, Status could
    // trust old values and CollectClips could free an object just put to use.
    if (last) m.processed.store(last, std::memory_order_release);
  }
}

// ---------------------------------------------------------------------------------------------
// Main thread: clock

double AudioMixer::ModelledFrame() {
  // Estimates which output frame is being heard now. With an exact clock that is simply what has
  // been mixed; otherwise the model fitted to the callback stamps is asked for the present time.
  // Either way the answer does not go backwards.
  Impl& m = *impl_;
  const double mixed = double(FramesMixed());
  if (exactClock_) {
    m.lastModelled = std::max(m.lastModelled, mixed);
    return m.lastModelled;
  }
  Impl::Stamp stamp;
  m.clock.SetNominalRate(outputRate_);
  while (m.stamps.Pop(stamp)) m.clock.Add(stamp.frame, stamp.time);
  // Before the first callback there is nothing to model, so time stands where it was.
  if (m.clock.Empty()) return m.lastModelled;
  double frame = m.clock.FrameAt(clock_());
  // A device that stops calling back must not let the model run on without it.
  frame = std::min(frame, mixed + 0.05 * outputRate_);
  m.lastModelled = std::max(m.lastModelled, frame);
  return m.lastModelled;
}

void AudioMixer::SetListenerPause(bool paused) {
  // The flag changes at once on this side, while voices halt when the audio thread takes the
  // command at the start of a block.
  listenerPause_ = paused;
  Command c;
  c.type = CommandType::ListenerPause;
  c.frame = paused ? 1 : 0;
  Push(c);
}

// ---------------------------------------------------------------------------------------------
// Main thread: groups, parameters, snapshots

AudioMixerGroup* AudioMixer::AddGroup(const std::string& name, AudioMixerGroup* parent) {
  // Returns null when the name is taken or the table is full. A missing parent, or one from
  // another mixer, is replaced by the master.
  if (FindGroup(name) || groups_.size() >= std::size_t(MAX_GROUPS)) return nullptr;
  if (!parent || &parent->Mixer() != this) parent = Master();
  auto group = std::make_unique<AudioMixerGroup>();
  group->mixer_ = this;
  group->name_ = name;
  // The id is also the index in the audio thread's group array. As a parent must exist first, its
  // id is lower than the child's, which the summing order in Render depends on.
  group->id_ = int(groups_.size());
  group->parent_ = parent;
  Command c;
  c.type = CommandType::AddGroup;
  c.index = group->id_;
  c.other = parent->id_;
  Push(c);
  // The groups are held by pointer, so those already handed out stay valid when this vector grows.
  groups_.push_back(std::move(group));
  return groups_.back().get();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
  for (const auto& g : groups_) {
    if (g->name_ == name) return g.get();
  }
  return nullptr;
}

int AudioMixer::ParameterIndex(const std::string& name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return int(i);
  }
  return -1;
}

bool AudioMixer::ExposeParameter(const std::string& name, AudioMixerGroup* group) {
  // Refused for a group of another mixer, a name already in use or a full table.
  if (!group || &group->Mixer() != this || ParameterIndex(name) >= 0 ||
      parameters_.size() >= std::size_t(MAX_PARAMETERS)) {
    return false;
  }
  Parameter p;
  p.name = name;
  p.group = group->id_;
  parameters_.push_back(p);
  Command c;
  c.type = CommandType::BindParameter;
  c.index = int(parameters_.size()) - 1;
  c.other = group->id_;
  Push(c);
  // Lets GetFloat answer 0 dB right away, before the audio thread has bound the parameter.
  impl_->parameterValues[std::size_t(c.index)].store(0.0f);
  return true;
}

void AudioMixer::SendParameter(int parameter, float decibels, float seconds) {
  Command c;
  c.type = CommandType::SetParameter;
  c.index = parameter;
  c.amount = decibels;
  // The ramp length in output frames: 0.5 s at 48000 Hz is 24000. A negative time counts as 0 and
  // makes the value jump.
  c.frame = std::int64_t(std::max(0.0f, seconds) * float(outputRate_));
  Push(c);
}

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
  const int i = ParameterIndex(name);
  if (i < 0) return false;
  // A held parameter is out of reach of snapshot transitions until ClearFloat lets it go.
  parameters_[i].held = true;
  parameters_[i].heldValue = decibels;
  SendParameter(i, decibels, 0);
  return true;
}

bool AudioMixer::ClearFloat(const std::string& name) {
  const int i = ParameterIndex(name);
  if (i < 0) return false;
  if (parameters_[i].held) {
    parameters_[i].held = false;
    // Goes back to what the latest transition asked for, even if that came while the parameter was
    // held. A parameter that was not held is left alone, and the call still succeeds.
    SendParameter(i, parameters_[i].snapshotValue, 0);
  }
  return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& decibels) {
  const int i = ParameterIndex(name);
  if (i < 0) return false;
  // Until the audio thread has taken the latest command, the value last asked for is the truth.
  if (impl_->processed.load(std::memory_order_acquire) < impl_->sequence && parameters_[i].held) {
    decibels = parameters_[i].heldValue;
  } else {
    decibels = impl_->parameterValues[std::size_t(i)].load(std::memory_order_relaxed);
  }
  return true;
}

AudioMixerSnapshot* AudioMixer::AddSnapshot(const std::string& name,
                                            const std::vector<std::pair<std::string, float>>& values) {
  if (FindSnapshot(name)) return nullptr;
  auto snapshot = std::make_unique<AudioMixerSnapshot>();
  snapshot->mixer_ = this;
  snapshot->name_ = name;
  for (const auto& [parameter, value] : values) {
    const int i = ParameterIndex(parameter);
    // Names that match no exposed parameter are left out, so parameters have to be exposed before
    // the snapshots that use them are added.
    if (i >= 0) snapshot->values_.emplace_back(i, value);
  }
  snapshots_.push_back(std::move(snapshot));
  return snapshots_.back().get();
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(const std::string& name) const {
  for (const auto& s : snapshots_) {
    if (s->name_ == name) return s.get();
  }
  return nullptr;
}

// Sends each parameter to the weighted mean of the snapshots that mention it: -20 dB with weight 1
// and 0 dB with weight 3 give -5 dB. The weights need not add up to 1. Null snapshots, weights of
// 0 or less and entries without a partner are ignored.
void AudioMixer::TransitionToSnapshots(const std::vector<AudioMixerSnapshot*>& snapshots,
                                       const std::vector<float>& weights, float seconds) {
  std::vector<double> sum(parameters_.size(), 0.0);
  std::vector<double> weight(parameters_.size(), 0.0);
  for (std::size_t s = 0; s < snapshots.size() && s < weights.size(); ++s) {
    if (!snapshots[s] || weights[s] <= 0) continue;
    for (const auto& [parameter, value] : snapshots[s]->values_) {
      sum[std::size_t(parameter)] += double(weights[s]) * value;
      weight[std::size_t(parameter)] += weights[s];
    }
  }
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    // A parameter that none of the weighted snapshots mentions keeps its value.
    if (weight[i] <= 0) continue;
    // Remembered for held parameters too, because ClearFloat returns to it.
    parameters_[i].snapshotValue = float(sum[i] / weight[i]);
    if (!parameters_[i].held) SendParameter(int(i), parameters_[i].snapshotValue, seconds);
  }
}

void AudioMixerSnapshot::TransitionTo(float seconds) { mixer_->TransitionToSnapshots({this}, {1.0f}, seconds); }

// ---------------------------------------------------------------------------------------------
// Main thread: sources

int AudioMixer::AcquireSource() {
  Impl& m = *impl_;
  const std::uint64_t processed = m.processed.load(std::memory_order_acquire);
  for (int i = 0; i < MAX_SOURCES; ++i) {
    Impl::SourceSlot& slot = m.slots[i];
    // A released slot stays closed until the audio thread has taken its Release command, so the
    // new owner does not meet the old voice.
    if (slot.used || slot.releasedAt > processed) continue;
    // The generation survives the reset of the slot; starting again from 0 could make snapshots of
    // an earlier use look current.
    const std::uint32_t generation = slot.generation + 1;
    slot = Impl::SourceSlot{};
    slot.used = true;
    slot.generation = generation;
    SetSourceSettings(i, SourceSettings{});
    return i;
  }
  Log::Error("No free audio source: all " + std::to_string(MAX_SOURCES) + " are in use");
  return -1;
}

void AudioMixer::ReleaseSource(int source) {
  if (source < 0 || source >= MAX_SOURCES || !impl_->slots[source].used) return;
  Impl::SourceSlot& slot = impl_->slots[source];
  Command c;
  c.type = CommandType::Release;
  c.index = source;
  c.generation = ++slot.generation;
  Push(c);
  impl_->RetireClipStream(slot);
  slot.used = false;
  // Read after the push, so this is the number of the Release command itself, or of nothing older.
  slot.releasedAt = impl_->sequence;
}

void AudioMixer::SetSourceSettings(int source, const SourceSettings& settings) {
  if (source < 0 || source >= MAX_SOURCES) return;
  Command c;
  c.type = CommandType::Settings;
  c.index = source;
  c.settings = settings;
  // The audio thread uses the group as an index into the buses without a check, so it is brought
  // into range here.
  c.settings.group = std::clamp(settings.group, 0, int(groups_.size()) - 1);
  Push(c);
  Impl::SourceSlot& slot = impl_->slots[source];
  slot.loop = settings.loop;
  // The stream decodes ahead and has to know whether the clip's start follows its end.
  if (slot.clipStream) slot.clipStream->SetLoop(settings.loop);
}

void AudioMixer::Play(int source, std::shared_ptr<AudioClip> clip, double position, std::int64_t startFrame) {
  if (source < 0 || source >= MAX_SOURCES || !clip) return;
  Impl& m = *impl_;
  CollectClips();
  Impl::SourceSlot& slot = m.slots[source];
  Command c;
  c.type = CommandType::Play;
  c.index = source;
  c.clip = clip.get();
  // Kept on an existing frame, or at 0 for an empty clip.
  c.value = std::clamp(position, 0.0, std::max(0.0, double(clip->Samples()) - 1));
  c.frame = startFrame;
  c.generation = ++slot.generation;
  // Every play of a streamed clip gets a stream of its own, filled from where it starts.
  std::shared_ptr<ClipStream> stream;
  if (clip->IsStreamed()) {
    stream = std::make_shared<ClipStream>(clip);
    stream->SetLoop(slot.loop);
    c.clipStream = stream.get();
    c.clipStreamEpoch = stream->Request(std::int64_t(c.value));
  }
  Push(c);
  // Retired only after the push, so the old stream is kept until the audio thread has switched to
  // the new one.
  m.RetireClipStream(slot);
  if (stream) {
    slot.clipStream = stream;
    // With synchronous streams Render decodes by itself, so the streamer thread is not given the
    // stream.
    if (!synchronousStreams_) ClipStreamer::Instance().Add(stream);
  }
  m.retained.push_back({std::move(clip), m.sequence});
  slot.pendingUntil = m.sequence;
  // Active but not yet started, at the requested position: what Status reports until the command
  // has been taken.
  slot.pending = {true, false, c.value};
}

void AudioMixer::Stop(int source) {
  if (source < 0 || source >= MAX_SOURCES) return;
  Impl::SourceSlot& slot = impl_->slots[source];
  Command c;
  c.type = CommandType::Stop;
  c.index = source;
  c.generation = ++slot.generation;
  Push(c);
  impl_->RetireClipStream(slot);
  slot.pendingUntil = impl_->sequence;
  slot.pending = {false, false, 0.0};
}

void AudioMixer::Seek(int source, double position) {
  if (source < 0 || source >= MAX_SOURCES) return;
  Impl::SourceSlot& slot = impl_->slots[source];
  // Asked before the generation is raised below, since afterwards the published voice would no
  // longer match and its state could not be carried over.
  const SourceStatus now = Status(source);
  Command c;
  c.type = CommandType::Seek;
  c.index = source;
  // Only the lower limit is applied for a clip in memory; the audio thread, which knows the
  // voice's clip, applies the upper one.
  c.value = std::max(0.0, position);
  c.generation = ++slot.generation;
  if (slot.clipStream) {
    // The stream refills from where the voice will stand.
    c.value = std::min(c.value, std::max(0.0, double(slot.clipStream->Clip().Samples()) - 1));
    c.clipStream = slot.clipStream.get();
    c.clipStreamEpoch = slot.clipStream->Request(std::int64_t(c.value));
    if (!synchronousStreams_) ClipStreamer::Instance().Wake();
  }
  Push(c);
  slot.pendingUntil = impl_->sequence;
  slot.pending = {now.active, now.started, c.value};
}

void AudioMixer::SetScheduledStart(int source, std::int64_t frame) {
  if (source < 0 || source >= MAX_SOURCES) return;
  Command c;
  c.type = CommandType::ScheduledStart;
  c.index = source;
  c.frame = frame;
  // The generation is not raised, as moving the start leaves the position readings of the play
  // valid.
  Push(c);
}

void AudioMixer::SetScheduledEnd(int source, std::int64_t frame) {
  if (source < 0 || source >= MAX_SOURCES) return;
  Command c;
  c.type = CommandType::ScheduledEnd;
  c.index = source;
  c.frame = frame;
  Push(c);
}

// Plays a clip beside whatever the source is doing. The slot keeps no trace of it: no generation
// is raised, Status does not report it, and only the retained list keeps the clip and its stream
// alive.
void AudioMixer::PlayOneShot(int source, std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (source < 0 || source >= MAX_SOURCES || !clip) return;
  CollectClips();
  Command c;
  c.type = CommandType::OneShot;
  c.index = source;
  c.clip = clip.get();
  c.amount = volumeScale;
  std::shared_ptr<ClipStream> stream;
  if (clip->IsStreamed()) {
    stream = std::make_shared<ClipStream>(clip);
    c.clipStream = stream.get();
    c.clipStreamEpoch = stream->Request(0);
  }
  Push(c);
  if (stream) {
    if (!synchronousStreams_) ClipStreamer::Instance().Add(stream);
    impl_->retained.push_back({std::move(stream), impl_->sequence});
  }
  impl_->retained.push_back({std::move(clip), impl_->sequence});
}

void AudioMixer::PlayStream(int source, std::shared_ptr<AudioStream> stream) {
  if (source < 0 || source >= MAX_SOURCES || !stream) return;
  // The source's clip and its one-shots end first, and the slot's clip stream is retired, before
  // the new stream takes the slot.
  Stop(source);
  CollectClips();
  Command c;
  c.type = CommandType::PlayStream;
  c.index = source;
  c.stream = stream.get();
  Push(c);
  impl_->retainedStreams.push_back({std::move(stream), impl_->sequence});
}

// Answers with the pending values while the latest command is under way or the snapshot belongs to
// an older one. Otherwise it reads a consistent snapshot and extrapolates it to the frame being
// heard now.
AudioMixer::SourceStatus AudioMixer::Status(int source) {
  SourceStatus status;
  if (source < 0 || source >= MAX_SOURCES) return status;
  Impl& m = *impl_;
  Impl::SourceSlot& slot = m.slots[source];
  if (m.processed.load(std::memory_order_acquire) < slot.pendingUntil) return slot.pending;

  const double frame = ModelledFrame();
  const VoiceSnapshot& snap = m.snapshots[source];
  int state = 0;
  std::uint32_t generation = 0;
  double anchorPosition = 0, step = 0, lowest = 0, highest = 0, loopLength = 0;
  std::int64_t anchorFrame = 0;
  for (;;) {
    const std::uint32_t before = snap.sequence.load(std::memory_order_acquire);
    // An odd count means that the audio thread is in the middle of writing, so the read starts
    // over.
    if (before & 1u) continue;
    state = snap.state.load(std::memory_order_relaxed);
    generation = snap.generation.load(std::memory_order_relaxed);
    anchorPosition = snap.anchorPosition.load(std::memory_order_relaxed);
    anchorFrame = snap.anchorFrame.load(std::memory_order_relaxed);
    step = snap.step.load(std::memory_order_relaxed);
    lowest = snap.lowest.load(std::memory_order_relaxed);
    highest = snap.highest.load(std::memory_order_relaxed);
    loopLength = snap.loopLength.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    // An unchanged count proves that no write came in between. The fence above keeps the value
    // reads from slipping past this check.
    if (snap.sequence.load(std::memory_order_relaxed) == before) break;
  }
  if (generation != slot.generation) return slot.pending;  // an older command's voice

  // With the anchor at clip frame 5000 and output frame 96000, step 1 and frame 95900 being heard,
  // this gives 4900, provided lowest allows it.
  double position = std::clamp(anchorPosition + (frame - double(anchorFrame)) * step, lowest, highest);
  if (slot.lastGeneration == generation) {
    // A new block may move the anchor slightly back, in which case the last answer is repeated.
    // After a seek the generation differs, so a jump backwards gets through.
    position = std::max(position, slot.lastRead);
  }
  slot.lastGeneration = generation;
  slot.lastRead = position;
  // Folded only after the comparison above, which needs the unwrapped value: 2250 in a 1000-frame
  // loop is reported as 250.
  if (loopLength > 0) position = std::fmod(position, loopLength);
  status.active = state != int(VoiceState::Stopped);
  // A voice that was still waiting at the last publish counts as started once the modelled clock
  // reaches its start frame, unless it is halted.
  status.started = state == int(VoiceState::Playing) ||
                   (state == int(VoiceState::Scheduled) && step > 0 && frame >= double(anchorFrame));
  status.position = status.active ? position : 0.0;
  return status;
}

// Frees what the audio thread has finished with. An object must pass two tests: the command it was
// filed under has been processed, and no voice published it as in use. The first alone would free
// a clip that is still playing, the second alone one whose play command is still queued.
void AudioMixer::CollectClips() {
  Impl& m = *impl_;
  const std::uint64_t processed = m.processed.load(std::memory_order_acquire);
  std::erase_if(m.retained, [&](const Impl::Retained& r) {
    if (r.sequence > processed) return false;
    for (const auto& p : m.playing) {
      if (p.load(std::memory_order_relaxed) == r.object.get()) return false;
    }
    for (const auto& p : m.playingClipStreams) {
      if (p.load(std::memory_order_relaxed) == r.object.get()) return false;
    }
    return true;
  });
  // Streams are checked in the same way, against the source slots that still read them.
  std::erase_if(m.retainedStreams, [&](const Impl::RetainedStream& r) {
    if (r.sequence > processed) return false;
    for (const auto& p : m.streamsPlaying) {
      if (p.load(std::memory_order_relaxed) == r.stream.get()) return false;
    }
    return true;
  });
}

std::int64_t AudioMixer::ClipStreamUnderruns() const { return impl_->underruns.load(std::memory_order_relaxed); }

}  // namespace Engine
