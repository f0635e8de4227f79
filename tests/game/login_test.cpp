/*
 * Checks the login page against an account service whose login answers only when the test says so.
 * The fixture gives its own scene that service, agrees to the consent question and so leaves a
 * login waiting; Answer then completes it with a profile or an error. The avatar tests go on to
 * load the page again, to see what is kept between visits.
 */
#include <chrono>

#include "engine/assets/sprite.h"
#include "engine/ui/image.h"
#include "game/login/account_service.h"
#include "support/game_test.h"
#include "support/loopback_server.h"

namespace {

/// Has a stale token, and leaves the answer to a login to the test.
class SlowAccount final : public AccountService {
 public:
  // Kept as a service of its own, so that a test can reach the waiting handler without finding the
  // account object the scene made.
  struct Pending {
    Handler<const AccountReply&> login;
  };

  void Init(const AccountConfig&) override {}
  void CheckAccessToken(Handler<bool> done) override { done(true); }
  void GetProfile(Handler<const AccountReply&> done) override { done({}); }
  void Login(Handler<const AccountReply&> done) override { Service<Pending>().login = done; }
  void Logout() override {}
};
// Registered so that the scene text above the tests can name the class as its service.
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
    // The handler is taken out before it is called, so a login begun from within the reply is not
    // wiped, and an empty handler later means that no new login was asked for.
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
  // The address leads to no picture, so the download fails while the name stays valid.
  Answer({.profile = AccountProfile{"Ada", "file:///etc/hostname"}, .error = {}});
  Frames(3);
  LoadScene("StorePage");
  EXPECT_FALSE(Service<SlowAccount::Pending>().login);
  EXPECT_EQ(TextAt("Nickname"), "Ada");
  EXPECT_EQ(NodeAt("Profile/Avatar").Get<Image>()->sprite, FindSprite("ui_default_avatar"));
}

TEST_F(Login, ADownloadedAvatarReplacesTheDefaultAndIsKeptForLaterVisits) {
  const unsigned char onePixel[] = {137, 80,  78,  71,  13, 10, 26, 10,  0,   0,  0,  13, 73,  72,  68,  82, 0,
                                    0,   0,   1,   0,   0,  0,  1,  8,   0,   0,  0,  0,  58,  126, 155, 85, 0,
                                    0,   0,   10,  73,  68, 65, 84, 120, 156, 99, 96, 0,  0,   0,   2,   0,  1,
                                    72,  175, 164, 113, 0,  0,  0,  0,   73,  69, 78, 68, 174, 66,  96,  130};
  LoopbackServer server;
  Answer({.profile = AccountProfile{"Ada", server.url}, .error = {}});
  const Sprite* standIn = FindSprite("ui_default_avatar");
  const auto shown = [] { return NodeAt("Profile/Avatar").Get<Image>()->sprite; };
  EXPECT_EQ(shown(), standIn);

  // Measured in real time, since the transfer does not follow the game's clock; on a timeout the
  // expectation below fails.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (; shown() == standIn && std::chrono::steady_clock::now() < deadline; Frames(1)) {
    // The body is built from a range because it holds zero bytes, which would cut a C string
    // short. It needs no stated length: in HTTP/1.0 the closing connection ends it.
    server.Serve("HTTP/1.0 200 OK\r\n\r\n" + std::string(std::begin(onePixel), std::end(onePixel)));
  }
  const Sprite* avatar = shown();
  EXPECT_TRUE(avatar && avatar != standIn);
  LoadScene("StorePage");
  EXPECT_EQ(shown(), avatar);
}

}  // namespace
