#include "engine/assets/sprite.h"
#include "engine/ui/image.h"
#include "game/login/account_service.h"
#include "support/game_test.h"

namespace {

/// Has a stale token, and leaves the answer to a login to the test.
class SlowAccount final : public AccountService {
 public:
  struct Pending {
    Handler<const AccountReply&> login;
  };

  void Init(const AccountConfig&) override {}
  void CheckAccessToken(Handler<bool> done) override { done(true); }
  void GetProfile(Handler<const AccountReply&> done) override { done({}); }
  void Login(Handler<const AccountReply&> done) override { Service<Pending>().login = done; }
  void Logout() override {}
};
REGISTER_CLASS(SlowAccount);

class Login : public GameTest {
 protected:
  Login() {
    AddContent(Table::Scenes, R"(
      StorePage:
        base: MainPage
        children: {Screen: {children: {Account: {ZeltaLogin: {service: SlowAccount}}}}}
    )");
    LoadScene("StorePage");
    Frames(1);
    Click("Consent/Agree");
  }

  void Answer(const AccountReply& reply) {
    std::exchange(Service<SlowAccount::Pending>().login, nullptr)(reply);
    Frames(1);
  }
};

TEST_F(Login, AFailedLoginLeavesOnlyTheLoginButton) {
  Answer({.profile = {}, .error = AccountError{401, "cancelled"}});
  EXPECT_FALSE(Reachable("Menu/Play"));
  Click("LogIn");
  Answer({.profile = AccountProfile{"Ada", ""}, .error = {}});
  EXPECT_TRUE(Reachable("Menu/Play"));
}

TEST_F(Login, ALaterVisitShowsTheNameAndAfterAFailedDownloadTheDefaultAvatar) {
  Answer({.profile = AccountProfile{"Ada", "file:///etc/hostname"}, .error = {}});
  Frames(3);
  LoadScene("StorePage");
  EXPECT_FALSE(Service<SlowAccount::Pending>().login);
  EXPECT_EQ(TextAt("Nickname"), "Ada");
  EXPECT_EQ(NodeAt("Profile/Avatar").Get<Image>()->sprite, FindSprite("ui_default_avatar"));
}

}  // namespace
