#include "BalancedOrder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>

#include "DealingOdds.h"
#include "Marks.h"
#include "PhraseLine.h"
#include "QuestionCheck.h"
#include "QuestionFile.h"

namespace kvt23 {

namespace {

// How much the search may do: sets of up to SearchUnits units are searched,
// visiting at most SearchNodes partial orders; a larger set keeps the best
// order built by proportion.
constexpr std::size_t SearchUnits = 512;
constexpr std::int64_t SearchNodes = 1 << 17;

// Most / Least, the spread of one mode's chances; endless when Least is 0.
struct Spread {
  std::int64_t Most = 1;
  std::int64_t Least = 1;
};

bool operator<(const Spread& a, const Spread& b) {
  if (a.Least == 0) return false;
  if (b.Least == 0) return true;
  return a.Most * b.Least < b.Most * a.Least;
}

bool IsEven(const Spread& r) { return DealsEvenly(r.Most, r.Least); }

// How even an order deals, compared worse mode first.
struct Evenness {
  bool Refused = true;  // the drill would not accept the order
  Spread Worse;
  Spread Other;
};

bool operator<(const Evenness& a, const Evenness& b) {
  if (a.Refused != b.Refused) return !a.Refused;
  if (a.Worse < b.Worse || b.Worse < a.Worse) return a.Worse < b.Worse;
  return a.Other < b.Other;
}

Evenness EvennessOf(bool refused, const Spread& right, const Spread& wrong) {
  return {refused, std::max(right, wrong), std::min(right, wrong)};
}

// The gaps between one kind's marks so far: a mark's gap, the kept lines
// from the one after the previous mark of its kind up to itself, is how many
// starts deal it. The first mark's gap waits for the end, where it takes the
// lines past the last mark and wraps round, less line 0, which is never a
// start.
struct KindTrack {
  std::int64_t First = -1;  // kept position of the first mark
  std::int64_t Last = -1;
  std::int64_t Most = 0;  // among the gaps of the later marks
  std::int64_t Least = std::numeric_limits<std::int64_t>::max();

  void Note(std::int64_t gap) {
    Most = std::max(Most, gap);
    Least = std::min(Least, gap);
  }

  void Mark(std::int64_t position) {
    if (Last >= 0) {
      Note(position - Last);
    } else {
      First = position;
    }
    Last = position;
  }

  // The spread once every unit is placed, with lastLine the last kept line.
  Spread Final(std::int64_t lastLine) const {
    KindTrack all = *this;
    all.Note(First + lastLine - Last);
    return {all.Most, all.Least};
  }
};

// An order being built, unit by unit.
struct Placing {
  std::int64_t Next = 0;  // the kept position the next unit starts at
  KindTrack Rights;
  KindTrack Wrongs;
  bool RightChecked = false;  // a right mark among the lines the loader checks
  bool WrongChecked = false;

