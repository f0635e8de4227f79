#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "combat/model/hit_contracts.h"
#include "core/loop/timers.h"
#include "core/pool/object_pool.h"
#include "items/item/item_config.h"
#include "items/item/item_widget.h"

class AudioSource;
class Buff;
class Proj_scobj;
class Rouge_Item_Mgr;
class Rouge_Player;

/// How one attack differs from the item's ordinary one: `CreateDmg({.dmgBouns = 0.5f})` deals 150%.
struct DmgBonus {
  /// A share of the item's damage on top, and then a flat amount; the same for its knock-back.
  float dmgBouns = 0;
  int dmgValue = 0;
  float knockBouns = 0;
  float knock = 0;
  /// Added to the item's own. From 100 the hit always crits, and is multiplied by `critDmgBouns` once more.
  int critChance = 0;
  float critDmgBouns = 0;
  /// `Null` is the item's own tag.
  DamageType damageType = DamageType::Null;
};

/// Whatever the player can own. An owned item is ticked by its owner's container, acts once every `interval`, and is
/// credited with the damage that it deals. The shop's prototypes have only a config. See docs/content.md for how to
/// write one.
class Rouge_Item : public Object, public IHitbrodercaster {
 public:
  enum class laserColor { normal, fire, ice, thunder, lunar };
  /// What an item can hear from its owner. Each calls the virtual of that name.
  // clang-format off
  enum class Hook {
    BeforeDamageTarget, OnDamageTarget, OnKillTarget, OnDodgeDamage, OnBlockDamage, BeforeGetHurt, OnGetHurt,
    BeforeDead, OnAddBuff, OnEBuffRemoved, OnAddNewItem, OnPlayerLevelUp
  };
  // clang-format on

  /// Gives it an owner and calls `OnAdd`; only the first call does anything.
  void InitItem(Entity* owner, Rouge_Item_Mgr* container, const ItemScobj* config);
  void LevelUpItem() { OnLevelUp(); }

  // Its life. Overrides of `OnAdd`, `UpdateStat` and `OnLevelUp` call the base first.
  virtual void OnAdd();
  /// Every frame, with a time that is scaled by the owner's attack speed. The base counts toward `IntervalAction` and
  /// refreshes the stats once a second, unless the item is `busy`.
  virtual void OnUpadate(float deltaTime);
  virtual void IntervalAction() {}
  /// Works out `item_baseDmg` and the other stats from the config, the owner and the item's own adjustments.
  virtual void UpdateStat();
  virtual void OnLevelUp();
  /// The run was won or lost.
  virtual void OnGameOver() {}
  /// The container lets it go, however the run ended. The base ends all its subscriptions and timers.
  virtual void OnRemoved() { RenewLife(); }
  virtual void AddProj(const Proj_scobj* /*config*/) {}

  // Its owner's events, heard only while subscribed. A handler may change the record of a "before".
  virtual void BeforeDamageTarget(const DmgInfoPtr& /*info*/) {}
  virtual void OnDamageTarget(const DmgInfoPtr& /*info*/) {}
  virtual void OnKillTarget(const DmgInfoPtr& /*info*/) {}
  virtual void OnDodgeDamage(const DmgInfoPtr& /*info*/) {}
  virtual void OnBlockDamage(const DmgInfoPtr& /*info*/) {}
  virtual void BeforeGetHurt(const DmgInfoPtr& /*info*/) {}
  virtual void OnGetHurt(const DmgInfoPtr& /*info*/) {}
  virtual void BeforeDead(const DmgInfoPtr& /*info*/) {}
  virtual void OnAddBuff(Buff* /*buff*/) {}
  virtual void OnEBuffRemoved(Buff* /*buff*/) {}
  virtual void OnAddNewItem(Rouge_Item* item);
  virtual void OnPlayerLevelUp() {}

