/*
 * Opens web addresses through SDL once that has been allowed, and reads the user's name from the
 * system's password database.
 */
#include "engine/platform/desktop.h"

#include <SDL_misc.h>
#include <pwd.h>
#include <unistd.h>

#include "engine/base/service.h"

namespace {

struct Links {
  bool allowed = false;
};

}  // namespace

void AllowOpeningLinks() { Service<Links>().allowed = true; }

bool OpenLink(const std::string& url) {
  if (!url.starts_with("http://") && !url.starts_with("https://")) return false;
  // The address is handed over as a single argument: no shell parses it.
  return Service<Links>().allowed && SDL_OpenURL(url.c_str()) == 0;
}

std::string SystemUserName() {
  const passwd* user = getpwuid(getuid());
  if (!user) return {};
  const std::string details = user->pw_gecos ? user->pw_gecos : "";
  // Only the part before the first comma is the name: "Player One,Room 4" gives "Player One".
  // Without a comma the whole text is taken.
  const std::string fullName = details.substr(0, details.find(','));
  return fullName.empty() ? user->pw_name : fullName;
}