  void Place(bool right, std::uint32_t lines) {
    const std::int64_t mark = Next + lines - 1;
    Next += lines;
    (right ? Rights : Wrongs).Mark(mark);
    if (mark < MarkCheckLines) (right ? RightChecked : WrongChecked) = true;
  }
};

// What the whole set fixes: its size, which modes can deal, and the least
// spread each mode could have.
struct SetShape {
  std::int64_t LastLine = 0;
  bool RightJudged = false;  // ClickRight mode can deal: its chances count
  bool WrongJudged = false;
  Spread RightFloor;  // no order spreads the mode's chances less
  Spread WrongFloor;
};

// Starts shared out among `targets` lines as evenly as whole numbers allow.
Spread Floor(std::int64_t starts, std::int64_t targets) {
  if (starts % targets == 0) return {1, 1};
  return {starts / targets + 1, starts / targets};
}

SetShape ShapeOf(const InterleaveUnits& units) {
  SetShape shape;
  std::int64_t lines = units.TailLines;
  for (const std::uint32_t length : units.Rights) lines += length;
  for (const std::uint32_t length : units.Wrongs) lines += length;
  shape.LastLine = lines - 1;
  const auto r = static_cast<std::int64_t>(units.Rights.size());
  const auto w = static_cast<std::int64_t>(units.Wrongs.size());
  shape.RightJudged = CanDeal(r, w);
  shape.WrongJudged = CanDeal(w, r);
  if (shape.RightJudged) shape.RightFloor = Floor(shape.LastLine, r);
  if (shape.WrongJudged) shape.WrongFloor = Floor(shape.LastLine, w);
  return shape;
}

Evenness FinalEvenness(const SetShape& shape, const Placing& placing) {
  const bool refused = !(placing.RightChecked && placing.WrongChecked);
  return EvennessOf(refused, shape.RightJudged ? placing.Rights.Final(shape.LastLine) : Spread{},
                    shape.WrongJudged ? placing.Wrongs.Final(shape.LastLine) : Spread{});
}

// No order is more even than this.
Evenness BestPossible(const SetShape& shape) {
  return EvennessOf(false, shape.RightFloor, shape.WrongFloor);
}

bool SameEvenness(const Evenness& a, const Evenness& b) { return !(a < b) && !(b < a); }

// An order built by proportion: each unit stands at a fraction of the way
// round, its own kind's lines (or units, when not ByLength) before it plus
// Offset halves of its own, and the two kinds are merged by that fraction.
struct Proportion {
  bool ByLength = true;
  std::int64_t RightOffset = 1;  // in halves of the unit: 0, 1 or 2
  std::int64_t WrongOffset = 1;
  bool RightOnTie = true;
};

// Builds the order `proportion` gives, handing each unit's kind to `place`.
template <typename Place>
void BuildByProportion(const InterleaveUnits& units, const Proportion& proportion, Place place) {
  const std::size_t r = units.Rights.size();
  const std::size_t w = units.Wrongs.size();
  std::int64_t rightTotal = 0;
  std::int64_t wrongTotal = 0;
  if (proportion.ByLength) {
    for (const std::uint32_t length : units.Rights) rightTotal += length;
    for (const std::uint32_t length : units.Wrongs) wrongTotal += length;
  } else {
    rightTotal = static_cast<std::int64_t>(r);
    wrongTotal = static_cast<std::int64_t>(w);
  }
  std::int64_t rightBefore = 0;
  std::int64_t wrongBefore = 0;
  for (std::size_t i = 0, j = 0; i < r || j < w;) {
    bool right = j == w;
    if (i < r && j < w) {
      const std::int64_t rightSize = proportion.ByLength ? units.Rights[i] : 1;
      const std::int64_t wrongSize = proportion.ByLength ? units.Wrongs[j] : 1;
      const std::int64_t rightAt =
          (2 * rightBefore + proportion.RightOffset * rightSize) * wrongTotal;
      const std::int64_t wrongAt =
          (2 * wrongBefore + proportion.WrongOffset * wrongSize) * rightTotal;
      right = rightAt < wrongAt || (rightAt == wrongAt && proportion.RightOnTie);
    }
    if (right) {
      rightBefore += proportion.ByLength ? units.Rights[i] : 1;
      place(true, units.Rights[i++]);
    } else {
      wrongBefore += proportion.ByLength ? units.Wrongs[j] : 1;
      place(false, units.Wrongs[j++]);
    }
  }
}

// The orders built by proportion that are tried, in the order they are tried.
constexpr auto Proportions = [] {
  std::array<Proportion, 36> all{};
  std::size_t n = 0;
  for (const bool byLength : {true, false}) {
    for (const bool rightOnTie : {true, false}) {
      for (std::int64_t rightOffset = 0; rightOffset <= 2; ++rightOffset) {
        for (std::int64_t wrongOffset = 0; wrongOffset <= 2; ++wrongOffset) {
          all[n++] = {byLength, rightOffset, wrongOffset, rightOnTie};
        }
      }
    }
  }
  return all;
}();

// Where each unit stands among the sections that headings open, for the
// orders that keep every unit in its section with the unit that carries the
// heading first.
struct SectionPlan {
  std::vector<std::uint32_t> RightSection;  // by kind, in file order
  std::vector<std::uint32_t> WrongSection;
  std::vector<std::size_t> SectionStart;  // the units, in file order, before each section
  const InterleaveUnits* Units = nullptr;

  // Whether the next unit of a kind (the i-th right or j-th wrong) may come
  // next in an order that keeps the sections.
  bool Allows(bool right, std::size_t i, std::size_t j) const {
    constexpr std::uint32_t None = UINT32_MAX;
    const std::uint32_t current = std::min(i < RightSection.size() ? RightSection[i] : None,
                                           j < WrongSection.size() ? WrongSection[j] : None);
    if ((right ? RightSection[i] : WrongSection[j]) != current) return false;
    // The section's first unit is the one its heading moves with: the next
    // unit of its kind, as the sections before it are placed.
    const std::size_t start = SectionStart[current];
    return i + j != start || !Units->HeadingAbove[start] || Units->RightInFile[start] == right;
  }