  /// Subscribing twice is the same as once.
  void Subscribe(Hook hook);
  void Unsubscribe(Hook hook) { SetSubscribed(hook, false); }
  /// Stops listening for a while, which also keeps a hook from setting itself off.
  void Rest(Hook hook, int milliseconds);
  // The same, one hook at a time.
  void AddOnDamgeTargetEvent() { Subscribe(Hook::OnDamageTarget); }
  void RemoveOnDamgeTargetEvent() { Unsubscribe(Hook::OnDamageTarget); }
  void AddKillTargetEvent() { Subscribe(Hook::OnKillTarget); }
  void RemoveKillTargetEvent() { Unsubscribe(Hook::OnKillTarget); }
  void AddBeforeDamgeTargetEvent() { Subscribe(Hook::BeforeDamageTarget); }
  void AddBuffToEnemyEvent() { Subscribe(Hook::OnAddBuff); }
  void RemoveAddBuffToEnemyEvent() { Unsubscribe(Hook::OnAddBuff); }
  void AddOnEnemyBuffRemovedEvent() { Subscribe(Hook::OnEBuffRemoved); }
  void RemoveOnEnemyBuffRemovedEvent() { Unsubscribe(Hook::OnEBuffRemoved); }
  void AddDodgeDamageEvent() { Subscribe(Hook::OnDodgeDamage); }
  void RemoveDodgeEvent() { Unsubscribe(Hook::OnDodgeDamage); }
  void AddBlockDamageEvent() { Subscribe(Hook::OnBlockDamage); }
  void RemoveBlockEvent() { Unsubscribe(Hook::OnBlockDamage); }
  void AddBeforeGetHurtEvent() { Subscribe(Hook::BeforeGetHurt); }
  void RemoveBeforeGetHurtEvent() { Unsubscribe(Hook::BeforeGetHurt); }
  void AddOnGetHurtEvent() { Subscribe(Hook::OnGetHurt); }
  void AddBeforeDeadEvent() { Subscribe(Hook::BeforeDead); }
  void RemoveBeforeDeadEvent() { Unsubscribe(Hook::BeforeDead); }
  void AddNewItemEvent() { Subscribe(Hook::OnAddNewItem); }
  void AddOnLevelUpEvent() { Subscribe(Hook::OnPlayerLevelUp); }
  void RemoveOnLevlUpEvent() { Unsubscribe(Hook::OnPlayerLevelUp); }

  // Identity and level.
  virtual const std::string& GetItemID() const { return itemScobj->item_ID; }
  const std::string& item_ID() const { return GetItemID(); }
  /// By its tag, where the config has a flag of that name.
  virtual bool IsConsumable() const;
  int item_max_level() const { return itemScobj->item_max_level; }
  /// The level counted from 0.
  int item_levelup() const { return std::max(0, item_cur_level - 1); }
  bool IsMaxLevel() const { return item_cur_level >= item_max_level(); }

  // In the shop, at the level that the player owns.
  virtual int GetRequireSlotCount() const;
  virtual int GetWeight() const;
  virtual int GetRequirePoint() const;
  /// It is not offered again in this run.
  void LeaveShop() const;

  // Texts, in the current language.
  virtual std::string GetItemName() const { return itemScobj->GetItemName(); }
  virtual std::string GetItemTag() const { return itemScobj->GetItemTag(); }
  virtual std::string GetCardType() const { return itemScobj->GetItemTag(); }
  virtual std::string GetItemFullDes() const { return itemScobj->GetItemfullDes(); }
  virtual std::string GetItemLibraryDes() const { return itemScobj->GetItemLibraryDes(); }
  virtual std::string GetItemNextDes() const { return itemScobj->GetItemLevelUpDes(item_levelup()); }
  /// The shop card's text for a player who owns `level`.
  virtual std::string GetItemDes(int level) const;

  // The damage credited to it, which only grows.
  Entity* HitSource() const override { return user; }
  int Value() const override { return item_CaseDamage; }
  void SetValue(int total) override;
  float GetItemDps() const { return Share(item_CaseDamage, item_ExsitTime); }
  /// Its share of all the items' damage.
  float GetDmgRate() const;
  /// "999", "12.345K" or "2M345K".
  std::string GetItemDMG() const;
  std::string GetItemDPS() const;

  // The config's values at this level with the owner's stats, before the item's own adjustments.
  int GetItemBaseDmg() const;
  int GetItemCritChance() const;
  float GetItemCritDmg() const;
  float GetItemknockback() const;
  float GetItemInterval() const;
  float GetItemRange() const;
  int GetItemProj() const;
  int GetItemPrecing() const;
  /// The most that `GetItemProj` can come to, at any level.
  int maxProjCount() const;

  /// These look into the container's combine table.
  bool HasCombineItem(Name id) const;
  int GetItemCount(Name id) const;

