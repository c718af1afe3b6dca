// The folder in which client and service hand each other files. A `path` is a device path that
// comes from a client: one that does not stay inside that folder throws.
#pragma once

#include <string>
#include <string_view>

namespace orv::service {

void CheckSharedPath(std::string_view path);

std::string ReadSharedFile(std::string_view path);
// Makes the folders on the way.
void WriteSharedFile(std::string_view path, std::string_view contents);
void RemoveSharedFile(std::string_view path);

}  // namespace orv::service