  // The heading a unit stands below: its section's, where that has one.
  std::int32_t HeadingOf(std::uint32_t section) const {
    return Units->HeadingAbove[SectionStart[section]] ? static_cast<std::int32_t>(section) : -1;
  }
};

bool HasHeadings(const InterleaveUnits& units) {
  return std::find(units.HeadingAbove.begin(), units.HeadingAbove.end(), true) !=
         units.HeadingAbove.end();
}

SectionPlan PlanSections(const InterleaveUnits& units) {
  SectionPlan plan;
  plan.Units = &units;
  plan.SectionStart.push_back(0);
  plan.RightSection.reserve(units.Rights.size());
  plan.WrongSection.reserve(units.Wrongs.size());
  for (std::size_t u = 0; u < units.RightInFile.size(); ++u) {
    if (u > 0 && units.HeadingAbove[u]) plan.SectionStart.push_back(u);
    const auto section = static_cast<std::uint32_t>(plan.SectionStart.size() - 1);
    (units.RightInFile[u] ? plan.RightSection : plan.WrongSection).push_back(section);
  }
  return plan;
}

// The units (by their place in file order) of `order` that stand below
// another heading than in the file: below that of the last unit before them
// that carries one.
std::vector<std::size_t> MovedUnits(const SectionPlan& plan, const std::vector<bool>& order) {
  // Whether the k-th unit of a kind carries its section's heading: it is the
  // section's first unit in the file.
  const auto carries = [&](bool right, std::size_t k) {
    const std::vector<std::uint32_t>& sections = right ? plan.RightSection : plan.WrongSection;
    const std::size_t start = plan.SectionStart[sections[k]];
    return plan.Units->HeadingAbove[start] && plan.Units->RightInFile[start] == right &&
           (k == 0 || sections[k - 1] != sections[k]);
  };
  // The heading each unit stands below in the order, by kind.
  std::vector<std::int32_t> rightBelow(plan.RightSection.size());
  std::vector<std::int32_t> wrongBelow(plan.WrongSection.size());
  std::int32_t heading = -1;
  std::size_t i = 0;
  std::size_t j = 0;
  for (const bool right : order) {
    const std::size_t k = right ? i++ : j++;
    if (carries(right, k)) {
      heading = static_cast<std::int32_t>((right ? plan.RightSection : plan.WrongSection)[k]);
    }
    (right ? rightBelow : wrongBelow)[k] = heading;
  }
  std::vector<std::size_t> moved;
  i = 0;
  j = 0;
  for (std::size_t u = 0; u < plan.Units->RightInFile.size(); ++u) {
    const bool right = plan.Units->RightInFile[u];
    const std::size_t k = right ? i++ : j++;
    const std::uint32_t section = (right ? plan.RightSection : plan.WrongSection)[k];
    if ((right ? rightBelow : wrongBelow)[k] != plan.HeadingOf(section)) moved.push_back(u);
  }
  return moved;
}

// Every order of a small set, depth first, passing over the partial orders
// that cannot beat the best found: the spread a mode already has can only
// grow. Given `sections`, only the orders that keep them.
class OrderSearch {
 public:
  // Stops at the first order as good as `goal`.
  OrderSearch(const InterleaveUnits& units, const SetShape& shape, const Evenness& goal,
              Evenness best, std::vector<bool> bestOrder, const SectionPlan* sections = nullptr)
      : Units_(units),
        Sections_(sections),
        Shape_(shape),
        Goal_(goal),
        Best_(best),
        BestOrder_(std::move(bestOrder)),
        Order_(units.Rights.size() + units.Wrongs.size()) {
    for (const std::uint32_t length : units.Rights) RightTotal_ += length;
    for (const std::uint32_t length : units.Wrongs) WrongTotal_ += length;
  }

  // Searches; true when every order was weighed (or the goal reached).
  bool Run() {
    if (!(Goal_ < Best_)) return true;
    Visit(0, 0, 0, 0, Placing{});
    return !Cut_;
  }

