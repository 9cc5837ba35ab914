#include "cli/outcome.h"

#include "core/system_translation.h"

namespace stripe::cli {

Failure UsageFailure(std::string message) {
  return {kExitUsage, std::move(message), Tr("see stripectl --help")};
}

}  // namespace stripe::cli
