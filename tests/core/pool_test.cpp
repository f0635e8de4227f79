/*
 * Checks which objects the pools hand out again after a return: components, bare nodes and plain
 * objects. The tests return things in a chosen order, then identify what the next takes give by
 * comparing pointers, since a new object would have another address.
 */
#include "core/pool/object_pool.h"
#include "core/pool/plain_pool.h"
#include "core_test.h"

namespace {

struct PooledBase : Component {};
struct PooledThing : PooledBase {};
REGISTER_CLASS(PooledThing);

struct PlainThing : ICollectable {
  void OnInit() override { ++uses; }
  int uses = 0;
};
REGISTER_CLASS(PlainThing);

class Pools : public CoreTest {
 protected:
  Pools() { AddContent(Table::Resources, "Prefabs/Thing: {active: false, PooledThing: {}}"); }
  static PooledThing* Take() { return TakePooled<PooledThing>(PoolKey("Thing")); }

  ObjectPool& pool = ObjectPool::Instance();
};

TEST_F(Pools, HandOutTheLastReturnedOnceAndNeverTheDestroyed) {
  PooledThing *first = Take(), *second = Take(), *doomed = Take();
  second->node->SetActive(true);
  // second goes in twice, with doomed on top. Once doomed is destroyed, the takes must give second
  // and then first, without second again in between.
  for (PooledThing* thing : {first, second, second, doomed}) ReturnToPool(thing);
  Destroy(doomed->node);
  Frames(1);

  EXPECT_FALSE(second->node->Active());
  EXPECT_EQ(Take(), second);
  EXPECT_EQ(Take(), first);
  ReturnToPool(first);
  EXPECT_EQ(Take(), first);
  EXPECT_EQ(Scene::Current().FindAll<PooledThing>().size(), 2u);
  // Both are in use, so this take has to build a third.
  Take();
  EXPECT_EQ(Scene::Current().FindAll<PooledThing>().size(), 3u);
}

TEST_F(Pools, AComponentGoesToTheStackOfTheClassThatItIsReturnedAs) {
  PooledThing* thing = Take();
  pool.CollectObject<PooledBase>(thing);
  EXPECT_NE(Take(), thing);
  EXPECT_EQ(pool.GetComponent<PooledBase>("Thing"), thing);
  pool.CollectObject<PooledBase>(thing);
  // The extra parentheses keep the macro from splitting its arguments at the comma between the
  // template arguments.
  EXPECT_EQ((TakePooledAs<PooledThing, PooledBase>(PoolKey("Thing"))), thing);
}

TEST_F(Pools, ADelayedReturnIsNotAvailableBeforeItsTime) {
  PooledThing* thing = Take();
  pool.CollectObject(thing, 500);
  Wait(0.4f);
  // At 0.4 s of the 500 ms this take builds another thing, which stays out, so the take at 0.6 s
  // can find nothing but the returned one.
  EXPECT_NE(Take(), thing);
  Wait(0.2f);
  EXPECT_EQ(Take(), thing);
}

TEST_F(Pools, WhatIsReturnedDuringTheWipeStaysWithItsScene) {
  PooledThing* thing = Take();
  // Marks the node: if it came back after the change, the take would show this position and not
  // zero.
  thing->node->SetPosition(kOne);
  ChangeScene([&] { ReturnToPool(thing); });
  EXPECT_EQ(Take()->node->Position(), kZero);
}

TEST_F(Pools, BareNodesGoByNameAndStrangersAreDestroyed) {
  Node *issued = pool.GetGameObject("Thing"), *stranger = NewNode("Stranger");
  pool.CollectObject(issued);
  pool.CollectObject(stranger);
  Frames(1);
  EXPECT_EQ(pool.GetGameObject("Thing"), issued);
  EXPECT_FALSE(Alive(stranger));
}

TEST_F(Pools, AMissingTemplateIsReportedOnceAndABundledOneGainsItsComponent) {
  const auto takeMissing = [&] { EXPECT_EQ(pool.GetComponent<PooledThing>("Absent"), nullptr); };
  EXPECT_NE(ErrorsOf(takeMissing).find("Prefabs/Absent"), std::string::npos);
  EXPECT_EQ(ErrorsOf(takeMissing), "");

  AddContent(Table::GameObjects, "Bare: {}");
  // The entry has no components at all, so a result other than null means that the call added one.
  EXPECT_NE(pool.GetCompenentFromAB<PooledThing>("Bare"), nullptr);
}

TEST_F(Pools, PlainObjectsComeBackOldestFirstAndOnce) {
  ObjectPool2& plain = ObjectPool2::Instance();
  const auto take = [&] { return plain.GetObject<PlainThing>("PlainThing"); };
  const auto first = take(), second = take();
  for (const auto& thing : {first, first, second}) plain.CollectObject("PlainThing", thing);
  EXPECT_EQ(take(), first);
  EXPECT_EQ(take(), second);
  // Counts hand-outs, not returns: first was taken twice, and its double return must not put it in
  // the queue twice.
  EXPECT_EQ(first->uses, 2);
}

}  // namespace
