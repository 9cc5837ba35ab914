#pragma once

#include <string>

#include "app/window_table.h"

namespace stripe {

// What a screen reader says of a control: its name, and a longer description where the name
// alone does not tell what the control does.
struct AccessibleText {
  std::string Name;
  std::string Description;
};

// The name and description of a row's control, the same in every kit: a key box is "Trilha 1,
// Início, código 1" and its CTRL box "Trilha 1, Início, CTRL do código 1"; a control with a
// caption is its caption without the access key's "&"; a list or field without one takes the
// caption that stands before it in the table, without its colon (the rule Windows applies to
// an unnamed control, made explicit here so that both kits agree).
AccessibleText AccessibleTextOf(const WindowTable& table, const ControlRow& row);

// The plain caption that stands before a list or field without a caption of its own, which
// names it; null for any other row. A kit ties the two together where its accessibility
// reads a list by its label.
const ControlRow* NamingCaption(const WindowTable& table, const ControlRow& row);

// A caption as it is read: without the "&" of its access key ("&&" stays one "&").
std::string SpokenCaption(const std::string& caption);

}  // namespace stripe
