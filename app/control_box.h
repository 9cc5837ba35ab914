#pragma once

// Fixed layouts in pixels at 96 dpi, as both windows were drawn; each window kit places its
// own controls from these tables.
namespace stripe {

struct Box {
  int Left, Top, Width, Height;
  friend bool operator==(const Box&, const Box&) = default;
};

// A check box of a layout table: object name, caption, place.
struct LabelledBox {
  const char* Name;
  const char* Caption;
  Box Place;
};

}  // namespace stripe
