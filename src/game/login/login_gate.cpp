/*
 * Leads the player from consent through login to the menu. Once consent is given, the page asks
 * the account service for an earlier login, then for its profile, and turns to a full login if
 * either is lacking. The outcome is kept in the game manager, which outlives the page, so coming
 * back while logged in skips all of this. The service must be initialised before any request,
 * which is why the login button stays hidden until consent.
 */
#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/platform/desktop.h"
#include "engine/platform/download.h"
#include "engine/render/textures.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/hub/game_manager.h"
#include "game/login/account_service.h"
#include "game/login/consent.h"

namespace {

/// The gate of the main page: the menu appears only after the player has consented and logged in.
class ZeltaLogin final : public Component {
 public:
  void Describe(Fields& fields) override {
    Component::Describe(fields);
    FIELDS(service, config, AllBtns, OrvoLoginBtn, OrvoExitBtn, OrvoName, userIcon, DefaultSprite);
    FIELDS(PrivicyPanel, PrivacyYes, PrivacyNo, LinkBtns, Links);
    // Made from the class name while the fields are read, so that a wrong name is reported against
    // the content.
    account_ = ::Create<AccountService>(service);
    fields.Check(account_ != nullptr, "service", "is no account service");
    fields.Check(Links.size() == LinkBtns.size(), "Links", "needs one address for each button");
  }

  void OnCreate() override {
    OrvoExitBtn->clicked.Add({this, &ZeltaLogin::LogOut});
    OrvoLoginBtn->clicked.Add({this, &ZeltaLogin::Login});
    const bool loggedIn = GameMgr::Instance().HasLoggin;
    ShowLoggedIn(loggedIn);
    // Someone already logged in is not asked again.
    if (!loggedIn && !HasConsent()) return AskForConsent();
    PrivicyPanel->SetActive(false);
    // Needed even when logged in, because this page has a new service object and the player may
    // still log out through it.
    account_->Init(config);
    if (!loggedIn) ZeltaInit();
  }

 private:
  void AskForConsent() {
    // `ShowLoggedIn` has just turned this button on. A click now would reach a service that has
    // not been initialised.
    OrvoLoginBtn->node->SetActive(false);
    PrivacyYes->clicked.Add({this, &ZeltaLogin::Consent});
    PrivacyNo->clicked.Add({this, [] { Engine::Current().Quit(); }});
    for (int i = 0; i < Count(LinkBtns); ++i) LinkBtns[i]->clicked.Add({this, [this, i] { OpenLink(Links[i]); }});
  }

  void Consent() {
    // The consent is stored first, since nothing else may be stored before it.
    GiveConsent();
    PrivicyPanel->SetActive(false);
    account_->Init(config);
    ZeltaInit();
  }

  /// Signs in silently if an earlier login still holds, and otherwise logs in.
  void ZeltaInit() {
    OrvoLoginBtn->node->SetActive(true);
    account_->CheckAccessToken({this, &ZeltaLogin::OnAccessToken});
  }

  void OnAccessToken(bool valid) {
    if (!valid) return Login();
    account_->GetProfile({this, &ZeltaLogin::OnProfile});
  }

  // A missing profile leads to a login, not to an error. Only a failed login ends the attempt, so
  // the requests cannot go round in circles.
  void OnProfile(const AccountReply& reply) { reply.profile ? LogginSuccess(*reply.profile) : Login(); }

  void Login() { account_->Login({this, &ZeltaLogin::OnLogin}); }

  void OnLogin(const AccountReply& reply) {
    if (reply.profile) return LogginSuccess(*reply.profile);
    // A failure without an error is not logged, but still returns the page to its logged-out
    // state.
    if (reply.error) LogWarning("encounter exception:{0} message:{1}", reply.error->code, reply.error->message);
    LogginError();
  }

  void LogginSuccess(const AccountProfile& profile) {
    GameMgr& game = GameMgr::Instance();
    // These three are set before `ShowLoggedIn`, which reads the name and the picture from the
    // game manager.
    game.HasLoggin = true;
    game.UserName = profile.nickname;
    // Stays if the download fails or the player leaves the page first.
    game.UserIcon = DefaultSprite;
    ShowLoggedIn(true);
    if (!profile.avatar.empty()) Download(profile.avatar, {this, &ZeltaLogin::OnAvatar});
  }

  void OnAvatar(const DownloadResult& result) {
    if (!result.Succeeded()) return LogWarning("The avatar could not be fetched: {0}", result.error);
    // Bytes that give no sprite leave the default picture. A good one is also kept in the game
    // manager for the next visit to this page.
    if (const Sprite* avatar = DecodeSprite(result.bytes)) userIcon->sprite = GameMgr::Instance().UserIcon = avatar;
  }

  void LogginError() {
    GameMgr::Instance().HasLoggin = false;
    ShowLoggedIn(false);
  }

  void LogOut() {
    LogginError();
    account_->Logout();
  }

  // Menu and login button exclude each other: whenever one is shown, the other is hidden.
  void ShowLoggedIn(bool loggedIn) {
    for (Button* button : AllBtns) button->node->SetActive(loggedIn);
    OrvoLoginBtn->node->SetActive(!loggedIn);
    OrvoExitBtn->node->SetActive(loggedIn);
    userIcon->node->Parent()->SetActive(loggedIn);
    userIcon->sprite = GameMgr::Instance().UserIcon;
    OrvoName->Set(loggedIn ? GameMgr::Instance().UserName : "");
  }

  /// The class of the `AccountService`.
  std::string service;
  AccountConfig config;
  /// The menu.
  std::vector<Button*> AllBtns;
  Button* OrvoLoginBtn = nullptr;
  /// Logs out.
  Button* OrvoExitBtn = nullptr;
  Text* OrvoName = nullptr;
  /// Its parent is its frame.
  Image* userIcon = nullptr;
  const Sprite* DefaultSprite = nullptr;
  Node* PrivicyPanel = nullptr;
  Button* PrivacyYes = nullptr;
  Button* PrivacyNo = nullptr;
  std::vector<Button*> LinkBtns;
  // `Links[i]` belongs to `LinkBtns[i]`, so the two lists must have the same length and order.
  std::vector<std::string> Links;

  std::unique_ptr<AccountService> account_;
};
REGISTER_CLASS(ZeltaLogin);

}  // namespace
