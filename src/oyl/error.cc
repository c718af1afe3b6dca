#include "oyl/error.h"

namespace orv::oyl {
namespace {

struct Mapping {
  int32_t kernel;
  int32_t framework;
};

// The codes without a name are the kernel's own refusals, which only this table knows.
constexpr Mapping kMappings[] = {
    {platform::kErrNotFound, kErrNotFound},
    {platform::kErrBadDescriptor, kErrBadDescriptor},
    {platform::kErrNoMemory, kErrNoMemory},
    {platform::kErrAccessDenied, kErrAccessDenied},
    {platform::kErrBadAddress, kErrInvalidArgument},
    {platform::kErrInvalidArgument, kErrInvalidArgument},
    {platform::kErrBusy, kErrBusy},
    {platform::kErrExists, kErrExists},
    {platform::kErrNoDevice, kErrNoDevice},
    {platform::kErrTooManyFiles, kErrTooManyFiles},
    {platform::kErrNoSpace, kErrNoSpace},
    {platform::kErrReadOnly, kErrNotPermitted},
    {ErrorCode(0x80020002), kErrNotPermitted},
    {ErrorCode(0x80020004), kErrNotPermitted},
    {platform::kErrUnknownId, kErrInvalidArgument},
    {ErrorCode(0x80020006), kErrInvalidArgument},
    {ErrorCode(0x80020009), kErrInvalidArgument},
    {ErrorCode(0x8002000A), kErrInvalidArgument},
    {ErrorCode(0x8002000B), kErrInvalidArgument},
    {ErrorCode(0x80020010), kErrInvalidArgument},
    {platform::kErrTooManyObjects, kErrNoMemory},
};

}  // namespace

int32_t MapKernelError(int32_t code) {
  for (const Mapping& mapping : kMappings) {
    if (mapping.kernel == code) return mapping.framework;
  }
  return code;
}

}  // namespace orv::oyl
