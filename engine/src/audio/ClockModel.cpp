// Fits the device clock from callback stamps, so that positions read between callbacks are
// accurate to well under a buffer.
#include "ClockModel.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
constexpr std::size_t CAPACITY = 1024;
// A fitted rate further than this from the nominal one is noise, not the device.
constexpr double RATE_TOLERANCE = 0.01;
}  // namespace

ClockModel::ClockModel(double nominalRate) : nominalRate_(nominalRate), pairs_(CAPACITY) {}

const ClockModel::Pair& ClockModel::At(std::size_t i) const {
  return pairs_[(next_ + CAPACITY - count_ + i) % CAPACITY];
}

void ClockModel::Add(std::int64_t frame, double time) {
  if (fitted_ && std::abs(time - (anchorTime_ + (double(frame) - anchorFrame_) / rate_)) > RESET_SECONDS) {
    count_ = 0;
    fitted_ = false;
  }
  pairs_[next_] = {double(frame), time};
  next_ = (next_ + 1) % CAPACITY;
  count_ = std::min(count_ + 1, CAPACITY);
  dirty_ = true;
}

// Callbacks are late by a varying amount, never early. Lateness that is independent from one
// callback to the next leaves the least-squares slope unbiased, so the rate comes from least
// squares over the longer window; but it shifts a least-squares line late by its mean, so the
// offset comes from the least late stamp of the shorter window (the lower envelope).
void ClockModel::Fit() {
  dirty_ = false;
  const Pair& newest = At(count_ - 1);
  std::size_t first = 0;
  while (first + 2 < count_ && newest.time - At(first).time > RATE_WINDOW_SECONDS) ++first;
  const std::size_t n = count_ - first;
  double rate = nominalRate_;
  if (n >= 3) {
    // Time on frame (the frames are exact), relative to the newest stamp to keep precision.
    double sf = 0, st = 0;
    for (std::size_t i = first; i < count_; ++i) {
      sf += At(i).frame - newest.frame;
      st += At(i).time - newest.time;
    }
    const double mf = sf / double(n), mt = st / double(n);
    double sff = 0, sft = 0;
    for (std::size_t i = first; i < count_; ++i) {
      const double df = At(i).frame - newest.frame - mf;
      sff += df * df;
      sft += df * (At(i).time - newest.time - mt);
    }
    if (sff > 0 && sft > 0) {
      const double fitted = sff / sft;
      if (std::abs(fitted - nominalRate_) <= nominalRate_ * RATE_TOLERANCE) rate = fitted;
    }
  }
  // The least late stamp: the smallest time ahead of the line through the newest one.
  double earliest = 0;
  for (std::size_t i = first; i < count_; ++i) {
    const Pair& p = At(i);
    if (newest.time - p.time > OFFSET_WINDOW_SECONDS) continue;
    earliest = std::min(earliest, (p.time - newest.time) - (p.frame - newest.frame) / rate);
  }
  anchorFrame_ = newest.frame;
  anchorTime_ = newest.time + earliest;
  rate_ = rate;
  fitted_ = true;
}

double ClockModel::FrameAt(double time) {
  if (dirty_) Fit();
  return anchorFrame_ + (time - anchorTime_) * rate_;
}

}  // namespace Engine
