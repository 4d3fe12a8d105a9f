// The main thread's model of the device clock: which output frame is playing at a given time,
// fitted to the (frames mixed, time) pairs that the callbacks stamp.
#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class ClockModel {
 public:
  // The rate is fitted over the longer window, the offset over the shorter one.
  static constexpr double RATE_WINDOW_SECONDS = 2.0;
  static constexpr double OFFSET_WINDOW_SECONDS = 1.0;
  // A stamp this far off the line means the device restarted or skipped: start over.
  static constexpr double RESET_SECONDS = 0.1;

  explicit ClockModel(double nominalRate);
  void SetNominalRate(double rate) { nominalRate_ = rate; }
  // A callback began mixing at frame `frame` when the clock read `time`.
  void Add(std::int64_t frame, double time);
  bool Empty() const { return count_ == 0; }
  // The frame playing at `time` on the fitted line.
  double FrameAt(double time);

 private:
  struct Pair {
    double frame;
    double time;
  };
  const Pair& At(std::size_t i) const;  // 0 = oldest kept
  void Fit();

  double nominalRate_;
  std::vector<Pair> pairs_;  // a ring: the last `count_` pairs end before `next_`
  std::size_t next_ = 0;
  std::size_t count_ = 0;
  bool dirty_ = false;
  bool fitted_ = false;
  // The fitted line: frame = anchorFrame + (time - anchorTime) * rate.
  double anchorFrame_ = 0;
  double anchorTime_ = 0;
  double rate_ = 0;
};

}  // namespace Engine