  const Evenness& Best() const { return Best_; }
  std::vector<bool> TakeBestOrder() { return std::move(BestOrder_); }

 private:
  // The least spread a mode can end with, from the gaps it has and the ones
  // it will have at least.
  Spread LeastSpread(const KindTrack& track, std::size_t placed, std::size_t total,
                     const std::vector<std::uint32_t>& lengths, std::int64_t next,
                     const Spread& floor) const {
    std::int64_t most = track.Most;
    std::int64_t least = track.Least;
    if (track.First >= 0) {
      if (placed == total) {
        const std::int64_t wrap = track.First + Shape_.LastLine - track.Last;
        most = std::max(most, wrap);
        least = std::min(least, wrap);
      } else {
        // The next mark's gap, and the wrap past the tail at least.
        most = std::max(most, next + lengths[placed] - 1 - track.Last);
        most = std::max(most, track.First + Units_.TailLines);
      }
    }
    if (least == std::numeric_limits<std::int64_t>::max()) return floor;
    return std::max(floor, Spread{most, least});
  }

  bool MayBeatBest(std::size_t i, std::size_t j, const Placing& placing) const {
    const bool refused =
        placing.Next >= MarkCheckLines && !(placing.RightChecked && placing.WrongChecked);
    const Spread right = Shape_.RightJudged
                             ? LeastSpread(placing.Rights, i, Units_.Rights.size(), Units_.Rights,
                                           placing.Next, Shape_.RightFloor)
                             : Spread{};
    const Spread wrong = Shape_.WrongJudged
                             ? LeastSpread(placing.Wrongs, j, Units_.Wrongs.size(), Units_.Wrongs,
                                           placing.Next, Shape_.WrongFloor)
                             : Spread{};
    return EvennessOf(refused, right, wrong) < Best_;
  }

  void Visit(std::size_t i, std::size_t j, std::int64_t rightBefore, std::int64_t wrongBefore,
             const Placing& placing) {
    if (Done_ || Cut_) return;
    if (++Nodes_ > SearchNodes) {
      Cut_ = true;
      return;
    }
    const std::size_t r = Units_.Rights.size();
    const std::size_t w = Units_.Wrongs.size();
    if (i == r && j == w) {
      const Evenness evenness = FinalEvenness(Shape_, placing);
      if (evenness < Best_) {
        Best_ = evenness;
        BestOrder_ = Order_;
        Done_ = !(Goal_ < Best_);
      }
      return;
    }
    if (!MayBeatBest(i, j, placing)) return;
    // The unit that stands first by length goes first.
    const bool rightFirst =
        j == w || (i < r && (2 * rightBefore + Units_.Rights[i]) * WrongTotal_ <=
                                (2 * wrongBefore + Units_.Wrongs[j]) * RightTotal_);
    for (const bool right : {rightFirst, !rightFirst}) {
      if (right ? i == r : j == w) continue;
      if (Sections_ != nullptr && !Sections_->Allows(right, i, j)) continue;
      const std::uint32_t lines = right ? Units_.Rights[i] : Units_.Wrongs[j];
      Placing next = placing;
      next.Place(right, lines);
      Order_[i + j] = right;
      if (right) {
        Visit(i + 1, j, rightBefore + lines, wrongBefore, next);
      } else {
        Visit(i, j + 1, rightBefore, wrongBefore + lines, next);
      }
    }
  }

