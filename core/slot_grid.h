#pragma once

#include <array>
#include <cstddef>

namespace stripe {

inline constexpr int kSlotCount = 8;
inline constexpr int kPositionsPerSlot = 3;

// Where slot or position n (numbered from 1 wherever it leaves a record) sits in an array.
inline constexpr std::size_t OneBasedIndex(int n) {
  return static_cast<std::size_t>(n - 1);
}

// One thing per slot (1 to 8) and position (1 to 3): the keystrokes of the settings, the
// entries of a file, the boxes of a window. Addressed as the rest of the system numbers them.
template <typename T>
struct SlotGrid {
  // Every cell value-initialised (null pointers, false, zero). A constructor rather than a
  // default member initialiser: clang 14, which builds the fuzz targets, crashes on the
  // latter beside the defaulted comparisons of the types held.
  SlotGrid() : Cells() {}

  std::array<std::array<T, kPositionsPerSlot>, kSlotCount> Cells;

  T& At(int slot, int position) {
    return Cells.at(OneBasedIndex(slot)).at(OneBasedIndex(position));
  }
  const T& At(int slot, int position) const {
    return Cells.at(OneBasedIndex(slot)).at(OneBasedIndex(position));
  }
  std::array<T, kPositionsPerSlot>& Row(int slot) { return Cells.at(OneBasedIndex(slot)); }
  const std::array<T, kPositionsPerSlot>& Row(int slot) const {
    return Cells.at(OneBasedIndex(slot));
  }

  // f(slot, position, cell) for slot 1 to 8 and, within each, position 1 to 3.
  template <typename F>
  void ForEach(F&& f) {
    Visit(*this, f);
  }
  template <typename F>
  void ForEach(F&& f) const {
    Visit(*this, f);
  }

  friend bool operator==(const SlotGrid&, const SlotGrid&) = default;

 private:
  // One loop for the const and the mutable grid.
  template <typename Grid, typename F>
  static void Visit(Grid& grid, F& f) {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      for (int position = 1; position <= kPositionsPerSlot; ++position)
        f(slot, position, grid.At(slot, position));
    }
  }
};

}  // namespace stripe
