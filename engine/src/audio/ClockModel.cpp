// Fits the device clock from callback stamps, so that positions read between callbacks are
// accurate to well under a buffer.
#include "ClockModel.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
constexpr std::size_t CAPACITY = 1024;
// A fitted rate further than this from the nominal one is noise, not the device.
constexpr double RATE_TOLERANCE = 0.02;
}  // namespace

ClockModel::ClockModel(double nominalRate, double windowSeconds)
    : nominalRate_(nominalRate), window_(windowSeconds), pairs_(CAPACITY), scratch_() {
  scratch_.reserve(CAPACITY);
}

void ClockModel::Add(std::int64_t frame, double time) {
  pairs_[next_] = {double(frame), time};
  next_ = (next_ + 1) % CAPACITY;
  count_ = std::min(count_ + 1, CAPACITY);
  dirty_ = true;
}

// A callback is never early for its frame, only late by a varying amount, so the device clock
// is the lower envelope of the stamps in (frame, time): the edge of their lower convex hull
// under the mean frame is the line that all stamps lie on or after with the least total
// lateness. Least squares would instead carry the mean lateness as an offset.
void ClockModel::Fit() {
  dirty_ = false;
  scratch_.clear();
  const Pair& newest = pairs_[(next_ + CAPACITY - 1) % CAPACITY];
  for (std::size_t i = 0; i < count_; ++i) {
    const Pair& p = pairs_[(next_ + CAPACITY - count_ + i) % CAPACITY];
    if (newest.time - p.time <= window_ || count_ - i <= 4) scratch_.push_back(p);
  }
  anchorFrame_ = newest.frame;
  anchorTime_ = newest.time;
  rate_ = nominalRate_;
  if (scratch_.size() < 2) return;

  // Lower hull in (frame, time), frames increasing.
  std::size_t hull = 0;
  double meanFrame = 0;
  for (const Pair& p : scratch_) {
    meanFrame += p.frame;
    while (hull >= 2) {
      const Pair& a = scratch_[hull - 2];
      const Pair& b = scratch_[hull - 1];
      const double cross = (b.frame - a.frame) * (p.time - a.time) - (b.time - a.time) * (p.frame - a.frame);
      if (cross > 0) break;
      --hull;
    }
    scratch_[hull++] = p;
  }
  meanFrame /= double(scratch_.size());
  scratch_.resize(hull);
  std::size_t edge = 0;
  while (edge + 2 < hull && scratch_[edge + 1].frame < meanFrame) ++edge;
  const Pair& a = scratch_[edge];
  const Pair& b = scratch_[edge + 1];
  const double dt = b.time - a.time;
  const double rate = dt > 0 ? (b.frame - a.frame) / dt : 0;
  if (std::abs(rate - nominalRate_) > nominalRate_ * RATE_TOLERANCE) return;
  anchorFrame_ = a.frame;
  anchorTime_ = a.time;
  rate_ = rate;
}

double ClockModel::FrameAt(double time) {
  if (dirty_) Fit();
  return anchorFrame_ + (time - anchorTime_) * rate_;
}

}  // namespace Engine