  const InterleaveUnits& Units_;
  const SectionPlan* Sections_;
  const SetShape& Shape_;
  const Evenness Goal_;
  Evenness Best_;
  std::vector<bool> BestOrder_;
  std::vector<bool> Order_;
  std::int64_t RightTotal_ = 0;
  std::int64_t WrongTotal_ = 0;
  std::int64_t Nodes_ = 0;
  bool Done_ = false;
  bool Cut_ = false;
};

// Calls onUnit(phraseLine, right, keptLines, heading) for each unit of lines
// 0..count-1, where lineAt(i) is line i as loading reads it, and gives the
// first line past the top comments (count when there is none) and the kept
// lines after the last unit.
template <typename LineAt, typename OnUnit>
std::pair<std::int64_t, std::int64_t> VisitUnits(std::int64_t count, LineAt lineAt, OnUnit onUnit) {
  std::int64_t headerEnd = count;
  std::int64_t kept = 0;
  bool heading = false;
  for (std::int64_t i = 0; i < count; ++i) {
    const std::string_view line = lineAt(i);
    if (IsCommentOrBlank(line)) {
      // A comment below the top ones is a heading; a blank line is none.
      heading = heading || (headerEnd < count && !Trim(line).empty());
      continue;
    }
    headerEnd = std::min(headerEnd, i);
    ++kept;
    if (IsPhraseLine(line)) {
      onUnit(i, HasMark(line, RightMark), static_cast<std::uint32_t>(kept), heading);
      kept = 0;
      heading = false;
    }
  }
  return {headerEnd, kept};
}

template <typename LineAt>
InterleaveUnits UnitsOf(std::int64_t count, LineAt lineAt, std::vector<std::uint32_t>* ends,
                        std::int64_t* headerEnd) {
  // Counted first, so that the tables are made at their size.
  std::size_t rights = 0;
  std::size_t wrongs = 0;
  VisitUnits(count, lineAt,
             [&](std::int64_t, bool right, std::uint32_t, bool) { ++(right ? rights : wrongs); });
  InterleaveUnits units;
  units.Rights.reserve(rights);
  units.Wrongs.reserve(wrongs);
  units.RightInFile.reserve(rights + wrongs);
  units.HeadingAbove.reserve(rights + wrongs);
  if (ends != nullptr) ends->reserve(rights + wrongs);
  const auto [header, tail] = VisitUnits(
      count, lineAt, [&](std::int64_t line, bool right, std::uint32_t kept, bool heading) {
        (right ? units.Rights : units.Wrongs).push_back(kept);
        units.RightInFile.push_back(right);
        units.HeadingAbove.push_back(heading);
        if (ends != nullptr) ends->push_back(static_cast<std::uint32_t>(line));
      });
  units.TailLines = tail;
  if (headerEnd != nullptr) *headerEnd = header;
  return units;
}

// The most even order of `units`, or, when `goal` is worse than the best
// possible, the first order found as good as `goal`.
Interleave ArrangeUnits(const InterleaveUnits& units, const SetShape& shape, const Evenness& goal) {
  Interleave order;
  const auto evennessOf = [&](const auto& build) {
    Placing placing;
    build([&](bool right, std::uint32_t lines) { placing.Place(right, lines); });
    return FinalEvenness(shape, placing);
  };
  // The file's own order, unless an order built by proportion beats it.
  const auto fileOrder = [&](const auto& place) {
    std::size_t i = 0;
    std::size_t j = 0;
    for (const bool right : units.RightInFile) {
      place(right, right ? units.Rights[i++] : units.Wrongs[j++]);
    }
  };
  Evenness best = evennessOf(fileOrder);
  std::optional<Proportion> bestProportion;
  for (const Proportion& proportion : Proportions) {
    if (!(goal < best)) break;
    const Evenness evenness =
        evennessOf([&](const auto& place) { BuildByProportion(units, proportion, place); });
    if (evenness < best) {
      best = evenness;
      bestProportion = proportion;
    }
  }
  order.RightNext.reserve(units.RightInFile.size());
  const auto keep = [&](bool right, std::uint32_t) { order.RightNext.push_back(right); };
  if (bestProportion) {
    BuildByProportion(units, *bestProportion, keep);
  } else {
    fileOrder(keep);
  }

  if (units.RightInFile.size() <= SearchUnits) {
    OrderSearch search(units, shape, goal, best, std::move(order.RightNext));
    order.Searched = search.Run();
    best = search.Best();
    order.RightNext = search.TakeBestOrder();
  } else {
    order.Searched = SameEvenness(best, BestPossible(shape));
  }
  order.Even = IsEven(best.Worse);
  return order;
}

// How even `order` deals.
Evenness EvennessOfOrder(const InterleaveUnits& units, const SetShape& shape,
                         const std::vector<bool>& order) {
  Placing placing;
  std::size_t i = 0;
  std::size_t j = 0;
  for (const bool right : order)
    placing.Place(right, right ? units.Rights[i++] : units.Wrongs[j++]);
  return FinalEvenness(shape, placing);
}

// Builds, section by section, the unit that carries the heading first and the
// others of the section in the order `proportion` gives them.
template <typename Place>
void BuildSectionsByProportion(const InterleaveUnits& units, const SectionPlan& plan,
                               const Proportion& proportion, Place place) {
  std::size_t i = 0;
  std::size_t j = 0;
  for (std::size_t section = 0; section < plan.SectionStart.size(); ++section) {
    const std::size_t start = plan.SectionStart[section];
    if (units.HeadingAbove[start]) {
      const bool right = units.RightInFile[start];
      place(right, right ? units.Rights[i++] : units.Wrongs[j++]);
    }
    InterleaveUnits rest;
    for (; i < plan.RightSection.size() && plan.RightSection[i] == section; ++i) {
      rest.Rights.push_back(units.Rights[i]);
    }
    for (; j < plan.WrongSection.size() && plan.WrongSection[j] == section; ++j) {
      rest.Wrongs.push_back(units.Wrongs[j]);
    }
    BuildByProportion(rest, proportion, place);
  }
}

// The most even of the orders that keep the sections: the file's own, those
// built by proportion within each section, and for a small set every one.
Interleave ArrangeSections(const InterleaveUnits& units, const SetShape& shape,
                           const SectionPlan& plan) {
  Interleave order;
  order.RightNext.reserve(units.RightInFile.size());
  order.RightNext = units.RightInFile;
  Evenness best = EvennessOfOrder(units, shape, order.RightNext);
  const Evenness goal = BestPossible(shape);
  std::vector<bool> built;
  for (const Proportion& proportion : Proportions) {
    if (!(goal < best)) break;
    built.clear();
    BuildSectionsByProportion(units, plan, proportion,
                              [&](bool right, std::uint32_t) { built.push_back(right); });
    if (const Evenness evenness = EvennessOfOrder(units, shape, built); evenness < best) {
      best = evenness;
      order.RightNext = built;
    }
  }
  if (units.RightInFile.size() <= SearchUnits) {
    OrderSearch search(units, shape, goal, best, std::move(order.RightNext), &plan);
    order.Searched = search.Run();
    best = search.Best();
    order.RightNext = search.TakeBestOrder();
  } else {
    order.Searched = SameEvenness(best, goal);
  }
  order.Even = IsEven(best.Worse);
  return order;
}

}  // namespace

Interleave MostEvenInterleave(const InterleaveUnits& units) {
  const SetShape shape = ShapeOf(units);
  if (!HasHeadings(units)) return ArrangeUnits(units, shape, BestPossible(shape));
  const SectionPlan plan = PlanSections(units);
  // An even order that keeps the sections is taken first; else the most even
  // order, unless one that keeps them deals as evenly.
  Interleave kept = ArrangeSections(units, shape, plan);
  if (kept.Even) return kept;
  Interleave best = ArrangeUnits(units, shape, BestPossible(shape));
  if (!(EvennessOfOrder(units, shape, best.RightNext) <
        EvennessOfOrder(units, shape, kept.RightNext))) {
    kept.Searched = best.Searched;
    return kept;
  }
  best.Moved = MovedUnits(plan, best.RightNext);
  return best;
}

bool SomeInterleaveIsEven(const InterleaveUnits& units) {
  const SetShape shape = ShapeOf(units);
  // An accepted order whose worse mode spreads its answers no wider than even
  // dealing allows is even, and so is every order at least as good.
  const Evenness evenEnough = EvennessOf(false, Spread{EvenSpread, 1}, Spread{EvenSpread, 1});
  if (evenEnough < BestPossible(shape)) return false;
  return ArrangeUnits(units, shape, evenEnough).Even;
}

InterleaveUnits InterleaveUnitsOfStripped(const PhraseList& list, std::int64_t lastLine) {
  return UnitsOf(
      lastLine + 1, [&list](std::int64_t i) { return list.Get(i); }, nullptr, nullptr);
}

std::string_view FirstLineBreakOfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
    if (*it == '\n') return "\n";
    if (*it == '\r') return ++it != end && *it == '\n' ? "\r\n" : "\r";
  }
  return "\n";
}

