// How far a long command has got, and its caller's way to stop it: the command reports the
// fraction done (0 to 1) at coarse steps, and the caller's answer false asks it to stop. A
// command stopped so returns false and the caller puts back what it had changed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

namespace morvandell {

class Progress {
 public:
  // Takes the fraction done; returns false to stop the command.
  using Callback = std::function<bool(double fraction)>;

  Progress() = default;  // nobody listens, nothing stops
  explicit Progress(Callback callback) : callback_(std::move(callback)) {}

  bool Listened() const { return static_cast<bool>(callback_); }
  // False when the caller asks the command to stop.
  bool Report(double fraction) const { return !callback_ || callback_(fraction); }

  // The stretch [from, to] of this progress, for a step of the command that reports its own
  // fraction from 0 to 1.
  Progress Part(double from, double to) const {
    if (!callback_) return {};
    return Progress([callback = callback_, from, to](double fraction) {
      return callback(from + (to - from) * fraction);
    });
  }

 private:
  Callback callback_;
};

// Reports a loop over `count` units as the stretch [from, to] of a command's progress, about
// every hundredth of the loop. Between two reports At costs one comparison, so a hot loop
// may call it for every unit.
class ProgressSteps {
 public:
  static constexpr int64_t kReports = 100;

  ProgressSteps(const Progress& progress, int64_t count, double from = 0, double to = 1)
      : progress_(progress),
        count_(std::max<int64_t>(count, 1)),
        step_(std::max<int64_t>(count_ / kReports, 1)),
        from_(from),
        to_(to),
        next_(progress.Listened() ? step_ : std::numeric_limits<int64_t>::max()) {}

  // False once the caller asked to stop; `done` is the number of units finished.
  bool At(int64_t done) { return done < next_ || Report(done); }

  // The units between two reports, for loops that work in slices of that size.
  int64_t Step() const { return step_; }

 private:
  bool Report(int64_t done) {
    next_ = done + step_;
    const double part = static_cast<double>(std::min(done, count_)) / static_cast<double>(count_);
    return progress_.Report(from_ + (to_ - from_) * part);
  }

  const Progress& progress_;
  int64_t count_;
  int64_t step_;
  double from_;
  double to_;
  int64_t next_;
};

}  // namespace morvandell