  // Timing, in game time. All of it ends with the run.
  template <std::invocable Action>
  void After(int milliseconds, Action action) {
    ::After(milliseconds, {this, std::move(action)});
  }
  /// Calls `shot`, with its number if it takes one, `count` times `gapMs` apart. The first comes after `firstMs`.
  template <class Shot>
  void Volley(int count, int gapMs, Shot shot, int firstMs = 0) {
    for (int k = 0; k < count; ++k) {
      if constexpr (std::is_invocable_v<Shot, int>) {
        After(firstMs + k * gapMs, [shot, k] { shot(k); });
      } else {
        After(firstMs + k * gapMs, shot);
      }
    }
  }
  /// Makes the cool-down wait that long.
  void BusyFor(int milliseconds);
  /// The usual once-a-second `UpdateStat`, for a tick of its own.
  void RefreshEverySecond(float deltaTime);
  /// For an action that found nothing to do: it tries again after this share of its interval.
  void RetryAfter(float share) { item_timer = (1 - share) * interval; }

  // Aim.
  Vec2 UserPosition() const;
  /// The way that the player moves, or last moved.
  static Vec2 MoveDir();
  /// Toward the nearest enemy within `radius`, or else `MoveDir`.
  static Vec2 AutoDir(Vec2 startPos, float radius);
  /// Clockwise.
  static Vec2 RotateAround(Vec2 dir, float angle);

  // Luck and the run's modifiers.
  bool CheckBool(int percent) const;
  /// In thousandths, helped by the run's `DebuffPower`.
  bool CheckDebuff(int rate) const;
  static float Modifier(ExtraStat stat);
  static void AddModifier(ExtraStat stat, float amount);
  static float DebuffPower() { return Modifier(ExtraStat::DebuffPower); }

  /// A new record of its damage, at least 1, with a crit roll of its own.
  virtual DmgInfoPtr CreateDmg(const DmgBonus& bonus = {});
  /// The same with no least damage and always its own tag. The record is also kept in `dmgInfo`.
  DmgInfoPtr CreateDmgInfo(const DmgBonus& bonus = {});
  /// A record of exactly this damage, credited to the item, that never crits or steals life.
  DmgInfoPtr CreateFlatDmg(int damage, DamageType tag, float knockback = 0);
  virtual DmgInfoPtr CreateThunderDmgInfo() { return CreateDmg(); }
  /// A bare roll from the config's values.
  int GetDmg(bool& crit);

  // Status effects on whoever the record last hit.
  virtual void ApplyBurning(const DmgInfoPtr& info, bool spread = false);
  virtual void ApplyFrozen(const DmgInfoPtr& info);
  virtual void ApplyShoked(const DmgInfoPtr& info);
  virtual void ApplySlower(const DmgInfoPtr& info);
  virtual void ApplyFear(const DmgInfoPtr& info);
  virtual void ApplyPuzzle(const DmgInfoPtr& info);

  // Its own templates: "Prefabs/Rouge_Item/ID/ID" + suffix.
  /// Built once for each suffix.
  PoolKey PartKey(std::string_view suffix = "");
  /// The suffixes that it has built keys for so far, in that order.
  std::vector<std::string_view> PartsTaken() const;
  /// From the pool, still hidden. `As` is the class that returns it to the pool.
  template <class T, class As = T>
  T* GetComponent(std::string_view suffix = "") {
    return TakePooledAs<T, As>(PartKey(suffix));
  }
  /// A new instance, for the item to keep.
  Node* CreatPrefab(std::string_view suffix = "");
  /// The same as a child of the owner, at a local place and scale.
  Node* AttachPrefab(Vec2 offset = kZero, float scale = 1, std::string_view suffix = "");
  /// Plays `audio` from its start at `mult` times the effects' volume.
  void PlaySound(float mult = 1) const;

