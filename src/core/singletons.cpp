/*
 * Logs the set-up and end of scene singletons, and fills the shared slot before `Init`, so that
 * `Init` can already reach the instance.
 */
#include "core/singletons.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"

void SceneSingleton::Init() { LogInfo("{0} Is Init", ClassName().Text()); }

void SceneSingleton::OnDestroy() { LogInfo("{0} Is Destory", ClassName().Text()); }

void SceneSingleton::Register(Ref<Component>& slot, bool keepAcrossScenes) {
  if (slot.Get()) return Destroy(node);
  slot = this;
  if (keepAcrossScenes) KeepAcrossScenes(node);
  Init();
}
