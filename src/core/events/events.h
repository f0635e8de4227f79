#pragma once

#include <memory>
#include <string>

#include "core/events/event_bus.h"
#include "engine/base/ordered_map.h"

class Buff;
class Entity;
class Explosion_Apply;
class Rouge_Enemy;
class Rouge_Item;
struct DmgInfo;
struct KeyBinds;
struct StatInfo;
enum class Language;
enum class StatName;

using DmgInfoPtr = std::shared_ptr<DmgInfo>;
/// Items by id, in the order in which they were gained.
using ItemTable = OrderedMap<Name, Rouge_Item*>;

/// How much there is of something, and how much there can be.
struct Gauge {
  int value = 0;
  int max = 0;
};

/// The global bus's events.
namespace Events {

// The run.
inline constexpr GlobalEvent<> GameStarted{"游戏初始化"};
inline constexpr GlobalEvent<> GameLost{"游戏失败"};
inline constexpr GlobalEvent<> GameWon{"游戏胜利"};
/// The item container's answers to the two above.
inline constexpr GlobalEvent<const ItemTable&> GameLostWithItems{"游戏失败"};
inline constexpr GlobalEvent<const ItemTable&> GameWonWithItems{"游戏胜利"};
inline constexpr GlobalEvent<> RestartGame{"重新开始游戏"};
inline constexpr GlobalEvent<> ReturnToMainPage{"从游戏返回主菜单"};
/// The new whole minute of the run.
inline constexpr GlobalEvent<int> MinutePassed{"时间过了一分钟"};
/// The new totals: of the run, and of the save.
inline constexpr GlobalEvent<int> CoinsChanged{"金币变化"};
inline constexpr GlobalEvent<int> SavedCoinsChanged{"总金币变化"};

// The player.
inline constexpr GlobalEvent<> PlayerLevelUp{"玩家升级"};
inline constexpr GlobalEvent<Gauge> ExpChanged{"获得经验值"};
inline constexpr GlobalEvent<Gauge> PlayerHpChanged{"玩家当前血量改变"};
inline constexpr GlobalEvent<Gauge> PlayerMaxHpChanged{"玩家最大血量改变"};
inline constexpr GlobalEvent<StatName> PlayerStatChanged{"玩家属性改变"};
inline constexpr GlobalEvent<StatName> PlayerTempStatChanged{"玩家临时属性改变"};
inline constexpr GlobalEvent<> PlayerHurt{"受到伤害"};
inline constexpr GlobalEvent<> PlayerAboutToDie{"即将死亡"};

// Enemies.
inline constexpr GlobalEvent<Rouge_Enemy*> EnemySpawned{"生成敌人"};
/// The killing hit; `EnemyDied` follows from the enemy's die state.
inline constexpr GlobalEvent<const DmgInfoPtr&> EnemyKilled{"击杀敌人"};
inline constexpr GlobalEvent<Rouge_Enemy*> EnemyDied{"敌人死亡"};
inline constexpr GlobalEvent<Entity*> BossAppeared{"Boss出场"};
inline constexpr GlobalEvent<Entity*> BossHpChanged{"Boss血量改变"};
inline constexpr GlobalEvent<Entity*> BossKilled{"击杀Boss"};

// Items and the shop.
inline constexpr GlobalEvent<Rouge_Item*> NewItemAdded{"添加新道具"};
inline constexpr GlobalEvent<Rouge_Item*> ItemLevelUp{"道具升级"};
/// The item's id.
inline constexpr GlobalEvent<Name> StoreAddedItem{"添加道具"};
inline constexpr GlobalEvent<> StoreClosed{"关闭商店"};

// Controls and settings.
inline constexpr GlobalEvent<> SkillKeyPressed{"按下技能键"};
inline constexpr GlobalEvent<> OpenStore{"打开商店"};
inline constexpr GlobalEvent<> OpenSettings{"打开设置"};
inline constexpr GlobalEvent<const KeyBinds&> KeyRebound{"修改键位"};
inline constexpr GlobalEvent<> KeysReset{"重置键位"};
inline constexpr GlobalEvent<Language> LanguageChanged{"修改语言"};

// Nothing in the game raises these.
inline constexpr GlobalEvent<> InitGame{"初始化游戏"};
inline constexpr GlobalEvent<int> SwitchScene{"切换场景"};
inline constexpr GlobalEvent<Rouge_Enemy*> BossKilledAsEnemy{"击杀BOss"};
inline constexpr GlobalEvent<const StatInfo&> RaisePlayerStat{"玩家提升属性"};
inline constexpr GlobalEvent<const StatInfo&> RaisePlayerTempStat{"玩家提升临时属性"};
inline constexpr GlobalEvent<> GiveRandomStat{"玩家获得随机属性"};
inline constexpr GlobalEvent<const std::string&> RandomSceneEvent{"随机场景事件"};

}  // namespace Events

/// The events of an entity's own bus.
namespace EntityEvents {

/// Handlers of an "about to" event may change the record before it is applied.
using HitEvent = EntityEvent<const DmgInfoPtr&>;

// On the bus of whoever caused it.
inline constexpr HitEvent AboutToDamageEnemy{"即将伤害敌人"};
inline constexpr HitEvent DamagedEnemy{"伤害敌人"};
inline constexpr HitEvent KilledEnemy{"击败敌人"};
inline constexpr EntityEvent<Buff*> BuffGiven{"赋予Buff"};
inline constexpr EntityEvent<Explosion_Apply*> Exploded{"发生爆炸"};

// On the bus of the entity that it happens to.
inline constexpr HitEvent AboutToBeHurt{"即将受到伤害"};
inline constexpr HitEvent Hurt{"受到伤害"};
inline constexpr HitEvent AboutToDie{"即将死亡"};
inline constexpr HitEvent DeathIgnored{"无视死亡成功"};
inline constexpr HitEvent DamageIgnored{"无视伤害成功"};
inline constexpr HitEvent Dodged{"闪避成功"};
inline constexpr HitEvent Blocked{"格挡成功"};
inline constexpr EntityEvent<> DashStarted{"开始冲刺"};
inline constexpr EntityEvent<> DashEnded{"结束冲刺"};
inline constexpr EntityEvent<> IdleEnded{"结束待机"};
inline constexpr EntityEvent<Buff*> BuffReceived{"被施加Buff"};
inline constexpr EntityEvent<Buff*> BuffRemoved{"移除Buff"};
inline constexpr EntityEvent<Rouge_Item*> NewItemAdded{"添加新道具"};
inline constexpr EntityEvent<Rouge_Item*> ItemLevelUp{"道具升级"};
/// The enemy's level.
inline constexpr EntityEvent<int> Reborn{"重生"};

// These have listeners, but nothing in the game raises them.
inline constexpr HitEvent Died{"死亡"};
inline constexpr EntityEvent<> LevelUp{"等级提升"};

}  // namespace EntityEvents