namespace {

// Line i of `file` as the loader reads it (whole: as the copy writes it),
// without the byte-order mark the copy leaves out.
std::string_view CopiedLine(const PhraseList& file, const BalancedCopy& plan, std::int64_t i,
                            bool whole) {
  std::string_view line = whole ? file.GetUncut(i) : file.Get(i);
  if (i == 0 && plan.DroppedByteOrderMark) line.remove_prefix(Utf8ByteOrderMark.size());
  return line;
}

// Why `file` cannot be reordered, if it cannot.
std::optional<std::string> WhyNotReorderable(const PhraseList& file) {
  CollectingLoadEvents events;
  if (FindCodingMarker(file, file.Count(), events).Scheme != CodingScheme::None) {
    return "it is a coded file; reorder the plain set it was made from and code the copy again";
  }
  if (LooksLikeUtf16(file, file.Count() - 1)) {
    return "it is saved as UTF-16; save it as UTF-8 without a byte-order mark first";
  }
  return std::nullopt;
}

// Gives `visit` the units of the planned copy in the copy's order, each with
// its first file line.
template <typename Visit>
void VisitCopiedUnits(const PhraseList& file, const BalancedCopy& plan, const Visit& visit) {
  const auto isRight = [&](std::size_t unit) {
    return HasMark(CopiedLine(file, plan, plan.UnitEnds[unit], false), RightMark);
  };
  // Each kind's units in file order: a cursor for each passes over the other kind's.
  std::array<std::size_t, 2> cursor{0, 0};
  for (const bool right : plan.RightNext) {
    std::size_t& unit = cursor[right ? 1 : 0];
    while (isRight(unit) != right) ++unit;
    visit(unit, unit == 0 ? plan.HeaderEnd : plan.UnitEnds[unit - 1] + std::int64_t{1});
    ++unit;
  }
}

}  // namespace

