// The double-click rule of the options. The platform reports the second press
// of a double-click as a double-click event; when the first press solved the
// problem, the learner meant one answer, and that second press is no click.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

class OptionPresses {
 public:
  // A left-button press on option `option`'s button or phrase label at `time` (ms);
  // `doubleClick` when the platform reports it as a double-click's second press. True
  // when it is the second press of a double-click whose first press solved the problem:
  // then it is no click.
  bool Pressed(std::size_t option, std::uint64_t time, bool doubleClick, std::uint64_t interval) {
    const std::optional<Press> solving = std::exchange(Solving_, std::nullopt);
    if (doubleClick && solving && solving->Option == option && time >= solving->Time &&
        time - solving->Time <= interval) {
      return true;
    }
    Last_ = Press{option, time};
    return false;
  }

  // A click on `option` was judged; `solved` when it solved the problem. A click that
  // its own press did not make (a key, or a press on another option) solves with no press.
  void Judged(std::size_t option, bool solved) {
    std::optional<Press> press = std::exchange(Last_, std::nullopt);
    if (press && press->Option != option) press.reset();
    Solving_ = solved ? press : std::nullopt;
  }

  // The release of the last press has been handled: made into a click or, dragged off
  // its option, into none. Either way the press is spent.
  void Released() { Last_.reset(); }

 private:
  struct Press {
    std::size_t Option;
    std::uint64_t Time;
  };
  std::optional<Press> Last_;     // the last press not yet judged
  std::optional<Press> Solving_;  // the press that solved the last problem
};
