/*
 * Sorts errno values into the kinds of HostError that callers tell apart, with advice only for
 * refused permission.
 */
#include "hosts/linux/errno_error.h"

#include "core/system_translation.h"
#include "core/translation.h"

#include <cerrno>
#include <cstring>

namespace stripe {

HostError ErrnoError(int error) {
  HostError described{HostError::Kind::kOther, error, std::strerror(error), ""};
  switch (error) {
    case EACCES:
    case EPERM:
      described.What = HostError::Kind::kPermissionDenied;
      described.Advice =
          Fill(Tr("install the udev rule {1} and plug the reader in again"), {kUdevRulePath});
      described.MissingRule = kUdevRulePath;
      break;
    case ENOENT:
    case ENODEV:
    case ENXIO:
      // A missing node and an unplugged device share this kind, but the error number and
      // strerror's words still differ.
      described.What = HostError::Kind::kGone;
      break;
    default:
      break;
  }
  return described;
}

}  // namespace stripe
