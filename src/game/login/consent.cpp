/*
 * Keeps the consent in the preferences as the number 1; any other value means none.
 */
#include "game/login/consent.h"

#include "engine/platform/preferences.h"

namespace {

constexpr char kConsentKey[] = "AggrePrivacy";

}  // namespace

bool HasConsent() { return Preferences::Current().Int(kConsentKey) == 1; }

void GiveConsent() {
  Preferences::Current().SetInt(kConsentKey, 1);
  Preferences::Current().Save();
}
