// Standard MIDI File parsing and the conversion of tick deltas to output samples.
#include "engine/MidiFile.h"

#include <algorithm>
#include <string>

#include "engine/LimitedLog.h"
#include "engine/Log.h"

namespace Engine {
namespace {

// Big enough for any chart; keeps payload offsets in 32 bits.
constexpr std::size_t MAX_FILE_BYTES = std::size_t{64} << 20;

std::uint32_t ReadU32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

std::uint16_t ReadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

bool IsTag(const std::uint8_t* p, const char* tag) {
  return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

std::string InTrack(std::size_t track) { return " in track " + std::to_string(track); }

// Reads one track chunk's events. Damage ends the track where it starts, with a logged error;
// what was read before it is kept. False when the file-wide event bound was reached.
class TrackReader {
 public:
  TrackReader(const std::uint8_t* file, std::size_t begin, std::size_t end, std::size_t track,
              std::size_t& eventBudget, LimitedLog& faults)
      : file_(file),
        pos_(begin),
        end_(end),
        track_(track),
        eventBudget_(eventBudget),
        faults_(faults) {}

  bool Read(MidiTrack& out) {
    // Events take at least two bytes each; the bound keeps a hostile track from reserving more.
    out.events.reserve(std::min((end_ - pos_) / 2 + 1, eventBudget_));
    std::uint8_t runningStatus = 0;
    while (pos_ < end_) {
      if (eventBudget_ == 0) {
        Log::Error("MIDI file has too many events, truncated" + InTrack(track_));
        return false;
      }
      MidiEvent event;
      if (!ReadVariableLength(event.delta)) return true;
      if (pos_ >= end_) return Fail("MIDI track ends inside an event");

      std::uint8_t status = file_[pos_];
      if (status & 0x80) {
        ++pos_;
      } else if (runningStatus != 0) {
        status = runningStatus;
      } else {
        return Fail("MIDI running status without a status byte");
      }

      if (status < 0xF0) {
        // Only channel messages set the running status; meta and sysex events leave it, so
        // files that keep using it after a meta event still read as their authors meant.
        runningStatus = status;
        if (!ReadChannelEvent(status, event)) return true;
      } else if (status == 0xFF) {
        if (!ReadMetaEvent(event)) return true;
      } else if (status == 0xF0 || status == 0xF7) {
        event.type = MidiEvent::Type::SysEx;
        event.data1 = status;
        if (!ReadPayload(event)) return true;
      } else {
        return Fail("MIDI status byte not allowed in a file: " + std::to_string(status));
      }

      out.events.push_back(event);
      --eventBudget_;
      if (event.type == MidiEvent::Type::Meta && event.data1 == MidiEvent::META_END_OF_TRACK) {
        return true;  // anything after the end of the track is not part of it
      }
    }
    return true;
  }

 private:
  bool Fail(const std::string& text) {
    Fault(text);
    return true;  // the track is cut here but the file goes on
  }
  void Fault(const std::string& text) {
    faults_.Add([&] { return text + InTrack(track_); });
  }

  // A variable-length quantity of at most four bytes (28 bits).
  bool ReadVariableLength(std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
      if (pos_ >= end_) {
        Fail("MIDI track ends inside an event");
        return false;
      }
      std::uint8_t byte = file_[pos_++];
      value = (value << 7) | (byte & 0x7F);
      if ((byte & 0x80) == 0) return true;
    }
    Fail("MIDI variable-length value longer than four bytes");
    return false;
  }

  bool ReadDataByte(std::uint8_t& value) {
    if (pos_ >= end_) {
      Fail("MIDI track ends inside an event");
      return false;
    }
    value = file_[pos_];
    if (value & 0x80) {
      Fail("MIDI data byte out of range");
      return false;
    }
    ++pos_;
    return true;
  }

  bool ReadChannelEvent(std::uint8_t status, MidiEvent& event) {
    event.channel = status & 0x0F;
    switch (status & 0xF0) {
      case 0x80: event.type = MidiEvent::Type::NoteOff; break;
      case 0x90: event.type = MidiEvent::Type::NoteOn; break;
      case 0xA0: event.type = MidiEvent::Type::KeyPressure; break;
      case 0xB0: event.type = MidiEvent::Type::Controller; break;
      case 0xC0: event.type = MidiEvent::Type::ProgramChange; break;
      case 0xD0: event.type = MidiEvent::Type::ChannelPressure; break;
      default: event.type = MidiEvent::Type::PitchBend; break;
    }
    if (!ReadDataByte(event.data1)) return false;
    bool oneDataByte =
        event.type == MidiEvent::Type::ProgramChange || event.type == MidiEvent::Type::ChannelPressure;
    if (!oneDataByte && !ReadDataByte(event.data2)) return false;
    if (event.type == MidiEvent::Type::NoteOn && event.data2 == 0) {
      event.type = MidiEvent::Type::NoteOff;
    }
    return true;
  }

  bool ReadPayload(MidiEvent& event) {
    std::uint32_t length = 0;
    if (!ReadVariableLength(length)) return false;
    if (length > end_ - pos_) {
      Fail("MIDI event length past the end of the track");
      return false;
    }
    event.dataOffset = static_cast<std::uint32_t>(pos_);
    event.dataLength = length;
    pos_ += length;
    return true;
  }

  bool ReadMetaEvent(MidiEvent& event) {
    event.type = MidiEvent::Type::Meta;
    if (pos_ >= end_) {
      Fail("MIDI track ends inside an event");
      return false;
    }
    event.data1 = file_[pos_++];
    if (!ReadPayload(event)) return false;
    if (event.data1 == MidiEvent::META_TEMPO) {
      if (event.dataLength < 3) {
        Fault("MIDI tempo event too short, ignored");
      } else {
        const std::uint8_t* p = file_ + event.dataOffset;
        event.tempo = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
        if (event.tempo == 0) Fault("MIDI tempo of 0, ignored");
      }
    }
    return true;
  }

  const std::uint8_t* file_;
  std::size_t pos_;
  std::size_t end_;
  std::size_t track_;
  std::size_t& eventBudget_;
  LimitedLog& faults_;
};

}  // namespace

std::optional<MidiFile> MidiFile::Parse(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > MAX_FILE_BYTES) {
    Log::Error("MIDI file too large: " + std::to_string(bytes.size()) + " bytes");
    return std::nullopt;
  }
  if (bytes.size() < 14 || !IsTag(bytes.data(), "MThd")) {
    Log::Error("Not a Standard MIDI File");
    return std::nullopt;
  }
  std::uint32_t headerLength = ReadU32(bytes.data() + 4);
  if (headerLength < 6) {
    Log::Error("MIDI header too short");
    return std::nullopt;
  }
  MidiFile file;
  file.format_ = ReadU16(bytes.data() + 8);
  std::uint16_t declaredTracks = ReadU16(bytes.data() + 10);
  std::uint16_t division = ReadU16(bytes.data() + 12);
  if (division & 0x8000) {
    Log::Error("MIDI SMPTE time division not supported");
    return std::nullopt;
  }
  if (division == 0) {
    Log::Error("MIDI division of 0");
    return std::nullopt;
  }
  file.ticksPerQuarterNote_ = division;
  file.bytes_.assign(bytes.begin(), bytes.end());

