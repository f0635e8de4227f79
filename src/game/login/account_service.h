#pragma once

#include <optional>
#include <string>

#include "engine/base/handler.h"

/// What a store's service needs to know about the game. Never log these.
struct AccountConfig {
  void Describe(Fields& fields);

  std::string clientId;
  std::string clientToken;
  std::string serverUrl;
  std::string region;
};

struct AccountProfile {
  std::string nickname;
  /// The picture's web address; empty for the game's own picture.
  std::string avatar;
};

struct AccountError {
  int code = 0;
  std::string message;
};

/// A failure has no profile, and an error if the service gave a reason.
struct AccountReply {
  std::optional<AccountProfile> profile;
  std::optional<AccountError> error;
};

/// Whoever knows the player's account. Each request is answered once, at once or in a later frame.
class AccountService : public Object {
 public:
  virtual void Init(const AccountConfig& config) = 0;
  /// Answers whether an earlier login still holds.
  virtual void CheckAccessToken(Handler<bool> done) = 0;
  virtual void GetProfile(Handler<const AccountReply&> done) = 0;
  /// May ask the player.
  virtual void Login(Handler<const AccountReply&> done) = 0;
  virtual void Logout() = 0;
};
