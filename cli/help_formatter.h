#pragma once

#include <CLI/CLI.hpp>

namespace stripe::cli {

// CLI11's help with its columns lined up by characters: CLI11 pads by bytes, so each accented
// letter of a translated option shifted its description one column left.
class HelpFormatter final : public CLI::Formatter {
 public:
  std::string make_option(const CLI::Option* option, bool positional) const override;
  std::string make_subcommand(const CLI::App* command) const override;
};

}  // namespace stripe::cli
