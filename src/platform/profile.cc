#include "platform/profile.h"

#include "platform/device_folder.h"
#include "platform/settings_file.h"

namespace orv::platform {

std::optional<Profile> ReadProfile() {
  Profile profile;
  const Setting settings[] = {{"online_id", profile.online_id},
                              {"domain", profile.domain},
                              {"communication_id", profile.communication_id}};
  Descriptor root;
  if (OpenDeviceFolder("", false, root) != 0 || ReadSettings(root, "profile.conf", settings) != 0) {
    return std::nullopt;
  }
  if (profile.online_id[0] == '\0' || profile.domain[0] == '\0') return std::nullopt;
  return profile;
}

int32_t QuerySignIn() { return ReadProfile() ? kSignedIn : 0; }

}  // namespace orv::platform
