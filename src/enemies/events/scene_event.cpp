/*
 * Counts an event down frame by frame and, once its time runs out, removes it from the manager
 * before calling `OnEnd`, which therefore runs once per countdown.
 */
#include "enemies/events/scene_event.h"

#include "enemies/manager/enemy_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/clock.h"
#include "engine/scene/node.h"

void SceneEventObj::OnFrame() {
  if (duration <= 0) return;
  duration -= Clock::Delta();
  if (duration > 0) return;
  EnemyCtrl::Instance()->RemoveSceneEvent(ID);
  OnEnd();
}

void SceneEventObj::FollowCamera(Vec2 offset) {
  if (const Camera* camera = Camera::Main()) node->SetParent(camera->node);
  node->SetLocalPosition(offset);
}