  // Effects that many items share.
  /// A pooled `CustomPartical`, with its sound.
  static void PlayEffect(const PoolKey& effect, Vec2 pos, float seconds, float scale = 1);
  static void ShowShockwave(Vec2 center, float radius, float seconds, bool withSound = false);
  static void ShowIceBurst(Vec2 center, float scale);
  /// A star that falls for a second, and then hits the circle with the item's damage.
  void DropStar(Vec2 target, float radius, bool withSound = false);
  /// A bolt on every enemy in the circle; electrified ones take the item's damage once more.
  void CreateThunderAtk(Vec2 pos, float dmgBouns, float range);
  /// A bolt on the record's target. `shokedChance` is in percent, and `index` picks the look.
  void CreateThunder(const DmgInfoPtr& info, int shokedChance, int index, float duration);
  /// Only a picture.
  static void CreateThunderChain(Vec2 startPos, Vec2 endPos);
  /// Burning ground. Five times a second it deals `dmg`, and with `buffChance` percent a burn of `burningCount` ticks.
  void CreateFireArea(int dmg, float duration, float range, int buffChance, Vec2 pos, int burningCount);
  /// The same, circling `rotateTr` at `dis`, and drifting outward at `lineSpd`.
  void CreateSurroundFireArea(float startAngle, Node* rotateTr, int dmg, float duration, float range, int buffChance,
                              Vec2 pos, int burningCount, float dis, float surroundSpd, float lineSpd);
  void CreateLaser(int dmg, float knockback, Vec2 pos, Vec2 dir, float lenth, float actuallenth, laserColor color,
                   float size, float exsitTime);
  void ApplyExplosion(Vec2 center, int dmg, float range, float knock);
  /// A straight shot from its parts, whose damage comes from the owner's stats alone.
  void CreateProj(Vec2 start, Vec2 dir, float scale, std::string_view suffix, float offAngle);

  const ItemScobj* itemScobj = nullptr;
  Entity* user = nullptr;
  /// The owner, if that is the player.
  Rouge_Player* player = nullptr;
  Rouge_Item_Mgr* mgr = nullptr;
  bool IsInit = false;
  /// 0 until it is owned.
  int item_cur_level = 0;
  int item_CaseDamage = 0;
  /// Seconds for which it has been owned.
  float item_ExsitTime = 0.1f;
  /// The running total of the shop's draw.
  int TempWeight = 0;

  // Its stats, as of the last `UpdateStat`.
  int item_baseDmg = 1;
  /// Percent; below 0 it never crits.
  int item_critChance = 0;
  float item_critDmg = 1.5f;
  float item_kncokback = 0;
  float item_range = 4;
  /// Seconds between actions.
  float interval = 0.05f;
  /// How many shots, hits or summons.
  int item_proj = 1;
  int item_precing = 0;
  int lifeSteal = 0;
  /// With `projDmgBouns`, a damage factor that grows with the owner's projectile count.
  float extradmg = 1;
  bool projDmgBouns = false;
  // Limits from the first level's values. Only the knock-back is held to them.
  float item_min_range = 0, item_max_range = 0;
  float item_min_knock = 0, item_max_knock = 0;

  // A script's own adjustments, which `UpdateStat` folds in: factors, and amounts on top.
  float DamageBouns = 1, IntervalBouns = 1, RangeBouns = 1, CritDamageBouns = 1, CritChanceBouns = 1, KnockBouns = 1;
  int ExtraDamage = 0, ExtraCrit = 0, ExtralProj = 0, ExtraPrecing = 0, ExtraLifeSteal = 0;
  float ExtraCritDamage = 0, ExtraRange = 0, ExtraKnock = 0;
  /// No item is tied to a class, so these stay false.
  bool IsArcher = false, IsWarrior = false, IsMagician = false, IsSummoner = false, IsAssassin = false;

  /// Seconds toward the next action.
  float item_timer = 0;
  /// While set, the base tick stands still.
  bool busy = false;
  ItemWidget widget;
  AudioSource* audio = nullptr;

  // Of the last `CreateDmgInfo`; the knock-back also of the last `CreateDmg`.
  DmgInfoPtr dmgInfo;
  int item_dmg = 0;
  bool item_IsCrit = false;
  float item_infoknockback = 0;

  /// How many other items of each kind it has heard of, up to 4.
  std::array<int, 8> cards{};

 private:
  struct Roll {
    int damage = 0;
    bool crit = false;
  };

  Roll RollDamage(const DmgBonus& bonus);
  DmgInfoPtr RecordOf(Roll roll, DamageType tag);
  void ComputeFirstStats();
  /// The stats that the first computation and every refresh work out alike.
  void ComputeSharedStats();
  void SetSubscribed(Hook hook, bool subscribed);

  /// Seconds toward the next `UpdateStat`.
  float updateTimer = 0;
  std::vector<std::pair<std::string, PoolKey>> partKeys_;
};