  const std::uint8_t* data = file.bytes_.data();
  const std::size_t size = file.bytes_.size();
  std::size_t pos = 8 + std::size_t{headerLength};  // a longer header is allowed: skip the rest
  if (pos > size) {
    Log::Error("MIDI chunk runs past the end of the file");
    pos = size;
  }
  std::size_t eventBudget = MAX_EVENTS;
  // A file of many small tracks or bad events: a few lines and a count, not one line each.
  LimitedLog faults(LogLevel::Error, "MIDI file faults");
  bool more = true;
  while (more && file.tracks_.size() < declaredTracks && size - pos >= 8) {
    std::size_t length = ReadU32(data + pos + 4);
    bool isTrack = IsTag(data + pos, "MTrk");
    std::size_t begin = pos + 8;
    std::size_t end = begin + length;
    if (length > size - begin) {
      faults.Add([] { return std::string("MIDI chunk runs past the end of the file"); });
      end = size;
      more = false;
    }
    if (isTrack) {
      // Tracks are never merged: the chart reads the first one alone.
      MidiTrack& track = file.tracks_.emplace_back();
      more =
          TrackReader(data, begin, end, file.tracks_.size() - 1, eventBudget, faults).Read(track) &&
          more;
    }
    pos = end;  // chunks of unknown types are skipped
  }
  if (file.tracks_.size() < declaredTracks) {
    Log::Warning("MIDI file has fewer tracks than its header declares");
  }
  return file;
}

std::span<const std::uint8_t> MidiFile::Payload(const MidiEvent& event) const {
  if (std::size_t{event.dataOffset} + event.dataLength > bytes_.size()) return {};
  return {bytes_.data() + event.dataOffset, event.dataLength};
}

bool MidiFile::ConvertTimes(int sampleRate) {
  if (sampleRate <= 0) {
    Log::Error("Invalid output sample rate: " + std::to_string(sampleRate));
    return false;
  }
  sampleRate_ = sampleRate;
  // Single precision throughout, so charts keep the times their authors tuned them with.
  const float rate = static_cast<float>(sampleRate);
  const float ticksPerQuarter = static_cast<float>(ticksPerQuarterNote_);
  float bpm = DEFAULT_BPM;
  for (MidiTrack& track : tracks_) {
    std::int64_t position = 0;
    for (MidiEvent& event : track.events) {
      if (event.IsTempo()) bpm = 60000000.0f / static_cast<float>(event.tempo);
      float samples = (60.0f / (bpm * ticksPerQuarter)) * static_cast<float>(event.delta) * rate;
      // Bounded before truncation: a float past the integer's range does not convert.
      std::int64_t whole =
          samples < static_cast<float>(MAX_SAMPLE) ? static_cast<std::int64_t>(samples) : MAX_SAMPLE;
      position = whole < MAX_SAMPLE - position ? position + whole : MAX_SAMPLE;
      event.sample = position;
    }
  }
  return true;
}

}  // namespace Engine
