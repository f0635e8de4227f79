/*
 * Plays the account service with a single preference: the stored name is both the proof of login
 * and the profile. The answers come at once, before the request returns.
 */
#include "engine/base/factory.h"
#include "engine/platform/desktop.h"
#include "engine/platform/preferences.h"
#include "game/login/account_service.h"

namespace {

constexpr char kProfileKey[] = "LocalProfile";
constexpr char kNamelessPlayer[] = "Player";

/// An account that never leaves the computer: the system's user name, kept in the preferences until logging out.
class LocalAccount final : public AccountService {
  void Init(const AccountConfig&) override {}

  void CheckAccessToken(Handler<bool> done) override { done(Preferences::Current().Has(kProfileKey)); }

  void GetProfile(Handler<const AccountReply&> done) override {
    AccountReply reply;
    const std::string name = Preferences::Current().Text(kProfileKey);
    // An empty name gives a reply with neither profile nor error.
    if (!name.empty()) reply.profile.emplace().nickname = name;
    done(reply);
  }

  void Login(Handler<const AccountReply&> done) override {
    const std::string name = SystemUserName();
    // The fallback keeps the stored name from being empty, which `GetProfile` would report as a
    // failure.
    Preferences::Current().SetText(kProfileKey, name.empty() ? kNamelessPlayer : name);
    Preferences::Current().Save();
    GetProfile(done);
  }

  void Logout() override {
    Preferences::Current().Erase(kProfileKey);
    Preferences::Current().Save();
  }
};
REGISTER_CLASS(LocalAccount);

}  // namespace
