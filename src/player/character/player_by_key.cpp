// What separately loaded code may do to the player.

#include "enemies/manager/enemy_manager.h"
#include "game/hud/player_info.h"
#include "items/shop/store.h"
#include "player/character/player.h"

// Starts from the base value, not from what Stat() gives, and writes the sum back through SetStat.
// The addition saturates, so a huge `value` ends at the limit of int instead of wrapping round.
void Rouge_Player::AddStatValue(int key, int value) {
  const auto stat = static_cast<StatName>(key);
  SetStat(stat, SaturatingAdd(BaseStatOf(stat), value));
}

void Rouge_Player::AddTempStatValue(int key, int value) {
  m_baseStat->ChangeTempStatValue(static_cast<StatName>(key), value);
}

int Rouge_Player::GetStatValue(int key) const { return Stat(static_cast<StatName>(key)); }

int Rouge_Player::GetBaseStatValue(int key) const { return BaseStatOf(static_cast<StatName>(key)); }

// These values are kept by EnemyCtrl, not by the player, so a change through AddExtraValue also
// reaches the other code that reads them there, such as OnHit and HealBy.
float Rouge_Player::GetExtraValue(int key) const {
  return EnemyCtrl::Instance()->GetSpecialValue(static_cast<ExtraStat>(key));
}

void Rouge_Player::AddExtraValue(int key, float value) {
  EnemyCtrl::Instance()->ChangeSpecialValues(static_cast<ExtraStat>(key), value);
}

float Rouge_Player::GetSpecialValue(int key) const {
  const EnemyCtrl& horde = *EnemyCtrl::Instance();
  switch (static_cast<SpecialValue>(key)) {
    case SpecialValue::EnemyPower: return horde.GetEnemyPower();
    case SpecialValue::EnemySpawnSpeed: return horde.GetEnemySpawnSpeed();
    case SpecialValue::EnemyGlobalTime: return horde.GetEnemyTimeScale();
    case SpecialValue::TurnSpeed: return TurnSpeed();
    case SpecialValue::Grip: return Grip();
    case SpecialValue::MoveSpeedBouns: return moveSpeedBouns;
  }
  // Reached by a key that matches no SpecialValue.
  return 0;
}

void Rouge_Player::SetSpecialValue(int key, float value) {
  EnemyCtrl& horde = *EnemyCtrl::Instance();
  switch (static_cast<SpecialValue>(key)) {
    case SpecialValue::EnemyPower: horde.ChangeEnemyPower(value); break;
    case SpecialValue::EnemySpawnSpeed: horde.ChangeEnemySpawnSpeed(value); break;
    case SpecialValue::EnemyGlobalTime: horde.ChangeEnemyTimeScale(value); break;
    case SpecialValue::TurnSpeed: break;  // it follows the grip
    case SpecialValue::Grip: grip = Grip() + value; break;
    case SpecialValue::MoveSpeedBouns: moveSpeedBouns += value; break;
  }
}

void Rouge_Player::AddItemCD(Node* widget) {
  if (PlayerInfoMgr* hud = PlayerInfoMgr::Instance()) hud->AddItemCD(widget);
}

void Rouge_Player::RemoveItemFromStore(const std::string& id) {
  // Without a store the request is dropped, not kept for later.
  if (StoreMgr* store = StoreMgr::Instance()) store->RemoveItem(id);
}
