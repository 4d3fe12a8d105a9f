// The main thread's model of the device clock: which output frame is playing at a given time,
// fitted to the (frames mixed, time) pairs that the callbacks stamp.
#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class ClockModel {
 public:
  ClockModel(double nominalRate, double windowSeconds);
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
  void Fit();

  double nominalRate_;
  double window_;
  std::vector<Pair> pairs_;  // a ring: the last `count_` pairs end at `next_`
  std::vector<Pair> scratch_;
  std::size_t next_ = 0;
  std::size_t count_ = 0;
  bool dirty_ = false;
  // The fitted line: frame = anchorFrame + (time - anchorTime) * rate.
  double anchorFrame_ = 0;
  double anchorTime_ = 0;
  double rate_ = 0;
};

}  // namespace Engine