BalancedCopy PlanBalancedCopy(const PhraseList& file) {
  BalancedCopy plan;
  plan.Refusal = WhyNotReorderable(file);
  if (plan.Refusal) return plan;
  plan.DroppedByteOrderMark = file.Get(0).starts_with(Utf8ByteOrderMark);
  Interleave order;
  {
    const InterleaveUnits units = UnitsOf(
        file.Count(), [&](std::int64_t i) { return CopiedLine(file, plan, i, false); },
        &plan.UnitEnds, &plan.HeaderEnd);
    if (units.Rights.empty() || units.Wrongs.empty()) {
      plan.Refusal = "it needs both right and wrong phrase lines to be dealt at all";
      plan.UnitEnds = {};
      return plan;
    }
    order = MostEvenInterleave(units);
  }
  plan.Balanced = order.Even;
  plan.Searched = order.Searched;
  plan.RightNext = std::move(order.RightNext);
  for (const std::size_t unit : order.Moved)
    plan.MovedAcrossHeadings.push_back(plan.UnitEnds[unit] + 1);
  if (!order.Moved.empty()) {
    // The copy's units follow one another below the top lines, as
    // WriteBalancedCopy writes them; each unit's phrase line is its last.
    std::vector<std::uint32_t> copyLineOfUnit(plan.UnitEnds.size());
    auto copyLine = static_cast<std::uint32_t>(plan.HeaderEnd);
    VisitCopiedUnits(file, plan, [&](std::size_t unit, std::int64_t first) {
      copyLine += static_cast<std::uint32_t>(plan.UnitEnds[unit] - first + 1);
      copyLineOfUnit[unit] = copyLine;
    });
    for (const std::size_t unit : order.Moved)
      plan.MovedToCopyLines.push_back(copyLineOfUnit[unit]);
  }
  return plan;
}

void WriteBalancedCopy(const PhraseList& file, const BalancedCopy& plan, std::string_view lineBreak,
                       const std::function<void(std::string_view)>& write) {
  const auto copyLines = [&](std::int64_t first, std::int64_t last) {
    for (std::int64_t i = first; i <= last; ++i) {
      write(CopiedLine(file, plan, i, true));
      write(lineBreak);
    }
  };
  copyLines(0, plan.HeaderEnd - 1);
  VisitCopiedUnits(file, plan, [&](std::size_t unit, std::int64_t first) {
    copyLines(first, plan.UnitEnds[unit]);
  });
  copyLines(plan.UnitEnds.empty() ? plan.HeaderEnd : plan.UnitEnds.back() + 1, file.Count() - 1);
}

BalancedCopy MakeBalancedCopy(const PhraseList& file, std::string_view lineBreak) {
  BalancedCopy copy = PlanBalancedCopy(file);
  if (copy.Refusal) return copy;
  WriteBalancedCopy(file, copy, lineBreak, [&copy](std::string_view piece) { copy.Text += piece; });
  return copy;
}

}  // namespace kvt23
